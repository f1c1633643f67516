#pragma once
// The one state of a running install, from the press of OK to the end of the command,
// its boxes and waits included.
#include "installer/install_command.h"

namespace installer {

// While one lives: a second install command does nothing, and no control of the main
// window acts on the player (a click on Browse, an edit of the folder box, OK or Enter
// again, About), though the windows still repaint and answer the system. Anything the
// install waits for inside it (a box, the post-install script) is covered as well.
class TInstallRunning {
public:
  explicit TInstallRunning(TInstallHost& host);
  ~TInstallRunning();
  TInstallRunning(const TInstallRunning&) = delete;
  TInstallRunning& operator=(const TInstallRunning&) = delete;

  // True while an install command runs. The GUI thread is the only caller.
  static bool Now();

private:
  TInstallHost& host_;
};

}  // namespace installer

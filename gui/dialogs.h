#pragma once
// Standard dialogs: the message dialog, the folder picker and opening web addresses.
#include <initializer_list>
#include <string>

#include "gui/classes.h"

namespace gui {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;
enum class TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbClose
};
using enum TMsgDlgBtn;

// A modal dialog with the caption, the icon of the type, the text and the buttons in
// the given order (each with its stock caption, "&OK" for mbOK). Returns the modal
// result of the pressed button, mrCancel for Escape or the close box.
int MessageDlg(const std::string& caption, const std::string& message, TMsgDlgType type,
               std::initializer_list<TMsgDlgBtn> buttons, long helpContext);
// The same with another button than the first as the default, which Enter presses and
// which has the focus when the dialog opens.
int MessageDlg(const std::string& caption, const std::string& message, TMsgDlgType type,
               std::initializer_list<TMsgDlgBtn> buttons, long helpContext, TMsgDlgBtn defaultButton);

// The system's folder picker.
class TSelectDirectoryDialog : public TComponent {
public:
  // Opens the dialog; true when the user confirmed a folder, which is then FileName.
  // The last FileName is handed to the dialog as its current name.
  bool Execute();
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& name) { fileName_ = name; }
  const std::string& Title() const { return title_; }

  void SetProperty(const TFormProperty& property) override;

private:
  std::string fileName_;
  std::string title_ = "Select Directory";
  std::string initialDir_;
};

// Hands the address to the shell's handler for it (the web browser). True when the
// shell accepted it.
bool OpenURL(const std::string& url);
// The same through the desktop's own shell (Explorer), so that the browser runs as the
// signed-in player even when this program runs as administrator. False, and nothing
// opened, where there is no such shell to ask.
bool OpenURLAsDesktopUser(const std::string& url);

}  // namespace gui

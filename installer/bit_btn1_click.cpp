/*
 * Runs the whole install command before returning, with a host that lives only for this click.
 */
#include "installer/form1.h"
#include "installer/install_command_host.h"

void TForm1::BitBtn1Click(gui::TObject* Sender) {
  installer::TForm1InstallHost host(*this);
  installer::RunInstallCommand(host);
}

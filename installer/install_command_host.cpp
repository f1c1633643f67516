#include "installer/install_command_host.h"

#include "gui/application.h"
#include "gui/dialogs.h"
#include "installer/install_command_shell.h"

namespace installer {

TForm1InstallHost::TForm1InstallHost(TForm1& form)
    : form_(form), resources_(payload::ModuleResources()) {}

std::string TForm1InstallHost::FolderText() { return form_.CestaEdit->Text(); }

std::vector<std::string> TForm1InstallHost::PayloadItems() { return form_.FilesList->Items(); }

std::string TForm1InstallHost::PostInstallCommand() { return form_.StartEdit->Text(); }

void TForm1InstallHost::ProcessMessages() { gui::Application.ProcessMessages(); }

void TForm1InstallHost::ShowMessage(const std::string& caption, const std::string& text) {
  gui::MessageDlg(caption, text, gui::mtWarning, {gui::mbOK}, 0);
}

void TForm1InstallHost::ShellOpen(const std::string& command) {
  ShellOpenFile(reinterpret_cast<uintptr_t>(Form1->Handle()), command);
}

void TForm1InstallHost::OpenWebPage(const std::string& url) { gui::OpenURL(url); }

payload::TResourceSource& TForm1InstallHost::Resources() { return *resources_; }

}  // namespace installer

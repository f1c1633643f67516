#pragma once
// The install command's view of the main window: its controls, the message dialog,
// the shell and the executable's own payload resources.
#include <memory>

#include "installer/form1.h"
#include "installer/install_command.h"

namespace installer {

class TForm1InstallHost final : public TInstallHost {
public:
  explicit TForm1InstallHost(TForm1& form);

  std::string FolderText() override;
  std::vector<std::string> PayloadItems() override;
  std::string PostInstallCommand() override;
  void ProcessMessages() override;
  void ShowMessage(const std::string& caption, const std::string& text) override;
  void ShellOpen(const std::string& command) override;
  void OpenWebPage(const std::string& url) override;
  payload::TResourceSource& Resources() override;
  void KeepAnswering() override;
  bool FolderRefusesWrites(const std::string& folder) override;
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  bool AskYesNoDefaultNo(const std::string& caption, const std::string& text) override;
  bool RestartAsAdministrator(const std::string& folder) override;
  void EndProgram() override;

private:
  TForm1& form_;
  std::unique_ptr<payload::TResourceSource> resources_;
  unsigned long long lastPeek_ = 0;
};

}  // namespace installer

/*
 * Answers the install command's requests by forwarding them to the form's controls, the message
 * dialogs and the Windows helpers. State that spans several calls lives in owned guard objects:
 * one call creates the guard, its counterpart destroys it, and destroying the host releases
 * whichever are left.
 */
#pragma once
// The install command's view of the main window: its controls, the message dialog,
// the shell and the executable's own payload resources.
#include <memory>

#include "gui/long_task.h"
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
  TScriptRun RunScript(const std::string& script, const std::string& gameFolder) override;
  std::string SystemFolder() override;
  void OpenWebPage(const std::string& url) override;
  payload::TResourceSource& Resources() override;
  void KeepAnswering() override;
  TFolderRefusal FolderRefusal(const std::string& folder) override;
  bool RunsAsAdministrator() override;
  std::string FolderForAdministrator(const std::string& folder) override;
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  bool AskYesNoDefaultNo(const std::string& caption, const std::string& text) override;
  bool RestartAsAdministrator(const std::string& folder) override;
  void EndProgram() override;
  void BeginLongWork() override;
  void ShowProgress(uint64_t done, uint64_t total) override;
  void EndLongWork() override;
  void OpenWebPageAsPlayer(const std::string& url) override;
  bool StartedByOffer() override;
  std::vector<std::string> ProgramFilesFolders() override;
  void ShowError(const std::string& caption, const std::string& text) override;
  void SetFailureShown(bool shown) override;
  void SetControlsAtRest(bool atRest) override;

private:
  // Held by reference, so the form must outlive this host.
  TForm1& form_;
  std::unique_ptr<payload::TResourceSource> resources_;
  // Null outside BeginLongWork and EndLongWork, when ShowProgress does nothing; RunScript holds a
  // local task of its own instead.
  std::unique_ptr<gui::TLongTask> longTask_;
  std::unique_ptr<gui::TTaskbarError> failureShown_;
  std::unique_ptr<gui::TControlsAtRest> controlsAtRest_;
  // Tick count in milliseconds of KeepAnswering's last queue look: after one at 1000, a call at
  // 1249 returns at once and one at 1250 looks again.
  unsigned long long lastPeek_ = 0;
};

}  // namespace installer

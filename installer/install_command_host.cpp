#include "installer/install_command_host.h"

#include <windows.h>

#include "gui/application.h"
#include "gui/dialogs.h"
#include "installer/administrator.h"
#include "installer/folder_write_test.h"
#include "installer/handed_on_folder.h"
#include "installer/install_command_shell.h"
#include "rtl/command_line.h"

namespace installer {

TForm1InstallHost::TForm1InstallHost(TForm1& form) : form_(form), resources_(payload::ModuleResources()) {}

std::string TForm1InstallHost::FolderText() { return form_.CestaEdit->Text(); }

std::vector<std::string> TForm1InstallHost::PayloadItems() { return form_.FilesList->Items(); }

std::string TForm1InstallHost::PostInstallCommand() { return form_.StartEdit->Text(); }

void TForm1InstallHost::ProcessMessages() { gui::Application.ProcessMessages(); }

void TForm1InstallHost::ShowMessage(const std::string& caption, const std::string& text) {
  gui::MessageDlg(caption, text, gui::mtWarning, {gui::mbOK}, 0);
}

namespace {

// Until the process ends: messages that other programs send (the hang test, the end of
// the session) are answered and the windows repaint, while clicks and keys are dropped
// as they come, so that none reaches a control or the box after the wait. Posted
// messages wait in the queue as during the unpack.
void WaitAnswering(HANDLE process) {
  const UINT input[][2] = {
      {WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}};
  for (;;) {
    const DWORD woke = ::MsgWaitForMultipleObjects(1, &process, FALSE, 250, QS_INPUT | QS_PAINT | QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) return;
    MSG message;
    for (const auto& range : input) {
      while (::PeekMessageW(&message, nullptr, range[0], range[1], PM_REMOVE)) {
      }
    }
    // A window whose painting leaves it invalid would ask again at once.
    for (int i = 0; i < 64 && ::PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
      ::DispatchMessageW(&message);
    ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace

TScriptRun TForm1InstallHost::RunScript(const std::string& script, const std::string& gameFolder) {
  const gui::TLongTask task(kMergingReason);
  return RunScriptProcess(script, gameFolder, RunsAsAdministrator(), [](void* process) { WaitAnswering(process); });
}

std::string TForm1InstallHost::SystemFolder() { return SystemDirectoryPath(); }

void TForm1InstallHost::OpenWebPage(const std::string& url) { gui::OpenURL(url); }

payload::TResourceSource& TForm1InstallHost::Resources() { return *resources_; }

void TForm1InstallHost::KeepAnswering() {
  // Windows takes a window for hung when its thread has not looked at its queue for five
  // seconds; four looks a second keep well inside that and cost nothing next to the
  // writes. Looking without removing leaves every click and key in the queue until the
  // install is done; only messages that another program sends and waits for (as a hang
  // test does) are answered during the look.
  constexpr unsigned long long kInterval = 250;
  const unsigned long long now = ::GetTickCount64();
  if (now - lastPeek_ < kInterval) return;
  lastPeek_ = now;
  MSG message;
  ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

TFolderRefusal TForm1InstallHost::FolderRefusal(const std::string& folder) { return FolderRefusalOf(folder); }

bool TForm1InstallHost::RunsAsAdministrator() { return ProcessRunsAsAdministrator(); }

std::string TForm1InstallHost::FolderForAdministrator(const std::string& folder) {
  return FolderSeenByAdministrator(folder);
}

bool TForm1InstallHost::AskYesNo(const std::string& caption, const std::string& text) {
  return gui::MessageDlg(caption, text, gui::mtWarning, {gui::mbYes, gui::mbNo}, 0) == gui::mrYes;
}

bool TForm1InstallHost::AskYesNoDefaultNo(const std::string& caption, const std::string& text) {
  return gui::MessageDlg(caption, text, gui::mtWarning, {gui::mbYes, gui::mbNo}, 0, gui::mbNo) == gui::mrYes;
}

bool TForm1InstallHost::RestartAsAdministrator(const std::string& folder) {
  return StartSelfAsAdministrator(reinterpret_cast<uintptr_t>(form_.Handle()), HandOnFolderParameters(folder));
}

void TForm1InstallHost::EndProgram() { form_.Close(); }

void TForm1InstallHost::BeginLongWork() { longTask_ = std::make_unique<gui::TLongTask>(kInstallingReason); }

void TForm1InstallHost::ShowProgress(uint64_t done, uint64_t total) {
  if (longTask_) longTask_->Progress(done, total);
}

void TForm1InstallHost::EndLongWork() { longTask_.reset(); }

void TForm1InstallHost::OpenWebPageAsPlayer(const std::string& url) { gui::OpenURLAsDesktopUser(url); }

bool TForm1InstallHost::StartedByOffer() { return !HandedOnFolder(rtl::CommandLineArgs(0, nullptr)).empty(); }

std::vector<std::string> TForm1InstallHost::ProgramFilesFolders() { return SystemProgramFilesFolders(); }

void TForm1InstallHost::ShowError(const std::string& caption, const std::string& text) {
  gui::MessageDlg(caption, text, gui::mtError, {gui::mbOK}, 0);
}

void TForm1InstallHost::SetFailureShown(bool shown) {
  if (shown) failureShown_ = std::make_unique<gui::TTaskbarError>();
  else failureShown_.reset();
}

void TForm1InstallHost::SetControlsAtRest(bool atRest) {
  if (atRest) controlsAtRest_ = std::make_unique<gui::TControlsAtRest>();
  else controlsAtRest_.reset();
}

}  // namespace installer

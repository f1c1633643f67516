#pragma once
// The install command behind the OK button: make sure an existing game folder takes new
// files, stage the payload, check the game folder and that the archive's post-install
// script can run there, unpack the first archive into it, make it the current directory,
// run the script and wait for its end, then thank the user and open the maker's web
// page, or, where the script was stopped, say so and how to go back.
#include <cstdint>
#include <string>
#include <vector>

#include "payload/staging.h"

namespace installer {

// How the system answers the creation of a new file in an existing folder.
enum class TFolderRefusal {
  kNone,            // created, or refused for a reason the install itself will report
  kAccessDenied,    // the folder's rights (Program Files without administrator rights)
  kWriteProtected,  // the medium: a locked card, a read-only disc or share
};

// How the post-install script's process ended.
struct TScriptRun {
  bool started = false;     // false: the command interpreter could not be started
  uint32_t startError = 0;  // the Windows error then
  uint32_t exitCode = 0;    // the interpreter's exit status once it has ended
};

// The interpreter's exit status when its console was closed or Ctrl+C / Ctrl+Break ended
// it (STATUS_CONTROL_C_EXIT).
inline constexpr uint32_t kControlCExit = 0xC000013A;

// What the command needs from the window, the dialogs and the shell.
class TInstallHost {
public:
  virtual ~TInstallHost() = default;
  // The folder box; read afresh at every step that uses it.
  virtual std::string FolderText() = 0;
  virtual std::vector<std::string> PayloadItems() = 0;
  virtual std::string PostInstallCommand() = 0;
  // One pass of the window message queue.
  virtual void ProcessMessages() = 0;
  // A modal warning with an OK button; returns when it is closed.
  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
  // Runs the script (a plain relative name) with System32's command interpreter in a
  // console window of its own, the game folder (absolute) as its current folder, and
  // waits for its end. Meanwhile the window answers the system but takes no input, the
  // pointer waits, the taskbar shows work of unknown length and the end of the session
  // is refused (kMergingReason). Run as administrator, the script's search path is the
  // game folder and System32 only.
  virtual TScriptRun RunScript(const std::string& script, const std::string& gameFolder) = 0;
  // System32: where the command interpreter and the system's own programs are.
  virtual std::string SystemFolder() = 0;
  virtual void OpenWebPage(const std::string& url) = 0;
  virtual payload::TResourceSource& Resources() = 0;
  // Called often while the payload is staged and unpacked. Lets the system see that the
  // window still reads its messages, without handing any of them to the program: no
  // click or key reaches a handler before the install is done.
  virtual void KeepAnswering() = 0;
  // Whether the system lets this program create files in this existing folder.
  virtual TFolderRefusal FolderRefusal(const std::string& folder) = 0;
  // True when this program runs with an administrator's full rights already.
  virtual bool RunsAsAdministrator() = 0;
  // The folder in a form that an instance started as administrator can open: absolute,
  // and on a mapped network drive by the share's own name (\\server\share\...), since
  // drive letters mapped by the player do not exist for it. Empty when there is none.
  virtual std::string FolderForAdministrator(const std::string& folder) = 0;
  // A modal question with Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
  // The same with No as the default button, for a question whose Yes risks the game.
  virtual bool AskYesNoDefaultNo(const std::string& caption, const std::string& text) = 0;
  // Starts this installer again with administrator rights, the system asking the player
  // first, and hands it the folder to propose; true when the new instance was started.
  virtual bool RestartAsAdministrator(const std::string& folder) = 0;
  // Ends this run of the program, as closing the main window does.
  virtual void EndProgram() = 0;
  // Between these two the install writes: the end of the session is refused with a
  // reason, the pointer waits and the taskbar button shows the progress, as far as
  // ShowProgress has told it (nothing told: work of unknown length).
  virtual void BeginLongWork() = 0;
  virtual void ShowProgress(uint64_t done, uint64_t total) = 0;
  virtual void EndLongWork() = 0;
  // Opens the web page as the player would, through the desktop's shell, never with
  // this program's administrator rights; nothing opens where that cannot be done.
  virtual void OpenWebPageAsPlayer(const std::string& url) = 0;
  // True for the instance that the offer to start again as administrator started (it was
  // handed the folder): one more restart would only start the same again.
  virtual bool StartedByOffer() { return false; }
  // The Program Files folders as the system names them (absolute, none where it names
  // none): there only programs run as administrator may write.
  virtual std::vector<std::string> ProgramFilesFolders() { return {}; }
  // A modal message with the error icon and an OK button, for a failure.
  virtual void ShowError(const std::string& caption, const std::string& text) { ShowMessage(caption, text); }
  // Between true and false the taskbar button shows the error state: while the box that
  // reports a failure is open.
  virtual void SetFailureShown(bool shown) {}
  // Between true and false no control of the main window acts on the player's clicks and
  // keys; the windows still repaint and answer the system (TInstallRunning).
  virtual void SetControlsAtRest(bool atRest) {}
};

inline constexpr const char* kWebPageAddress = "https://example.org/tarvo-addons";

inline constexpr const char* kThankYouCaption = "Thank you";
inline constexpr const char* kThankYouText = "Thanks for Addons install - Tarvo Addons";
inline constexpr const char* kMissingFolderCaption = "Warging";
std::string MissingFolderText(const std::string& folder);
inline constexpr const char* kDamagedInstallerCaption = "Damaged installer";
std::string DamagedInstallerText(const std::string& item);
inline constexpr const char* kAdministratorCaption = "Administrator rights needed";
// The reason named follows where the folder is: Program Files, or a folder whose
// permissions admit administrators only.
std::string AdministratorNeededText(const std::string& folder, bool underProgramFiles = true);
// True when folder is base or lies inside it (both absolute; case and a trailing
// separator do not matter).
bool FolderIsUnder(const std::string& folder, const std::string& base);
// Why a refusing folder cannot be helped by starting again as administrator.
inline constexpr const char* kFolderRefusedCaption = "Game folder cannot be written";
std::string WriteProtectedText(const std::string& folder);
std::string RefusedToAdministratorText(const std::string& folder);
std::string NetworkDriveText(const std::string& folder);
// The instance started again as administrator for this folder may not write there
// either: without the rights (the system started it as the player) or with them.
std::string RestartedWithoutRightsText(const std::string& folder);
std::string RestartedAndRefusedText(const std::string& folder);
// The reason the system shows when the player ends the session during an install.
inline constexpr const char* kInstallingReason =
    "Installing Tarvo Addons into the game folder. Ending now would leave it half-written.";
// The same while the post-install script runs.
inline constexpr const char* kMergingReason = "The add-ons are being merged into the game's files";

// True for an existing folder; the empty text and a file are not one.
bool GameFolderExists(const std::string& folder);

// Runs the whole command; an error ends it at once and leaves everything done so far.
// While it runs no control of the main window acts (TInstallRunning); a press of OK
// that reaches it all the same (sent by another program) is ignored: then this returns
// false and does nothing. An existing game folder that refuses new files
// stops the command before staging: with the offer to start again as administrator where
// that can help (access denied to a program without those rights), else with a message
// that says why not.
bool RunInstallCommand(TInstallHost& host);

}  // namespace installer

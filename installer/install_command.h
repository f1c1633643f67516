#pragma once
// The install command behind the OK button: make sure an existing game folder takes new
// files, stage the payload, check the game folder, unpack the first archive into it,
// make it the current directory, start the post-install script, thank the user and open
// the maker's web page.
#include <string>
#include <vector>

#include "payload/staging.h"

namespace installer {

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
  // Hands the command to the shell with its default verb; not waited for.
  virtual void ShellOpen(const std::string& command) = 0;
  virtual void OpenWebPage(const std::string& url) = 0;
  virtual payload::TResourceSource& Resources() = 0;
  // Called often while the payload is staged and unpacked. Lets the system see that the
  // window still reads its messages, without handing any of them to the program: no
  // click or key reaches a handler before the install is done.
  virtual void KeepAnswering() = 0;
  // True when the system refuses to create a file in this existing folder: access denied
  // (a folder under Program Files without administrator rights) or a write-protected
  // medium. Anything else is false, and the install goes on as it would have.
  virtual bool FolderRefusesWrites(const std::string& folder) = 0;
  // A modal question with Yes and No; true for Yes.
  virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
  // The same with No as the default button, for a question whose Yes risks the game.
  virtual bool AskYesNoDefaultNo(const std::string& caption, const std::string& text) = 0;
  // Starts this installer again with administrator rights, the system asking the player
  // first, and hands it the folder to propose; true when the new instance was started.
  virtual bool RestartAsAdministrator(const std::string& folder) = 0;
  // Ends this run of the program, as closing the main window does.
  virtual void EndProgram() = 0;
};

inline constexpr const char* kWebPageAddress = "https://example.org/tarvo-addons";

inline constexpr const char* kThankYouCaption = "Thank you";
inline constexpr const char* kThankYouText = "Thanks for Addons install - Tarvo Addons";
inline constexpr const char* kMissingFolderCaption = "Warging";
std::string MissingFolderText(const std::string& folder);
inline constexpr const char* kAdministratorCaption = "Administrator rights needed";
std::string AdministratorNeededText(const std::string& folder);

// True for an existing folder; the empty text and a file are not one.
bool GameFolderExists(const std::string& folder);

// Runs the whole command; an error ends it at once and leaves everything done so far.
// A press of OK delivered by the message pass while a command runs is ignored: then
// this returns false and does nothing. An existing game folder that refuses new files
// stops the command before staging, with the offer to start again as administrator.
bool RunInstallCommand(TInstallHost& host);

}  // namespace installer

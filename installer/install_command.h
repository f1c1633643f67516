#pragma once
// The install command behind the OK button: stage the payload, check the game folder,
// unpack the first archive into it, make it the current directory, start the
// post-install script, thank the user and open the maker's web page.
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
};

inline constexpr const char* kWebPageAddress = "https://example.org/tarvo-addons";

inline constexpr const char* kThankYouCaption = "Thank you";
inline constexpr const char* kThankYouText = "Thanks for Addons install - Tarvo Addons";
inline constexpr const char* kMissingFolderCaption = "Warging";
std::string MissingFolderText(const std::string& folder);

// True for an existing folder; the empty text and a file are not one.
bool GameFolderExists(const std::string& folder);

// Runs the whole command; an error ends it at once and leaves everything done so far.
// A press of OK delivered by the message pass while a command runs is ignored: then
// this returns false and does nothing.
bool RunInstallCommand(TInstallHost& host);

}  // namespace installer

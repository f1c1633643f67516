#pragma once
// The question before anything is written into a folder that does not hold the game.
#include <functional>
#include <string>

#include "installer/install_command.h"

namespace installer {

inline constexpr const char* kNotGameFolderCaption = "Not the NHL 09 folder?";
std::string NotGameFolderText(const std::string& folder);

// True when the folder in the box holds nhl2009.exe, or when the player, asked, chose to
// install there anyway. No is the default answer: Enter or Escape leaves the folder as
// it was. beforeAsking runs only when the question is asked.
bool GameFolderConfirmed(TInstallHost& host, const std::function<void()>& beforeAsking);

}  // namespace installer

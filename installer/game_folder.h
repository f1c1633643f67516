#pragma once
// The game folder proposed at start-up: the folder of nhl2009.exe as the game's App
// Paths entry names it.
#include <functional>
#include <string>

namespace installer {

// From the root key: the leading backslash makes the path absolute.
inline constexpr const char* kGameAppPathKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\nhl2009.exe";
// What is cut out of the entry's value to leave the folder.
inline constexpr const char* kGameExeSuffix = "\\nhl2009.exe";
inline constexpr const char* kGameExeName = "nhl2009.exe";

// A path below the game folder as the folder box holds it, with or without a trailing
// separator: InGameFolder("H:\\NHL 09\\", "fe\\local.viv") gives "H:\\NHL 09\\fe\\local.viv".
std::string InGameFolder(const std::string& folder, const std::string& relative);

// Every occurrence of pattern, left to right, case-sensitive, replaced by replacement.
std::string ReplaceAll(const std::string& text, const std::string& pattern, const std::string& replacement);

// Reads the App Paths entry of the game (HKEY_LOCAL_MACHINE, the program's own registry
// view, else the 32-bit view) and writes what it proposes into the folder box. A missing
// entry leaves the box as it is; a value that is not text raises ERegistryException with
// the box untouched.
void ProposeGameFolder(const std::function<std::string()>& folderText,
                       const std::function<void(const std::string&)>& setFolderText);

}  // namespace installer

#pragma once
// The game folder proposed at start-up: the folder of nhl2009.exe as the game's App
// Paths entry names it.
#include <functional>
#include <string>
#include <vector>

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

// The instance started again with administrator rights is handed the folder the player
// had in the box, so that it proposes that one and not the registry's again:
// "--folder" and the folder, quoted, as its parameters.
inline constexpr const char* kFolderSwitch = "--folder";
std::string HandOnFolderParameters(const std::string& folder);
// The folder so handed on, from the program's arguments (its name first); empty when
// there is none, and the registry's entry is proposed as usual.
std::string HandedOnFolder(const std::vector<std::string>& args);

// One installer at a time in a session: two would stage to the same file, unpack into
// the same folder and start two scripts. The lock's name.
inline constexpr const char* kInstanceLockName = "TarvoAddons.Installer";
// How long a new instance waits for a running one to end before it gives way: the one
// started again as administrator waits for the one that started it, which ends right
// after; a start by the player does not wait.
inline constexpr unsigned kHandedOnWaitMs = 30000;
// A second start that cannot bring the running installer forward, because that one runs
// as administrator and this one does not, says so rather than end without a word.
inline constexpr const char* kAlreadyRunningCaption = "Installer already running";
inline constexpr const char* kAlreadyRunningText =
    "The installer is already running as administrator, and this copy, started without those rights, cannot "
    "bring its window to the front.\r\n\r\nFind it on the taskbar and go on there, or close it before "
    "starting the installer again.";
unsigned InstanceWaitMilliseconds(const std::vector<std::string>& args);

}  // namespace installer

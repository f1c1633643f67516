#pragma once
// Before the post-install script changes the game's own archives, a copy of each is
// kept in the game folder's backup folder, once: the first install's copy is the game
// as it was, and later installs leave it alone. A restore script and a read-me beside
// the copies tell the player how to go back.
#include <functional>
#include <string>
#include <vector>

#include "installer/install_command.h"
#include "payload/staging.h"

namespace installer {

inline constexpr const char* kRestoreScriptName = "Put back the game files.bat";
inline constexpr const char* kKeptReadMeName = "README.txt";
// A copy is written under its name with this added, and renamed once it is complete and
// checked: a half copy never passes for a kept original.
inline constexpr const char* kKeepingSuffix = ".keeping";
inline constexpr const char* kKeepFailedCaption = "Game files not kept";

struct TKeepOutcome {
  std::vector<std::string> copied;  // relative paths kept by this call
  std::string problem;              // for the player; empty when every file is kept
};

// Keeps a copy of each file of the list (paths relative to the game folder) that exists
// and has none yet. Checks first that each of them may be changed and that the drive has
// room for the copies; a problem stops it before the next copy, and the copies already
// complete stay. heartbeat runs while the bytes move.
TKeepOutcome KeepOriginals(const std::string& gameFolder, const std::vector<std::string>& files,
                           const std::function<void()>& heartbeat);

// The game files the unpacked script will change, read from the script in the game
// folder (none when there is no such file), the archive's entries being the pack's files.
std::vector<std::string> FilesTheScriptChanges(const std::string& gameFolder, const std::string& scriptName,
                                               const payload::TStagedArchive& archive);

// The install command's step between unpacking and starting the script: true to go on;
// false when the script must not start, after a message that says why and what to do
// (beforeMessage runs first).
bool OriginalsKept(TInstallHost& host, const payload::TStagedArchive& archive,
                   const std::function<void()>& beforeMessage);

}  // namespace installer

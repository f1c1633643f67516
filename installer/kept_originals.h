#pragma once
// Before the install writes anything into the game folder, a copy of each game file
// that the unpack or the post-install script will change is kept in the game folder's
// backup folder, once: the first install's copy is the game as it was, and later
// installs leave it alone. A restore script and a read-me beside the copies tell the
// player how to go back; a note beside them records what the add-ons brought and each
// copy's size and digest.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "installer/install_command.h"
#include "installer/post_install_script.h"
#include "payload/install_script.h"
#include "payload/staging.h"

namespace installer {

inline constexpr const char* kRestoreScriptName = "Put back the game files.bat";
inline constexpr const char* kKeptReadMeName = "README.txt";
inline constexpr const char* kStateNoteName = "Install state.txt";
// Where the copies of the game folder's own top-level files are kept, so that none of
// them meets the backup folder's own files (a game's readme.txt and the README.txt).
inline constexpr const char* kKeptTopLevelFolder = "top level";
// Where a kept file's copy lies in the backup folder.
inline std::string KeptName(const std::string& relative) {
  return relative.find('\\') == std::string::npos ? std::string(kKeptTopLevelFolder) + "\\" + relative : relative;
}
// Where a copy goes when a game update replaced its file and the updated file is kept.
inline constexpr const char* kReplacedCopiesFolder = "Copies from before a game update";
// A copy is written under its name with this added, and renamed once it is complete and
// checked: a half copy never passes for a kept original.
inline constexpr const char* kKeepingSuffix = ".keeping";
inline constexpr const char* kKeepFailedCaption = "Game files not kept";
inline constexpr const char* kScriptNotFollowedCaption = "Add-ons script not understood";
inline constexpr const char* kEarlierInstallCaption = "Game already changed";
inline constexpr const char* kNoWayBackCaption = "No way back";

struct TKeepOutcome {
  std::vector<std::string> copied;  // relative paths kept by this call
  std::string problem;              // for the player; empty when every file is kept
};

// What the install is about to change, read from the checked archive before anything is
// written.
struct TKeepPlan {
  // Game files to keep (relative paths): those the script changes, those its text names
  // anywhere but where a line only reads them, and those the unpack will replace.
  std::vector<std::string> files;
  // Lines whose changes cannot be known: the install must not start.
  std::vector<payload::TUnreadLine> unread;
  // Top-level names the add-ons bring or the script makes there.
  std::set<std::string> made;
  // Signs of an earlier add-on install in a game folder without kept copies.
  std::vector<std::string> signs;
};

// From the archive's directory and script as the script check read them. scriptName is
// the post-install command; where the archive has no such entry, the game folder's file
// of that name is the script that will run.
TKeepPlan PlanKeeping(const std::string& gameFolder, const std::string& scriptName, const TScriptPlan& script);

// Keeps a copy of each file of the list (paths relative to the game folder) that exists
// and has none yet. Checks first that each of them may be changed, can be named in the
// restore script, and that the drive has room for the copies; a problem stops it, and
// this call's copies are taken away again, so that the game folder is as it was.
// heartbeat runs while the bytes move. made goes into the note; notOriginal into the
// read-me, for copies of a game already changed.
TKeepOutcome KeepOriginals(const std::string& gameFolder, const std::vector<std::string>& files,
                           const std::function<void()>& heartbeat, const std::set<std::string>& made = {},
                           bool notOriginal = false);

// After the post-install script has ended: notes each kept file's size and digest as
// the script left it, so that the next install and the restore script can tell an
// update of the game from the add-ons' change.
void NoteStateAfterScript(const std::string& gameFolder);

// The install command's step before the unpack: true to go on; false when nothing must
// be written, after a message that says why and what to do (pauseWork runs before each
// question, resumeWork after one answered to go on, failing before a box that ends the
// command).
bool OriginalsKept(TInstallHost& host, const TScriptPlan& script, const std::function<void()>& pauseWork,
                   const std::function<void()>& resumeWork, const std::function<void()>& failing);

}  // namespace installer

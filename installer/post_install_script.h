#pragma once
// The archive's post-install script, around its run: before anything is written, whether
// the command interpreter can run it in the game folder (its text, the tools it calls);
// after its process has ended, whether it ran to its end or was stopped on the way.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "installer/install_command.h"
#include "payload/staging.h"
#include "payload/zip_entry.h"

namespace installer {

// A script bigger than this is no batch file a maker wrote; it is not read whole.
inline constexpr int64_t kMaxScriptBytes = 16 << 20;

// The script as the archive brings it, read before the archive is unpacked.
struct TScriptPlan {
  bool inArchive = false;  // false: the archive brings no file of the command's name
  bool tooLarge = false;   // it does, but far beyond any script: not read
  std::string text;
  std::set<std::string> packFiles;  // the archive's entry names
  // The archive's directory, for the plan of the copies, which reads no archive itself.
  std::vector<payload::TFullZipFileEntry> entries;
};

// Reads the archive's directory and the entry named by the post-install command from
// the staged archive, through its open file, into memory; writes nothing.
TScriptPlan ReadScriptPlan(const payload::TStagedArchive& archive, const std::string& command);

struct TScriptProblem {
  std::string caption;
  std::string text;
};

// The tools the script calls by bare name that the command interpreter would not find:
// not brought by the pack, not in the game folder, not in one of searchFolders. Each
// name is tried as written where its extension is one of pathExt, and with each of them.
std::vector<std::string> MissingTools(const TScriptPlan& plan, const std::string& gameFolder,
                                      const std::vector<std::string>& searchFolders, const std::string& pathExt);

// Where the interpreter looks for a tool after the game folder. Run as administrator the
// script gets a search path of the game folder and System32 only, so that it reaches
// nothing a standard user can plant; otherwise the player's PATH.
std::vector<std::string> ToolSearchFolders(bool administrator, const std::string& systemFolder);
// The extensions the interpreter tries; fixed for a script run as administrator.
inline constexpr const char* kAdministratorPathExt = ".COM;.EXE;.BAT;.CMD";
std::string ToolPathExt(bool administrator);

// Why the script cannot run in this game folder, or nothing: a command that is no plain
// name of a file in the game folder, a text the interpreter cannot read, missing tools.
std::optional<TScriptProblem> ScriptCannotRun(const TScriptPlan& plan, const std::string& command,
                                              const std::string& gameFolder, bool administrator,
                                              const std::string& systemFolder);

// True for a relative name without "..", quotes, % or ! (which the interpreter would
// expand on its command line), or control characters.
bool PlainScriptName(const std::string& command);

// Whether the script ran to its end, from what is certain once its process has ended:
// the interpreter started; its exit status is no system status (a closed console,
// Ctrl+C and Ctrl+Break end it with kControlCExit; a crash with another); a script that
// deletes itself on its last line is gone; and every loose file it was to remove is gone.
bool ScriptRanToItsEnd(const TScriptRun& run, const TScriptPlan& plan, const std::string& command,
                       const std::string& gameFolder);

inline constexpr const char* kToolsMissingCaption = "Game tools missing";
std::string ToolsMissingText(const std::vector<std::string>& tools, const std::string& folder, bool administrator);
inline constexpr const char* kScriptUnreadableCaption = "Add-ons' script cannot run";
inline constexpr const char* kScriptStoppedCaption = "Add-ons not fully installed";
// backupFolder: where the kept copies and the restore script are; empty when no copy
// was needed.
std::string ScriptStoppedText(const TScriptRun& run, const std::string& backupFolder);

}  // namespace installer

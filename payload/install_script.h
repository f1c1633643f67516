#pragma once
// The post-install script's lines as the command interpreter and the game's two tools
// read them. The pack check replays them before a pack is made; the install command
// reads them to learn which of the game's own files the script is about to change.
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rtl/utf.h"

namespace payload {

// The installer starts the script under this name once the archive is unpacked.
inline constexpr const char* kInstallScriptName = ".Install_Menu.bat";
// The folder in the game folder where the installer keeps the game's own files before
// the script first changes them.
inline constexpr const char* kKeptOriginalsFolder = "Addons backup";
// The game's archive folders, the ones the script's tools open.
inline constexpr const char* kGameFolders[] = {"fe", "preload", "gamedata", "db"};

enum class TScriptCommand {
  kOther,          // echo, pause, rem, labels...: no file of the game folder moves
  kImpBigInsert,   // ImpBIG /i ARCHIVE FILE INNER [/c]
  kImpBigExtract,  // ImpBIG /e ARCHIVE INNER FILE
  kImpBigFinish,   // ImpBIG /r ARCHIVE
  kImpBigUnknown,  // ImpBIG in none of its call forms
  kGenbhnhl,       // genbhnhl ARCHIVE
  kGenbhnhlUnknown,
  kCopy,    // copy [switches] SOURCE [TARGET]
  kDelete,  // del or erase [switches] NAME...
};

struct TScriptLine {
  size_t number = 0;  // from 1
  std::string text;   // without its line end
  std::string name;   // the command's name as written, without a leading @
  TScriptCommand command = TScriptCommand::kOther;
  // The words after the command name; for copy and del without their /switches.
  std::vector<std::string> operands;
  // The files its output is redirected into (> and >>), whatever the command.
  std::vector<std::string> outputs;
};

// The script's lines as written, numbered from 1, without their CR LF or LF ends.
std::vector<std::pair<size_t, std::string>> ScriptTextLines(const std::string& text);

// Every line that is not blank, a label or a remark. CR LF and LF line ends alike.
std::vector<TScriptLine> ReadScriptLines(const std::string& text);

// The command interpreter's words: blanks separate them, double quotes hold blanks in.
// Redirections are no words: the files that > and >> write go to outputs, where given.
std::vector<std::string> ScriptWords(const std::string& line, std::vector<std::string>* outputs = nullptr);

// Windows compares names without regard to the case of A..Z.
using rtl::LowerAscii;
// The command interpreter's * and ?, on names already in lower case.
bool WildMatch(const std::string& pattern, const std::string& name);
bool HasWildcard(const std::string& name);
std::string BaseName(const std::string& path);

// A path as the script's working folder, the game folder, sees it: ".\" and "%~dp0"
// (the script's own folder) dropped from its start, "/" turned into "\", doubled
// separators merged. Empty when it cannot be known to stay inside the game folder: an
// absolute path, a drive, "..", a variable or a stream.
std::string GameRelativePath(const std::string& path);
// True for ".", ".\", "%~dp0" and the like: the game folder itself.
bool NamesGameFolder(const std::string& path);
// True for a relative path without a folder part: a file at the game folder's top level.
bool IsTopLevel(const std::string& relativePath);

// What a script changes among the files that were in the game folder before the
// archive was unpacked.
struct TScriptChanges {
  // Relative paths, spelt as the script first names them, each once, in the order the
  // script first changes them: the game archives ImpBIG writes into, the targets of
  // copy, of ImpBIG's extractions and of redirections, and the files deleted by name. Files the pack
  // brings and files an earlier line made are not among them.
  std::vector<std::string> gameFiles;
  std::vector<size_t> gameFileLines;  // the line that first changes each of gameFiles
  // Top-level names the script writes that were not the game's: the add-ons' own.
  std::vector<std::string> madeFiles;
  // Lines that write or delete where no relative path can be known (a path outside the
  // game folder, behind a variable, or a wildcard among the game's files).
  std::vector<TScriptLine> unknownTargets;
};

// What the game folder held before anything of the install was written.
struct TGameFolderView {
  // Whether a relative path names a folder of the game (for a copy whose target is a
  // folder without a trailing backslash).
  std::function<bool(const std::string&)> isFolder;
  // Whether a file at the top level is the game's own: there before the install and
  // not one the add-ons brought or made. None where not given.
  std::function<bool(const std::string&)> isGameFile;
  // The game's own files at the top level, for wildcards.
  std::function<std::vector<std::string>()> topLevelGameFiles;
};

TScriptChanges ChangedGameFiles(const std::string& scriptText, const std::set<std::string>& packFiles,
                                const TGameFolderView& folder);
TScriptChanges ChangedGameFiles(const std::string& scriptText, const std::set<std::string>& packFiles,
                                const std::function<bool(const std::string&)>& isFolder);

// A line that the command interpreter may read otherwise than this reader does, or that
// does more than the reader follows (another command on the line, a variable, a
// redirection, a command or switch the reader does not know, a tool outside its call
// forms): what is wrong and what to write instead. Only lines without one are read.
struct TUnreadLine {
  size_t number = 0;
  std::string text;
  std::string advice;
};
std::vector<TUnreadLine> UnreadLines(const std::string& scriptText);

// Every word of the script, remarks and labels included, split where the command
// interpreter splits words, except the words that a line of a known form proves to be
// a file it only reads or a name inside an archive. A net: whatever of the game folder
// these name may be changed by a line read otherwise than this reader reads it.
std::vector<std::string> NamedWords(const std::string& scriptText);
// The same, the numbers of the script's unread lines known already.
std::vector<std::string> NamedWords(const std::string& scriptText, const std::set<size_t>& unreadLines);

}  // namespace payload

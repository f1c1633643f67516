/*
 * Decides whether a pack folder can become an installer's payload, without running anything.
 * CheckPack lists the folder and hands the good names and the script's text to CheckScript, where
 * TScriptReplay follows the commands line by line and tracks which files exist at that moment.
 * Problems are collected in one TPackCheck instead of stopping at the first. RequireSoundPack
 * prints them all and throws if there are refusals; warnings alone let the pack through.
 */
#include "tools/pack_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "rtl/format.h"
#include "tools/payload_packer.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// NHL 09 keeps these at its top level; the script inserts them but no pack brings them.
const std::set<std::string> kGameTopLevelFiles = {"audpbpe.idx", "audrinke.idx", "streams.dat",
                                                  "sfx.abk"};

// Changes ASCII letters only, whatever the locale; other bytes stay as they are.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Windows file names and the command interpreter's wildcards ignore case.
bool WildMatch(const std::string& pattern, const std::string& name) {
  // star is the last '*' seen and resume the place in the name where its match ends. On a mismatch
  // that star takes one character more and matching starts again behind it. For "*.big" and
  // "a.b.big", ".b" fits at index 1 but fails at 'i', so the star grows to "a.b" and the rest
  // matches. Both strings must already be in lower case.
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Leftover stars match nothing; other leftover characters mean that the name was too short.
  return p == pattern.size();
}

// The command interpreter's words: blanks separate them, double quotes hold blanks in.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // any marks that a word has begun, so that "" counts as an empty word while a run of blanks
  // gives none. The line del "a b.big" c has three words; an unclosed quote runs to the line's
  // end.
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// A path without a folder part names a file at the game folder's top level, and so do
// paths through the script's own folder (%~dp0), which is the game folder. Other
// variables cannot be known here: such a path is left alone.
bool TopLevel(std::string& path) {
  // Repeats until no prefix is left, since they can be stacked: %~dp0.\a.big becomes a.big. The
  // path is changed for the caller even when the answer is false, so pass a copy where the
  // original is still needed.
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const char* prefix : {".\\", "./", "%~dp0"}) {
      std::string p = prefix;
      if (path.size() > p.size() && Lower(path.substr(0, p.size())) == p) {
        path.erase(0, p.size());
        stripped = true;
      }
    }
  }
  // "data\a.big", "c:a.big" and "%DIR%a.big" all fail here.
  return !path.empty() && path != "." && path.find_first_of("\\/:%") == std::string::npos;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Replays the script over a model of the game folder's top level. Names are kept in
// lower case, as Windows compares them.
class TScriptReplay {
public:
  // folder_ starts with the pack's files and the game's own, as the folder stands after unpacking.
  // check is kept by reference and must outlive the replay.
  TScriptReplay(const std::set<std::string>& packFiles, TPackCheck& check) : check_(check) {
    for (const std::string& name : packFiles) {
      pack_[Lower(name)] = name;
      folder_.insert(Lower(name));
    }
    for (const std::string& name : kGameTopLevelFiles) folder_.insert(name);
  }

  // The order of lines matters: each one sees the folder as the earlier ones left it. The warnings
  // come last, when it is known which pack files were used.
  void Run(const std::string& text) {
    std::istringstream in(text);
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      // getline leaves the CR of a CR LF line end.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Line(number, line);
    }
    for (const auto& [lower, name] : pack_) {
      if (touched_.count(lower) || name == kPackScriptName || name == kPackReadMeName) continue;
      check_.warnings.push_back(rtl::Format(
          "the script never uses \"%s\": it would stay loose in the game folder", {name}));
    }
  }

private:
  void Line(size_t number, const std::string& line) {
    std::vector<std::string> w = Words(line);
    if (w.empty()) return;
    // A leading @ only hides the command's echo. Written apart, as in "@ copy", it leaves an empty
    // first word, which is dropped.
    if (w[0].starts_with("@")) w[0].erase(0, 1);
    if (w[0].empty()) w.erase(w.begin());
    if (w.empty() || w[0].starts_with(":")) return;  // labels and :: remarks
    std::string command = Lower(w[0]);
    if (command.ends_with(".exe")) command.resize(command.size() - 4);
    // Set before the command is replayed, because the refusals quote both.
    number_ = number;
    line_ = line;
    if (command == "impbig") {
      ImpBig(w);
    } else if (command == "genbhnhl") {
      if (w.size() != 2) return Refuse("not genbhnhl's call form (genbhnhl ARCHIVE)");
      std::string base = BaseName(w[1]);
      // The new file gets the archive's name without its folder and extension: "data\db.big"
      // produces "db.bh".
      Produce(base.substr(0, base.rfind('.')) + ".bh");
    } else if (command == "copy") {
      Copy(w);
    } else if (command == "del" || command == "erase") {
      for (size_t i = 1; i < w.size(); ++i) {
        // TopLevel has already stripped the word in place, so Delete gets the bare name or
        // pattern.
        if (!w[i].starts_with("/") && TopLevel(w[i])) Delete(w[i]);
      }
    }
    // Anything else (echo, pause, cd, rem...) moves no file of the top level.
  }

  void ImpBig(const std::vector<std::string>& w) {
    std::string option = w.size() > 1 ? Lower(w[1]) : "";
    // Word counts include the command itself: /i with its three operands makes five, and /c a
    // sixth.
    if (option == "/i" && (w.size() == 5 || (w.size() == 6 && Lower(w[5]) == "/c"))) {
      // Copies, because TopLevel edits its argument.
      std::string archive = w[2], file = w[3];
      if (TopLevel(archive)) Need(archive);
      if (TopLevel(file)) Need(file);
    } else if (option == "/e" && w.size() == 5) {
      std::string file = w[4];
      if (TopLevel(file)) Produce(file);
    } else if (option == "/r" && w.size() == 3) {
      std::string archive = w[2];
      if (TopLevel(archive)) Need(archive);
    } else {
      Refuse("not one of ImpBIG's call forms (/i ARCHIVE FILE NAME [/c], /e ARCHIVE NAME FILE, "
             "/r ARCHIVE)");
    }
  }

  void Copy(const std::vector<std::string>& w) {
    std::vector<std::string> operands;
    for (size_t i = 1; i < w.size(); ++i) {
      if (!w[i].starts_with("/")) operands.push_back(w[i]);
    }
    if (operands.empty()) return Refuse("copy without a source");
    std::string source = operands[0];
    if (TopLevel(source)) {
      // A wildcard source marks what it matches as used, but is not refused when it matches
      // nothing; a plain name must exist.
      if (source.find_first_of("*?") != std::string::npos) {
        Touch(source);
      } else {
        Need(source);
      }
    }
    if (operands.size() > 1) {
      std::string target = operands[1];
      if (TopLevel(target) && target.find_first_of("*?") == std::string::npos) Produce(target);
    }
  }

  // Records the use even of an absent file. reported_ limits a name to one refusal, however many
  // lines use it, and pack_ tells a file deleted earlier from one that was never there.
  void Need(const std::string& name) {
    std::string lower = Lower(name);
    touched_.insert(lower);
    if (folder_.count(lower) || reported_.count(lower)) return;
    reported_.insert(lower);
    if (pack_.count(lower)) {
      Refuse(rtl::Format("uses \"%s\" after an earlier line deleted it", {name}));
    } else {
      check_.refusals.push_back(rtl::Format(
          "the script needs \"%s\" (line %d: %s), which the pack does not bring",
          {name, number_, line_}));
    }
  }

  // Creating a file is no use of it: a pack file that is merely overwritten still gets the
  // warning.
  void Produce(const std::string& name) { folder_.insert(Lower(name)); }

  void Touch(const std::string& pattern) {
    std::string lower = Lower(pattern);
    for (const std::string& name : folder_) {
      if (WildMatch(lower, name)) touched_.insert(name);
    }
  }

  void Delete(const std::string& pattern) {
    // Must come before the erase, because Touch searches folder_. Deleting a file thus counts as
    // using it, and no warning follows.
    Touch(pattern);
    std::string lower = Lower(pattern);
    std::erase_if(folder_, [&](const std::string& name) { return WildMatch(lower, name); });
  }

  void Refuse(const std::string& what) {
    check_.refusals.push_back(rtl::Format("line %d of the script (%s): %s", {number_, line_, what}));
  }

  TPackCheck& check_;
  std::map<std::string, std::string> pack_;  // lower case to the name as the pack spells it
  // All in lower case: the files present at the current line, those used so far, and those already
  // refused.
  std::set<std::string> folder_, touched_, reported_;
  size_t number_ = 0;
  std::string line_;
};

// Goes through char8_t so that the name is read as UTF-8 rather than in the system's code page.
fs::path FsPath(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8(const fs::path& path) {
  std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

}  // namespace

// Works on text and names alone and reads no disk; its findings are added to those already in
// check.
void CheckScript(const std::string& scriptText, const std::set<std::string>& packFiles,
                 TPackCheck& check) {
  TScriptReplay(packFiles, check).Run(scriptText);
}

TPackCheck CheckPack(const std::string& folder) {
  TPackCheck check;
  std::error_code ec;
  fs::directory_iterator it(FsPath(folder), ec);
  if (ec) {
    check.refusals.push_back(rtl::Format("cannot read the folder \"%s\": %s", {folder, ec.message()}));
    return check;
  }
  std::set<std::string> files;
  for (const fs::directory_entry& item : it) {
    std::string name = Utf8(item.path().filename());
    if (item.is_directory(ec)) {
      check.refusals.push_back(rtl::Format(
          "\"%s\" is a subfolder: the installer unpacks every file straight into the game folder, "
          "so a pack holds files only",
          {name}));
    } else if (!item.is_regular_file(ec)) {
      check.refusals.push_back(rtl::Format("\"%s\" is not a regular file", {name}));
    } else if (!IsPlainEntryName(name)) {
      check.refusals.push_back(rtl::Format(
          "the file name \"%s\" is not plain 7-bit ASCII: the archive stores names without an "
          "encoding, so the game folder would get a different name",
          {name}));
    } else {
      // Refused names stay out of files, so a script line that needs one is refused as well.
      files.insert(name);
    }
  }
  // The spelling must match exactly here, case included, unlike the names inside the script.
  if (!files.count(kPackReadMeName)) {
    check.refusals.push_back(rtl::Format(
        "the pack has no read-me \"%s\", the instructions for players who install by hand",
        {kPackReadMeName}));
  }
  if (!files.count(kPackScriptName)) {
    check.refusals.push_back(rtl::Format(
        "the pack has no post-install script \"%s\", which the installer starts after unpacking",
        {kPackScriptName}));
    // Without a script there is nothing to replay, while a missing read-me lets the check go on.
    return check;
  }
  std::ifstream in(FsPath(folder) / FsPath(kPackScriptName), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  if (!in.good() && !in.eof()) {
    check.refusals.push_back(rtl::Format("cannot read the script \"%s\"", {kPackScriptName}));
    return check;
  }
  CheckScript(text, files, check);
  return check;
}

// Call this before writing any output, as its message promises that nothing was written.
void RequireSoundPack(const std::string& folder, std::FILE* out) {
  TPackCheck check = CheckPack(folder);
  for (const std::string& refusal : check.refusals) std::fprintf(out, "refused: %s\n", refusal.c_str());
  for (const std::string& warning : check.warnings) std::fprintf(out, "warning: %s\n", warning.c_str());
  if (!check.Passed()) {
    throw EPackError(rtl::Format("The pack in \"%s\" is refused (%d problem%s above); nothing was written",
                                 {folder, check.refusals.size(), check.refusals.size() == 1 ? "" : "s"}));
  }
}

}  // namespace tools

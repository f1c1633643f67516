/*
 * Works out from a script's text, without running it, which of the game's own files it would
 * change. The text goes through ScriptTextLines, CommandPieces and ScriptWords to AddCommand,
 * which sorts each piece into a few known commands. TChangeReplay then applies them in script
 * order to a model of the game folder. The order is essential: whether a name at the top level is
 * still the game's depends on what earlier lines made or deleted. A target that cannot be placed
 * is reported with its line instead of being guessed.
 */
#include "payload/install_script.h"

#include <algorithm>
#include <map>

namespace payload {

namespace {

// The pieces of one line that run as commands of their own: "a & b", "a && b",
// "a || b" and "a | b" all run both sides. Quoted text and the "&" of a handle
// redirection (2>&1) do not split.
std::vector<std::string> CommandPieces(const std::string& line) {
  // Starting with one empty piece keeps pieces.back() valid from the first character on;
  // AddCommand drops pieces that stay empty.
  std::vector<std::string> pieces(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') quoted = !quoted;
    const bool handle = c == '&' && i > 0 && (line[i - 1] == '>' || line[i - 1] == '<');
    if (!quoted && (c == '|' || (c == '&' && !handle))) {
      // Steps over the second character of "&&" or "||", which would otherwise open another, empty
      // piece.
      if (i + 1 < line.size() && line[i + 1] == c) ++i;
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

TScriptCommand ImpBigForm(std::vector<std::string>& operands) {
  const std::string option = operands.empty() ? "" : LowerAscii(operands[0]);
  const size_t n = operands.size();
  TScriptCommand form = TScriptCommand::kImpBigUnknown;
  if (option == "/i" && (n == 4 || (n == 5 && LowerAscii(operands[4]) == "/c"))) {
    form = TScriptCommand::kImpBigInsert;
  } else if (option == "/e" && n == 4) {
    form = TScriptCommand::kImpBigExtract;
  } else if (option == "/r" && n == 2) {
    form = TScriptCommand::kImpBigFinish;
  }
  // A recognised form loses its option, so "/e a b c" leaves a, b and c at indexes 0 to 2. The
  // replays index operands without a check and rely on the counts tested here.
  if (form != TScriptCommand::kImpBigUnknown) operands.erase(operands.begin());
  return form;
}

void AddCommand(size_t number, const std::string& text, const std::string& piece, std::vector<TScriptLine>& lines) {
  std::vector<std::string> outputs;
  std::vector<std::string> words = ScriptWords(piece, &outputs);
  if (words.empty()) return;
  // "@echo off" loses its "@"; "@ echo off" leaves an empty first word, which the next line drops.
  if (words[0].starts_with("@")) words[0].erase(0, 1);
  if (words[0].empty()) words.erase(words.begin());
  if (words.empty() || words[0].starts_with(":")) return;  // labels and :: remarks
  std::string name = LowerAscii(words[0]);
  if (name.ends_with(".exe")) name.resize(name.size() - 4);
  TScriptLine line{
      number, text, words[0], TScriptCommand::kOther, {words.begin() + 1, words.end()}, std::move(outputs)};
  if (name == "impbig") {
    line.command = ImpBigForm(line.operands);
  } else if (name == "genbhnhl") {
    line.command = line.operands.size() == 1 ? TScriptCommand::kGenbhnhl : TScriptCommand::kGenbhnhlUnknown;
  } else if (name == "copy" || name == "del" || name == "erase") {
    line.command = name == "copy" ? TScriptCommand::kCopy : TScriptCommand::kDelete;
    // With switches such as /y gone, the operands left are paths, and copy's source and target
    // stand at indexes 0 and 1.
    std::erase_if(line.operands, [](const std::string& w) { return w.starts_with("/"); });
  }
  lines.push_back(std::move(line));
}

// Replays the script over a model of the game folder's top level: what the pack brings
// and what the script itself makes there. Only paths in the game's subfolders are
// the game's own; the top level holds the pack's loose files.
class TChangeReplay {
public:
  // Only a reference to folder is kept, so it must outlive the replay. The pack's files count as
  // made from the start, which keeps them from being taken for the game's own.
  TChangeReplay(const std::set<std::string>& packFiles, const TGameFolderView& folder) : folder_(folder) {
    for (const std::string& name : packFiles) made_.emplace(LowerAscii(name), name);
  }

  void Line(const TScriptLine& line) {
    // Set before anything else, because Unknown and GameFile take the line from it.
    line_ = &line;
    for (const std::string& output : line.outputs) Written(output);
    const std::vector<std::string>& ops = line.operands;
    switch (line.command) {
      case TScriptCommand::kImpBigInsert:
      case TScriptCommand::kImpBigFinish: Written(ops[0]); break;
      case TScriptCommand::kImpBigExtract: Written(ops[2]); break;
      case TScriptCommand::kGenbhnhl: {
        // "genbhnhl fe\nhl.big" counts as writing nhl.bh at the top level. Without a dot rfind
        // gives npos and substr keeps the whole name.
        const std::string base = BaseName(ops[0]);
        Written(base.substr(0, base.rfind('.')) + ".bh");
        break;
      }
      case TScriptCommand::kCopy: Copy(ops); break;
      case TScriptCommand::kDelete:
        for (const std::string& name : ops) Deleted(name);
        break;
      default: break;
    }
  }

  TScriptChanges changes;

private:
  void Unknown() {
    // Lines arrive in order, so comparing with the last entry is enough to report a line once,
    // however many of its targets are unknown.
    if (changes.unknownTargets.empty() || changes.unknownTargets.back().number != line_->number)
      changes.unknownTargets.push_back(*line_);
  }

  void GameFile(const std::string& relative) {
    // Only the first touch of a file counts. gameFiles and gameFileLines grow together: the
    // entries at one index belong to the same file.
    if (!seen_.insert(LowerAscii(relative)).second) return;
    changes.gameFiles.push_back(relative);
    changes.gameFileLines.push_back(line_->number);
  }

  // At the top level, a file the game had before the install and the add-ons have not
  // replaced or made since.
  bool TopLevelGameFile(const std::string& relative) const {
    const std::string lower = LowerAscii(relative);
    // Without the isGameFile callback the answer is false, and a top-level name counts as the
    // add-ons' own.
    return !made_.count(lower) && !gone_.count(lower) && folder_.isGameFile && folder_.isGameFile(relative);
  }

  // The names are lowered for the comparison but the pattern is not, so callers must pass it in
  // lower case.
  std::vector<std::string> TopLevelGameFiles(const std::string& pattern) const {
    std::vector<std::string> names;
    if (!folder_.topLevelGameFiles) return names;
    for (const std::string& name : folder_.topLevelGameFiles())
      if (WildMatch(pattern, LowerAscii(name)) && TopLevelGameFile(name)) names.push_back(name);
    return names;
  }

  // A file the line writes: a game file in a subfolder, and at the top level one the
  // game had there; else the add-ons' own.
  void Written(const std::string& path) {
    if (path.empty()) return;  // the tool or the command interpreter refuses it
    const std::string relative = GameRelativePath(path);
    if (relative.empty() || HasWildcard(relative)) return Unknown();
    if (!IsTopLevel(relative)) return GameFile(relative);
    // This test must come before made_ receives the name, since TopLevelGameFile refuses names
    // found there. Files of the pack are in made_ already and so are not listed in madeFiles.
    if (TopLevelGameFile(relative)) GameFile(relative);
    else if (!made_.count(LowerAscii(relative))) changes.madeFiles.push_back(relative);
    made_.emplace(LowerAscii(relative), relative);
    gone_.erase(LowerAscii(relative));
  }

  void Deleted(const std::string& path) {
    if (path.empty()) return;
    const std::string relative = GameRelativePath(path);
    // Must come before the test for an empty relative path: GameRelativePath gives "" for "." and
    // "%~dp0" too, which would end as unknown.
    if (NamesGameFolder(path)) {  // every file of the top level
      // The game's files are collected while made_ is still filled, so that names the add-ons have
      // replaced are not counted among them.
      for (const std::string& name : TopLevelGameFiles("*")) Gone(name);
      for (const auto& [lower, name] : made_) gone_.insert(lower);
      return made_.clear();
    }
    if (relative.empty()) return Unknown();
    if (IsTopLevel(relative)) {
      const std::string pattern = LowerAscii(relative);
      if (HasWildcard(relative)) {
        for (const std::string& name : TopLevelGameFiles(pattern)) Gone(name);
      } else if (TopLevelGameFile(relative)) {
        Gone(relative);
      }
      // The deleted names go into gone_, so that a later write to one of them is not taken for a
      // change of a game file that is no longer there.
      std::erase_if(made_, [&](const auto& item) {
        if (!WildMatch(pattern, item.first)) return false;
        gone_.insert(item.first);
        return true;
      });
    } else if (HasWildcard(relative)) {
      // The folder view lists files of the top level only, so a pattern in a subfolder cannot be
      // resolved to names.
      Unknown();
    } else {
      GameFile(relative);
    }
  }

  // Finds the names of the sources first, then where they land. With a.bh made earlier and fe a
  // folder, "copy *.bh fe" writes fe\a.bh; "copy a.big b.big" writes just b.big.
  void Copy(const std::vector<std::string>& ops) {
    if (ops.empty()) return;
    // "a+b" joins files into the first one's name.
    const std::string source = ops[0].substr(0, ops[0].find('+'));
    std::vector<std::string> names;
    const std::string sourceRelative = GameRelativePath(source);
    if (HasWildcard(source)) {
      if (sourceRelative.empty() || !IsTopLevel(sourceRelative)) return Unknown();
      const std::string pattern = LowerAscii(sourceRelative);
      for (const auto& [lower, name] : made_)
        if (WildMatch(pattern, lower)) names.push_back(name);
      for (const std::string& name : TopLevelGameFiles(pattern)) names.push_back(name);
    } else {
      // A source outside the game folder has no relative path, but its base name still tells what
      // the copy is called in a target folder.
      names.push_back(BaseName(sourceRelative.empty() ? source : sourceRelative));
    }
    std::string folder;  // where the copies land, "" for the top level
    if (ops.size() > 1) {
      const std::string& target = ops[1];
      folder = GameRelativePath(target);
      const bool intoFolder =
          target.ends_with("\\") || target.ends_with("/") || IsFolder(folder) || NamesGameFolder(target);
      if (!intoFolder) {
        if (HasWildcard(target)) return Unknown();
        // A target that is no folder is one file, whatever the number of sources, so names is not
        // used.
        return Written(target);
      }
      // An empty folder can mean the top level or a path that cannot be placed, such as "..\x\";
      // NamesGameFolder tells the two apart.
      if (folder.empty() && !NamesGameFolder(target)) return Unknown();
    }
    for (const std::string& name : names) Written(folder.empty() ? name : folder + "\\" + name);
  }

  // A game file at the top level that the line deletes.
  void Gone(const std::string& name) {
    GameFile(name);
    gone_.insert(LowerAscii(name));
  }

  bool IsFolder(const std::string& relative) const { return folder_.isFolder && folder_.isFolder(relative); }

  const TGameFolderView& folder_;
  std::map<std::string, std::string> made_;  // lower case to the name as first spelt
  std::set<std::string> seen_;
  std::set<std::string> gone_;  // deleted from the top level, until written again
  const TScriptLine* line_ = nullptr;
};

}  // namespace

// Only the latest "*" is remembered; on a mismatch it takes one more character and the match
// resumes behind it. For "*.bh" and "a.b.bh" the try at the first dot fails on "h", and the one at
// the second succeeds. Case is compared as it stands, so callers lower both sides.
bool WildMatch(const std::string& pattern, const std::string& name) {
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
  return p == pattern.size();
}

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The ":" counts as a separator, so "c:a.big" gives a.big. A path that ends in a separator gives
// "".
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/:");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A line such as genbhnhl "a b.big" >log.txt 2>&1 gives the words genbhnhl and a b.big, and the
// output log.txt. A pair of quotes with nothing between them is a word too, an empty one.
std::vector<std::string> ScriptWords(const std::string& line, std::vector<std::string>* outputs) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  char redirect = 0;  // '>' or '<' while the next word is a redirection's file
  auto end = [&] {
    if (any && !redirect) words.push_back(word);
    if (any && redirect == '>' && outputs) outputs->push_back(word);
    // redirect is cleared only once a word has been taken, so "> log.txt" with a blank in between
    // still finds its file.
    if (any) redirect = 0;
    word.clear();
    any = false;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      end();
    } else if (!quoted && (c == '>' || c == '<')) {
      // "2>" redirects a handle: the digit is no word of its own.
      if (word.size() == 1 && word[0] >= '0' && word[0] <= '9') {
        word.clear();
        any = false;
      }
      end();
      redirect = c;
      while (i + 1 < line.size() && (line[i + 1] == '>' || line[i + 1] == '&')) ++i;
      // "2>&1" names a handle, not a file.
      if (line[i] == '&' && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9') {
        ++i;
        redirect = 0;
      }
    } else {
      word += c;
      any = true;
    }
  }
  end();
  return words;
}

std::vector<std::pair<size_t, std::string>> ScriptTextLines(const std::string& text) {
  std::vector<std::pair<size_t, std::string>> lines;
  size_t number = 0;
  for (size_t from = 0; from <= text.size();) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.emplace_back(++number, std::move(line));
    from = end + 1;
  }
  return lines;
}

// All commands of one line carry the same number and the line's whole text, so callers can group
// them again by number.
std::vector<TScriptLine> ReadScriptLines(const std::string& text) {
  std::vector<TScriptLine> lines;
  for (const auto& [number, line] : ScriptTextLines(text))
    for (const std::string& piece : CommandPieces(line)) AddCommand(number, line, piece, lines);
  return lines;
}

// Returns "" for a path that cannot be placed inside the game folder, otherwise a path with single
// "\" separators and its case kept: "%~dp0.\FE//a.big." becomes FE\a.big.
std::string GameRelativePath(const std::string& path) {
  std::string rest = path;
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const char* prefix : {".\\", "./", "%~dp0"}) {
      const std::string p = prefix;
      if (rest.size() > p.size() && LowerAscii(rest.substr(0, p.size())) == p) {
        rest.erase(0, p.size());
        stripped = true;
      }
    }
  }
  // Tested only after the prefixes are gone, because "%~dp0" itself holds a "%".
  if (rest.empty() || rest.find_first_of("%:") != std::string::npos || rest[0] == '\\' || rest[0] == '/')
    return std::string();
  std::string relative;
  size_t from = 0;
  while (from <= rest.size()) {
    size_t end = rest.find_first_of("\\/", from);
    if (end == std::string::npos) end = rest.size();
    std::string part = rest.substr(from, end - from);
    // Windows drops trailing dots and blanks from each name.
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
    // Looks at the text as written, since the loop above has already stripped the dots from part.
    if (rest.compare(from, end - from, "..") == 0) return std::string();
    if (!part.empty()) relative += (relative.empty() ? "" : "\\") + part;
    from = end + 1;
  }
  return relative;
}

// Unlike GameRelativePath, this strips a prefix that stands alone, so ".\" and "%~dp0" come down
// to nothing and count. An empty path counts as well, which is why Deleted turns it away
// beforehand.
bool NamesGameFolder(const std::string& path) {
  std::string rest = LowerAscii(path);
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const char* prefix : {".\\", "./", "%~dp0"}) {
      if (rest.starts_with(prefix)) {
        rest.erase(0, std::char_traits<char>::length(prefix));
        stripped = true;
      }
    }
  }
  return rest.empty() || rest == ".";
}

// Expects a result of GameRelativePath, where "\" is the only separator; a "/" would go unnoticed.
bool IsTopLevel(const std::string& relativePath) {
  return !relativePath.empty() && relativePath.find('\\') == std::string::npos;
}

TScriptChanges ChangedGameFiles(const std::string& scriptText, const std::set<std::string>& packFiles,
                                const TGameFolderView& folder) {
  TChangeReplay replay(packFiles, folder);
  for (const TScriptLine& line : ReadScriptLines(scriptText)) replay.Line(line);
  return replay.changes;
}

TScriptChanges ChangedGameFiles(const std::string& scriptText, const std::set<std::string>& packFiles,
                                const std::function<bool(const std::string&)>& isFolder) {
  // With both other callbacks null, no file at the top level counts as the game's, so only paths
  // in subfolders appear among the game files.
  return ChangedGameFiles(scriptText, packFiles, TGameFolderView{isFolder, nullptr, nullptr});
}

}  // namespace payload

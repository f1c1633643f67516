#include "tools/shared/pack_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "payload/install_script.h"
#include "payload/script_text.h"
#include "rtl/format.h"
#include "rtl/utf_path.h"
#include "tools/shared/payload_packer.h"
#include "tools/shared/tool_file.h"
#include "tools/shared/tool_messages.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

using payload::GameRelativePath;
using payload::HasWildcard;
using payload::IsTopLevel;
using payload::LowerAscii;
using payload::TScriptCommand;
using payload::TScriptLine;
using payload::WildMatch;

// NHL 09 keeps these at its top level; the script inserts them but no pack brings them.
const std::set<std::string> kGameTopLevelFiles = {"audpbpe.idx", "audrinke.idx", "streams.dat", "sfx.abk"};
const std::set<std::string> kGameFolderSet(std::begin(payload::kGameFolders), std::end(payload::kGameFolders));
// The names at the game folder's top level that a script must never delete: the game,
// its tools, its data files, its archive folders and the installer's kept originals.
// The game keeps other files there whose names nobody lists.
const std::set<std::string> kGameOwnNames = [] {
  std::set<std::string> names = {"nhl2009.exe", "impbig.exe", "genbhnhl.exe", "binkw32.dll",
                                 LowerAscii(payload::kKeptOriginalsFolder)};
  names.insert(kGameTopLevelFiles.begin(), kGameTopLevelFiles.end());
  names.insert(kGameFolderSet.begin(), kGameFolderSet.end());
  return names;
}();

bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Where the first word of a name ends: "LOGO_LRG_ALB.big" at 4, "frontEnglish.bin" at
// 5, ".Install_Menu.bat" at 8. A word breaks at anything but a letter or digit, where
// a small letter meets a capital, and between letters and digits.
size_t FirstWordEnd(const std::string& name) {
  size_t i = 0;
  while (i < name.size() && !IsAsciiLetterOrDigit(name[i])) ++i;
  const size_t start = i;
  for (; i < name.size() && IsAsciiLetterOrDigit(name[i]); ++i) {
    if (i == start) continue;
    const char a = name[i - 1], b = name[i];
    const bool digitA = a >= '0' && a <= '9', digitB = b >= '0' && b <= '9';
    if ((a >= 'a' && a <= 'z' && b >= 'A' && b <= 'Z') || digitA != digitB) break;
  }
  return i > start ? i : std::string::npos;
}

// Replays the script over a model of the game folder's top level. Names are kept in
// lower case, as Windows compares them.
class TScriptReplay {
public:
  TScriptReplay(const std::set<std::string>& packFiles, TPackCheck& check) : check_(check) {
    for (const std::string& name : packFiles) {
      pack_[LowerAscii(name)] = name;
      folder_.insert(LowerAscii(name));
      spelt_[LowerAscii(name)] = name;
    }
    for (const std::string& name : kGameTopLevelFiles) folder_.insert(name);
  }

  void Run(const std::string& text) {
    std::set<size_t> unread;
    for (const payload::TUnreadLine& line : payload::UnreadLines(text)) {
      check_.refusals.push_back(rtl::Format(kSErrScriptLine, {line.number, line.text, line.advice}));
      unread.insert(line.number);
      refusedLines_.insert(line.number);
    }
    for (const TScriptLine& line : payload::ReadScriptLines(text)) {
      if (!unread.count(line.number)) Line(line);
    }
    for (const auto& [lower, name] : pack_) {
      if (touched_.count(lower) || name == kPackScriptName || name == kPackReadMeName) continue;
      check_.warnings.push_back(rtl::Format(kSWarnUnusedFile, {name}));
    }
    std::set<std::string> packFiles;
    for (const auto& [lower, name] : pack_) packFiles.insert(name);
    // The game's known files at the top level count as there before the install.
    payload::TGameFolderView game;
    game.isFolder = [](const std::string& path) { return kGameFolderSet.count(LowerAscii(path)) > 0; };
    game.isGameFile = [](const std::string& name) { return kGameOwnNames.count(LowerAscii(name)) > 0; };
    game.topLevelGameFiles = [] { return std::vector<std::string>(kGameOwnNames.begin(), kGameOwnNames.end()); };
    const payload::TScriptChanges changes = payload::ChangedGameFiles(text, packFiles, game);
    for (const TScriptLine& line : changes.unknownTargets) {
      if (!unread.count(line.number)) Refuse(line, kSErrUnkeptTarget);
    }
    const std::vector<TScriptLine> lines = payload::ReadScriptLines(text);
    for (size_t i = 0; i < changes.gameFiles.size(); ++i) {
      const std::string& file = changes.gameFiles[i];
      if (unread.count(changes.gameFileLines[i])) continue;
      if (!IsPlainEntryName(payload::BaseName(file)) || file.find_first_of("*?<>|\"") != std::string::npos) {
        check_.refusals.push_back(rtl::Format(kSErrGameFileName, {file}));
      }
      if (IsTopLevel(file) && !refusedLines_.count(changes.gameFileLines[i])) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const TScriptLine& l) { return l.number == changes.gameFileLines[i]; });
        if (line != lines.end()) Refuse(*line, rtl::Format(kSErrChangesGameFile, {file}));
      }
    }
  }

private:
  void Line(const TScriptLine& line) {
    line_ = &line;
    const std::vector<std::string>& ops = line.operands;
    switch (line.command) {
      case TScriptCommand::kImpBigInsert:
        NeedIfTopLevel(ops[0]);
        NeedIfTopLevel(ops[1]);
        break;
      case TScriptCommand::kImpBigExtract: ProduceIfTopLevel(ops[2]); break;
      case TScriptCommand::kImpBigFinish: NeedIfTopLevel(ops[0]); break;
      case TScriptCommand::kImpBigUnknown: break;  // refused with the unread lines
      case TScriptCommand::kGenbhnhl: {
        const std::string base = payload::BaseName(ops[0]);
        Produce(base.substr(0, base.rfind('.')) + ".bh");
        break;
      }
      case TScriptCommand::kGenbhnhlUnknown: break;
      case TScriptCommand::kCopy: Copy(ops); break;
      case TScriptCommand::kDelete:
        for (const std::string& name : ops) Delete(name);
        break;
      case TScriptCommand::kOther: break;  // echo, pause, cd, rem...: no file of the top level moves
    }
  }

  void NeedIfTopLevel(const std::string& path) {
    const std::string relative = GameRelativePath(path);
    if (IsTopLevel(relative)) Need(relative);
  }

  void ProduceIfTopLevel(const std::string& path) {
    const std::string relative = GameRelativePath(path);
    if (IsTopLevel(relative)) Produce(relative);
  }

  void Copy(const std::vector<std::string>& operands) {
    if (operands.empty()) return;  // refused with the unread lines
    const std::string source = GameRelativePath(operands[0]);
    if (IsTopLevel(source)) {
      if (HasWildcard(source)) Touch(source);
      else Need(source);
    }
    if (operands.size() > 1) {
      const std::string target = GameRelativePath(operands[1]);
      if (IsTopLevel(target) && !HasWildcard(target) && !kGameFolderSet.count(LowerAscii(target))) Produce(target);
    }
  }

  void Delete(const std::string& operand) {
    const std::string relative = GameRelativePath(operand);
    if (relative.empty()) {
      if (payload::NamesGameFolder(operand)) Refuse(*line_, rtl::Format(kSErrDeletesGameFolder, {operand}));
      return;
    }
    if (!IsTopLevel(relative)) return;  // a game folder's file: kept by the installer, or refused above
    const std::string lower = LowerAscii(relative);
    if (HasWildcard(relative)) {
      if (!OwnedPattern(lower)) {
        return Refuse(*line_, rtl::Format(kSErrWideWildcard, {operand}));
      }
    } else if (kGameOwnNames.count(lower)) {
      return Refuse(*line_, rtl::Format(kSErrDeletesGameFile, {operand}));
    }
    Touch(relative);
    std::erase_if(folder_, [&](const std::string& name) { return WildMatch(lower, name); });
  }

  // A wildcard the pack owns: its fixed beginning, up to the first * or ?, holds at
  // least the first word of a file the pack brings or the script made, and it matches
  // none of the game's known names.
  bool OwnedPattern(const std::string& pattern) const {
    const std::string fixed = pattern.substr(0, pattern.find_first_of("*?"));
    for (const std::string& name : kGameOwnNames) {
      if (WildMatch(pattern, name)) return false;
    }
    for (const auto& [lower, name] : spelt_) {
      const size_t word = FirstWordEnd(name);
      if (word != std::string::npos && fixed.size() >= word && lower.starts_with(fixed)) return true;
    }
    return false;
  }

  void Need(const std::string& name) {
    const std::string lower = LowerAscii(name);
    touched_.insert(lower);
    if (folder_.count(lower) || reported_.count(lower)) return;
    reported_.insert(lower);
    if (pack_.count(lower)) {
      Refuse(*line_, rtl::Format(kSErrUsedAfterDelete, {name}));
    } else {
      check_.refusals.push_back(rtl::Format(kSErrMissingFile, {name, line_->number, line_->text}));
    }
  }

  void Produce(const std::string& name) {
    folder_.insert(LowerAscii(name));
    spelt_.emplace(LowerAscii(name), name);
  }

  void Touch(const std::string& pattern) {
    const std::string lower = LowerAscii(pattern);
    for (const std::string& name : folder_) {
      if (WildMatch(lower, name)) touched_.insert(name);
    }
  }

  void Refuse(const TScriptLine& line, const std::string& what) {
    refusedLines_.insert(line.number);
    check_.refusals.push_back(rtl::Format(kSErrScriptLine, {line.number, line.text, what}));
  }

  TPackCheck& check_;
  std::map<std::string, std::string> pack_;   // lower case to the name as the pack spells it
  std::map<std::string, std::string> spelt_;  // the same for the pack's and the script's files
  std::set<std::string> folder_, touched_, reported_;
  std::set<size_t> refusedLines_;
  const TScriptLine* line_ = nullptr;
};

}  // namespace

void CheckScript(const std::string& scriptText, const std::set<std::string>& packFiles, TPackCheck& check) {
  // Read as the interpreter would read it, the lines would only add noise to the refusal.
  switch (payload::ScriptTextProblem(scriptText)) {
    case payload::TScriptTextProblem::kUtf16:
      return check.refusals.push_back(rtl::Format(kSErrScriptUtf16, {kPackScriptName}));
    case payload::TScriptTextProblem::kNulBytes:
      return check.refusals.push_back(rtl::Format(kSErrScriptNul, {kPackScriptName}));
    case payload::TScriptTextProblem::kByteOrderMark:
      return check.refusals.push_back(rtl::Format(kSErrScriptBom, {kPackScriptName}));
    case payload::TScriptTextProblem::kNone: break;
  }
  TScriptReplay(packFiles, check).Run(scriptText);
}

TPackCheck CheckPack(const std::string& folder) {
  TPackCheck check;
  std::error_code ec;
  fs::directory_iterator it(rtl::PathFromUtf8(folder), ec);
  if (ec) {
    check.refusals.push_back(rtl::Format(kSErrCheckReadFolder, {folder, ec.message()}));
    return check;
  }
  std::set<std::string> files;
  for (const fs::directory_entry& item : it) {
    std::string name = rtl::Utf8FromPath(item.path().filename());
    if (IsLinkByName(rtl::Utf8FromPath(item.path()))) {
      check.refusals.push_back(rtl::Format(kSErrCheckLink, {name}));
    } else if (item.is_directory(ec)) {
      check.refusals.push_back(rtl::Format(kSErrCheckSubfolder, {name}));
    } else if (!item.is_regular_file(ec)) {
      check.refusals.push_back(rtl::Format(kSErrNotRegularFile, {name}));
    } else if (!IsPlainEntryName(name)) {
      check.refusals.push_back(rtl::Format(kSErrCheckFileName, {name}));
    } else {
      files.insert(name);
    }
  }
  // Windows keeps one file of names that differ only in case: the second unpacked
  // would overwrite the first in the player's game folder.
  std::map<std::string, std::string> byLower;
  for (const std::string& name : files) {
    auto [at, added] = byLower.emplace(LowerAscii(name), name);
    if (!added) check.refusals.push_back(rtl::Format(kSErrCheckCaseTwins, {at->second, name}));
  }
  for (const std::string& name : files) {
    if (kGameOwnNames.count(LowerAscii(name))) check.refusals.push_back(rtl::Format(kSErrPackFileIsGames, {name}));
  }
  if (!files.count(kPackReadMeName)) {
    check.refusals.push_back(rtl::Format(kSErrNoReadMe, {kPackReadMeName}));
  }
  if (!files.count(kPackScriptName)) {
    check.refusals.push_back(rtl::Format(kSErrNoScript, {kPackScriptName}));
    return check;
  }
  std::ifstream in(rtl::PathFromUtf8(folder) / rtl::PathFromUtf8(kPackScriptName), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  if (!in.good() && !in.eof()) {
    check.refusals.push_back(rtl::Format(kSErrReadScript, {kPackScriptName}));
    return check;
  }
  CheckScript(text, files, check);
  return check;
}

void RequireSoundPack(const std::string& folder, std::FILE* out) {
  TPackCheck check = CheckPack(folder);
  // Thousands of warnings of one kind would bury the refusal that stops the run: ten of
  // a kind (the same text but for the quoted names), then their count; refusals last,
  // next to the line that says the pack was refused.
  constexpr size_t kShownOfAKind = 10;
  auto kindOf = [](const std::string& warning) {
    std::string kind;
    bool quoted = false;
    for (char c : warning) {
      if (c == '"') quoted = !quoted;
      if (!quoted || c == '"') kind += c;
    }
    return kind;
  };
  std::map<std::string, size_t> total, shown;
  for (const std::string& warning : check.warnings) ++total[kindOf(warning)];
  for (const std::string& warning : check.warnings) {
    const std::string kind = kindOf(warning);
    size_t index = shown[kind]++;
    if (index < kShownOfAKind) {
      std::fprintf(out, "warning: %s\n", warning.c_str());
    } else if (index == kShownOfAKind) {
      std::fprintf(out, "warning: %s\n",
                   rtl::Format(kSWarnMoreOfAKind, {total[kind] - kShownOfAKind, total[kind]}).c_str());
    }
  }
  for (const std::string& refusal : check.refusals) std::fprintf(out, "refused: %s\n", refusal.c_str());
  if (!check.Passed()) {
    throw EPackError(
        rtl::Format(kSErrPackRefused, {folder, check.refusals.size(), check.refusals.size() == 1 ? "" : "s"}));
  }
}

}  // namespace tools

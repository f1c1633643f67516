#include "payload/script_text.h"

#include <set>

#include "payload/install_script.h"

namespace payload {

namespace {

// cmd.exe's internal commands: these never start a program.
const std::set<std::string> kInterpreterCommands = {
    "assoc", "break",    "call",  "cd",    "chdir",  "cls",   "color", "copy", "date",   "del",    "dir",
    "echo",  "endlocal", "erase", "exit",  "for",    "ftype", "goto",  "if",   "md",     "mkdir",  "mklink",
    "move",  "path",     "pause", "popd",  "prompt", "pushd", "rd",    "rem",  "ren",    "rename", "rmdir",
    "set",   "setlocal", "shift", "start", "time",   "title", "type",  "ver",  "verify", "vol"};

}  // namespace

TScriptTextProblem ScriptTextProblem(const std::string& text) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  if (text.size() >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF)))
    return TScriptTextProblem::kUtf16;
  if (text.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return TScriptTextProblem::kByteOrderMark;
  const size_t nul = text.find('\0');
  if (nul == std::string::npos) return TScriptTextProblem::kNone;
  // UTF-16 without a mark: ASCII text with a NUL beside every character.
  size_t evenNul = 0, oddNul = 0;
  for (size_t i = 0; i < text.size(); ++i) (i % 2 ? oddNul : evenNul) += text[i] == '\0';
  const size_t half = text.size() / 2;
  if (half > 0 && (oddNul * 4 >= half * 3 || evenNul * 4 >= half * 3)) return TScriptTextProblem::kUtf16;
  return TScriptTextProblem::kNulBytes;
}

bool IsInterpreterCommand(const std::string& word) {
  const std::string lower = LowerAscii(word);
  // The interpreter ends a command's name at these, so "echo." is echo and "cd.." is cd.
  const size_t end = lower.find_first_of(".,;:=/\\+[]()");
  return kInterpreterCommands.count(lower.substr(0, end)) > 0 && (end == std::string::npos || end > 0);
}

std::vector<std::string> BareToolNames(const std::string& text) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const TScriptLine& line : ReadScriptLines(text)) {
    const std::string& name = line.name;
    if (name.empty() || IsInterpreterCommand(name)) continue;
    // A folder, a drive or a variable: not looked for by name, and not to be known here.
    if (name.find_first_of("\\/:%!()<>|&^\"") != std::string::npos) continue;
    if (seen.insert(LowerAscii(name)).second) names.push_back(name);
  }
  return names;
}

}  // namespace payload

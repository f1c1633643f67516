// Which lines of a post-install script the reader can vouch for. The command interpreter
// reads a line in phases (variables, then escapes, blocks and the splitting into
// commands, then redirections, then the command's own words, where "," ";" and "=" also
// separate) and a season script can lean on any of them. The reader follows one plain
// layout only; a line that needs any other phase is refused with the plain way to write
// it, so that the copies kept before the script are never short of a file it changes.
#include <algorithm>
#include <map>
#include <string_view>

#include "payload/install_script.h"

namespace payload {

namespace {

// The command interpreter reads at most this many characters of a line.
constexpr size_t kMaxLineLength = 8191;

// Text for the advice only. LineAdvice decides what is accepted, and it also takes erase, "echo."
// and the tools' names with .exe, so a command added there has to be added here by hand.
const char* const kKnownCommands = "echo, pause, rem, copy, del, ImpBIG and genbhnhl";

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Characters that make the interpreter do more than run one command with its words.
std::string SpecialCharacterAdvice(char c) {
  // LineAdvice asks this for each character before it knows the command, so quotes, labels and
  // remarks give no shelter: "rem 100% done" is refused for its "%". An empty result means the
  // character is plain.
  switch (c) {
    case '&':
    case '|':
      return Quote(std::string(1, c)) +
             " runs another command on the same line: write each command on a line of its own";
    case '<':
    case '>':
      return Quote(std::string(1, c)) + " redirects a command's input or output into a file: leave the redirection out";
    case '^': return "\"^\" escapes the next character, or joins the next line to this one: write the line without it";
    case '%':
      return "\"%\" starts a variable, whose value the installer cannot know: write names relative to the game "
             "folder, where the script runs (fe\\local.viv, not %~dp0fe\\local.viv)";
    case '!': return "\"!\" starts a variable where delayed expansion is on: write the line without it";
    default: return std::string();
  }
}

// Picks the advice for a command already known to be refused. Each path returns text, so a caller
// that ends here refuses the line. The word is compared in lower case but quoted back as the
// script spells it.
std::string CommandAdvice(const std::string& word) {
  const std::string name = LowerAscii(word);
  // Searched as a part of the word and before the other tests, so that "d:\tools\impbig.exe" gets
  // the advice about the tool's name and not the one about drives below.
  if (name.find("impbig") != std::string::npos || name.find("genbhnhl") != std::string::npos)
    return Quote(word) + " names the tool by a path or in another spelling: write ImpBIG or genbhnhl alone, "
                         "the script runs in the game folder, where the tools are";
  if (name == "call" || name == "start" || name == "cmd")
    return Quote(word) + " runs another program or script, whose lines the installer cannot read: write its "
                         "commands into this script";
  if (name == "if" || name == "for" || name == "goto" || name.starts_with("("))
    return Quote(word) + " makes lines run or not, or run again, as the installer cannot follow: write each "
                         "command once, on a line of its own";
  // A colon at index 1 is a drive letter's: "d:" alone, and also a program started by its full
  // path, such as "d:\x.exe".
  if (name == "cd" || name == "chdir" || name == "pushd" || name == "popd" || name.find(':') == 1)
    return Quote(word) + " changes the current folder: stay in the game folder and write paths relative to it "
                         "(fe\\local.viv)";
  if (name == "xcopy" || name == "robocopy" || name == "move" || name == "ren" || name == "rename")
    return Quote(word) + " is not followed by the installer: copy one file a line with copy, and delete with del";
  if (name == "rd" || name == "rmdir" || name == "md" || name == "mkdir")
    return Quote(word) + " changes folders of the game: name each file with del instead";
  if (name == "set" || name == "setlocal" || name == "endlocal")
    return Quote(word) + " sets variables, which the script must not use: write names as they are";
  return Quote(word) + " is no command the installer follows: use only " + kKnownCommands;
}

bool IsSwitch(const std::string& word) { return word.starts_with("/"); }

// Checks the words of a copy line, words[0] being the command itself. Switches may stand anywhere
// among the operands; what remains must be one or two names. The names are only counted here, not
// judged.
std::string CopyAdvice(const std::vector<std::string>& words) {
  std::vector<std::string> operands;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string word = LowerAscii(words[i]);
    // Tested before the switches and on each word, so "a.viv+b.viv" as one word and a "+" standing
    // alone are both refused.
    if (word.find('+') != std::string::npos)
      return "\"+\" joins files into one: copy one file a line, \"copy SOURCE TARGET\"";
    if (IsSwitch(word)) {
      static const char* const kCopySwitches[] = {"/y", "/-y", "/b", "/a", "/v", "/n", "/z"};
      // The whole word must match one entry. Switches written together, as in "/y/b", are one word
      // here and are refused.
      if (std::find(std::begin(kCopySwitches), std::end(kCopySwitches), word) == std::end(kCopySwitches))
        return "copy " + Quote(words[i]) + " is no switch the installer follows: use /y, /b or none";
      continue;
    }
    // A "/" further inside a word, as in "fe/local.viv" or "a.viv/y", would be split there by the
    // interpreter, while this reader takes the word as one name.
    if (word.find('/') != std::string::npos)
      return Quote(words[i]) + ": the command interpreter reads \"/\" as a switch; write folders with \"\\\"";
    operands.push_back(word);
  }
  if (operands.empty()) return "copy without a source";
  if (operands.size() > 2) return "copy with more than a source and a target: copy one file a line";
  return std::string();
}

std::string DeleteAdvice(const std::vector<std::string>& words) {
  size_t operands = 0;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string word = LowerAscii(words[i]);
    // Stands before the general switch test only to give its own reason; "/s/q" as one word falls
    // to the general refusal below.
    if (word == "/s") return "del /s deletes in every subfolder too: name each file to delete";
    if (IsSwitch(word)) {
      if (word != "/q" && word != "/f")
        return "del " + Quote(words[i]) + " is no switch the installer follows: use /q, /f or none";
      continue;
    }
    if (word.find('/') != std::string::npos)
      return Quote(words[i]) + ": the command interpreter reads \"/\" as a switch; write folders with \"\\\"";
    ++operands;
  }
  // One name or more will do, unlike copy with its limit of two. words[0] keeps the advice in the
  // script's own spelling, del or erase.
  return operands ? std::string() : words[0] + " without a name: name the files to delete";
}

std::string ToolAdvice(const std::string& rest) {
  // The call forms are judged by ReadScriptLines itself, so this check and the reader that later
  // follows the script cannot disagree about them. rest is a single line from its command on,
  // hence read[0].
  const std::vector<TScriptLine> read = ReadScriptLines(rest);
  const TScriptCommand command = read.empty() ? TScriptCommand::kOther : read[0].command;
  if (command == TScriptCommand::kImpBigUnknown)
    return "not one of ImpBIG's call forms (/i ARCHIVE FILE NAME [/c], /e ARCHIVE NAME FILE, /r ARCHIVE)";
  if (command == TScriptCommand::kGenbhnhlUnknown) return "not genbhnhl's call form (genbhnhl ARCHIVE)";
  return std::string();
}

// What is wrong with one line, or nothing.
std::string LineAdvice(const std::string& line) {
  // The tests run from the whole line to its command, and the first one that fails gives the
  // advice. Tests placed after the returns for labels, rem and echo do not apply to those lines,
  // so moving one up or down changes which lines are refused.
  if (line.size() > kMaxLineLength)
    return "the line is longer than the command interpreter reads (8,191 characters): split it";
  bool ascii = true;
  size_t quotes = 0;
  for (const char c : line) {
    // Without the cast, a byte from 0x80 up would be negative where char is signed and would pass
    // for a control character.
    const auto byte = static_cast<unsigned char>(c);
    // NUL and the byte-order mark are the file's encoding, refused as such.
    if ((byte < 0x20 && c != '\t' && c != '\0') || byte == 0x7f)
      return "it holds a control character (code " + std::to_string(byte) + "): write plain text";
    std::string special = SpecialCharacterAdvice(c);
    if (!special.empty()) return special;
    if (byte >= 0x80) ascii = false;
    if (c == '"') ++quotes;
  }
  // Skips blanks and "@" in any mix. A line holding nothing else has no command and is accepted.
  size_t i = line.find_first_not_of(" \t@");
  if (i == std::string::npos) return std::string();
  const std::string rest = line.substr(i);
  if (rest[0] == ':') return std::string();  // a label, or a "::" remark: never run
  if (std::string(",;=").find(rest[0]) != std::string::npos)
    return Quote(std::string(1, rest[0])) + " before the command is skipped by the command interpreter: begin "
                                            "the line with its command";
  const size_t end = rest.find_first_of(" \t");
  const std::string first = rest.substr(0, end);
  const std::string name = LowerAscii(first);
  if (name == "rem") return std::string();
  // Text after echo is free to hold odd quotes, non-ASCII letters and commas, since the tests for
  // those come later. "echo.text" without a blank is another name and ends in CommandAdvice.
  if (name == "echo" || name == "echo.") {
    if (name == "echo." && end != std::string::npos && rest.find_first_not_of(" \t", end) != std::string::npos)
      return "echo. with more text: write echo TEXT";
    return std::string();
  }
  // Counted over the whole line: an odd number leaves one open, and the blanks after it would no
  // longer separate words.
  if (quotes % 2) return "a quote is not closed: close it";
  if (!ascii)
    return "it holds characters beyond plain ASCII, which the command interpreter reads in the console's code "
           "page: write names in plain ASCII";
  // Quotes make no exception here: a quoted file name with "," or "=" in it is refused too.
  if (first.find_first_of(",;=") != std::string::npos || rest.find_first_of(",;=") != std::string::npos)
    return "\",\", \";\" and \"=\" separate words for the command interpreter: separate words with blanks only";
  if (name == "pause") {
    return end == std::string::npos || rest.find_first_not_of(" \t", end) == std::string::npos
               ? std::string()
               : "pause with more text: write pause alone";
  }
  const std::vector<std::string> words = ScriptWords(rest);
  if (words.empty()) return std::string();
  // A quoted command name is refused even if it is a known one. first is cut at the first blank,
  // so the advice uses words[0], which holds a quoted name with its blanks.
  if (first.find('"') != std::string::npos) return CommandAdvice(words[0]);
  if (name == "copy") return CopyAdvice(words);
  if (name == "del" || name == "erase") return DeleteAdvice(words);
  if (name == "impbig" || name == "impbig.exe" || name == "genbhnhl" || name == "genbhnhl.exe") return ToolAdvice(rest);
  // Whatever matched no known command is refused, so an unfamiliar command cannot pass unnoticed.
  return CommandAdvice(first);
}

// The words of a line where the command interpreter and a program's start-up code could
// split them: at blanks, tabs, "," ";" "=" "+" and quotes, "@" at a word's start gone.
std::vector<std::string> LooseWords(const std::string& line) {
  // Cuts inside quotes as well: copy a.viv "fe\b c.viv" gives copy, a.viv, fe\b and c.viv. A "^"
  // is dropped without ending the word, so "fe\a^b.viv" gives fe\ab.viv.
  std::vector<std::string> words;
  std::string word;
  auto end = [&] {
    while (!word.empty() && word[0] == '@') word.erase(0, 1);
    // Neighbouring separators leave nothing between them, and a lone "@" is stripped to nothing;
    // neither adds an empty word.
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  constexpr std::string_view kBreaks = " \t,;=+\"<>|&()";
  for (const char c : line) {
    if (kBreaks.find(c) != std::string_view::npos) end();
    else if (c != '^') word += c;
  }
  end();
  return words;
}

// The operands a line of a known form only reads, or that name a file inside an archive.
std::vector<std::string> ReadOnlyOperands(const TScriptLine& line) {
  // The indexes rely on the reader having matched the line to its call form; only copy is checked
  // for a missing operand. Names that a line deletes, and a copy's target, are left out on
  // purpose, so they stay among NamedWords' results.
  const std::vector<std::string>& ops = line.operands;
  switch (line.command) {
    case TScriptCommand::kImpBigInsert: return {ops[1], ops[2]};
    case TScriptCommand::kImpBigExtract: return {ops[0], ops[1]};
    case TScriptCommand::kGenbhnhl: return {ops[0]};
    case TScriptCommand::kCopy:
      if (!ops.empty()) return {ops[0]};
      return {};
    default: return {};
  }
}

}  // namespace

std::vector<TUnreadLine> UnreadLines(const std::string& scriptText) {
  std::vector<TUnreadLine> unread;
  for (const auto& [number, line] : ScriptTextLines(scriptText)) {
    std::string advice = LineAdvice(line);
    // Blank lines still count in the numbering, so the numbers match those of ReadScriptLines,
    // which NamedWords depends on.
    if (!advice.empty()) unread.push_back({number, line, std::move(advice)});
  }
  return unread;
}

std::vector<std::string> NamedWords(const std::string& scriptText) {
  std::set<size_t> unread;
  for (const TUnreadLine& line : UnreadLines(scriptText)) unread.insert(line.number);
  return NamedWords(scriptText, unread);
}

// unread must come from UnreadLines on this same text, as lines are matched by number alone.
std::vector<std::string> NamedWords(const std::string& scriptText, const std::set<size_t>& unread) {
  std::map<size_t, std::vector<std::string>> proven;
  for (const TScriptLine& line : ReadScriptLines(scriptText)) {
    // On a line the reader cannot vouch for, no operand is proven to be only read, so its words
    // all stay in the result.
    if (unread.count(line.number)) continue;
    for (const std::string& op : ReadOnlyOperands(line)) proven[line.number].push_back(op);
  }
  std::vector<std::string> words;
  for (const auto& [number, line] : ScriptTextLines(scriptText)) {
    std::vector<std::string> lineWords = LooseWords(line);
    for (const std::string& op : proven[number]) {
      // A quoted operand with blanks in it splits into several loose words.
      for (const std::string& part : LooseWords(op)) {
        // One occurrence is removed for each proven part, not all of them: in "copy a.viv a.viv"
        // the source takes one away and the target's a.viv remains. The match is exact in case,
        // both sides coming from the same line.
        const auto it = std::find(lineWords.begin(), lineWords.end(), part);
        if (it != lineWords.end()) lineWords.erase(it);
      }
    }
    // Command names and repeated words are kept, in the script's order; a caller that needs each
    // name once has to sort that out itself.
    words.insert(words.end(), lineWords.begin(), lineWords.end());
  }
  return words;
}

}  // namespace payload

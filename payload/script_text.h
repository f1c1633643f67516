#pragma once
// What the command interpreter needs of the post-install script before it can run it:
// text it can read, and the tools the script calls by bare name. Both the pack check
// and the install command look before anything is packed or written.
#include <string>
#include <vector>

namespace payload {

// Why the command interpreter cannot run the script's text as written. It reads a
// script as single bytes up to the first NUL: a script saved as UTF-16 runs nothing,
// and a UTF-8 byte-order mark becomes part of the first command's name.
enum class TScriptTextProblem {
  kNone,
  kUtf16,          // a UTF-16 byte-order mark, or every other byte NUL
  kNulBytes,       // NUL bytes anywhere else
  kByteOrderMark,  // begins with the UTF-8 byte-order mark EF BB BF
};
TScriptTextProblem ScriptTextProblem(const std::string& text);

// The programs the script starts by a bare name (no folder, no drive, no variable),
// each once in the order of first use, spelt as first written: the command interpreter
// looks for them in the current folder and along the search path. Its own commands
// (copy, del, echo, ...) are not among them.
std::vector<std::string> BareToolNames(const std::string& text);

// True for a command the interpreter runs itself, written as a script's first word
// ("echo." and "cd.." included).
bool IsInterpreterCommand(const std::string& word);

}  // namespace payload

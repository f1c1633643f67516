/*
 * Judges a pack's post-install script twice: before the unpacking, whether the command interpreter
 * could run it, and after its process has ended, whether it got through its last line.
 * ReadScriptPlan loads the script's text and the archive's entry names into a TScriptPlan.
 * ScriptCannotRun tests name, size, encoding and tools in that order and returns the first problem
 * with its message. ScriptRanToItsEnd takes the same plan after the run and compares what the
 * script's lines would remove with what is still in the game folder. No state is kept between
 * calls; the plan carries it.
 */
#include "installer/post_install_script.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "installer/game_folder.h"
#include "payload/install_script.h"
#include "payload/script_text.h"
#include "payload/unzipper.h"
#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "rtl/file_system.h"
#include "rtl/utf_path.h"

namespace installer {

namespace {

// Archive entries may use "/" where a script uses "\", and case may differ: "Tools/A.EXE" and
// "tools\a.exe" give the same key.
std::string EntryKey(std::string name) {
  std::replace(name.begin(), name.end(), '/', '\\');
  return payload::LowerAscii(name);
}

// Quotes are removed and empty parts dropped, so "C:\A;;D:\B;" gives C:\A and D:\B. A separator
// inside quotes still splits.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  // The "<=" gives an empty text or a trailing separator one last pass, whose empty part is
  // dropped; from then exceeds the size and the loop ends.
  while (from <= text.size()) {
    size_t end = text.find(separator, from);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(from, end - from);
    std::erase(part, '"');
    if (!part.empty()) parts.push_back(part);
    from = end + 1;
  }
  return parts;
}

bool ExistsIn(const std::string& folder, const std::string& name) {
  return rtl::FileExists(InGameFolder(folder, name));
}

// True when the script's last line deletes the script itself, as the sample's does.
bool DeletesItselfLast(const std::vector<payload::TScriptLine>& lines, const std::string& command) {
  if (lines.empty()) return false;
  const size_t last = lines.back().number;
  const std::string self = EntryKey(command);
  // One line of the script can yield several commands with the same number ("del a.txt & del %0"),
  // so this walks back while the number stays the last one. Blank lines, labels and :: remarks
  // yield no command and so do not count as the last line.
  for (auto line = lines.rbegin(); line != lines.rend() && line->number == last; ++line) {
    if (line->command != payload::TScriptCommand::kDelete) continue;
    for (const std::string& operand : line->operands) {
      // The words of a script are never expanded, so a self-reference still reads "%~f0" here and
      // is compared as text. "%~dp0setup.bat" is caught by the last test, because GameRelativePath
      // strips the prefix.
      const std::string lower = payload::LowerAscii(operand);
      if (lower == "%0" || lower == "%~0" || lower == "%~f0" || lower == "%~dpnx0" || lower == "%~nx0" ||
          lower == "%~s0" || lower == "%~fs0" || EntryKey(payload::GameRelativePath(operand)) == self)
        return true;
    }
  }
  return false;
}

// The loose files at the game folder's top level that are gone once the script has run
// through: those it deletes by name or pattern and no later line makes again.
std::vector<std::string> LooseFilesItRemoves(const std::vector<payload::TScriptLine>& lines,
                                             const std::set<std::string>& packFiles) {
  // A name is in at most one of the two maps: a delete moves it from present to gone, a write
  // moves it back. What is in gone after the last line is the result.
  std::map<std::string, std::string> present, gone;  // lower case to the name as spelt
  for (const std::string& name : packFiles)
    if (payload::IsTopLevel(payload::GameRelativePath(name))) present.emplace(payload::LowerAscii(name), name);
  // A path in a subfolder, one that cannot be placed in the game folder, or one with a wildcard
  // names no single loose file and is ignored.
  const auto made = [&](const std::string& path) {
    const std::string relative = payload::GameRelativePath(path);
    if (!payload::IsTopLevel(relative) || payload::HasWildcard(relative)) return;
    gone.erase(payload::LowerAscii(relative));
    present.emplace(payload::LowerAscii(relative), relative);
  };
  for (const payload::TScriptLine& line : lines) {
    // Outputs are applied before the command, so a line that both writes and deletes a name leaves
    // it deleted.
    for (const std::string& output : line.outputs) made(output);
    const std::vector<std::string>& ops = line.operands;
    switch (line.command) {
      // Index 2 exists: ImpBigForm gives this command only to "/e" with three operands after it.
      case payload::TScriptCommand::kImpBigExtract: made(ops[2]); break;
      case payload::TScriptCommand::kCopy:
        if (ops.size() > 1) made(ops[1]);
        break;
      case payload::TScriptCommand::kDelete:
        for (const std::string& operand : ops) {
          const std::string relative = payload::GameRelativePath(operand);
          if (!payload::IsTopLevel(relative)) continue;
          const std::string pattern = payload::LowerAscii(relative);
          // With a.bh, b.bh and c.exe present, "*.bh" moves the first two to gone. erase returns
          // the next element, so the iterator must advance by itself only where nothing was
          // erased.
          for (auto it = present.begin(); it != present.end();) {
            if (payload::WildMatch(pattern, it->first)) {
              gone.insert(*it);
              it = present.erase(it);
            } else {
              ++it;
            }
          }
        }
        break;
      default: break;
    }
  }
  std::vector<std::string> names;
  names.reserve(gone.size());
  // The name as spelt goes out, not the lower-case key: on a case-sensitive file system the later
  // existence test needs the real spelling.
  for (const auto& [lower, name] : gone) names.push_back(name);
  return names;
}

std::string TextProblem(payload::TScriptTextProblem problem, const std::string& command) {
  std::string why;
  switch (problem) {
    case payload::TScriptTextProblem::kUtf16:
      why = "is saved as UTF-16 (\"Unicode\"), which the Windows command interpreter cannot read: none of its "
            "commands would run.";
      break;
    case payload::TScriptTextProblem::kNulBytes:
      why = "holds NUL bytes, where the Windows command interpreter stops reading its lines.";
      break;
    case payload::TScriptTextProblem::kByteOrderMark:
      why = "begins with a UTF-8 byte-order mark, which the Windows command interpreter takes as part of its first "
            "command, so that command would fail.";
      break;
    case payload::TScriptTextProblem::kNone: break;
  }
  return "The add-ons' script \"" + command + "\" inside this installer " + why +
         "\r\n\r\nNothing was installed and the game folder was not changed. The add-on maker must save the "
         "script as plain text (ANSI, without a byte-order mark) and make the installer again.";
}

}  // namespace

// The size limit is tested on the directory's figure first and given to ReadEntry again. Exactly
// 16777216 bytes still pass; one more sets tooLarge and the content is not read.
TScriptPlan ReadScriptPlan(const payload::TStagedArchive& archive, const std::string& command) {
  TScriptPlan plan;
  payload::TUnZipper unzipper;
  unzipper.SetFileName(archive.path);
  unzipper.SetArchiveStream(archive.file);
  unzipper.Examine();
  plan.entries = unzipper.Entries();
  const std::string key = EntryKey(command);
  // The loop runs on after the script is found, because MissingTools and LooseFilesItRemoves need
  // the full set of names.
  for (const payload::TFullZipFileEntry& entry : unzipper.Entries()) {
    plan.packFiles.insert(entry.ArchiveFileName);
    // Only a script at the top level: a name with a folder is no plain script name.
    if (PlainScriptName(command) && EntryKey(entry.ArchiveFileName) == key && entry.Size > kMaxScriptBytes)
      plan.tooLarge = true;
  }
  if (!PlainScriptName(command) || plan.tooLarge) return plan;
  // Read into memory, never through a file another program could change meanwhile.
  if (std::optional<std::string> text = unzipper.ReadEntry(command, kMaxScriptBytes)) {
    // When ReadEntry gives nothing, inArchive stays false and ScriptCannotRun reports no problem,
    // as there is no text to judge.
    plan.text = std::move(*text);
    plan.inArchive = true;
  }
  return plan;
}

bool PlainScriptName(const std::string& command) {
  // GameRelativePath gives "" for a drive, a "%" or a "..", and IsTopLevel refuses "", so an empty
  // command fails too. The raw name is searched for slashes as well, since a leading ".\" would
  // have been stripped by then.
  if (!payload::IsTopLevel(payload::GameRelativePath(command)) || command.find_first_of("\\/") != std::string::npos)
    return false;
  // Without the cast, bytes from 0x80 up are negative where char is signed and would be refused as
  // control characters.
  for (const char c : command)
    if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '%' || c == '!') return false;
  return true;
}

std::vector<std::string> ToolSearchFolders(bool administrator, const std::string& systemFolder) {
  if (administrator) return {systemFolder};
  return Split(rtl::GetEnvVar("PATH"), ';');
}

std::string ToolPathExt(bool administrator) {
  const std::string own = rtl::GetEnvVar("PATHEXT");
  // An empty PATHEXT needs the fixed list: with no extensions MissingTools would build no
  // candidates and report every tool as missing.
  return administrator || own.empty() ? kAdministratorPathExt : own;
}

std::vector<std::string> MissingTools(const TScriptPlan& plan, const std::string& gameFolder,
                                      const std::vector<std::string>& searchFolders, const std::string& pathExt) {
  std::set<std::string> brought;
  // The key keeps the folder, so a tool packed as "tools/x.exe" does not satisfy a bare call of
  // x.exe.
  for (const std::string& name : plan.packFiles) brought.insert(EntryKey(name));
  const std::vector<std::string> extensions = Split(pathExt, ';');
  std::vector<std::string> missing;
  for (const std::string& tool : payload::BareToolNames(plan.text)) {
    std::vector<std::string> candidates;
    const size_t dot = tool.rfind('.');
    // Without a dot the extension is "", which equals no entry of extensions because Split drops
    // empty parts; such a tool is tried only with an extension added.
    const std::string extension = dot == std::string::npos ? "" : payload::LowerAscii(tool.substr(dot));
    // For the tool "impbig" and ".EXE" the candidates are impbig.EXE and impbig.exe. For
    // "impbig.exe" the name as written comes first, then the two with the extension added again.
    for (const std::string& ext : extensions) {
      if (payload::LowerAscii(ext) == extension) candidates.push_back(tool);
      // Windows finds either spelling; a case-sensitive file system only the one.
      candidates.push_back(tool + ext);
      candidates.push_back(tool + payload::LowerAscii(ext));
    }
    const auto found = [&](const std::string& name) {
      if (brought.count(EntryKey(name)) || ExistsIn(gameFolder, name)) return true;
      return std::any_of(searchFolders.begin(), searchFolders.end(),
                         [&](const std::string& folder) { return ExistsIn(folder, name); });
    };
    if (std::none_of(candidates.begin(), candidates.end(), found)) missing.push_back(tool);
  }
  return missing;
}

// The first two tests must stay ahead of the inArchive test: for a name that is not plain and for
// a script too large, ReadScriptPlan returns with inArchive false, which would otherwise pass as
// no problem.
std::optional<TScriptProblem> ScriptCannotRun(const TScriptPlan& plan, const std::string& command,
                                              const std::string& gameFolder, bool administrator,
                                              const std::string& systemFolder) {
  if (!PlainScriptName(command)) {
    return TScriptProblem{kScriptUnreadableCaption,
                          "The installer's post-install command \"" + command +
                              "\" is not the plain name of a file in the game folder, so it is not started."
                              "\r\n\r\nNothing was installed and the game folder was not changed."};
  }
  if (plan.tooLarge) {
    return TScriptProblem{
        kScriptUnreadableCaption,
        "The add-ons' script \"" + command +
            "\" inside this installer is larger than 16 MB, far beyond "
            "any script of this kind: the installer is probably damaged.\r\n\r\nNothing was installed and the "
            "game folder was not changed. Download the installer again and start the new copy."};
  }
  if (!plan.inArchive) return std::nullopt;
  if (const payload::TScriptTextProblem problem = payload::ScriptTextProblem(plan.text);
      problem != payload::TScriptTextProblem::kNone)
    return TScriptProblem{kScriptUnreadableCaption, TextProblem(problem, command)};
  const std::vector<std::string> missing =
      MissingTools(plan, gameFolder, ToolSearchFolders(administrator, systemFolder), ToolPathExt(administrator));
  if (!missing.empty())
    return TScriptProblem{kToolsMissingCaption, ToolsMissingText(missing, gameFolder, administrator)};
  return std::nullopt;
}

bool ScriptRanToItsEnd(const TScriptRun& run, const TScriptPlan& plan, const std::string& command,
                       const std::string& gameFolder) {
  if (!run.started) return false;
  // NTSTATUS failures: the closed console, Ctrl+C and Ctrl+Break, a crash. A script's own
  // exit code is its last command's, never one of these.
  if (run.exitCode >= 0xC0000000u) return false;
  // The lines come from the text in memory, since a script that deletes itself can no longer be
  // read from the folder.
  const std::vector<payload::TScriptLine> lines = payload::ReadScriptLines(plan.text);
  // Its last line has run only when the script is gone. Gone alone is not enough: a
  // script deleted before cmd could read it ran nothing, and its loose files stay.
  if (DeletesItselfLast(lines, command) && ExistsIn(gameFolder, command)) return false;
  const std::vector<std::string> loose = LooseFilesItRemoves(lines, plan.packFiles);
  // A script that removes no loose file gives an empty list, for which none_of is true; it is then
  // judged by the tests above alone.
  return std::none_of(loose.begin(), loose.end(), [&](const std::string& name) { return ExistsIn(gameFolder, name); });
}

std::string ToolsMissingText(const std::vector<std::string>& tools, const std::string& folder, bool administrator) {
  std::string list;
  for (const std::string& tool : tools) list += "    " + tool + "\r\n";
  const std::string where =
      administrator ? "are not in the game folder" : "are neither in the game folder nor on the search path";
  std::string text =
      "The add-ons' script merges the add-ons into the game's files with these tools of the game, "
      "which " +
      where + ":\r\n\r\n" + list + "\r\nGame folder:\r\n" + folder +
      "\r\n\r\nWithout them none of the script's work can be done. Nothing was installed and the game "
      "folder was not changed.\r\n\r\nPut the tools (for example ImpBIG.exe and genbhnhl.exe, which come "
      "with the game's modding tools) into the game folder, then press OK again.";
  // Tells the player why a tool on the PATH was not accepted: in this mode ToolSearchFolders
  // leaves the PATH out.
  if (administrator)
    text += " An installer running as administrator uses only the tools in the game folder and the system's own, "
            "never those on the search path.";
  return text;
}

// Two independent choices make the text: run.started picks the first paragraph, backupFolder the
// second. A script that could not be started therefore still gets the way back when copies were
// kept.
std::string ScriptStoppedText(const TScriptRun& run, const std::string& backupFolder) {
  std::string text =
      run.started ? "The add-ons' script was stopped before its end: its window was closed, or it was ended by "
                    "Ctrl+C or by another program. The game's files may be half-changed, and the game may not "
                    "start or may show the add-ons only in part."
                  : "The add-ons' script could not be started (Windows error " + std::to_string(run.startError) +
                        "), so the add-ons were unpacked into the game folder but not merged into the game's files.";
  if (!backupFolder.empty()) {
    text += "\r\n\r\nTo go back to the game as it was, close the game and double-click \"Put back the game "
            "files.bat\" in\r\n\r\n" +
            backupFolder +
            "\r\n\r\nwhere the installer kept copies of the game's files before the script changed them. To install "
            "the add-ons instead, press OK again and let the script run to its end.";
  } else {
    text += "\r\n\r\nNo game file needed a copy before the script. Press OK again to run the install again, and let "
            "the script run to its end.";
  }
  return text;
}

}  // namespace installer

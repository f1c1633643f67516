// The post-install script's reader: its lines as commands, and the game files a script
// changes, which the installer keeps before the script runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "payload/install_script.h"

namespace {

using payload::TScriptCommand;

// Checks what the installer concludes from a post-install script's text. ReadScriptLines splits
// the text into commands, ChangedGameFiles names the game files those commands write or delete,
// UnreadLines refuses lines outside the followed forms with advice, and NamedWords lists the words
// that might name a changed file. The scripts are strings in the tests, apart from the shipped
// sample, which is read from disk. What the game folder holds comes from callbacks, so no game
// needs to be present.
struct TLineCase {
  const char* text;
  TScriptCommand command;
  // The words after the command, without quotes. A recognised ImpBIG call also loses its call
  // letter, and copy and erase lose switches such as /y and /q; an unrecognised ImpBIG call keeps
  // all its words, so /i comes first there.
  std::vector<std::string> operands;
  // Targets of output redirections, nul included. Joining streams with 2>&1 adds none, and neither
  // does input with <.
  std::vector<std::string> outputs;
};

// A leading @, the .exe ending and the case of the name do not matter: @impbig.EXE /E reads as an
// extraction. The number of words decides the form: /i with an archive, two names and /c is an
// insert, but with an archive and one name it is kImpBigUnknown.
TEST(ScriptLines, ReadAsTheCommandInterpreterAndTheToolsDo) {
  // Laid out by hand: a line and what it reads as, a row each.
  // clang-format off
  const TLineCase cases[] = {
      {"ImpBIG /i fe\\local.viv frontEnglish.bin frontEnglish.bin /c", TScriptCommand::kImpBigInsert,
       {"fe\\local.viv", "frontEnglish.bin", "frontEnglish.bin", "/c"}, {}},
      {"@impbig.EXE /E \"pre load\\fboot.viv\" menu.big menu.big", TScriptCommand::kImpBigExtract,
       {"pre load\\fboot.viv", "menu.big", "menu.big"}, {}},
      {"ImpBIG /R fe\\local.viv", TScriptCommand::kImpBigFinish, {"fe\\local.viv"}, {}},
      {"ImpBIG /i fe\\local.viv frontEnglish.bin", TScriptCommand::kImpBigUnknown,
       {"/i", "fe\\local.viv", "frontEnglish.bin"}, {}},
      {"ImpBIG /r a.viv /c", TScriptCommand::kImpBigUnknown, {"/r", "a.viv", "/c"}, {}},
      {"genbhnhl gamedata\\players.viv", TScriptCommand::kGenbhnhl, {"gamedata\\players.viv"}, {}},
      {"genbhnhl", TScriptCommand::kGenbhnhlUnknown, {}, {}},
      {"copy /y aidata.viv gamedata\\ >nul", TScriptCommand::kCopy, {"aidata.viv", "gamedata\\"}, {"nul"}},
      {"erase /q LOGO_*.big 2>nul", TScriptCommand::kDelete, {"LOGO_*.big"}, {"nul"}},
      {"echo done>>fe\\log.txt", TScriptCommand::kOther, {"done"}, {"fe\\log.txt"}},
      {"ImpBIG /r x.viv 2>&1 >\"a b.txt\"", TScriptCommand::kImpBigFinish, {"x.viv"}, {"a b.txt"}},
      {"type <fe\\in.txt", TScriptCommand::kOther, {}, {}},
  };
  // clang-format on
  for (const TLineCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<payload::TScriptLine> lines = payload::ReadScriptLines(c.text);
    // Stops here on any other count, since the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].number, 1u);
    // The text is kept exactly as written, with its @, quotes and redirections, although the
    // operands are cleaned.
    EXPECT_EQ(lines[0].text, c.text);
    EXPECT_EQ(lines[0].command, c.command);
    EXPECT_EQ(lines[0].operands, c.operands);
    EXPECT_EQ(lines[0].outputs, c.outputs);
  }
}

TEST(ScriptLines, SkipsBlanksLabelsAndRemarksAndSplitsJoinedCommands) {
  const std::string text =
      "\r\n:start\r\n:: ImpBIG /r fe\\a.viv\r\n@\r\n  \t\r\ndel a & del \"b&c\" && copy x y || del z | more\n"
      "echo a 2>&1 & del w";
  const std::vector<payload::TScriptLine> lines = payload::ReadScriptLines(text);
  std::vector<std::string> seen;
  for (const auto& line : lines)
    seen.push_back(std::to_string(line.number) + ":" + (line.operands.empty() ? "" : line.operands[0]));
  EXPECT_EQ(seen, (std::vector<std::string>{"6:a", "6:b&c", "6:x", "6:z", "6:", "7:a", "7:w"}));
}

struct TChangeCase {
  const char* what;
  std::vector<std::string> lines;
  // In the order the script first changes them, spelt as at that first change.
  std::vector<std::string> gameFiles;
  // Numbers of the lines whose target cannot be worked out; such a line adds nothing to gameFiles.
  std::vector<size_t> unknownLines;
};

TEST(ScriptChanges, NameTheGameFilesTheScriptWritesOrDeletes) {
  const std::set<std::string> pack = {"frontEnglish.bin", "aidata.viv", "a.viv", "b.viv", "c.fsh", "menu.fsh"};
  // Laid out by hand: a row a case.
  // clang-format off
  const TChangeCase cases[] = {
      {"inserts and the finishing call into game archives",
       {"ImpBIG /i fe\\local.viv frontEnglish.bin frontEnglish.bin /c", "ImpBIG /r preload\\fboot.viv"},
       {"fe\\local.viv", "preload\\fboot.viv"}, {}},
      {"an extraction reads the game archive and writes a loose container",
       {"ImpBIG /e preload\\fboot.viv menu.big menu.big", "ImpBIG /i menu.big menu.fsh menu.fsh",
        "ImpBIG /r menu.big"},
       {}, {}},
      {"an extraction into a game folder writes there", {"ImpBIG /e fe\\a.viv x.big db\\x.big"}, {"db\\x.big"}, {}},
      {"copy into a folder, with and without its backslash, and onto a name",
       {"copy aidata.viv gamedata\\", "copy /y a.viv gamedata", "copy b.viv fe\\other.viv", "copy c.fsh new.fsh"},
       {"gamedata\\aidata.viv", "gamedata\\a.viv", "fe\\other.viv"}, {}},
      {"copy into the game folder itself, or with no target", {"copy a.viv .", "copy a.viv .\\", "copy b.viv"}, {}, {}},
      {"a joined copy takes the first name; a wildcard copy the pack's matches",
       {"copy a.viv+b.viv fe\\", "copy *.viv db\\"}, {"fe\\a.viv", "db\\a.viv", "db\\aidata.viv", "db\\b.viv"}, {}},
      {"deletions by name in a game folder; the top level is the pack's",
       {"del gamedata\\old.viv", "del LOGO_*.big aidata.viv", "erase /q \"db\\x y.viv\""},
       {"gamedata\\old.viv", "db\\x y.viv"}, {}},
      {"each file once, as first spelt, whatever the case, separators and prefixes",
       {"ImpBIG /r fe\\local.viv", "ImpBIG /r FE\\LOCAL.VIV", "@ImpBIG.exe /r %~dp0fe/local.viv",
        "ImpBIG /r .\\fe\\\\local.viv.", "ImpBIG /r \"%~dp0.\\fe\\local.viv\""},
       {"fe\\local.viv"}, {}},
      {"redirections write files", {"echo x > fe\\notes.txt", "echo x >nul", "type a.viv 2>>db\\err.log"},
       {"fe\\notes.txt", "db\\err.log"}, {}},
      {"joined commands count each", {"ImpBIG /r fe\\a.viv & del gamedata\\b.viv"},
       {"fe\\a.viv", "gamedata\\b.viv"}, {}},
      {"tool lines of no call form, genbhnhl and remarks change nothing",
       {"ImpBIG /i fe\\x.viv a", "genbhnhl gamedata\\players.viv", "rem ImpBIG /r fe\\y.viv",
        ":: ImpBIG /r fe\\z.viv"},
       {}, {}},
      {"paths that cannot be known",
       {"ImpBIG /r C:\\Games\\x.viv", "ImpBIG /r ..\\x.viv", "ImpBIG /r fe\\..\\..\\x.viv", "copy a.viv %GAME%\\",
        "ImpBIG /r fe\\*.viv", "del fe\\*.viv", "del %TEMP%\\x", "ImpBIG /r \\x.viv", "copy fe\\*.viv db\\",
        "ImpBIG /r fe\\a.viv:stream", "copy a.viv db\\?.viv"},
       {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  // clang-format on
  const auto isFolder = [](const std::string& path) { return path == "gamedata" || path == "fe" || path == "db"; };
  for (const TChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    for (const std::string& line : c.lines) text += line + "\r\n";
    // The folder check decides what a target without a backslash means: copy /y a.viv gamedata
    // becomes gamedata\a.viv because gamedata is a folder. No top-level game files are described
    // to this call, so a write to new.fsh or menu.big is not reported.
    const payload::TScriptChanges changes = payload::ChangedGameFiles(text, pack, isFolder);
    EXPECT_EQ(changes.gameFiles, c.gameFiles);
    // Only the line numbers are compared; in the last row each of the eleven lines must be
    // reported.
    std::vector<size_t> unknown;
    for (const auto& line : changes.unknownTargets) unknown.push_back(line.number);
    EXPECT_EQ(unknown, c.unknownLines);
  }
}

// The shipped script, step by step: the game archives that ImpBIG writes into and the
// one copy's target, in the order the script first changes them.
TEST(ScriptChanges, TheSampleScriptChangesExactlyTheseGameFiles) {
  // Binary mode keeps the line ends as they are in the file.
  std::ifstream in(TARVO_SAMPLE_SCRIPT, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // A file that cannot be opened also reads as empty, so this tells a wrong path from a wrong
  // result.
  ASSERT_FALSE(text.empty()) << TARVO_SAMPLE_SCRIPT;
  // The pack is empty here, so the copy's target name has to come from the script line itself,
  // completed by the one folder the callback knows.
  const payload::TScriptChanges changes =
      payload::ChangedGameFiles(text, {}, [](const std::string& path) { return path == "gamedata"; });
  const std::vector<std::string> expected = {
      "fe\\local.viv",      "preload\\fboot.viv",  "fe\\bgapt.viv",       "fe\\pnapt.viv",
      "preload\\fmisc.viv", "fe\\gameapt.viv",     "gamedata\\misc.viv",  "gamedata\\aidata.viv",
      "fe\\tlogoapt.viv",   "preload\\faudio.viv", "preload\\gaudio.viv", "preload\\gaudiofa.viv",
      "preload\\czone.viv", "preload\\gmisc.viv",  "preload\\fapt.viv",   "preload\\gloadscr.viv",
  };
  // Compares the order as well as the names; a file written again later keeps its first place.
  EXPECT_EQ(changes.gameFiles, expected);
  // Each target in the shipped script must be one the reader can resolve.
  EXPECT_TRUE(changes.unknownTargets.empty());
}

TEST(ScriptPaths, AsTheGameFolderSeesThem) {
  const struct {
    const char* path;
    // Empty both for the game folder itself and for a path that is refused, so a caller needs
    // NamesGameFolder to tell "." from "..".
    const char* relative;
  } cases[] = {
      {"fe\\local.viv", "fe\\local.viv"},
      {"fe/local.viv", "fe\\local.viv"},
      {".\\fe\\\\local.viv", "fe\\local.viv"},
      {"%~dp0fe\\local.viv", "fe\\local.viv"},
      {"%~DP0.\\x", "x"},
      {"fe\\.\\x.viv. .", "fe\\x.viv"},
      {"fe\\", "fe"},
      {"", ""},
      {".", ""},
      {"..\\x", ""},
      {"fe\\..\\x", ""},
      {"C:x", ""},
      {"\\x", ""},
      {"%GAME%\\x", ""},
      {"x%1", ""},
  };
  // Slashes, repeated separators, "." parts and trailing dots or blanks are evened out:
  // fe\.\x.viv. . becomes fe\x.viv. A ".." is refused even where it would stay inside, as in
  // fe\..\x, and so is any % other than the leading %~dp0, as in x%1.
  for (const auto& c : cases) EXPECT_EQ(payload::GameRelativePath(c.path), c.relative) << c.path;
  // The spellings for which an empty relative path means the folder itself.
  for (const char* folder : {".", ".\\", "%~dp0", "%~dp0.\\", "./"})
    EXPECT_TRUE(payload::NamesGameFolder(folder)) << folder;
  for (const char* other : {"..", "fe", "%~dp0fe", ".x"}) EXPECT_FALSE(payload::NamesGameFolder(other)) << other;
}

}  // namespace

namespace {

// Each row a way a season script can make the command interpreter do more than the
// reader follows: refused, with what to write instead.
TEST(UnreadLines, EveryFormTheReaderDoesNotFollowIsRefusedWithAdvice) {
  // clang-format off
  const struct {
    // Some rows break more than one rule and fix which advice must appear: the for loop with %%f
    // must be told about the "%", while the one without it is told that it makes lines run or not.
    const char* line;
    const char* advice;  // a part of it
  } cases[] = {
      {"call ImpBIG /r fe\\local.viv", "runs another program or script"},
      {"call other.bat", "runs another program or script"},
      {"if exist fe\\local.viv ImpBIG /r fe\\local.viv", "makes lines run or not"},
      {"for %%f in (*.viv) do ImpBIG /r %%f", "\"%\" starts a variable"},
      {"for /r fe f in (x) do del f", "makes lines run or not"},
      {"start \"\" /wait ImpBIG /r fe\\local.viv", "runs another program or script"},
      {"cmd /c ImpBIG /r fe\\local.viv", "runs another program or script"},
      {"( ImpBIG /r fe\\local.viv )", "makes lines run or not"},
      {"(del nhl2009.exe)", "makes lines run or not"},
      {"\"%~dp0ImpBIG.exe\" /r fe\\local.viv", "\"%\" starts a variable"},
      {"\"ImpBIG\" /r fe\\local.viv", "names the tool by a path"},
      {".\\ImpBIG /r fe\\local.viv", "names the tool by a path"},
      {"tools\\genbhnhl.exe fe\\local.viv", "names the tool by a path"},
      {"Imp^BIG /r fe\\local.viv", "\"^\" escapes"},
      {"del frontEnglish.bin ^", "\"^\" escapes"},
      {"xcopy /y aidata.viv gamedata\\", "is not followed by the installer"},
      {"move aidata.viv gamedata\\", "is not followed by the installer"},
      {"ren gamedata\\aidata.viv old.viv", "is not followed by the installer"},
      {"rd /s /q fe", "changes folders of the game"},
      {"del /s *.fsh", "del /s deletes in every subfolder"},
      {"del /a:h x.fsh", "no switch the installer follows"},
      {"copy a.viv + b.viv gamedata\\c.viv", "\"+\" joins files"},
      {"copy a.viv+b.viv gamedata\\", "\"+\" joins files"},
      {"copy /l a.viv gamedata\\", "no switch the installer follows"},
      {"copy a.viv b.viv c.viv", "more than a source and a target"},
      {"copy aidata.viv gamedata/", "reads \"/\" as a switch"},
      {"del,nhl2009.exe", "separate words with blanks only"},
      {"del x.fsh;nhl2009.exe", "separate words with blanks only"},
      {"copy aidata.viv=gamedata\\", "separate words with blanks only"},
      {"ImpBIG /r fe\\local.viv,fe\\x.viv", "separate words with blanks only"},
      {";del nhl2009.exe", "before the command is skipped"},
      {"cd fe", "changes the current folder"},
      {"pushd fe", "changes the current folder"},
      {"d:", "changes the current folder"},
      {"echo !x!", "\"!\" starts a variable"},
      {"setlocal EnableDelayedExpansion", "sets variables"},
      {"set", "sets variables"},
      {"goto end", "makes lines run or not"},
      {"ImpBIG /r fe\\local.viv & del nhl2009.exe", "runs another command on the same line"},
      {"echo done > nhl2009.exe", "redirects"},
      {"echo done | more", "runs another command"},
      {"rem keep ^", "\"^\" escapes"},
      {"ImpBIG /i fe\\local.viv frontEnglish.bin", "not one of ImpBIG's call forms"},
      {"genbhnhl a.viv b.viv", "not genbhnhl's call form"},
      {"pause >nul", "redirects"},
      {"pause now", "pause with more text"},
      {"echo. x", "echo. with more text"},
      {"echo/", "is no command"},
      {"copy \"aidata.viv gamedata\\", "a quote is not closed"},
      {"copy men\xC3\xBA.fsh gamedata\\", "beyond plain ASCII"},
      {"del x.fsh\ry", "control character"},
      {"type x.txt", "is no command the installer follows"},
      {"attrib -r nhl2009.exe", "is no command the installer follows"},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A line that passes goes first, so the checks below also show that it is not reported and
    // that numbering starts at 1.
    const std::vector<payload::TUnreadLine> unread = payload::UnreadLines(std::string("echo.\r\n") + c.line);
    // One report for a line, however many commands are joined on it.
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(unread[0].number, 2u);
    // The whole line comes back, even when only its second command is refused. The row with a
    // carriage return inside also shows that a lone one does not end a line.
    EXPECT_EQ(unread[0].text, c.line);
    EXPECT_NE(unread[0].advice.find(c.advice), std::string::npos) << unread[0].advice;
  }
}

TEST(UnreadLines, TheFormsTheReaderFollowsPass) {
  // Near neighbours of the refused forms: a bare pause against pause >nul, copy /y /b against copy
  // /l, del /q /f against del /s. Echo text may hold commas, colons and brackets, which are
  // refused in other places. The last line has no line end and must be read all the same.
  const std::string text =
      "@echo off\r\necho.\r\necho on\r\n@ echo Installing: the team logos (2 of 9), please wait.\r\npause\r\n"
      "rem the logos\r\n:: remark\r\n:end\r\n\r\n \t\r\nImpBIG /i fe\\local.viv a.bin a.bin /c\r\n"
      "impbig.exe /E \"pre load\\fboot.viv\" menu.big menu.big\r\nImpBIG /r fe\\local.viv\r\n"
      "ImpBIG /i preload\\gaudio.viv streams.dat audio/streams/streams.dat /c\r\ngenbhnhl gamedata\\players.viv\r\n"
      "copy /y /b aidata.viv gamedata\\\r\ncopy a.viv\r\ndel /q /f LOGO_*.big\r\nerase x.fsh y.fsh\r\n"
      "del .Install_Menu.bat";
  EXPECT_TRUE(payload::UnreadLines(text).empty());
  std::ifstream in(TARVO_SAMPLE_SCRIPT, std::ios::binary);
  const std::string sample((std::istreambuf_iterator<char>(in)), {});
  // Without this, a sample that could not be read might let the next check succeed on empty text.
  ASSERT_FALSE(sample.empty());
  // The shipped script has to stay within the followed forms; a new kind of line in it fails here.
  EXPECT_TRUE(payload::UnreadLines(sample).empty());
}

// The install's net: the words a line only reads, or that name a file inside an
// archive, are no changes; every other word counts, remarks and echoes included.
TEST(NamedWords, AllButTheReadsOfLinesOfAKnownForm) {
  // The insert keeps ImpBIG, /i, the archive and /c, and drops the loose file it reads and the
  // name inside the archive. The extraction drops the archive it reads and keeps one PC_title.big,
  // the file it writes. The copy keeps its target but not its source, and genbhnhl's operand is
  // dropped as well.
  const std::string text =
      "ImpBIG /i preload\\gaudio.viv streams.dat audio/streams/streams.dat /c\r\n"
      "ImpBIG /e fe\\pnapt.viv PC_title.big PC_title.big\r\ngenbhnhl gamedata\\players.viv\r\n"
      "copy aidata.viv gamedata\\\r\nrem nhl2009.exe\r\necho binkw32.dll,sfx.abk\r\ncall x.bat fe\\y.viv\r\n"
      "del \"a b.fsh\"";
  // The rem, echo and call lines lose nothing. Words are also cut at commas and inside quotes, so
  // binkw32.dll,sfx.abk gives two names and "a b.fsh" gives a and b.fsh. Repeated words stay, in
  // script order.
  const std::vector<std::string> expected = {"ImpBIG",       "/i",          "preload\\gaudio.viv",
                                             "/c",           "ImpBIG",      "/e",
                                             "PC_title.big", "genbhnhl",    "copy",
                                             "gamedata\\",   "rem",         "nhl2009.exe",
                                             "echo",         "binkw32.dll", "sfx.abk",
                                             "call",         "x.bat",       "fe\\y.viv",
                                             "del",          "a",           "b.fsh"};
  std::vector<std::string> got = payload::NamedWords(text);
  EXPECT_EQ(got, expected);
}

// A game file at the top level: a target that was there before the install and is not
// the pack's own is changed, by any writing line.
TEST(ScriptChanges, TopLevelGameFilesAreChangedByEveryWritingLine) {
  // binkw32.dll is both here and among the game's files below; the pack's claim wins, so deleting
  // it is no change. new.exe is only here, so extracting it is none either.
  const std::set<std::string> pack = {"x.fsh", "binkw32.dll", "new.exe"};
  const std::vector<std::string> game = {"nhl2009.exe", "streams.dat", "sfx.abk",
                                         "binkw32.dll", "players.bh",  "old.dll"};
  // Unlike the plain folder check used in the tests above, this view also tells which top-level
  // names belong to the game, and that is what makes such files reportable.
  payload::TGameFolderView view;
  view.isFolder = [](const std::string& path) { return path == "gamedata"; };
  view.isGameFile = [&](const std::string& name) {
    // The list is in lower case, so the name asked for is lowered first; otherwise NHL2009.EXE
    // would not be found.
    return std::find(game.begin(), game.end(), payload::LowerAscii(name)) != game.end();
  };
  // Needed for wildcards: del *.dll is matched against these names and gives old.dll, while
  // binkw32.dll is left out as the pack's.
  view.topLevelGameFiles = [&] { return game; };
  const std::string text =
      "ImpBIG /i streams.dat x.fsh x.fsh\r\nImpBIG /r sfx.abk\r\ncopy x.fsh NHL2009.EXE\r\n"
      "ImpBIG /e fe\\a.viv new.exe new.exe\r\ndel binkw32.dll\r\ngenbhnhl gamedata\\players.viv\r\ndel *.dll\r\n"
      "copy x.fsh streams.dat\r\n";
  const payload::TScriptChanges changes = payload::ChangedGameFiles(text, pack, view);
  // The name keeps the script's spelling, so NHL2009.EXE stays in capitals.
  EXPECT_EQ(changes.gameFiles,
            (std::vector<std::string>{"streams.dat", "sfx.abk", "NHL2009.EXE", "players.bh", "old.dll"}));
  // Runs parallel to gameFiles: each entry is the line that first changes the file at the same
  // index. streams.dat therefore has 1 and not 8.
  EXPECT_EQ(changes.gameFileLines, (std::vector<size_t>{1, 2, 3, 6, 7}));
}

}  // namespace

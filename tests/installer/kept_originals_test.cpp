// Keeping the game files that the post-install script changes, over the in-memory file
// system: kept once, never again, put back byte for byte by the restore script, and
// every fault stops the install before the script with the game's archives unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "installer/install_command.h"
#include "installer/kept_originals.h"
#include "installer/restore_script.h"
#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "rtl/file_copy.h"
#include "rtl/file_stream.h"
#include "rtl/file_system.h"
#include "tests/fuzz/memory_fs.h"
#include "tests/installer/recording_host.h"
#include "tests/support/memory_resources.h"
#include "tests/support/zip_writer.h"

namespace {

const std::string kGame = "/game";
const std::string kKept = "/game/Addons backup";

std::string Text(const std::string& path) {
  auto it = memoryfs::Nodes().find(path);
  return it == memoryfs::Nodes().end() || it->second.folder ? "<none>" : it->second.data;
}

// The paths of every file below a folder.
std::vector<std::string> FilesUnder(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& [path, node] : memoryfs::Nodes())
    if (!node.folder && path.starts_with(folder + "/")) files.push_back(path);
  return files;
}

// What the script changes, and what the pack brings and the script deletes.
const std::string kScript =
    "ImpBIG /i fe\\local.viv frontEnglish.bin frontEnglish.bin /c\r\nImpBIG /r fe\\local.viv\r\n"
    "ImpBIG /e preload\\fboot.viv menu.big menu.big\r\nImpBIG /i menu.big menu.fsh menu.fsh\r\n"
    "ImpBIG /i preload\\fboot.viv menu.big menu.big /c\r\ncopy aidata.viv gamedata\\\r\n"
    "del frontEnglish.bin\r\ndel aidata.viv\r\ndel menu.*\r\n";

const std::map<std::string, std::string> kGameArchives = {
    {"/game/fe/local.viv", std::string("local\0bytes", 11)},
    {"/game/preload/fboot.viv", std::string(300, 'b')},
    {"/game/gamedata/aidata.viv", "game's ai"},
};

class KeptOriginals : public ::testing::Test {
protected:
  void SetUp() override {
    memoryfs::Reset();
    for (const char* folder : {"/tmp", "/game", "/game/fe", "/game/preload", "/game/gamedata"})
      memoryfs::PutFolder(folder);
    memoryfs::PutFile("/game/nhl2009.exe", "the game");
    // The script's tools, which the install asks for before anything is written.
    memoryfs::PutFile("/game/ImpBIG.exe", "tool");
    for (const auto& [path, bytes] : kGameArchives) memoryfs::PutFile(path, bytes);
  }

  // Runs the restore script as the command interpreter would: each of its copy lines,
  // from the backup folder. Only the lines the installer writes are understood.
  void RunRestoreScript() {
    const std::string script = Text(kKept + "/Put back the game files.bat");
    ASSERT_NE(script, "<none>");
    size_t copies = 0;
    for (size_t from = 0, end; (end = script.find("\r\n", from)) != std::string::npos; from = end + 2) {
      std::string line = script.substr(from, end - from);
      // The size checks before each copy are the Wine run's to prove.
      if (line.starts_with("if not defined skip copy ")) line.erase(0, std::strlen("if not defined skip "));
      if (!line.starts_with("copy /b /y \"")) continue;
      const size_t a = line.find('"'), b = line.find('"', a + 1), c = line.find('"', b + 1), d = line.find('"', c + 1);
      ASSERT_NE(d, std::string::npos) << line;
      const std::string source = line.substr(a + 1, b - a - 1), target = line.substr(c + 1, d - c - 1);
      const std::string game = source.starts_with("top level\\") ? source.substr(10) : source;
      ASSERT_EQ(target, "..\\" + game) << line;
      ASSERT_EQ(rtl::CopyFileOver(kKept + "/" + source, kKept + "/" + target, nullptr), 0u) << line;
      ++copies;
    }
    EXPECT_GT(copies, 0u);
  }
};

// The plan read through the staged archive's open file, as the install command holds it.
installer::TKeepPlan PlanOf(const std::string& scriptName) {
  const payload::TStagedArchive archive{"/tmp/menu.zip", "", rtl::TFileStream::OpenRead("/tmp/menu.zip")};
  return installer::PlanKeeping(kGame, scriptName, installer::ReadScriptPlan(archive, scriptName));
}

TEST_F(KeptOriginals, KeptOnceAndPutBackByteForByte) {
  const std::vector<std::string> files = {"fe\\local.viv", "preload\\fboot.viv", "gamedata\\aidata.viv", "db\\db.viv"};
  int beats = 0;
  installer::TKeepOutcome first = installer::KeepOriginals(kGame, files, [&] { ++beats; });
  EXPECT_EQ(first.problem, "");
  // db\db.viv is not there: nothing to keep.
  EXPECT_EQ(first.copied, (std::vector<std::string>{"fe\\local.viv", "preload\\fboot.viv", "gamedata\\aidata.viv"}));
  EXPECT_GT(beats, 0);
  for (const auto& [path, bytes] : kGameArchives) EXPECT_EQ(Text(kKept + path.substr(kGame.size())), bytes) << path;
  EXPECT_EQ(FilesUnder(kKept).size(), 6u);  // the three, the read-me, the restore script and the note

  // The script changes them; another season changes them again and keeps nothing new.
  for (const auto& [path, bytes] : kGameArchives) memoryfs::PutFile(path, "changed " + path);
  const installer::TKeepOutcome second = installer::KeepOriginals(kGame, files, nullptr);
  EXPECT_EQ(second.problem, "");
  EXPECT_TRUE(second.copied.empty());
  for (const auto& [path, bytes] : kGameArchives) EXPECT_EQ(Text(kKept + path.substr(kGame.size())), bytes) << path;

  RunRestoreScript();
  for (const auto& [path, bytes] : kGameArchives) EXPECT_EQ(Text(path), bytes) << path;
}

// The script must run in a game folder of any name, also under Wine: plain ASCII, CR LF
// line ends, no path but relative ones, and "%" in a name kept from the interpreter.
TEST(RestoreScript, AsciiCrLfAndRelativePathsOnly) {
  const std::string text = installer::RestoreScriptText({"fe\\local.viv", "db\\50%off & (more).viv"}).value();
  for (unsigned char c : text) EXPECT_LT(c, 0x80);
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    EXPECT_EQ(text[at - 1], '\r') << at;
  EXPECT_TRUE(text.ends_with("\r\n"));
  EXPECT_EQ(text.find(":\\"), std::string::npos);  // no drive
  EXPECT_NE(text.find("copy /b /y \"db\\50%%off & (more).viv\" \"..\\db\\50%%off & (more).viv\" >nul"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("All 2 kept game files are back"), std::string::npos);
  // A "!" in a name stays one; the failure says what helps under Program Files.
  EXPECT_TRUE(text.starts_with("@echo off\r\nsetlocal DisableDelayedExpansion\r\n")) << text;
  EXPECT_NE(text.find("echo If the game is under Program Files, start this script as administrator"),
            std::string::npos);
}

// The command interpreter reads the script in the OEM code page: a name is written in
// it, and one it cannot hold is refused, not written as a look-alike. Where it cannot
// give the script its folder (Wine drops a "%"), the script has the folder's path.
TEST(RestoreScript, NamesInTheOemCodePageAndTheFolderAsAFallback) {
  const std::string text =
      installer::RestoreScriptText({"fe\\m\xC3\xA9nu!.viv"}, "C:\\Games\\NHL 100% \xC3\xA9\\Addons backup").value();
  // Code page 437 has \xC3\xA9 (e acute) at 0x82.
  EXPECT_NE(text.find("copy /b /y \"fe\\m\x82nu!.viv\" \"..\\fe\\m\x82nu!.viv\" >nul"), std::string::npos) << text;
  EXPECT_EQ(text.find("%~dp0"), std::string::npos) << text;
  EXPECT_NE(
      text.find("Run as administrator.\r\n"
                "rem Started from anywhere, it works from its own folder, inside the game folder.\r\n"
                "if not exist \"Put back the game files.bat\" pushd \"C:\\Games\\NHL 100%% \x82\\Addons backup\"\r\n"
                "if not exist \"Put back the game files.bat\" goto lost\r\n"),
      std::string::npos)
      << text;
  EXPECT_FALSE(installer::RestoreScriptText({"fe\\\xE6\x97\xA5.viv"}).has_value());
  // A folder the code page cannot hold: only the interpreter's own.
  const std::string without = installer::RestoreScriptText({"fe\\a.viv"}, "C:\\\xE6\x97\xA5\\Addons backup").value();
  EXPECT_EQ(without.find("pushd \"C:"), std::string::npos) << without;
}

TEST_F(KeptOriginals, ALaterSeasonAddsItsFilesToTheRestoreScript) {
  ASSERT_EQ(installer::KeepOriginals(kGame, {"fe\\local.viv"}, nullptr).problem, "");
  memoryfs::PutFile("/game/fe/local.viv", "changed");
  // A half copy from a run that died: neither kept nor put back.
  memoryfs::PutFile(kKept + "/preload/fboot.viv.keeping", "hal");
  const installer::TKeepOutcome later = installer::KeepOriginals(kGame, {"preload\\fboot.viv"}, nullptr);
  EXPECT_EQ(later.copied, std::vector<std::string>{"preload\\fboot.viv"});
  EXPECT_EQ(Text(kKept + "/preload/fboot.viv.keeping"), "<none>");
  const std::string script = Text(kKept + "/Put back the game files.bat");
  EXPECT_NE(script.find("\"fe\\local.viv\""), std::string::npos);
  EXPECT_NE(script.find("\"preload\\fboot.viv\""), std::string::npos);
  EXPECT_EQ(script.find(".keeping"), std::string::npos);
  RunRestoreScript();
  EXPECT_EQ(Text("/game/fe/local.viv"), kGameArchives.at("/game/fe/local.viv"));
}

// After the script, each kept file's state is noted. A game update later gives a file
// that is neither: the next install keeps the new one and moves the old copy aside, and
// the restore script checks sizes before it copies anything back.
TEST_F(KeptOriginals, AGameUpdateAfterTheInstallIsKeptAndNeverOverwritten) {
  const std::vector<std::string> files = {"fe\\local.viv", "preload\\fboot.viv"};
  ASSERT_EQ(installer::KeepOriginals(kGame, files, nullptr).problem, "");
  memoryfs::PutFile("/game/fe/local.viv", "changed by the add-ons");
  memoryfs::PutFile("/game/preload/fboot.viv", "changed by the add-ons too");
  installer::NoteStateAfterScript(kGame);
  const std::string note = Text(kKept + "/Install state.txt");
  EXPECT_NE(note.find("installed 22 "), std::string::npos) << note;
  std::string script = Text(kKept + "/Put back the game files.bat");
  EXPECT_NE(script.find("for %%A in (\"fe\\local.viv\") do if not \"%%~zA\"==\"11\" set skip=damaged"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find("if not \"%%~zA\"==\"22\" set skip=newer"), std::string::npos) << script;

  // The same install again changes nothing of the backup.
  EXPECT_TRUE(installer::KeepOriginals(kGame, files, nullptr).copied.empty());
  // The update: fe\local.viv is neither the copy nor the add-ons' file.
  memoryfs::PutFile("/game/fe/local.viv", "the game's update 1.1");
  const installer::TKeepOutcome later = installer::KeepOriginals(kGame, files, nullptr);
  EXPECT_EQ(later.problem, "");
  EXPECT_EQ(later.copied, std::vector<std::string>{"fe\\local.viv"});
  EXPECT_EQ(Text(kKept + "/fe/local.viv"), "the game's update 1.1");
  EXPECT_EQ(Text(kKept + "/Copies from before a game update/fe/local.viv"), kGameArchives.at("/game/fe/local.viv"));
  EXPECT_EQ(Text(kKept + "/preload/fboot.viv"), kGameArchives.at("/game/preload/fboot.viv"));
  script = Text(kKept + "/Put back the game files.bat");
  EXPECT_EQ(script.find("Copies from before"), std::string::npos) << script;
}

TEST_F(KeptOriginals, ThePlanIsReadFromTheArchiveBeforeAnythingIsWritten) {
  memoryfs::PutFile("/tmp/menu.zip", testsupport::StoredZip({{".Install_Menu.bat", kScript}, {"menu.fsh", "t"}}));
  const installer::TKeepPlan plan = PlanOf(".Install_Menu.bat");
  EXPECT_EQ(plan.files, (std::vector<std::string>{"fe\\local.viv", "preload\\fboot.viv", "gamedata\\aidata.viv"}));
  EXPECT_TRUE(plan.unread.empty());
  EXPECT_TRUE(plan.signs.empty());
  EXPECT_EQ(Text("/game/.Install_Menu.bat"), "<none>");
  // A post-install command that names no entry and no file: no script runs, nothing to keep.
  EXPECT_TRUE(PlanOf("Install_Menu.bat").files.empty());
}

// What the unpack and the script change among the game's files at the top level, and
// the net of names the script's text gives anywhere.
TEST_F(KeptOriginals, TheTopLevelTheUnpackAndTheNamesOfTheTextAreKeptToo) {
  for (const char* name : {"streams.dat", "sfx.abk", "binkw32.dll", "audpbpe.idx", "same.fsh", "readme.txt"})
    memoryfs::PutFile(kGame + "/" + name, std::string("game's ") + name);
  memoryfs::PutFile("/game/fe/tlogoapt.viv", "logos");
  memoryfs::PutFolder("/game/db");
  memoryfs::PutFile("/game/db/db.viv", "db");
  const std::string script =
      "ImpBIG /i preload\\gaudio.viv streams.dat audio/streams/streams.dat /c\r\n"  // streams.dat only read
      "ImpBIG /i sfx.abk x.fsh x.fsh\r\n"                                           // inserts into a top-level file
      "del binkw32.dll\r\n"
      "rem keeps tlogoapt.viv in step\r\n"  // named without its folder
      "echo db\\db.viv\r\n"
      "genbhnhl gamedata\\players.viv\r\n";
  memoryfs::PutFile("/tmp/menu.zip", testsupport::StoredZip({{".Install_Menu.bat", script},
                                                             {"x.fsh", "x"},
                                                             {"nhl2009.exe", "not the game"},
                                                             {"same.fsh", "game's same.fsh"}}));
  const installer::TKeepPlan plan = PlanOf(".Install_Menu.bat");
  // The pack's nhl2009.exe replaces the game's; same.fsh holds the entry's bytes already.
  EXPECT_EQ(plan.files, (std::vector<std::string>{"nhl2009.exe", "preload\\gaudio.viv", "sfx.abk", "binkw32.dll",
                                                  "db\\db.viv", "fe\\tlogoapt.viv"}));
  EXPECT_TRUE(plan.unread.empty());
  // The game's nhl2009.exe, which the pack replaces, is not the add-ons' own.
  EXPECT_EQ(plan.made, (std::set<std::string>{".Install_Menu.bat", "players.bh", "same.fsh", "x.fsh"}));

  // Kept, and named in the note, a later install of the same pack copies no add-on file.
  ASSERT_EQ(installer::KeepOriginals(kGame, plan.files, nullptr, plan.made).problem, "");
  EXPECT_EQ(Text(kKept + "/top level/nhl2009.exe"), "the game");
  memoryfs::PutFile("/game/nhl2009.exe", "not the game");
  memoryfs::PutFile("/game/players.bh", "header");
  installer::NoteStateAfterScript(kGame);
  const installer::TKeepPlan later = PlanOf(".Install_Menu.bat");
  EXPECT_EQ(std::count(later.files.begin(), later.files.end(), "players.bh"), 0);
  EXPECT_TRUE(later.signs.empty());
  EXPECT_TRUE(installer::KeepOriginals(kGame, later.files, nullptr, later.made).copied.empty());
  // A game update replaces the pack's nhl2009.exe: the next install keeps the update, as
  // for any other kept file, and the copy from before it stays aside.
  memoryfs::PutFile("/game/nhl2009.exe", "the game 1.1");
  const installer::TKeepPlan updated = PlanOf(".Install_Menu.bat");
  EXPECT_EQ(installer::KeepOriginals(kGame, updated.files, nullptr, updated.made).copied,
            std::vector<std::string>{"nhl2009.exe"});
  EXPECT_EQ(Text(kKept + "/top level/nhl2009.exe"), "the game 1.1");
  EXPECT_EQ(Text(kKept + "/Copies from before a game update/top level/nhl2009.exe"), "the game");
  // The game's top-level files are kept apart from the backup's own and put back.
  RunRestoreScript();
  EXPECT_EQ(Text("/game/nhl2009.exe"), "the game 1.1");
  EXPECT_EQ(Text("/game/sfx.abk"), "game's sfx.abk");
}

TEST_F(KeptOriginals, LinesTheReaderCannotFollowStopThePlan) {
  memoryfs::PutFile("/tmp/menu.zip",
                    testsupport::StoredZip({{".Install_Menu.bat", "echo.\r\ncall more.bat\r\ndel fe\\*.viv\r\n"}}));
  const installer::TKeepPlan plan = PlanOf(".Install_Menu.bat");
  ASSERT_EQ(plan.unread.size(), 2u);
  EXPECT_EQ(plan.unread[0].number, 2u);
  EXPECT_EQ(plan.unread[1].number, 3u);
  EXPECT_NE(plan.unread[1].advice.find("through a wildcard in a game folder"), std::string::npos);
  // A pack that would unpack into the kept copies.
  memoryfs::PutFile("/tmp/menu.zip", testsupport::StoredZip({{".Install_Menu.bat", "echo.\r\n"},
                                                             {"Addons backup/fe/local.viv", "not the game"}}));
  const installer::TKeepPlan over = PlanOf(".Install_Menu.bat");
  ASSERT_EQ(over.unread.size(), 1u);
  EXPECT_EQ(over.unread[0].text, "Addons backup/fe/local.viv");
}

// A hand install leaves the add-ons' loose files and the read-me; with no copies kept
// yet, they are signs that the copies would not be the original game.
TEST_F(KeptOriginals, SignsOfAnEarlierInstallWhereNoCopiesAreKept) {
  memoryfs::PutFile("/tmp/menu.zip", testsupport::StoredZip({{".Install_Menu.bat", kScript}, {"!READ ME!.txt", "r"}}));
  memoryfs::PutFile("/game/!READ ME!.txt", "r");
  memoryfs::PutFile("/game/.Install_Menu.bat", kScript);
  const installer::TKeepPlan plan = PlanOf(".Install_Menu.bat");
  EXPECT_EQ(plan.signs, (std::vector<std::string>{"\"!READ ME!.txt\"", "\".Install_Menu.bat\""}));
  ASSERT_EQ(installer::KeepOriginals(kGame, plan.files, nullptr, plan.made, true).problem, "");
  EXPECT_NE(Text(kKept + "/README.txt").find("not of the original"), std::string::npos);
  // Once copies are kept, the signs are an earlier install of this installer's.
  EXPECT_TRUE(PlanOf(".Install_Menu.bat").signs.empty());
}

// A game archive as the game lays it out: header, directory, then the files stored.
std::string BigArchive(const std::vector<std::pair<std::string, std::string>>& files, const char* magic = "BIGF") {
  const auto be = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  size_t directory = 16;
  for (const auto& [name, bytes] : files) directory += 8 + name.size() + 1;
  std::string head =
      std::string(magic, 4) + std::string(4, '\0') + be(uint32_t(files.size())) + be(uint32_t(directory));
  std::string data;
  for (const auto& [name, bytes] : files) {
    head += be(uint32_t(directory + data.size())) + be(uint32_t(bytes.size())) + name + '\0';
    data += bytes;
  }
  return head + data;
}

// After a hand install whose script ran to its end nothing loose is left: the game's
// archives that hold the pack's files where the script puts them are the sign. Only
// the bytes as the pack has them count, and an archive of another form, or a damaged
// one, is no sign.
TEST_F(KeptOriginals, GameArchivesHoldingThePacksFilesAreASignOfAnEarlierInstall) {
  const std::string script =
      "ImpBIG /i fe\\local.viv frontEnglish.bin frontEnglish.bin /c\r\nImpBIG /r fe\\local.viv\r\n";
  memoryfs::PutFile("/tmp/menu.zip", testsupport::StoredZip(
                                         {{".Install_Menu.bat", script}, {"frontEnglish.bin", "the add-ons' texts"}}));
  const std::string damaged = BigArchive({{"frontEnglish.bin", "the add-ons' texts"}});
  const struct {
    const char* what;
    std::string archive;
    bool sign;
  } cases[] = {
      {"stored as the pack has it", BigArchive({{"other.bin", "x"}, {"FRONTENGLISH.BIN", "the add-ons' texts"}}), true},
      {"in a BIG4 archive", BigArchive({{"frontEnglish.bin", "the add-ons' texts"}}, "BIG4"), true},
      {"the game's own texts", BigArchive({{"frontEnglish.bin", "the game's texts!!"}}), false},
      {"not the game's form", "frontEnglish.bin the add-ons' texts", false},
      {"a directory past the file's end", damaged.substr(0, damaged.size() - 1), false},
      {"a count the directory cannot hold",
       damaged.substr(0, 8) + std::string("\x7f\xff\xff\xff", 4) + damaged.substr(12), false},
      {"a name without its end", damaged.substr(0, 24) + "frontEnglish.bin", false},
  };
  for (const auto& c : cases) {
    memoryfs::PutFile("/game/fe/local.viv", c.archive);
    const installer::TKeepPlan plan = PlanOf(".Install_Menu.bat");
    EXPECT_EQ(plan.signs.size(), c.sign ? 1u : 0u) << c.what;
    if (c.sign && plan.signs.size() == 1) {
      EXPECT_EQ(plan.signs[0], "\"fe\\local.viv\", which holds the add-ons' \"frontEnglish.bin\" already") << c.what;
    }
  }
}

// The recording host over the in-memory game folder.
struct THost : installer_test::TRecordingHost {
  THost() {
    folder = kGame;
    systemFolder = "/system";
  }
};

TEST_F(KeptOriginals, EachFaultLeavesTheScriptUnstartedAndTheGameUnchanged) {
  const std::string saved = rtl::GetEnvVar("TEMP");
  rtl::SetEnvVar("TEMP", "/tmp");
  std::unique_ptr<rtl::TFileStream> holder;
  const struct {
    const char* what;
    std::function<void(THost&)> fault;
    const char* says;               // in the message, besides the folder and what follows
    std::vector<std::string> kept;  // complete copies that stay: none, the refusal takes them away
  } cases[] = {
      {"too little free space",
       [](THost&) { memoryfs::FreeBytes() = 1 << 20; },
       "The copies need 2 MB on the game's drive, and only 1 MB are free.",
       {}},
      {"a game archive held by another program",
       [&](THost&) {
         holder = std::make_unique<rtl::TFileStream>(rtl::TFileStream::OpenRead("/game/preload/fboot.viv"));
       },
       "\"preload\\fboot.viv\" is in use by another program.",
       {}},
      {"a read-only game archive",
       [](THost&) { memoryfs::Nodes()["/game/gamedata/aidata.viv"].attributes = rtl::kFaReadOnly; },
       "The add-ons may not change \"gamedata\\aidata.viv\"",
       {}},
      {"a backup folder that refuses new files",
       [](THost&) {
         memoryfs::PutFolder(kKept);
         memoryfs::Nodes()[kKept].refusesNewFiles = true;
       },
       "The installer may not write in that folder.",
       {}},
      {"a backup subfolder taken by a file",
       [](THost&) {
         memoryfs::PutFolder(kKept);
         memoryfs::PutFile(kKept + "/preload", "x");
       },
       "The installer may not write in that folder.",
       {}},
      {"the disk filled by another program during a copy",
       [](THost& host) {
         host.onKeepAnswering = [] {
           if (memoryfs::Nodes().count(kKept + "/preload")) memoryfs::FreeBytes() = 10;
         };
       },
       "The drive ran out of space while copying \"preload\\fboot.viv\".",
       {}},
      {"a copy that does not match the game's file",
       [](THost& host) {
         // Once the copy is complete: a byte changes on its way to the disk.
         host.onKeepAnswering = [] {
           auto it = memoryfs::Nodes().find(kKept + "/fe/local.viv.keeping");
           if (it != memoryfs::Nodes().end() && it->second.data == kGameArchives.at("/game/fe/local.viv"))
             it->second.data[0] ^= 1;
         };
       },
       "The copy of \"fe\\local.viv\" does not match the game's file.",
       {}},
      {"two faults at once: the first is told",
       [&](THost&) {
         memoryfs::FreeBytes() = 0;
         holder = std::make_unique<rtl::TFileStream>(rtl::TFileStream::OpenRead("/game/fe/local.viv"));
       },
       "\"fe\\local.viv\" is in use by another program.",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    holder.reset();
    THost host;
    host.resources.Add("MENU", testsupport::StoredZip({{".Install_Menu.bat", kScript},
                                                       {"frontEnglish.bin", "bank"},
                                                       {"menu.fsh", "texture"},
                                                       {"aidata.viv", "new ai"}}));
    c.fault(host);
    // The game folder byte for byte, its folders and attributes included.
    const auto snapshot = [] {
      std::map<std::string, std::string> nodes;
      for (const auto& [path, node] : memoryfs::Nodes())
        if (path.starts_with(kGame))
          nodes[path] = (node.folder ? "folder " : "file ") + std::to_string(node.attributes) + " " + node.data;
      return nodes;
    };
    const std::map<std::string, std::string> before = snapshot();
    EXPECT_TRUE(installer::RunInstallCommand(host));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(host.Met(), std::vector<std::string>{"Game files not kept"});
    EXPECT_NE(host.message.find(c.says), std::string::npos) << host.message;
    EXPECT_NE(host.message.find("\r\n/game\\Addons backup\r\n"), std::string::npos) << host.message;
    EXPECT_NE(
        host.message.find("Nothing has been unpacked, the script has not been started, and no game file has changed."),
        std::string::npos);
    for (const auto& [path, bytes] : kGameArchives) EXPECT_EQ(Text(path), bytes) << path;
    std::vector<std::string> kept;
    for (const std::string& path : FilesUnder(kKept)) {
      EXPECT_FALSE(path.ends_with(".keeping")) << path;
      if (path != kKept + "/preload") kept.push_back(path.substr(kKept.size()));
    }
    EXPECT_EQ(kept, c.kept);
    for (const std::string& path : kept) EXPECT_EQ(Text(kKept + path), kGameArchives.at(kGame + path));
    holder.reset();
  }
  rtl::SetEnvVar("TEMP", saved);
}

// Through the install command: a pack bringing the game's own nhl2009.exe has the
// game's kept before the unpack replaces it; a script line the reader cannot follow
// stops the install before anything is written, naming the line.
TEST_F(KeptOriginals, TheInstallKeepsBeforeTheUnpackAndStopsOnALineItCannotFollow) {
  const std::string saved = rtl::GetEnvVar("TEMP");
  rtl::SetEnvVar("TEMP", "/tmp");
  {
    THost host;
    host.resources.Add("MENU", testsupport::StoredZip({{".Install_Menu.bat", "echo.\r\n"}, {"nhl2009.exe", "new"}}));
    // The in-memory game folder is no folder to change into: the command ends there.
    EXPECT_THROW(installer::RunInstallCommand(host), rtl::EInOutError);
    EXPECT_TRUE(host.Met().empty());
    EXPECT_EQ(Text(kKept + "/top level/nhl2009.exe"), "the game");
    EXPECT_EQ(Text("/game/nhl2009.exe"), "new");
  }
  SetUp();
  {
    THost host;
    host.resources.Add("MENU",
                       testsupport::StoredZip(
                           {{".Install_Menu.bat", "echo.\r\ncd fe\r\nImpBIG /r local.viv\r\n"}, {"menu.fsh", "t"}}));
    std::map<std::string, std::string> before;
    for (const auto& [path, node] : memoryfs::Nodes())
      if (path.starts_with(kGame)) before[path] = node.data;
    EXPECT_TRUE(installer::RunInstallCommand(host));
    EXPECT_EQ(host.Met(), std::vector<std::string>{"Add-ons script not understood"});
    EXPECT_NE(host.message.find("Line 2: cd fe\r\n(\"cd\" changes the current folder"), std::string::npos)
        << host.message;
    std::map<std::string, std::string> after;
    for (const auto& [path, node] : memoryfs::Nodes())
      if (path.starts_with(kGame)) after[path] = node.data;
    EXPECT_EQ(after, before);
  }
  rtl::SetEnvVar("TEMP", saved);
}

}  // namespace

// Keeping the game files that the post-install script changes, over the in-memory file
// system: kept once, never again, put back byte for byte by the restore script, and
// every fault stops the install before the script with the game's archives unchanged.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "installer/install_command.h"
#include "installer/kept_originals.h"
#include "installer/restore_script.h"
#include "rtl/environment.h"
#include "rtl/file_copy.h"
#include "rtl/file_stream.h"
#include "rtl/file_system.h"
#include "tests/fuzz/memory_fs.h"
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
    for (const auto& [path, bytes] : kGameArchives) memoryfs::PutFile(path, bytes);
  }

  // Runs the restore script as the command interpreter would: each of its copy lines,
  // from the backup folder. Only the lines the installer writes are understood.
  void RunRestoreScript() {
    const std::string script = Text(kKept + "/Put back the game files.bat");
    ASSERT_NE(script, "<none>");
    size_t copies = 0;
    for (size_t from = 0, end; (end = script.find("\r\n", from)) != std::string::npos; from = end + 2) {
      const std::string line = script.substr(from, end - from);
      if (!line.starts_with("copy /b /y \"")) continue;
      const size_t a = line.find('"'), b = line.find('"', a + 1), c = line.find('"', b + 1), d = line.find('"', c + 1);
      ASSERT_NE(d, std::string::npos) << line;
      const std::string source = line.substr(a + 1, b - a - 1), target = line.substr(c + 1, d - c - 1);
      ASSERT_EQ(target, "..\\" + source) << line;
      ASSERT_EQ(rtl::CopyFileOver(kKept + "/" + source, kKept + "/" + target, nullptr), 0u) << line;
      ++copies;
    }
    EXPECT_GT(copies, 0u);
  }
};

TEST_F(KeptOriginals, KeptOnceAndPutBackByteForByte) {
  const std::vector<std::string> files = {"fe\\local.viv", "preload\\fboot.viv", "gamedata\\aidata.viv", "db\\db.viv"};
  int beats = 0;
  installer::TKeepOutcome first = installer::KeepOriginals(kGame, files, [&] { ++beats; });
  EXPECT_EQ(first.problem, "");
  // db\db.viv is not there: nothing to keep.
  EXPECT_EQ(first.copied, (std::vector<std::string>{"fe\\local.viv", "preload\\fboot.viv", "gamedata\\aidata.viv"}));
  EXPECT_GT(beats, 0);
  for (const auto& [path, bytes] : kGameArchives) EXPECT_EQ(Text(kKept + path.substr(kGame.size())), bytes) << path;
  EXPECT_EQ(FilesUnder(kKept).size(), 5u);  // the three, the read-me and the restore script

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
  const std::string text = installer::RestoreScriptText({"fe\\local.viv", "db\\50%off & (more).viv"});
  for (unsigned char c : text) EXPECT_LT(c, 0x80);
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    EXPECT_EQ(text[at - 1], '\r') << at;
  EXPECT_TRUE(text.ends_with("\r\n"));
  EXPECT_EQ(text.find(":\\"), std::string::npos);  // no drive
  EXPECT_NE(text.find("copy /b /y \"db\\50%%off & (more).viv\" \"..\\db\\50%%off & (more).viv\" >nul"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("All 2 kept game files are back"), std::string::npos);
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

TEST_F(KeptOriginals, TheScriptsGameFilesAreReadFromTheUnpackedScript) {
  memoryfs::PutFile("/tmp/menu.zip", testsupport::StoredZip({{".Install_Menu.bat", kScript}, {"menu.fsh", "t"}}));
  memoryfs::PutFile("/game/.Install_Menu.bat", kScript);
  // Read through the staged archive's open file, as the install command holds it.
  const payload::TStagedArchive archive{"/tmp/menu.zip", "", rtl::TFileStream::OpenRead("/tmp/menu.zip")};
  EXPECT_EQ(installer::FilesTheScriptChanges(kGame, ".Install_Menu.bat", archive),
            (std::vector<std::string>{"fe\\local.viv", "preload\\fboot.viv", "gamedata\\aidata.viv"}));
  // A post-install command that names no file: no script runs, nothing to keep.
  EXPECT_TRUE(installer::FilesTheScriptChanges(kGame, "Install_Menu.bat", archive).empty());
}

// Records what the install command asks of the window.
class THost final : public installer::TInstallHost {
public:
  std::string FolderText() override { return kGame; }
  std::vector<std::string> PayloadItems() override { return {"menu.zip"}; }
  std::string PostInstallCommand() override { return ".Install_Menu.bat"; }
  void ProcessMessages() override {}
  void ShowMessage(const std::string& caption, const std::string& text) override {
    log.push_back(caption);
    message = text;
  }
  void ShellOpen(const std::string& command) override { log.push_back("ShellOpen " + command); }
  void OpenWebPage(const std::string& url) override { log.push_back("OpenWebPage"); }
  payload::TResourceSource& Resources() override { return resources; }
  void KeepAnswering() override {
    if (onBeat) onBeat();
  }
  installer::TFolderRefusal FolderRefusal(const std::string&) override { return installer::TFolderRefusal::kNone; }
  bool RunsAsAdministrator() override { return false; }
  std::string FolderForAdministrator(const std::string& folder) override { return folder; }
  bool AskYesNo(const std::string& caption, const std::string&) override { return false; }
  bool AskYesNoDefaultNo(const std::string& caption, const std::string&) override {
    log.push_back(caption);
    return false;
  }
  bool RestartAsAdministrator(const std::string&) override { return false; }
  void EndProgram() override {}
  void BeginLongWork() override {}
  void ShowProgress(uint64_t, uint64_t) override {}
  void EndLongWork() override {}
  void OpenWebPageAsPlayer(const std::string&) override { log.push_back("OpenWebPage"); }

  testsupport::TMemoryResources resources;
  std::function<void()> onBeat;
  std::vector<std::string> log;
  std::string message;
};

TEST_F(KeptOriginals, EachFaultLeavesTheScriptUnstartedAndTheGameUnchanged) {
  const std::string saved = rtl::GetEnvVar("TEMP");
  rtl::SetEnvVar("TEMP", "/tmp");
  std::unique_ptr<rtl::TFileStream> holder;
  const struct {
    const char* what;
    std::function<void(THost&)> fault;
    const char* says;               // in the message, besides the folder and what follows
    std::vector<std::string> kept;  // complete copies that stay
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
       "The script may not change \"gamedata\\aidata.viv\"",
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
       {"/fe/local.viv"}},
      {"the disk filled by another program during a copy",
       [](THost& host) {
         host.onBeat = [] {
           if (memoryfs::Nodes().count(kKept + "/preload")) memoryfs::FreeBytes() = 10;
         };
       },
       "The drive ran out of space while copying \"preload\\fboot.viv\".",
       {"/fe/local.viv"}},
      {"a copy that does not match the game's file",
       [](THost& host) {
         // Once the copy is complete: a byte changes on its way to the disk.
         host.onBeat = [] {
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
    EXPECT_TRUE(installer::RunInstallCommand(host));
    EXPECT_EQ(host.log, std::vector<std::string>{"Game files not kept"});
    EXPECT_NE(host.message.find(c.says), std::string::npos) << host.message;
    EXPECT_NE(host.message.find("\r\n/game\\Addons backup\r\n"), std::string::npos) << host.message;
    EXPECT_NE(host.message.find("The script has not been started, and no game file has changed."), std::string::npos);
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

}  // namespace

// The install command over a recording host, in-memory payload resources and the real
// file system, temporary directory and current directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "installer/install_command.h"
#include "payload/staging.h"
#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "tests/support/memory_resources.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

namespace {

using installer::RunInstallCommand;

// Records every call in order; the folder box and lists are plain fields.
class TRecordingHost final : public installer::TInstallHost {
public:
  std::string FolderText() override {
    log.push_back("FolderText");
    return folder;
  }
  std::vector<std::string> PayloadItems() override {
    log.push_back("PayloadItems");
    return items;
  }
  std::string PostInstallCommand() override { return command; }
  void ProcessMessages() override {
    log.push_back("ProcessMessages");
    if (onProcessMessages) onProcessMessages();
  }
  void ShowMessage(const std::string& caption, const std::string& text) override {
    log.push_back("ShowMessage " + caption + " | " + text);
  }
  void ShellOpen(const std::string& file) override {
    log.push_back("ShellOpen " + file);
    shellDirectory = std::filesystem::current_path();
  }
  void OpenWebPage(const std::string& url) override { log.push_back("OpenWebPage " + url); }
  payload::TResourceSource& Resources() override { return resources; }
  // Not logged: how often it comes is the extractor's business.
  void KeepAnswering() override {
    ++beats;
    if (onKeepAnswering) onKeepAnswering();
  }
  bool FolderRefusesWrites(const std::string& f) override {
    log.push_back("FolderRefusesWrites " + f);
    return refusesWrites;
  }
  bool AskYesNo(const std::string& caption, const std::string& text) override {
    log.push_back("AskYesNo " + caption);
    question = text;
    return answerYes;
  }
  bool AskYesNoDefaultNo(const std::string& caption, const std::string& text) override {
    log.push_back("AskYesNoDefaultNo " + caption);
    gameQuestion = text;
    return installAnyway;
  }
  bool RestartAsAdministrator(const std::string& f) override {
    log.push_back("RestartAsAdministrator " + f);
    return restartStarts;
  }
  void EndProgram() override { log.push_back("EndProgram"); }

  // The calls other than reads of the folder box.
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    for (const auto& s : log)
      if (s != "FolderText") out.push_back(s);
    return out;
  }
  int FolderReads() const {
    int n = 0;
    for (const auto& s : log) n += s == "FolderText";
    return n;
  }

  std::string folder;
  std::vector<std::string> items{"menu.zip"};
  std::string command = ".Install_Menu.bat";
  testsupport::TMemoryResources resources;
  std::function<void()> onProcessMessages;
  std::function<void()> onKeepAnswering;
  int beats = 0;
  bool refusesWrites = false;
  bool answerYes = false;
  bool restartStarts = false;
  bool installAnyway = false;
  std::string question;
  std::string gameQuestion;
  std::vector<std::string> log;
  std::filesystem::path shellDirectory;
};

const std::string kThankYou = "ShowMessage Thank you | Thanks for Addons install - Tarvo Addons";
const std::string kWebPage = "OpenWebPage https://example.org/tarvo-addons";

class InstallCommandTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedTemp = rtl::GetEnvVar("TEMP");
    rtl::SetEnvVar("TEMP", tempDir.Text());
    std::filesystem::create_directory(game.Path() / "NHL 09");
    testsupport::WriteFile(GamePath() / "nhl2009.exe", "the game");
    host.folder = (game / "NHL 09");
    menuZip = testsupport::StoredZip({{".Install_Menu.bat", "@echo menu\r\n"},
                               {"menu/logo.fsh", std::string("\x00\x01\x02", 3)}});
    host.resources.Add("MENU", menuZip);
  }
  void TearDown() override {
    rtl::ChangeDir(savedDir);
    rtl::SetEnvVar("TEMP", savedTemp);
  }
  std::filesystem::path GamePath() const { return game.Path() / "NHL 09"; }
  // The names in the game folder, sorted.
  std::vector<std::string> GameListing() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(GamePath()))
      names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Probe() const { return "FolderRefusesWrites " + host.folder; }

  std::string savedDir = rtl::GetCurrentDir();
  std::string savedTemp;
  testsupport::TTempFolder tempDir;
  testsupport::TTempFolder game;
  std::string menuZip;
  TRecordingHost host;
};

TEST_F(InstallCommandTest, InstallsIntoAnExistingFolder) {
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions(),
            (std::vector<std::string>{"PayloadItems", Probe(), "ProcessMessages",
                                      "ShellOpen .Install_Menu.bat", kThankYou, kWebPage}));
  EXPECT_EQ(testsupport::ReadFile(tempDir.Path() / "menu.zip"), menuZip);
  EXPECT_EQ(testsupport::ReadFile(GamePath() / ".Install_Menu.bat"), "@echo menu\r\n");
  EXPECT_EQ(testsupport::ReadFile(GamePath() / "menu" / "logo.fsh"), std::string("\x00\x01\x02", 3));
  // The script is started from the game folder, which stays the current directory.
  EXPECT_EQ(host.shellDirectory, GamePath());
  EXPECT_EQ(std::filesystem::current_path(), GamePath());
}

TEST_F(InstallCommandTest, TrailingBackslashIsAccepted) {
  host.folder += "\\";
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_TRUE(std::filesystem::exists(GamePath() / ".Install_Menu.bat"));
  EXPECT_EQ(host.shellDirectory, GamePath());
}

TEST_F(InstallCommandTest, StagesEveryItemButExtractsOnlyTheFirst) {
  host.items = {"menu.zip", "extra.zip"};
  host.resources.Add("EXTRA", testsupport::StoredZip({{"extra.txt", "extra"}}));
  RunInstallCommand(host);
  EXPECT_TRUE(std::filesystem::exists(tempDir.Path() / "extra.zip"));
  EXPECT_FALSE(std::filesystem::exists(GamePath() / "extra.txt"));
  EXPECT_TRUE(std::filesystem::exists(GamePath() / ".Install_Menu.bat"));
  EXPECT_EQ(host.Actions()[2], "ProcessMessages");
  EXPECT_EQ(host.Actions()[3], "ProcessMessages");
}

TEST_F(InstallCommandTest, MissingFolderShowsTheWarningAfterStaging) {
  const struct { std::string folder; } cases[] = {
      {""}, {(game / "missing")}, {(game / "a file")},
  };
  testsupport::WriteFile(game.Path() / "a file", "x");
  for (const auto& c : cases) {
    host.log.clear();
    std::filesystem::remove(tempDir.Path() / "menu.zip");
    host.folder = c.folder;
    EXPECT_TRUE(RunInstallCommand(host));
    EXPECT_EQ(host.Actions(),
              (std::vector<std::string>{"PayloadItems", "ProcessMessages",
                                        "ShowMessage Warging | Directory " + c.folder +
                                            " not exist!"}));
    EXPECT_TRUE(std::filesystem::exists(tempDir.Path() / "menu.zip"));
  }
  EXPECT_EQ(installer::MissingFolderText(""), "Directory  not exist!");
  EXPECT_FALSE(std::filesystem::exists(game.Path() / "missing"));
  EXPECT_EQ(rtl::GetCurrentDir(), savedDir);
}

TEST_F(InstallCommandTest, StagingErrorEndsBeforeTheFolderTest) {
  host.items = {"other.zip"};
  EXPECT_THROW(RunInstallCommand(host), rtl::EResNotFound);
  // Only the write test before staging has read the folder box.
  EXPECT_EQ(host.FolderReads(), 1);
  EXPECT_EQ(host.Actions(), (std::vector<std::string>{"PayloadItems", Probe()}));
}

TEST_F(InstallCommandTest, ExtractionErrorEndsTheCommand) {
  host.resources.Add("MENU", "this is no zip archive");
  EXPECT_THROW(RunInstallCommand(host), rtl::EZipError);
  EXPECT_EQ(host.Actions(),
            (std::vector<std::string>{"PayloadItems", Probe(), "ProcessMessages"}));
  EXPECT_EQ(rtl::GetCurrentDir(), savedDir);
  // The window stays usable: the next press runs again.
  host.resources.Add("MENU", menuZip);
  host.log.clear();
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions().back(), kWebPage);
}

TEST_F(InstallCommandTest, PressDuringTheMessagePassIsIgnored) {
  std::vector<bool> nested;
  host.onProcessMessages = [&] { nested.push_back(RunInstallCommand(host)); };
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(nested, std::vector<bool>{false});
  EXPECT_EQ(host.Actions(),
            (std::vector<std::string>{"PayloadItems", Probe(), "ProcessMessages",
                                      "ShellOpen .Install_Menu.bat", kThankYou, kWebPage}));
}

TEST_F(InstallCommandTest, RelativeFolderFollowsTheLastInstall) {
  RunInstallCommand(host);
  std::filesystem::create_directory(GamePath() / "NHL 09");
  testsupport::WriteFile(GamePath() / "NHL 09" / "nhl2009.exe", "the game");
  host.folder = "NHL 09";
  host.log.clear();
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_TRUE(std::filesystem::exists(GamePath() / "NHL 09" / ".Install_Menu.bat"));
  EXPECT_EQ(host.shellDirectory, GamePath() / "NHL 09");
}

TEST_F(InstallCommandTest, EmptyPayloadListReportsTheMissingItem) {
  host.items.clear();
  try {
    RunInstallCommand(host);
    FAIL();
  } catch (const rtl::Exception& e) {
    EXPECT_EQ(e.Message(), "List index (0) out of bounds");
  }
  EXPECT_EQ(host.Actions(), (std::vector<std::string>{"PayloadItems", Probe()}));
}

// A game folder under Program Files without administrator rights: the player is told
// before anything is staged, and may start the installer again as administrator.
TEST_F(InstallCommandTest, FolderThatRefusesWritesStopsBeforeStagingWithTheOffer) {
  // The new instance gets the folder in the box, to propose it in turn.
  const std::string restart = "RestartAsAdministrator " + host.folder;
  const struct {
    const char* what;
    bool answerYes;
    bool restartStarts;
    std::vector<std::string> after;  // what follows the question
  } cases[] = {
      {"declined", false, false, {}},
      {"accepted", true, true, {restart, "EndProgram"}},
      // The system's own prompt declined, or the shell could not start it: this run stays.
      {"accepted, not started", true, false, {restart}},
  };
  host.refusesWrites = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.log.clear();
    host.answerYes = c.answerYes;
    host.restartStarts = c.restartStarts;
    EXPECT_TRUE(RunInstallCommand(host));
    std::vector<std::string> expected{"PayloadItems", Probe(),
                                      "AskYesNo Administrator rights needed"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(host.Actions(), expected);
    EXPECT_FALSE(std::filesystem::exists(tempDir.Path() / "menu.zip")) << "staged";
    EXPECT_EQ(GameListing(), std::vector<std::string>{"nhl2009.exe"});
    EXPECT_EQ(rtl::GetCurrentDir(), savedDir);
    EXPECT_EQ(host.beats, 0);
  }
  // The folder as the box holds it, and what the player has to do.
  EXPECT_NE(host.question.find("\r\n" + host.folder + "\r\n"), std::string::npos) << host.question;
  EXPECT_NE(host.question.find("must run as administrator"), std::string::npos);
  // Asked again on the next press: nothing is remembered.
  host.log.clear();
  host.answerYes = false;
  RunInstallCommand(host);
  EXPECT_EQ(host.Actions().back(), "AskYesNo Administrator rights needed");
}

// The window is kept answering all through the long writes, while nothing is dispatched
// between staging's one message pass and the dialogs.
TEST_F(InstallCommandTest, KeepsAnsweringDuringStagingAndExtraction) {
  // Stored, so that staging writes several pieces and the extractor several blocks.
  const std::string big(5 * payload::kStagingPieceSize + 7, 'x');
  menuZip = testsupport::StoredZip({{"a.fsh", big}, {"b.fsh", "b"}, {".Install_Menu.bat", "@echo\r\n"}});
  host.resources.Add("MENU", menuZip);
  const std::filesystem::path staged = tempDir.Path() / "menu.zip";
  // At each beat: the step the command is in (the last thing it asked of the host) and
  // how far the disk has got.
  int whileStaging = 0, whileExtracting = 0;
  host.onKeepAnswering = [&] {
    const std::string last = host.Actions().back();
    std::error_code ec;
    if (last == Probe() && std::filesystem::file_size(staged, ec) < menuZip.size())
      ++whileStaging;
    if (last == "ProcessMessages" && std::filesystem::exists(GamePath() / "a.fsh") &&
        !std::filesystem::exists(GamePath() / ".Install_Menu.bat"))
      ++whileExtracting;
  };
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_GE(whileStaging, 4);
  EXPECT_GE(whileExtracting, 4);
  EXPECT_EQ(testsupport::ReadFile(GamePath() / "a.fsh"), big);
  EXPECT_EQ(host.Actions(),
            (std::vector<std::string>{"PayloadItems", Probe(), "ProcessMessages",
                                      "ShellOpen .Install_Menu.bat", kThankYou, kWebPage}));
}

// A folder without nhl2009.exe (a typo, the default on a PC without the game there,
// Documents): asked before the first write, No being the default.
TEST_F(InstallCommandTest, FolderWithoutTheGameIsInstalledIntoOnlyAfterYes) {
  const std::string ask = "AskYesNoDefaultNo Not the NHL 09 folder?";
  const struct {
    const char* what;
    bool exeIsFolder;
    bool answer;
    std::vector<std::string> after;  // what follows the question
  } cases[] = {
      {"No", false, false, {}},
      {"nhl2009.exe a folder, No", true, false, {}},
      {"Yes", false, true, {"ShellOpen .Install_Menu.bat", kThankYou, kWebPage}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(GamePath());
    std::filesystem::create_directory(GamePath());
    if (c.exeIsFolder) std::filesystem::create_directory(GamePath() / "nhl2009.exe");
    host.log.clear();
    host.installAnyway = c.answer;
    EXPECT_TRUE(RunInstallCommand(host));
    std::vector<std::string> expected{"PayloadItems", Probe(), "ProcessMessages", ask};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(host.Actions(), expected);
    EXPECT_EQ(std::filesystem::exists(GamePath() / ".Install_Menu.bat"), c.answer);
    EXPECT_EQ(rtl::GetCurrentDir() == savedDir, !c.answer);
    rtl::ChangeDir(savedDir);
  }
  EXPECT_NE(host.gameQuestion.find("\r\n" + host.folder + "\r\n"), std::string::npos) << host.gameQuestion;
  EXPECT_NE(host.gameQuestion.find("no nhl2009.exe"), std::string::npos);
}

// The game files the unpacked script will change are kept before it starts, once: a
// later install, after the script changed them, keeps the first copies.
TEST_F(InstallCommandTest, KeepsTheGameFilesTheScriptChangesOnce) {
  host.resources.Add("MENU", testsupport::StoredZip({
                                 {".Install_Menu.bat", "ImpBIG /i fe\\local.viv a.fsh a.fsh /c\r\n"
                                                       "copy aidata.viv gamedata\\\r\ndel a.fsh\r\n"},
                                 {"a.fsh", "texture"},
                                 {"aidata.viv", "new ai"},
                             }));
  std::filesystem::create_directories(GamePath() / "fe");
  std::filesystem::create_directories(GamePath() / "gamedata");
  testsupport::WriteFile(GamePath() / "fe" / "local.viv", "game's local.viv");
  testsupport::WriteFile(GamePath() / "gamedata" / "aidata.viv", "game's aidata.viv");
  const std::filesystem::path kept = GamePath() / "Addons backup";

  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions().back(), kWebPage);
  EXPECT_EQ(testsupport::ReadFile(kept / "fe" / "local.viv"), "game's local.viv");
  EXPECT_EQ(testsupport::ReadFile(kept / "gamedata" / "aidata.viv"), "game's aidata.viv");
  const std::string restore = testsupport::ReadFile(kept / "Put back the game files.bat");
  EXPECT_NE(restore.find("copy /b /y \"fe\\local.viv\" \"..\\fe\\local.viv\""), std::string::npos) << restore;
  EXPECT_NE(testsupport::ReadFile(kept / "README.txt").find("To go back"), std::string::npos);

  // What the script did, and an install after it.
  testsupport::WriteFile(GamePath() / "fe" / "local.viv", "changed by the add-ons");
  testsupport::WriteFile(GamePath() / "gamedata" / "aidata.viv", "new ai");
  host.log.clear();
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions().back(), kWebPage);
  EXPECT_EQ(testsupport::ReadFile(kept / "fe" / "local.viv"), "game's local.viv");
  EXPECT_EQ(testsupport::ReadFile(kept / "gamedata" / "aidata.viv"), "game's aidata.viv");
  EXPECT_EQ(testsupport::ReadFile(kept / "Put back the game files.bat"), restore);
}

}  // namespace

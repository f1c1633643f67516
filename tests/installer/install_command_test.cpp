// The install command over a recording host, in-memory payload resources and the real
// file system, temporary directory and current directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "installer/install_command.h"
#include "payload/staging.h"
#include "rtl/sha256.h"
#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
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
    if (onShellOpen) onShellOpen();
  }
  void OpenWebPage(const std::string& url) override { log.push_back("OpenWebPage " + url); }
  payload::TResourceSource& Resources() override { return resources; }
  // Not logged: how often it comes is the extractor's business.
  void KeepAnswering() override {
    ++beats;
    if (onKeepAnswering) onKeepAnswering();
  }
  installer::TFolderRefusal FolderRefusal(const std::string& f) override {
    log.push_back("FolderRefusal " + f);
    return refusal;
  }
  // Questions of state, not logged.
  bool RunsAsAdministrator() override { return administrator; }
  std::string FolderForAdministrator(const std::string& f) override { return handOn.value_or(f); }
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
  void BeginLongWork() override { log.push_back("BeginLongWork"); }
  // Not logged: how often it comes is the extractor's business.
  void ShowProgress(uint64_t done, uint64_t total) override { progress.push_back({done, total}); }
  void EndLongWork() override { log.push_back("EndLongWork"); }
  void OpenWebPageAsPlayer(const std::string& url) override { log.push_back("OpenWebPageAsPlayer " + url); }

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
  std::function<void()> onShellOpen;
  int beats = 0;
  installer::TFolderRefusal refusal = installer::TFolderRefusal::kNone;
  bool administrator = false;
  std::optional<std::string> handOn;  // unset: the folder as it is
  std::vector<std::pair<uint64_t, uint64_t>> progress;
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
    // Put back afterwards as a folder that exists: an empty TEMP left behind would fail
    // the next test's temporary folders when the cases run in one process.
    savedTemp = rtl::GetEnvVar("TEMP");
    if (savedTemp.empty()) savedTemp = testsupport::Utf8FromPath(std::filesystem::temp_directory_path());
    rtl::SetEnvVar("TEMP", tempDir.Text());
    std::filesystem::create_directory(game.Path() / "NHL 09");
    testsupport::WriteFile(GamePath() / "nhl2009.exe", "the game");
    host.folder = (game / "NHL 09");
    menuZip = testsupport::StoredZip(
        {{".Install_Menu.bat", "@echo menu\r\n"}, {"menu/logo.fsh", std::string("\x00\x01\x02", 3)}});
    host.resources.Add("MENU", menuZip);
  }
  void TearDown() override {
    rtl::ChangeDir(savedDir);
    rtl::SetEnvVar("TEMP", savedTemp);
  }
  std::filesystem::path GamePath() const { return game.Path() / "NHL 09"; }
  std::string Probe() const { return "FolderRefusal " + host.folder; }
  // What a whole install asks of the host, in order.
  std::vector<std::string> WholeInstall() const {
    return {"PayloadItems", Probe(),   "BeginLongWork", "ProcessMessages", "ShellOpen .Install_Menu.bat",
            "EndLongWork",  kThankYou, kWebPage};
  }
  // The names in the game folder, sorted.
  std::vector<std::string> GameListing() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(GamePath()))
      names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string savedDir = rtl::GetCurrentDir();
  std::string savedTemp;
  testsupport::TTempFolder tempDir;
  testsupport::TTempFolder game;
  std::string menuZip;
  TRecordingHost host;
};

TEST_F(InstallCommandTest, InstallsIntoAnExistingFolder) {
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions(), WholeInstall());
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
  EXPECT_EQ(host.Actions()[3], "ProcessMessages");
  EXPECT_EQ(host.Actions()[4], "ProcessMessages");
}

TEST_F(InstallCommandTest, MissingFolderShowsTheWarningAfterStaging) {
  const struct {
    std::string folder;
  } cases[] = {
      {""},
      {(game / "missing")},
      {(game / "a file")},
  };
  testsupport::WriteFile(game.Path() / "a file", "x");
  for (const auto& c : cases) {
    host.log.clear();
    std::filesystem::remove(tempDir.Path() / "menu.zip");
    host.folder = c.folder;
    EXPECT_TRUE(RunInstallCommand(host));
    // The work is over before the box: it waits for the player.
    EXPECT_EQ(host.Actions(),
              (std::vector<std::string>{"PayloadItems", "BeginLongWork", "ProcessMessages", "EndLongWork",
                                        "ShowMessage Warging | Directory " + c.folder + " not exist!"}));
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
  EXPECT_EQ(host.Actions(), (std::vector<std::string>{"PayloadItems", Probe(), "BeginLongWork", "EndLongWork"}));
}

TEST_F(InstallCommandTest, ExtractionErrorEndsTheCommand) {
  host.resources.Add("MENU", "this is no zip archive");
  EXPECT_THROW(RunInstallCommand(host), rtl::EZipError);
  // The error leaves the long work ended, before the exception display shows it.
  EXPECT_EQ(host.Actions(),
            (std::vector<std::string>{"PayloadItems", Probe(), "BeginLongWork", "ProcessMessages", "EndLongWork"}));
  EXPECT_EQ(rtl::GetCurrentDir(), savedDir);
  // The window stays usable: the next press runs again.
  host.resources.Add("MENU", menuZip);
  host.log.clear();
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions().back(), kWebPage);
}

// The digest recorded beside the payload: a damaged download is told as such after
// staging, and nothing in the game folder changes. Without a digest nothing is checked.
TEST_F(InstallCommandTest, ADamagedInstallerChangesNothing) {
  rtl::TSha256 sha;
  sha.Update(menuZip.data(), menuZip.size());
  const std::string digest = rtl::TSha256::Hex(sha.Finish());
  std::string flipped = menuZip;
  flipped[flipped.size() / 2] ^= 0x01;
  struct TCase {
    std::string title;
    std::string menu;
    std::optional<std::string> digest;
    bool damaged;
  };
  const TCase cases[] = {
      {"the digest of the payload", menuZip, digest, false},
      {"no digest", menuZip, std::nullopt, false},
      {"one byte flipped in the payload", flipped, digest, true},
      {"a digest in capitals", menuZip,
       [&] {
         std::string upper = digest;
         for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return upper;
       }(),
       true},
      {"a damaged digest", menuZip, digest.substr(1) + "0", true},
      {"an empty digest", menuZip, std::string(), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.title);
    testsupport::TTempFolder gameFolder;
    testsupport::WriteFile(gameFolder.Path() / "nhl2009.exe", "the game");
    TRecordingHost h;
    h.folder = testsupport::Utf8FromPath(gameFolder.Path());
    h.resources.Add("MENU", c.menu);
    if (c.digest) h.resources.Add("MENU_SHA256", *c.digest);
    EXPECT_TRUE(RunInstallCommand(h));
    const bool installed = std::filesystem::exists(gameFolder.Path() / ".Install_Menu.bat");
    if (c.damaged) {
      EXPECT_EQ(h.Actions(),
                (std::vector<std::string>{
                    "PayloadItems", "FolderRefusal " + h.folder, "BeginLongWork", "ProcessMessages", "EndLongWork",
                    "ShowMessage Damaged installer | " + installer::DamagedInstallerText("menu.zip")}));
      EXPECT_EQ(testsupport::ReadFile(gameFolder.Path() / "nhl2009.exe"), "the game");
      EXPECT_EQ(
          std::distance(std::filesystem::directory_iterator(gameFolder.Path()), std::filesystem::directory_iterator()),
          1);
    } else {
      EXPECT_TRUE(installed);
      EXPECT_EQ(h.Actions().back(), kWebPage);
    }
    rtl::ChangeDir(savedDir);
  }
}

TEST_F(InstallCommandTest, PressDuringTheMessagePassIsIgnored) {
  std::vector<bool> nested;
  host.onProcessMessages = [&] { nested.push_back(RunInstallCommand(host)); };
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(nested, std::vector<bool>{false});
  EXPECT_EQ(host.Actions(), WholeInstall());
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
  EXPECT_EQ(host.Actions(), (std::vector<std::string>{"PayloadItems", Probe(), "BeginLongWork", "EndLongWork"}));
}

// An existing game folder that refuses new files stops the command before anything is
// staged. Starting again as administrator is offered only where it can help: access
// denied to a program without those rights, on a drive the new instance can see.
TEST_F(InstallCommandTest, FolderThatRefusesWritesStopsBeforeStaging) {
  using installer::TFolderRefusal;
  const std::string unc = "\\\\server\\games\\NHL 09";
  const std::string offer = "AskYesNo Administrator rights needed";
  const std::string plain = "ShowMessage Game folder cannot be written | ";
  const struct {
    const char* what;
    TFolderRefusal refusal;
    bool administrator;
    std::optional<std::string> handOn;
    bool answerYes, restartStarts;
    std::vector<std::string> after;  // what follows the write test
  } cases[] = {
      {"write-protected medium",
       TFolderRefusal::kWriteProtected,
       false,
       {},
       true,
       true,
       {plain + installer::WriteProtectedText(host.folder)}},
      {"write-protected, as administrator",
       TFolderRefusal::kWriteProtected,
       true,
       {},
       true,
       true,
       {plain + installer::WriteProtectedText(host.folder)}},
      // Each Yes would start an instance that asks again.
      {"refused to an administrator",
       TFolderRefusal::kAccessDenied,
       true,
       {},
       true,
       true,
       {plain + installer::RefusedToAdministratorText(host.folder)}},
      {"a network drive the new instance would not see",
       TFolderRefusal::kAccessDenied,
       false,
       std::string(),
       true,
       true,
       {plain + installer::NetworkDriveText(host.folder)}},
      {"declined", TFolderRefusal::kAccessDenied, false, {}, false, false, {offer}},
      // The new instance gets the folder in the form it can open, to propose in turn.
      {"accepted",
       TFolderRefusal::kAccessDenied,
       false,
       unc,
       true,
       true,
       {offer, "RestartAsAdministrator " + unc, "EndProgram"}},
      {"accepted, the folder as it is",
       TFolderRefusal::kAccessDenied,
       false,
       {},
       true,
       true,
       {offer, "RestartAsAdministrator " + host.folder, "EndProgram"}},
      // The system's own prompt declined, or the shell could not start it: this run stays.
      {"accepted, not started",
       TFolderRefusal::kAccessDenied,
       false,
       {},
       true,
       false,
       {offer, "RestartAsAdministrator " + host.folder}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.log.clear();
    host.refusal = c.refusal;
    host.administrator = c.administrator;
    host.handOn = c.handOn;
    host.answerYes = c.answerYes;
    host.restartStarts = c.restartStarts;
    EXPECT_TRUE(RunInstallCommand(host));
    std::vector<std::string> expected{"PayloadItems", Probe()};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(host.Actions(), expected);
    EXPECT_FALSE(std::filesystem::exists(tempDir.Path() / "menu.zip")) << "staged";
    EXPECT_EQ(GameListing(), std::vector<std::string>{"nhl2009.exe"});
    EXPECT_EQ(rtl::GetCurrentDir(), savedDir);
    EXPECT_EQ(host.beats, 0);
  }
  // Each message names the folder as the box holds it and what went wrong.
  const struct {
    std::string text;
    const char* why;
  } texts[] = {{host.question, "must run as administrator"},
               {installer::WriteProtectedText(host.folder), "write-protected"},
               {installer::RefusedToAdministratorText(host.folder), "runs as administrator already"},
               {installer::NetworkDriveText(host.folder), "network drive"}};
  for (const auto& t : texts) {
    EXPECT_NE(t.text.find("\r\n" + host.folder + "\r\n"), std::string::npos) << t.text;
    EXPECT_NE(t.text.find(t.why), std::string::npos) << t.text;
  }
  // Asked again on the next press: nothing is remembered.
  host.log.clear();
  host.refusal = installer::TFolderRefusal::kAccessDenied;
  host.administrator = false;
  host.handOn.reset();
  host.answerYes = false;
  RunInstallCommand(host);
  EXPECT_EQ(host.Actions().back(), offer);
}

// Started as administrator, the install opens the maker's page as the player would.
TEST_F(InstallCommandTest, AnAdministratorOpensTheWebPageAsThePlayer) {
  host.administrator = true;
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions().back(), "OpenWebPageAsPlayer https://example.org/tarvo-addons");
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), kWebPage), 0);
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
    if (last == "BeginLongWork" && std::filesystem::file_size(staged, ec) < menuZip.size()) ++whileStaging;
    if (last == "ProcessMessages" && std::filesystem::exists(GamePath() / "a.fsh") &&
        !std::filesystem::exists(GamePath() / ".Install_Menu.bat"))
      ++whileExtracting;
  };
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_GE(whileStaging, 4);
  EXPECT_GE(whileExtracting, 4);
  EXPECT_EQ(testsupport::ReadFile(GamePath() / "a.fsh"), big);
  EXPECT_EQ(host.Actions(), WholeInstall());
  // The extraction's progress, told while it runs: whole entries out of all of them,
  // never going back, and all of them at the end.
  ASSERT_FALSE(host.progress.empty());
  for (size_t i = 0; i < host.progress.size(); ++i) {
    EXPECT_EQ(host.progress[i].second, 3u);
    if (i > 0) {
      EXPECT_GE(host.progress[i].first, host.progress[i - 1].first);
    }
  }
  EXPECT_EQ(host.progress.front().first, 0u);
  EXPECT_EQ(host.progress.back().first, 3u);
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
      {"Yes", false, true, {"BeginLongWork", "ShellOpen .Install_Menu.bat", "EndLongWork", kThankYou, kWebPage}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(GamePath());
    std::filesystem::create_directory(GamePath());
    if (c.exeIsFolder) std::filesystem::create_directory(GamePath() / "nhl2009.exe");
    host.log.clear();
    host.installAnyway = c.answer;
    EXPECT_TRUE(RunInstallCommand(host));
    // The work pauses for the question, and goes on after Yes.
    std::vector<std::string> expected{"PayloadItems", Probe(), "BeginLongWork", "ProcessMessages", "EndLongWork", ask};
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

// Any program the player runs may watch the temporary folder (for the instance started
// again as administrator too, which shares the player's). Whatever it does to the staged
// archive once staging has written it, after the digest check or while the extraction
// runs, the archive the digest vouched for is the one unpacked and the one the script's
// list is read from. Some of the attempts are refused (Windows refuses all of them
// while the file is open); where one goes through, it changes only what the name means.
TEST_F(InstallCommandTest, AnArchiveSwappedAfterStagingIsNeverRead) {
  rtl::TSha256 sha;
  sha.Update(menuZip.data(), menuZip.size());
  host.resources.Add("MENU_SHA256", rtl::TSha256::Hex(sha.Finish()));
  const std::string other = testsupport::StoredZip({{".Install_Menu.bat", "@echo other\r\n"}, {"other.fsh", "o"}});
  const std::filesystem::path staged = tempDir.Path() / "menu.zip";
  const std::filesystem::path planted = tempDir.Path() / "planted.zip";
  const struct {
    const char* what;
    std::function<void()> attack;
  } cases[] = {
      {"another archive renamed over it",
       [&] {
         testsupport::WriteFile(planted, other);
         std::error_code ec;
         std::filesystem::rename(planted, staged, ec);
       }},
      {"removed and written again",
       [&] {
         std::error_code ec;
         if (std::filesystem::remove(staged, ec)) testsupport::WriteFile(staged, other);
       }},
      {"opened for writing and overwritten",
       [&] {
         try {
           if (std::optional<rtl::TFileStream> f = rtl::TFileStream::OpenToReplace(testsupport::Utf8FromPath(staged)))
             f->WriteBuffer(other.data(), other.size());
         } catch (const rtl::EStreamError&) {
         }
       }},
      {"created over",
       [&] {
         try {
           rtl::TFileStream f = rtl::TFileStream::Create(testsupport::Utf8FromPath(staged));
           f.WriteBuffer(other.data(), other.size());
         } catch (const rtl::EStreamError&) {
         }
       }},
  };
  for (const auto& c : cases) {
    for (const bool duringExtraction : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (duringExtraction ? ", during the extraction" : ", after staging"));
      std::filesystem::remove_all(GamePath());
      std::filesystem::create_directory(GamePath());
      testsupport::WriteFile(GamePath() / "nhl2009.exe", "the game");
      host.log.clear();
      int attacks = 0;
      const auto attack = [&] {
        c.attack();
        ++attacks;
      };
      host.onProcessMessages = [&] {
        if (!duringExtraction) attack();
      };
      host.onKeepAnswering = [&] {
        if (duringExtraction && std::filesystem::exists(GamePath() / ".Install_Menu.bat")) attack();
      };
      EXPECT_TRUE(RunInstallCommand(host));
      EXPECT_GE(attacks, 1);
      EXPECT_EQ(host.Actions(), WholeInstall());
      EXPECT_EQ(GameListing(), (std::vector<std::string>{".Install_Menu.bat", "menu", "nhl2009.exe"}));
      EXPECT_EQ(testsupport::ReadFile(GamePath() / ".Install_Menu.bat"), "@echo menu\r\n");
      rtl::ChangeDir(savedDir);
    }
  }
}

// The script may use the other staged archives, with tools that open them for writing
// or share them with readers only: the installer has let all of them go when it starts.
TEST_F(InstallCommandTest, TheScriptFindsTheStagedArchivesFree) {
  host.items = {"menu.zip", "extra.zip"};
  host.resources.Add("EXTRA", testsupport::StoredZip({{"extra.fsh", "x"}}));
  std::vector<std::string> free;
  host.onShellOpen = [&] {
    for (const std::string& item : host.items) {
      try {
        if (rtl::TFileStream::OpenToReplace(testsupport::Utf8FromPath(tempDir.Path() / item))) free.push_back(item);
      } catch (const rtl::EStreamError&) {
      }
    }
  };
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(free, host.items);
}

}  // namespace

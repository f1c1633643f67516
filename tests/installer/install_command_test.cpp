// The install command over a recording host, in-memory payload resources and the real
// file system, temporary directory and current directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "installer/install_command.h"
#include "installer/post_install_script.h"
#include "payload/staging.h"
#include "rtl/sha256.h"
#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "tests/installer/recording_host.h"
#include "tests/support/memory_resources.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

namespace {

using installer::RunInstallCommand;
using installer_test::TRecordingHost;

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
    return {"PayloadItems", Probe(), "BeginLongWork", "ProcessMessages", "EndLongWork", "RunScript .Install_Menu.bat",
            kThankYou,      kWebPage};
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
    EXPECT_EQ(host.Actions(), (std::vector<std::string>{
                                  "PayloadItems", "BeginLongWork", "ProcessMessages", "EndLongWork", "FailureShown",
                                  "ShowMessage Warging | Directory " + c.folder + " not exist!", "FailureGone"}));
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
                    "FailureShown", "ShowError Damaged installer | " + installer::DamagedInstallerText("menu.zip"),
                    "FailureGone"}));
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

// From the press of OK to the end of the command, its message pass, boxes and script
// included, the window's controls rest; on every way out they wake again.
TEST_F(InstallCommandTest, ControlsRestWhileTheCommandRuns) {
  testsupport::WriteFile(game.Path() / "a file", "x");
  std::filesystem::create_directory(game.Path() / "no game");
  const struct {
    const char* what;
    std::function<void(TRecordingHost&)> set;
  } cases[] = {
      {"a whole install", [](TRecordingHost&) {}},
      {"a missing folder", [&](TRecordingHost& h) { h.folder = game / "a file"; }},
      {"a folder without the game, Yes",
       [&](TRecordingHost& h) {
         h.folder = game / "no game";
         h.installAnyway = true;
       }},
      {"the offer", [](TRecordingHost& h) { h.refusal = installer::TFolderRefusal::kAccessDenied; }},
      {"a failed extraction", [](TRecordingHost& h) { h.resources.Add("MENU", "this is no zip archive"); }},
      {"a failed staging", [](TRecordingHost& h) { h.items = {"other.zip"}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TRecordingHost h;
    h.folder = host.folder;
    h.resources.Add("MENU", menuZip);
    c.set(h);
    try {
      RunInstallCommand(h);
    } catch (const rtl::Exception&) {
    }
    EXPECT_EQ(h.awakeCalls, 0) << "a message pass, box or script with the controls awake";
    EXPECT_EQ(h.restMismatches, 0);
    EXPECT_FALSE(h.atRest) << "still resting after the command";
    rtl::ChangeDir(savedDir);
  }
}

// The instance the offer started never offers again, whatever its token: where the system
// started an unelevated copy (User Account Control off for a standard user) or the elevated
// copy is refused too, it says so, and what to do. Not started by the offer, the rule is
// as before.
TEST_F(InstallCommandTest, TheInstanceTheOfferStartedNeverOffersAgain) {
  using installer::TFolderRefusal;
  const std::string plain = "ShowMessage Game folder cannot be written | ";
  const std::string offer = "AskYesNo Administrator rights needed";
  const struct {
    const char* what;
    bool startedByOffer, administrator;
    TFolderRefusal refusal;
    std::optional<std::string> handOn;
    std::vector<std::string> after;  // what follows the write test
  } cases[] = {
      {"a start by the player, no rights",
       false,
       false,
       TFolderRefusal::kAccessDenied,
       {},
       {offer, "RestartAsAdministrator " + host.folder, "EndProgram"}},
      {"a start by the player, as administrator",
       false,
       true,
       TFolderRefusal::kAccessDenied,
       {},
       {plain + installer::RefusedToAdministratorText(host.folder)}},
      {"started by the offer, no rights",
       true,
       false,
       TFolderRefusal::kAccessDenied,
       {},
       {plain + installer::RestartedWithoutRightsText(host.folder)}},
      {"started by the offer, as administrator",
       true,
       true,
       TFolderRefusal::kAccessDenied,
       {},
       {plain + installer::RestartedAndRefusedText(host.folder)}},
      {"started by the offer, a network drive",
       true,
       false,
       TFolderRefusal::kAccessDenied,
       std::string(),
       {plain + installer::RestartedWithoutRightsText(host.folder)}},
      {"started by the offer, write-protected",
       true,
       false,
       TFolderRefusal::kWriteProtected,
       {},
       {plain + installer::WriteProtectedText(host.folder)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.log.clear();
    host.startedByOffer = c.startedByOffer;
    host.administrator = c.administrator;
    host.refusal = c.refusal;
    host.handOn = c.handOn;
    host.answerYes = true;
    host.restartStarts = true;
    EXPECT_TRUE(RunInstallCommand(host));
    std::vector<std::string> expected{"PayloadItems", "FolderRefusal " + host.folder};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(host.Actions(), expected);
    EXPECT_EQ(GameListing(), std::vector<std::string>{"nhl2009.exe"});
  }
  // Both say that even the restarted installer may not write there, and what to do.
  for (const std::string& text :
       {installer::RestartedWithoutRightsText(host.folder), installer::RestartedAndRefusedText(host.folder)}) {
    EXPECT_NE(text.find("\r\n" + host.folder + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("started again"), std::string::npos) << text;
    EXPECT_NE(text.find("To install, "), std::string::npos) << text;
  }
  // A folder it may write: the instance the offer started installs as any other.
  host.log.clear();
  host.startedByOffer = true;
  host.administrator = true;
  host.refusal = TFolderRefusal::kNone;
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions().back(), "OpenWebPageAsPlayer https://example.org/tarvo-addons");
}

// "Program Files" is named only for a folder in one of the Program Files folders the
// system names; elsewhere the offer names the folder's permissions.
TEST_F(InstallCommandTest, TheOfferNamesProgramFilesOnlyForAFolderUnderIt) {
  host.refusal = installer::TFolderRefusal::kAccessDenied;
  host.programFiles = {"C:\\Program Files", "C:\\Program Files (x86)\\"};
  const struct {
    std::string handOn;
    bool under;
  } cases[] = {
      {"C:\\Program Files\\EA Sports\\NHL 09", true},
      {"c:\\program files (x86)\\NHL 09\\", true},
      {"C:\\Program Files", true},
      {"C:/Program Files/NHL 09", true},
      {"C:\\Program Files Games\\NHL 09", false},
      {"C:\\Program", false},
      {"D:\\Games\\NHL 09", false},
      {"\\\\server\\share\\Program Files\\NHL 09", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handOn);
    host.handOn = c.handOn;
    host.question.clear();
    EXPECT_TRUE(RunInstallCommand(host));
    EXPECT_EQ(host.question, installer::AdministratorNeededText(host.folder, c.under));
    EXPECT_EQ(host.question.find("Program Files") != std::string::npos, c.under) << host.question;
    EXPECT_NE(host.question.find("must run as administrator"), std::string::npos);
  }
  // No Program Files folder named: never that wording.
  host.programFiles.clear();
  host.handOn = "C:\\Program Files\\NHL 09";
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.question.find("Program Files"), std::string::npos);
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
  } catch (const rtl::EStringListError& e) {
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
      {"Yes", false, true, {"BeginLongWork", "EndLongWork", "RunScript .Install_Menu.bat", kThankYou, kWebPage}},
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
  testsupport::WriteFile(GamePath() / "ImpBIG.exe", "the game's tool");
  const std::filesystem::path kept = GamePath() / "Addons backup";
  // What the script does: it changes the two game files and removes its loose file.
  host.onScript = [&] {
    testsupport::WriteFile(GamePath() / "fe" / "local.viv", "changed by the add-ons");
    testsupport::WriteFile(GamePath() / "gamedata" / "aidata.viv", "new ai");
    std::filesystem::remove(GamePath() / "a.fsh");
  };

  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions().back(), kWebPage);
  EXPECT_EQ(testsupport::ReadFile(kept / "fe" / "local.viv"), "game's local.viv");
  EXPECT_EQ(testsupport::ReadFile(kept / "gamedata" / "aidata.viv"), "game's aidata.viv");
  const std::string restore = testsupport::ReadFile(kept / "Put back the game files.bat");
  EXPECT_NE(restore.find("copy /b /y \"fe\\local.viv\" \"..\\fe\\local.viv\""), std::string::npos) << restore;
  EXPECT_NE(testsupport::ReadFile(kept / "README.txt").find("To go back"), std::string::npos);

  // An install after it.
  host.log.clear();
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions().back(), kWebPage);
  EXPECT_EQ(testsupport::ReadFile(kept / "fe" / "local.viv"), "game's local.viv");
  EXPECT_EQ(testsupport::ReadFile(kept / "gamedata" / "aidata.viv"), "game's aidata.viv");
  EXPECT_EQ(testsupport::ReadFile(kept / "Put back the game files.bat"), restore);
}

// Where the game's files cannot be kept, the taskbar shows the failure while its box is
// open, and the script does not start.
TEST_F(InstallCommandTest, AFailureToKeepTheGameFilesShowsOnTheTaskbar) {
  host.resources.Add("MENU", testsupport::StoredZip({
                                 {".Install_Menu.bat", "copy aidata.viv gamedata\\\r\n"},
                                 {"aidata.viv", "new ai"},
                             }));
  std::filesystem::create_directories(GamePath() / "gamedata");
  testsupport::WriteFile(GamePath() / "gamedata" / "aidata.viv", "game's aidata.viv");
  // A file where the backup folder belongs.
  testsupport::WriteFile(GamePath() / "Addons backup", "not a folder");
  EXPECT_TRUE(RunInstallCommand(host));
  const std::vector<std::string> actions = host.Actions();
  ASSERT_GE(actions.size(), 3u);
  EXPECT_EQ(actions[actions.size() - 3], "FailureShown");
  EXPECT_EQ(actions[actions.size() - 2].rfind("ShowMessage Game files not kept | ", 0), 0u)
      << actions[actions.size() - 2];
  EXPECT_EQ(actions.back(), "FailureGone");
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "RunScript .Install_Menu.bat"), 0);
}

}  // namespace

namespace {

// A script in the sample's manner: its tool merges a loose file into a game archive,
// it removes the loose file, waits for a key and deletes itself last.
const std::string kMergingScript =
    "ImpBIG /i fe\\local.viv a.fsh a.fsh /c\r\ndel a.fsh\r\n@echo off\r\npause\r\ndel .Install_Menu.bat";

class ScriptRunTest : public InstallCommandTest {
protected:
  void UseScript(const std::string& script) {
    host.resources.Add("MENU", testsupport::StoredZip({{".Install_Menu.bat", script}, {"a.fsh", "texture"}}));
  }
  std::string StoppedBox() const {
    for (const std::string& s : host.log)
      if (s.starts_with("ShowMessage Add-ons not fully installed | ")) return s;
    return "";
  }
};

// The last box, from what is certain once the process has ended: the exit status (a
// closed console or Ctrl+C ends cmd with STATUS_CONTROL_C_EXIT), the script gone or
// still there when its last line deletes it, else the loose files it was to remove.
TEST_F(ScriptRunTest, TheScriptsEndDecidesBetweenThanksAndTheStoppedBox) {
  const uint32_t kKilled = 1;  // what taskkill /f gives, and cmd after a script that deleted itself
  const struct {
    const char* what;
    std::string script;
    std::vector<const char*> removed;  // by the script before its process ended
    installer::TScriptRun run;
    bool finished;
  } cases[] = {
      {"ran to its end; cmd then misses the deleted batch file",
       kMergingScript,
       {"a.fsh", ".Install_Menu.bat"},
       {true, 0, kKilled},
       true},
      {"ran to its end, exit 0", kMergingScript, {"a.fsh", ".Install_Menu.bat"}, {true, 0, 0}, true},
      {"console closed at the pause", kMergingScript, {"a.fsh"}, {true, 0, installer::kControlCExit}, false},
      {"ended by another program at the pause", kMergingScript, {"a.fsh"}, {true, 0, kKilled}, false},
      {"ended by another program before its deletions", kMergingScript, {}, {true, 0, kKilled}, false},
      // Even with every file gone a system status is no end of the script's own.
      {"crashed", kMergingScript, {"a.fsh", ".Install_Menu.bat"}, {true, 0, 0xC0000005}, false},
      {"cmd could not be started", kMergingScript, {}, {false, 5, 0}, false},
      // Deleted by another program before cmd read it: cmd says so and ends with 1.
      {"the script gone before cmd read it", kMergingScript, {".Install_Menu.bat"}, {true, 0, kKilled}, false},
      // Without the self-deletion: the loose files it removes.
      {"no self-deletion, ran through", "ImpBIG /r fe\\local.viv\r\ndel a.fsh\r\n", {"a.fsh"}, {true, 0, 0}, true},
      {"no self-deletion, ended before its del",
       "ImpBIG /r fe\\local.viv\r\ndel a.fsh\r\n",
       {},
       {true, 0, kKilled},
       false},
      {"a pattern's files", "ImpBIG /r fe\\local.viv\r\ndel *.fsh\r\n", {}, {true, 0, 0}, false},
      // A file made again after its deletion stays.
      {"made again after its deletion", "del a.fsh\r\nImpBIG /e fe\\local.viv a.fsh a.fsh\r\n", {}, {true, 0, 0}, true},
      // Nothing to look at: the exit status alone.
      {"no deletions, exit 0", "ImpBIG /r fe\\local.viv\r\n", {}, {true, 0, 0}, true},
      {"no deletions, Ctrl+C", "ImpBIG /r fe\\local.viv\r\n", {}, {true, 0, installer::kControlCExit}, false},
  };
  testsupport::WriteFile(GamePath() / "ImpBIG.exe", "tool");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case in the game as it was: what an earlier case's stopped script left would
    // be an earlier install's signs.
    std::filesystem::remove_all(GamePath() / "Addons backup");
    std::filesystem::remove(GamePath() / ".Install_Menu.bat");
    std::filesystem::remove(GamePath() / "a.fsh");
    UseScript(c.script);
    host.onScript = [&] {
      for (const char* name : c.removed) std::filesystem::remove(GamePath() / name);
    };
    host.scriptRun = c.run;
    host.log.clear();
    EXPECT_TRUE(RunInstallCommand(host));
    const std::vector<std::string> actions = host.Actions();
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions[actions.size() - (c.finished ? 3 : 2)], "RunScript .Install_Menu.bat");
    if (c.finished) {
      EXPECT_EQ(std::vector<std::string>(actions.end() - 2, actions.end()),
                (std::vector<std::string>{kThankYou, kWebPage}));
    } else {
      EXPECT_NE(actions.back().find("ShowMessage Add-ons not fully installed | "), std::string::npos) << actions.back();
      EXPECT_EQ(std::count(actions.begin(), actions.end(), kThankYou), 0);
      EXPECT_EQ(std::count(actions.begin(), actions.end(), kWebPage), 0);
    }
    rtl::ChangeDir(savedDir);
  }
}

// The stopped box says what happened and how to go back: to the kept copies where the
// script was to change game files, else to a new install.
TEST_F(ScriptRunTest, TheStoppedBoxTellsHowToGoBack) {
  testsupport::WriteFile(GamePath() / "ImpBIG.exe", "tool");
  std::filesystem::create_directories(GamePath() / "fe");
  testsupport::WriteFile(GamePath() / "fe" / "local.viv", "game's local.viv");
  UseScript(kMergingScript);
  host.scriptRun = {true, 0, installer::kControlCExit};
  EXPECT_TRUE(RunInstallCommand(host));
  const std::string kept = StoppedBox();
  EXPECT_NE(kept.find("The add-ons' script was stopped before its end"), std::string::npos) << kept;
  EXPECT_NE(kept.find("may be half-changed"), std::string::npos) << kept;
  EXPECT_NE(kept.find("\"Put back the game files.bat\" in\r\n\r\n" + host.folder + "\\Addons backup\r\n"),
            std::string::npos)
      << kept;
  rtl::ChangeDir(savedDir);

  // Nothing of the game's to keep: the way back is the install itself. Another pack:
  // the first one's stopped script and loose file are gone.
  std::filesystem::remove_all(GamePath() / "fe");
  std::filesystem::remove_all(GamePath() / "Addons backup");
  std::filesystem::remove(GamePath() / ".Install_Menu.bat");
  std::filesystem::remove(GamePath() / "a.fsh");
  UseScript("ImpBIG /r a.fsh\r\npause\r\ndel .Install_Menu.bat");
  host.log.clear();
  EXPECT_TRUE(RunInstallCommand(host));
  const std::string none = StoppedBox();
  EXPECT_EQ(none.find("Put back"), std::string::npos) << none;
  EXPECT_NE(none.find("Press OK again to run the install again"), std::string::npos) << none;
  rtl::ChangeDir(savedDir);

  // The interpreter could not start: the error it gave.
  host.scriptRun = {false, 2, 0};
  host.log.clear();
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_NE(StoppedBox().find("could not be started (Windows error 2)"), std::string::npos) << StoppedBox();
}

// The script gets the game folder as an absolute path, as cmd needs it for its current
// folder, also where the box holds a relative one.
TEST_F(ScriptRunTest, TheScriptRunsInTheAbsoluteGameFolder) {
  rtl::ChangeDir(testsupport::Utf8FromPath(game.Path()));
  host.folder = "NHL 09";
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(std::filesystem::path(host.scriptFolder), GamePath());
  EXPECT_EQ(host.shellDirectory, GamePath());
}

// What would leave the add-ons unpacked but never merged is found before anything is
// written: a text the interpreter cannot read, the tools the script calls missing, a
// command that is no plain file name.
TEST_F(ScriptRunTest, AScriptThatCannotRunChangesNothing) {
  const std::string good = "ImpBIG /i fe\\local.viv a.fsh a.fsh /c\r\ngenbhnhl fe\\local.viv\r\ndel a.fsh\r\n";
  std::string utf16 = "\xFF\xFE";
  for (const char c : good) utf16 += std::string(1, c) + '\0';
  const struct {
    const char* what;
    std::string script;
    std::string command;
    const char* caption;
    std::vector<std::string> says;
  } cases[] = {
      {"UTF-16", utf16, ".Install_Menu.bat", "Add-ons' script cannot run", {"is saved as UTF-16"}},
      {"a byte-order mark",
       "\xEF\xBB\xBF" + good,
       ".Install_Menu.bat",
       "Add-ons' script cannot run",
       {"UTF-8 byte-order mark"}},
      {"a NUL byte",
       good + std::string("echo \0", 6),
       ".Install_Menu.bat",
       "Add-ons' script cannot run",
       {"NUL bytes"}},
      {"both tools missing",
       good,
       ".Install_Menu.bat",
       "Game tools missing",
       {"\r\n    ImpBIG\r\n    genbhnhl\r\n", "neither in the game folder nor on the search path",
        "\r\nGame folder:\r\n" + host.folder + "\r\n"}},
      {"a % in the command", good, "menu%PATH%.bat", "Add-ons' script cannot run", {"is not the plain name"}},
      {"a quote in the command", good, "a\" & calc & \".bat", "Add-ons' script cannot run", {"is not the plain name"}},
      {"a folder in the command", good, "..\\x.bat", "Add-ons' script cannot run", {"is not the plain name"}},
      {"a script beyond any script's size",
       std::string((16 << 20) + 1, ' '),
       ".Install_Menu.bat",
       "Add-ons' script cannot run",
       {"is larger than 16 MB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.resources.Add("MENU", testsupport::StoredZip({{c.command, c.script}, {"a.fsh", "texture"}}));
    host.command = c.command;
    host.log.clear();
    EXPECT_TRUE(RunInstallCommand(host));
    const std::string last = host.Actions().back();
    EXPECT_TRUE(last.starts_with("ShowMessage " + std::string(c.caption) + " | ")) << last;
    for (const std::string& text : c.says) EXPECT_NE(last.find(text), std::string::npos) << text << "\n" << last;
    EXPECT_NE(last.find("Nothing was installed and the game folder was not changed."), std::string::npos);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "RunScript " + c.command), 0);
    EXPECT_EQ(GameListing(), std::vector<std::string>{"nhl2009.exe"});
    EXPECT_EQ(rtl::GetCurrentDir(), savedDir);
    // Nothing of the look inside the archive stays in the temporary folder.
    std::vector<std::string> temp;
    for (const auto& item : std::filesystem::directory_iterator(tempDir.Path()))
      temp.push_back(item.path().filename().string());
    EXPECT_EQ(temp, std::vector<std::string>{"menu.zip"});
  }
}

// The tools are looked for where cmd looks for a bare name: among what the pack brings,
// in the game folder, then along the player's PATH; as administrator only in the game
// folder and System32, so that nothing a standard user can plant on the PATH runs.
TEST_F(ScriptRunTest, ToolsAreLookedForWhereTheInterpreterLooks) {
  testsupport::TTempFolder userPath, system;
  const std::string savedPath = rtl::GetEnvVar("PATH");
  host.systemFolder = testsupport::Utf8FromPath(system.Path());
  const struct {
    const char* what;
    std::string script;
    std::map<std::string, std::string> pack;  // besides the script
    std::vector<std::filesystem::path> tools;
    bool administrator;
    bool found;  // no box that names missing tools (a line the reader does not follow may stop it later)
  } cases[] = {
      {"in the game folder", "ImpBIG /r x.viv", {}, {GamePath() / "ImpBIG.exe"}, true, true},
      {"brought by the pack", "ImpBIG /r x.viv", {{"ImpBIG.exe", "tool"}}, {}, true, true},
      {"on the player's PATH", "ImpBIG /r x.viv", {}, {userPath.Path() / "ImpBIG.exe"}, false, true},
      {"on the PATH, as administrator", "ImpBIG /r x.viv", {}, {userPath.Path() / "ImpBIG.exe"}, true, false},
      {"in System32, as administrator", "timeout /t 1", {}, {system.Path() / "timeout.exe"}, true, true},
      {"written with its extension", "ImpBIG.exe /r x.viv", {}, {GamePath() / "ImpBIG.exe"}, false, true},
      {"a .cmd tool", "ImpBIG /r x.viv", {}, {GamePath() / "ImpBIG.cmd"}, false, true},
      {"nowhere", "ImpBIG /r x.viv", {}, {}, false, false},
      // The interpreter's own commands, in the forms scripts write them, start no program.
      {"the interpreter's own commands",
       "@echo.\r\necho off\r\ncd..\r\ncopy a b\r\nDEL a\r\nif exist a del a\r\n:end",
       {},
       {},
       false,
       true},
      {"a tool by path is not looked for", "tools\\ImpBIG /r x.viv\r\n\"%~dp0ImpBIG\" /r x.viv", {}, {}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<std::string, std::string>> items{{".Install_Menu.bat", c.script}};
    for (const auto& [name, bytes] : c.pack) items.push_back({name, bytes});
    host.resources.Add("MENU", testsupport::StoredZip(items));
    for (const auto& tool : c.tools) testsupport::WriteFile(tool, "tool");
    rtl::SetEnvVar("PATH", testsupport::Utf8FromPath(userPath.Path()) + ";/no/such/folder");
    host.administrator = c.administrator;
    host.log.clear();
    EXPECT_TRUE(RunInstallCommand(host));
    rtl::SetEnvVar("PATH", savedPath);
    const bool missing = std::any_of(host.log.begin(), host.log.end(), [](const std::string& s) {
      return s.starts_with(std::string("ShowMessage ") + installer::kToolsMissingCaption + " | ");
    });
    EXPECT_EQ(missing, !c.found) << host.log.back();
    if (!c.found && c.administrator) {
      EXPECT_NE(host.log.back().find("only the tools in the game folder"), std::string::npos) << host.log.back();
    }
    for (const auto& tool : c.tools) std::filesystem::remove(tool);
    std::filesystem::remove(GamePath() / "ImpBIG.exe");
    rtl::ChangeDir(savedDir);
  }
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
  host.onScript = [&] {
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

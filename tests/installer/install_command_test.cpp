// The install command over a recording host, in-memory payload resources and the real
// file system, temporary directory and current directory.
#include <gtest/gtest.h>

#include <filesystem>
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
  std::string question;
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
      {"a digest in capitals", menuZip, [&] {
         std::string upper = digest;
         for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return upper;
       }(), true},
      {"a damaged digest", menuZip, digest.substr(1) + "0", true},
      {"an empty digest", menuZip, std::string(), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.title);
    testsupport::TTempFolder gameFolder;
    TRecordingHost h;
    h.folder = testsupport::Utf8(gameFolder.Path());
    h.resources.Add("MENU", c.menu);
    if (c.digest) h.resources.Add("MENU_SHA256", *c.digest);
    EXPECT_TRUE(RunInstallCommand(h));
    const bool installed = std::filesystem::exists(gameFolder.Path() / ".Install_Menu.bat");
    if (c.damaged) {
      EXPECT_EQ(h.Actions(), (std::vector<std::string>{
                                 "PayloadItems", "FolderRefusesWrites " + h.folder, "ProcessMessages",
                                 "ShowMessage Damaged installer | " + installer::DamagedInstallerText("menu.zip")}));
      EXPECT_TRUE(std::filesystem::is_empty(gameFolder.Path()));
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
  EXPECT_EQ(host.Actions(),
            (std::vector<std::string>{"PayloadItems", Probe(), "ProcessMessages",
                                      "ShellOpen .Install_Menu.bat", kThankYou, kWebPage}));
}

TEST_F(InstallCommandTest, RelativeFolderFollowsTheLastInstall) {
  RunInstallCommand(host);
  std::filesystem::create_directory(GamePath() / "NHL 09");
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
    EXPECT_TRUE(std::filesystem::is_empty(GamePath()));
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

}  // namespace

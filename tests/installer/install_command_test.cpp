// The install command over a recording host, in-memory payload resources and the real
// file system, temporary directory and current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "installer/install_command.h"
#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "tests/support/memory_resources.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_fixture.h"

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
  test::TMemoryResources resources;
  std::function<void()> onProcessMessages;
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
    host.folder = game.Child("NHL 09");
    menuZip = test::StoredZip({{".Install_Menu.bat", "@echo menu\r\n"},
                               {"menu/logo.fsh", std::string("\x00\x01\x02", 3)}});
    host.resources.Add("MENU", menuZip);
  }
  void TearDown() override {
    rtl::ChangeDir(savedDir);
    rtl::SetEnvVar("TEMP", savedTemp);
  }
  std::filesystem::path GamePath() const { return game.Path() / "NHL 09"; }

  std::string savedDir = rtl::GetCurrentDir();
  std::string savedTemp;
  test::TTempFolder tempDir;
  test::TTempFolder game;
  std::string menuZip;
  TRecordingHost host;
};

TEST_F(InstallCommandTest, InstallsIntoAnExistingFolder) {
  EXPECT_TRUE(RunInstallCommand(host));
  EXPECT_EQ(host.Actions(), (std::vector<std::string>{"PayloadItems", "ProcessMessages",
                                                      "ShellOpen .Install_Menu.bat", kThankYou,
                                                      kWebPage}));
  EXPECT_EQ(test::ReadFileBytes(tempDir.Path() / "menu.zip"), menuZip);
  EXPECT_EQ(test::ReadFileBytes(GamePath() / ".Install_Menu.bat"), "@echo menu\r\n");
  EXPECT_EQ(test::ReadFileBytes(GamePath() / "menu" / "logo.fsh"), std::string("\x00\x01\x02", 3));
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
  host.resources.Add("EXTRA", test::StoredZip({{"extra.txt", "extra"}}));
  RunInstallCommand(host);
  EXPECT_TRUE(std::filesystem::exists(tempDir.Path() / "extra.zip"));
  EXPECT_FALSE(std::filesystem::exists(GamePath() / "extra.txt"));
  EXPECT_TRUE(std::filesystem::exists(GamePath() / ".Install_Menu.bat"));
  EXPECT_EQ(host.Actions()[1], "ProcessMessages");
  EXPECT_EQ(host.Actions()[2], "ProcessMessages");
}

TEST_F(InstallCommandTest, MissingFolderShowsTheWarningAfterStaging) {
  const struct { std::string folder; } cases[] = {
      {""}, {game.Child("missing")}, {game.Child("a file")},
  };
  test::WriteFileBytes(game.Path() / "a file", "x");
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

TEST_F(InstallCommandTest, StagingErrorEndsBeforeTheFolderIsLookedAt) {
  host.items = {"other.zip"};
  EXPECT_THROW(RunInstallCommand(host), rtl::EResNotFound);
  EXPECT_EQ(host.FolderReads(), 0);
  EXPECT_EQ(host.Actions(), std::vector<std::string>{"PayloadItems"});
}

TEST_F(InstallCommandTest, ExtractionErrorEndsTheCommand) {
  host.resources.Add("MENU", "this is no zip archive");
  EXPECT_THROW(RunInstallCommand(host), rtl::EZipError);
  EXPECT_EQ(host.Actions(), (std::vector<std::string>{"PayloadItems", "ProcessMessages"}));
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
  EXPECT_EQ(host.Actions(), (std::vector<std::string>{"PayloadItems", "ProcessMessages",
                                                      "ShellOpen .Install_Menu.bat", kThankYou,
                                                      kWebPage}));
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
  EXPECT_EQ(host.Actions(), std::vector<std::string>{"PayloadItems"});
}

}  // namespace

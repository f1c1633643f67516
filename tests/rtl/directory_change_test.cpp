// The directory change of the install command on the platform's real calls.
#include <gtest/gtest.h>

#include <filesystem>

#include "rtl/environment.h"
#include "rtl/exceptions.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(DirectoryChangeRules, StripTrailingBackslashes) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\Games\\NHL 09\\", "C:\\Games\\NHL 09"},
      {"C:\\Games\\\\\\", "C:\\Games"},
      {"C:\\", "C:\\"},
      {"C:\\\\", "C:\\"},
      {"\\\\", "\\\\"},
      {"C:\\a\\", "C:\\a"},
      {"C:/a/", "C:/a/"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::StripTrailingBackslashes(c.in), c.out) << c.in;
}

TEST(DirectoryChangeRules, DriveVariableName) {
  const struct {
    const char* folder;
    const char* name;
  } cases[] = {
      {"H:\\Origin\\NHL 09", "=H:"}, {"h:x", "=h:"}, {"H:", ""}, {"NHL 09", ""}, {"\\\\server\\share", ""}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rtl::DriveVariableName(c.folder), c.name) << c.folder;
}

class ChangeDirTest : public ::testing::Test {
protected:
  void TearDown() override { rtl::ChangeDir(saved); }
  std::string saved = rtl::GetCurrentDir();
  testsupport::TTempFolder temp;
};

TEST_F(ChangeDirTest, ChangesToTheFolderWithoutTrailingBackslashes) {
  std::filesystem::create_directory(temp.Path() / "NHL 09");
  const std::string folder = (temp / "NHL 09");
  for (const std::string& text : {folder, folder + "\\", folder + "\\\\"}) {
    rtl::ChangeDir(saved);
    rtl::ChangeDir(text);
    EXPECT_EQ(std::filesystem::current_path(), temp.Path() / "NHL 09") << text;
    // The per-drive variable exists only for texts such as C:\...
    if (const std::string name = rtl::DriveVariableName(text); !name.empty()) {
      EXPECT_EQ(rtl::GetEnvVar(name), folder) << text;
    }
  }
}

TEST_F(ChangeDirTest, RelativeTextIsTakenFromTheCurrentDirectory) {
  std::filesystem::create_directories(temp.Path() / "a" / "NHL 09");
  rtl::ChangeDir((temp / "a"));
  rtl::ChangeDir("NHL 09");
  EXPECT_EQ(std::filesystem::current_path(), temp.Path() / "a" / "NHL 09");
}

TEST_F(ChangeDirTest, MissingFolderRaisesInvalidFilename) {
  try {
    rtl::ChangeDir((temp / "missing"));
    FAIL();
  } catch (const rtl::EInOutError& e) {
    EXPECT_EQ(e.Message(), "Invalid filename");
  }
  EXPECT_EQ(rtl::GetCurrentDir(), saved);
}

TEST_F(ChangeDirTest, EmptyTextFails) {
  EXPECT_THROW(rtl::ChangeDir(""), rtl::EInOutError);
  EXPECT_EQ(rtl::GetCurrentDir(), saved);
}

}  // namespace

// Staging from this test program's own RCDATA resources on the real Win32 calls.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "payload/staging.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "tests/support/temp_folder.h"

namespace {

// What module_resources_test.rc holds.
std::string BigData() {
  // 20000 lines of 17 bytes make 340000 bytes, which must equal the resource byte for byte.
  std::string s;
  for (int i = 0; i < 20000; ++i) s += "0123456789abcdef\n";
  return s;
}
// The length is given because the first byte is a NUL. The bytes 0D 0A and 1A are ones a Windows
// text-mode stream would change.
const std::string kBinBytes("\x00\x01\x0D\x0A\x1A\x00\xFE\xFF", 8);

// Gives each test its own temporary folder and counts the calls of the callback passed to
// StagePayload.
class ModuleResourcesTest : public ::testing::Test {
protected:
  void Stage(const std::vector<std::string>& items) {
    payload::StagePayload(items, temp.Text() + "\\", *resources, [this] { ++passes; });
  }
  std::filesystem::path Staged(const std::string& item) const { return temp.Path() / item; }

  testsupport::TTempFolder temp;
  std::unique_ptr<payload::TResourceSource> resources = payload::ModuleResources();
  int passes = 0;
};

TEST_F(ModuleResourcesTest, StagesResourcesByteForByte) {
  Stage({"bigdata.zip", "binbytes.zip"});
  EXPECT_EQ(testsupport::ReadFile(Staged("bigdata.zip")), BigData());
  EXPECT_EQ(testsupport::ReadFile(Staged("binbytes.zip")), kBinBytes);
  // One call for each item, whatever its size.
  EXPECT_EQ(passes, 2);
}

TEST_F(ModuleResourcesTest, SecondRunTruncatesAndRewrites) {
  Stage({"binbytes.zip"});
  // The old file is longer than the 8 new bytes, so a rewrite without truncating would leave a
  // tail of x.
  testsupport::WriteFile(Staged("binbytes.zip"), std::string(1000, 'x'));
  Stage({"binbytes.zip"});
  EXPECT_EQ(testsupport::ReadFile(Staged("binbytes.zip")), kBinBytes);
}

TEST_F(ModuleResourcesTest, MissingResource) {
  for (const char* item : {"nothere.zip", ".zip"}) {
    try {
      Stage({item});
      FAIL() << item;
    } catch (const rtl::EResNotFound& e) {
      EXPECT_EQ(e.Message(), "Resource \"" + payload::PayloadResourceName(item) + "\" not found");
    }
  }
  // A failed lookup must not leave an empty file behind.
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

TEST_F(ModuleResourcesTest, FileInUseCannotBeCreated) {
  testsupport::WriteFile(Staged("binbytes.zip"), "old");
  // The open stream keeps the file in use, so creating it over again must fail.
  rtl::TFileStream holder = rtl::TFileStream::OpenRead((temp / "binbytes.zip"));
  try {
    Stage({"binbytes.zip"});
    FAIL() << "no error";
  } catch (const rtl::EFCreateError& e) {
    // Two backslashes stand before the name: Stage passes the folder with one and StagePayload
    // adds its own.
    EXPECT_EQ(e.Message(), "Unable to create file \"" + temp.Text() + "\\\\binbytes.zip\"");
  }
  holder.Close();
  // The failed create must not have emptied the old file.
  EXPECT_EQ(testsupport::ReadFile(Staged("binbytes.zip")), "old");
}

}  // namespace

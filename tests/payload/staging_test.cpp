// Staging rules and StagePayload over in-memory resources and the real file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "payload/payload_digest.h"
#include "payload/staging.h"
#include "rtl/exceptions.h"
#include "tests/support/memory_resources.h"
#include "tests/support/temp_folder.h"

namespace {

using payload::PayloadResourceName;
using payload::StagedArchivePath;
using payload::StagePayload;
using payload::TemporaryDirectoryFrom;

TEST(PayloadResourceName, Table) {
  const struct {
    const char* item;
    const char* name;
  } cases[] = {
      {"menu.zip", "MENU"},
      {"Menu.ZIP", "MENU"},
      {"a.zip", "A"},
      {".zip", ""},
      {"zip", ""},
      {"", ""},
      {"menu_v2-b.zip", "MENU_V2-B"},
      {"menu.tar.gz", "MENU.TA"},          // the four characters are not examined
      {"m\xC3\xA9nu.zip", "M\xC3\xA9NU"},  // only a..z change; UTF-8 bytes stay
      {"\xC3\xA9.zip", "\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(PayloadResourceName(c.item), c.name) << c.item;
}

TEST(TemporaryDirectory, Table) {
  const struct {
    const char* temp;
    const char* tmp;
    const char* dir;
  } cases[] = {
      {"C:\\Temp", "D:\\T", "C:\\Temp\\"},
      {"C:\\Temp\\", "", "C:\\Temp\\"},
      {"C:/Temp/", "", "C:/Temp/"},
      {"", "D:\\T", "D:\\T\\"},
      {"", "", ""},
      {"C:\\Temp\\\\", "", "C:\\Temp\\\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(TemporaryDirectoryFrom(c.temp, c.tmp), c.dir) << c.temp << " | " << c.tmp;
}

TEST(StagedArchivePath, Table) {
  const struct {
    const char* dir;
    const char* item;
    const char* path;
  } cases[] = {
      {"C:\\Temp\\", "menu.zip", "C:\\Temp\\\\menu.zip"},
      {"C:/Temp/", "menu.zip", "C:/Temp/\\menu.zip"},
      {"D:\\T\\", "Menu.ZIP", "D:\\T\\\\Menu.ZIP"},
      {"", "menu.zip", "\\menu.zip"},
  };
  for (const auto& c : cases) EXPECT_EQ(StagedArchivePath(c.dir, c.item), c.path);
}

// Bytes that show any slip: every value, line ends and a length that is no multiple of
// the piece size.
std::string Pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return s;
}

class StagePayloadTest : public ::testing::Test {
protected:
  std::string TempDir() const { return temp.Text() + "\\"; }
  std::filesystem::path Staged(const std::string& item) const { return temp.Path() / item; }
  std::vector<std::string> Stage(const std::vector<std::string>& items) {
    return StagePayload(
        items, TempDir(), resources, [this] { ++passes; }, [this] { beats.push_back(BytesStaged()); });
  }
  uintmax_t BytesStaged() const {
    uintmax_t total = 0;
    for (const auto& e : std::filesystem::directory_iterator(temp.Path())) total += e.file_size();
    return total;
  }

  testsupport::TTempFolder temp;
  testsupport::TMemoryResources resources;
  int passes = 0;
  std::vector<uintmax_t> beats;  // the bytes staged so far, at each heartbeat
};

TEST_F(StagePayloadTest, CopiesEachResourceByteForByte) {
  const size_t sizes[] = {0, 1, payload::kStagingPieceSize, 2 * payload::kStagingPieceSize,
                          2 * payload::kStagingPieceSize + 17};
  std::vector<std::string> items;
  for (size_t size : sizes) {
    const std::string name = "SIZE" + std::to_string(size);
    resources.Add(name, Pattern(size));
    items.push_back("size" + std::to_string(size) + ".zip");
  }
  const std::vector<std::string> digests = Stage(items);
  ASSERT_EQ(digests.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    ASSERT_TRUE(std::filesystem::exists(Staged(items[i]))) << items[i];
    EXPECT_EQ(testsupport::ReadFile(Staged(items[i])), Pattern(sizes[i])) << items[i];
    // The digest taken while staging is the staged file's own.
    EXPECT_EQ(digests[i], payload::FileDigestHex(testsupport::Utf8FromPath(Staged(items[i])))) << items[i];
  }
  EXPECT_EQ(passes, static_cast<int>(items.size()));
  EXPECT_EQ(resources.live, 0);
  // A heartbeat after every piece, once it is written: never a long write without one.
  std::vector<uintmax_t> afterEachPiece;
  uintmax_t total = 0;
  for (size_t size : sizes)
    for (size_t done = 0; done < size;) {
      const size_t piece = std::min(size - done, payload::kStagingPieceSize);
      done += piece;
      total += piece;
      afterEachPiece.push_back(total);
    }
  EXPECT_EQ(beats, afterEachPiece);
}

TEST_F(StagePayloadTest, ItemKeepsItsSpellingForTheFile) {
  resources.Add("MENU", "zip bytes");
  Stage({"Menu.ZIP"});
  EXPECT_EQ(resources.lookups, std::vector<std::string>{"MENU"});
  bool found = false;
  for (const auto& e : std::filesystem::directory_iterator(temp.Path()))
    found = found || e.path().filename() == "Menu.ZIP";
  EXPECT_TRUE(found);
}

TEST_F(StagePayloadTest, SecondRunReplacesTheFile) {
  testsupport::WriteFile(Staged("menu.zip"), std::string(3 * payload::kStagingPieceSize, 'x'));
  resources.Add("MENU", Pattern(1000));
  Stage({"menu.zip"});
  EXPECT_EQ(testsupport::ReadFile(Staged("menu.zip")), Pattern(1000));
  Stage({"menu.zip"});
  EXPECT_EQ(testsupport::ReadFile(Staged("menu.zip")), Pattern(1000));
}

TEST_F(StagePayloadTest, MissingResourceStopsAtThatItem) {
  resources.Add("ONE", "1");
  resources.Add("THREE", "3");
  try {
    Stage({"one.zip", "two.zip", "three.zip"});
    FAIL() << "no error";
  } catch (const rtl::EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource \"TWO\" not found");
  }
  EXPECT_TRUE(std::filesystem::exists(Staged("one.zip")));
  EXPECT_FALSE(std::filesystem::exists(Staged("two.zip")));
  EXPECT_FALSE(std::filesystem::exists(Staged("three.zip")));
  EXPECT_EQ(resources.lookups, (std::vector<std::string>{"ONE", "TWO"}));
  EXPECT_EQ(passes, 1);  // none after the failing item
}

TEST_F(StagePayloadTest, ShortItemLooksUpTheEmptyName) {
  try {
    Stage({".zip"});
    FAIL() << "no error";
  } catch (const rtl::EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource \"\" not found");
  }
}

TEST_F(StagePayloadTest, UncreatableFileNamesThePathAsComposed) {
  resources.Add("MENU", "bytes");
  const std::string missingDir = (temp / "missing") + "\\";
  try {
    StagePayload({"menu.zip"}, missingDir, resources, [this] { ++passes; });
    FAIL() << "no error";
  } catch (const rtl::EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Unable to create file \"" + missingDir + "\\menu.zip\"");
  }
  EXPECT_EQ(resources.live, 0);  // released although no file was written
  EXPECT_EQ(passes, 0);
}

TEST_F(StagePayloadTest, EmptyListDoesNothing) {
  Stage({});
  EXPECT_TRUE(resources.lookups.empty());
  EXPECT_EQ(passes, 0);
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

}  // namespace

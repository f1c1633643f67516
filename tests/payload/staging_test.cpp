// Staging rules and StagePayload over in-memory resources and the real file system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "payload/payload_digest.h"
#include "payload/staging.h"
#include "rtl/environment.h"
#ifdef _WIN32
#include "rtl/wide_win32.h"
#endif
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "rtl/file_system.h"
#include "payload/unzipper.h"
#include "tests/support/memory_resources.h"
#include "tests/support/platform.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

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
    const char* system;
    const char* dir;
  } cases[] = {
      {"C:\\Temp", "D:\\T", "C:\\Windows\\Temp\\", "C:\\Temp\\"},
      {"C:\\Temp\\", "", "C:\\Windows\\Temp\\", "C:\\Temp\\"},
      {"C:/Temp/", "", "", "C:/Temp/"},
      {"", "D:\\T", "C:\\Windows\\Temp\\", "D:\\T\\"},
      // Both unset or empty: the system's folder, never the root of the current drive.
      {"", "", "C:\\Users\\Player\\", "C:\\Users\\Player\\"},
      {"", "", "C:\\Windows\\Temp", "C:\\Windows\\Temp\\"},
      {"", "", "", ""},
      {"C:\\Temp\\\\", "", "", "C:\\Temp\\\\"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TemporaryDirectoryFrom(c.temp, c.tmp, c.system), c.dir) << c.temp << " | " << c.tmp << " | " << c.system;
}

// A variable set to "" for the length of a scope, then put back as it was, unset
// included: an empty TEMP left behind would fail the next test's temporary folders.
class TEmptiedVariable {
public:
  explicit TEmptiedVariable(const char* name) : name_(name) {
#ifdef _WIN32
    wasSet_ = ::GetEnvironmentVariableW(rtl::Wide(name).c_str(), nullptr, 0) != 0;
#else
    wasSet_ = std::getenv(name) != nullptr;
#endif
    value_ = rtl::GetEnvVar(name);
    rtl::SetEnvVar(name, "");
  }
  ~TEmptiedVariable() {
    if (wasSet_) {
      rtl::SetEnvVar(name_, value_);
      return;
    }
#ifdef _WIN32
    ::SetEnvironmentVariableW(rtl::Wide(name_).c_str(), nullptr);
#else
    ::unsetenv(name_);
#endif
  }
  TEmptiedVariable(const TEmptiedVariable&) = delete;
  TEmptiedVariable& operator=(const TEmptiedVariable&) = delete;

private:
  const char* name_;
  bool wasSet_;
  std::string value_;
};

// With both variables empty the system's temporary folder is one that exists.
TEST(TemporaryDirectory, BothEmptyGiveTheSystemsFolder) {
  std::string dir;
  {
    const TEmptiedVariable temp("TEMP"), tmp("TMP");
    dir = payload::TemporaryDirectory();
  }
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(dir.back() == '\\' || dir.back() == '/') << dir;
  EXPECT_TRUE(rtl::DirectoryExists(dir)) << dir;
  EXPECT_NE(StagedArchivePath(dir, "menu.zip"), "\\menu.zip");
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
  std::vector<payload::TStagedArchive> Stage(const std::vector<std::string>& items) {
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
  std::vector<payload::TStagedArchive> staged = Stage(items);
  ASSERT_EQ(staged.size(), items.size());
  std::vector<std::string> digests;
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(staged[i].path, StagedArchivePath(TempDir(), items[i]));
    digests.push_back(staged[i].digest);
  }
  // Closed, so that anyone may open them.
  staged.clear();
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

// The temporary folder is the player's, and any program the player runs may have put
// something at the staged archive's name first, for the instance started as
// administrator above all: a link to a file elsewhere, which a create over it would
// write through. Whatever it is, it goes as itself and a new file takes the name; what
// it led to stays as it was.
TEST_F(StagePayloadTest, WhatHadTheNameIsRemovedNeverFollowed) {
  namespace fs = std::filesystem;
  const fs::path staged = Staged("menu.zip");
  const testsupport::TTempFolder elsewhere;
  const fs::path victim = elsewhere.Path() / "folder" / "victim.dat";
  const fs::path missing = elsewhere.Path() / "folder" / "made.dat";
  resources.Add("MENU", Pattern(1000));
  const struct {
    const char* what;
    std::function<void(std::error_code&)> plant;
  } cases[] = {
      {"an older staged file", [&](std::error_code&) { testsupport::WriteFile(staged, "older"); }},
      {"a hard link to a file elsewhere", [&](std::error_code& ec) { fs::create_hard_link(victim, staged, ec); }},
      {"a symbolic link to a file elsewhere", [&](std::error_code& ec) { fs::create_symlink(victim, staged, ec); }},
      {"a symbolic link to nothing yet", [&](std::error_code& ec) { fs::create_symlink(missing, staged, ec); }},
      {"a link to a folder elsewhere",
       [&](std::error_code& ec) { fs::create_directory_symlink(victim.parent_path(), staged, ec); }},
      {"an empty folder", [&](std::error_code&) { fs::create_directory(staged); }},
  };
  int planted = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(victim.parent_path(), ec);
    fs::create_directory(victim.parent_path());
    testsupport::WriteFile(victim, "the victim's bytes");
    c.plant(ec);
    if (ec) {
      // Windows gives links to administrators and developer mode only.
      std::cout << "note: " << c.what << " cannot be made here: " << ec.message() << "\n";
      continue;
    }
    ++planted;
    Stage({"menu.zip"});
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(staged)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(staged)));
    EXPECT_EQ(testsupport::ReadFile(staged), Pattern(1000));
    EXPECT_EQ(testsupport::ReadFile(victim), "the victim's bytes");
    EXPECT_EQ(fs::hard_link_count(victim), 1u);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(std::distance(fs::directory_iterator(victim.parent_path()), fs::directory_iterator()), 1);
    fs::remove(staged);
  }
  EXPECT_GE(planted, 3);
}

// What the system would not let a create replace is refused as before, and stays.
TEST_F(StagePayloadTest, WhatMayNotBeReplacedIsRefused) {
  namespace fs = std::filesystem;
  const fs::path staged = Staged("menu.zip");
  resources.Add("MENU", Pattern(10));
  std::optional<rtl::TFileStream> held;
  const struct {
    const char* what;
    std::function<void()> plant;
    std::function<bool()> kept;
  } cases[] = {
      {"a read-only file",
       [&] {
         testsupport::WriteFile(staged, "read-only");
         fs::permissions(staged, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       },
       [&] { return testsupport::ReadFile(staged) == "read-only"; }},
      {"a folder with a file in it",
       [&] {
         fs::create_directory(staged);
         testsupport::WriteFile(staged / "inside.txt", "inside");
       },
       [&] { return testsupport::ReadFile(staged / "inside.txt") == "inside"; }},
      {"a file another program has open",
       [&] {
         testsupport::WriteFile(staged, "in use");
         held = rtl::TFileStream::OpenRead(testsupport::Utf8FromPath(staged));
       },
       [&] { return testsupport::ReadFile(staged) == "in use"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    try {
      Stage({"menu.zip"});
      ADD_FAILURE() << "no error";
    } catch (const rtl::EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Unable to create file \"" + TempDir() + "\\menu.zip\"");
    }
    EXPECT_TRUE(c.kept());
    held.reset();
    std::error_code ec;
    fs::permissions(staged, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove_all(staged, ec);
  }
  EXPECT_EQ(resources.live, 0);
}

// While the result holds the staged file, other programs may read it and nothing
// else; the reader reads it through that file, whatever the name comes to mean.
TEST_F(StagePayloadTest, TheStagedFileIsReadThroughItsOpenFile) {
  namespace fs = std::filesystem;
  const std::string genuine = testsupport::StoredZip({{"a.txt", "genuine"}});
  resources.Add("MENU", genuine);
  std::vector<payload::TStagedArchive> staged = Stage({"menu.zip"});
  ASSERT_EQ(staged.size(), 1u);
  const std::string path = testsupport::Utf8FromPath(Staged("menu.zip"));
  EXPECT_THROW(rtl::TFileStream::Create(path), rtl::EFCreateError);
  EXPECT_THROW(rtl::TFileStream::OpenToReplace(path), rtl::EFCreateError);
  EXPECT_THROW(rtl::TFileStream::CreateStaged(path), rtl::EFCreateError);
  // Windows refuses the rename and the removal too, as the file is not shared for
  // deletion; elsewhere they go through and change only what the name means.
  testsupport::WriteFile(temp.Path() / "other.zip", testsupport::StoredZip({{"a.txt", "other"}}));
  std::error_code ec;
  fs::rename(temp.Path() / "other.zip", Staged("menu.zip"), ec);
  EXPECT_EQ(static_cast<bool>(ec), testsupport::kWindows) << ec.message();
  testsupport::TTempFolder out;
  {
    payload::TUnZipper unzipper;
    unzipper.SetFileName(staged[0].path);
    unzipper.SetArchiveStream(staged[0].file);
    unzipper.SetOutputPath(out.Text());
    unzipper.Examine();
    unzipper.UnZipAllFiles();
  }
  EXPECT_EQ(testsupport::ReadFile(out.Path() / "a.txt"), "genuine");
  // The name is free again once the result (and the reader) let the file go.
  staged.clear();
  EXPECT_NO_THROW(rtl::TFileStream::Create(path));
}

// Read through the open file, a damaged archive is still named by its path, and the
// name's own file is never opened: here nothing has that name at all.
TEST_F(StagePayloadTest, TheReaderNamesTheArchiveItReadsThroughItsFile) {
  resources.Add("MENU", "not an archive at all, and long enough to hold an end record");
  std::vector<payload::TStagedArchive> staged = Stage({"menu.zip"});
  payload::TUnZipper unzipper;
  unzipper.SetFileName("C:\\nowhere\\menu.zip");
  unzipper.SetArchiveStream(staged[0].file);
  try {
    unzipper.Examine();
    ADD_FAILURE() << "no error";
  } catch (const rtl::EZipError& e) {
    EXPECT_NE(e.Message().find("C:\\nowhere\\menu.zip"), std::string::npos) << e.Message();
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "rtl/wide_win32.h"
#endif

#include "rtl/command_line.h"
#include "rtl/date_time.h"
#include "rtl/exceptions.h"
#include "rtl/file_replacement.h"
#include "rtl/file_stream.h"
#include "rtl/file_system.h"
#include "rtl/format.h"
#include "rtl/sha256.h"
#include "rtl/utf.h"
#include "tests/support/platform.h"
#include "tests/support/temp_folder.h"

using namespace rtl;

namespace {

TEST(Format, FillsTheMessageTemplates) {
  EXPECT_EQ(Format("Unable to open file \"%s\"", {"C:\\Temp\\\\menu.zip"}),
            "Unable to open file \"C:\\Temp\\\\menu.zip\"");
  EXPECT_EQ(Format("%d:%d:%d.%d is not a valid time specification", {12, 0, 60, 0}),
            "12:0:60.0 is not a valid time specification");
  EXPECT_EQ(Format("Unknown Run-Time error : %3.3d", {53}), "Unknown Run-Time error : 053");
  EXPECT_EQ(Format("Unknown Run-Time error : %3.3d", {152}), "Unknown Run-Time error : 152");
  EXPECT_EQ(Format("Unknown Run-Time error : %3.3d", {1234}), "Unknown Run-Time error : 1234");
  EXPECT_EQ(Format("%d of %d", {9223372036854775807ull, -5}), "9223372036854775807 of -5");
  EXPECT_EQ(Format("100%% %s", {""}), "100% ");
  EXPECT_EQ(Format("left %s %d", {"only"}), "left only %d");
}

// FIPS 180-4's examples, a message that fills its last block, and one fed in pieces that
// do not fall on block boundaries.
TEST(Sha256, GivesTheStandardDigests) {
  auto hex = [](const std::string& message, size_t piece) {
    TSha256 sha;
    for (size_t at = 0; at < message.size(); at += piece)
      sha.Update(message.data() + at, std::min(piece, message.size() - at));
    return TSha256::Hex(sha.Finish());
  };
  struct TCase {
    std::string message;
    std::string digest;
  };
  const TCase cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 20));
    for (size_t piece : {size_t{1}, size_t{7}, size_t{64}, size_t{1} << 20}) {
      if (piece == 1 && c.message.size() > 100000) continue;
      EXPECT_EQ(hex(c.message, piece), c.digest) << "pieces of " << piece;
    }
  }
}

// The same standard digests from the portable rounds where the processor has its own,
// and the two kinds of rounds agreeing on every length around the block size and on
// pieces that split blocks anywhere.
class Sha256PortableRounds : public ::testing::Test {
protected:
  ~Sha256PortableRounds() override { TSha256::UsePortableRounds(false); }
};

TEST_F(Sha256PortableRounds, GiveTheStandardDigests) {
  TSha256::UsePortableRounds(true);
  EXPECT_FALSE(TSha256::HardwareRounds());
  auto hex = [](const std::string& message) {
    TSha256 sha;
    sha.Update(message.data(), message.size());
    return TSha256::Hex(sha.Finish());
  };
  EXPECT_EQ(hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST_F(Sha256PortableRounds, AgreeWithTheProcessorsRounds) {
  if (!TSha256::HardwareRounds()) GTEST_SKIP() << "this processor has no SHA instructions";
  std::string message(3 * 64 * 64 + 17, '\0');
  uint32_t x = 12345;
  for (char& c : message) {
    x = x * 1103515245 + 12345;
    c = static_cast<char>(x >> 24);
  }
  auto hex = [&](size_t length, size_t piece, bool portable) {
    TSha256::UsePortableRounds(portable);
    TSha256 sha;
    for (size_t at = 0; at < length; at += piece) sha.Update(message.data() + at, std::min(piece, length - at));
    return TSha256::Hex(sha.Finish());
  };
  for (size_t length = 0; length <= 200; ++length)
    ASSERT_EQ(hex(length, 200, false), hex(length, 200, true)) << length << " bytes";
  for (size_t piece : {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{1000}, message.size()})
    ASSERT_EQ(hex(message.size(), piece, false), hex(message.size(), piece, true)) << "pieces of " << piece;
}

TEST(Utf8, TellsWellFormedTextFromDamagedBytes) {
  struct TCase {
    std::string text;
    bool valid;
  };
  const TCase cases[] = {
      {"", true},
      {"plain.txt", true},
      {"caf\xC3\xA9", true},            // é
      {"\xE2\x82\xAC", true},           // €
      {"\xF0\x9F\x8F\x92", true},       // a hockey stick, four bytes
      {"\xF4\x8F\xBF\xBF", true},       // U+10FFFF
      {"caf\x82", false},               // code page 437's é
      {"\xC3", false},                  // cut short
      {"\xC0\xAF", false},              // an overlong "/"
      {"\xE0\x80\xAF", false},          // the same in three bytes
      {"\xED\xA0\x80", false},          // a surrogate
      {"\xF4\x90\x80\x80", false},      // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", false},  // five bytes
      {"a\x80"
       "b",
       false},  // a stray continuation byte
  };
  for (const TCase& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(DosToDateTime, ConvertsAndRefusesImpossibleMoments) {
  struct TCase {
    int year, month, day, hour, minute, second2;  // second2: the DOS field, seconds / 2
    std::string error;
    TDateTime expected;
  };
  auto date = [](int y, int m, int d) { return static_cast<uint16_t>((y - 1980) << 9 | m << 5 | d); };
  auto time = [](int h, int mi, int s2) { return static_cast<uint16_t>(h << 11 | mi << 5 | s2); };
  const TCase cases[] = {
      {2021, 3, 14, 15, 9, 13, "", {2021, 3, 14, 15, 9, 26}},
      {2024, 2, 29, 23, 59, 29, "", {2024, 2, 29, 23, 59, 58}},
      {2000, 2, 29, 0, 0, 0, "", {2000, 2, 29, 0, 0, 0}},
      {2009, 0, 0, 0, 0, 0, "", {2009, 1, 1, 0, 0, 0}},
      {2021, 5, 1, 12, 0, 30, "12:0:60.0 is not a valid time specification", {}},
      {2021, 5, 1, 24, 0, 0, "24:0:0.0 is not a valid time specification", {}},
      {2021, 5, 1, 10, 60, 0, "10:60:0.0 is not a valid time specification", {}},
      {2021, 2, 29, 0, 0, 0, "2021-2-29 is not a valid date specification", {}},
      {2100, 2, 29, 0, 0, 0, "2100-2-29 is not a valid date specification", {}},
      {2021, 13, 1, 0, 0, 0, "2021-13-1 is not a valid date specification", {}},
      {2021, 4, 31, 0, 0, 0, "2021-4-31 is not a valid date specification", {}},
      // The time is checked before the date.
      {2021, 13, 1, 25, 0, 0, "25:0:0.0 is not a valid time specification", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.error);
    try {
      TDateTime t = DosToDateTime(date(c.year, c.month, c.day), time(c.hour, c.minute, c.second2));
      EXPECT_TRUE(c.error.empty());
      EXPECT_EQ(t, c.expected);
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.error);
    }
  }
}

// One kind a line: what is thrown, and the base a caller catches it by.
// clang-format off
TEST(Exceptions, KindsDeriveAsTheCallersExpect) {
  EXPECT_NO_THROW({
    try { throw EWriteError(kSWriteError); } catch (const EFilerError&) {}
    try { throw EWriteError(kSWriteError); } catch (const EStreamError&) {}
    try { throw EFCreateError("x"); } catch (const EStreamError&) {}
    try { throw Edecompressionerror("data error"); } catch (const Ezliberror&) {}
    try { throw Edecompressionerror("data error"); } catch (const EStreamError&) {}
    try { throw EZipError("z"); } catch (const Exception& e) { EXPECT_STREQ(e.ClassName(), "EZipError"); }
  });
}
// clang-format on

TEST(Utf, RoundTripsAndReplacesBrokenSequences) {
  const std::string text = "NHL 09 \xC5\xA0koda \xE2\x82\xAC \xF0\x9F\x8F\x92";  // Škoda € 🏒
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8F\x92").size(), 2u);
  EXPECT_EQ(Utf8ToUtf16("a\xC0\xAF"
                        "b"),
            u"a\uFFFD\uFFFDb");
  EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");  // a lone surrogate
}

// A folder handed to another instance of the program on its command line.
TEST(CommandLine, QuotedArgumentsAreReadBackWhole) {
  const struct {
    std::string argument, quoted;
  } rows[] = {
      {"C:\\Program Files (x86)\\NHL 09", "\"C:\\Program Files (x86)\\NHL 09\""},
      {"C:\\Games\\NHL 09\\", "\"C:\\Games\\NHL 09\\\\\""},  // the closing quote stays a quote
      {"\\\\server\\share\\", "\"\\\\server\\share\\\\\""},
      {"", "\"\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},  // a backslash, then a quote
      {"D:\\NHL \u010Cesko\\", "\"D:\\NHL \u010Cesko\\\\\""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(QuoteArgument(row.argument), row.quoted) << row.argument;
#ifdef _WIN32
    // Read back by the system's own parsing, after the program's name.
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(Wide("menu.exe --folder " + row.quoted).c_str(), &count);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(count, 3) << row.argument;
    if (count == 3) {
      EXPECT_EQ(Narrow(words[2]), row.argument);
    }
    ::LocalFree(words);
#endif
  }
}

TEST(FileStream, CreateReplacesAndReadStopsAtTheEnd) {
  testsupport::TTempFolder dir;
  const std::string path = dir / "f.bin";
  testsupport::WriteFile(path, "old content that is longer");
  {
    TFileStream out = TFileStream::Create(path);
    out.WriteBuffer("new", 3);
  }
  TFileStream in = TFileStream::OpenRead(path);
  EXPECT_EQ(in.Size(), 3);
  char buf[8];
  EXPECT_EQ(in.Read(buf, sizeof buf), 3u);
  in.Seek(1);
  EXPECT_THROW(in.ReadBuffer(buf, 3), EReadError);
  EXPECT_THROW(TFileStream::OpenRead(dir / "missing"), EFOpenError);
  EXPECT_THROW(TFileStream::Create(dir / "no/such/folder/f"), EFCreateError);
}

TEST(FileStream, PositionsTheFileCannotHaveReadNothing) {
  testsupport::TTempFolder dir;
  const std::string path = dir / "f.bin";
  testsupport::WriteFile(path, "0123456789");
  TFileStream in = TFileStream::OpenRead(path);
  char buf[4];
  for (int64_t position : {int64_t{-1}, int64_t{-4096}, INT64_MAX - 2, int64_t{10}, int64_t{1} << 40}) {
    SCOPED_TRACE(position);
    in.Seek(2);
    ASSERT_EQ(in.Read(buf, 2), 2u);  // the handle has been used at another place
    in.Seek(position);
    EXPECT_EQ(in.Read(buf, sizeof buf), 0u);
    in.Seek(position);
    EXPECT_THROW(in.ReadBuffer(buf, 1), EReadError);
  }
}

// A file open for reading refuses writers and a file being written refuses everyone,
// also within one process: an archive entry can never truncate the archive being read.
TEST(FileStream, SharingRefusesWritersOfAFileBeingRead) {
  testsupport::TTempFolder dir;
  const std::string path = dir / "archive.zip";
  testsupport::WriteFile(path, "the archive's bytes");
  {
    TFileStream reader = TFileStream::OpenRead(path);
    TFileStream secondReader = TFileStream::OpenRead(path);
    EXPECT_THROW(TFileStream::Create(path), EFCreateError);
    EXPECT_THROW(TFileStream::Create(dir / "ARCHIVE.zip/../archive.zip"), EFCreateError);
  }
  EXPECT_EQ(testsupport::ReadFile(path), "the archive's bytes");
  {
    TFileStream writer = TFileStream::Create(path);
    EXPECT_THROW(TFileStream::OpenRead(path), EFOpenError);
    EXPECT_THROW(TFileStream::Create(path), EFCreateError);
  }
  EXPECT_NO_THROW(TFileStream::Create(path));  // closed streams hold nothing
}

// Tens of thousands of levels: no recursion, no copy per level; the walk stops where the
// system refuses a level and reports the failure.
TEST(FileSystem, ForcingAFolderPathDeeperThanTheSystemTakesFailsCleanly) {
  testsupport::TTempFolder dir;
  std::string deep = testsupport::Utf8FromPath(dir.Path());
  for (int i = 0; i < 30000; ++i) deep += "\\a";
  EXPECT_FALSE(ForceDirectories(deep));
  EXPECT_TRUE(ForceDirectories(dir / "a\\a\\a"));  // levels the system could make are usable
}

// Whether an existing file may be replaced is the system's call alone. Windows refuses
// hidden, system and read-only files. Wine reports every dot-file as hidden but refuses
// only what the user may not write, so a game folder's leftover script is replaced there
// as on Windows, where it is a plain file. Natively, read-only is a file without write
// permission, refused even for root as Windows refuses it even for an administrator.
namespace {

// An old file's name and attributes, and whether a new file may not be written over it.
struct TOverOldFile {
  std::string name;
  uint32_t attributes;  // given to the old file; 0: none
  bool refused;
  bool mustNotBeIt = false;  // the old file is the one that must not be replaced
  bool folder = false;       // a folder stands there instead
};

// What the system refuses a create over: read-only files, and on Windows hidden and
// system ones (Wine writes over those).
std::vector<TOverOldFile> CreateRefusals() {
  const bool windows = testsupport::kWindows && !testsupport::UnderWine();
  return {
      {"plain.txt", 0, false},
      {".Install_Menu.bat", 0, false},
      {"hidden.txt", kFaHidden, windows},
      {"system.txt", kFaSysFile, windows},
      {"hidden-system.txt", kFaHidden | kFaSysFile, windows},
      {"read-only.txt", kFaReadOnly, true},
      {"!READ ME!.txt", kFaReadOnly | kFaArchive, true},
  };
}

}  // namespace

TEST(FileStream, CreateOverAnExistingFileIsTheSystemsCall) {
  testsupport::TTempFolder dir;
  for (const TOverOldFile& c : CreateRefusals()) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    testsupport::WriteFile(path, "from the first install");
    if (c.attributes) {
      ASSERT_TRUE(ApplyFileAttributes(path, c.attributes));
    }
    try {
      TFileStream out = TFileStream::Create(path);
      out.WriteBuffer("new", 3);
      out.Close();
      EXPECT_FALSE(c.refused) << "replaced; as root, Wine replaces read-only files: run the "
                                 "Windows tests as an ordinary user (scripts/wine-tests.sh)";
      EXPECT_EQ(testsupport::ReadFile(path), "new");
    } catch (const EFCreateError& e) {
      EXPECT_TRUE(c.refused) << "refused";
      EXPECT_EQ(e.Message(), "Unable to create file \"" + path + "\"");
      EXPECT_EQ(testsupport::ReadFile(path), "from the first install");
    }
  }
}

// A new version of a file written beside it: refused, with a create's message, wherever
// a create over the old file would be, and where the old file is the one that must not
// be replaced (the archive being read). Refused, abandoned or put in place, it leaves no
// other file in the folder, and unless it is put in place the old file is as it was.
// (Meanwhile the old file is held, unshared on Windows: it cannot be read there.) A
// caller whose listing missed the old file (seenAbsent) gets the same refusals when the
// new file is put in place, and the same guarantees.
TEST(FileReplacement, RefusesWhatACreateRefusesAndKeepsTheOldFileUnlessCommitted) {
  std::vector<TOverOldFile> cases = CreateRefusals();
  cases.push_back({"menu.zip", 0, true, true});
  cases.push_back({"a folder", 0, true, false, true});
  const std::string kOld = "from the first install";
  for (const TOverOldFile& c : cases) {
    for (const bool seenAbsent : {false, true}) {
      for (const bool commit : {false, true}) {
        SCOPED_TRACE(c.name + (commit ? ", committed" : ", abandoned") + (seenAbsent ? ", not looked for" : ""));
        testsupport::TTempFolder dir;
        const std::string path = dir / c.name;
        std::optional<TFileIdentity> mustNotBe;
        if (c.folder) {
          ASSERT_TRUE(CreateDir(path));
        } else {
          testsupport::WriteFile(path, kOld);
          if (c.mustNotBeIt) mustNotBe = TFileStream::OpenRead(path).Identity();
          if (c.attributes) {
            ASSERT_TRUE(ApplyFileAttributes(path, c.attributes));
          }
        }
        bool refused = false;
        try {
          TFileReplacement replacement(path, mustNotBe, {.seenAbsent = seenAbsent});
          replacement.Stream().WriteBuffer("new", 3);
          if (!seenAbsent) {
            EXPECT_FALSE(c.refused) << "not refused; as root, Wine replaces read-only files: run the "
                                       "Windows tests as an ordinary user (scripts/wine-tests.sh)";
          }
          if (commit) replacement.Commit(TFileTime{{2009, 9, 11, 18, 0, 0}, {}}, kFaArchive);
        } catch (const EFCreateError& e) {
          refused = true;
          EXPECT_EQ(e.Message(), "Unable to create file \"" + path + "\"");
        }
        EXPECT_EQ(refused, c.refused && (commit || !seenAbsent));
        if (!c.folder) {
          EXPECT_EQ(testsupport::ReadFile(path), commit && !c.refused ? "new" : kOld);
        }
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
          left.push_back(testsupport::Utf8FromPath(e.path().filename()));
        EXPECT_EQ(left, std::vector<std::string>{c.name});
      }
    }
  }
}

TEST(FileSystem, ForcesFoldersAndSplitsPaths) {
  testsupport::TTempFolder dir;
  EXPECT_TRUE(ForceDirectories(dir / "a\\b/c\\"));
  EXPECT_TRUE(DirectoryExists(dir / "a/b/c"));
  EXPECT_FALSE(CreateDir(dir / "x/y"));
  testsupport::WriteFile(dir / "file", "");
  EXPECT_FALSE(ForceDirectories(dir / "file/sub/deeper"));
  EXPECT_FALSE(DirectoryExists(dir / "file/sub"));
  EXPECT_EQ(ExtractFileDir("out\\sub\\x.fsh"), "out\\sub");
  EXPECT_EQ(ExtractFileDir("x.fsh"), "");
  EXPECT_EQ(ExtractFileDir("C:\\x"), "C:\\");
  EXPECT_EQ(ExtractFileDir("\\x"), "\\");
}

}  // namespace

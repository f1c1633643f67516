#include "payload/unzipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#endif
#include <zlib.h>
#include <filesystem>
#include <functional>
#include <optional>

#include "rtl/exceptions.h"
#include "rtl/file_replacement.h"
#include "rtl/file_system.h"
#include "tests/support/platform.h"
#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

using namespace testsupport;

namespace {

// Extracts like the installer: examine, then everything.
void Extract(const std::string& archive, const std::string& out) {
  payload::TUnZipper z;
  z.SetFileName(archive);
  z.SetOutputPath(out);
  z.Examine();
  z.UnZipAllFiles();
}

struct TOutcome {
  std::string kind;  // exception class, empty for success
  std::string message;
};

// Temporary files of unfinished entries anywhere below a folder.
int TempFilesIn(const std::string& folder) {
  int found = 0;
  std::error_code ec;
  for (auto& e : std::filesystem::recursive_directory_iterator(PathFromUtf8(folder), ec))
    found += rtl::IsReplacementTempName(Utf8FromPath(e.path().filename()));
  return found;
}

// Only rtl errors become an outcome; any other exception escapes and fails the running test.
// Success is an empty kind and message.
TOutcome TryExtract(const std::string& archive, const std::string& out) {
  try {
    Extract(archive, out);
    return {};
  } catch (const rtl::Exception& e) {
    return {e.ClassName(), e.Message()};
  }
}

// Damages a well-formed archive in place. The callers count back from the end, where the 22-byte
// end record is the last thing in these archives.
std::string Mutated(const TTestArchive& a, const std::function<void(std::string&)>& change) {
  std::string bytes = BuildZip(a);
  change(bytes);
  return bytes;
}

// Both names are 7 characters long, so each central header takes 46 + 7 = 53 bytes; offsets in the
// cases below depend on that.
const TTestArchive kTwoFiles{{{.name = "one.txt", .data = "one"}, {.name = "two.txt", .data = "two"}}};

class UnZipper : public ::testing::Test {
protected:
  // The default name is reused, so a second call in one test overwrites the first archive unless
  // it passes its own name.
  std::string Archive(const TTestArchive& a, const std::string& name = "t.zip") {
    std::string path = dir / name;
    WriteFile(path, BuildZip(a));
    return path;
  }
  std::string Out() const { return dir / "out"; }
  std::string OutFile(const std::string& name) const { return dir / ("out/" + name); }

  TTempFolder dir;
};

TEST_F(UnZipper, WritesEveryEntryWithItsBytesFoldersAndTime) {
  const std::string big = SampleBytes(300000, 7);  // several stored and inflate blocks
  std::string archive = Archive({{
      {.name = "a.txt", .data = "hello\n", .method = 0},
      {.name = "sub/deep/b.bin", .data = big},
      {.name = "stored.bin", .data = big, .method = 0, .dosDate = DosDate(2008, 2, 29), .dosTime = DosTime(23, 59, 58)},
      {.name = "empty.txt", .data = "", .method = 0},
      {.name = "empty-deflated.txt", .data = ""},
      {.name = "d/", .data = "", .method = 0, .external = 0x10},
  }});
  Extract(archive, Out());

  EXPECT_EQ(ReadFile(OutFile("a.txt")), "hello\n");
  EXPECT_EQ(ReadFile(OutFile("sub/deep/b.bin")), big);
  EXPECT_EQ(ReadFile(OutFile("stored.bin")), big);
  EXPECT_EQ(ReadFile(OutFile("empty.txt")), "");
  EXPECT_TRUE(Exists(OutFile("empty-deflated.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(OutFile("d"))));

  rtl::TDateTime t;
  ASSERT_TRUE(rtl::GetLastWriteTimeLocal(OutFile("a.txt"), t));
  EXPECT_EQ(t, (rtl::TDateTime{2021, 3, 14, 15, 9, 26}));
  ASSERT_TRUE(rtl::GetLastWriteTimeLocal(OutFile("stored.bin"), t));
  EXPECT_EQ(t, (rtl::TDateTime{2008, 2, 29, 23, 59, 58}));
}

TEST_F(UnZipper, ExaminesWithoutWritingAndListsEntriesInDirectoryOrder) {
  std::string archive = Archive({{
      {.name = "z\\back.txt", .data = "1", .host = 10, .external = 0x21},
      {.name = "a/u.sh", .data = "2", .host = 3, .external = 0100755u << 16},
  }});
  payload::TUnZipper z;
  z.SetFileName(archive);
  z.SetOutputPath(Out());
  z.Examine();
  EXPECT_FALSE(Exists(Out()));
  ASSERT_EQ(z.Entries().size(), 2u);
  const auto& e0 = z.Entries()[0];
  EXPECT_EQ(e0.ArchiveFileName, "z/back.txt");
  EXPECT_EQ(e0.DiskFileName, "z\\back.txt");
  EXPECT_EQ(e0.OS, 10);
  EXPECT_EQ(e0.Attributes, 0x21u);
  EXPECT_EQ(e0.Size, 1);
  // For host 3 the attributes are the upper 16 bits of the external field, the Unix mode; for host
  // 10 the value above is kept as stored.
  EXPECT_EQ(z.Entries()[1].Attributes, 0100755u);
  // The first local header starts at 0 and takes 30 fixed bytes plus its 10-byte name, so the
  // second entry begins right after the first one's data.
  EXPECT_EQ(z.Entries()[1].HeaderOffset, e0.CompressedSize + 30 + e0.ArchiveFileName.size());
}

TEST_F(UnZipper, OutputFolderWithOrWithoutTrailingSeparatorGivesTheSamePaths) {
  std::string archive = Archive({{{.name = "sub/x.fsh", .data = "x"}}});
  for (std::string suffix : {"", "\\", "/"}) {
    SCOPED_TRACE("suffix '" + suffix + "'");
    TTempFolder target;
    Extract(archive, Utf8FromPath(target.Path()) + suffix);
    EXPECT_EQ(ReadFile(target / "sub/x.fsh"), "x");
  }
}

TEST_F(UnZipper, DirectoryEntryCreatesOneLevelAndFileEntryCreatesAll) {
  Extract(Archive({{{.name = "a/b/", .data = "", .method = 0, .external = 0x10}}}), Out());
  EXPECT_FALSE(Exists(OutFile("a")));
  TTempFolder other;
  Extract(Archive({{{.name = "a/b/c", .data = "c"}}}), Utf8FromPath(other.Path()));
  EXPECT_EQ(ReadFile(other / "a/b/c"), "c");
}

TEST_F(UnZipper, AttributesFollowTheHostSystem) {
  struct TCase {
    uint8_t host;
    uint32_t external;
    std::string name;
    uint32_t windows;  // what Windows gets; 0: none applied
  };
  // For hosts 3 and 19 a mode without write permission gives read-only, and a leading dot gives
  // hidden: .hidden-ro has mode 0444, so 0x20, 0x02 and 0x01 add up to 0x23. Hosts 0 and 10 pass
  // their low bits through as they are.
  const TCase cases[] = {
      {0, 0x20, "Install_Menu.bat", 0x20},
      {0, 0x21, "ro.txt", 0x21},
      {10, 0x23, "ntfs.txt", 0x23},
      {3, 0100644u << 16, ".Install_Menu.bat", 0x22},
      {3, 0100444u << 16, ".hidden-ro", 0x23},
      {3, 0100644u << 16, "plain.txt", 0x20},
      {19, 0100444u << 16, "mac.txt", 0x21},
      {3, 0120777u << 16, "link", 0x420},  // the link bit is not settable: the file stays plain
      {7, 0x21, "other-host.txt", 0},
  };
  std::vector<TTestEntry> entries;
  for (const TCase& c : cases)
    entries.push_back({.name = c.name, .data = c.name, .host = c.host, .external = c.external});
  Extract(Archive({entries}), Out());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t got = rtl::GetFileAttributesOf(OutFile(c.name));
    EXPECT_EQ(ReadFile(OutFile(c.name)), c.name);
    if (kWindows) {
      // Mask 0x27 keeps read-only, hidden, system and archive. The link's 0x420 thus becomes 0x20,
      // the same value expected when no attributes are applied, because Windows gives a new file
      // the archive bit.
      uint32_t want = c.windows ? c.windows & 0x27 : 0x20;
      // Wine keeps hidden in an extended attribute, which a file without write
      // permission refuses even to its owner: there a read-only file is hidden only by
      // a dot name.
      if (UnderWine() && (want & rtl::kFaReadOnly) && c.name[0] != '.') want &= ~rtl::kFaHidden;
      EXPECT_EQ(got & 0x27, want);
    } else {
      // Outside Windows the comparison covers just the read-only bit, which file permissions can
      // express.
      EXPECT_EQ(got & rtl::kFaReadOnly, c.windows & rtl::kFaReadOnly);
    }
  }
}

TEST_F(UnZipper, SecondExtractionRewritesAndStopsAtReadOnlyFiles) {
  std::string archive = Archive({{
      {.name = "first.txt", .data = "new"},
      {.name = "ro.txt", .data = "ro", .external = 0x21},
      {.name = "last.txt", .data = "last"},
  }});
  Extract(archive, Out());
  // Longer than the entry's three bytes, so a rewrite that failed to truncate would leave a tail
  // behind.
  WriteFile(OutFile("first.txt"), "changed by the user, longer than before");
  // Removed so that its absence after the second run shows extraction stopped at ro.txt.
  rtl::RemoveFile(OutFile("last.txt"));

  TOutcome o = TryExtract(archive, Out());
  EXPECT_EQ(o.kind, "EFCreateError");
  EXPECT_EQ(o.message, "Unable to create file \"" + Out() + "\\ro.txt\"");
  EXPECT_EQ(ReadFile(OutFile("first.txt")), "new");
  EXPECT_EQ(ReadFile(OutFile("ro.txt")), "ro");
  EXPECT_FALSE(Exists(OutFile("last.txt")));
}

TEST_F(UnZipper, LocalHeaderSizesAndCrcRules) {
  std::string archive = Archive({{
      {.name = "dd-stored.txt", .data = "stored with a descriptor", .method = 0, .dataDescriptor = true},
      {.name = "dd-deflated.txt", .data = SampleBytes(70000, 3), .dataDescriptor = true},
      {.name = "central-time.txt", .data = "t", .centralDosTime = DosTime(1, 2, 4)},
  }});
  Extract(archive, Out());
  EXPECT_EQ(ReadFile(OutFile("dd-stored.txt")), "stored with a descriptor");
  EXPECT_EQ(ReadFile(OutFile("dd-deflated.txt")), SampleBytes(70000, 3));
  rtl::TDateTime t;
  ASSERT_TRUE(rtl::GetLastWriteTimeLocal(OutFile("central-time.txt"), t));
  EXPECT_EQ(t, (rtl::TDateTime{2021, 3, 14, 15, 9, 26}));
}

TEST_F(UnZipper, NamesAreUtf8WithOrWithoutTheLanguageFlag) {
  const std::string name1 = "\xC5\x99"
                            "ada.txt";                    // řada
  const std::string name2 = "z\xC3\xA1pis/\xC4\x8D.txt";  // zápis/č
  Extract(Archive({{{.name = name1, .data = "1"}, {.name = name2, .data = "2", .flags = 0x0800}}}), Out());
  EXPECT_EQ(ReadFile(OutFile(name1)), "1");
  EXPECT_EQ(ReadFile(OutFile(name2)), "2");
}

// Without the flag, a name that is not UTF-8 comes from an old DOS writer: code page 437.
// Read as UTF-8 with replacement characters, the two would be one file.
TEST_F(UnZipper, NamesThatAreNotUtf8AreCodePage437) {
  Extract(Archive({{{.name = "caf\x82.txt", .data = "e acute"},       // café
                    {.name = "caf\x8A.txt", .data = "e grave"},       // cafè
                    {.name = "\x8E\xE1\x9B.txt", .data = "more"}}}),  // Äß¢
          Out());
  EXPECT_EQ(ReadFile(OutFile("caf\xC3\xA9.txt")), "e acute");
  EXPECT_EQ(ReadFile(OutFile("caf\xC3\xA8.txt")), "e grave");
  EXPECT_EQ(ReadFile(OutFile("\xC3\x84\xC3\x9F\xC2\xA2.txt")), "more");
}

// A Zip64 count or offset counts only where the end record's own field holds its
// marker: a Zip64 record that disagrees with a sound end record changes nothing.
TEST_F(UnZipper, Zip64ValuesCountOnlyBehindTheirMarkers) {
  const std::string bytes = Mutated({kTwoFiles.entries, "", true}, [](std::string& b) {
    const size_t end = b.size() - 22, record = end - 20 - 56;
    const uint32_t directory = static_cast<uint32_t>(record - 2 * (46 + 7));
    PutLe16(b, end + 8, 2);
    PutLe16(b, end + 10, 2);
    PutLe32(b, end + 16, directory);
    PutLe64(b, record + 24, 1);  // the Zip64 counts say one entry
    PutLe64(b, record + 32, 1);
    PutLe64(b, record + 48, 12345);  // and put the directory elsewhere
  });
  std::string archive = dir / "z64-disagrees.zip";
  WriteFile(archive, bytes);
  Extract(archive, Out());
  EXPECT_EQ(ReadFile(OutFile("one.txt")), "one");
  EXPECT_EQ(ReadFile(OutFile("two.txt")), "two");
}

// Folders take their stamps after the last entry: the files written into them would
// move their times again. So they do when a later entry fails, whose temporary file came
// and went inside one of them.
TEST_F(UnZipper, FoldersKeepTheirTimeAfterTheirFilesAreWritten) {
  for (const bool failsAfter : {false, true}) {
    SCOPED_TRACE(failsAfter ? "a damaged entry last" : "every entry sound");
    TTestArchive a{{{.name = "d/",
                     .data = "",
                     .method = 0,
                     .dosDate = DosDate(1999, 12, 31),
                     .dosTime = DosTime(23, 0, 0),
                     .external = 0x10},
                    {.name = "d/f.txt", .data = "f"},
                    {.name = "d/e/",
                     .data = "",
                     .method = 0,
                     .dosDate = DosDate(2000, 1, 1),
                     .dosTime = DosTime(1, 0, 0),
                     .external = 0x10},
                    {.name = "d/e/g.txt", .data = "g"}}};
    if (failsAfter) a.entries.push_back({.name = "d/bad.txt", .data = "bad", .crc = 1});
    TTempFolder work;
    const std::string out = work / "out";
    const TOutcome o = TryExtract(Archive(a), out);
    EXPECT_EQ(o.message, failsAfter ? "Invalid CRC checksum while unzipping d/bad.txt." : "");
    rtl::TDateTime t;
    ASSERT_TRUE(rtl::GetLastWriteTimeLocal(out + "/d", t));
    EXPECT_EQ(t, (rtl::TDateTime{1999, 12, 31, 23, 0, 0}));
    ASSERT_TRUE(rtl::GetLastWriteTimeLocal(out + "/d/e", t));
    EXPECT_EQ(t, (rtl::TDateTime{2000, 1, 1, 1, 0, 0}));
    EXPECT_EQ(ReadFile(out + "/d/e/g.txt"), "g");
  }
}

TEST_F(UnZipper, ReadsZip64RecordsAndExtraFields) {
  const std::string data = SampleBytes(20000, 9);
  // The sizes are small; the flags make the writer use 64-bit fields anyway, on a deflated and a
  // stored entry, and the last true adds the Zip64 end records.
  Extract(Archive({{{.name = "z64.bin", .data = data, .zip64 = true},
                    {.name = "s64.bin", .data = data, .method = 0, .zip64 = true}},
                   "",
                   true}),
          Out());
  EXPECT_EQ(ReadFile(OutFile("z64.bin")), data);
  EXPECT_EQ(ReadFile(OutFile("s64.bin")), data);
}

TEST_F(UnZipper, FindsTheEndRecordBehindAComment) {
  TTestArchive a{{{.name = "c.txt", .data = "c"}}, std::string(100, '#')};
  Extract(Archive(a), Out());
  EXPECT_EQ(ReadFile(OutFile("c.txt")), "c");

  // A 64 KiB comment holding a false end record still finds the real one.
  a.comment = std::string(65535, '#');
  std::string fake = BuildZip({{}, ""});
  a.comment.replace(1000, fake.size(), fake);
  TTempFolder other;
  Extract(Archive(a, "long-comment.zip"), Utf8FromPath(other.Path()));
  EXPECT_EQ(ReadFile(other / "c.txt"), "c");
}

TEST_F(UnZipper, AcceptsAnArchiveWithoutEntries) {
  std::string archive = Archive({{}, ""});
  Extract(archive, Out());
  EXPECT_FALSE(Exists(Out()));
}

// Damaged, unsupported and hostile archives: the error, and what was written before it.
struct TFailure {
  std::string title;
  std::function<std::string()> bytes;
  // Empty when the damage may surface as either of two errors; the loop then checks the message
  // alone.
  std::string kind;
  std::string message;  // "{zip}" stands for the archive's path, "{out}" for the folder's
  // Names below the output folder that must remain after the failure, which shows how far
  // extraction got.
  std::vector<std::string> written;
  std::vector<std::string> notWritten;
};

std::string Backslashed(std::string name) {
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// Where a field of one of kTwoFiles' records lies.
constexpr size_t kTwoFilesLocalSize = 30 + 7;  // then the deflated data
size_t CentralHeader(const std::string& b, int i) { return b.size() - 22 - (2 - i) * (46 + 7); }
size_t EndRecord(const std::string& b) { return b.size() - 22; }

// One entry whose deflate data is only a stored block's header claiming the bytes that
// follow, which are the next entry's local header and data: inflated without a bound,
// it quotes them. With the quoted bytes as its declared content, its CRC and size agree.
std::string QuotingArchive() {
  const TTestEntry next{.name = "k.txt", .data = "kernel"};
  const std::string alone = BuildZip({{next}});
  const std::string quoted = alone.substr(0, alone.size() - 22 - 46 - next.name.size());
  std::string header("\x01", 1);
  header += static_cast<char>(quoted.size() & 0xFF);
  header += static_cast<char>(quoted.size() >> 8);
  header += static_cast<char>(~quoted.size() & 0xFF);
  header += static_cast<char>((~quoted.size() >> 8) & 0xFF);
  return BuildZip({{{.name = "q.bin", .data = quoted, .rawData = header}, next}});
}

// Laid out by hand: a row a case, its archive, class and message together.
// clang-format off
std::vector<TFailure> Failures() {
  const std::string data = SampleBytes(50000, 5);
  std::vector<TFailure> f;
  f.push_back({"21 bytes", [] { return std::string(21, 'P'); }, "EZipError",
               "Corrupt ZIP file {zip}."});
  f.push_back({"not an archive", [] { return std::string(5000, 'x'); }, "EZipError",
               "Corrupt ZIP file {zip}."});
  f.push_back({"cut short", [] { std::string b = BuildZip(kTwoFiles); return b.substr(0, b.size() - 7); },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"one.txt"}});
  f.push_back({"comment and one byte more",
               [] { return BuildZip({{{.name = "c", .data = "c"}}, std::string(100, 'c')}) + "!"; },
               "EZipError", "Corrupt ZIP file {zip}."});
  f.push_back({"one entry more than the directory holds", [] {
                 return Mutated(kTwoFiles, [](std::string& b) {
                   PutLe16(b, b.size() - 14, 3);
                   PutLe16(b, b.size() - 12, 3);
                 });
               },
               "EReadError", "Stream read error", {}, {"one.txt"}});
  f.push_back({"split over disks", [] {
                 return Mutated(kTwoFiles, [](std::string& b) { PutLe16(b, b.size() - 12, 5); });
               },
               "EZipError", "A central directory split over multiple disks is unsupported."});
  f.push_back({"central header signature", [] {
                 return Mutated(kTwoFiles, [](std::string& b) {
                   size_t cd = b.size() - 22 - 2 * (46 + 7);
                   b[cd + 46 + 7] = 'X';
                 });
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"one.txt"}});
  f.push_back({"Zip64 record signature", [] {
                 return Mutated({{{.name = "z", .data = "z"}}, "", true},
                                [](std::string& b) { b[b.size() - 22 - 20 - 56] = 'X'; });
               },
               "EZipError", "Corrupt ZIP file {zip}."});
  f.push_back({"Zip64 record beyond 2^63", [] {
                 return Mutated({{{.name = "z", .data = "z"}}, "", true}, [](std::string& b) {
                   PutLe64(b, b.size() - 22 - 12, 0x8000000000000000ull);
                 });
               },
               "EZipError",
               "Position/offset 9223372036854775808 is larger than maximum supported "
               "9223372036854775807."});
  f.push_back({"too many entries", [] {
                 return Mutated({{{.name = "z", .data = "z"}}, "", true}, [](std::string& b) {
                   size_t rec = b.size() - 22 - 20 - 56;
                   PutLe64(b, rec + 24, 0x80000000ull);
                   PutLe64(b, rec + 32, 0x80000000ull);
                 });
               },
               "EZipError", "Encountered 2147483648 file entries; maximum supported is 2147483647."});
  f.push_back({"60 seconds at noon",
               [] { return BuildZip({{{.name = "t", .data = "t", .dosTime = 0x601E}}}); },
               "EConvertError", "12:0:60.0 is not a valid time specification", {}, {"t"}});
  f.push_back({"30 February",
               [] { return BuildZip({{{.name = "t", .data = "t", .dosDate = DosDate(2021, 2, 30)}}}); },
               "EConvertError", "2021-2-30 is not a valid date specification", {}, {"t"}});
  f.push_back({"encrypted in the middle", [] {
                 return BuildZip({{{.name = "one.txt", .data = "one"},
                                   {.name = "secret.txt", .data = "s", .flags = 1},
                                   {.name = "two.txt", .data = "two"}}});
               },
               "EZipError", "Cannot unzip item \"secret.txt\" : encryption is not supported.",
               {"one.txt"}, {"secret.txt", "two.txt"}});
  f.push_back({"patch data",
               [] { return BuildZip({{{.name = "p.txt", .data = "p", .flags = 0x20}}}); },
               "EZipError", "Cannot unzip item \"p.txt\" : Patch sets are not supported.", {},
               {"p.txt"}});
  f.push_back({"method 12",
               [] { return BuildZip({{{.name = "b.txt", .data = "b", .method = 12}}}); },
               "EZipError", "Unsupported compression format 12", {}, {"b.txt"}});
  f.push_back({"changed byte in deflated data", [data] {
                 TTestArchive a{{{.name = "ok.txt", .data = "ok"}, {.name = "bad.bin", .data = data}}};
                 std::string deflated = RawDeflate(data);
                 deflated[deflated.size() / 2] ^= 0x55;
                 a.entries[1].rawData = deflated;
                 return BuildZip(a);
               },
               "", "", {"ok.txt"}, {"bad.bin"}});  // a CRC or data error; checked below
  f.push_back({"changed byte in stored data", [] {
                 TTestArchive a{{{.name = "s.txt", .data = "stored data", .method = 0}}};
                 a.entries[0].rawData = "stored dbta";
                 return BuildZip(a);
               },
               "EZipError", "Invalid CRC checksum while unzipping s.txt.", {}, {"s.txt"}});
  f.push_back({"deflate stream running past the archive's end", [] {
                 // A stored deflate block claiming 65535 bytes swallows the rest of the file.
                 TTestArchive a{{{.name = "cut.bin", .data = "x"}}};
                 a.entries[0].rawData = std::string("\x00\xFF\xFF\x00\x00", 5);
                 return BuildZip(a);
               },
               "Edecompressionerror", "buffer error", {}, {"cut.bin"}});
  f.push_back({"garbage instead of deflate data", [] {
                 TTestArchive a{{{.name = "g.bin", .data = "x"}}};
                 a.entries[0].rawData = std::string("\xFF\xFF\xFF\xFF", 4);
                 return BuildZip(a);
               },
               "Edecompressionerror", "data error", {}, {"g.bin"}});
  f.push_back({"local header beyond the directory", [] {
                 return Mutated(kTwoFiles, [](std::string& b) {
                   size_t cd = b.size() - 22 - 2 * (46 + 7);
                   PutLe32(b, cd + 46 + 7 + 42, 0x7FFFFFF0);
                 });
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"one.txt", "two.txt"}});
  f.push_back({"an extra-field item header beyond the end", [] {
                 // The walk steps 4 bytes at a time through the end record and off the file.
                 return Mutated({{{.name = "x", .data = "x", .centralExtra = std::string("\x77\x77\0\0", 4)}}},
                                [](std::string& b) { PutLe16(b, b.size() - 22 - 51 + 30, 60000); });
               },
               "EReadError", "Stream read error", {}, {"x"}});
  // Counts that lie: the directory must end where the end records begin.
  f.push_back({"count 0 over two entries", [] {
                 return Mutated(kTwoFiles, [](std::string& b) {
                   PutLe16(b, EndRecord(b) + 8, 0);
                   PutLe16(b, EndRecord(b) + 10, 0);
                 });
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"one.txt", "two.txt"}});
  f.push_back({"count 1 over three entries", [] {
                 return Mutated({{{.name = "a", .data = "a"}, {.name = "b", .data = "b"}, {.name = "c", .data = "c"}}},
                                [](std::string& b) {
                                  PutLe16(b, EndRecord(b) + 8, 1);
                                  PutLe16(b, EndRecord(b) + 10, 1);
                                });
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"a", "b", "c"}});
  f.push_back({"70,000 entries counted without Zip64", [] {
                 TTestArchive a;
                 for (int i = 0; i < 70000; ++i) {
                   char name[8];
                   std::snprintf(name, sizeof name, "f%05d", i);
                   a.entries.push_back({.name = name, .data = "", .method = 0});
                 }
                 return BuildZip(a);  // the count is written modulo 65,536: 4,464
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"f00000", "f04463", "f69999"}});
  // A count and an offset that lie together, skipping the first central header: the
  // directory no longer takes the size it states.
  f.push_back({"a count and an offset that skip the first header", [] {
                 return Mutated(kTwoFiles, [](std::string& b) {
                   PutLe16(b, EndRecord(b) + 8, 1);
                   PutLe16(b, EndRecord(b) + 10, 1);
                   PutLe32(b, EndRecord(b) + 16, static_cast<uint32_t>(CentralHeader(b, 1)));
                 });
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"one.txt", "two.txt"}});
  f.push_back({"Zip64 counts and offset that skip the first header", [] {
                 return Mutated({kTwoFiles.entries, "", true}, [](std::string& b) {
                   const size_t record = EndRecord(b) - 20 - 56;
                   PutLe64(b, record + 24, 1);
                   PutLe64(b, record + 32, 1);
                   PutLe64(b, record + 48, record - (46 + 7));
                 });
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"one.txt", "two.txt"}});
  // Behind its marker the Zip64 count is the count, and it must add up as well.
  for (const uint64_t count : {1, 3}) {
    f.push_back({"a Zip64 count of " + std::to_string(count) + " over two entries", [count] {
                   return Mutated({kTwoFiles.entries, "", true}, [count](std::string& b) {
                     const size_t record = EndRecord(b) - 20 - 56;
                     PutLe64(b, record + 24, count);
                     PutLe64(b, record + 32, count);
                   });
                 },
                 "EZipError", "Corrupt ZIP file {zip}.", {}, {"one.txt", "two.txt"}});
  }
  // Entries that share bytes: each entry's bytes end where the next entry's begin.
  f.push_back({"two central headers over one local header", [] {
                 return Mutated({{{.name = "a.txt", .data = "aaaa"}, {.name = "a.txt", .data = "aaaa"}}},
                                [](std::string& b) { PutLe32(b, b.size() - 22 - 51 + 42, 0); });
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"a.txt"}});
  f.push_back({"a compressed size that runs into the next entry", [] {
                 return Mutated(kTwoFiles, [](std::string& b) {
                   PutLe32(b, CentralHeader(b, 0) + 20, static_cast<uint32_t>(RawDeflate("one").size() + 1));
                 });
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"one.txt", "two.txt"}});
  f.push_back({"a compressed size that runs into the directory", [] {
                 return Mutated(kTwoFiles, [](std::string& b) {
                   PutLe32(b, CentralHeader(b, 1) + 20, static_cast<uint32_t>(RawDeflate("two").size() + 1));
                 });
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"one.txt", "two.txt"}});
  f.push_back({"a deflate stream that quotes the next entry", [] { return QuotingArchive(); },
               "Edecompressionerror", "buffer error", {}, {"q.bin", "k.txt"}});
  f.push_back({"stored sizes in the local header that reach into the next entry", [] {
                 return Mutated({{{.name = "s.txt", .data = "stored", .method = 0}, {.name = "t.txt", .data = "t"}}},
                                [](std::string& b) {
                                  PutLe32(b, 18, 40);
                                  PutLe32(b, 22, 40);
                                });
               },
               "EReadError", "Stream read error", {}, {"s.txt", "t.txt"}});
  // The bytes written must be the declared size, from the local header or, where it
  // leaves 0, the directory.
  for (const int delta : {-1, +1}) {
    f.push_back({"a declared size " + std::to_string(delta) + " off the data", [data, delta] {
                   return Mutated({{{.name = "s.bin", .data = data}}}, [&](std::string& b) {
                     const uint32_t size = static_cast<uint32_t>(data.size() + delta);
                     PutLe32(b, 22, size);
                     PutLe32(b, EndRecord(b) - 51 + 24, size);
                   });
                 },
                 "EZipError", "Invalid CRC checksum while unzipping s.bin.", {}, {"s.bin"}});
  }
  f.push_back({"a deferred size that the directory gets wrong", [data] {
                 return Mutated({{{.name = "s.bin", .data = data, .dataDescriptor = true}}},
                                [&](std::string& b) {
                                  PutLe32(b, EndRecord(b) - 51 + 24, static_cast<uint32_t>(data.size() / 2));
                                });
               },
               "EZipError", "Invalid CRC checksum while unzipping s.bin.", {}, {"s.bin"}});
  f.push_back({"stored sizes that disagree", [] {
                 return Mutated({{{.name = "s.txt", .data = "stored", .method = 0}}},
                                [](std::string& b) { PutLe32(b, 22, 5); });
               },
               "EZipError", "Invalid CRC checksum while unzipping s.txt.", {}, {"s.txt"}});
  // A name the directory lists is written or refused, never skipped.
  f.push_back({"central names over shorter local names", [] {
                 // Each local header is shorter than the directory says: the entries'
                 // bytes cannot be where the directory puts them.
                 return BuildZip({{{.name = "game.dll", .data = "g", .localName = ""},
                                   {.name = "other.txt", .data = "o", .localName = "./"}}});
               },
               "EZipError", "Corrupt ZIP file {zip}.", {}, {"game.dll", "other.txt"}});
  f.push_back({"central and local names that disagree", [] {
                 return BuildZip({{{.name = "readme.txt", .data = "r"},
                                   {.name = "game.dll", .data = "g", .localName = "evil.exe"}}});
               },
               "EZipError", "Cannot unzip item \"game.dll\" : its local header gives another name.",
               {"readme.txt"}, {"game.dll", "evil.exe"}});
  f.push_back({"a local name that spells the central one another way", [] {
                 return BuildZip({{{.name = "other.txt", .data = "o", .localName = "./other.txt"}}});
               },
               "EZipError", "Cannot unzip item \"other.txt\" : its local header gives another name.",
               {}, {"other.txt"}});
  f.push_back({"a name marked as UTF-8 that is not", [] {
                 return BuildZip({{{.name = "caf\x82.txt", .data = "c", .flags = 0x0800}}});
               },
               "EZipError", "Cannot unzip item \"caf\xEF\xBF\xBD.txt\" : its name is marked as UTF-8 but is not."});
  f.push_back({"a port's name in code page 437", [] {
                 return BuildZip({{{.name = "before.txt", .data = "b"}, {.name = "COM\xFD", .data = "c"}}});
               },
               "EZipError", "Cannot unzip item \"COM\xC2\xB2\" : its name is reserved by Windows.",
               {"before.txt"}});
  std::string deep;
  for (int i = 0; i < 30000; ++i) deep += "a/";
  f.push_back({"a name 30,000 folders deep", [deep] {
                 return BuildZip({{{.name = "before.txt", .data = "b"}, {.name = deep + "x", .data = "x"}}});
               },
               "EFCreateError", "Unable to create file \"{out}\\" + Backslashed(deep) + "x\"",
               {"before.txt"}});
  return f;
}
// clang-format on

// Each case runs into an empty folder and over a reinstall, where an old file stands at
// every name the case does not write: the refusal is the same, and the old files keep
// their bytes.
TEST_F(UnZipper, RefusesDamagedAndUnsupportedArchivesWithTheirMessages) {
  auto old = [](const std::string& name) { return "the last install's " + name; };
  for (const TFailure& c : Failures()) {
    for (const bool reinstall : {false, true}) {
      SCOPED_TRACE(c.title + (reinstall ? ", over old files" : ""));
      TTempFolder work;
      std::string archive = work / "case.zip";
      WriteFile(archive, c.bytes());
      std::string out = work / "out";
      if (reinstall) {
        std::filesystem::create_directory(PathFromUtf8(out));
        for (const auto& name : c.notWritten) WriteFile(out + "/" + name, old(name));
      }
      TOutcome o = TryExtract(archive, out);
      if (c.kind.empty()) {
        EXPECT_TRUE(o.message == "data error" || o.message == "Invalid CRC checksum while unzipping bad.bin.")
            << o.kind << ": " << o.message;
      } else {
        std::string message = c.message;
        if (auto at = message.find("{zip}"); at != std::string::npos) message.replace(at, 5, archive);
        if (auto at = message.find("{out}"); at != std::string::npos) message.replace(at, 5, out);
        EXPECT_EQ(o.kind, c.kind);
        EXPECT_EQ(o.message, message);
      }
      for (const auto& name : c.written) EXPECT_TRUE(Exists(work / ("out/" + name))) << name;
      for (const auto& name : c.notWritten) {
        if (reinstall) {
          EXPECT_EQ(ReadFile(out + "/" + name), old(name));
        } else {
          EXPECT_FALSE(Exists(work / ("out/" + name))) << name;
        }
      }
      EXPECT_EQ(TempFilesIn(out), 0);
    }
  }
}

// Entries that share no bytes are no overlap, however the directory orders them and
// whatever lies between them.
TEST_F(UnZipper, EntriesApartAreReadInAnyOrder) {
  std::string reversed = BuildZip(kTwoFiles);
  const size_t first = CentralHeader(reversed, 0), second = CentralHeader(reversed, 1);
  const std::string firstHeader = reversed.substr(first, second - first);
  reversed.replace(first, second - first, reversed.substr(second, second - first));
  reversed.replace(second, firstHeader.size(), firstHeader);
  struct TCase {
    std::string title;
    std::string bytes;
  };
  const TCase cases[] = {
      {"the directory in the reverse order of the entries", reversed},
      {"bytes before the first entry", BuildZip({kTwoFiles.entries, "", false, std::string(3000, 'S')})},
      {"data descriptors and a stub between the entries",
       BuildZip({{{.name = "one.txt", .data = "one", .dataDescriptor = true},
                  {.name = "two.txt", .data = "two", .method = 0, .dataDescriptor = true}},
                 "",
                 true,
                 "MZ stub"})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.title);
    TTempFolder work;
    const std::string archive = work / "apart.zip";
    WriteFile(archive, c.bytes);
    Extract(archive, work / "out");
    EXPECT_EQ(ReadFile(work / "out/one.txt"), "one");
    EXPECT_EQ(ReadFile(work / "out/two.txt"), "two");
  }
}

#ifndef _WIN32
// A full disk early in an entry and damaged data later in it: blocks are written as
// they are unpacked, so the write fails first, even though writes are gathered.
TEST_F(UnZipper, AFullDiskIsReportedBeforeDamageFurtherOn) {
  const std::string data = SampleBytes(60000, 3);
  z_stream z{};
  ASSERT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string deflated(deflateBound(&z, data.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(deflated.data());
  z.avail_out = static_cast<uInt>(deflated.size());
  ASSERT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);  // a good start, no final block
  deflated.resize(deflated.size() - z.avail_out);
  deflateEnd(&z);
  TTestArchive a{{{.name = "damaged.bin", .data = data}}};
  a.entries[0].rawData = deflated + "\xFF\xFF\xFF\xFF";  // then a block of a reserved type
  std::string archive = Archive(a);

  EXPECT_EQ(TryExtract(archive, Out()).message, "data error");
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = {1000, saved.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  TOutcome o = TryExtract(archive, Out());
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(o.kind, "EWriteError");
  EXPECT_EQ(o.message, "Stream write error");
}
#endif

// A reinstall over a good file: whatever stops the entry, the player's file is exactly
// as it was and no temporary file is left beside it.
TEST_F(UnZipper, AFailedEntryLeavesTheFileItReplacesAsItWas) {
  const std::string data = SampleBytes(200000, 4);
  const std::string kOld = "the good game.dat from the last install";
  struct TCase {
    std::string title;
    std::function<TTestArchive()> archive;
    std::string message;  // "" for a damaged stream: a data error or a CRC mismatch
    bool holdOpen = false;
    bool fullDisk = false;
  };
  auto damaged = [data] {
    TTestArchive a{{{.name = "game.dat", .data = data}}};
    std::string deflated = RawDeflate(data);
    deflated[deflated.size() * 3 / 4] ^= 0x55;
    a.entries[0].rawData = deflated;
    return a;
  };
  const TCase cases[] = {
      {"damaged deflate data", damaged, ""},
      {"a wrong CRC", [data] { return TTestArchive{{{.name = "game.dat", .data = data, .crc = 1}}}; },
       "Invalid CRC checksum while unzipping game.dat."},
      {"a stream cut short",
       [] {
         // A stored block of 65,535 bytes, of which 30,000 are there.
         TTestArchive a{{{.name = "game.dat", .data = std::string(65535, 'z')}}};
         a.entries[0].rawData = std::string("\x00\xFF\xFF\x00\x00", 5) + std::string(30000, 'z');
         return a;
       },
       "buffer error"},
      {"held open by another program", [data] { return TTestArchive{{{.name = "game.dat", .data = data}}}; },
       "Unable to create file \"{out}\\game.dat\"", true},
#ifndef _WIN32
      {"a full disk", [data] { return TTestArchive{{{.name = "game.dat", .data = data}}}; }, "Stream write error",
       false, true},
#endif
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.title);
    TTempFolder work;
    const std::string out = work / "out";
    std::filesystem::create_directory(PathFromUtf8(out));
    WriteFile(out + "/game.dat", kOld);
    const std::string archive = work / "t.zip";
    WriteFile(archive, BuildZip(c.archive()));
    std::optional<rtl::TFileStream> held;
    if (c.holdOpen) held = rtl::TFileStream::OpenRead(out + "/game.dat");
#ifndef _WIN32
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    if (c.fullDisk) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit small = {50000, saved.rlim_max};
      setrlimit(RLIMIT_FSIZE, &small);
    }
#endif
    const TOutcome o = TryExtract(archive, out);
#ifndef _WIN32
    if (c.fullDisk) setrlimit(RLIMIT_FSIZE, &saved);
#endif
    held.reset();
    if (c.message.empty()) {
      EXPECT_TRUE(o.message == "data error" || o.message == "Invalid CRC checksum while unzipping game.dat.")
          << o.message;
    } else {
      std::string message = c.message;
      if (auto at = message.find("{out}"); at != std::string::npos) message.replace(at, 5, out);
      EXPECT_EQ(o.message, message);
    }
    EXPECT_EQ(ReadFile(out + "/game.dat"), kOld);
    EXPECT_EQ(TempFilesIn(out), 0);
  }
}

TEST_F(UnZipper, UnsupportedEntryLeavesAnExistingFileUntouched) {
  std::filesystem::create_directory(PathFromUtf8(Out()));
  WriteFile(OutFile("b.txt"), "the player's own file");
  // The method is rejected before the output file is opened for writing, or the existing bytes
  // would be lost.
  TOutcome o = TryExtract(Archive({{{.name = "b.txt", .data = "b", .method = 12}}}), Out());
  EXPECT_EQ(o.message, "Unsupported compression format 12");
  EXPECT_EQ(ReadFile(OutFile("b.txt")), "the player's own file");
}

TEST_F(UnZipper, ReportsMissingArchiveAndMissingName) {
  payload::TUnZipper z;
  try {
    z.Examine();
    FAIL() << "examined without a name";
  } catch (const rtl::EZipError& e) {
    EXPECT_STREQ(e.what(), "No archive filename for examine operation.");
  }
  z.SetFileName(dir / "missing.zip");
  try {
    z.Examine();
    FAIL() << "examined a missing file";
  } catch (const rtl::EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Unable to open file \"" + (dir / "missing.zip") + "\"");
  }
}

TEST_F(UnZipper, RefusesEntriesThatWouldLandOutsideTheOutputFolder) {
  const std::string names[] = {
      "../x", "a/../../x", "..\\x",       "a\\..\\..\\x",      "/x",  "\\x",     "//server/share/x", "C:x",  "C:\\x",
      "C:/x", "c:",        "x:stream",    "a/b.txt:ads",       "CON", "nul.txt", "a/com1.log",       "LPT9", "aux .txt",
      "...",  ". .",       "LPT\xC2\xB3", "a/com\xC2\xB9.txt",  // ports by their superscript digits, ³ and ¹
  };
  for (const std::string& name : names) {
    SCOPED_TRACE("name '" + name + "'");
    TTempFolder work;
    std::string archive = work / "evil.zip";
    WriteFile(archive, BuildZip({{{.name = "before.txt", .data = "b"}, {.name = name, .data = "evil"}}}));
    std::string out = work / "out";
    TOutcome o = TryExtract(archive, out);
    EXPECT_EQ(o.kind, "EZipError");
    std::string shown = name;
    std::replace(shown.begin(), shown.end(), '\\', '/');
    EXPECT_NE(o.message.find("\"" + shown + "\""), std::string::npos) << o.message;
    // Only the folder itself, holding only the harmless entry.
    std::vector<std::string> found;
    for (auto& e : std::filesystem::recursive_directory_iterator(work.Path()))
      found.push_back(Utf8FromPath(e.path().lexically_relative(work.Path()).generic_u8string()));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"evil.zip", "out", "out/before.txt"}));
  }
}

// Entries that resolve to the output folder itself, or name a file that is already there
// (the archive being read among them), never change what is not theirs: no time, no
// attributes, no bytes. A folder entry for the output folder is the folder that is
// there; a file entry cannot be written under the folder's name and is refused.
TEST_F(UnZipper, EntriesNeverRestampTheOutputFolderOrAFileTheyDoNotWrite) {
  const rtl::TDateTime kOld{2001, 1, 1, 12, 0, 0};
  struct TCase {
    std::string name;
    uint8_t host;
    uint32_t external;
    bool refused = false;
  };
  const TCase cases[] = {
      {"", 0, 0x16},           {"./", 0, 0x16},     {"a/..", 0, 0x16},
      {".", 3, 040555u << 16}, {"a/../", 10, 0x17}, {"./.", 0, 0x20, true},  // a file entry named like the folder
      {"", 0, 0x27, true},                                                   // a file entry with no name
      {"evil.zip/", 0, 0x16},                                                // the archive as a folder
      {"evil.zip", 0, 0x17},  // the archive as a folder by its attributes
      {"mine.txt", 0, 0x16},  // a player's file as a folder
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("name '" + c.name + "'");
    TTempFolder work;
    const std::string out = work / "out";
    std::filesystem::create_directory(PathFromUtf8(out));
    const std::string archive = out + "/evil.zip";
    const std::string bytes = BuildZip({{{.name = c.name,
                                          .data = "",
                                          .method = 0,
                                          .dosDate = DosDate(1990, 1, 1),
                                          .host = c.host,
                                          .external = c.external},
                                         {.name = "after.txt", .data = "after"}}});
    WriteFile(archive, bytes);
    WriteFile(out + "/mine.txt", "the player's own file");
    for (const std::string& p : {out, archive, out + "/mine.txt"}) ASSERT_TRUE(rtl::SetLastWriteTimeLocal(p, kOld));
    const uint32_t folderAttributes = rtl::GetFileAttributesOf(out);
    const uint32_t fileAttributes = rtl::GetFileAttributesOf(out + "/mine.txt");

    const TOutcome o = TryExtract(archive, out);
    if (c.refused) {
      EXPECT_EQ(o.message, "Cannot unzip item \"" + c.name + "\" : it names the output folder, not a file.");
      EXPECT_FALSE(Exists(out + "/after.txt"));
    } else {
      EXPECT_EQ(o.message, "");
      EXPECT_EQ(ReadFile(out + "/after.txt"), "after");
    }
    EXPECT_EQ(ReadFile(archive), bytes);
    EXPECT_EQ(ReadFile(out + "/mine.txt"), "the player's own file");
    for (const std::string& p : {out, archive, out + "/mine.txt"}) {
      rtl::TDateTime t;
      ASSERT_TRUE(rtl::GetLastWriteTimeLocal(p, t));
      // The folder's own time moves with its new files; only the 1990 stamp is wrong.
      EXPECT_NE(t.year, 1990) << p;
      if (p != out) {
        EXPECT_EQ(t, kOld) << p;
      }
    }
    EXPECT_EQ(rtl::GetFileAttributesOf(out), folderAttributes);
    EXPECT_EQ(rtl::GetFileAttributesOf(out + "/mine.txt"), fileAttributes);
  }
}

// An entry whose output path is the archive being read is refused like any file that
// another program holds open, and the archive keeps every byte.
TEST_F(UnZipper, AnEntryThatNamesTheArchiveIsRefused) {
  // Three spellings of one path. The message repeats the name as the archive spells it, with
  // backslashes, not in resolved form.
  for (const std::string name : {"evil.zip", "./evil.zip", "sub/../evil.zip"}) {
    SCOPED_TRACE(name);
    TTempFolder work;
    const std::string out = work / "out";
    std::filesystem::create_directory(PathFromUtf8(out));
    const std::string archive = out + "/evil.zip";
    const std::string bytes = BuildZip({{{.name = "before.txt", .data = "b"},
                                         {.name = name, .data = std::string(5000, 'E')},
                                         {.name = "after.txt", .data = "a"}}});
    WriteFile(archive, bytes);
    TOutcome o = TryExtract(archive, out);
    EXPECT_EQ(o.kind, "EFCreateError");
    EXPECT_EQ(o.message, "Unable to create file \"" + out + "\\" + Backslashed(name) + "\"");
    EXPECT_EQ(ReadFile(archive), bytes);
    EXPECT_EQ(ReadFile(out + "/before.txt"), "b");
    EXPECT_FALSE(Exists(out + "/after.txt"));
  }
}

// No file can be created under a name that ends in a separator: such an entry is a
// folder, whatever its host and attributes say.
TEST_F(UnZipper, ANameEndingInASeparatorIsAFolder) {
  struct TCase {
    std::string name;
    uint8_t host;
    uint32_t external;
  };
  const TCase cases[] = {
      {"py/", 3, 0100600u << 16},  // Python's zipfile
      {"dos/", 0, 0x20},           // the archive bit on a host-0 folder
      {"nt\\", 10, 0x20},         {"mac/", 19, 0100644u << 16}, {"odd/", 7, 0x21},
  };
  std::vector<TTestEntry> entries;
  for (const TCase& c : cases)
    entries.push_back({.name = c.name, .data = "", .method = 0, .host = c.host, .external = c.external});
  entries.push_back({.name = "py/inside.txt", .data = "in"});
  std::filesystem::create_directory(PathFromUtf8(Out()));  // folder entries make one level
  Extract(Archive({entries}), Out());
  for (const char* folder : {"py", "dos", "nt", "mac", "odd"})
    EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(OutFile(folder)))) << folder;
  EXPECT_EQ(ReadFile(OutFile("py/inside.txt")), "in");
}

// An extra field is walked item by item: items are stepped over, not read, so an item
// whose stated size runs past its field and past the end of the file is harmless.
TEST_F(UnZipper, StepsOverExtraFieldItemsWithoutReadingThem) {
  // One item claiming 65,520 bytes in a field of four.
  std::string bytes = BuildZip({{{.name = "x", .data = "x", .centralExtra = std::string("\x77\x77\xF0\xFF", 4)}}});
  std::string archive = dir / "long-extra.zip";
  WriteFile(archive, bytes);
  Extract(archive, Out());
  EXPECT_EQ(ReadFile(OutFile("x")), "x");
}

TEST_F(UnZipper, AcceptsNamesThatOnlyLookOdd) {
  const std::string names[] = {"a/../b.txt",          "./c.txt",      "d//e.txt", "..f.txt", "con-man.txt", "com10.txt",
                               "~tv000001.tmp/g.txt", "~tv000002.tmp"};
  std::vector<TTestEntry> entries;
  for (const auto& n : names) entries.push_back({.name = n, .data = n});
  Extract(Archive({entries}), Out());
  // The last two only look like the reader's own temporary names.
  for (const char* n :
       {"b.txt", "c.txt", "d/e.txt", "..f.txt", "con-man.txt", "com10.txt", "~tv000001.tmp/g.txt", "~tv000002.tmp"})
    EXPECT_TRUE(Exists(OutFile(n))) << n;
}

// The heartbeat lets a GUI caller look alive during a long extraction: it comes inside
// a large entry as well as between entries, and changes nothing that is written.
TEST_F(UnZipper, HeartbeatComesInsideAndBetweenEntriesAndChangesNothing) {
  const std::string big = SampleBytes(1500000, 11);
  const TTestArchive archive{{
      {.name = "big-deflated.bin", .data = big},
      {.name = "big-stored.bin", .data = big, .method = 0},
      {.name = "a.txt", .data = "a"},
      {.name = "b.txt", .data = "b", .method = 0},
      {.name = "d/", .data = "", .method = 0, .external = 0x10},
  }};
  const std::string path = Archive(archive);
  Extract(path, dir / "plain");

  struct TBeat {
    uintmax_t deflatedSoFar;  // 0 before the file is begun, and once it is whole
    uintmax_t storedSoFar;
    bool last;  // b.txt is there
  };
  std::vector<TBeat> beats;
  // A file is written under a temporary name until it is whole, or on Linux without a
  // name, open in this process only; the big ones are written one after the other,
  // deflated first.
  auto sizeOf = [&](const std::string& name) -> uintmax_t {
    const bool deflatedDone = Exists(OutFile("big-deflated.bin"));
    if ((name == "big-deflated.bin") == deflatedDone) return 0;
    std::error_code ec;
    for (auto& f : std::filesystem::directory_iterator(PathFromUtf8(Out()), ec))
      if (rtl::IsReplacementTempName(Utf8FromPath(f.path().filename()))) return f.file_size();
    if (!kWindows) {
      const std::string unnamed = std::filesystem::absolute(PathFromUtf8(Out())).string() + "/#";
      for (auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const std::filesystem::path target = std::filesystem::read_symlink(fd.path(), ec);
        if (!ec && target.string().starts_with(unnamed)) return std::filesystem::file_size(fd.path(), ec);
      }
    }
    return 0;
  };
  payload::TUnZipper z;
  z.SetFileName(path);
  z.SetOutputPath(Out());
  z.SetHeartbeat([&] {
    beats.push_back({sizeOf("big-deflated.bin"), sizeOf("big-stored.bin"), Exists(OutFile("b.txt"))});
  });
  z.Examine();
  EXPECT_TRUE(beats.empty()) << "Examine writes nothing and needs no heartbeat";
  z.UnZipAllFiles();

  int insideDeflated = 0, insideStored = 0;
  for (const TBeat& b : beats) {
    insideDeflated += b.deflatedSoFar > 0 && b.deflatedSoFar < big.size();
    insideStored += b.storedSoFar > 0 && b.storedSoFar < big.size();
  }
  EXPECT_GE(insideDeflated, 2);
  EXPECT_GE(insideStored, 2);
  ASSERT_FALSE(beats.empty());
  EXPECT_TRUE(beats.back().last) << "no heartbeat after the last entries";

  for (const char* name : {"big-deflated.bin", "big-stored.bin", "a.txt", "b.txt"}) {
    EXPECT_EQ(ReadFile(OutFile(name)), ReadFile(dir / ("plain/" + std::string(name)))) << name;
    rtl::TDateTime withBeat, without;
    ASSERT_TRUE(rtl::GetLastWriteTimeLocal(OutFile(name), withBeat));
    ASSERT_TRUE(rtl::GetLastWriteTimeLocal(dir / ("plain/" + std::string(name)), without));
    EXPECT_EQ(withBeat, without) << name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(OutFile("d"))));
}

}  // namespace

namespace {

// An NTFS extra field (APPNOTE 4.5.5) with its times attribute, the three times given.
std::string NtfsField(uint64_t modified, uint16_t tagSize = 24, uint16_t tag = 1) {
  std::string f(4 + 4 + 4 + 24, '\0');
  PutLe16(f, 0, 0x000A);
  PutLe16(f, 2, static_cast<uint16_t>(f.size() - 4));
  PutLe16(f, 8, tag);
  PutLe16(f, 10, tagSize);
  PutLe64(f, 12, modified);
  PutLe64(f, 20, modified + 1);
  PutLe64(f, 28, modified + 2);
  return f;
}

// 2021-03-14 15:09:26.5 UTC.
constexpr uint64_t kExactTime = 132601217665000000ull;

}  // namespace

// The packer writes its DOS times in UTC and the exact time beside them: the exact one
// is what the file gets, in every zone. A field that is short, or gives no time, leaves
// the DOS time taken as local time.
TEST_F(UnZipper, TakesTheExactTimeOfTheNtfsField) {
  const std::string archive = Archive({{
      {.name = "exact.txt", .data = "e", .centralExtra = NtfsField(kExactTime)},
      {.name = "after-zip64.txt", .data = "z", .zip64 = true, .centralExtra = NtfsField(kExactTime)},
      {.name = "zero.txt", .data = "0", .centralExtra = NtfsField(0)},
      {.name = "other-tag.txt", .data = "o", .centralExtra = NtfsField(kExactTime, 24, 2)},
      {.name = "short-tag.txt", .data = "s", .centralExtra = NtfsField(kExactTime, 16)},
      {.name = "cut.txt", .data = "c", .centralExtra = NtfsField(kExactTime).substr(0, 16)},
      {.name = "folder/", .data = "", .method = 0, .external = 0x10, .centralExtra = NtfsField(kExactTime)},
  }});
  Extract(archive, Out());
  for (const char* name : {"exact.txt", "after-zip64.txt", "folder"}) {
    uint64_t t = 0;
    ASSERT_TRUE(rtl::GetLastWriteTimeUtc(OutFile(name), t)) << name;
    EXPECT_EQ(t, kExactTime) << name;
  }
  for (const char* name : {"zero.txt", "other-tag.txt", "short-tag.txt", "cut.txt"}) {
    rtl::TDateTime t;
    ASSERT_TRUE(rtl::GetLastWriteTimeLocal(OutFile(name), t)) << name;
    EXPECT_EQ(t, (rtl::TDateTime{2021, 3, 14, 15, 9, 26})) << name;
  }
}

// A run killed in the middle of an entry leaves its temporary file: the next extraction
// removes those of the exact pattern in the folders it writes into and in those on the
// way from the output folder, and nothing else.
TEST_F(UnZipper, RemovesTheTemporaryFilesAKilledRunLeft) {
  std::filesystem::create_directories(PathFromUtf8(dir / "out/sub/deeper"));
  std::filesystem::create_directories(PathFromUtf8(dir / "out/untouched"));
  const std::vector<std::string> leftovers = {"~tv0a1b2c.tmp", "sub/~tvffffff.tmp", "sub/deeper/~tv123456.tmp"};
  const std::vector<std::string> kept = {"~tvABCDEF.tmp",           "~tv0a1b2.tmp",   "~tv0a1b2cd.tmp",
                                         "~tv0a1b2c.tmp.txt",       "x~tv0a1b2c.tmp", "~tvprobe1.tmp",
                                         "untouched/~tv0a1b2c.tmp", "mine.txt"};
  for (const std::string& name : leftovers) WriteFile(OutFile(name), "486 MB of a killed run");
  for (const std::string& name : kept) WriteFile(OutFile(name), "the player's");
  std::filesystem::create_directory(PathFromUtf8(OutFile("~tv999999.tmp")));  // a folder of that name stays
  // Another run's file that it is writing now.
  rtl::TFileStream held = rtl::TFileStream::Create(OutFile("sub/~tv777777.tmp"));
  held.WriteBuffer("being written", 13);

  Extract(Archive({{{.name = "sub/deeper/a.txt", .data = "a"}}}), Out());
  EXPECT_TRUE(Exists(OutFile("sub/~tv777777.tmp"))) << "another run's file in the making was removed";
  held.Close();
  for (const std::string& name : leftovers) EXPECT_FALSE(Exists(OutFile(name))) << name;
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(OutFile(name)), "the player's") << name;
  EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(OutFile("~tv999999.tmp"))));
  EXPECT_EQ(ReadFile(OutFile("sub/deeper/a.txt")), "a");
}

// A name of the temporary files' form that the archive itself carries is the last
// install's file, not a leftover: a damaged entry of that name leaves it as it was.
TEST_F(UnZipper, AnEntryNamedLikeATemporaryFileIsNoLeftover) {
  std::filesystem::create_directories(PathFromUtf8(dir / "out/~tv00aa00.tmp"));
  WriteFile(OutFile("~tv0a1b2c.tmp"), "the last install's");
  WriteFile(OutFile("~tv00aa00.tmp/inside.txt"), "the last install's");
  const std::string archive = Archive(
      {{{.name = "~tv00aa00.tmp/inside.txt", .data = "new"}, {.name = "~tv0a1b2c.tmp", .data = "damaged", .crc = 1}}});
  TOutcome o = TryExtract(archive, Out());
  EXPECT_EQ(o.kind, "EZipError");
  EXPECT_EQ(ReadFile(OutFile("~tv0a1b2c.tmp")), "the last install's");
  EXPECT_EQ(ReadFile(OutFile("~tv00aa00.tmp/inside.txt")), "new");
}

// The folder listing stands in for the look before each file; an entry whose name the
// listing missed (a second entry of one name, another spelling of an existing file's
// name) is still looked for and refused where the old file must not be replaced.
TEST_F(UnZipper, ANameTakenAfterTheFolderWasListedIsStillLookedAt) {
  std::filesystem::create_directory(PathFromUtf8(Out()));
  {
    const std::string archive =
        Archive({{{.name = "twice.txt", .data = "1", .external = 0x21}, {.name = "twice.txt", .data = "2"}}});
    TOutcome o = TryExtract(archive, Out());
    EXPECT_EQ(o.kind, "EFCreateError");
    EXPECT_EQ(o.message, "Unable to create file \"" + Out() + "\\twice.txt\"");
    EXPECT_EQ(ReadFile(OutFile("twice.txt")), "1");
  }
  {
    const std::string archive =
        Archive({{{.name = "again.txt", .data = "1"}, {.name = "again.txt", .data = "2"}}}, "again.zip");
    Extract(archive, Out());
    EXPECT_EQ(ReadFile(OutFile("again.txt")), "2");
  }
  EXPECT_EQ(TempFilesIn(Out()), 0);
}

// Without long paths, the temporary name beside a short entry near the limit would make
// a path the system cannot name where the entry's own path fits: the temporary file
// goes up a folder instead, and the entry is written.
TEST_F(UnZipper, ATemporaryNameNeverMakesAPathTooLongWhereTheEntryFits) {
  const size_t limit = kWindows ? 259 : 4095;  // characters the system names in a path
  // Windows makes no folder whose path leaves no room for an 8.3 name (MAX_PATH - 12).
  size_t nameLength = kWindows ? 11 : 5;
  std::string folder = Out();
  std::filesystem::create_directory(PathFromUtf8(folder));
  std::string relative;
  auto need = [&] { return limit - 1 - nameLength - folder.size(); };  // the folders' characters still to add
  auto addLevel = [&](size_t length) {
    folder += "/" + std::string(length, 'd');
    relative += std::string(length, 'd') + "/";
  };
  while (need() > 201) addLevel(100);
  if (need() == 1) ++nameLength;
  else if (need() > 1) addLevel(need() - 1);
  const std::string name(nameLength, 'n');
  ASSERT_EQ(folder.size() + 1 + name.size(), limit);
  const std::string archive = Archive({{{.name = relative + name, .data = "deep"}}});
  ASSERT_TRUE(rtl::ForceDirectories(folder));
  Extract(archive, Out());
  EXPECT_EQ(ReadFile(folder + "/" + name), "deep");
  EXPECT_EQ(TempFilesIn(Out()), 0);
}

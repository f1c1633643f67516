// The packer's archive, read back field by field, by the installer's own reader and by
// Info-ZIP's zipinfo.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "payload/unzipper.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/raw_zip.h"
#include "tools/shared/payload_packer.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using ::testing::HasSubstr;

struct TFileCase {
  std::string name;
  std::vector<unsigned char> content;
  sys_time<nanoseconds> modified;
  // Expected DOS fields: the time in UTC, whatever the packing machine's zone.
  uint16_t dosDate, dosTime;
  rtl::TDateTime dos;
};

std::vector<unsigned char> Text(const std::string& s) { return {s.begin(), s.end()}; }

void Write(const std::string& path, const std::vector<unsigned char>& bytes) {
  testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::vector<unsigned char> Mixed(size_t size, unsigned seed) {
  std::vector<unsigned char> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = (i / 512) % 3 == 0 ? static_cast<unsigned char>(seed >> 16) : static_cast<unsigned char>(i / 512);
  }
  return bytes;
}

sys_time<nanoseconds> Utc(int y, unsigned mo, unsigned d, int h, int mi, int s, int ns = 0) {
  return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s} + nanoseconds{ns};
}

constexpr uint16_t DosDate(int y, int mo, int d) { return static_cast<uint16_t>((y - 1980) << 9 | mo << 5 | d); }
constexpr uint16_t DosTime(int h, int mi, int s) { return static_cast<uint16_t>(h << 11 | mi << 5 | s / 2); }

// Given in an order other than the archive's: entries go in byte order of their names.
std::vector<TFileCase> Cases() {
  return {
      {"a b!.txt",
       Text("Paste all these files into NHL 09 game folder\r\n"),
       Utc(2009, 9, 11, 18, 0, 0),
       DosDate(2009, 9, 11),
       DosTime(18, 0, 0),
       {2009, 9, 11, 18, 0, 0}},
      {".hidden",
       {},
       Utc(2009, 9, 11, 18, 0, 1, 500'000'000),
       DosDate(2009, 9, 11),
       DosTime(18, 0, 0),
       {2009, 9, 11, 18, 0, 0}},  // odd seconds round down
      {"Zeta.big",
       Mixed(70'000, 7),
       Utc(2021, 1, 1, 3, 59, 59),
       DosDate(2021, 1, 1),
       DosTime(3, 59, 58),
       {2021, 1, 1, 3, 59, 58}},  // the fixture's local date would be the day before
      {"LOGO_LRG_ALB.fsh",
       Mixed(300'000, 11),
       Utc(2008, 2, 29, 23, 30, 8),
       DosDate(2008, 2, 29),
       DosTime(23, 30, 8),
       {2008, 2, 29, 23, 30, 8}},  // a leap day; the local time would be another hour
  };
}

const std::vector<std::string> kArchiveOrder = {".hidden", "LOGO_LRG_ALB.fsh", "Zeta.big", "a b!.txt"};

uint64_t FileTime(sys_time<nanoseconds> t) {
  return static_cast<uint64_t>(t.time_since_epoch().count() / 100) + 116444736000000000ull;
}

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

class PackerFormat : public ::testing::Test {
protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz) savedTz_ = tz;
    hadTz_ = tz != nullptr;
    SetZone("EST5");  // a zone away from UTC shows that DOS times do not follow the machine's

    fs::create_directory(input_.Path() / "in");
    for (const TFileCase& c : Cases()) AddFile(c);
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  static void SetZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

  void AddFile(const TFileCase& c) {
    Write(input_ / ("in/" + c.name), c.content);
    fs::last_write_time(input_.Path() / "in" / c.name, file_clock::from_sys(c.modified));
  }
  std::string In() const { return input_ / "in"; }
  std::string Archive() const { return input_ / "out.zip"; }
  const TFileCase& Case(const std::string& name) const {
    for (const TFileCase& c : cases_)
      if (c.name == name) return c;
    throw std::runtime_error("no case " + name);
  }

  testsupport::TTempFolder input_;
  std::vector<TFileCase> cases_ = Cases();
  std::string savedTz_;
  bool hadTz_ = false;
};

TEST_F(PackerFormat, EveryHeaderFieldIsThePayloadForm) {
  tools::TPackSummary summary = tools::PackFolder(In(), Archive());
  TRawZip zip = ReadRawZip(Archive());

  ASSERT_EQ(zip.entries.size(), kArchiveOrder.size());
  uint64_t nextLocal = 0;
  uint64_t namesTotal = 0;
  for (size_t i = 0; i < zip.entries.size(); ++i) {
    const TRawCentral& c = zip.entries[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.name, kArchiveOrder[i]);
    const TFileCase& file = Case(c.name);
    uint32_t crc = static_cast<uint32_t>(crc32(0, file.content.data(), static_cast<uInt>(file.content.size())));

    EXPECT_EQ(c.signature, 0x02014B50u);
    EXPECT_EQ(c.versionMadeBy, 0x001F);  // 3.1 on host 0
    EXPECT_EQ(c.versionNeeded, 20);
    EXPECT_EQ(c.flags, 0);
    EXPECT_EQ(c.method, 8);
    EXPECT_EQ(c.date, file.dosDate);
    EXPECT_EQ(c.time, file.dosTime);
    EXPECT_EQ(c.crc, crc);
    EXPECT_EQ(c.size, file.content.size());
    EXPECT_EQ(c.commentLength, 0);
    EXPECT_EQ(c.diskStart, 0);
    EXPECT_EQ(c.internalAttributes, 0);
    EXPECT_EQ(c.externalAttributes, 0x20u);
    EXPECT_EQ(c.localOffset, nextLocal);  // entries follow each other without gaps
    ASSERT_EQ(c.extraLength, 36);
    EXPECT_EQ(Le16(&c.extra[0]), 0x000A);
    EXPECT_EQ(Le16(&c.extra[2]), 32);
    EXPECT_EQ(Le32(&c.extra[4]), 0u);
    EXPECT_EQ(Le16(&c.extra[8]), 0x0001);
    EXPECT_EQ(Le16(&c.extra[10]), 24);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(Le64(&c.extra[12 + 8 * t]), FileTime(file.modified));

    const TRawLocal& l = c.local;
    EXPECT_EQ(l.signature, 0x04034B50u);
    EXPECT_EQ(l.versionNeeded, 20);
    EXPECT_EQ(l.flags, 0);
    EXPECT_EQ(l.method, 8);
    EXPECT_EQ(l.date, file.dosDate);
    EXPECT_EQ(l.time, file.dosTime);
    EXPECT_EQ(l.crc, crc);
    EXPECT_EQ(l.compressedSize, c.compressedSize);
    EXPECT_EQ(l.size, file.content.size());
    EXPECT_EQ(l.name, c.name);
    EXPECT_EQ(l.extraLength, 0);
    EXPECT_EQ(InflateEntry(zip, c), file.content);
    nextLocal = l.dataOffset + l.compressedSize;
    namesTotal += c.name.size();
  }
  EXPECT_EQ(zip.end.signature, 0x06054B50u);
  EXPECT_EQ(zip.end.disk, 0);
  EXPECT_EQ(zip.end.centralDisk, 0);
  EXPECT_EQ(zip.end.entriesOnDisk, 4);
  EXPECT_EQ(zip.end.entries, 4);
  EXPECT_EQ(zip.end.centralOffset, nextLocal);
  EXPECT_EQ(zip.end.centralSize, 4 * (46 + 36) + namesTotal);
  EXPECT_EQ(zip.end.centralOffset + zip.end.centralSize, zip.end.offset);
  EXPECT_EQ(zip.end.commentLength, 0);

  EXPECT_EQ(summary.entries, 4u);
  EXPECT_EQ(summary.archiveBytes, zip.bytes.size());
  EXPECT_EQ(summary.centralDirectoryOffset, zip.end.centralOffset);
}

TEST_F(PackerFormat, InstallersReaderExtractsEveryFileWithItsDosTime) {
  tools::PackFolder(In(), Archive());
  payload::TUnZipper unzipper;
  unzipper.SetFileName(Archive());
  unzipper.SetOutputPath(input_ / "out");
  fs::create_directory(input_.Path() / "out");
  unzipper.Examine();
  ASSERT_EQ(unzipper.Entries().size(), kArchiveOrder.size());
  for (size_t i = 0; i < kArchiveOrder.size(); ++i) {
    const payload::TFullZipFileEntry& e = unzipper.Entries()[i];
    const TFileCase& file = Case(kArchiveOrder[i]);
    SCOPED_TRACE(file.name);
    EXPECT_EQ(e.ArchiveFileName, file.name);
    EXPECT_EQ(e.Size, static_cast<int64_t>(file.content.size()));
    EXPECT_EQ(e.OS, payload::kOsMsDos);
    EXPECT_EQ(e.Attributes, 0x20u);
    EXPECT_EQ(e.DateTime, file.dos);
  }
  unzipper.UnZipAllFiles();
  for (const TFileCase& file : cases_) {
    EXPECT_EQ(ReadWholeFile(input_ / ("out/" + file.name)), file.content) << file.name;
  }
}

TEST_F(PackerFormat, InfoZipReadsTheSameFields) {
#ifndef TARVO_ZIPINFO
  GTEST_SKIP() << "Info-ZIP's zipinfo is not installed";
#else
  tools::PackFolder(In(), Archive());
  std::string test = RunCommand(std::string(TARVO_UNZIP) + " -tq '" + Archive() + "' 2>&1");
  EXPECT_THAT(test, HasSubstr("No errors detected"));

  std::string info = RunCommand(std::string(TARVO_ZIPINFO) + " -v '" + Archive() + "' 2>&1");
  EXPECT_THAT(info, HasSubstr("There is no zipfile comment."));
  EXPECT_THAT(info, HasSubstr("This zipfile constitutes the sole disk of a single-part archive"));
  EXPECT_THAT(info, HasSubstr("central directory contains 4 entries."));
  // One section per entry, in archive order; each must hold these lines.
  for (size_t i = 0; i < kArchiveOrder.size(); ++i) {
    std::string header = "Central directory entry #" + std::to_string(i + 1) + ":";
    size_t from = info.find(header);
    ASSERT_NE(from, std::string::npos) << header;
    size_t to = info.find("Central directory entry #", from + header.size());
    std::string section = info.substr(from, to == std::string::npos ? std::string::npos : to - from);
    const TFileCase& file = Case(kArchiveOrder[i]);
    SCOPED_TRACE(section);
    EXPECT_THAT(section, HasSubstr("  " + file.name + "\n"));
    EXPECT_THAT(section, HasSubstr("file system or operating system of origin:      MS-DOS, OS/2 or NT FAT"));
    EXPECT_THAT(section, HasSubstr("version of encoding software:                   3.1"));
    EXPECT_THAT(section, HasSubstr("minimum software version required to extract:   2.0"));
    EXPECT_THAT(section, HasSubstr("compression method:                             deflated"));
    EXPECT_THAT(section, HasSubstr("file security status:                           not encrypted"));
    EXPECT_THAT(section, HasSubstr("extended local header:                          no"));
    EXPECT_THAT(
        section,
        HasSubstr("uncompressed size:                              " + std::to_string(file.content.size()) + " bytes"));
    EXPECT_THAT(section, HasSubstr("length of extra field:                          36 bytes"));
    EXPECT_THAT(section, HasSubstr("MS-DOS file attributes (20 hex):                arc"));
    EXPECT_THAT(section, HasSubstr("A subfield with ID 0x000a (PKWARE Win32) and 32 data bytes."));
    EXPECT_THAT(section, HasSubstr("There is no file comment."));
    char when[64];
    std::snprintf(when, sizeof when, "%04d %s %d %02d:%02d:%02d", file.dos.year,
                  std::array{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                             "Dec"}[file.dos.month - 1],
                  file.dos.day, file.dos.hour, file.dos.minute, file.dos.second);
    EXPECT_THAT(section, HasSubstr(std::string("file last modified on (DOS date/time):          ") + when));
  }
#endif
}

TEST_F(PackerFormat, SameFolderGivesTheSameBytesOnAnyNumberOfThreadsAndWhateverIsStreamed) {
  tools::PackFolder(In(), input_ / "one.zip", {.level = 6, .threads = 1});
  std::vector<unsigned char> one = ReadWholeFile(input_ / "one.zip");
  struct {
    const char* what;
    tools::TPackOptions options;
  } runs[] = {
      {"two threads", {.level = 6, .threads = 2}},
      {"files read again", {.level = 6, .threads = 2}},
      {"every entry streamed into the archive", {.level = 6, .threads = 2, .streamAbove = 0}},
      {"the larger two streamed, one thread", {.level = 6, .threads = 1, .streamAbove = 60'000}},
      {"the largest streamed beside three workers", {.level = 6, .threads = 3, .streamAbove = 100'000}},
  };
  for (const auto& run : runs) {
    tools::PackFolder(In(), input_ / "other.zip", run.options);
    EXPECT_EQ(ReadWholeFile(input_ / "other.zip"), one) << run.what;
  }
  // An existing archive is replaced as a whole.
  tools::PackFolder(In(), input_ / "one.zip", {.level = 6, .threads = 3});
  EXPECT_EQ(ReadWholeFile(input_ / "one.zip"), one);
}

// Two makers in different zones, summer time or not, get one archive from the same files.
TEST_F(PackerFormat, TheSameArchiveInEveryTimeZone) {
  tools::PackFolder(In(), input_ / "utc.zip");
  SetZone("UTC0");
  tools::PackFolder(In(), input_ / "utc.zip");
  std::vector<unsigned char> utc = ReadWholeFile(input_ / "utc.zip");
  for (const char* zone :
       {"EST5EDT,M3.2.0,M11.1.0", "JST-9", "CET-1CEST,M3.5.0,M10.5.0/3", "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
    SetZone(zone);
    tools::PackFolder(In(), input_ / "zone.zip");
    EXPECT_EQ(ReadWholeFile(input_ / "zone.zip"), utc) << zone;
  }
}

// The archive stops at its limit however its entries are made, and leaves nothing.
TEST_F(PackerFormat, RefusesAnArchivePastItsLimitAndLeavesNothing) {
  std::vector<unsigned char> old = Text("an earlier archive");
  Write(Archive(), old);
  struct {
    const char* what;
    tools::TPackOptions options;
    const char* where;
  } runs[] = {
      {"in memory", {.maxArchiveBytes = 50'000}, "at \"LOGO_LRG_ALB.fsh\", file 2 of 4"},
      {"streamed", {.maxArchiveBytes = 50'000, .streamAbove = 0}, "at \"LOGO_LRG_ALB.fsh\", file 2 of 4"},
      {"the central directory", {.maxArchiveBytes = 0}, ""},
  };
  // Everything but the central directory fits the last limit: measure it first.
  tools::TPackSummary full = tools::PackFolder(In(), input_ / "full.zip");
  runs[2].options.maxArchiveBytes = full.archiveBytes - 1;
  runs[2].where = "at its central directory";
  for (const auto& run : runs) {
    SCOPED_TRACE(run.what);
    try {
      tools::PackFolder(In(), Archive(), run.options);
      ADD_FAILURE() << "packed";
    } catch (const tools::EPackError& e) {
      EXPECT_THAT(e.Message(), HasSubstr("The archive would pass " + std::to_string(run.options.maxArchiveBytes) +
                                         " bytes " + run.where));
      EXPECT_THAT(e.Message(), HasSubstr("split the pack into two installers"));
    }
    EXPECT_EQ(ReadWholeFile(Archive()), old);
    EXPECT_FALSE(fs::exists(Archive() + ".part"));
  }
  EXPECT_EQ(tools::kMaxArchiveBytes, 1073741824u);
}

struct TRefusal {
  const char* what;
  void (*prepare)(const fs::path& in);
  const char* message;
};

TEST_F(PackerFormat, RefusesWhatTheFormCannotHoldAndLeavesTheOldArchive) {
  const TRefusal refusals[] = {
      {"a subfolder", [](const fs::path& in) { fs::create_directory(in / "fe"); },
       "holds the subfolder \"fe\"; payload entries sit at the archive's root only"},
      {"a non-ASCII name", [](const fs::path& in) { std::ofstream(in / "Kom\xc3\xa1rek.fsh"); },
       "File name \"Kom\xc3\xa1rek.fsh\" is not plain 7-bit ASCII that Windows accepts"},
      {"a control character", [](const fs::path& in) { std::ofstream(in / "tab\there"); },
       "is not plain 7-bit ASCII that Windows accepts"},
      {"a name Windows refuses", [](const fs::path& in) { std::ofstream(in / "what?.txt"); },
       "File name \"what?.txt\" is not plain 7-bit ASCII that Windows accepts"},
      {"a file past 32-bit sizes",
       [](const fs::path& in) {
         std::ofstream(in / "huge.fsh");
         fs::resize_file(in / "huge.fsh", 0x1'0000'0000ull);  // sparse: nothing is written
       },
       "has 4294967296 bytes; an entry holds at most 4294967294"},
  };
  std::vector<unsigned char> old = Text("an earlier archive");
  Write(input_ / "out.zip", old);
  for (const TRefusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    testsupport::TTempFolder folder;
    fs::create_directory(folder.Path() / "in");
    Write(folder / "in/ok.txt", Text("fine"));
    refusal.prepare(folder.Path() / "in");
    try {
      tools::PackFolder(folder / "in", Archive());
      ADD_FAILURE() << "packed";
    } catch (const tools::EPackError& e) {
      EXPECT_THAT(e.Message(), HasSubstr(refusal.message));
    }
    EXPECT_EQ(ReadWholeFile(Archive()), old);
    EXPECT_FALSE(fs::exists(Archive() + ".part"));
  }
}

TEST_F(PackerFormat, RefusesAMissingOrEmptyFolder) {
  fs::create_directory(input_.Path() / "empty");
  EXPECT_THROW(
      {
        try {
          tools::PackFolder(input_ / "empty", Archive());
        } catch (const tools::EPackError& e) {
          EXPECT_THAT(e.Message(), HasSubstr("holds no files"));
          throw;
        }
      },
      tools::EPackError);
  EXPECT_THROW(
      {
        try {
          tools::PackFolder(input_ / "missing", Archive());
        } catch (const tools::EPackError& e) {
          EXPECT_THAT(e.Message(), HasSubstr("Cannot read folder"));
          throw;
        }
      },
      tools::EPackError);
  EXPECT_FALSE(fs::exists(Archive()));
}

TEST(DosDateTime, ClampsToTheYearsDosCanHoldAndReadsFileTimesInUtc) {
  struct {
    int y, mo, d, h, mi, s;
    uint32_t expected;
  } cases[] = {
      {2009, 9, 11, 13, 0, 1, uint32_t{DosDate(2009, 9, 11)} << 16 | DosTime(13, 0, 0)},
      {1980, 1, 1, 0, 0, 0, uint32_t{DosDate(1980, 1, 1)} << 16},
      {1970, 6, 1, 12, 0, 0, uint32_t{DosDate(1980, 1, 1)} << 16},
      {2107, 12, 31, 23, 59, 59, uint32_t{DosDate(2107, 12, 31)} << 16 | DosTime(23, 59, 58)},
      {2200, 1, 1, 0, 0, 0, uint32_t{DosDate(2107, 12, 31)} << 16 | DosTime(23, 59, 58)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::DosDateTimeFromCalendar(c.y, c.mo, c.d, c.h, c.mi, c.s), c.expected) << c.y;
  }
  struct {
    uint64_t fileTime;
    uint32_t expected;
  } times[] = {
      {FileTime(Utc(2009, 9, 11, 23, 59, 59, 999'999'999)), uint32_t{DosDate(2009, 9, 11)} << 16 | DosTime(23, 59, 58)},
      {FileTime(Utc(2024, 2, 29, 0, 0, 1)), uint32_t{DosDate(2024, 2, 29)} << 16},
      {FileTime(Utc(1979, 12, 31, 23, 59, 59)), uint32_t{DosDate(1980, 1, 1)} << 16},
      {0, uint32_t{DosDate(1980, 1, 1)} << 16},  // 1601, FILETIME's first instant
  };
  for (const auto& t : times) EXPECT_EQ(tools::DosDateTimeFromFileTime(t.fileTime), t.expected) << t.fileTime;
}

}  // namespace
}  // namespace tools_test

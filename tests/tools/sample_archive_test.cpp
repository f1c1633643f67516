// The payload archive the build embeds: its entries against the pack's code lists and
// sizes, and the form of every record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "payload/payload_digest.h"
#include "payload/unzipper.h"
#include "tests/tools/pack_lists.h"
#include "tests/tools/raw_zip.h"
#include "tests/support/temp_folder.h"

namespace tools_test {
namespace {

using ::testing::ElementsAreArray;

const std::string kScript = ".Install_Menu.bat";
const std::string kReadMe = "!READ ME!.txt";

std::map<std::string, uint64_t> ArchiveSizes() {
  payload::TUnZipper unzipper;
  unzipper.SetFileName(TARVO_PAYLOAD_ARCHIVE);
  unzipper.Examine();
  std::map<std::string, uint64_t> sizes;
  for (const payload::TFullZipFileEntry& e : unzipper.Entries()) {
    EXPECT_TRUE(sizes.emplace(e.ArchiveFileName, static_cast<uint64_t>(e.Size)).second)
        << "twice: " << e.ArchiveFileName;
  }
  return sizes;
}

// The script is committed as it is packed; the read-me is written from its template.
std::string Source(const std::string& name) {
  if (name == kReadMe) return TARVO_SAMPLE_READ_ME;
  return std::string(TARVO_PAYLOAD_SOURCES) + "/" + name;
}

bool IsCustomSlot(const std::string& code) { return code.starts_with("CUS_"); }

std::vector<std::string> AllTeamCodes() {
  std::vector<std::string> codes;
  for (const std::string& group : kTeamGroups) {
    for (const std::string& code : Words(group)) codes.push_back(code);
  }
  return codes;
}

// The build writes the digest with CMake's own SHA-256; the installer checks it with
// its own. Over the whole archive they must agree, or every install would be refused.
TEST(SamplePayload, CarriesTheArchivesDigest) {
  const std::string written = testsupport::ReadFile(std::string(TARVO_PAYLOAD_ARCHIVE) + ".sha256");
  EXPECT_EQ(written.size(), 64u);
  EXPECT_EQ(written, payload::FileDigestHex(TARVO_PAYLOAD_ARCHIVE));
}

TEST(SamplePayload, HoldsEveryEntryOfThePackWithItsSize) {
#ifdef TARVO_REAL_PAYLOAD
  GTEST_SKIP() << "built from the add-on maker's files, whose sizes are theirs";
#endif
  std::map<std::string, uint64_t> sizes = ArchiveSizes();
  std::set<std::string> expected;
  // How many entries of a kind have a given size.
  std::map<std::string, std::map<uint64_t, int>> bySize;
  auto expect = [&](const std::string& kind, const std::string& name) {
    expected.insert(name);
    auto it = sizes.find(name);
    if (it == sizes.end()) {
      ADD_FAILURE() << "missing: " << name;
    } else {
      ++bySize[kind][it->second];
    }
  };
  std::vector<std::string> codes = AllTeamCodes();
  ASSERT_EQ(codes.size(), 180u);
  for (const std::string& code : codes) {
    std::string kind = IsCustomSlot(code) ? "custom " : "team ";
    expect(kind + "LRG big", "LOGO_LRG_" + code + ".big");
    expect(kind + "LRG fsh", "LOGO_LRG_" + code + ".fsh");
    expect(kind + "MED big", "LOGO_MED_" + code + ".big");
    expect(kind + "MED fsh", "LOGO_MED_" + code + ".fsh");
  }
  for (const std::string& league : Words(kLeaguesLargeMedium)) {
    expect("league LRG", "LOGO_LRG_" + league + ".fsh");
    expect("league MED", "LOGO_MED_" + league + ".fsh");
  }
  for (const std::string& league : Words(kLeaguesSmall)) expect("league CS", "LOGO_CS_" + league + ".fsh");
  expect("championship", "LOGO_LRG_WCP.fsh");
  for (const std::string& nation : Words(kNations)) expect("championship", "LOGO_LRG_WCP_" + nation + ".fsh");
  const std::pair<const char*, uint64_t> singles[] = {
      {"menu.fsh", 5'518'320},       {"PC_title.fsh", 3'539'616},          {"bootscreen.fsh", 1'048'656},
      {"trns.fsh", 1'310'800},       {"ScoreClockAptSetVar.big", 404'699}, {"aidata.viv", 44'199},
      {"frontEnglish.bin", 176'522}, {"frontCzech.bin", 192'827},          {"gameEnglish.bin", 58'822},
      {"gameCzech.bin", 65'058}};
  for (const auto& [name, size] : singles) {
    expected.insert(name);
    EXPECT_EQ(sizes[name], size) << name;
  }
  expected.insert(kScript);
  expected.insert(kReadMe);
  EXPECT_EQ(sizes[kScript], ReadWholeFile(Source(kScript)).size());
  EXPECT_EQ(sizes[kReadMe], ReadWholeFile(Source(kReadMe)).size());

  using Counts = std::map<uint64_t, int>;
  EXPECT_EQ(bySize["team LRG big"], (Counts{{67'456, 1}, {67'540, 160}, {67'668, 1}}));
  EXPECT_EQ(bySize["team LRG fsh"], (Counts{{65'664, 148}, {86'144, 14}}));
  EXPECT_EQ(bySize["team MED big"], (Counts{{411'604, 4}, {411'732, 158}}));
  EXPECT_EQ(bySize["team MED fsh"], (Counts{{409'728, 162}}));
  EXPECT_EQ(bySize["custom LRG fsh"], (Counts{{65'664, 18}}));
  EXPECT_EQ(bySize["custom MED fsh"], (Counts{{409'728, 18}}));
  for (const auto& [size, count] : bySize["custom LRG big"]) EXPECT_TRUE(size == 67'572 || size == 67'712) << size;
  for (const auto& [size, count] : bySize["custom MED big"]) EXPECT_TRUE(size == 411'636 || size == 411'776) << size;
  EXPECT_EQ(bySize["league LRG"], (Counts{{65'664, 8}}));
  EXPECT_EQ(bySize["league MED"], (Counts{{16'512, 8}}));
  EXPECT_EQ(bySize["league CS"], (Counts{{16'512, 8}}));
  EXPECT_EQ(bySize["championship"], (Counts{{65'664, 8}}));

  std::vector<std::string> names;
  for (const auto& [name, size] : sizes) names.push_back(name);
  EXPECT_THAT(names, ElementsAreArray(expected.begin(), expected.end()));
  EXPECT_EQ(sizes.size(), 764u);
  uint64_t total = 0;
  for (const auto& [name, size] : sizes) total += size;
  EXPECT_EQ(total, 185'858'945u);
}

TEST(SamplePayload, EveryRecordHasThePayloadForm) {
  TRawZip zip = ReadRawZip(TARVO_PAYLOAD_ARCHIVE);
  ASSERT_EQ(zip.end.signature, 0x06054B50u) << "the end record is not the last 22 bytes";
  EXPECT_EQ(zip.end.commentLength, 0);
  EXPECT_EQ(zip.end.disk, 0);
  EXPECT_EQ(zip.end.entriesOnDisk, zip.end.entries);
  EXPECT_EQ(zip.end.centralOffset + zip.end.centralSize, zip.end.offset);
#ifndef TARVO_REAL_PAYLOAD
  EXPECT_EQ(zip.end.entries, 764);
  // 764 records of 46 + 36 bytes and the names: the pack's names give 75,052 bytes.
  EXPECT_EQ(zip.end.centralSize, 75'052u);
#endif
  uint64_t compressed = 0;
  for (const TRawCentral& c : zip.entries) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.signature, 0x02014B50u);
    EXPECT_EQ(c.local.signature, 0x04034B50u);
    EXPECT_EQ(c.versionMadeBy, 0x001F);
    EXPECT_EQ(c.versionNeeded, 20);
    EXPECT_EQ(c.local.versionNeeded, 20);
    EXPECT_EQ(c.flags, 0);
    EXPECT_EQ(c.local.flags, 0);
    EXPECT_EQ(c.method, 8);
    EXPECT_EQ(c.local.method, 8);
    EXPECT_EQ(c.local.extraLength, 0);
    ASSERT_EQ(c.extraLength, 36);
    EXPECT_EQ(Le16(&c.extra[0]), 0x000A);
    EXPECT_EQ(Le16(&c.extra[2]), 32);
    EXPECT_EQ(c.internalAttributes, 0);
    EXPECT_EQ(c.externalAttributes, 0x20u);
    EXPECT_EQ(c.local.name, c.name);
    EXPECT_TRUE(std::all_of(c.name.begin(), c.name.end(),
                            [](char ch) { return ch >= 0x20 && ch < 0x7F && ch != '/' && ch != '\\'; }));
#ifndef TARVO_REAL_PAYLOAD
    // The sample's files carry one fixed time, so the archive is the same on every build.
    EXPECT_EQ(c.date, (2009 - 1980) << 9 | 9 << 5 | 11);
    EXPECT_EQ(c.time, 18 << 11);
#endif
    compressed += c.compressedSize;
  }
  RecordProperty("compressed_bytes", std::to_string(compressed));
}

TEST(SamplePayload, CarriesTheScriptAndTheReadMeByteForByte) {
  TRawZip zip = ReadRawZip(TARVO_PAYLOAD_ARCHIVE);
  for (const std::string& name : {kScript, kReadMe}) {
    auto it =
        std::find_if(zip.entries.begin(), zip.entries.end(), [&](const TRawCentral& c) { return c.name == name; });
    ASSERT_NE(it, zip.entries.end()) << name;
#ifndef TARVO_REAL_PAYLOAD
    EXPECT_EQ(InflateEntry(zip, *it), ReadWholeFile(Source(name))) << name;
#endif
  }
}

TEST(ReadMe, IsCrLfAsciiWithTheTwoManualSteps) {
  std::string text = EntryText(TARVO_PAYLOAD_ARCHIVE, kReadMe);
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7F; }));
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
    lines.push_back(text.substr(from, at - from));
  }
  lines.push_back(text.substr(from));
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line end in: " << line;
  }
  EXPECT_EQ(lines.size(), 22u);
  EXPECT_FALSE(lines.back().empty()) << "no line end after the last line";
  EXPECT_THAT(lines, ::testing::Contains("1. Paste all these files into NHL 09 game folder"));
  EXPECT_THAT(lines, ::testing::Contains("2. Run Install_Menu.bat file"));
  // Lines of 99 hyphens frame the four blocks.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(99, '-')), 5);
  EXPECT_THAT(text, ::testing::HasSubstr("tarvo@example.org"));
  EXPECT_THAT(text, ::testing::HasSubstr("https://example.org/"));
}

}  // namespace
}  // namespace tools_test

// The record layouts shared by the reader and the packer: fields at the offsets the
// format gives them, little-endian both ways, and bounds that the compiler enforces.
#include "payload/zip_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

namespace {

namespace zip = payload::zip;

// A record whose fields fall short of its size, and one whose fields run past it.
struct TShortRecord {
  static constexpr size_t kSize = 6;
  uint32_t a = 0;
  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.a);
  }
};
struct TLongRecord {
  static constexpr size_t kSize = 2;
  uint32_t a = 0;
  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.a);
  }
};
static_assert(!zip::TZipRecord<TShortRecord>);
static_assert(!zip::TZipRecord<TLongRecord>);

template <class TRecord, class TBytes>
concept Parses = requires(TBytes bytes) {
  zip::ParseRecord<TRecord>(bytes);
};
// Only exactly a record's bytes are taken: no bare pointer, no buffer of unknown length.
static_assert(Parses<zip::TEndRecord, std::span<const unsigned char, zip::TEndRecord::kSize>>);
static_assert(Parses<zip::TEndRecord, const unsigned char (&)[zip::TEndRecord::kSize]>);
static_assert(!Parses<zip::TEndRecord, const unsigned char*>);
static_assert(!Parses<zip::TEndRecord, std::span<const unsigned char>>);
static_assert(!Parses<zip::TEndRecord, std::span<const unsigned char, zip::TEndRecord::kSize - 1>>);
static_assert(!Parses<zip::TEndRecord, const unsigned char (&)[zip::TEndRecord::kSize + 1]>);

// Bytes 0, 1, 2, ...: each field's value then tells where it was read from.
std::vector<unsigned char> Counting(size_t count, unsigned char first = 0) {
  std::vector<unsigned char> bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

template <class TRecord>
std::span<const unsigned char, TRecord::kSize> Exactly(const std::vector<unsigned char>& bytes) {
  return std::span<const unsigned char>(bytes).first<TRecord::kSize>();
}

TEST(ZipRecords, FieldsAreReadLittleEndianAtTheirOffsets) {
  const std::vector<unsigned char> bytes = Counting(zip::TCentralHeader::kSize);

  const auto end = zip::ParseRecord<zip::TEndRecord>(Exactly<zip::TEndRecord>(bytes));
  EXPECT_EQ(end.signature, 0x03020100u);
  EXPECT_EQ(end.diskNumber, 0x0504);
  EXPECT_EQ(end.directoryDisk, 0x0706);
  EXPECT_EQ(end.entriesOnDisk, 0x0908);
  EXPECT_EQ(end.totalEntries, 0x0B0A);
  EXPECT_EQ(end.directorySize, 0x0F0E0D0Cu);
  EXPECT_EQ(end.directoryOffset, 0x13121110u);
  EXPECT_EQ(end.commentLength, 0x1514);

  const auto locator = zip::ParseRecord<zip::TZip64Locator>(Exactly<zip::TZip64Locator>(bytes));
  EXPECT_EQ(locator.endRecordDisk, 0x07060504u);
  EXPECT_EQ(locator.endRecordOffset, 0x0F0E0D0C0B0A0908u);
  EXPECT_EQ(locator.totalDisks, 0x13121110u);

  // "Version made by": the note's version first, then the host.
  const auto central = zip::ParseRecord<zip::TCentralHeader>(Exactly<zip::TCentralHeader>(bytes));
  EXPECT_EQ(central.madeByVersion, 0x04);
  EXPECT_EQ(central.host, 0x05);
  EXPECT_EQ(central.compressedSize, 0x17161514u);
  EXPECT_EQ(central.externalAttributes, 0x29282726u);
  EXPECT_EQ(central.localHeaderOffset, 0x2D2C2B2Au);
}

// Writing a record gives back the bytes it was read from, so the two halves agree on
// every field of every record.
template <class TRecord>
void ExpectWrittenAsRead() {
  SCOPED_TRACE(TRecord::kSize);
  const std::vector<unsigned char> bytes = Counting(TRecord::kSize, 0x80);
  std::vector<unsigned char> written = {0xAA};  // appended after what is there
  zip::AppendRecord(written, zip::ParseRecord<TRecord>(Exactly<TRecord>(bytes)));
  ASSERT_EQ(written.size(), 1 + TRecord::kSize);
  EXPECT_EQ(written[0], 0xAA);
  EXPECT_EQ(std::vector<unsigned char>(written.begin() + 1, written.end()), bytes);
}

TEST(ZipRecords, EveryRecordIsWrittenAsItIsRead) {
  ExpectWrittenAsRead<zip::TLocalHeader>();
  ExpectWrittenAsRead<zip::TCentralHeader>();
  ExpectWrittenAsRead<zip::TZip64EndRecord>();
  ExpectWrittenAsRead<zip::TZip64Locator>();
  ExpectWrittenAsRead<zip::TEndRecord>();
  ExpectWrittenAsRead<zip::TExtraItemHeader>();
  ExpectWrittenAsRead<zip::TZip64Value>();
  ExpectWrittenAsRead<zip::TNtfsTimes>();
}

TEST(ZipRecords, NewRecordsCarryTheirSignaturesAndTags) {
  std::vector<unsigned char> out;
  zip::AppendRecord(out, zip::TLocalHeader{});
  zip::AppendRecord(out, zip::TCentralHeader{});
  zip::AppendRecord(out, zip::TEndRecord{});
  zip::AppendRecord(out, zip::TNtfsTimes{});
  const struct {
    size_t size;
    std::vector<unsigned char> start;
  } records[] = {
      {zip::TLocalHeader::kSize, {0x50, 0x4B, 0x03, 0x04}},
      {zip::TCentralHeader::kSize, {0x50, 0x4B, 0x01, 0x02}},
      {zip::TEndRecord::kSize, {0x50, 0x4B, 0x05, 0x06}},
      // ID 10 with 32 bytes of data: 4 reserved, then attribute tag 1 of 24 bytes
      {zip::TNtfsTimes::kSize, {0x0A, 0x00, 0x20, 0x00, 0, 0, 0, 0, 0x01, 0x00, 0x18, 0x00}},
  };
  size_t offset = 0;
  for (const auto& record : records) {
    SCOPED_TRACE(offset);
    ASSERT_LE(offset + record.size, out.size());
    EXPECT_EQ(std::vector<unsigned char>(out.begin() + offset, out.begin() + offset + record.start.size()),
              record.start);
    offset += record.size;
  }
  EXPECT_EQ(offset, out.size());
}

TEST(ZipRecords, ARecordFromALongerBufferMustFitBeforeItsEnd) {
  const std::vector<unsigned char> bytes = Counting(30);
  struct {
    size_t offset;
    bool found;
  } cases[] = {
      {0, true},  {8, true},  // the last 22 bytes
      {9, false}, {30, false}, {31, false}, {SIZE_MAX, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const std::optional<zip::TEndRecord> record = zip::RecordAt<zip::TEndRecord>(bytes, c.offset);
    ASSERT_EQ(record.has_value(), c.found);
    if (record) {
      EXPECT_EQ(record->signature, 0x03020100u + 0x01010101u * c.offset);
    }
  }
}

}  // namespace

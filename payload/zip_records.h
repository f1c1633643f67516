#pragma once
// The ZIP records, field by field in the order of PKWARE's APPNOTE (section numbers
// below), so that each line can be checked against the note. Each record names its
// fields once more, in order, in Fields: the reader parses a record through that list
// and the packer writes one through it, so the two cannot lay a record out differently.
//
// A record is read from exactly its kSize bytes, a span of that fixed extent, and the
// compiler checks that its fields fill them: no field is bounds-checked on its own, and
// a caller cannot hand over a bare pointer. A record taken from a longer buffer costs
// one check (RecordAt).
#include <cstddef>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace payload::zip {

inline constexpr uint32_t kLocalHeaderSig = 0x04034B50;
inline constexpr uint32_t kCentralHeaderSig = 0x02014B50;
inline constexpr uint32_t kZip64EndOfCentralDirSig = 0x06064B50;
inline constexpr uint32_t kZip64LocatorSig = 0x07064B50;
inline constexpr uint32_t kEndOfCentralDirSig = 0x06054B50;

inline constexpr uint16_t kZip64ExtraId = 0x0001;
inline constexpr uint16_t kNtfsExtraId = 0x000A;
// A 32-bit size or offset holding this says the Zip64 extra field or end record has the
// value; so does a 16-bit entry count holding its own all-ones.
inline constexpr uint32_t kZip64Marker = 0xFFFFFFFF;
inline constexpr uint16_t kZip64CountMarker = 0xFFFF;

inline constexpr uint16_t kFlagEncrypted = 0x0001;
inline constexpr uint16_t kFlagPatchData = 0x0020;
inline constexpr uint16_t kMethodStored = 0;
inline constexpr uint16_t kMethodDeflated = 8;

template <class T>
concept TFieldType = std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, uint32_t> ||
    std::is_same_v<T, uint64_t>;

// The little-endian fields of one record of N bytes, read or written all at once and in
// order. The fields must fill the N bytes exactly, which the compiler checks, so the
// reads and writes themselves need no check.
template <size_t N>
class TFieldCursor {
public:
  explicit TFieldCursor(std::span<const unsigned char, N> bytes) : bytes_(bytes.data()) {}

  template <TFieldType... T>
  void Read(T&... fields) const {
    static_assert((sizeof(T) + ... + 0) == N, "the fields do not fill the record");
    size_t at = 0;
    ((fields = Load<T>(bytes_ + at), at += sizeof(T)), ...);
  }

private:
  template <class T>
  static T Load(const unsigned char* p) {
    T v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | static_cast<T>(p[i]) << (8 * i));
    return v;
  }

  const unsigned char* bytes_;
};

template <size_t N>
class TFieldWriter {
public:
  explicit TFieldWriter(std::span<unsigned char, N> bytes) : bytes_(bytes.data()) {}

  template <TFieldType... T>
  void Write(const T&... fields) const {
    static_assert((sizeof(T) + ... + 0) == N, "the fields do not fill the record");
    size_t at = 0;
    ((Store<T>(bytes_ + at, fields), at += sizeof(T)), ...);
  }

private:
  template <class T>
  static void Store(unsigned char* p, T v) {
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
  }

  unsigned char* bytes_;
};

// The bytes a record's fields take together.
template <class TRecord>
consteval size_t LayoutSize() {
  TRecord r{};
  size_t bytes = 0;
  TRecord::Fields(r, [&bytes](const auto&... fields) { bytes = (sizeof(fields) + ... + 0); });
  return bytes;
}

template <class TRecord>
concept TZipRecord = requires {
  { TRecord::kSize } -> std::convertible_to<size_t>;
}
&&LayoutSize<TRecord>() == TRecord::kSize;

template <TZipRecord TRecord>
TRecord ParseRecord(std::span<const unsigned char, TRecord::kSize> bytes) {
  TRecord r;
  TRecord::Fields(r, [bytes](auto&... fields) { TFieldCursor<TRecord::kSize>(bytes).Read(fields...); });
  return r;
}

// The record at `offset` in a longer buffer, or nothing where it would run past the end.
template <TZipRecord TRecord>
std::optional<TRecord> RecordAt(std::span<const unsigned char> bytes, size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < TRecord::kSize) return std::nullopt;
  return ParseRecord<TRecord>(bytes.subspan(offset).template first<TRecord::kSize>());
}

// Appends the record's kSize bytes to out.
template <TZipRecord TRecord>
void AppendRecord(std::vector<unsigned char>& out, const TRecord& r) {
  const size_t at = out.size();
  out.resize(at + TRecord::kSize);
  std::span<unsigned char, TRecord::kSize> bytes(out.data() + at, TRecord::kSize);
  TRecord::Fields(r, [bytes](const auto&... fields) { TFieldWriter<TRecord::kSize>(bytes).Write(fields...); });
}

// 4.3.7 Local file header, its fixed part; name and extra field follow. The reader does
// not check its signature: the directory said a header is there, and the name must agree.
struct TLocalHeader {
  static constexpr size_t kSize = 30;
  uint32_t signature = kLocalHeaderSig;
  uint16_t versionNeeded = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t dosTime = 0;
  uint16_t dosDate = 0;
  uint32_t crc32 = 0;
  uint32_t compressedSize = 0;
  uint32_t uncompressedSize = 0;
  uint16_t nameLength = 0;
  uint16_t extraLength = 0;

  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.signature, r.versionNeeded, r.flags, r.method, r.dosTime, r.dosDate, r.crc32, r.compressedSize,
      r.uncompressedSize, r.nameLength, r.extraLength);
  }
};

// 4.3.12 Central directory file header, its fixed part; name, extra field and comment
// follow. "Version made by" (4.4.2) is two bytes: the version of the note the writer
// follows, then the host whose attributes the external attributes are.
struct TCentralHeader {
  static constexpr size_t kSize = 46;
  uint32_t signature = kCentralHeaderSig;
  uint8_t madeByVersion = 0;
  uint8_t host = 0;
  uint16_t versionNeeded = 0;
  uint16_t flags = 0;
  uint16_t method = 0;  // the reader takes the local header's
  uint16_t dosTime = 0;
  uint16_t dosDate = 0;
  uint32_t crc32 = 0;
  uint32_t compressedSize = 0;
  uint32_t uncompressedSize = 0;
  uint16_t nameLength = 0;
  uint16_t extraLength = 0;
  uint16_t commentLength = 0;
  uint16_t diskNumberStart = 0;
  uint16_t internalAttributes = 0;
  uint32_t externalAttributes = 0;
  uint32_t localHeaderOffset = 0;

  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.signature, r.madeByVersion, r.host, r.versionNeeded, r.flags, r.method, r.dosTime, r.dosDate, r.crc32,
      r.compressedSize, r.uncompressedSize, r.nameLength, r.extraLength, r.commentLength, r.diskNumberStart,
      r.internalAttributes, r.externalAttributes, r.localHeaderOffset);
  }
};

// 4.3.14 Zip64 end of central directory record, its fixed part.
struct TZip64EndRecord {
  static constexpr size_t kSize = 56;
  uint32_t signature = kZip64EndOfCentralDirSig;
  uint64_t recordSize = 0;  // of what follows this field
  uint16_t versionMadeBy = 0;
  uint16_t versionNeeded = 0;
  uint32_t diskNumber = 0;
  uint32_t directoryDisk = 0;
  uint64_t entriesOnDisk = 0;
  uint64_t totalEntries = 0;
  uint64_t directorySize = 0;
  uint64_t directoryOffset = 0;

  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.signature, r.recordSize, r.versionMadeBy, r.versionNeeded, r.diskNumber, r.directoryDisk, r.entriesOnDisk,
      r.totalEntries, r.directorySize, r.directoryOffset);
  }
};

// 4.3.15 Zip64 end of central directory locator.
struct TZip64Locator {
  static constexpr size_t kSize = 20;
  uint32_t signature = kZip64LocatorSig;
  uint32_t endRecordDisk = 0;
  uint64_t endRecordOffset = 0;
  uint32_t totalDisks = 0;

  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.signature, r.endRecordDisk, r.endRecordOffset, r.totalDisks);
  }
};

// 4.3.16 End of central directory record; the archive comment follows.
struct TEndRecord {
  static constexpr size_t kSize = 22;
  uint32_t signature = kEndOfCentralDirSig;
  uint16_t diskNumber = 0;
  uint16_t directoryDisk = 0;
  uint16_t entriesOnDisk = 0;
  uint16_t totalEntries = 0;
  uint32_t directorySize = 0;
  uint32_t directoryOffset = 0;
  uint16_t commentLength = 0;

  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.signature, r.diskNumber, r.directoryDisk, r.entriesOnDisk, r.totalEntries, r.directorySize, r.directoryOffset,
      r.commentLength);
  }
};

// 4.5.1 The header of one item of an extra field; `size` bytes of data follow.
struct TExtraItemHeader {
  static constexpr size_t kSize = 4;
  uint16_t id = 0;
  uint16_t size = 0;

  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.id, r.size);
  }
};

// 4.5.3 Zip64 extended information extra field: each value is there only where the
// header's own 32-bit field holds the marker, in this order.
struct TZip64Fields {
  uint64_t* uncompressed = nullptr;
  uint64_t* compressed = nullptr;
  uint64_t* headerOffset = nullptr;
};

// One value of that field.
struct TZip64Value {
  static constexpr size_t kSize = 8;
  uint64_t value = 0;

  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.value);
  }
};

// 4.5.5 NTFS extra field with its one attribute, tag 1: the three file times as FILETIME
// counts (100-ns intervals since 1601, UTC). The item header is part of the record.
inline constexpr size_t kNtfsReservedSize = 4;
inline constexpr size_t kNtfsTimesSize = 24;

struct TNtfsTimes {
  static constexpr size_t kSize = 36;
  static constexpr uint16_t kTimesTag = 0x0001;
  uint16_t id = kNtfsExtraId;
  uint16_t size = static_cast<uint16_t>(kSize - TExtraItemHeader::kSize);
  uint32_t reserved = 0;
  uint16_t tag = kTimesTag;
  uint16_t tagSize = 24;
  uint64_t modified = 0;
  uint64_t accessed = 0;
  uint64_t created = 0;

  template <class TSelf, class TFields>
  static constexpr void Fields(TSelf& r, TFields&& f) {
    f(r.id, r.size, r.reserved, r.tag, r.tagSize, r.modified, r.accessed, r.created);
  }
};

}  // namespace payload::zip

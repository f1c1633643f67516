#pragma once
// The ZIP records the reader uses, field by field in the order of PKWARE's APPNOTE
// (section numbers below), parsed from little-endian bytes by an in-order cursor, so
// that each line can be checked against the note. Fields the reader never consults are
// stepped over with Skip and named in a comment.
#include <cstddef>
#include <cstdint>

namespace payload::zip {

inline constexpr uint32_t kEndOfCentralDirSig = 0x06054B50;
inline constexpr uint32_t kZip64LocatorSig = 0x07064B50;
inline constexpr uint32_t kZip64EndOfCentralDirSig = 0x06064B50;
inline constexpr uint32_t kCentralHeaderSig = 0x02014B50;

inline constexpr uint16_t kZip64ExtraId = 0x0001;
// A 32-bit size or offset holding this says the Zip64 extra field or end record has the
// value; so does a 16-bit entry count holding its own all-ones.
inline constexpr uint32_t kZip64Marker = 0xFFFFFFFF;
inline constexpr uint16_t kZip64CountMarker = 0xFFFF;

inline constexpr uint16_t kFlagEncrypted = 0x0001;
inline constexpr uint16_t kFlagPatchData = 0x0020;
inline constexpr uint16_t kMethodStored = 0;
inline constexpr uint16_t kMethodDeflated = 8;

class TFieldCursor {
public:
  explicit TFieldCursor(const unsigned char* bytes) : p_(bytes) {}
  uint16_t U16() {
    uint16_t v = static_cast<uint16_t>(p_[0] | p_[1] << 8);
    p_ += 2;
    return v;
  }
  uint32_t U32() {
    uint32_t v = static_cast<uint32_t>(p_[0]) | static_cast<uint32_t>(p_[1]) << 8 |
                 static_cast<uint32_t>(p_[2]) << 16 | static_cast<uint32_t>(p_[3]) << 24;
    p_ += 4;
    return v;
  }
  uint64_t U64() {
    uint64_t low = U32();
    return low | static_cast<uint64_t>(U32()) << 32;
  }
  void Skip(size_t bytes) { p_ += bytes; }

private:
  const unsigned char* p_;
};

// 4.3.16 End of central directory record.
struct TEndRecord {
  static constexpr size_t kSize = 22;
  uint32_t signature;
  uint16_t entriesOnDisk;
  uint16_t totalEntries;
  uint32_t directoryOffset;
  uint16_t commentLength;

  static TEndRecord Parse(const unsigned char* bytes) {
    TFieldCursor c(bytes);
    TEndRecord r;
    r.signature = c.U32();
    c.Skip(2 + 2);  // number of this disk; disk where the central directory starts
    r.entriesOnDisk = c.U16();
    r.totalEntries = c.U16();
    c.Skip(4);  // size of the central directory
    r.directoryOffset = c.U32();
    r.commentLength = c.U16();
    return r;
  }
};

// 4.3.15 Zip64 end of central directory locator.
struct TZip64Locator {
  static constexpr size_t kSize = 20;
  uint32_t signature;
  uint64_t endRecordOffset;

  static TZip64Locator Parse(const unsigned char* bytes) {
    TFieldCursor c(bytes);
    TZip64Locator r;
    r.signature = c.U32();
    c.Skip(4);  // disk with the Zip64 end record
    r.endRecordOffset = c.U64();
    return r;  // total number of disks: not consulted
  }
};

// 4.3.14 Zip64 end of central directory record, its fixed part.
struct TZip64EndRecord {
  static constexpr size_t kSize = 56;
  uint32_t signature;
  uint64_t entriesOnDisk;
  uint64_t totalEntries;
  uint64_t directoryOffset;

  static TZip64EndRecord Parse(const unsigned char* bytes) {
    TFieldCursor c(bytes);
    TZip64EndRecord r;
    r.signature = c.U32();
    c.Skip(8 + 2 + 2 + 4 + 4);  // record size; versions made by and needed; two disk numbers
    r.entriesOnDisk = c.U64();
    r.totalEntries = c.U64();
    c.Skip(8);  // size of the central directory
    r.directoryOffset = c.U64();
    return r;
  }
};

// 4.3.12 Central directory file header, its fixed part; name, extra field and comment
// follow.
struct TCentralHeader {
  static constexpr size_t kSize = 46;
  uint32_t signature;
  uint8_t host;  // the high byte of "version made by"
  uint16_t flags;
  uint16_t dosTime;
  uint16_t dosDate;
  uint32_t crc32;
  uint64_t compressedSize;
  uint64_t uncompressedSize;
  uint16_t nameLength;
  uint16_t extraLength;
  uint16_t commentLength;
  uint32_t externalAttributes;
  uint64_t localHeaderOffset;

  static TCentralHeader Parse(const unsigned char* bytes) {
    TFieldCursor c(bytes);
    TCentralHeader h;
    h.signature = c.U32();
    h.host = static_cast<uint8_t>(c.U16() >> 8);
    c.Skip(2);  // version needed to extract
    h.flags = c.U16();
    c.Skip(2);  // compression method: the local header's counts
    h.dosTime = c.U16();
    h.dosDate = c.U16();
    h.crc32 = c.U32();
    h.compressedSize = c.U32();
    h.uncompressedSize = c.U32();
    h.nameLength = c.U16();
    h.extraLength = c.U16();
    h.commentLength = c.U16();
    c.Skip(2 + 2);  // disk number start; internal file attributes
    h.externalAttributes = c.U32();
    h.localHeaderOffset = c.U32();
    return h;
  }
};

// 4.3.7 Local file header, its fixed part; name and extra field follow. Its signature
// is not checked: the directory said a header is there, and the name must agree.
struct TLocalHeader {
  static constexpr size_t kSize = 30;
  uint16_t flags;
  uint16_t method;
  uint16_t dosTime;
  uint16_t dosDate;
  uint32_t crc32;
  uint64_t compressedSize;
  uint64_t uncompressedSize;
  uint16_t nameLength;
  uint16_t extraLength;

  static TLocalHeader Parse(const unsigned char* bytes) {
    TFieldCursor c(bytes);
    TLocalHeader h;
    c.Skip(4 + 2);  // signature; version needed to extract
    h.flags = c.U16();
    h.method = c.U16();
    h.dosTime = c.U16();
    h.dosDate = c.U16();
    h.crc32 = c.U32();
    h.compressedSize = c.U32();
    h.uncompressedSize = c.U32();
    h.nameLength = c.U16();
    h.extraLength = c.U16();
    return h;
  }
};

// 4.5.3 Zip64 extended information extra field: each value is there only where the
// header's own 32-bit field holds the marker, in this order.
struct TZip64Fields {
  uint64_t* uncompressed = nullptr;
  uint64_t* compressed = nullptr;
  uint64_t* headerOffset = nullptr;
};

}  // namespace payload::zip

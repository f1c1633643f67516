#pragma once
// A deliberately plain reader of a whole ZIP file's records, independent of TUnZipper,
// so that the tests see every header field as it was written.
#include <cstdint>
#include <string>
#include <vector>

namespace tools_test {

struct TRawLocal {
  uint32_t signature, crc, compressedSize, size;
  uint16_t versionNeeded, flags, method, time, date, nameLength, extraLength;
  std::string name;
  uint64_t dataOffset;
};

struct TRawCentral {
  uint32_t signature, crc, compressedSize, size, externalAttributes, localOffset;
  uint16_t versionMadeBy, versionNeeded, flags, method, time, date, nameLength, extraLength, commentLength, diskStart,
      internalAttributes;
  std::string name;
  std::vector<unsigned char> extra;
  TRawLocal local;
};

struct TRawEnd {
  uint32_t signature, centralSize, centralOffset;
  uint16_t disk, centralDisk, entriesOnDisk, entries, commentLength;
  uint64_t offset;  // of the end record itself
};

struct TRawZip {
  std::vector<unsigned char> bytes;
  TRawEnd end;
  std::vector<TRawCentral> entries;  // central-directory order
};

std::vector<unsigned char> ReadWholeFile(const std::string& path);
// The end record must be the file's last 22 bytes (no comment).
TRawZip ReadRawZip(const std::string& path);
// Inflates an entry's data with zlib's raw inflate.
std::vector<unsigned char> InflateEntry(const TRawZip& zip, const TRawCentral& entry);
// The content of the entry of that name; throws where there is none.
std::string EntryText(const std::string& archivePath, const std::string& name);

uint16_t Le16(const unsigned char* p);
uint32_t Le32(const unsigned char* p);
uint64_t Le64(const unsigned char* p);

}  // namespace tools_test

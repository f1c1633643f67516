#pragma once
// A small ZIP writer for tests: builds archives byte by byte, including the damaged
// and unusual forms that real writers never produce.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

constexpr uint16_t DosDate(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}
constexpr uint16_t DosTime(int hour, int minute, int second) {
  return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}

struct TTestEntry {
  std::string name;
  std::string data;     // the uncompressed content
  uint16_t method = 8;  // 0 stored, 8 deflated, others: data as it stands
  uint16_t flags = 0;
  uint16_t dosDate = DosDate(2021, 3, 14);
  uint16_t dosTime = DosTime(15, 9, 26);
  uint8_t host = 0;
  uint32_t external = 0x20;
  std::optional<std::string> localName;    // another name in the local header
  std::optional<std::string> rawData;      // stored as the entry's data instead of `data`
  std::optional<uint32_t> crc;             // instead of the data's CRC-32, in both headers
  std::optional<uint16_t> centralDosTime;  // another time in the central header
  bool dataDescriptor = false;             // zero CRC and sizes locally, descriptor after the data
  bool zip64 = false;                      // sizes and offset through Zip64 extra fields
  std::string centralExtra;                // appended to the central header's extra field
};

struct TTestArchive {
  std::vector<TTestEntry> entries;
  std::string comment;
  bool zip64End = false;  // Zip64 end record and locator
  std::string prefix;     // bytes before the first local header
};

std::string BuildZip(const TTestArchive& archive);

void PutLe16(std::string& bytes, size_t offset, uint16_t value);
void PutLe32(std::string& bytes, size_t offset, uint32_t value);
void PutLe64(std::string& bytes, size_t offset, uint64_t value);

// Archives of stored entries, each (name in the archive with "/", content).
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries);

// Bytes that deflate well but not trivially, like game textures.
std::string SampleBytes(size_t size, unsigned seed);

// Deflates raw (no zlib header), as ZIP stores it.
std::string RawDeflate(const std::string& data);
uint32_t Crc32(const std::string& data);

// A named archive with the outcome a reader must reach.
struct TArchiveCase {
  std::string name;
  std::string bytes;
};

// The archives the reader's tests are built on, also the fuzzer's seeds.
std::vector<TArchiveCase> SeedArchives();

}  // namespace testsupport

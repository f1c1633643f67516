/*
 * Assembles a complete ZIP in one pass over the entries. Each entry's local header and content go
 * straight into the archive while its directory record collects in a second string, which is
 * appended after the last entry and closed by the end record. Put16 and Put32 write the fields in
 * the little-endian order ZIP requires.
 */
#pragma once
// Tiny ZIP archives of stored entries, written in the test.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

inline void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Each entry is (name in the archive, content); names use "/" as ZIP wants.
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  // Hours start at bit 11 and minutes at bit 5, giving 0x63C0; the date counts years from 1980,
  // giving 0x3B21.
  constexpr uint32_t kDosTime = (12u << 11) | (30u << 5);               // 12:30:00
  constexpr uint32_t kDosDate = ((2009u - 1980u) << 9) | (9u << 5) | 1u;  // 2009-09-01
  std::string zip, directory;
  for (const auto& [name, data] : entries) {
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    // Taken before the local header is written, because the directory record must point at that
    // header's first byte.
    const auto offset = static_cast<uint32_t>(zip.size());
    const auto size = static_cast<uint32_t>(data.size());
    Put32(zip, 0x04034b50);
    // Version 2.0 needed, no flags, method 0 (stored), which is why both size fields below hold
    // the same number.
    Put16(zip, 20); Put16(zip, 0); Put16(zip, 0);
    Put16(zip, kDosTime); Put16(zip, kDosDate);
    Put32(zip, crc); Put32(zip, size); Put32(zip, size);
    Put16(zip, static_cast<uint32_t>(name.size())); Put16(zip, 0);
    zip += name;
    zip += data;
    Put32(directory, 0x02014b50);
    Put16(directory, 20); Put16(directory, 20); Put16(directory, 0); Put16(directory, 0);
    Put16(directory, kDosTime); Put16(directory, kDosDate);
    Put32(directory, crc); Put32(directory, size); Put32(directory, size);
    Put16(directory, static_cast<uint32_t>(name.size()));
    Put16(directory, 0); Put16(directory, 0); Put16(directory, 0); Put16(directory, 0);
    Put32(directory, 0x20);  // archive attribute
    Put32(directory, offset);
    directory += name;
  }
  // One entry "a" with 5 bytes takes 30 + 1 + 5 bytes, so its directory starts at 36.
  const auto directoryStart = static_cast<uint32_t>(zip.size());
  zip += directory;
  Put32(zip, 0x06054b50);
  Put16(zip, 0); Put16(zip, 0);
  Put16(zip, static_cast<uint32_t>(entries.size())); Put16(zip, static_cast<uint32_t>(entries.size()));
  Put32(zip, static_cast<uint32_t>(directory.size())); Put32(zip, directoryStart);
  Put16(zip, 0);
  return zip;
}

}  // namespace test

#pragma once
// One entry of a ZIP archive's central directory, as the extractor keeps it.
#include <cstdint>
#include <optional>
#include <string>

#include "rtl/date_time.h"

namespace payload {

struct TZipFileEntry {
  std::string ArchiveFileName;  // as stored, "/" as separator
  std::string DiskFileName;     // the same with "\" as separator
  int64_t Size = 0;             // uncompressed; informational
  rtl::TDateTime DateTime;
  // The exact last-write time (a FILETIME count, UTC) where an NTFS extra field gives
  // it: DateTime is the same moment in DOS form, in whatever zone the maker's clock had.
  std::optional<uint64_t> ModifiedUtc;
  uint8_t OS = 0;           // host system: high byte of "version made by"
  uint32_t Attributes = 0;  // external attributes; the Unix mode for hosts 3 and 19

  // Sets both names from a stored name, whichever separator it used.
  void SetArchiveFileName(std::string name);
};

struct TFullZipFileEntry : TZipFileEntry {
  uint64_t HeaderOffset = 0;  // of the local header
  uint16_t BitFlags = 0;
  uint64_t CompressedSize = 0;
  uint32_t CRC32 = 0;
  uint16_t StoredNameLength = 0;  // the name's bytes in the archive
  // Where the entry's bytes must end: the next entry's local header, or the directory.
  uint64_t RegionEnd = 0;
};

inline constexpr uint8_t kOsMsDos = 0;
inline constexpr uint8_t kOsUnix = 3;
inline constexpr uint8_t kOsOs2Hpfs = 6;
inline constexpr uint8_t kOsNtfs = 10;
inline constexpr uint8_t kOsVfat = 14;
inline constexpr uint8_t kOsOsx = 19;

// Whether the entry stands for a folder, by the rules of its host system.
bool IsDirectoryEntry(const TZipFileEntry& entry);
// The Windows attributes to give the written file or folder; 0 means none.
uint32_t WindowsAttributes(const TZipFileEntry& entry);

}  // namespace payload

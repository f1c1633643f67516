#pragma once
// The payload packer: one folder of files into a ZIP archive of the form the installer
// carries. Every entry is deflated and sits at the archive's root; the central records
// carry the files' times as NTFS extra blocks and the archive attribute. The same
// folder always gives the same bytes, on any machine and in any time zone: entries go
// in byte order of their names, and DOS times are the files' times in UTC.
#include <cstdint>
#include <string>

#include "tools/shared/pack_error.h"

namespace tools {

class TToolFile;

// The most an archive may hold. It becomes one resource of the installer, which the
// system maps whole when the installer starts; a program image must stay well under
// 2 GiB, and Windows' resource functions fail on resources near that size.
inline constexpr uint64_t kMaxArchiveBytes = uint64_t{1} << 30;

struct TPackOptions {
  int level = 6;    // zlib's default: the "normal" deflate that flags 0 announce
  int threads = 2;  // entries compressed side by side; 1 compresses on the calling thread
  uint64_t maxArchiveBytes = kMaxArchiveBytes;
  // Files larger than this are compressed straight into the archive, a block at a time,
  // so that memory stays the same whatever the files' sizes; smaller ones are
  // compressed side by side in memory first.
  uint64_t streamAbove = uint64_t{8} << 20;
};

struct TPackSummary {
  uint32_t entries = 0;
  uint64_t unpackedBytes = 0;
  uint64_t compressedBytes = 0;  // the entries' deflate data alone
  uint64_t centralDirectoryOffset = 0;
  uint64_t centralDirectoryBytes = 0;
  uint64_t archiveBytes = 0;
};

// Packs every file of folder into archivePath, which is replaced only once the whole
// archive has been written. EPackError for anything the form cannot hold (a subfolder,
// a name that is not plain ASCII, a file past 32-bit sizes, an archive past
// maxArchiveBytes), for a program carrying a payload of its own, and for files that
// cannot be read or written; a stop asked for from the console ends it the same way.
TPackSummary PackFolder(const std::string& folder, const std::string& archivePath, const TPackOptions& options = {});
// The same into an open, empty file, which the caller names, keeps or removes.
TPackSummary PackFolderInto(const std::string& folder, TToolFile& archive, const TPackOptions& options = {});

// A file name the archive can carry: plain 7-bit ASCII that Windows accepts, since the
// entry lands in the game folder under that name.
bool IsPlainEntryName(const std::string& name);

// The DOS date (high 16 bits) and time (low 16 bits) of a calendar time, clamped to the
// years DOS dates can hold (1980 to 2107); odd seconds round down.
uint32_t DosDateTimeFromCalendar(int year, int month, int day, int hour, int minute, int second);
// The same for a FILETIME count (100-ns intervals since 1601), read in UTC.
uint32_t DosDateTimeFromFileTime(uint64_t fileTime);

}  // namespace tools

#pragma once
// The payload packer: one folder of files into a ZIP archive of the form the installer
// carries. Every entry is deflated and sits at the archive's root; the central records
// carry the files' times as NTFS extra blocks and the archive attribute. The same
// folder always gives the same bytes: entries go in byte order of their names.
#include <cstdint>
#include <string>

#include "rtl/exceptions.h"

namespace tools {

using rtl::Exception;
TARVO_DECLARE_EXCEPTION(EPackError, Exception);

struct TPackOptions {
  int level = 6;    // zlib's default: the "normal" deflate that flags 0 announce
  int threads = 2;  // entries compressed side by side; 1 compresses on the calling thread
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
// a name that is not plain ASCII, a file or archive past 32-bit sizes); the stream
// errors for files that cannot be read or written.
TPackSummary PackFolder(const std::string& folder, const std::string& archivePath,
                        const TPackOptions& options = {});

// A file name the archive can carry: plain 7-bit ASCII that Windows accepts, since the
// entry lands in the game folder under that name.
bool IsPlainEntryName(const std::string& name);

// The DOS date (high 16 bits) and time (low 16 bits) of a local calendar time, clamped
// to the years DOS dates can hold (1980 to 2107); odd seconds round down.
uint32_t DosDateTimeFromLocal(int year, int month, int day, int hour, int minute, int second);

}  // namespace tools

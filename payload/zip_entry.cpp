#include "payload/zip_entry.h"

#include "rtl/file_system.h"

namespace payload {

namespace {
// Names run to 64 KiB: memchr finds the few separators faster than a look at each byte.
void ReplaceAll(std::string& s, char from, char to) {
  for (size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + 1)) s[i] = to;
}
}  // namespace

void TZipFileEntry::SetArchiveFileName(std::string name) {
  ReplaceAll(name, '\\', '/');
  DiskFileName = name;
  ReplaceAll(DiskFileName, '/', '\\');
  ArchiveFileName = std::move(name);
}

namespace {

bool EndsInDelimiter(const std::string& s) { return !s.empty() && s.back() == '\\'; }

uint32_t UnixModeToWindows(const TZipFileEntry& entry) {
  uint32_t mode = entry.Attributes;
  uint32_t attrs = rtl::kFaArchive;
  const std::string& name = entry.ArchiveFileName;
  size_t slash = name.find_last_of('/');
  std::string_view last =
      slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
  if (!last.empty() && last[0] == '.' && last != "." && last != "..") attrs |= rtl::kFaHidden;
  switch (mode & 0xF000) {
    case 0x4000: attrs |= rtl::kFaDirectory; break;
    case 0xA000: attrs |= rtl::kFaSymLink; break;
    case 0x1000:
    case 0x2000:
    case 0x6000:
    case 0xC000: attrs |= rtl::kFaSysFile; break;
    default: break;
  }
  if (!(mode & 0x80)) attrs |= rtl::kFaReadOnly;
  return attrs;
}

}  // namespace

bool IsDirectoryEntry(const TZipFileEntry& entry) {
  // No file can be created under a name that ends in a separator, whatever the host and
  // attributes say (Python's zipfile writes mode 0600 without the folder type, some
  // writers put 0x20 on a host-0 folder): such an entry can only be a folder.
  if (EndsInDelimiter(entry.DiskFileName)) return true;
  if (entry.Attributes == 0) return false;
  switch (entry.OS) {
    case kOsMsDos: return (entry.Attributes & rtl::kFaDirectory) != 0;
    case kOsUnix: return (entry.Attributes & 0xF000) == 0x4000;
    default: return false;
  }
}

uint32_t WindowsAttributes(const TZipFileEntry& entry) {
  if (entry.Attributes == 0) return 0;
  switch (entry.OS) {
    case kOsMsDos:
    case kOsOs2Hpfs:
    case kOsNtfs:
    case kOsVfat: return entry.Attributes;
    case kOsUnix:
    case kOsOsx: return UnixModeToWindows(entry);
    default: return 0;
  }
}

}  // namespace payload

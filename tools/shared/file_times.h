#pragma once
// A file's last-write time to the full precision the file system keeps: the C++
// library of the Windows build reads whole seconds only, which would make the packer's
// NTFS time blocks differ between a Windows and a Linux run over the same files.
#include <cstdint>
#include <string>

namespace tools {

// 100-ns intervals since 1601-01-01 UTC (FILETIME's count); 0 for earlier times.
// Raises EPackError when the time cannot be read.
uint64_t LastWriteFileTime(const std::string& path);

}  // namespace tools

#pragma once
// Whole-file work on UTF-8 paths: the system's copy, replacing renames, the free space
// of a drive, and a look at whether a file may be changed now. Results are reported as
// Windows error codes (0 for success), also where the platform is not Windows, so that
// callers word a failure the same way everywhere.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rtl {

inline constexpr uint32_t kErrorFileNotFound = 2;
inline constexpr uint32_t kErrorPathNotFound = 3;
inline constexpr uint32_t kErrorAccessDenied = 5;
inline constexpr uint32_t kErrorWriteProtect = 19;
inline constexpr uint32_t kErrorSharingViolation = 32;
inline constexpr uint32_t kErrorNotSupported = 50;
inline constexpr uint32_t kErrorFileExists = 80;
inline constexpr uint32_t kErrorLockViolation = 33;
inline constexpr uint32_t kErrorHandleDiskFull = 39;
inline constexpr uint32_t kErrorDiskFull = 112;

// Copies source over target with the system's file copy (CopyFileExW on Windows: the
// attributes and times come along). tick runs now and then while the bytes move.
uint32_t CopyFileOver(const std::string& source, const std::string& target, const std::function<void()>& tick);
// Renames a file, replacing a file of the new name in one step: whoever looks at the new
// name sees the old file or the new one, never a mix.
uint32_t RenameFileOver(const std::string& from, const std::string& to);
// Renames a file to a name that no file has: kErrorFileExists, and nothing changed,
// where one has it (also one that appeared a moment ago). Another error where the file
// system cannot rename so (callers then look and replace).
uint32_t RenameFileNew(const std::string& from, const std::string& to);
// Opens an existing file for writing, changing nothing, and closes it again: fails
// while another program holds it without sharing, and on a read-only file.
uint32_t TryOpenForWriting(const std::string& path);
// The bytes this user may still write on the drive that holds the folder.
uint32_t FreeSpaceOf(const std::string& folder, uint64_t& bytes);
// -1 when there is no such file.
int64_t FileSizeOf(const std::string& path);
// The files below a folder, at any depth, as paths relative to it with "\" between
// names; sorted. Empty for a folder that does not exist.
std::vector<std::string> FilesBelow(const std::string& folder);

}  // namespace rtl

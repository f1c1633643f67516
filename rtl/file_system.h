#pragma once
// File-system calls on UTF-8 paths. Paths use "\" as the separator, as on Windows;
// "/" is accepted too. Results are reported, not raised: callers decide what a
// failure means.
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/date_time.h"

namespace rtl {

inline constexpr uint32_t kFaReadOnly = 0x01;
inline constexpr uint32_t kFaHidden = 0x02;
inline constexpr uint32_t kFaSysFile = 0x04;
inline constexpr uint32_t kFaDirectory = 0x10;
inline constexpr uint32_t kFaArchive = 0x20;
inline constexpr uint32_t kFaSymLink = 0x400;

inline bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

// The path up to and without its last separator ("a\b\c" gives "a\b").
std::string ExtractFileDir(const std::string& path);

// Creates one folder; its parent must exist.
bool CreateDir(const std::string& path);
// Creates a folder and every missing folder on the way to it.
bool ForceDirectories(const std::string& path);
bool DirectoryExists(const std::string& path);
bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);
// Removes a folder that holds nothing; false for one that holds anything.
bool RemoveEmptyDir(const std::string& path);
// Removes a file that no program has open (on POSIX: no open through these streams);
// false, and the file stays, where one has.
bool RemoveUnusedFile(const std::string& path);
// The names of the files and folders directly in folder ("." and ".." left out); none
// where the folder cannot be read.
std::vector<std::string> NamesIn(const std::string& folder);
// Whether the system can name a file at path: on Windows without long paths, fewer
// than MAX_PATH characters in full.
bool PathFits(const std::string& path);

// Sets the last-write time of a file or folder from a calendar time taken as local
// time; creation and access times stay.
bool SetLastWriteTimeLocal(const std::string& path, const TDateTime& time);
// The same from an exact time where it has one.
bool SetLastWriteTime(const std::string& path, const TFileTime& time);
// Gives a file or folder Windows attributes. Where the platform has none, read-only
// on a file clears its write permission and the other attributes are not applied.
bool ApplyFileAttributes(const std::string& path, uint32_t attributes);

// Reads back what the two calls above set: the last-write time as local time, and
// the Windows attributes (where the platform has none: directory, and read-only for a
// file without write permission).
bool GetLastWriteTimeLocal(const std::string& path, TDateTime& time);
uint32_t GetFileAttributesOf(const std::string& path);
// The last-write time as a FILETIME count (UTC).
bool GetLastWriteTimeUtc(const std::string& path, uint64_t& fileTime);

#ifndef _WIN32
// The POSIX form of a path: every "\" becomes "/".
std::string NativePath(const std::string& path);
#endif

}  // namespace rtl

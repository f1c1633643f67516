#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <optional>
#include <utility>
#include <string_view>

#include "rtl/file_system.h"
#include "rtl/file_time_posix.h"
#include "rtl/force_directories.h"

namespace rtl {

std::string NativePath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

namespace {
bool IsFolder(const char* path) {
  struct stat st;
  // stat follows symbolic links, so a link to a folder counts as a folder and a dangling link as
  // missing.
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolder(const char* path) { return ::mkdir(path, 0777) == 0; }
}  // namespace

bool CreateDir(const std::string& path) { return MakeFolder(NativePath(path).c_str()); }

bool DirectoryExists(const std::string& path) { return IsFolder(NativePath(path).c_str()); }

bool ForceDirectories(const std::string& path) {
  return detail::ForceDirectoriesInPlace(NativePath(path), PATH_MAX, IsFolder, MakeFolder);
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(NativePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool RemoveFile(const std::string& path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool RemoveEmptyDir(const std::string& path) { return ::rmdir(NativePath(path).c_str()) == 0; }

bool RemoveUnusedFile(const std::string& path) {
  const std::string native = NativePath(path);
  const int fd = ::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // The streams' writers hold an exclusive lock for as long as the file is open.
  struct stat st;
  const bool unused = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  const bool removed = unused && ::unlink(native.c_str()) == 0;
  ::close(fd);
  return removed;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : NativePath(folder).c_str());
  if (!dir) return names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

bool PathFits(const std::string& path) {
  if (path.size() >= PATH_MAX) return false;
  size_t part = 0;
  for (char c : path) {
    part = IsPathDelimiter(c) ? 0 : part + 1;
    if (part > NAME_MAX) return false;
  }
  return true;
}

namespace {
// The calendar time as local time, in the zone's rule for that date. The last answer
// is kept: the entries of an archive share a few times, and mktime looks at the zone's
// file on every call.
bool LocalToTimespec(const TDateTime& time, struct timespec& out) {
  thread_local std::optional<std::pair<TDateTime, std::time_t>> last;
  if (last && last->first == time) {
    out.tv_sec = last->second;
    out.tv_nsec = 0;
    return true;
  }
  std::tm tm{};
  tm.tm_year = time.year - 1900;
  tm.tm_mon = time.month - 1;
  tm.tm_mday = time.day;
  tm.tm_hour = time.hour;
  tm.tm_min = time.minute;
  tm.tm_sec = time.second;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return false;
  last.emplace(time, t);
  out.tv_sec = t;
  out.tv_nsec = 0;
  return true;
}
}  // namespace

bool FileTimeToTimespec(const TFileTime& time, struct timespec& out) {
  if (!time.utc) return LocalToTimespec(time.local, out);
  const int64_t ticks = static_cast<int64_t>(*time.utc - kFileTimeUnixEpoch);
  const int64_t perSecond = static_cast<int64_t>(kFileTimePerSecond);
  int64_t seconds = ticks / perSecond, rest = ticks % perSecond;
  if (rest < 0) --seconds, rest += perSecond;
  out.tv_sec = static_cast<std::time_t>(seconds);
  out.tv_nsec = static_cast<long>(rest * 100);
  return true;
}

bool SetLastWriteTime(const std::string& path, const TFileTime& time) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  if (!FileTimeToTimespec(time, times[1])) return false;
  return ::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

bool SetLastWriteTimeLocal(const std::string& path, const TDateTime& time) {
  return SetLastWriteTime(path, {time, {}});
}

bool ApplyFileAttributes(const std::string& path, uint32_t attributes) {
  std::string p = NativePath(path);
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return false;
  // A read-only folder on Windows still takes new files; only files lose write permission.
  if (!(attributes & kFaReadOnly) || S_ISDIR(st.st_mode)) return true;
  // Drops the three write bits and keeps the other permissions, so 0644 becomes 0444; the last
  // mask removes the file type bits.
  return ::chmod(p.c_str(), st.st_mode & ~static_cast<mode_t>(0222) & 07777) == 0;
}

bool GetLastWriteTimeLocal(const std::string& path, TDateTime& time) {
  struct stat st;
  if (::stat(NativePath(path).c_str(), &st) != 0) return false;
  std::tm tm{};
  if (!::localtime_r(&st.st_mtime, &tm)) return false;
  time = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  return true;
}

bool GetLastWriteTimeUtc(const std::string& path, uint64_t& fileTime) {
  struct stat st;
  if (::stat(NativePath(path).c_str(), &st) != 0) return false;
  fileTime = kFileTimeUnixEpoch + static_cast<uint64_t>(st.st_mtim.tv_sec) * kFileTimePerSecond +
             static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100;
  return true;
}

uint32_t GetFileAttributesOf(const std::string& path) {
  struct stat st;
  // The same value as Windows' INVALID_FILE_ATTRIBUTES, so one test serves both platforms.
  if (::stat(NativePath(path).c_str(), &st) != 0) return 0xFFFFFFFF;
  if (S_ISDIR(st.st_mode)) return kFaDirectory;
  return (st.st_mode & 0222) ? 0 : kFaReadOnly;
}

}  // namespace rtl

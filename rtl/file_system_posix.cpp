#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>

#include "rtl/file_system.h"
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

bool SetLastWriteTimeLocal(const std::string& path, const TDateTime& time) {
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
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = t;
  times[1].tv_nsec = 0;
  return ::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

bool ApplyFileAttributes(const std::string& path, uint32_t attributes) {
  std::string p = NativePath(path);
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return false;
  // A read-only folder on Windows still takes new files; only files lose write permission.
  if (!(attributes & kFaReadOnly) || S_ISDIR(st.st_mode)) return true;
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

uint32_t GetFileAttributesOf(const std::string& path) {
  struct stat st;
  if (::stat(NativePath(path).c_str(), &st) != 0) return 0xFFFFFFFF;
  if (S_ISDIR(st.st_mode)) return kFaDirectory;
  return (st.st_mode & 0222) ? 0 : kFaReadOnly;
}

}  // namespace rtl

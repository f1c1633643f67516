#include <windows.h>

#include "rtl/file_system.h"
#include "rtl/force_directories.h"
#include "rtl/held_file_win32.h"
#include "rtl/wide_win32.h"

namespace rtl {

namespace {
bool IsFolder(const wchar_t* path) {
  DWORD a = ::GetFileAttributesW(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolder(const wchar_t* path) { return ::CreateDirectoryW(path, nullptr) != 0; }
}  // namespace

bool CreateDir(const std::string& path) { return MakeFolder(Wide(path).c_str()); }

bool DirectoryExists(const std::string& path) { return IsFolder(Wide(path).c_str()); }

bool ForceDirectories(const std::string& path) {
  // Without a long-path manifest the wide calls stop at MAX_PATH characters.
  return detail::ForceDirectoriesInPlace(Wide(path), MAX_PATH, IsFolder, MakeFolder);
}

bool FileExists(const std::string& path) {
  DWORD a = ::GetFileAttributesW(Wide(path).c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path) { return ::DeleteFileW(Wide(path).c_str()) != 0; }

bool RemoveEmptyDir(const std::string& path) { return ::RemoveDirectoryW(Wide(path).c_str()) != 0; }

bool SetLastWriteTimeLocal(const std::string& path, const TDateTime& time) {
  SYSTEMTIME local{};
  local.wYear = static_cast<WORD>(time.year);
  local.wMonth = static_cast<WORD>(time.month);
  local.wDay = static_cast<WORD>(time.day);
  local.wHour = static_cast<WORD>(time.hour);
  local.wMinute = static_cast<WORD>(time.minute);
  local.wSecond = static_cast<WORD>(time.second);
  SYSTEMTIME utc;
  FILETIME ft;
  // The zone's rule for that date, not today's: a summer stamp stays a summer stamp.
  if (!::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !::SystemTimeToFileTime(&utc, &ft)) return false;
  const std::wstring wide = Wide(path);
  return RetryWhileHeld([&] {
    HANDLE h =
        ::CreateFileW(wide.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const BOOL ok = ::SetFileTime(h, nullptr, nullptr, &ft);
    const DWORD error = ::GetLastError();
    ::CloseHandle(h);
    ::SetLastError(error);
    return ok != 0;
  });
}

bool ApplyFileAttributes(const std::string& path, uint32_t attributes) {
  const std::wstring wide = Wide(path);
  return RetryWhileHeld([&] { return ::SetFileAttributesW(wide.c_str(), attributes) != 0; });
}

bool GetLastWriteTimeLocal(const std::string& path, TDateTime& time) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  SYSTEMTIME utc, local;
  if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
      !::FileTimeToSystemTime(&data.ftLastWriteTime, &utc) || !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
    return false;
  time = {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
  return true;
}

uint32_t GetFileAttributesOf(const std::string& path) { return ::GetFileAttributesW(Wide(path).c_str()); }

}  // namespace rtl

#include <windows.h>

#include <string_view>

#include "rtl/file_system.h"
#include "rtl/file_time_win32.h"
#include "rtl/force_directories.h"
#include "rtl/held_file_win32.h"
#include "rtl/wide_win32.h"

namespace rtl {

namespace {
bool IsFolder(const wchar_t* path) {
  DWORD a = ::GetFileAttributesW(path);
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // as a folder.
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

bool RemoveUnusedFile(const std::string& path) {
  // The system refuses to remove a file that a program has open unshared.
  const std::wstring wide = Wide(path);
  if (::DeleteFileW(wide.c_str())) return true;
  if (::GetLastError() != ERROR_ACCESS_DENIED) return false;
  // A file stamped read-only just before a rename that never came.
  const DWORD a = ::GetFileAttributesW(wide.c_str());
  if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_READONLY) ||
      !::SetFileAttributesW(wide.c_str(), a & ~FILE_ATTRIBUTE_READONLY))
    return false;
  if (::DeleteFileW(wide.c_str())) return true;
  ::SetFileAttributesW(wide.c_str(), a);
  return false;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  const std::string pattern = folder.empty() ? "*" : IsPathDelimiter(folder.back()) ? folder + "*" : folder + "\\*";
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileExW(Wide(pattern).c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Narrow(name));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

bool PathFits(const std::string& path) {
  // The whole path counts, the current folder's part of a relative one included.
  const DWORD full = ::GetFullPathNameW(Wide(path).c_str(), 0, nullptr, nullptr);
  return full > 0 && full <= MAX_PATH;  // the count includes the terminating zero
}

bool ToFileTime(const TFileTime& time, FILETIME& out) {
  if (time.utc) {
    out.dwLowDateTime = static_cast<DWORD>(*time.utc);
    out.dwHighDateTime = static_cast<DWORD>(*time.utc >> 32);
    return true;
  }
  SYSTEMTIME local{};
  local.wYear = static_cast<WORD>(time.local.year);
  local.wMonth = static_cast<WORD>(time.local.month);
  local.wDay = static_cast<WORD>(time.local.day);
  local.wHour = static_cast<WORD>(time.local.hour);
  local.wMinute = static_cast<WORD>(time.local.minute);
  local.wSecond = static_cast<WORD>(time.local.second);
  SYSTEMTIME utc;
  // The zone's rule for that date, not today's: a summer stamp stays a summer stamp.
  return ::TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) && ::SystemTimeToFileTime(&utc, &out);
}

bool SetLastWriteTime(const std::string& path, const TFileTime& time) {
  FILETIME ft;
  if (!ToFileTime(time, ft)) return false;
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

bool SetLastWriteTimeLocal(const std::string& path, const TDateTime& time) {
  return SetLastWriteTime(path, {time, {}});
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

bool GetLastWriteTimeUtc(const std::string& path, uint64_t& fileTime) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) return false;
  fileTime = static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
  return true;
}

uint32_t GetFileAttributesOf(const std::string& path) { return ::GetFileAttributesW(Wide(path).c_str()); }

}  // namespace rtl

/*
 * Wraps the wide Windows calls, with Wide converting text on the way in and Narrow on the way out.
 * The calls that fill a buffer return the length without the terminator when the text fitted, but
 * the size needed, terminator included, when it did not. Each result is therefore compared with
 * the buffer size before the text is used.
 */
#include <windows.h>

#include <vector>

#include "rtl/environment.h"
#include "rtl/wide_win32.h"

namespace rtl {

std::string GetEnvVar(const std::string& name) {
  const std::wstring wname = Wide(name);
  std::vector<wchar_t> buffer(256);
  // A value of 300 characters makes the first call return 301; the buffer grows to that and the
  // second call returns 300. Looping also covers a value that grows between two calls.
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD n = ::GetEnvironmentVariableW(wname.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) return Narrow(std::wstring_view(buffer.data(), n));
    buffer.resize(n);
  }
}

bool SetEnvVar(const std::string& name, const std::string& value) {
  return ::SetEnvironmentVariableW(Wide(name).c_str(), Wide(value).c_str()) != 0;
}

std::string GetCurrentDir() {
  const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return std::string();
  std::vector<wchar_t> buffer(n);
  const DWORD got = ::GetCurrentDirectoryW(n, buffer.data());
  // Another thread may have changed to a longer directory since the size was asked; the view would
  // then run past the buffer, so the result is "" instead.
  return Narrow(std::wstring_view(buffer.data(), got < n ? got : 0));
}

std::string SystemTemporaryDirectory() {
  // With TMP and TEMP empty, GetTempPathW gives the profile folder, or at last the
  // Windows folder itself, where a player may not create files: its Temp then.
  wchar_t windows[MAX_PATH];
  const UINT windowsLength = ::GetWindowsDirectoryW(windows, MAX_PATH);
  std::wstring windowsDir = windowsLength > 0 && windowsLength < MAX_PATH ? std::wstring(windows, windowsLength) : L"";
  // GetTempPathW ends its path with a backslash, so the Windows folder needs one too for the
  // comparison below to match.
  if (!windowsDir.empty() && windowsDir.back() != L'\\') windowsDir += L'\\';
  wchar_t temp[MAX_PATH + 1];
  const DWORD tempLength = ::GetTempPathW(MAX_PATH + 1, temp);
  if (tempLength > 0 && tempLength <= MAX_PATH) {
    const std::wstring dir(temp, tempLength);
    // Case is ignored, as in Windows paths. If the Windows folder is unknown, its text is empty
    // and the temporary path is accepted.
    if (::CompareStringOrdinal(dir.c_str(), -1, windowsDir.c_str(), -1, TRUE) != CSTR_EQUAL) return Narrow(dir);
  }
  return windowsDir.empty() ? std::string() : Narrow(windowsDir + L"Temp\\");
}

namespace environment_api {

bool FullPathName(const std::string& path, std::string* result) {
  const std::wstring wpath = Wide(path);
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetFullPathNameW(wpath.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (n == 0) return false;
    if (n < buffer.size()) {
      *result = Narrow(std::wstring_view(buffer.data(), n));
      return true;
    }
    buffer.resize(n);
  }
}

uint32_t SetCurrentDir(const std::string& path) {
  if (::SetCurrentDirectoryW(Wide(path).c_str())) return 0;
  return ::GetLastError();
}

}  // namespace environment_api

}  // namespace rtl

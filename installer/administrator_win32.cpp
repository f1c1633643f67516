/*
 * Asks Windows what a restart as administrator depends on: whether this process is elevated
 * already, what a folder is called without a mapped drive letter, and where Program Files lies. A
 * query that fails gives false, an empty text or a shorter list, except that a path that cannot be
 * made absolute goes on as it was given.
 */
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <winnetwk.h>

#include <algorithm>

#include <vector>

#include "installer/administrator.h"
#include "rtl/system_library_win32.h"
#include "rtl/wide_win32.h"

namespace installer {

bool ProcessRunsAsAdministrator() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool elevated = ::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
                        elevation.TokenIsElevated != 0;
  ::CloseHandle(token);
  return elevated;
}

namespace {

std::wstring FullPath(const std::wstring& path) {
  // Without a buffer the call counts the closing null, with one it does not: for C:\Games first 9,
  // then 8. So got >= needed means the text did not fit.
  const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  const DWORD got = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (got == 0 || got >= needed) return path;
  full.resize(got);
  return full;
}

}  // namespace

std::string FolderSeenByAdministrator(const std::string& folder) {
  const std::wstring full = FullPath(rtl::Wide(folder));
  if (full.size() < 2 || full[1] != L':') return rtl::Narrow(full);  // a share's name already
  const wchar_t root[] = {full[0], L':', L'\\', L'\0'};
  if (::GetDriveTypeW(root) != DRIVE_REMOTE) return rtl::Narrow(full);
  static const auto getUniversalName =
      rtl::SystemFunction<decltype(::WNetGetUniversalNameW)>(L"mpr.dll", "WNetGetUniversalNameW");
  if (!getUniversalName) return std::string();
  DWORD size = 1024;
  std::vector<unsigned char> buffer(size);
  DWORD result = getUniversalName(full.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
  // The call has put the size it needs into size. The structure and the text it points at both lie
  // in buffer.
  if (result == ERROR_MORE_DATA) {
    buffer.resize(size);
    result = getUniversalName(full.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
  }
  if (result != NO_ERROR) return std::string();
  return rtl::Narrow(reinterpret_cast<const UNIVERSAL_NAME_INFOW*>(buffer.data())->lpUniversalName);
}

std::vector<std::string> SystemProgramFilesFolders() {
  std::vector<std::string> folders;
  // In a 64-bit process the first and third name the same folder, so the third is dropped as a
  // duplicate.
  for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86, &FOLDERID_ProgramFilesX64}) {
    PWSTR path = nullptr;
    if (SUCCEEDED(::SHGetKnownFolderPath(*id, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path) {
      std::string folder = rtl::Narrow(path);
      if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    }
    ::CoTaskMemFree(path);
  }
  return folders;
}

}  // namespace installer

#include <windows.h>

#include <string>

#include "installer/folder_write_test.h"
#include "rtl/file_system.h"
#include "rtl/wide_win32.h"

namespace installer {

namespace {

// A read-only volume (a locked memory card, a disc) refuses with "access denied" as often
// as with "write-protected"; the volume itself says which it is.
bool OnReadOnlyVolume(const std::string& folder) {
  const std::wstring path = rtl::Wide(folder);
  std::wstring volume(MAX_PATH + 1, L'\0');
  if (!::GetVolumePathNameW(path.c_str(), volume.data(), DWORD(volume.size()))) return false;
  DWORD flags = 0;
  if (!::GetVolumeInformationW(volume.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) return false;
  return (flags & FILE_READ_ONLY_VOLUME) != 0;
}

}  // namespace

TFolderRefusal FolderRefusalOf(const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && !rtl::IsPathDelimiter(base.back())) base += '\\';
  const std::string stem = base + "~tarvo-write-test-" + std::to_string(::GetCurrentProcessId());
  // A leftover of that name (another run's, kept open) only means: try another.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::wstring path = rtl::Wide(stem + "-" + std::to_string(::GetTickCount64() + attempt) + ".tmp");
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      ::CloseHandle(file);
      return TFolderRefusal::kNone;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
    if (error == ERROR_ACCESS_DENIED)
      return OnReadOnlyVolume(folder) ? TFolderRefusal::kWriteProtected : TFolderRefusal::kAccessDenied;
    if (error == ERROR_WRITE_PROTECT) return TFolderRefusal::kWriteProtected;
    return TFolderRefusal::kNone;
  }
  return TFolderRefusal::kNone;
}

}  // namespace installer

#include "rtl/final_path_win32.h"

namespace rtl {

std::wstring FinalPathOf(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n =
        ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    if (n == 0) return std::wstring();
    if (n < path.size()) return path.substr(0, n);
    path.resize(n);
  }
}

namespace {

HANDLE OpenForTheLook(const std::wstring& path, DWORD flags) {
  return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, flags | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool OpenedElsewhere(HANDLE file, const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"." : path.substr(0, slash + 1);
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const std::wstring self = FinalPathOf(file);
  // The folder's own name the same way, so that short names, a drive mapped by the
  // player or a folder link on the way read alike in both.
  HANDLE h = OpenForTheLook(folder, 0);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::wstring expected = FinalPathOf(h);
  ::CloseHandle(h);
  if (self.empty() || expected.empty()) return false;
  if (expected.back() != L'\\') expected += L'\\';
  expected += name;
  return ::CompareStringOrdinal(self.c_str(), -1, expected.c_str(), -1, TRUE) != CSTR_EQUAL;
}

bool NameLeadsElsewhere(const std::wstring& path) {
  HANDLE h = OpenForTheLook(path, FILE_FLAG_OPEN_REPARSE_POINT);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool elsewhere = OpenedElsewhere(h, path);
  ::CloseHandle(h);
  return elsewhere;
}

}  // namespace rtl

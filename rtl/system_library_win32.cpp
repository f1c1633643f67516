#include "rtl/system_library_win32.h"

#include <string>

namespace rtl {

namespace {

HMODULE LoadFromSystemFolder(const wchar_t* library) {
  if (HMODULE module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
  // Windows 7 without the update that brought the search flags refuses them as an
  // invalid parameter; the full path reaches the same file there.
  if (::GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  wchar_t folder[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + library;
  return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

void RestrictDllSearchToSystem() {
  // Looked up at run time: the call is missing from systems without the update that
  // brought it, and there the program still starts.
  using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  if (!kernel) return;
  auto set = reinterpret_cast<TSetDefaultDllDirectories>(
      reinterpret_cast<void*>(::GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (set) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

FARPROC SystemLibraryFunction(const wchar_t* library, const char* name) {
  HMODULE module = LoadFromSystemFolder(library);
  return module ? ::GetProcAddress(module, name) : nullptr;
}

}  // namespace rtl

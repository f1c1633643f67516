#pragma once
// What the tests run on, where the system's own rules differ between Windows and Wine.
#ifdef _WIN32
#include <windows.h>
#endif

namespace testsupport {

#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

// Wine's ntdll carries an export of its own that Windows' lacks.
inline bool UnderWine() {
#ifdef _WIN32
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
#else
  return false;
#endif
}

}  // namespace testsupport

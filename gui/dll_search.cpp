#include "gui/dll_search.h"

#include <windows.h>

namespace gui {

void RestrictDllSearchToSystem() {
  // Looked up at run time: the call is missing from systems without the update that
  // brought it, and there the program still starts.
  using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (!kernel) return;
  auto set = reinterpret_cast<TSetDefaultDllDirectories>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (set) set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace gui

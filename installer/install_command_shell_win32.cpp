#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "installer/install_command_shell.h"
#include "rtl/wide_win32.h"

namespace installer {

void ShellOpenFile(uintptr_t ownerWindow, const std::string& file) {
  ::ShellExecuteA(reinterpret_cast<HWND>(ownerWindow), nullptr, file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool StartSelfAsAdministrator(uintptr_t ownerWindow, const std::string& parameters) {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return false;
    if (n < path.size()) break;
    path.resize(path.size() * 2);
  }
  const auto result =
      reinterpret_cast<INT_PTR>(::ShellExecuteW(reinterpret_cast<HWND>(ownerWindow), L"runas", path.data(),
                                                rtl::Wide(parameters).c_str(), nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace installer

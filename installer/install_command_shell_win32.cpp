#include <windows.h>
#include <shellapi.h>

#include "installer/install_command_shell.h"

namespace installer {

void ShellOpenFile(uintptr_t ownerWindow, const std::string& file) {
  ::ShellExecuteA(reinterpret_cast<HWND>(ownerWindow), nullptr, file.c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

}  // namespace installer

#pragma once
// Starting a file through the Windows shell, the way Explorer opens it on a double click.
#include <cstdint>
#include <string>

namespace installer {

// ShellExecuteA: owner window, default verb, file as its bytes, no parameters, no
// directory (so a relative name is found in the current directory), shown normally.
// The outcome is not reported: the caller neither waits for nor checks it.
void ShellOpenFile(uintptr_t ownerWindow, const std::string& file);

}  // namespace installer

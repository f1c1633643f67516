#pragma once
// Starting a file through the Windows shell, the way Explorer opens it on a double click.
#include <cstdint>
#include <string>

namespace installer {

// ShellExecuteA: owner window, default verb, file as its bytes, no parameters, no
// directory (so a relative name is found in the current directory), shown normally.
// The outcome is not reported: the caller neither waits for nor checks it.
void ShellOpenFile(uintptr_t ownerWindow, const std::string& file);

// Starts this program's own executable again, with the parameters (UTF-8), through the
// shell's "runas" verb, so that the system asks the player for administrator rights.
// True when it was started; false when the player declined there or the shell could
// not start it.
bool StartSelfAsAdministrator(uintptr_t ownerWindow, const std::string& parameters);

}  // namespace installer

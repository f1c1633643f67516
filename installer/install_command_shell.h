#pragma once
// Starting programs for the install command: the post-install script under the system's
// own command interpreter, and this installer again as administrator.
#include <cstdint>
#include <functional>
#include <string>

#include "installer/install_command.h"

namespace installer {

// The system folder (System32), from the system, not from the environment.
std::string SystemDirectoryPath();

// Runs the script (a relative name in the game folder) as
//   %SystemRoot%\System32\cmd.exe /d /c ""SCRIPT""
// in a console window of its own, with the game folder as the current folder: /d skips
// the AutoRun commands of the registry, which the player's account may set. The script's
// name is given as .\NAME so that the interpreter does not look for it along the search
// path. For a program running as administrator the environment's PATH is the game folder
// and System32 only, and PATHEXT the plain executable kinds. waitFor is called with the
// process handle and returns once the process has ended.
TScriptRun RunScriptProcess(const std::string& script, const std::string& gameFolder, bool administrator,
                            const std::function<void(void* process)>& waitFor);

// Starts this program's own executable again, with the parameters (UTF-8), through the
// shell's "runas" verb, so that the system asks the player for administrator rights.
// True when it was started; false when the player declined there or the shell could
// not start it.
bool StartSelfAsAdministrator(uintptr_t ownerWindow, const std::string& parameters);

}  // namespace installer

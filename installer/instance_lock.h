#pragma once
// One installer at a time in a session: two would stage to the same file, unpack into
// the same folder and start two scripts.
#include <string>
#include <vector>

namespace installer {

// The lock's name.
inline constexpr const char* kInstanceLockName = "TarvoAddons.Installer";
// How long a new instance waits for a running one to end before it gives way: the one
// started again as administrator waits for the one that started it, which ends right
// after; a start by the player does not wait.
inline constexpr unsigned kHandedOnWaitMs = 30000;
// A second start that cannot bring the running installer forward, because that one runs
// as administrator and this one does not, says so rather than end without a word.
inline constexpr const char* kAlreadyRunningCaption = "Installer already running";
inline constexpr const char* kAlreadyRunningText =
    "The installer is already running as administrator, and this copy, started without those rights, cannot "
    "bring its window to the front.\r\n\r\nFind it on the taskbar and go on there, or close it before "
    "starting the installer again.";
// How long this start waits for the lock: kHandedOnWaitMs for the instance handed a
// folder, nothing for a start by the player.
unsigned InstanceWaitMilliseconds(const std::vector<std::string>& args);

}  // namespace installer

/*
 * Makes a path absolute, trims it, enters it and only then records it for its drive, so a failed
 * change leaves the variable as it was.
 */
#include "rtl/environment.h"

#include "rtl/io_error.h"

namespace rtl {

std::string StripTrailingBackslashes(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

std::string DriveVariableName(const std::string& folder) {
  // "C:\Games" gives "=C:"; a bare "C:" is too short and gives "".
  if (folder.size() < 3 || folder[1] != ':') return std::string();
  return std::string("=") + folder[0] + ":";
}

void ChangeDir(const std::string& folder) {
  std::string target;
  const bool absolute = environment_api::FullPathName(folder, &target);
  // Still tried as given, but no drive variable is set then.
  if (!absolute) target = folder;
  target = StripTrailingBackslashes(target);
  if (const uint32_t error = environment_api::SetCurrentDir(target); error != 0)
    RaiseInOutError(WindowsErrorToIoCode(error));
  // cmd.exe and the run-time look up each drive's last directory in these variables.
  if (const std::string name = DriveVariableName(folder); absolute && !name.empty()) SetEnvVar(name, target);
}

}  // namespace rtl

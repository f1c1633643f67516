#pragma once
// The process environment: its variables and its current directory.
#include <cstdint>
#include <string>

namespace rtl {

// "" when the variable is unset or empty.
std::string GetEnvVar(const std::string& name);
bool SetEnvVar(const std::string& name, const std::string& value);

std::string GetCurrentDir();

// The system's own temporary folder, for a process whose TEMP and TMP are both unset or
// empty: GetTempPathW, else the Windows folder's Temp (TMPDIR, else /tmp, natively).
std::string SystemTemporaryDirectory();

// Makes folder the current directory, the way the run-time's directory change does:
// made absolute, trailing backslashes dropped (a drive root keeps its own), and for a
// "X:..." text the per-drive variable "=X:" set to the new directory. Raises EInOutError.
void ChangeDir(const std::string& folder);

// The parts of ChangeDir that are plain text rules.
// Drops trailing backslashes while more than three characters remain.
std::string StripTrailingBackslashes(std::string path);
// "=X:" for a text of at least three characters with ':' second, else "".
std::string DriveVariableName(const std::string& folder);

namespace environment_api {
// GetFullPathNameW; false when the system cannot make the path absolute.
bool FullPathName(const std::string& path, std::string* result);
// SetCurrentDirectoryW; 0 or the Windows error code.
uint32_t SetCurrentDir(const std::string& path);
}  // namespace environment_api

}  // namespace rtl

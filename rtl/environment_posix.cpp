/*
 * Serves the environment through the C library. Paths pass through NativePath before the system
 * sees them, and a failed directory change is reported as a Windows code, which ChangeDir turns
 * into its exception.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "rtl/environment.h"
#include "rtl/file_system.h"

namespace rtl {

std::string GetEnvVar(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? std::string(v) : std::string();
}

bool SetEnvVar(const std::string& name, const std::string& value) {
  // POSIX names cannot hold '=', so the per-drive variables have no place here.
  return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

std::string GetCurrentDir() {
  std::vector<char> buffer(4096);
  // ERANGE means the buffer is too small, so it doubles, 4096 to 8192 and on; another failure,
  // such as a deleted directory, gives "".
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

std::string SystemTemporaryDirectory() {
  const std::string dir = GetEnvVar("TMPDIR");
  // TMPDIR is passed on as it is set, so the result may lack the trailing slash that the default
  // has.
  return dir.empty() ? std::string("/tmp/") : dir;
}

namespace environment_api {

bool FullPathName(const std::string& path, std::string* result) {
  // No current directory is put before an empty path: it counts as a failure.
  if (path.empty()) return false;
  const std::string native = NativePath(path);
  *result = native.front() == '/' ? native : GetCurrentDir() + "/" + native;
  return true;
}

uint32_t SetCurrentDir(const std::string& path) {
  if (::chdir(NativePath(path).c_str()) == 0) return 0;
  // The Windows codes for the same failures, so the messages match.
  switch (errno) {
    case ENOENT: return 2;
    case ENOTDIR: return 267;
    case EACCES:
    case EPERM: return 5;
    case ENAMETOOLONG: return 206;
    default: return 31;
  }
}

}  // namespace environment_api

}  // namespace rtl

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "rtl/format.h"
#include "tools/installer_image.h"
#include "tools/payload_packer.h"

namespace tools {
namespace {

// Rewriting a PE file's resource section by hand is what Windows' resource functions
// do; rather than a second writer that only the Linux side would use, Linux builds
// the installer from the pack folder with the build option.
constexpr const char* kNoResourceUpdate =
    "This system cannot write an installer: replacing the payload inside an installer takes "
    "Windows' resource update functions. On Linux build the installer with "
    "-DTARVO_PAYLOAD_DIR=%s, or check and pack the folder alone with --zip-only ARCHIVE";

}  // namespace

bool CanWriteInstaller() { return false; }

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  ssize_t got = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (got <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(got));
  return path.substr(0, path.rfind('/'));
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa{}, sb{};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

void CheckInstallerTemplate(const std::string&, const std::string&) {
  throw EPackError(rtl::Format(kNoResourceUpdate, {"PACK_FOLDER"}));
}

void WriteInstaller(const std::string&, const std::string&, const std::vector<unsigned char>&) {
  throw EPackError(rtl::Format(kNoResourceUpdate, {"PACK_FOLDER"}));
}

}  // namespace tools

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "rtl/format.h"
#include "tools/maker/installer_image.h"
#include "tools/shared/tool_messages.h"

namespace tools {
namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string ProgramFile() {
  char buffer[PATH_MAX];
  ssize_t got = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return got <= 0 ? std::string() : std::string(buffer, static_cast<size_t>(got));
}

std::string ProgramFolder() {
  std::string path = ProgramFile();
  return path.empty() ? "." : path.substr(0, path.rfind('/'));
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void CheckOutput(const std::string& outputPath, const std::string& templatePath) {
  std::string folder = FolderOf(outputPath);
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    throw EPackError(rtl::Format(kSErrOutputFolderMissing, {folder, outputPath}));
  }
  if (stat(outputPath.c_str(), &st) != 0) return;  // a new file
  if (S_ISDIR(st.st_mode)) {
    throw EPackError(rtl::Format(kSErrOutputIsFolder, {outputPath}));
  }
  if (!templatePath.empty() && SameFile(outputPath, templatePath)) {
    throw EPackError(rtl::Format(kSErrOutputIsTemplate, {outputPath}));
  }
  errno = 0;
  if (access(folder.c_str(), W_OK) != 0) throw EPackError(FailureMessage("replace", outputPath, LastSystemFailure()));
}

bool InUseElsewhere(const std::string&) { return false; }  // no share modes to ask

void VerifyWithSystem(const std::string&, const std::string&, const std::vector<TResourceEntry>&) {}

}  // namespace tools

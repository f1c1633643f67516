#include "rtl/file_system.h"

namespace rtl {

std::string ExtractFileDir(const std::string& path) {
  size_t i = path.size();
  while (i > 0 && !IsPathDelimiter(path[i - 1])) --i;
  if (i == 0) return std::string();
  // Keep the separator of a root ("\" or "C:\") so that the parent of "\x" is "\".
  if (i == 1 || (i == 3 && path[1] == ':')) return path.substr(0, i);
  return path.substr(0, i - 1);
}

}  // namespace rtl

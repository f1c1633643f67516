/*
 * Reads the last-write time from the file's attributes, already in 100-ns intervals since 1601.
 */
#include <windows.h>

#include "rtl/format.h"
#include "rtl/wide_win32.h"
#include "tools/shared/file_times.h"
#include "tools/shared/pack_error.h"
#include "tools/shared/tool_messages.h"

namespace tools {

uint64_t LastWriteFileTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(rtl::Wide(path).c_str(), GetFileExInfoStandard, &data)) {
    throw EPackError(rtl::Format(kSErrReadTime, {path}));
  }
  // Widened before the shift, or the high half would be lost: high 1, low 5 give 4294967301.
  return uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 | data.ftLastWriteTime.dwLowDateTime;
}

}  // namespace tools

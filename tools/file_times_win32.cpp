#include <windows.h>

#include "rtl/format.h"
#include "rtl/utf.h"
#include "tools/file_times.h"
#include "tools/payload_packer.h"

namespace tools {

uint64_t LastWriteFileTime(const std::string& path) {
  std::u16string wide = rtl::Utf8ToUtf16(path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(reinterpret_cast<const wchar_t*>(wide.c_str()), GetFileExInfoStandard, &data)) {
    throw EPackError(rtl::Format("Cannot read the time of \"%s\"", {path}));
  }
  return uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 | data.ftLastWriteTime.dwLowDateTime;
}

}  // namespace tools

#pragma once
// Text for the wide Win32 calls: the program's UTF-8 as UTF-16 in wchar_t, which is 16
// bits wide on Windows alone, and back.
#include <string>
#include <string_view>

#include "rtl/utf.h"

namespace rtl {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the wide Win32 calls take UTF-16");

inline std::wstring Wide(std::string_view utf8) {
  const std::u16string wide = Utf8ToUtf16(utf8);
  return std::wstring(wide.begin(), wide.end());
}

inline std::string Narrow(std::wstring_view wide) {
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace rtl

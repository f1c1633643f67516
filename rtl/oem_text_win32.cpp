#include <windows.h>

#include "rtl/oem_text.h"
#include "rtl/utf.h"

namespace rtl {

std::optional<std::string> OemFromUtf8(const std::string& text) {
  if (text.empty()) return std::string();
  const std::u16string wide = Utf8ToUtf16(text);
  const auto* source = reinterpret_cast<const wchar_t*>(wide.data());
  const int length = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  const int size =
      ::WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, source, length, nullptr, 0, nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string oem(static_cast<size_t>(size), '\0');
  if (::WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, source, length, oem.data(), size, nullptr, &usedDefault) !=
          size ||
      usedDefault)
    return std::nullopt;
  // A code page of several bytes a character may hold a character whose bytes do not
  // come back the same; only a round trip proves the name.
  const int back = ::MultiByteToWideChar(CP_OEMCP, MB_ERR_INVALID_CHARS, oem.data(), size, nullptr, 0);
  std::wstring again(static_cast<size_t>(back > 0 ? back : 0), L'\0');
  if (back <= 0 ||
      ::MultiByteToWideChar(CP_OEMCP, MB_ERR_INVALID_CHARS, oem.data(), size, again.data(), back) != back ||
      again != std::wstring(source, static_cast<size_t>(length)))
    return std::nullopt;
  return oem;
}

}  // namespace rtl

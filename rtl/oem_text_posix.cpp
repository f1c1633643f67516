// Where there is no Windows, the OEM code page of a Western Windows and of Wine's
// default set-up stands in: code page 437.
#include <algorithm>

#include "rtl/code_page_437.h"
#include "rtl/oem_text.h"
#include "rtl/utf.h"

namespace rtl {

std::optional<std::string> OemFromUtf8(const std::string& text) {
  if (!IsValidUtf8(text)) return std::nullopt;
  std::string oem;
  for (const char16_t c : Utf8ToUtf16(text)) {
    if (c < 0x80) {
      oem += static_cast<char>(c);
      continue;
    }
    const auto* at = std::find(kCodePage437High.begin(), kCodePage437High.end(), c);
    if (at == kCodePage437High.end()) return std::nullopt;
    oem += static_cast<char>(0x80 + (at - kCodePage437High.begin()));
  }
  return oem;
}

}  // namespace rtl

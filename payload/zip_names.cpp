#include "payload/zip_names.h"

#include <cstdint>

#include "rtl/code_page_437.h"
#include "rtl/utf.h"

namespace payload {

namespace {

std::string Cp437ToUtf8(const std::string& stored) {
  std::u16string wide;
  wide.reserve(stored.size());
  for (char c : stored) {
    const uint8_t b = static_cast<uint8_t>(c);
    wide += b < 0x80 ? static_cast<char16_t>(b) : rtl::kCodePage437High[b - 0x80];
  }
  return rtl::Utf16ToUtf8(wide);
}

}  // namespace

std::optional<std::string> DecodeEntryName(const std::string& stored, uint16_t flags) {
  if (rtl::IsValidUtf8(stored)) return stored;
  if (flags & kFlagLanguageEncoding) return std::nullopt;
  return Cp437ToUtf8(stored);
}

std::string ShownEntryName(const std::string& stored) { return rtl::Utf16ToUtf8(rtl::Utf8ToUtf16(stored)); }

}  // namespace payload

#pragma once
// UTF-8, the program's text, and UTF-16, what the wide Win32 calls take.
#include <string>
#include <string_view>

namespace rtl {

// Invalid sequences become U+FFFD, so a damaged name still maps to some file name.
std::u16string Utf8ToUtf16(std::string_view s);
std::string Utf16ToUtf8(std::u16string_view s);

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s);

// A..Z to a..z, every other byte as it is: how Windows compares the ASCII letters of
// names, which is all that names of the game's files need.
std::string LowerAscii(std::string text);

}  // namespace rtl

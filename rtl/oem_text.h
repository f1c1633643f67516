#pragma once
// Text for the command interpreter: it reads a batch script in the console's code page,
// the system's OEM code page unless the player changed it, not in UTF-8.
#include <optional>
#include <string>

namespace rtl {

// The UTF-8 text in the OEM code page; nothing when a character has no exact place in
// it (a look-alike would name another file).
std::optional<std::string> OemFromUtf8(const std::string& text);

}  // namespace rtl

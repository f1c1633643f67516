#pragma once
// Entry names as stored, turned into the program's UTF-8 text. A name that is valid
// UTF-8 stays as it is, with or without the language encoding flag (general purpose bit
// 11): writers that forget the flag are common. A name without the flag that is not
// valid UTF-8 comes from an old DOS or Windows writer and is read as IBM code page 437,
// as the application note's appendix D says, so that "caf\x82" and "caf\x8A" stay two
// names instead of both becoming "caf" and a replacement character. A name with the
// flag that is not valid UTF-8 is damaged.
#include <cstdint>
#include <optional>
#include <string>

namespace payload {

inline constexpr uint16_t kFlagLanguageEncoding = 0x0800;

// The name as UTF-8, or nothing when the flag promises UTF-8 and the bytes are not.
std::optional<std::string> DecodeEntryName(const std::string& stored, uint16_t flags);

// A name for messages whatever its bytes: invalid sequences as U+FFFD.
std::string ShownEntryName(const std::string& stored);

}  // namespace payload

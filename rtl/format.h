#pragma once
// printf-style formatting of the message templates: %s, %d with optional width and
// precision (%3.3d pads with zeros to at least three digits) and %%.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace rtl {

class TFormatArg {
public:
  TFormatArg(std::string_view s) : value_(s) {}
  TFormatArg(const std::string& s) : value_(std::string_view(s)) {}
  TFormatArg(const char* s) : value_(std::string_view(s)) {}
  TFormatArg(int v) : value_(static_cast<int64_t>(v)) {}
  TFormatArg(long v) : value_(static_cast<int64_t>(v)) {}
  TFormatArg(long long v) : value_(static_cast<int64_t>(v)) {}
  TFormatArg(unsigned v) : value_(static_cast<uint64_t>(v)) {}
  TFormatArg(unsigned long v) : value_(static_cast<uint64_t>(v)) {}
  TFormatArg(unsigned long long v) : value_(static_cast<uint64_t>(v)) {}

  const std::variant<std::string_view, int64_t, uint64_t>& Value() const { return value_; }

private:
  std::variant<std::string_view, int64_t, uint64_t> value_;
};

// Fills the template with the arguments in order. A placeholder without an argument,
// or of the wrong kind, is written as it stands rather than failing: messages are
// built on error paths.
std::string Format(std::string_view fmt, std::initializer_list<TFormatArg> args);

}  // namespace rtl

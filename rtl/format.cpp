/*
 * Expands a message template in one pass from left to right: plain characters are copied, and each
 * placeholder is parsed into width, precision and kind before the next argument is looked at.
 * Digits turns an integer of either sign type into text, to which Format adds precision zeros
 * first and width spaces second. An argument is used up only when its placeholder is filled, so a
 * placeholder left as written leaves the argument for the next one.
 */
#include "rtl/format.h"

#include <charconv>

namespace rtl {

namespace {

// Needs an integer argument: std::get throws on text, which the kind check in Format rules out
// before the call.
std::string Digits(const TFormatArg& arg) {
  char buf[32];
  std::to_chars_result r;
  if (auto* s = std::get_if<int64_t>(&arg.Value())) {
    r = std::to_chars(buf, buf + sizeof buf, *s);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, std::get<uint64_t>(arg.Value()));
  }
  return std::string(buf, r.ptr);
}

int ReadNumber(std::string_view fmt, size_t& i) {
  int n = 0;
  while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') n = n * 10 + (fmt[i++] - '0');
  return n;
}

}  // namespace

std::string Format(std::string_view fmt, std::initializer_list<TFormatArg> args) {
  std::string out;
  out.reserve(fmt.size() + 32);
  auto next = args.begin();
  for (size_t i = 0; i < fmt.size();) {
    char c = fmt[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    size_t start = i++;
    if (i < fmt.size() && fmt[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    int width = ReadNumber(fmt, i);
    int precision = -1;
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      precision = ReadNumber(fmt, i);
    }
    char kind = i < fmt.size() ? fmt[i++] : '\0';
    bool known = (kind == 's' || kind == 'd') && next != args.end();
    bool isText = known && std::holds_alternative<std::string_view>(next->Value());
    if (!known || (kind == 's') != isText) {
      out.append(fmt.substr(start, i - start));
      continue;
    }
    std::string text;
    if (kind == 's') {
      text = std::string(std::get<std::string_view>(next->Value()));
    } else {
      text = Digits(*next);
      bool negative = !text.empty() && text[0] == '-';
      std::string digits = negative ? text.substr(1) : text;
      // Zeros go in with the sign set aside, so %3.3d turns -7 into "-007", not "-07".
      if (precision > 0 && static_cast<int>(digits.size()) < precision)
        digits.insert(0, precision - digits.size(), '0');
      text = (negative ? "-" : "") + digits;
    }
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    out += text;
    ++next;
  }
  return out;
}

}  // namespace rtl

#include "payload/zip_path.h"

#include <array>
#include <cctype>
#include <string>

namespace payload {

namespace {

bool IsReservedDeviceName(std::string_view component) {
  // Windows takes the part before the first dot, less trailing spaces, as the device.
  std::string_view base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper;
  for (char c : base) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (auto name : kPlain)
    if (upper == name) return true;
  if (upper.size() >= 4 && (upper.starts_with("COM") || upper.starts_with("LPT"))) {
    std::string_view digit = std::string_view(upper).substr(3);
    if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') return true;
    // Superscript one, two and three, which Windows also maps to ports.
    if (digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3") return true;
  }
  return false;
}

bool OnlyDotsAndSpaces(std::string_view component) {
  return component.find_first_not_of(". ") == std::string_view::npos;
}

}  // namespace

TEntryPathVerdict CheckEntryPath(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return TEntryPathVerdict::Reserved;
  // "\x" is the drive's root, "\\server" a UNC name.
  if (!name.empty() && name[0] == '\\') return TEntryPathVerdict::Outside;
  int depth = 0;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('\\', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (--depth < 0) return TEntryPathVerdict::Outside;
      continue;
    }
    // "C:x" names a drive; "a:b" an alternate data stream.
    if (part.find(':') != std::string_view::npos) {
      return part.size() >= 2 && part[1] == ':' && depth == 0 && std::isalpha(static_cast<unsigned char>(part[0]))
                 ? TEntryPathVerdict::Outside
                 : TEntryPathVerdict::Reserved;
    }
    // Windows trims trailing dots and spaces: ". ." or "..." could turn into "." or "..".
    if (OnlyDotsAndSpaces(part)) return TEntryPathVerdict::Reserved;
    if (IsReservedDeviceName(part)) return TEntryPathVerdict::Reserved;
    ++depth;
  }
  // Some tools store the root as "./"; whatever such an entry says, it must not restamp
  // or re-attribute the folder the player chose.
  return depth == 0 ? TEntryPathVerdict::OutputFolder : TEntryPathVerdict::Safe;
}

}  // namespace payload

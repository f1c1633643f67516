#pragma once
// UTF-8 text and std::filesystem paths, for the programs and tests that walk folders
// with the standard library. A path built from a plain std::string takes the bytes in
// the system's narrow code page on Windows, so accented names would change there.
#include <filesystem>
#include <string>
#include <string_view>

namespace rtl {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace rtl

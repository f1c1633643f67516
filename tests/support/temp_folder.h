#pragma once
// A fresh, empty folder below the system's temporary folder for one test, removed with
// everything in it afterwards; and the file helpers the tests read and write it with.
// Paths given as strings are UTF-8, so accented names work on Windows too.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "rtl/utf_path.h"

namespace testsupport {

using rtl::PathFromUtf8;
using rtl::Utf8FromPath;

class TTempFolder {
public:
  TTempFolder() {
    // create_directory says false when the name is taken: another test, or another
    // process running the same test, got there first.
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
      path_ = base / ("tarvo-test-" + std::to_string(rd()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TTempFolder() {
    std::error_code ec;
    // Read-only files must be writable again before they can go.
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                   ec);
    std::filesystem::remove_all(path_, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Text() const { return Utf8FromPath(path_); }
  // A name inside the folder ("a/b" allowed), as UTF-8 text.
  std::string operator/(const std::string& name) const { return Utf8FromPath(path_ / PathFromUtf8(name)); }

private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
inline std::string ReadFile(const std::string& utf8) { return ReadFile(PathFromUtf8(utf8)); }

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteFile(const std::string& utf8, const std::string& bytes) { WriteFile(PathFromUtf8(utf8), bytes); }

inline bool Exists(const std::string& utf8) { return std::filesystem::exists(PathFromUtf8(utf8)); }

}  // namespace testsupport

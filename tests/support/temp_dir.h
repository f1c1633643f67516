/*
 * Gives a test a folder of its own plus helpers to write, read and check files in it. The folder's
 * operator/ turns a relative name into a UTF-8 path string, which the file helpers convert back
 * with PathFromUtf8.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace testsupport {

inline std::string Utf8(const std::filesystem::path& p) {
  std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

inline std::filesystem::path PathFromUtf8(const std::string& s) {
  // The char8_t string makes the path read the bytes as UTF-8; Windows would read a plain
  // std::string in its own code page.
  return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

class TTempDir {
public:
  TTempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name exists, so a taken name leads to another draw,
    // never to a shared folder.
    for (;;) {
      path_ = base / ("tarvo-test-" + std::to_string(rd()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TTempDir() {
    std::error_code ec;
    // Read-only files must be writable again before they can go.
    for (auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      std::filesystem::permissions(e.path(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, perhaps while the other object still uses
  // it.
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return Utf8(path_ / PathFromUtf8(name)); }

private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  // Replaces an existing file; the folder it goes into must already exist.
  std::ofstream f(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(PathFromUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) {
  return std::filesystem::exists(PathFromUtf8(path));
}

// Bytes that deflate well but not trivially, like game textures.
inline std::string SampleBytes(size_t size, unsigned seed) {
  std::string s(size, '\0');
  std::mt19937 gen(seed);
  // In each block of 64 bytes the first 48 repeat the block number and the last 16 are random:
  // byte 130 is 2, byte 180 comes from the generator.
  for (size_t i = 0; i < size; ++i)
    s[i] = static_cast<char>((i % 64 < 48) ? static_cast<char>(i / 64) : static_cast<char>(gen()));
  return s;
}

#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

}  // namespace testsupport

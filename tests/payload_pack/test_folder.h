/*
 * Construction makes a uniquely named directory and destruction deletes it with its contents, so
 * paths taken from the object are useful only during its lifetime. Copying is barred because two
 * owners would delete the same directory.
 */
#pragma once
// A scratch folder below the system's temporary directory, removed afterwards.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace payload_pack_test {

class TTestFolder {
public:
  TTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "payload_pack_XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TTestFolder() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  void Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

private:
  std::filesystem::path path_;
};

}  // namespace payload_pack_test

#pragma once
// The fuzz targets' working folder: one per process, on a RAM-backed file system where
// there is one, reused from input to input, with the invariants every extraction must
// keep whatever the archive says. Plain POSIX calls keep the harness's own cost small
// next to the reader's.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "payload/unzipper.h"
#include "rtl/exceptions.h"
#include "tests/fuzz/fuzz_invariants.h"

namespace fuzzwork {

namespace fs = std::filesystem;

class TWorkFolder {
public:
  TWorkFolder() {
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    root_ = (base / ("tarvo-fuzz-" + std::to_string(::getpid()))).string();
    fs::create_directories(root_);
    archive_ = root_ + "/in.zip";
    out_ = root_ + "/out";
  }
  ~TWorkFolder() { Remove(root_); }

  // Extracts the archive bytes like the installer does, over old files of the entries'
  // names, then checks what must hold: nothing beside the output folder, the archive
  // unchanged, the output folder's own time and permissions untouched by its entries,
  // each old file as it was or replaced by exactly what its entry declares, and no
  // temporary file left.
  void ExtractAndCheck(const std::string& bytes) {
    Remove(out_);
    if (::mkdir(out_.c_str(), 0777) != 0) std::abort();
    WriteArchive(bytes);
    payload::TUnZipper z;
    z.SetFileName(archive_);
    z.SetOutputPath(out_);
    std::vector<std::string> planted;
    try {
      z.Examine();
      planted = PlantedNames(z.Entries());
    } catch (const rtl::Exception&) {
    }
    for (const std::string& name : planted) WriteFile(out_ + "/" + name, OldBytes(name));
    // The installer reads the script out of the archive before it unpacks: the bytes
    // it gets are the entry's, whole, or an error.
    if (!z.Entries().empty()) {
      const payload::TFullZipFileEntry first = z.Entries().front();
      try {
        const std::optional<std::string> read = z.ReadEntry(first.DiskFileName, 1 << 20);
        if (read && payload::IsDirectoryEntry(first)) std::abort();
        if (read && read->size() > (1u << 20)) std::abort();
      } catch (const rtl::Exception&) {
      }
    }
    // A stamp with odd seconds, which no DOS time gives: an entry that restamps the
    // folder leaves another one far from now, a file created inside leaves now.
    struct timespec times[2] = {{0, UTIME_OMIT}, {kMarkerTime, 0}};
    ::utimensat(AT_FDCWD, out_.c_str(), times, 0);
    struct stat before;
    ::stat(out_.c_str(), &before);
    try {
      z.UnZipAllFiles();
    } catch (const rtl::Exception&) {
      // Refusing is fine; crashing, hanging or escaping is not.
    }
    for (const std::string& name : planted)
      if (!OldOrAsDeclared(name, ReadFile(out_ + "/" + name), z.Entries())) std::abort();
    CheckNoTempFile(z.Entries());
    CheckNothingBesideOut();
    CheckArchiveUnchanged(bytes);
    struct stat after;
    if (::stat(out_.c_str(), &after) != 0 || (after.st_mode & 07777) != (before.st_mode & 07777)) std::abort();
    const time_t now = ::time(nullptr);
    if (after.st_mtime != kMarkerTime && (after.st_mtime < now - 3600 || after.st_mtime > now + 60)) std::abort();
  }

private:
  static constexpr time_t kMarkerTime = 1000000001;

  void WriteArchive(const std::string& bytes) { WriteFile(archive_, bytes); }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
    ::close(fd);
  }

  // The file's bytes; a folder or nothing reads as empty, which no old file is.
  static std::string ReadFile(const std::string& path) {
    std::string bytes;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char block[65536];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) bytes.append(block, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
  }

  void CheckNoTempFile(const std::vector<payload::TFullZipFileEntry>& entries) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(out_, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!TempNameAllowed(it->path().filename().string(), entries)) std::abort();
    }
  }

  void CheckArchiveUnchanged(const std::string& bytes) {
    readBack_.resize(bytes.size() + 1);
    int fd = ::open(archive_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    ssize_t got = ::pread(fd, readBack_.data(), readBack_.size(), 0);
    ::close(fd);
    if (got != static_cast<ssize_t>(bytes.size()) || std::memcmp(readBack_.data(), bytes.data(), bytes.size()) != 0)
      std::abort();
  }

  void CheckNothingBesideOut() {
    DIR* d = ::opendir(root_.c_str());
    if (!d) std::abort();
    while (dirent* e = ::readdir(d)) {
      const char* n = e->d_name;
      if (std::strcmp(n, ".") && std::strcmp(n, "..") && std::strcmp(n, "in.zip") && std::strcmp(n, "out"))
        std::abort();
    }
    ::closedir(d);
  }

  static void Remove(const std::string& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
    if (!ec) return;
    // Entries may have left folders that refuse removal of what they hold.
    for (auto& e : fs::recursive_directory_iterator(p, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(p, ec);
  }

  std::string root_;
  std::string archive_;
  std::string out_;
  std::vector<char> readBack_;
};

}  // namespace fuzzwork

/*
 * Does the file work with POSIX calls on native paths and turns each errno into a Windows code
 * through WindowsError. TFd owns the descriptors, so early returns and exceptions close them; the
 * code to return is worked out before that close can change errno. Listing a folder recurses
 * through ListBelow and is sorted once at the end, because readdir promises no order.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "rtl/file_copy.h"
#include "rtl/file_system.h"

namespace rtl {

namespace {

// The Windows codes for the same failures, so that messages read alike.
uint32_t WindowsError(int error) {
  switch (error) {
    case 0: return 0;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM: return kErrorAccessDenied;
    case EROFS: return kErrorWriteProtect;
    case EBUSY:
    case ETXTBSY: return kErrorSharingViolation;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    default: return 31;  // a device failure
  }
}

// Sole owner of a descriptor; a negative one, from a failed open, is never closed. Copies are
// barred because a second close could hit a number already reused for another file.
class TFd {
public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

private:
  int fd_;
};

// The system path is built with '/', the reported one with '\': the file "sub/a.txt" is listed as
// "sub\a.txt". A folder that cannot be opened adds nothing.
void ListBelow(const std::string& folder, const std::string& prefix, std::vector<std::string>& files) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* item = ::readdir(dir)) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + '/' + name;
    struct stat st;
    // lstat does not follow symbolic links, so they are neither listed nor entered and cannot lead
    // the recursion in a circle.
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) ListBelow(path, prefix + name + '\\', files);
    else if (S_ISREG(st.st_mode)) files.push_back(prefix + name);
  }
  ::closedir(dir);
}

}  // namespace

// The portable stand-in for the system's copy: the bytes, the permissions and the
// last-write time.
uint32_t CopyFileOver(const std::string& source, const std::string& target, const std::function<void()>& tick) {
  TFd in(::open(NativePath(source).c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (in.Get() < 0 || ::fstat(in.Get(), &st) != 0) return WindowsError(errno);
  // Opening a directory for reading succeeds here, so it has to be refused by hand.
  if (S_ISDIR(st.st_mode)) return kErrorAccessDenied;
  const std::string to = NativePath(target);
  TFd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (out.Get() < 0) return WindowsError(errno);
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
    if (got < 0) return WindowsError(errno);
    if (got == 0) break;
    // write may take less than it was given: after 400000 of 1048576 bytes, the next round starts
    // at 400000 with 648576 left.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out.Get(), buffer.data() + done, size_t(got - done));
      // A write of nothing would repeat forever, so it counts as a full disk.
      if (put <= 0) return put < 0 ? WindowsError(errno) : kErrorDiskFull;
      done += put;
    }
    if (tick) tick();
  }
  // Access time first, then modification time, as futimens expects. They are set after the last
  // write, which would otherwise renew the modification time.
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ::fchmod(out.Get(), st.st_mode & 07777);
  ::futimens(out.Get(), times);
  // Some file systems report a failed write only on close, so its result counts. Release keeps the
  // destructor from closing the descriptor again.
  if (::close(out.Release()) != 0) return WindowsError(errno);
  return 0;
}

uint32_t RenameFileOver(const std::string& from, const std::string& to) {
  return ::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0 ? 0 : WindowsError(errno);
}

uint32_t RenameFileNew(const std::string& from, const std::string& to) {
  // RENAME_NOREPLACE makes the check and the rename one step, so a file appearing in between is
  // not overwritten.
  if (::renameat2(AT_FDCWD, NativePath(from).c_str(), AT_FDCWD, NativePath(to).c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  return errno == EEXIST ? kErrorFileExists : WindowsError(errno);
}

uint32_t TryOpenForWriting(const std::string& path) {
  // Without O_CREAT a missing file is an error, and without O_TRUNC the contents stay.
  TFd fd(::open(NativePath(path).c_str(), O_WRONLY | O_CLOEXEC));
  return fd.Get() >= 0 ? 0 : WindowsError(errno);
}

uint32_t FreeSpaceOf(const std::string& folder, uint64_t& bytes) {
  struct statvfs fs;
  bytes = 0;
  if (::statvfs(NativePath(folder).c_str(), &fs) != 0) return WindowsError(errno);
  // f_bavail leaves out blocks reserved for the superuser and counts in units of f_frsize: 1000
  // blocks of 4096 give 4096000 bytes. The cast keeps the product in 64 bits.
  bytes = uint64_t(fs.f_bavail) * fs.f_frsize;
  return 0;
}

int64_t FileSizeOf(const std::string& path) {
  struct stat st;
  if (::stat(NativePath(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return st.st_size;
}

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  ListBelow(NativePath(folder), "", files);
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace rtl

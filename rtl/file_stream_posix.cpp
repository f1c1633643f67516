#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "rtl/exceptions.h"
#include "rtl/file_copy.h"
#include "rtl/file_stream.h"
#include "rtl/file_system.h"
#include "rtl/file_time_posix.h"
#include "rtl/format.h"

namespace rtl {

// Windows' share modes, kept among the processes that open files through these
// streams by advisory locks: a reader holds a shared lock, which refuses writers; a
// writer holds an exclusive one, which refuses everyone. Within one process too, since
// each open takes a lock of its own, so an entry can never overwrite the archive that
// is being read.
namespace {
bool Lock(int fd, int how) {
  for (;;) {
    if (::flock(fd, how | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}
}  // namespace

TFileStream TFileStream::OpenRead(const std::string& path) {
  int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(Format(kSFOpenError, {path}));
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || !Lock(fd, LOCK_SH)) {
    ::close(fd);
    throw EFOpenError(Format(kSFOpenError, {path}));
  }
  return TFileStream(fd);
}

TFileStream TFileStream::Create(const std::string& path) {
  const std::string native = NativePath(path);
  // Most files are new: an exclusive create needs no look at the name first.
  int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {
    // A file without any write permission stands for a read-only file, which Windows
    // refuses to replace even for an administrator; so do we, even for root.
    struct stat st;
    if (::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & 0222))
      throw EFCreateError(Format(kSFCreateError, {path}));
    // Truncated only once the lock shows nobody has the file open.
    fd = ::open(native.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 && (!Lock(fd, LOCK_EX) || (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0))) {
      ::close(fd);
      fd = -1;
    }
  } else if (fd >= 0) {
    Lock(fd, LOCK_EX);  // brand new: nobody else can hold it yet
  }
  if (fd < 0) throw EFCreateError(Format(kSFCreateError, {path}));
  return TFileStream(fd);
}

std::optional<TFileStream> TFileStream::CreateNew(const std::string& path) {
  int fd = ::open(NativePath(path).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) return std::nullopt;
  if (fd < 0) throw EFCreateError(Format(kSFCreateError, {path}));
  Lock(fd, LOCK_EX);  // brand new: nobody else can hold it yet
  return TFileStream(fd);
}

TFileStream TFileStream::CreateStaged(const std::string& path) {
  const std::string native = NativePath(path);
  int fd = -1;
  for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
    struct stat st;
    if (::lstat(native.c_str(), &st) == 0) {
      // A read-only file stands for one Windows refuses to remove, as in Create; a file
      // another stream has open is in use, as there.
      bool removable = !(S_ISREG(st.st_mode) && !(st.st_mode & 0222));
      if (removable && S_ISREG(st.st_mode)) {
        const int old = ::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        removable = old < 0 || Lock(old, LOCK_EX);
        if (old >= 0) ::close(old);
      }
      if (!removable || (S_ISDIR(st.st_mode) ? ::rmdir(native.c_str()) : ::unlink(native.c_str())) != 0) break;
    }
    // O_EXCL takes no name that is there, not even a dangling link's: nothing is followed.
    fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw EFCreateError(Format(kSFCreateError, {path}));
  // Brand new, so the lock is had; shared, as Windows' share mode lets readers in.
  Lock(fd, LOCK_SH);
  return TFileStream(fd);
}

TFileStream TFileStream::Duplicate(const std::string& shownAs) const {
  // One open file: the copy shares its lock.
  const int copy = handle_ == kInvalid ? -1 : ::fcntl(static_cast<int>(handle_), F_DUPFD_CLOEXEC, 0);
  if (copy < 0) throw EFOpenError(Format(kSFOpenError, {shownAs}));
  return TFileStream(copy);
}

std::optional<TFileStream> TFileStream::CreateUnnamed(const std::string& folder) {
  // The name comes through the process's own view of its handles.
  static const bool named = ::access("/proc/self/fd", X_OK) == 0;
  if (!named) return std::nullopt;
  const int fd = ::open(folder.empty() ? "." : NativePath(folder).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) return std::nullopt;
  return TFileStream(fd);
}

uint32_t TFileStream::LinkAs(const std::string& path) {
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", static_cast<int>(handle_));
  if (::linkat(AT_FDCWD, self, AT_FDCWD, NativePath(path).c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno == EEXIST ? kErrorFileExists : kErrorAccessDenied;
}

uint32_t TFileStream::RenameTo(const std::string&, bool) { return kErrorNotSupported; }

std::optional<TFileStream> TFileStream::OpenToReplace(const std::string& path) {
  // Not blocking: a FIFO of that name must not wait for a reader.
  int fd = ::open(NativePath(path).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  struct stat st;
  // A file without any write permission stands for a read-only file, as in Create.
  if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & 0222)) ||
      !Lock(fd, LOCK_EX)) {
    if (fd >= 0) ::close(fd);
    throw EFCreateError(Format(kSFCreateError, {path}));
  }
  return TFileStream(fd);
}

TFileIdentity TFileStream::Identity() const {
  struct stat st;
  if (::fstat(static_cast<int>(handle_), &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

size_t TFileStream::Read(void* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::pread(static_cast<int>(handle_), static_cast<char*>(buffer) + done, count - done,
                        position_ + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  position_ += static_cast<int64_t>(done);
  return done;
}

size_t TFileStream::Write(const void* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::pwrite(static_cast<int>(handle_), static_cast<const char*>(buffer) + done, count - done,
                         position_ + static_cast<int64_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  position_ += static_cast<int64_t>(done);
  return done;
}

bool TFileStream::SetStamp(const TFileTime& time, uint32_t attributes) {
  const int fd = static_cast<int>(handle_);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  bool ok = FileTimeToTimespec(time, times[1]) && ::futimens(fd, times) == 0;
  // Read-only is the one attribute a POSIX file can take: no write permission.
  struct stat st;
  if (attributes & kFaReadOnly)
    ok = ::fstat(fd, &st) == 0 && ::fchmod(fd, st.st_mode & ~static_cast<mode_t>(0222) & 07777) == 0 && ok;
  return ok;
}

void TFileStream::Seek(int64_t position) { position_ = position; }

int64_t TFileStream::Size() const {
  struct stat st;
  return ::fstat(static_cast<int>(handle_), &st) == 0 ? st.st_size : 0;
}

void TFileStream::Close() noexcept {
  if (handle_ != kInvalid) {
    ::close(static_cast<int>(handle_));
    handle_ = kInvalid;
  }
}

}  // namespace rtl

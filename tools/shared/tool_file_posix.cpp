/*
 * Implements the file class on POSIX calls, with errno carrying the cause of a failure. Operations
 * that can throw clear errno first, and Fail then turns what the call left into an EPackError
 * through LastSystemFailure. Reads and writes pass their position with each call, so they share no
 * file offset.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "rtl/format.h"
#include "tools/shared/tool_file.h"
#include "tools/shared/tool_messages.h"

namespace tools {

TSystemFailure LastSystemFailure() {
  int code = errno;
  TSystemFailure failure;
  switch (code) {
    case ENOENT:
    case ENOTDIR: failure.kind = TFailureKind::kNotFound; break;
    case EACCES:
    case EPERM: failure.kind = TFailureKind::kAccessDenied; break;
    case ETXTBSY:
    case EBUSY: failure.kind = TFailureKind::kInUse; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: failure.kind = TFailureKind::kDiskFull; break;
    case EROFS: failure.kind = TFailureKind::kReadOnlyDisk; break;
    default: break;
  }
  // Code 0 leaves the text empty, and FailureMessage then says that the system gave no reason.
  if (code != 0) failure.text = std::strerror(code);
  return failure;
}

namespace {

// Tries again when a signal interrupts the open. The mode 0666 counts only with O_CREAT and is
// narrowed by the umask.
int Open(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

TToolFile TToolFile::OpenRead(const std::string& path) {
  errno = 0;
  int fd = Open(path, O_RDONLY);
  struct stat st;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fd = -1;
    // Set after the close, which may change errno. EISDIR has no kind of its own, so the message
    // carries the system's text.
    errno = EISDIR;
  }
  if (fd < 0) TToolFile(kInvalid, path, path).Fail("read");
  return TToolFile(fd, path, path);
}

TToolFile TToolFile::OpenPackFile(const std::string& path) {
  errno = 0;
  // Not blocking: a FIFO of that name must not wait for a writer.
  int fd = Open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  // With O_NOFOLLOW, a symbolic link as the last part of the path fails with ELOOP.
  if (fd < 0 && errno == ELOOP) throw EPackError(rtl::Format(kSErrLinkInPack, {path}));
  if (fd < 0) TToolFile(kInvalid, path, path).Fail("read");
  // From here the object owns the descriptor, so the throws below close it.
  TToolFile file(fd, path, path);
  struct stat st;
  if (::fstat(fd, &st) != 0) file.Fail("read");
  if (!S_ISREG(st.st_mode)) throw EPackError(rtl::Format(kSErrNotRegularFile, {path}));
  return file;
}

bool IsLinkByName(const std::string& path) {
  struct stat st;
  // A name that cannot be examined counts as no link.
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TToolFile TToolFile::OpenUpdate(const std::string& path) {
  errno = 0;
  int fd = Open(path, O_RDWR);
  if (fd < 0) TToolFile(kInvalid, path, path).Fail("write");
  return TToolFile(fd, path, path);
}

TToolFile TToolFile::CreateScratch(const std::string& path, const std::string& shownAs) {
  errno = 0;
  int fd = Open(path, O_RDWR | O_CREAT | O_TRUNC);
  if (fd < 0) TToolFile(kInvalid, path, shownAs).Fail("create");
  return TToolFile(fd, path, shownAs);
}

TToolFile::~TToolFile() {
  if (handle_ != kInvalid) ::close(static_cast<int>(handle_));
}

size_t TToolFile::ReadAt(uint64_t offset, void* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    errno = 0;
    ssize_t got = ::pread(static_cast<int>(handle_), static_cast<char*>(buffer) + done, count - done,
                          static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("read");
    if (got == 0) break;
    // A read may bring less than was asked: if 6 of 10 bytes come, the next round asks for 4 at
    // offset + 6.
    done += static_cast<size_t>(got);
  }
  return done;
}

void TToolFile::WriteAt(uint64_t offset, const void* data, size_t count) {
  size_t done = 0;
  while (done < count) {
    errno = 0;
    ssize_t put = ::pwrite(static_cast<int>(handle_), static_cast<const char*>(data) + done, count - done,
                           static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A write that stores nothing without a reason is a full disk.
      if (put == 0 || errno == 0) errno = ENOSPC;
      Fail("write");
    }
    done += static_cast<size_t>(put);
  }
}

uint64_t TToolFile::Size() const {
  struct stat st;
  errno = 0;
  if (::fstat(static_cast<int>(handle_), &st) != 0) Fail("read");
  return static_cast<uint64_t>(st.st_size);
}

void TToolFile::Truncate(uint64_t size) {
  errno = 0;
  if (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size)) != 0) Fail("write");
}

void TToolFile::Close() {
  if (handle_ == kInvalid) return;
  int fd = static_cast<int>(handle_);
  // Cleared before the close, so that the destructor does not close the number again after Fail
  // throws; by then it may belong to another file.
  handle_ = kInvalid;
  errno = 0;
  // Network file systems may report a full disk only when the file is closed.
  if (::close(fd) != 0 && errno != EINTR) Fail("write");
}

void CommitScratch(const std::string& scratchPath, const std::string& finalPath) {
  errno = 0;
  // The rename replaces the final file in one step, but only within one file system.
  if (::rename(scratchPath.c_str(), finalPath.c_str()) != 0) {
    throw EPackError(FailureMessage("replace", finalPath, LastSystemFailure()));
  }
}

void RemoveQuietly(const std::string& path) { ::unlink(path.c_str()); }

}  // namespace tools

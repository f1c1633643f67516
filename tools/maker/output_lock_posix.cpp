#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rtl/format.h"
#include "tools/maker/output_lock.h"
#include "tools/shared/tool_file.h"
#include "tools/shared/tool_messages.h"

namespace tools {

TOutputLock::TOutputLock(const std::string& output) : path_(LockPath(output)) {
  // The file a lock was taken on must still be the one of that name: a run that ends
  // removes it, and a run that opened it just before then holds a lock nobody sees.
  for (int attempt = 0; attempt < 100; ++attempt) {
    errno = 0;
    int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw EPackError(FailureMessage("create", output, LastSystemFailure()));
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      close(fd);
      if (error == EWOULDBLOCK) throw EPackError(rtl::Format(kSErrOutputBusy, {output}));
      errno = error;
      throw EPackError(FailureMessage("create", output, LastSystemFailure()));
    }
    struct stat held {
    }, named{};
    if (fstat(fd, &held) == 0 && stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      handle_ = fd;
      return;
    }
    close(fd);
  }
  throw EPackError(rtl::Format(kSErrOutputBusy, {output}));
}

TOutputLock::~TOutputLock() {
  if (handle_ < 0) return;
  unlink(path_.c_str());
  close(static_cast<int>(handle_));
}

}  // namespace tools

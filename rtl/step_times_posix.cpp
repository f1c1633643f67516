#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#include "rtl/step_times.h"
#include "rtl/step_times_common.h"

namespace rtl {

namespace {

int64_t Microseconds(const timeval& t) { return int64_t{t.tv_sec} * 1000000 + t.tv_usec; }

}  // namespace

void MarkStep(const char* name) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  step_times::Marks().push_back({name, int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000, Microseconds(usage.ru_utime),
                                 Microseconds(usage.ru_stime)});
}

void SaveStepTimes() {
  std::vector<step_times::TMark>& marks = step_times::Marks();
  if (const char* path = std::getenv("TARVO_STEP_TIMES"); path && *path) {
    const std::string text = step_times::Lines(marks);
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
      [[maybe_unused]] const ssize_t written = write(fd, text.data(), text.size());
      close(fd);
    }
  }
  marks.clear();
}

}  // namespace rtl

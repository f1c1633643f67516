// libFuzzer target: any input is extracted like the installer would; whatever happens,
// nothing may be written beside the output folder, and the archive and the folder itself
// stay as they were.
#include <signal.h>
#include <sys/resource.h>

#include "tests/fuzz/fuzz_work.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Overlapping entries can multiply small inputs into large files: cap each file and
  // let the write fail instead of filling the disk (or the RAM folder).
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = {64u << 20, 64u << 20};
  setrlimit(RLIMIT_FSIZE, &limit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzwork::TWorkFolder work;
  work.ExtractAndCheck(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}

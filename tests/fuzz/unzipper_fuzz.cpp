// libFuzzer target: any input is extracted like the installer would, into a fresh
// folder; whatever happens, nothing may be written beside that folder.
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "payload/unzipper.h"
#include "rtl/exceptions.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Overlapping entries can multiply small inputs into large files: cap each file and
  // let the write fail instead of filling the disk.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = {64u << 20, 64u << 20};
  setrlimit(RLIMIT_FSIZE, &limit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  testsupport::TTempDir work;
  std::string archive = work / "in.zip";
  testsupport::WriteFile(archive, std::string(reinterpret_cast<const char*>(data), size));
  try {
    payload::TUnZipper z;
    z.SetFileName(archive);
    z.SetOutputPath(work / "out");
    z.Examine();
    z.UnZipAllFiles();
  } catch (const rtl::Exception&) {
    // Refusing is fine; crashing, hanging or escaping is not.
  }
  for (auto& e : fs::directory_iterator(work.Path())) {
    std::string name = e.path().filename().string();
    if (name != "in.zip" && name != "out") std::abort();
  }
  return 0;
}

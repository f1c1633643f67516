// digest_file FILE: prints the file's SHA-256 the way the installer checks a staged
// archive against its recorded digest, for timing that check beside sha256sum.
#include <cstdio>

#include "payload/payload_digest.h"
#include "rtl/exceptions.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: digest_file FILE\n");
    return 2;
  }
  try {
    std::printf("%s  %s\n", payload::FileDigestHex(argv[1]).c_str(), argv[1]);
  } catch (const rtl::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.what());
    return 1;
  }
  return 0;
}

// entry_list_bytes ARCHIVE: the heap that TUnZipper's entry list takes for an archive, so
// that the memory check can tell the list itself from any other growth.
#include <cstdio>

#include "payload/unzipper.h"
#include "rtl/exceptions.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: entry_list_bytes ARCHIVE\n");
    return 2;
  }
  try {
    payload::TUnZipper unzipper;
    unzipper.SetFileName(argv[1]);
    unzipper.Examine();
    const auto& entries = unzipper.Entries();
    size_t bytes = entries.capacity() * sizeof(entries[0]);
    for (const auto& e : entries) {
      // Names beyond the small-string buffer live on the heap of their own.
      if (e.ArchiveFileName.capacity() > 15) bytes += e.ArchiveFileName.capacity() + 1;
      if (e.DiskFileName.capacity() > 15) bytes += e.DiskFileName.capacity() + 1;
    }
    std::printf("%zu %zu %zu\n", entries.size(), sizeof(entries[0]), bytes);
  } catch (const rtl::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.Message().c_str());
    return 1;
  }
  return 0;
}

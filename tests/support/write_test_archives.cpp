// write_test_archives FOLDER: writes the tests' archives into FOLDER (fuzzing seeds).
#include <cstdio>

#include "tests/support/temp_folder.h"
#include "tests/support/zip_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_test_archives FOLDER\n");
    return 2;
  }
  for (const auto& seed : testsupport::SeedArchives())
    testsupport::WriteFile(std::string(argv[1]) + "/" + seed.name, seed.bytes);
  return 0;
}

// Archives from other readers' test suites: each one either extracts or is refused with
// one of the reader's own errors, and nothing lands outside the output folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "payload/unzipper.h"
#include "rtl/exceptions.h"
#include "tests/support/temp_folder.h"

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  fs::path root = PathFromUtf8(TARVO_ZIP_CORPUS);
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(root, ec)) {
    // The folder's notes and licence texts are not archives.
    std::string ext = e.path().extension().string();
    if (e.is_regular_file() && ext != ".md" && ext != ".tsv" && ext != ".txt") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(ZipCorpus, EveryArchiveExtractsOrIsRefusedCleanly) {
  std::vector<fs::path> files = CorpusFiles();
  ASSERT_GT(files.size(), 100u) << "corpus not found at " << TARVO_ZIP_CORPUS;
  int extracted = 0, refused = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(Utf8FromPath(file));
    TTempFolder work;
    fs::path archive = work.Path() / "archive.zip";
    fs::copy_file(file, archive);
    std::string out = work / "out";
    try {
      payload::TUnZipper z;
      z.SetFileName(Utf8FromPath(archive));
      z.SetOutputPath(out);
      z.Examine();
      z.UnZipAllFiles();
      ++extracted;
    } catch (const rtl::Exception& e) {
      EXPECT_FALSE(e.Message().empty());
      ++refused;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not one of the reader's errors: " << e.what();
    }
    for (auto& e : fs::directory_iterator(work.Path())) {
      std::string name = Utf8FromPath(e.path().filename());
      EXPECT_TRUE(name == "archive.zip" || name == "out") << "written outside: " << name;
    }
  }
  std::printf("corpus: %d extracted, %d refused\n", extracted, refused);
  EXPECT_GT(extracted, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace

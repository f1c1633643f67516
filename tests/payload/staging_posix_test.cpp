// A write that falls short, made real by a limit on the size of the files this process
// may write (the staged file itself is never a link that could lead to /dev/full).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "payload/staging.h"
#include "rtl/exceptions.h"
#include "tests/support/memory_resources.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(StagePayloadPosix, FullDiskGivesWriteErrorAndReleasesTheResource) {
  testsupport::TTempFolder temp;
  testsupport::TMemoryResources resources;
  resources.Add("MENU", std::string(3 * payload::kStagingPieceSize, 'a'));
  int passes = 0;
  // Past the limit a write stores nothing (EFBIG) instead of raising the signal.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = saved;
  limit.rlim_cur = payload::kStagingPieceSize + payload::kStagingPieceSize / 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  try {
    payload::StagePayload({"menu.zip"}, temp.Text() + "/", resources, [&] { ++passes; });
    ADD_FAILURE() << "no error";
  } catch (const rtl::EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error");
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(resources.live, 0);
  EXPECT_EQ(passes, 0);
  // The part written stays.
  EXPECT_EQ(std::filesystem::file_size(temp.Path() / "menu.zip"), limit.rlim_cur);
}

}  // namespace

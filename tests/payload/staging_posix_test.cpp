// A write that falls short, made real by a staged file that leads to /dev/full.
#include <gtest/gtest.h>

#include <filesystem>

#include "payload/staging.h"
#include "rtl/exceptions.h"
#include "tests/support/memory_resources.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(StagePayloadPosix, FullDiskGivesWriteErrorAndReleasesTheResource) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  testsupport::TTempFolder temp;
  std::filesystem::create_symlink("/dev/full", temp.Path() / "menu.zip");
  testsupport::TMemoryResources resources;
  resources.Add("MENU", std::string(3 * payload::kStagingPieceSize, 'a'));
  int passes = 0;
  try {
    payload::StagePayload({"menu.zip"}, temp.Text() + "/", resources, [&] { ++passes; });
    FAIL() << "no error";
  } catch (const rtl::EWriteError& e) {
    EXPECT_EQ(e.Message(), "Stream write error");
  }
  EXPECT_EQ(resources.live, 0);
  EXPECT_EQ(passes, 0);
}

}  // namespace

// A pack folder is the maker's, but its files may come from anywhere (a helper's
// archive, a synced folder): a link in it to a file outside (a key, a document) must
// never go into the installer the maker publishes. The listing refuses links by name,
// and every read opens the file as itself, so that a link put in a file's place after
// the listing is refused too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/temp_folder.h"
#include "tools/shared/pack_check.h"
#include "tools/shared/payload_packer.h"
#include "tools/shared/tool_file.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kLinkRefusal = "is a link or a reparse point";
constexpr const char* kSecret = "-----BEGIN PRIVATE KEY----- the maker's own";

class PackLinks : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directory(pack_.Path() / "pack");
    for (const auto& item : fs::directory_iterator(TARVO_SMALL_PACK)) fs::copy(item.path(), Pack());
    testsupport::WriteFile(outside_.Path() / "key.pem", kSecret);
    fs::create_directory(outside_.Path() / "documents");
    testsupport::WriteFile(outside_.Path() / "documents" / "letter.txt", "dear");
  }
  fs::path Pack() const { return pack_.Path() / "pack"; }
  std::string Archive() const { return pack_ / "menu.zip"; }

  testsupport::TTempFolder pack_;
  testsupport::TTempFolder outside_;
};

TEST_F(PackLinks, TheCheckAndThePackerRefuseLinksByName) {
  const struct {
    const char* what;
    const char* name;
    std::function<void(const fs::path&)> plant;
  } cases[] = {
      {"a link to a file outside", "key.pem",
       [&](const fs::path& at) { fs::create_symlink(outside_.Path() / "key.pem", at); }},
      {"a link to a folder outside", "documents",
       [&](const fs::path& at) { fs::create_directory_symlink(outside_.Path() / "documents", at); }},
      {"a link to nothing", "gone.fsh", [&](const fs::path& at) { fs::create_symlink(outside_.Path() / "gone", at); }},
      // Even to a file of the pack itself: the archive would hold it twice under two names.
      {"a link inside the pack", "menu2.fsh", [&](const fs::path& at) { fs::create_symlink(Pack() / "menu.fsh", at); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path at = Pack() / c.name;
    c.plant(at);
    const tools::TPackCheck check = tools::CheckPack(Pack().string());
    EXPECT_THAT(::testing::PrintToString(check.refusals),
                HasSubstr("\\\"" + std::string(c.name) + "\\\" " + kLinkRefusal));
    try {
      tools::PackFolder(Pack().string(), Archive());
      ADD_FAILURE() << "packed";
    } catch (const tools::EPackError& e) {
      EXPECT_THAT(e.Message(), HasSubstr(c.name));
      EXPECT_THAT(e.Message(), HasSubstr(kLinkRefusal));
    }
    EXPECT_FALSE(fs::exists(Archive()));
    fs::remove(at);
  }
  EXPECT_EQ(testsupport::ReadFile(outside_.Path() / "key.pem"), kSecret);
}

// What the listing saw may have changed by the time a file is read: the read checks the
// file it opened, not the name.
TEST_F(PackLinks, TheReadChecksTheFileItOpened) {
  const fs::path at = Pack() / "late.fsh";
  fs::create_symlink(outside_.Path() / "key.pem", at);
  try {
    tools::TToolFile::OpenPackFile(at.string());
    ADD_FAILURE() << "opened";
  } catch (const tools::EPackError& e) {
    EXPECT_THAT(e.Message(), HasSubstr(kLinkRefusal));
  }
  fs::remove(at);
  ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
  try {
    tools::TToolFile::OpenPackFile(at.string());  // must not wait for a writer
    ADD_FAILURE() << "opened";
  } catch (const tools::EPackError& e) {
    EXPECT_THAT(e.Message(), HasSubstr("is not a regular file"));
  }
  fs::remove(at);
  fs::create_directory(at);
  EXPECT_THROW(tools::TToolFile::OpenPackFile(at.string()), tools::EPackError);
  fs::remove(at);
  testsupport::WriteFile(at, "texture");
  EXPECT_EQ(tools::TToolFile::OpenPackFile(at.string()).Size(), 7u);
}

// The maker's program as the review ran it: refused with the reason, exit 1, nothing
// written, and nothing of the key anywhere in what it printed.
TEST_F(PackLinks, PackInstallerRefusesALinkedFileAndWritesNothing) {
  fs::create_symlink(outside_.Path() / "key.pem", Pack() / "key.pem");
  const std::string command =
      std::string(TARVO_PACK_INSTALLER) + " '" + Pack().string() + "' --zip-only '" + Archive() + "' 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
  EXPECT_THAT(out, HasSubstr("\"key.pem\" " + std::string(kLinkRefusal)));
  EXPECT_THAT(out, Not(HasSubstr("BEGIN PRIVATE KEY")));
  EXPECT_TRUE(fs::is_empty(pack_.Path()) || !fs::exists(Archive()));
  for (const auto& item : fs::directory_iterator(pack_.Path())) EXPECT_EQ(item.path().filename(), "pack");
}

}  // namespace
}  // namespace tools_test

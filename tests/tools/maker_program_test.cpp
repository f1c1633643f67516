// pack_installer as the maker meets it on this system (--zip-only): a wrong command
// line named, an output that cannot be written refused before packing, an installer in
// the pack refused, and a stop from the console that leaves nothing behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "tests/tools/test_pe.h"
#include "tests/support/temp_folder.h"
#include "tools/console_session.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct TRun {
  int status = -1;  // the exit code, or -1 when the program did not exit
  std::string err;
};

// Starts the program with its standard error in a file; the test may signal it.
class TProgram {
public:
  TProgram(const std::vector<std::string>& args, const fs::path& errFile) {
    pid_ = fork();
    if (pid_ == 0) {
      int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 2);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      std::vector<char*> argv{const_cast<char*>(TARVO_PACK_INSTALLER)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(TARVO_PACK_INSTALLER, argv.data());
      _exit(127);
    }
    errFile_ = errFile;
  }
  void Signal(int signal) { kill(pid_, signal); }
  TRun Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    std::ifstream in(errFile_);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string((std::istreambuf_iterator<char>(in)), {})};
  }

private:
  pid_t pid_ = -1;
  fs::path errFile_;
};

class MakerProgram : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directory(work_.Path() / "pack");
    for (const auto& item : fs::directory_iterator(TARVO_SMALL_PACK)) fs::copy(item.path(), work_.Path() / "pack");
    fs::create_directory(work_.Path() / "out");
  }
  TRun Run(const std::vector<std::string>& args) { return TProgram(args, work_.Path() / "err.txt").Wait(); }
  std::string Pack() const { return work_ / "pack"; }
  std::vector<std::string> Out() const {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(work_.Path() / "out")) names.push_back(item.path().filename());
    return names;
  }
  testsupport::TTempFolder work_;
};

TEST_F(MakerProgram, NamesWhatIsWrongWithTheCommandLine) {
  struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--tempate", "x.exe", "pack", "out.exe"}, "unknown option \"--tempate\"; the options are --template, --season"},
      {{"pack", "out.exe", "--season"}, "--season needs a file name after it"},
      {{"pack", "out.exe", "--template", "a.exe", "--template", "b.exe"}, "--template is given twice"},
      {{"pack", "--zip-only", "m.zip", "--season", "s.txt"}, "--zip-only writes the archive alone"},
      {{"pack", "a.exe", "b.exe"}, "expected the pack folder and the installer to write"},
      {{"pack", ""}, "an empty name was given"},
      {{"pack", "--zip-only", "out/"},
       "the output \"out/\" names a folder; name the file to write, such as out/menu.zip"},
  };
  for (const auto& c : cases) {
    TRun run = Run(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_THAT(run.err, HasSubstr("usage: pack_installer PACK_FOLDER OUTPUT.exe"));
  }
}

TEST_F(MakerProgram, RefusesBeforePackingAndWritesNothing) {
  testsupport::WriteFile(work_ / "pack/OldSeason.exe", MakePeImage({{10, "MENU", 0, 0, "PK old payload"}}));
  TRun installer = Run({Pack(), "--zip-only", work_ / "out/menu.zip"});
  EXPECT_EQ(installer.status, 1);
  EXPECT_THAT(installer.err, HasSubstr("OldSeason.exe\" is an add-on installer or its template. It would be unpacked "
                                       "into the player's game folder; move it out of the pack folder."));
  fs::remove(work_.Path() / "pack/OldSeason.exe");

  TRun noFolder = Run({Pack(), "--zip-only", work_ / "out/no/such/menu.zip"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_THAT(noFolder.err, HasSubstr("pack_installer: The folder \"" + (work_ / "out/no/such") +
                                      "\" for the output \"" + (work_ / "out/no/such/menu.zip") +
                                      "\" does not exist. Create it first, or name another folder."));
  EXPECT_THAT(noFolder.err, Not(HasSubstr("packing")));  // refused before the pack was read
  EXPECT_THAT(noFolder.err, Not(HasSubstr("Error:")));   // no class names

  fs::create_directory(work_.Path() / "out/menu.zip");
  TRun folderOutput = Run({Pack(), "--zip-only", work_ / "out/menu.zip"});
  EXPECT_EQ(folderOutput.status, 1);
  EXPECT_THAT(folderOutput.err, HasSubstr("is a folder. Name the file to write inside it"));
  fs::remove(work_.Path() / "out/menu.zip");
  EXPECT_TRUE(Out().empty()) << Out().front();
}

// Ctrl+C, a closed terminal and a kill all ask for a stop; the run ends at its next
// block, says so, and leaves neither the archive nor its scratch file.
TEST_F(MakerProgram, AStopFromOutsideLeavesNothingAndSaysSo) {
  // Incompressible, so that packing takes a moment.
  std::string noise(96 << 20, '\0');
  std::mt19937_64 random(20);
  for (size_t i = 0; i + 8 <= noise.size(); i += 8) {
    uint64_t v = random();
    std::memcpy(&noise[i], &v, 8);
  }
  testsupport::WriteFile(work_ / "pack/zz_big.fsh", noise);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TProgram program({Pack(), "--zip-only", work_ / "out/menu.zip"}, work_.Path() / "err.txt");
    bool started = false;
    for (int i = 0; i < 400 && !started; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      started = fs::exists(work_.Path() / "out/menu.zip.part");
    }
    ASSERT_TRUE(started) << "no scratch archive appeared";
    program.Signal(signal);
    TRun run = program.Wait();
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr(tools::kStoppedMessage));
    EXPECT_TRUE(Out().empty()) << Out().front();
  }
}

}  // namespace
}  // namespace tools_test

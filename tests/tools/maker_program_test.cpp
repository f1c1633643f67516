// pack_installer as the maker meets it on this system: a wrong command line named, an
// output that cannot be written refused before packing, an installer in the pack
// refused, a stop from the console that leaves nothing behind, and one run at a time
// for one output.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "tests/support/temp_folder.h"
#include "tests/tools/test_pe.h"
#include "tools/maker/installer_image.h"
#include "tools/maker/output_lock.h"
#include "tools/shared/console_session.h"
#include "tools/shared/payload_packer.h"
#include "tools/shared/pe_image.h"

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
      {{"pack", "TarvoMenu-2027"},
       "the output \"TarvoMenu-2027\" does not end in .exe, so Windows would not start it as a program; name it "
       "TarvoMenu-2027.exe or like TarvoMenu-2027.exe"},
      {{"pack", "out/menu.zip", "--season", "s.txt"}, "the output \"out/menu.zip\" does not end in .exe"},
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

std::string NoiseFile(size_t size, unsigned seed) {
  std::string noise(size, '\0');
  std::mt19937_64 random(seed);
  for (size_t i = 0; i + 8 <= noise.size(); i += 8) {
    uint64_t v = random();
    std::memcpy(&noise[i], &v, 8);
  }
  return noise;
}

const std::vector<TTestResource> kTemplate = {
    {10, "TFORM1", 0, 0, "object Form1: TForm1\nend\n"},
    {10, "TOADDONECHFORM", 0, 0, "object OAddonechForm: TOAddonechForm\nend\n"},
};

// A run that finds another run's lock on its output says so and touches nothing: not
// the scratch files (they are the other run's), not the output.
TEST_F(MakerProgram, ARunThatFindsTheOutputLockedSaysSoAndTouchesNothing) {
  testsupport::WriteFile(work_ / "template.exe", MakePeImage(kTemplate));
  const std::string output = work_ / "out/New.exe";
  for (const char* scratch : {".unfinished", ".unfinished.zip"}) testsupport::WriteFile(output + scratch, "theirs");
  int held = open(tools::TOutputLock::LockPath(output).c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  const std::vector<std::vector<std::string>> runs = {{Pack(), output, "--template", work_ / "template.exe"},
                                                      {Pack(), "--zip-only", output}};
  for (const std::vector<std::string>& args : runs) {
    TRun run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("pack_installer: Another run is writing \"" + output +
                                   "\" right now. Wait for it to end, or name another output."));
    EXPECT_THAT(run.err, Not(HasSubstr("packing")));
    EXPECT_THAT(run.err, Not(HasSubstr("removing")));
    for (const char* scratch : {".unfinished", ".unfinished.zip"}) {
      std::ifstream in(output + scratch);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "theirs") << scratch;
    }
  }
  EXPECT_FALSE(fs::exists(output));
  close(held);

  // Once that run is gone its files are leftovers: removed, and the installer made.
  TRun run = Run(runs.front());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("left by an earlier run that was stopped"));
  EXPECT_THAT(Out(), ::testing::ElementsAre("New.exe"));
}

// Two runs started together into one output: one makes it, the other says that a run is
// writing it (or, where the first had ended, makes it again); never a wrong reason, and
// the installer is whole.
TEST_F(MakerProgram, TwoRunsStartedTogetherNeverTripEachOther) {
  testsupport::WriteFile(work_ / "template.exe", MakePeImage(kTemplate));
  testsupport::WriteFile(work_ / "pack/zz_big.fsh", NoiseFile(48 << 20, 30));
  const std::string output = work_ / "out/New.exe";
  const std::vector<std::string> args = {Pack(), output, "--template", work_ / "template.exe"};
  int busy = 0;
  for (int round = 0; round < 3; ++round) {
    TProgram first(args, work_.Path() / "err1.txt"), second(args, work_.Path() / "err2.txt");
    int made = 0;
    for (TRun run : {first.Wait(), second.Wait()}) {
      if (run.status == 0) {
        ++made;
      } else {
        EXPECT_THAT(run.err, HasSubstr("Another run is writing \"" + output + "\" right now")) << run.err;
        ++busy;
      }
    }
    EXPECT_GE(made, 1);
    EXPECT_THAT(Out(), ::testing::ElementsAre("New.exe"));
  }
  EXPECT_GE(busy, 1) << "no run ever met another";
  tools::PackFolder(Pack(), work_ / "expected.zip");
  tools::TToolFile file = tools::TToolFile::OpenRead(output);
  std::optional<tools::TPeLayout> layout = tools::ReadPeLayout(file);
  ASSERT_TRUE(layout);
  std::vector<tools::TPeResource> menu = tools::FindResources(tools::ListResources(file, *layout), 10, "MENU");
  ASSERT_EQ(menu.size(), 1u);
  std::ifstream expected(work_ / "expected.zip", std::ios::binary);
  EXPECT_TRUE(tools::ReadResource(file, menu.front()) == std::string((std::istreambuf_iterator<char>(expected)), {}));
}

}  // namespace
}  // namespace tools_test

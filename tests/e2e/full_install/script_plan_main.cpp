// What the pack check and the installer make of a season's pack, printed for the script
// table under Wine: the pack check's refused lines, and the install's refused lines or
// the game files it keeps before anything is written.
//   script_plan GAME_FOLDER ARCHIVE PACK_FOLDER
// With --keep it keeps the named game files as the install does, and with --note it
// notes their state as the script left them, on the real Windows calls.
//   script_plan --keep GAME_FOLDER FILE...      script_plan --note GAME_FOLDER
#include <cstdio>
#include <set>
#include <string>

#include "installer/kept_originals.h"
#include "installer/post_install_script.h"
#include "rtl/command_line.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "tools/shared/pack_check.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  if (args.size() >= 3 && args[1] == "--keep") {
    const installer::TKeepOutcome outcome =
        installer::KeepOriginals(args[2], std::vector<std::string>(args.begin() + 3, args.end()), nullptr);
    std::printf("kept: %zu\n%s\n", outcome.copied.size(), outcome.problem.c_str());
    return outcome.problem.empty() ? 0 : 1;
  }
  if (args.size() == 3 && args[1] == "--note") {
    installer::NoteStateAfterScript(args[2]);
    return 0;
  }
  if (args.size() != 4) {
    std::fprintf(stderr, "usage: script_plan GAME_FOLDER ARCHIVE PACK_FOLDER\n");
    return 2;
  }
  const tools::TPackCheck check = tools::CheckPack(args[3]);
  std::printf("pack:");
  for (const std::string& refusal : check.refusals) std::printf(" [%s]", refusal.c_str());
  std::printf("\n");
  try {
    const payload::TStagedArchive archive{args[2], "", rtl::TFileStream::OpenRead(args[2])};
    const installer::TKeepPlan plan =
        installer::PlanKeeping(args[1], ".Install_Menu.bat", installer::ReadScriptPlan(archive, ".Install_Menu.bat"));
    std::printf("install-refused:");
    for (const payload::TUnreadLine& line : plan.unread) std::printf(" %zu", line.number);
    std::printf("\nkept:");
    for (const std::string& file : plan.files) std::printf(" %s|", file.c_str());
    std::printf("\n");
  } catch (const rtl::Exception& e) {
    std::printf("error: %s\n", e.Message().c_str());
    return 1;
  }
  return 0;
}

// genbhnhl.exe stand-in: logs the call and leaves the header file that the script's
// later inserts take from the game folder (gamedata\players.viv gives players.bh).
#include "rtl/command_line.h"
#include "tests/e2e/full_install/tool_stub.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  if (!e2e_payload::AppendCall("genbhnhl", args)) return 1;
  if (args.size() == 2) {
    std::string base = args[1].substr(args[1].find_last_of("\\/") + 1);
    e2e_payload::LeaveFile(base.substr(0, base.rfind('.')) + ".bh");
  }
  return 0;
}

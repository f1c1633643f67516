// genbhnhl.exe stand-in: logs the call and leaves the header file that the script's
// later inserts take from the game folder (gamedata\players.viv gives players.bh), and
// its search path in tool_path.txt.
#include <cstdio>
#include <cstdlib>

#include "rtl/command_line.h"
#include "tests/e2e/full_install/tool_stub.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  if (!e2e_payload::AppendCall("genbhnhl", args)) return 1;
  // The search path the script gave its tools, for the tests of what an installer run as
  // administrator hands on.
  if (const char* path = std::getenv("PATH")) {
    if (FILE* out = std::fopen("tool_path.txt", "wb")) {
      std::fputs(path, out);
      std::fclose(out);
    }
  }
  if (args.size() == 2) {
    std::string base = args[1].substr(args[1].find_last_of("\\/") + 1);
    e2e_payload::LeaveFile(base.substr(0, base.rfind('.')) + ".bh");
  }
  return 0;
}

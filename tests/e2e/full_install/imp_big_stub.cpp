// ImpBIG.exe stand-in: logs the call. "/e ARCHIVE INNER FILE" leaves FILE behind, as
// the real extraction does, so that the script's later inserts and deletions meet it.
// "/i ARCHIVE ..." and "/r ARCHIVE" change an existing ARCHIVE, as the real tool
// rewrites it: the call is added to its end, so that a test sees which archives the
// script changed and can tell a kept original from a changed one.
#include "rtl/command_line.h"
#include "tests/e2e/full_install/tool_stub.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  if (!e2e_payload::AppendCall("ImpBIG", args)) return 1;
  if (args.size() == 5 && args[1] == "/e") e2e_payload::LeaveFile(args[4]);
  if (args.size() >= 3 && (args[1] == "/i" || args[1] == "/r") && !e2e_payload::ChangeArchive(args)) return 1;
  return 0;
}

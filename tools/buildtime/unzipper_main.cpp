// unzipper ARCHIVE OUTDIR: extracts an archive the way the installer does (examine,
// then extract everything). Silent on success; on failure one line "ClassName: message"
// on standard error and exit code 1.
#include <cstdio>

#include "payload/unzipper.h"
#include "rtl/command_line.h"
#include "rtl/exceptions.h"
#include "tools/shared/report_errors.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: unzipper ARCHIVE OUTDIR\n");
    return 2;
  }
  return tools::ReportErrors([&] {
    payload::TUnZipper unzipper;
    unzipper.SetFileName(args[1]);
    unzipper.SetOutputPath(args[2]);
    unzipper.Examine();
    unzipper.UnZipAllFiles();
  });
}

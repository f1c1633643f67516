// sample_payload FOLDER FILE...: writes the sample payload's placeholder game files into
// FOLDER and copies the given files (the script and the read-me) beside them. Anything
// else in FOLDER is removed. On failure one line on standard error and exit code 1.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "rtl/command_line.h"
#include "rtl/exceptions.h"
#include "tools/buildtime/sample_payload.h"
#include "tools/shared/report_errors.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: sample_payload FOLDER [FILE...]\n");
    return 2;
  }
  return tools::ReportErrors(
      [&] { tools::WriteSamplePayload(args[1], std::vector<std::string>(args.begin() + 2, args.end())); });
}

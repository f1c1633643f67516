// payload_packer [--level N] [--threads N] FOLDER ARCHIVE: packs the files of FOLDER
// into the payload archive ARCHIVE, once the pack has passed its pre-flight check
// (refusals and warnings on standard error). Prints one summary line; on failure one
// line "payload_packer: message." on standard error and exit code 1.
#include <cstdio>
#include <string>
#include <vector>

#include "rtl/command_line.h"
#include "tools/shared/console_session.h"
#include "tools/shared/pack_check.h"
#include "tools/shared/payload_packer.h"
#include "tools/shared/report_errors.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: payload_packer [--level 0-9] [--threads N] FOLDER ARCHIVE\n");
  return 2;
}

bool ParseInt(const std::string& text, int low, int high, int& value) {
  try {
    size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size() && value >= low && value <= high;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  tools::TConsoleSession session;
  std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  tools::TPackOptions options;
  std::vector<std::string> operands;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--level" && i + 1 < args.size()) {
      if (!ParseInt(args[++i], 0, 9, options.level)) return Usage();
    } else if (args[i] == "--threads" && i + 1 < args.size()) {
      if (!ParseInt(args[++i], 1, 64, options.threads)) return Usage();
    } else {
      operands.push_back(args[i]);
    }
  }
  if (operands.size() != 2) return Usage();
  return tools::ReportErrorsForMaker("payload_packer", [&] {
    tools::RequireSoundPack(operands[0], stderr);
    tools::TPackSummary s = tools::PackFolder(operands[0], operands[1], options);
    std::printf("payload_packer: %u entries, %llu bytes packed into %llu bytes of deflate data, "
                "archive %llu bytes\n",
                s.entries, static_cast<unsigned long long>(s.unpackedBytes),
                static_cast<unsigned long long>(s.compressedBytes), static_cast<unsigned long long>(s.archiveBytes));
  });
}

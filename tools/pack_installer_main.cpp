// pack_installer PACK_FOLDER OUTPUT.exe [--template INSTALLER.exe]
// pack_installer PACK_FOLDER --zip-only ARCHIVE
// Makes a season's installer from the add-on maker's pack folder without a compiler:
// checks the pack, packs it as the build does, and writes a copy of a built installer
// (TarvoMenu.exe beside this program unless --template names another) that carries the
// new archive. With --zip-only it checks and writes the archive alone. Prints one
// summary line; refusals, warnings and progress go to standard error; on failure the
// last line is "ClassName: message" and the exit code is 1. A refused pack or a failed
// write leaves no file behind.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "rtl/command_line.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "rtl/format.h"
#include "tools/installer_image.h"
#include "tools/pack_check.h"
#include "tools/payload_packer.h"
#include "tools/report_errors.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::fprintf(stderr,
               "usage: pack_installer PACK_FOLDER OUTPUT.exe [--template INSTALLER.exe]\n"
               "       pack_installer PACK_FOLDER --zip-only ARCHIVE\n");
  return 2;
}

fs::path FsPath(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::vector<unsigned char> ReadAll(const std::string& path) {
  rtl::TFileStream in = rtl::TFileStream::OpenRead(path);
  std::vector<unsigned char> bytes(static_cast<size_t>(in.Size()));
  in.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

// Removes the scratch archive however the run ends.
struct TScratchFile {
  std::string path;
  ~TScratchFile() {
    std::error_code ignored;
    fs::remove(FsPath(path), ignored);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  std::string templatePath, zipPath;
  std::vector<std::string> operands;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--template" && i + 1 < args.size()) {
      templatePath = args[++i];
    } else if (args[i] == "--zip-only" && i + 1 < args.size()) {
      zipPath = args[++i];
    } else if (args[i].starts_with("--")) {
      return Usage();
    } else {
      operands.push_back(args[i]);
    }
  }
  bool zipOnly = !zipPath.empty();
  if (operands.size() != (zipOnly ? 1u : 2u) || (zipOnly && !templatePath.empty())) return Usage();
  const std::string& folder = operands[0];

  return tools::ReportErrors([&] {
    std::string outputPath = zipOnly ? zipPath : operands[1];
    size_t slash = outputPath.find_last_of("\\/");
    std::string outputFolder = slash == std::string::npos ? "." : outputPath.substr(0, slash + 1);
    if (tools::SameFile(outputFolder, folder)) {
      throw tools::EPackError(rtl::Format(
          "The output \"%s\" would be written into the pack folder, and the next pack would carry "
          "it; write it elsewhere",
          {outputPath}));
    }
    if (!zipOnly) {
      if (templatePath.empty()) {
        std::string programFolder = tools::ProgramFolder();
        bool backslashes = programFolder.find('\\') != std::string::npos;
        templatePath = programFolder + (backslashes ? "\\" : "/") + "TarvoMenu.exe";
      }
      // Refuse a template or an output that cannot work before the pack is read.
      tools::CheckInstallerTemplate(templatePath, outputPath);
    }
    tools::RequireSoundPack(folder, stderr);

    std::fprintf(stderr, "pack_installer: packing %s ...\n", folder.c_str());
    std::fflush(stderr);
    tools::TPackSummary summary;
    if (zipOnly) {
      summary = tools::PackFolder(folder, outputPath);
    } else {
      // The archive is made beside the output: a folder that refuses files fails here,
      // before the installer is copied.
      TScratchFile scratch{outputPath + ".menu.zip"};
      try {
        summary = tools::PackFolder(folder, scratch.path);
      } catch (const rtl::EFCreateError&) {
        throw rtl::EFCreateError(rtl::Format(rtl::kSFCreateError, {outputPath}));
      }
      std::fprintf(stderr, "pack_installer: writing %s ...\n", outputPath.c_str());
      std::fflush(stderr);
      tools::WriteInstaller(templatePath, outputPath, ReadAll(scratch.path));
    }
    std::printf("pack_installer: %u entries, %llu bytes packed into %llu (archive %llu bytes), %s\n",
                summary.entries, static_cast<unsigned long long>(summary.unpackedBytes),
                static_cast<unsigned long long>(summary.compressedBytes),
                static_cast<unsigned long long>(summary.archiveBytes), outputPath.c_str());
  });
}

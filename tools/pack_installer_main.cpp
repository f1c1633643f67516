// pack_installer PACK_FOLDER OUTPUT.exe [--template INSTALLER.exe] [--season SEASON.txt]
// pack_installer PACK_FOLDER --zip-only ARCHIVE
// Makes a season's installer from the add-on maker's pack folder without a compiler:
// checks the output, the template, the season and the pack before any work, packs the
// folder as the build does, and writes a copy of a built installer (TarvoMenu.exe beside
// this program unless --template names another) that carries the new archive and, with
// --season, the season's title, About document and version. With --zip-only it checks
// and writes the archive alone. Prints one summary line; refusals, notes and progress
// go to standard error; on failure the last line says what went wrong and what to do,
// and the exit code is 1 (2 for a wrong command line). A refused pack, a failed write or
// a stop from the console leaves no file behind.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "payload/payload_digest.h"
#include "rtl/command_line.h"
#include "rtl/format.h"
#include "rtl/sha256.h"
#include "rtl/utf_path.h"
#include "tools/console_session.h"
#include "tools/installer_image.h"
#include "tools/pack_check.h"
#include "tools/payload_packer.h"
#include "tools/report_errors.h"
#include "tools/season.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "pack_installer";

int Usage(const std::string& problem) {
  if (!problem.empty()) tools::WriteText(stderr, "pack_installer: " + problem + "\n");
  std::fprintf(stderr,
               "usage: pack_installer PACK_FOLDER OUTPUT.exe [--template INSTALLER.exe] [--season SEASON.txt]\n"
               "       pack_installer PACK_FOLDER --zip-only ARCHIVE\n");
  return 2;
}

void Note(const std::string& text) { tools::WriteText(stderr, "pack_installer: " + text + "\n"); }

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The template and this program would be unpacked into the player's game folder; the
// packer refuses any other installer it finds there by its resources.
void RefuseToolsInPack(const std::string& folder, const std::string& templatePath) {
  std::error_code ec;
  for (const fs::directory_entry& item : fs::directory_iterator(rtl::PathFromUtf8(folder), ec)) {
    std::string path = rtl::Utf8FromPath(item.path());
    const char* what = !templatePath.empty() && tools::SameFile(path, templatePath) ? "the installer template"
                       : tools::SameFile(path, tools::ProgramFile())               ? "this program"
                                                                                    : nullptr;
    if (what) {
      throw tools::EPackError(rtl::Format("The pack folder holds %s, \"%s\"; it would be unpacked into the player's "
                                          "game folder. Move it out of the pack folder",
                                          {what, path}));
    }
  }
}

std::string Hex4(uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

void PrintSummary(const tools::TPackSummary& summary, const std::string& output) {
  tools::WriteText(stdout, rtl::Format("pack_installer: %d entries, %d bytes packed into %d (archive %d bytes), %s\n",
                                       {summary.entries, summary.unpackedBytes, summary.compressedBytes,
                                        summary.archiveBytes, output}));
}

struct TArguments {
  std::string folder, output, templatePath, seasonPath, zipPath;
};

void Run(const TArguments& a) {
  bool zipOnly = !a.zipPath.empty();
  std::string output = zipOnly ? a.zipPath : a.output;
  if (tools::SameFile(FolderOf(output), a.folder)) {
    throw tools::EPackError(rtl::Format(
        "The output \"%s\" would be written into the pack folder, and the next pack would carry it; write it "
        "elsewhere",
        {output}));
  }
  if (zipOnly) {
    tools::CheckOutput(output, {});
    tools::RequireSoundPack(a.folder, stderr);
    RefuseToolsInPack(a.folder, {});
    Note(rtl::Format("packing %s ...", {a.folder}));
    tools::TPackSummary summary = tools::PackFolder(a.folder, output);
    PrintSummary(summary, output);
    return;
  }

  tools::RequireInstallerWriter();
  std::string templatePath = a.templatePath;
  if (templatePath.empty()) {
    std::string programFolder = tools::ProgramFolder();
    bool backslashes = programFolder.find('\\') != std::string::npos;
    templatePath = programFolder + (backslashes ? "\\" : "/") + "TarvoMenu.exe";
  }
  // Everything that can refuse the run does so before the long part starts.
  tools::CheckOutput(output, templatePath);
  tools::TTemplateInfo info = tools::InspectTemplate(templatePath);
  if (info.isSigned) {
    Note(rtl::Format("note: the template \"%s\" is signed. Its signature is not carried over: it covers bytes that "
                     "change. Sign the new installer once it is made",
                     {templatePath}));
  }
  if (info.menuLanguages.size() > 1 || (info.menuLanguages.size() == 1 && info.menuLanguages.front() != 0)) {
    std::string languages;
    for (uint16_t language : info.menuLanguages) languages += (languages.empty() ? "" : ", ") + Hex4(language);
    Note(rtl::Format("note: the template carries a payload in %d language(s) (%s); the new installer carries only "
                     "the new one, language-neutral",
                     {info.menuLanguages.size(), languages}));
  }
  std::vector<tools::TResourceEntry> entries;
  if (!a.seasonPath.empty()) {
    tools::TSeason season = tools::ReadSeason(a.seasonPath);
    std::vector<std::string> notes;
    entries = tools::SeasonResources(season, info.forms, *tools::SystemSeasonChecks(), notes);
    for (const std::string& note : notes) Note(note);
  }
  tools::RequireSoundPack(a.folder, stderr);
  RefuseToolsInPack(a.folder, templatePath);

  // Scratch files beside the output, so that the final rename stays on one disk. Ones
  // of the same names are what a run that was killed left behind.
  std::string partPath = output + ".unfinished";
  std::string archivePath = output + ".unfinished.zip";
  if (tools::InUseElsewhere(partPath) || tools::InUseElsewhere(archivePath)) {
    throw tools::EPackError(rtl::Format("Another run is writing \"%s\" right now. Wait for it to end, or name "
                                        "another output",
                                        {output}));
  }
  if (fs::exists(rtl::PathFromUtf8(partPath)) || fs::exists(rtl::PathFromUtf8(archivePath))) {
    Note(rtl::Format("removing \"%s\" and \"%s\", left by an earlier run that was stopped", {partPath, archivePath}));
    tools::RemoveQuietly(partPath);
    tools::RemoveQuietly(archivePath);
  }
  tools::TScratchGuard partGuard(partPath);
  tools::TScratchGuard archiveGuard(archivePath);
  tools::TToolFile::CreateScratch(partPath, output).Close();
  tools::TToolFile archive = tools::TToolFile::CreateScratch(archivePath, output);

  Note(rtl::Format("packing %s ...", {a.folder}));
  tools::TPackSummary summary = tools::PackFolderInto(a.folder, archive);
  archive.Close();
  Note(rtl::Format("writing %s ...", {output}));
  {
    tools::TFileView payload(archivePath);
    entries.push_back(tools::TResourceEntry::View(tools::kRtRcData, "MENU", payload.Data(), payload.Size(),
                                                  "the payload"));
    // The installer checks the staged archive against it before anything is written.
    rtl::TSha256 digest;
    digest.Update(payload.Data(), payload.Size());
    entries.push_back(tools::TResourceEntry::Named(tools::kRtRcData, payload::PayloadDigestResourceName("menu.zip"),
                                                   rtl::TSha256::Hex(digest.Finish()), "the payload's digest"));
    tools::WriteInstaller(templatePath, info, partPath, output, entries);
  }
  partGuard.Release();
  PrintSummary(summary, output);
}

}  // namespace

int main(int argc, char** argv) {
  tools::TConsoleSession session;
  std::vector<std::string> args = rtl::CommandLineArgs(argc, argv);
  TArguments a;
  std::vector<std::string> operands;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string* value = arg == "--template" ? &a.templatePath
                         : arg == "--season" ? &a.seasonPath
                         : arg == "--zip-only" ? &a.zipPath
                                               : nullptr;
    if (value) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return Usage(arg + " needs a file name after it");
      if (!value->empty()) return Usage(arg + " is given twice");
      *value = args[++i];
    } else if (arg.starts_with("-") && arg.size() > 1) {
      return Usage("unknown option \"" + arg + "\"; the options are --template, --season and --zip-only");
    } else {
      operands.push_back(arg);
    }
  }
  bool zipOnly = !a.zipPath.empty();
  for (const std::string& operand : operands) {
    if (operand.empty()) return Usage("an empty name was given; name the pack folder and the output");
  }
  std::string outputName = zipOnly ? a.zipPath : operands.size() > 1 ? operands[1] : std::string("x");
  if (outputName.back() == '\\' || outputName.back() == '/') {
    return Usage("the output \"" + outputName + "\" names a folder; name the file to write, such as " + outputName +
                 (zipOnly ? "menu.zip" : "TarvoMenu-2027.exe"));
  }
  if (zipOnly && (!a.templatePath.empty() || !a.seasonPath.empty())) {
    return Usage("--zip-only writes the archive alone; it takes no --template or --season");
  }
  if (operands.size() != (zipOnly ? 1u : 2u)) {
    return Usage(operands.empty() ? "" : "expected the pack folder and " +
                                             std::string(zipOnly ? "nothing else" : "the installer to write"));
  }
  a.folder = operands[0];
  if (!zipOnly) a.output = operands[1];
  return tools::ReportErrorsForMaker(kProgram, [&] { Run(a); });
}

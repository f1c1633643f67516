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
#include <optional>
#include <string>
#include <vector>

#include "payload/payload_digest.h"
#include "rtl/command_line.h"
#include "rtl/format.h"
#include "rtl/sha256.h"
#include "rtl/utf_path.h"
#include "tools/maker/installer_image.h"
#include "tools/maker/output_lock.h"
#include "tools/maker/season.h"
#include "tools/shared/console_session.h"
#include "tools/shared/pack_check.h"
#include "tools/shared/payload_packer.h"
#include "tools/shared/report_errors.h"
#include "tools/shared/tool_messages.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "pack_installer";
constexpr const char* kUsage =
    "usage: pack_installer PACK_FOLDER OUTPUT.exe [--template INSTALLER.exe] [--season SEASON.txt]\n"
    "       pack_installer PACK_FOLDER --zip-only ARCHIVE\n";

void Note(const std::string& text) { tools::WriteText(stderr, std::string(kProgram) + ": " + text + "\n"); }

int Usage(const std::string& problem) {
  if (!problem.empty()) Note(problem);
  std::fputs(kUsage, stderr);
  return 2;
}

struct TArguments {
  std::string folder, output, templatePath, seasonPath;
  bool zipOnly = false;
};

bool EndsWithSeparator(const std::string& path) { return path.ends_with('\\') || path.ends_with('/'); }

bool EndsWithExe(const std::string& path) {
  if (path.size() < 5) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return end == ".exe";
}

// Reads the command line (args[0] is the program). A wrong one gives nothing, and the
// problem to show above the usage lines (empty: the usage alone).
std::optional<TArguments> ParseArguments(const std::vector<std::string>& args, std::string& problem) {
  TArguments a;
  std::string zipPath;
  std::vector<std::string> operands;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string* value = arg == "--template"   ? &a.templatePath
                         : arg == "--season"   ? &a.seasonPath
                         : arg == "--zip-only" ? &zipPath
                                               : nullptr;
    if (value) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        problem = rtl::Format(tools::kSErrOptionNeedsFile, {arg});
        return std::nullopt;
      }
      if (!value->empty()) {
        problem = rtl::Format(tools::kSErrOptionTwice, {arg});
        return std::nullopt;
      }
      *value = args[++i];
    } else if (arg.starts_with("-") && arg.size() > 1) {
      problem = rtl::Format(tools::kSErrUnknownOption, {arg});
      return std::nullopt;
    } else {
      operands.push_back(arg);
    }
  }
  a.zipOnly = !zipPath.empty();
  for (const std::string& operand : operands) {
    if (operand.empty()) {
      problem = tools::kSErrEmptyName;
      return std::nullopt;
    }
  }
  const std::string* output = a.zipOnly ? &zipPath : operands.size() > 1 ? &operands[1] : nullptr;
  if (output && EndsWithSeparator(*output)) {
    problem =
        rtl::Format(tools::kSErrOutputNamesFolder, {*output, *output, a.zipOnly ? "menu.zip" : "TarvoMenu-2027.exe"});
    return std::nullopt;
  }
  // Players start the installer by its name; one without the ending would not run when
  // opened.
  if (!a.zipOnly && operands.size() == 2 && !EndsWithExe(operands[1])) {
    problem = rtl::Format(tools::kSErrOutputNotExe, {operands[1], operands[1]});
    return std::nullopt;
  }
  if (a.zipOnly && (!a.templatePath.empty() || !a.seasonPath.empty())) {
    problem = tools::kSErrZipOnlyAlone;
    return std::nullopt;
  }
  if (operands.size() != (a.zipOnly ? 1u : 2u)) {
    if (!operands.empty()) {
      problem = rtl::Format(tools::kSErrOperands, {a.zipOnly ? tools::kSOperandsZipOnly : tools::kSOperandsInstaller});
    }
    return std::nullopt;
  }
  a.folder = operands[0];
  a.output = a.zipOnly ? zipPath : operands[1];
  return a;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

void RefuseOutputInPack(const TArguments& a) {
  if (tools::SameFile(FolderOf(a.output), a.folder)) {
    throw tools::EPackError(rtl::Format(tools::kSErrOutputInPack, {a.output}));
  }
}

// The template and this program would be unpacked into the player's game folder; the
// packer refuses any other installer it finds there by its resources.
void RefuseToolsInPack(const std::string& folder, const std::string& templatePath) {
  std::error_code ec;
  for (const fs::directory_entry& item : fs::directory_iterator(rtl::PathFromUtf8(folder), ec)) {
    std::string path = rtl::Utf8FromPath(item.path());
    const char* what = !templatePath.empty() && tools::SameFile(path, templatePath) ? tools::kSTheTemplate
                       : tools::SameFile(path, tools::ProgramFile())                ? tools::kSThisProgram
                                                                                    : nullptr;
    if (what) throw tools::EPackError(rtl::Format(tools::kSErrToolInPack, {what, path}));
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

void PackArchiveOnly(const TArguments& a) {
  tools::CheckOutput(a.output, {});
  tools::TOutputLock lock(a.output);
  tools::RequireSoundPack(a.folder, stderr);
  RefuseToolsInPack(a.folder, {});
  Note(rtl::Format("packing %s ...", {a.folder}));
  PrintSummary(tools::PackFolder(a.folder, a.output), a.output);
}

std::string TemplatePath(const TArguments& a) {
  if (!a.templatePath.empty()) return a.templatePath;
  std::string programFolder = tools::ProgramFolder();
  bool backslashes = programFolder.find('\\') != std::string::npos;
  return programFolder + (backslashes ? "\\" : "/") + "TarvoMenu.exe";
}

// What the new installer will not carry over from the template.
void NoteTemplate(const tools::TTemplateInfo& info, const std::string& templatePath) {
  if (info.isSigned) Note(rtl::Format(tools::kSNoteSignedTemplate, {templatePath}));
  if (info.menuLanguages.size() > 1 || (info.menuLanguages.size() == 1 && info.menuLanguages.front() != 0)) {
    std::string languages;
    for (uint16_t language : info.menuLanguages) languages += (languages.empty() ? "" : ", ") + Hex4(language);
    Note(rtl::Format(tools::kSNoteTemplateLanguages, {info.menuLanguages.size(), languages}));
  }
}

std::vector<tools::TResourceEntry> SeasonEntries(const std::string& seasonPath, const tools::TTemplateInfo& info,
                                                 const std::string& output) {
  if (seasonPath.empty()) return {};
  tools::TSeason season = tools::ReadSeason(seasonPath);
  season.outputFile = output.substr(output.find_last_of("\\/") + 1);
  std::vector<std::string> notes;
  std::vector<tools::TResourceEntry> entries =
      tools::SeasonResources(season, info.forms, *tools::SystemSeasonChecks(), notes);
  for (const std::string& note : notes) Note(note);
  return entries;
}

// Scratch files of the same names are what a run that was killed left behind: the
// output's lock keeps every run that goes on away. (One still open is a run of an
// earlier version, which took no lock.)
void ClearScratch(const std::string& output, const std::string& partPath, const std::string& archivePath) {
  if (tools::InUseElsewhere(partPath) || tools::InUseElsewhere(archivePath)) {
    throw tools::EPackError(rtl::Format(tools::kSErrOutputBusy, {output}));
  }
  if (fs::exists(rtl::PathFromUtf8(partPath)) || fs::exists(rtl::PathFromUtf8(archivePath))) {
    Note(rtl::Format(tools::kSNoteLeftovers, {partPath, archivePath}));
    tools::RemoveQuietly(partPath);
    tools::RemoveQuietly(archivePath);
  }
}

// The payload, streamed from the scratch archive as the installer is written, and the
// digest the installer checks the staged archive against before anything is written.
void AddPayload(const std::string& archivePath, std::vector<tools::TResourceEntry>& entries) {
  tools::TToolFile archive = tools::TToolFile::OpenRead(archivePath);
  const uint64_t size = archive.Size();
  rtl::TSha256 digest;
  std::vector<char> block(1 << 20);
  for (uint64_t at = 0; at < size; at += block.size()) {
    tools::ThrowIfStopRequested();
    size_t count = static_cast<size_t>(std::min<uint64_t>(block.size(), size - at));
    archive.ReadExactly(at, block.data(), count);
    digest.Update(block.data(), count);
  }
  entries.push_back(
      tools::TResourceEntry::FromFile(tools::kRtRcData, "MENU", archivePath, static_cast<size_t>(size), "the payload"));
  entries.push_back(tools::TResourceEntry::Named(tools::kRtRcData, payload::PayloadDigestResourceName("menu.zip"),
                                                 rtl::TSha256::Hex(digest.Finish()), "the payload's digest"));
}

void MakeInstaller(const TArguments& a) {
  const std::string templatePath = TemplatePath(a);
  // Everything that can refuse the run does so before the long part starts; another run
  // for the same output first of all, before anything of its is touched.
  tools::CheckOutput(a.output, templatePath);
  tools::TOutputLock lock(a.output);
  tools::TTemplateInfo info = tools::InspectTemplate(templatePath);
  NoteTemplate(info, templatePath);
  std::vector<tools::TResourceEntry> entries = SeasonEntries(a.seasonPath, info, a.output);
  tools::RequireSoundPack(a.folder, stderr);
  RefuseToolsInPack(a.folder, templatePath);

  // Scratch files beside the output, so that the final rename stays on one disk.
  const std::string partPath = a.output + ".unfinished";
  const std::string archivePath = a.output + ".unfinished.zip";
  ClearScratch(a.output, partPath, archivePath);
  tools::TScratchGuard partGuard(partPath);
  tools::TScratchGuard archiveGuard(archivePath);
  tools::TToolFile::CreateScratch(partPath, a.output).Close();
  // Named as it is in messages: a full disk or a failing write is the scratch file's.
  tools::TToolFile archive = tools::TToolFile::CreateScratch(archivePath, archivePath);

  Note(rtl::Format("packing %s ...", {a.folder}));
  tools::TPackSummary summary = tools::PackFolderInto(a.folder, archive);
  archive.Close();
  Note(rtl::Format("writing %s ...", {a.output}));
  AddPayload(archivePath, entries);
  tools::WriteInstaller(templatePath, info, partPath, a.output, entries);
  partGuard.Release();
  PrintSummary(summary, a.output);
}

}  // namespace

int main(int argc, char** argv) {
  tools::TConsoleSession session;
  std::string problem;
  std::optional<TArguments> arguments = ParseArguments(rtl::CommandLineArgs(argc, argv), problem);
  if (!arguments) return Usage(problem);
  return tools::ReportErrorsForMaker(kProgram, [&] {
    RefuseOutputInPack(*arguments);
    if (arguments->zipOnly) {
      PackArchiveOnly(*arguments);
    } else {
      MakeInstaller(*arguments);
    }
  });
}

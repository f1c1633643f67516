#pragma once
// A copy of a built installer with other resources: the payload archive as MENU and,
// for a season, the main window's and the About window's descriptions and the version
// block. Reading, checking and writing programs is portable; on Windows the system's
// loader reads the new installer back too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/maker/season.h"
#include "tools/shared/pe_image.h"

namespace tools {

// The folder this program was started from, where the installer it was built with sits.
std::string ProgramFolder();
// This program's own file.
std::string ProgramFile();

// Whether two paths name the same file or folder, by identity rather than spelling
// (case, links, relative parts). False where either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// What the tools learn of a template before anything is written.
struct TTemplateInfo {
  TPeLayout layout;
  bool isSigned = false;
  std::vector<uint16_t> menuLanguages;  // the payload's languages, in directory order
  TSeasonTemplate forms;
};

// Reads and checks the template: a Windows program carrying both windows' descriptions.
// EPackError saying what it is instead and what to name.
TTemplateInfo InspectTemplate(const std::string& templatePath);

// Refuses, before any work, an output that cannot be written: its folder missing, a
// folder of that name, the template itself (by file identity), or an existing file
// that another program holds open or that is read-only. EPackError naming the output.
void CheckOutput(const std::string& outputPath, const std::string& templatePath);

// Whether another program (or another run of this one) has the file open.
bool InUseElsewhere(const std::string& path);

// Writes the installer into partPath (a scratch file that exists), then gives it
// outputPath's name: the template's bytes without its signature, with a new resource
// section that holds the template's other resources as they were and every entry
// language-neutral (its other languages removed), the symbol table's pointer kept
// right, the checksum recomputed, and every entry read back before the rename. Entries
// read from a file are streamed, so the memory taken does not grow with them. A failure leaves outputPath and the
// template as they were; the caller removes partPath.
void WriteInstaller(const std::string& templatePath, const TTemplateInfo& info, const std::string& partPath,
                    const std::string& outputPath, const std::vector<TResourceEntry>& entries);

// Every entry is in the file once, language-neutral, with exactly its bytes, as this
// reader rather than the system's reads the file. EPackError naming outputPath.
void VerifyEntries(const std::string& path, const std::string& outputPath, const std::vector<TResourceEntry>& entries);

// The system's loader takes the file as a program's resources and finds each entry
// there, language-neutral, with its bytes; nothing to ask where there is no such
// loader. EPackError naming outputPath.
void VerifyWithSystem(const std::string& path, const std::string& outputPath,
                      const std::vector<TResourceEntry>& entries);

// Every resource of that type and name in the file, one per language.
std::vector<TPeResource> ResourcesOf(const std::string& path, const TResourceEntry& entry);

// The system's measures for a season's checks.
std::unique_ptr<TSeasonSystem> SystemSeasonChecks();

}  // namespace tools

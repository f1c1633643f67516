#pragma once
// A copy of a built installer with another payload archive as its MENU resource. The
// platform part: Windows updates resources with its own functions; elsewhere there is
// no such function and the build option packs the payload in instead.
#include <string>
#include <vector>

namespace tools {

// Whether this system can write an installer (WriteInstaller does more than refuse).
bool CanWriteInstaller();

// The folder this program was started from, where the installer it was built with sits.
std::string ProgramFolder();

// Whether two paths name the same file or folder, by identity rather than spelling
// (case, links, relative parts). False where either does not exist.
bool SameFile(const std::string& a, const std::string& b);

// Refuses a template that is not one of these installers (no Windows program, no MENU
// payload or no TFORM1 form) and an output that is the template itself, by file
// identity, before anything is written. EPackError.
void CheckInstallerTemplate(const std::string& templatePath, const std::string& outputPath);

// Writes outputPath: the template with its language-neutral RCDATA MENU resource
// replaced by archive and MENU_SHA256 by the archive's digest, every other resource as
// it was. The new file is made under a
// temporary name beside outputPath and renamed over it only once it is complete and
// its MENU reads back as archive; a failure removes it and leaves outputPath and the
// template as they were.
void WriteInstaller(const std::string& templatePath, const std::string& outputPath,
                    const std::vector<unsigned char>& archive);

}  // namespace tools

// The portable part of writing installers: reading and checking program files.
#include <cstring>

#include "rtl/format.h"
#include "tools/console_session.h"
#include "tools/installer_image.h"
#include "tools/tool_messages.h"

namespace tools {
namespace {

constexpr uint16_t kNeutral = 0;

std::vector<TPeResource> Matching(const std::vector<TPeResource>& all, const TResourceEntry& entry) {
  return entry.name.empty() ? FindResources(all, entry.type, entry.id) : FindResources(all, entry.type, entry.name);
}

}  // namespace

TTemplateInfo InspectTemplate(const std::string& templatePath) {
  TToolFile file = TToolFile::OpenRead(templatePath);
  std::optional<TPeLayout> layout = ReadPeLayout(file);
  if (!layout) {
    throw EPackError(rtl::Format(kSErrTemplateNotProgram, {templatePath}));
  }
  TTemplateInfo info;
  info.layout = *layout;
  info.isSigned = layout->securitySize != 0;
  std::vector<TPeResource> all = ListResources(file, *layout);
  std::vector<TPeResource> main = FindResources(all, kRtRcData, "TFORM1");
  std::vector<TPeResource> about = FindResources(all, kRtRcData, "TOADDONECHFORM");
  if (main.empty() || about.empty()) {
    throw EPackError(rtl::Format(kSErrTemplateNotInstaller, {templatePath}));
  }
  for (const TPeResource& r : FindResources(all, kRtRcData, "MENU")) info.menuLanguages.push_back(r.language);
  // The system finds a form in whichever language comes first; so does the season.
  info.forms.mainForm = ReadResource(file, main.front());
  info.forms.aboutForm = ReadResource(file, about.front());
  std::vector<TPeResource> version = FindResources(all, kRtVersion, uint16_t{1});
  if (!version.empty()) info.forms.versionBlock = ReadResource(file, version.front());
  return info;
}

std::vector<TPeResource> ResourcesOf(const std::string& path, const TResourceEntry& entry) {
  TToolFile file = TToolFile::OpenRead(path);
  std::optional<TPeLayout> layout = ReadPeLayout(file);
  if (!layout) return {};
  return Matching(ListResources(file, *layout), entry);
}

// Used by the Windows writer after the update: every entry is there once, neutral, with
// exactly its bytes, as read from the file by this reader rather than the system's.
void VerifyEntries(const std::string& path, const std::string& outputPath, const std::vector<TResourceEntry>& entries) {
  TToolFile file = TToolFile::OpenRead(path);
  std::optional<TPeLayout> layout = ReadPeLayout(file);
  if (!layout) {
    throw EPackError(rtl::Format(kSErrInstallerDamaged, {outputPath}));
  }
  std::vector<TPeResource> all = ListResources(file, *layout);
  std::vector<char> block(1 << 20);
  for (const TResourceEntry& entry : entries) {
    ThrowIfStopRequested();
    std::vector<TPeResource> found = Matching(all, entry);
    bool same = found.size() == 1 && found.front().language == kNeutral && found.front().size == entry.size;
    for (uint64_t at = 0; same && at < entry.size; at += block.size()) {
      size_t count = static_cast<size_t>(std::min<uint64_t>(block.size(), entry.size - at));
      file.ReadExactly(found.front().fileOffset + at, block.data(), count);
      same = std::memcmp(block.data(), entry.data + at, count) == 0;
    }
    if (!same) {
      throw EPackError(rtl::Format(kSErrReadBack, {outputPath, entry.what, found.size()}));
    }
  }
}

}  // namespace tools

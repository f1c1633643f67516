// The portable part of writing installers: reading and checking program files.
#include <cstring>
#include <map>

#include "rtl/format.h"
#include "tools/maker/installer_image.h"
#include "tools/maker/pe_image_writer.h"
#include "tools/shared/console_session.h"
#include "tools/shared/tool_messages.h"

namespace tools {
namespace {

constexpr uint16_t kNeutral = 0;

std::vector<TPeResource> Matching(const std::vector<TPeResource>& all, const TResourceEntry& entry) {
  return entry.name.empty() ? FindResources(all, entry.type, entry.id) : FindResources(all, entry.type, entry.name);
}

bool Replaced(const TPeResource& r, const std::vector<TResourceEntry>& entries) {
  for (const TResourceEntry& e : entries) {
    if (r.type != e.type || !r.typeName.empty()) continue;
    if (e.name.empty() ? (r.name.empty() && r.id == e.id) : !FindResources({r}, e.type, e.name).empty()) return true;
  }
  return false;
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

namespace {
size_t entry_block_size(const std::vector<TResourceEntry>& entries) {
  for (const TResourceEntry& e : entries) {
    if (!e.data) return 1 << 20;
  }
  return 0;
}
}  // namespace

// Used by the writer after the update: every entry is there once, neutral, with
// exactly its bytes, as read from the file by this reader rather than the system's.
void VerifyEntries(const std::string& path, const std::string& outputPath, const std::vector<TResourceEntry>& entries) {
  TToolFile file = TToolFile::OpenRead(path);
  std::optional<TPeLayout> layout = ReadPeLayout(file);
  if (!layout) {
    throw EPackError(rtl::Format(kSErrInstallerDamaged, {outputPath}));
  }
  std::vector<TPeResource> all = ListResources(file, *layout);
  std::vector<char> block(1 << 20), source(entry_block_size(entries));
  for (const TResourceEntry& entry : entries) {
    ThrowIfStopRequested();
    std::vector<TPeResource> found = Matching(all, entry);
    bool same = found.size() == 1 && found.front().language == kNeutral && found.front().size == entry.size;
    std::optional<TToolFile> from;
    if (same && !entry.data) from.emplace(TToolFile::OpenRead(entry.file));
    for (uint64_t at = 0; same && at < entry.size; at += block.size()) {
      size_t count = static_cast<size_t>(std::min<uint64_t>(block.size(), entry.size - at));
      file.ReadExactly(found.front().fileOffset + at, block.data(), count);
      const char* expected = entry.data + at;
      if (from) {
        from->ReadExactly(at, source.data(), count);
        expected = source.data();
      }
      same = std::memcmp(block.data(), expected, count) == 0;
    }
    if (!same) {
      throw EPackError(rtl::Format(kSErrReadBack, {outputPath, entry.what, found.size()}));
    }
  }
}

}  // namespace tools

namespace tools {

void WriteInstaller(const std::string& templatePath, const TTemplateInfo& info, const std::string& partPath,
                    const std::string& outputPath, const std::vector<TResourceEntry>& entries) {
  {
    TToolFile in = TToolFile::OpenRead(templatePath);
    std::optional<TPeLayout> layout = ReadPeLayout(in);
    if (!layout) throw EPackError(rtl::Format(kSErrTemplateNotProgram, {templatePath}));
    // Every resource of the template that no entry replaces, as it was, then each
    // entry, language-neutral: each entry so ends with exactly one language whatever
    // the template carried.
    std::vector<TResourceItem> items;
    for (const TPeResource& r : ListResources(in, *layout)) {
      if (Replaced(r, entries)) continue;
      items.push_back({r.type, r.typeName, r.id, r.name, r.language, r.size, nullptr, &in, r.fileOffset});
    }
    std::map<std::string, TToolFile> sources;
    for (const TResourceEntry& e : entries) {
      if (!e.data && !sources.contains(e.file)) sources.emplace(e.file, TToolFile::OpenRead(e.file));
    }
    for (const TResourceEntry& e : entries) {
      if (e.size > 0xFFFFFFFFu) throw EPackError(rtl::Format(kSErrUpdateResources, {e.what, outputPath, "too large"}));
      TResourceItem item{e.type, {}, e.id, e.name, kNeutral, static_cast<uint32_t>(e.size), e.data};
      if (!e.data) item.file = &sources.at(e.file);
      items.push_back(std::move(item));
    }
    TToolFile part = TToolFile::OpenUpdate(partPath);
    WriteWithResources(in, *layout, std::move(items), part, outputPath);
    ThrowIfStopRequested();
    CarrySymbolTable(info.layout, part);
    std::optional<TPeLayout> written = ReadPeLayout(part);
    if (!written) throw EPackError(rtl::Format(kSErrInstallerDamaged, {outputPath}));
    WritePeChecksum(part, *written);
    part.Close();
  }
  VerifyEntries(partPath, outputPath, entries);
  VerifyWithSystem(partPath, outputPath, entries);
  ThrowIfStopRequested();
  CommitScratch(partPath, outputPath);
}

}  // namespace tools

#include "tools/shared/pe_image.h"

#include <algorithm>
#include <cstring>

#include "rtl/format.h"
#include "rtl/utf.h"
#include "tools/shared/tool_messages.h"

namespace tools {
namespace {

constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr int kSecurityDirectory = 4;
constexpr int kResourceDirectory = 2;
constexpr uint32_t kHighBit = 0x80000000u;
constexpr uint32_t kMaxDirectoryEntries = 4096;  // far beyond any installer's resources

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
           return upper(x) == upper(y);
         });
}

class TResourceWalker {
public:
  TResourceWalker(TToolFile& file, const TPeLayout& layout) : file_(file), layout_(layout) {
    base_ = FileOffset(layout.resourceRva);
  }

  void Walk(std::vector<TPeResource>& out) {
    if (layout_.resourceRva == 0 || layout_.resourceSize == 0) return;
    if (!base_) Bad();
    for (const TEntry& type : Entries(0)) {
      if (!type.directory) Bad();
      for (const TEntry& name : Entries(type.offset)) {
        if (!name.directory) Bad();
        for (const TEntry& language : Entries(name.offset)) {
          if (language.directory || language.named) Bad();
          unsigned char data[16];
          Read(language.offset, data, sizeof data);
          TPeResource r;
          r.type = type.named ? 0 : type.id;
          r.typeName = type.name;
          r.id = name.named ? 0 : name.id;
          r.name = name.name;
          r.language = language.id;
          r.size = U32(data + 4);
          std::optional<uint64_t> at = FileOffset(U32(data));
          if (!at || *at + r.size > file_.Size()) Bad();
          r.fileOffset = *at;
          out.push_back(std::move(r));
        }
      }
    }
  }

private:
  struct TEntry {
    bool named = false;
    uint16_t id = 0;
    std::string name;
    bool directory = false;
    uint32_t offset = 0;  // from the directory's start
  };

  [[noreturn]] void Bad() const { throw EPackError(rtl::Format(kSErrDamagedResources, {file_.Path()})); }

  std::optional<uint64_t> FileOffset(uint32_t rva) const {
    for (const TPeSection& s : layout_.sections) {
      uint32_t span = std::max(s.virtualSize, s.rawSize);
      if (rva >= s.virtualAddress && rva - s.virtualAddress < span && rva - s.virtualAddress < s.rawSize) {
        return uint64_t{s.rawOffset} + (rva - s.virtualAddress);
      }
    }
    return std::nullopt;
  }

  void Read(uint32_t offset, void* buffer, size_t count) {
    if (offset >= layout_.resourceSize || count > layout_.resourceSize - offset) Bad();
    if (file_.ReadAt(*base_ + offset, buffer, count) != count) Bad();
  }

  std::vector<TEntry> Entries(uint32_t offset) {
    // Each directory is read once; one seen again means a loop.
    if (std::find(seen_.begin(), seen_.end(), offset) != seen_.end()) Bad();
    seen_.push_back(offset);
    unsigned char head[16];
    Read(offset, head, sizeof head);
    uint32_t count = uint32_t{U16(head + 12)} + U16(head + 14);
    if (count > kMaxDirectoryEntries) Bad();
    std::vector<unsigned char> raw(size_t{8} * count);
    if (count) Read(offset + 16, raw.data(), raw.size());
    std::vector<TEntry> entries(count);
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t name = U32(&raw[size_t{8} * i]);
      uint32_t target = U32(&raw[size_t{8} * i + 4]);
      TEntry& e = entries[i];
      e.named = (name & kHighBit) != 0;
      if (e.named) {
        unsigned char length[2];
        Read(name & ~kHighBit, length, 2);
        std::u16string text(U16(length), u'\0');
        std::vector<unsigned char> chars(2 * text.size());
        if (!chars.empty()) Read((name & ~kHighBit) + 2, chars.data(), chars.size());
        for (size_t c = 0; c < text.size(); ++c) text[c] = static_cast<char16_t>(U16(&chars[2 * c]));
        e.name = rtl::Utf16ToUtf8(text);
      } else {
        e.id = static_cast<uint16_t>(name);
      }
      e.directory = (target & kHighBit) != 0;
      e.offset = target & ~kHighBit;
    }
    return entries;
  }

  TToolFile& file_;
  const TPeLayout& layout_;
  std::optional<uint64_t> base_;
  std::vector<uint32_t> seen_;
};

}  // namespace

std::optional<TPeLayout> ReadPeLayout(TToolFile& file) {
  unsigned char dos[64];
  if (file.ReadAt(0, dos, sizeof dos) != sizeof dos || dos[0] != 'M' || dos[1] != 'Z') return std::nullopt;
  TPeLayout layout;
  layout.peOffset = U32(dos + 0x3C);
  unsigned char coff[24];
  if (layout.peOffset > (1u << 20) || file.ReadAt(layout.peOffset, coff, sizeof coff) != sizeof coff ||
      U32(coff) != kPeSignature) {
    return std::nullopt;
  }
  uint16_t sectionCount = U16(coff + 6);
  layout.symbolTable = U32(coff + 12);
  uint16_t optionalBytes = U16(coff + 20);
  std::vector<unsigned char> optional(optionalBytes);
  if (optionalBytes < 96 || file.ReadAt(layout.peOffset + 24, optional.data(), optional.size()) != optional.size()) {
    return std::nullopt;
  }
  uint16_t magic = U16(optional.data());
  if (magic != kPe32Magic && magic != kPe32PlusMagic) return std::nullopt;
  layout.checksumOffset = layout.peOffset + 24 + 64;
  layout.optionalOffset = layout.peOffset + 24;
  layout.sectionAlignment = U32(&optional[32]);
  layout.fileAlignment = U32(&optional[36]);
  size_t directories = magic == kPe32PlusMagic ? 112 : 96;
  size_t directoryCount = optionalBytes >= directories ? U32(&optional[directories - 4]) : 0;
  layout.directoriesOffset = static_cast<uint32_t>(layout.optionalOffset + directories);
  layout.directoryCount = static_cast<uint32_t>(
      std::min<size_t>(directoryCount, optionalBytes >= directories ? (optionalBytes - directories) / 8 : 0));
  auto entry = [&](int index) -> const unsigned char* {
    size_t at = directories + 8 * static_cast<size_t>(index);
    return static_cast<size_t>(index) < directoryCount && at + 8 <= optional.size() ? &optional[at] : nullptr;
  };
  if (const unsigned char* e = entry(kResourceDirectory)) {
    layout.resourceRva = U32(e);
    layout.resourceSize = U32(e + 4);
  }
  if (const unsigned char* e = entry(kSecurityDirectory)) {
    layout.securityEntryOffset =
        static_cast<uint32_t>(layout.peOffset + 24 + directories + size_t{8} * kSecurityDirectory);
    layout.securityOffset = U32(e);
    layout.securitySize = U32(e + 4);
  }
  std::vector<unsigned char> table(size_t{40} * sectionCount);
  uint64_t tableAt = uint64_t{layout.peOffset} + 24 + optionalBytes;
  layout.sectionTableOffset = static_cast<uint32_t>(tableAt);
  if (!table.empty() && file.ReadAt(tableAt, table.data(), table.size()) != table.size()) return std::nullopt;
  for (uint16_t i = 0; i < sectionCount; ++i) {
    const unsigned char* s = &table[size_t{40} * i];
    TPeSection section{U32(s + 12), U32(s + 8), U32(s + 20), U32(s + 16), U32(s + 36)};
    if (section.rawSize)
      layout.sectionsEnd = std::max(layout.sectionsEnd, uint64_t{section.rawOffset} + section.rawSize);
    layout.sections.push_back(section);
  }
  return layout;
}

std::vector<TPeResource> ListResources(TToolFile& file, const TPeLayout& layout) {
  std::vector<TPeResource> all;
  TResourceWalker(file, layout).Walk(all);
  return all;
}

std::vector<TPeResource> FindResources(const std::vector<TPeResource>& all, uint16_t type, const std::string& name) {
  std::vector<TPeResource> found;
  for (const TPeResource& r : all) {
    if (r.type == type && r.id == 0 && SameName(r.name, name)) found.push_back(r);
  }
  return found;
}

std::vector<TPeResource> FindResources(const std::vector<TPeResource>& all, uint16_t type, uint16_t id) {
  std::vector<TPeResource> found;
  for (const TPeResource& r : all) {
    if (r.type == type && r.id == id && r.name.empty()) found.push_back(r);
  }
  return found;
}

std::string ReadResource(TToolFile& file, const TPeResource& resource) {
  std::string bytes(resource.size, '\0');
  file.ReadExactly(resource.fileOffset, bytes.data(), bytes.size());
  return bytes;
}

bool IsAddonInstaller(const std::string& path) {
  TToolFile file = TToolFile::OpenRead(path);
  std::optional<TPeLayout> layout = ReadPeLayout(file);
  if (!layout) return false;
  try {
    std::vector<TPeResource> all = ListResources(file, *layout);
    return !FindResources(all, kRtRcData, "MENU").empty() || !FindResources(all, kRtRcData, "TFORM1").empty();
  } catch (const EPackError&) {
    return false;  // resources past repair carry nothing the system could find either
  }
}

bool RemoveSignature(TToolFile& file, const TPeLayout& layout) {
  if (layout.securityEntryOffset == 0 || (layout.securityOffset == 0 && layout.securitySize == 0)) return false;
  unsigned char zero[8] = {};
  file.WriteAt(layout.securityEntryOffset, zero, sizeof zero);
  // The table sits at the file's end, after everything the loader maps; only there can
  // it go without moving anything else.
  uint64_t size = file.Size();
  if (layout.securityOffset >= layout.sectionsEnd &&
      uint64_t{layout.securityOffset} + layout.securitySize >= size - 8 && layout.securityOffset < size) {
    file.Truncate(layout.securityOffset);
  }
  return true;
}

uint32_t PeChecksum(TToolFile& file, const TPeLayout& layout) {
  constexpr size_t kBlock = 1 << 20;  // even, so words never straddle two blocks
  std::vector<unsigned char> block(kBlock);
  uint64_t size = file.Size();
  uint64_t sum = 0;
  for (uint64_t at = 0; at < size; at += kBlock) {
    size_t got = static_cast<size_t>(std::min<uint64_t>(kBlock, size - at));
    file.ReadExactly(at, block.data(), got);
    if (got % 2) block[got++] = 0;
    // The checksum field itself counts as zero.
    for (uint64_t field = layout.checksumOffset; field < uint64_t{layout.checksumOffset} + 4; ++field) {
      if (field >= at && field < at + got) block[field - at] = 0;
    }
    for (size_t i = 0; i < got; i += 2) sum += U16(&block[i]);
  }
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint32_t>(sum + size);
}

void WritePeChecksum(TToolFile& file, const TPeLayout& layout) {
  unsigned char bytes[4];
  Put32(bytes, PeChecksum(file, layout));
  file.WriteAt(layout.checksumOffset, bytes, sizeof bytes);
}

void CarrySymbolTable(const TPeLayout& before, TToolFile& updated) {
  if (before.symbolTable == 0 || before.symbolTable < before.sectionsEnd) return;
  std::optional<TPeLayout> after = ReadPeLayout(updated);
  if (!after) return;
  uint64_t moved = after->sectionsEnd + (before.symbolTable - before.sectionsEnd);
  if (moved == after->symbolTable || moved >= updated.Size() || moved > 0xFFFFFFFFu) return;
  unsigned char bytes[4];
  Put32(bytes, static_cast<uint32_t>(moved));
  updated.WriteAt(after->peOffset + 12, bytes, sizeof bytes);
}

}  // namespace tools

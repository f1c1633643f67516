#include "tools/maker/pe_image_writer.h"

#include <algorithm>
#include <cstring>

#include "rtl/format.h"
#include "rtl/utf.h"
#include "tools/shared/console_session.h"
#include "tools/shared/tool_messages.h"

namespace tools {
namespace {

constexpr uint32_t kNamedBit = 0x80000000u;
constexpr uint32_t kDiscardable = 0x02000000u;  // IMAGE_SCN_MEM_DISCARDABLE
constexpr int kSecurityDirectory = 4;
constexpr int kResourceDirectory = 2;
constexpr size_t kCopyBlock = 1 << 20;
// What the resource update functions fill the gaps after each resource and at the
// section's end with; written the same here so that both ways give one file.
constexpr char kFiller[] = "PADDINGXXPADDING";
constexpr size_t kFillerLength = sizeof kFiller - 1;

void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

uint64_t AlignUp(uint64_t value, uint32_t alignment) {
  return alignment ? (value + alignment - 1) / alignment * alignment : value;
}

// A directory level's key: names first, by their UTF-16 code units, then numbers.
struct TKey {
  bool named = false;
  std::u16string name;
  uint16_t id = 0;
  bool operator<(const TKey& o) const {
    if (named != o.named) return named;
    return named ? name < o.name : id < o.id;
  }
  bool operator==(const TKey& o) const { return named == o.named && (named ? name == o.name : id == o.id); }
};

TKey TypeKey(const TResourceItem& r) {
  return r.typeName.empty() ? TKey{false, {}, r.type} : TKey{true, rtl::Utf8ToUtf16(r.typeName), 0};
}
TKey NameKey(const TResourceItem& r) {
  return r.name.empty() ? TKey{false, {}, r.id} : TKey{true, rtl::Utf8ToUtf16(r.name), 0};
}

void PutDirectoryHeader(std::string& head, size_t at, uint16_t named, uint16_t numbered) {
  // Characteristics and time stamp stay zero; version 4.0, as the update functions write.
  Put16(head, at + 8, 4);
  Put16(head, at + 12, named);
  Put16(head, at + 14, numbered);
}

[[noreturn]] void CannotReplace(const std::string& outputPath, const std::string& why) {
  throw EPackError(rtl::Format(kSErrUpdateResources, {"the resources", outputPath, why}));
}

void CopyRange(TToolFile& in, uint64_t from, uint64_t count, TToolFile& out, uint64_t to) {
  std::vector<char> block(static_cast<size_t>(std::min<uint64_t>(kCopyBlock, std::max<uint64_t>(count, 1))));
  for (uint64_t done = 0; done < count;) {
    ThrowIfStopRequested();
    size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), count - done));
    in.ReadExactly(from + done, block.data(), n);
    out.WriteAt(to + done, block.data(), n);
    done += n;
  }
}

void WriteFiller(TToolFile& out, uint64_t at, uint64_t count) {
  std::string filler;
  for (uint64_t done = 0; done < count;) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(kCopyBlock, count - done));
    if (filler.size() < n) {
      filler.clear();
      while (filler.size() < n) filler.append(kFiller, kFillerLength);
    }
    out.WriteAt(at + done, filler.data(), n);
    done += n;
  }
}

}  // namespace

TResourceLayout LayOutResources(std::vector<TResourceItem>& items, uint32_t sectionRva) {
  std::stable_sort(items.begin(), items.end(), [](const TResourceItem& a, const TResourceItem& b) {
    TKey ta = TypeKey(a), tb = TypeKey(b);
    if (!(ta == tb)) return ta < tb;
    TKey na = NameKey(a), nb = NameKey(b);
    if (!(na == nb)) return na < nb;
    return a.language < b.language;
  });
  // The tree's shape: for each type its names, for each name its languages.
  struct TName {
    TKey key;
    std::vector<size_t> items;
  };
  struct TType {
    TKey key;
    std::vector<TName> names;
  };
  std::vector<TType> types;
  for (size_t i = 0; i < items.size(); ++i) {
    TKey type = TypeKey(items[i]), name = NameKey(items[i]);
    if (types.empty() || !(types.back().key == type)) types.push_back({type, {}});
    if (types.back().names.empty() || !(types.back().names.back().key == name))
      types.back().names.push_back({name, {}});
    types.back().names.back().items.push_back(i);
  }
  size_t nameCount = 0, stringBytes = 0;
  for (const TType& t : types) {
    nameCount += t.names.size();
    if (t.key.named) stringBytes += 2 + 2 * t.key.name.size();
    for (const TName& n : t.names) {
      if (n.key.named) stringBytes += 2 + 2 * n.key.name.size();
    }
  }
  const size_t namesAt = 16 + 8 * types.size();
  const size_t languagesAt = namesAt + 16 * types.size() + 8 * nameCount;
  const size_t entriesAt = languagesAt + 16 * nameCount + 8 * items.size();
  const size_t stringsAt = entriesAt + 16 * items.size();
  const size_t dataAt = stringsAt + AlignUp(stringBytes, 4);

  TResourceLayout layout;
  std::string& head = layout.head;
  head.assign(dataAt, '\0');
  layout.dataOffsets.resize(items.size());
  uint64_t data = dataAt;
  for (size_t i = 0; i < items.size(); ++i) {
    layout.dataOffsets[i] = static_cast<uint32_t>(data);
    data = AlignUp(data + items[i].size, 4);
  }
  layout.totalSize = static_cast<uint32_t>(data);

  size_t nameTable = namesAt, languageTable = languagesAt, entry = entriesAt, string = stringsAt;
  auto putString = [&](const std::u16string& text) {
    uint32_t at = static_cast<uint32_t>(string);
    Put16(head, string, static_cast<uint16_t>(text.size()));
    for (size_t c = 0; c < text.size(); ++c) Put16(head, string + 2 + 2 * c, static_cast<uint16_t>(text[c]));
    string += 2 + 2 * text.size();
    return at | kNamedBit;
  };
  auto counts = [](const auto& list) {
    uint16_t named = 0;
    for (const auto& e : list) named += e.key.named ? 1 : 0;
    return std::pair<uint16_t, uint16_t>{named, static_cast<uint16_t>(list.size() - named)};
  };
  auto [namedTypes, numberedTypes] = counts(types);
  PutDirectoryHeader(head, 0, namedTypes, numberedTypes);
  size_t item = 0;
  for (size_t t = 0; t < types.size(); ++t) {
    const TType& type = types[t];
    Put32(head, 16 + 8 * t, type.key.named ? putString(type.key.name) : type.key.id);
    Put32(head, 16 + 8 * t + 4, static_cast<uint32_t>(nameTable) | kNamedBit);
    auto [namedNames, numberedNames] = counts(type.names);
    PutDirectoryHeader(head, nameTable, namedNames, numberedNames);
    for (size_t n = 0; n < type.names.size(); ++n) {
      const TName& name = type.names[n];
      size_t at = nameTable + 16 + 8 * n;
      Put32(head, at, name.key.named ? putString(name.key.name) : name.key.id);
      Put32(head, at + 4, static_cast<uint32_t>(languageTable) | kNamedBit);
      PutDirectoryHeader(head, languageTable, 0, static_cast<uint16_t>(name.items.size()));
      for (size_t l = 0; l < name.items.size(); ++l, ++item) {
        Put32(head, languageTable + 16 + 8 * l, items[item].language);
        Put32(head, languageTable + 16 + 8 * l + 4, static_cast<uint32_t>(entry));
        Put32(head, entry, sectionRva + layout.dataOffsets[item]);
        Put32(head, entry + 4, items[item].size);
        entry += 16;  // code page and reserved stay zero
      }
      languageTable += 16 + 8 * name.items.size();
    }
    nameTable += 16 + 8 * type.names.size();
  }
  return layout;
}

void WriteWithResources(TToolFile& in, const TPeLayout& layout, std::vector<TResourceItem> items, TToolFile& out,
                        const std::string& outputPath) {
  // The section that holds the resources, and the sections after it in the image.
  const TPeSection* resources = nullptr;
  size_t resourceIndex = 0;
  for (size_t i = 0; i < layout.sections.size(); ++i) {
    if (layout.resourceRva != 0 && layout.sections[i].virtualAddress == layout.resourceRva) {
      resources = &layout.sections[i];
      resourceIndex = i;
    }
  }
  if (!resources || resources->rawSize == 0) CannotReplace(outputPath, "the template keeps no resource section");
  const TPeSection& old = *resources;
  const uint32_t sectionAlignment = std::max<uint32_t>(layout.sectionAlignment, 1);
  const uint32_t fileAlignment = std::max<uint32_t>(layout.fileAlignment, 1);

  uint64_t itemBytes = 0;
  for (const TResourceItem& r : items) itemBytes += r.size;
  if (itemBytes > 0xF0000000u) CannotReplace(outputPath, "the resources would pass 4 GiB");
  TResourceLayout laid = LayOutResources(items, old.virtualAddress);
  const uint64_t newVirtual = AlignUp(laid.totalSize, sectionAlignment);
  const uint64_t newRaw = AlignUp(laid.totalSize, fileAlignment);

  // Sections after the resources, in the image and in the file, move as one block.
  uint64_t oldNextVa = 0, oldNextRaw = 0;
  bool anyAfter = false;
  for (size_t i = 0; i < layout.sections.size(); ++i) {
    if (i == resourceIndex) continue;
    const TPeSection& s = layout.sections[i];
    if (s.virtualAddress < old.virtualAddress) {
      if (s.rawSize && s.rawOffset >= old.rawOffset) CannotReplace(outputPath, "its sections are out of order");
      continue;
    }
    if (s.rawSize && s.rawOffset < old.rawOffset) CannotReplace(outputPath, "its sections are out of order");
    // Only what the program never addresses at run time may move in the image: the
    // relocations and other discardable sections.
    if (!(s.characteristics & kDiscardable)) CannotReplace(outputPath, "its resources are not its last section");
    oldNextVa = anyAfter ? std::min<uint64_t>(oldNextVa, s.virtualAddress) : s.virtualAddress;
    if (s.rawSize) oldNextRaw = oldNextRaw ? std::min<uint64_t>(oldNextRaw, s.rawOffset) : s.rawOffset;
    anyAfter = true;
  }
  const uint64_t oldRawEnd = uint64_t{old.rawOffset} + old.rawSize;
  if (!oldNextRaw) oldNextRaw = std::max<uint64_t>(oldRawEnd, layout.sectionsEnd);
  const int64_t vaShift =
      anyAfter ? static_cast<int64_t>(old.virtualAddress + newVirtual) - static_cast<int64_t>(oldNextVa) : 0;
  const int64_t rawShift = static_cast<int64_t>(old.rawOffset + newRaw) - static_cast<int64_t>(oldNextRaw);

  // What follows the sections (a symbol table, other data) comes along; a signature at
  // the end does not: it covers bytes that change.
  uint64_t end = in.Size();
  bool signedAtEnd = layout.securitySize != 0 && layout.securityOffset >= layout.sectionsEnd &&
                     uint64_t{layout.securityOffset} + layout.securitySize >= end - std::min<uint64_t>(end, 8) &&
                     layout.securityOffset < end;
  if (signedAtEnd) end = layout.securityOffset;

  out.Truncate(0);
  // The headers and every section before the resources, as they are.
  CopyRange(in, 0, old.rawOffset, out, 0);

  // The resource section: its tables, then each resource with its padding, then the filler.
  out.WriteAt(old.rawOffset, laid.head.data(), laid.head.size());
  std::vector<char> block;
  for (size_t i = 0; i < items.size(); ++i) {
    const TResourceItem& r = items[i];
    uint64_t at = uint64_t{old.rawOffset} + laid.dataOffsets[i];
    if (r.data) {
      out.WriteAt(at, r.data, r.size);
    } else if (r.file) {
      CopyRange(*r.file, r.offset, r.size, out, at);
    }
    uint64_t padding = AlignUp(r.size, 4) - r.size;
    if (padding) out.WriteAt(at + r.size, kFiller, static_cast<size_t>(padding));
  }
  WriteFiller(out, uint64_t{old.rawOffset} + laid.totalSize, newRaw - laid.totalSize);

  // The rest of the file, moved by the change in the section's raw size.
  const uint64_t newNextRaw = oldNextRaw + rawShift;
  if (end > oldNextRaw) CopyRange(in, oldNextRaw, end - oldNextRaw, out, newNextRaw);

  // The headers' account of the change.
  std::vector<unsigned char> table(size_t{40} * layout.sections.size());
  if (!table.empty()) in.ReadExactly(layout.sectionTableOffset, table.data(), table.size());
  uint64_t imageEnd = 0;
  for (size_t i = 0; i < layout.sections.size(); ++i) {
    unsigned char* s = &table[40 * i];
    const TPeSection& section = layout.sections[i];
    uint64_t va = section.virtualAddress, virtualSize = section.virtualSize;
    if (i == resourceIndex) {
      virtualSize = newVirtual;
      Put32(s + 8, static_cast<uint32_t>(newVirtual));
      Put32(s + 16, static_cast<uint32_t>(newRaw));
    } else if (section.virtualAddress > old.virtualAddress) {
      va = static_cast<uint64_t>(static_cast<int64_t>(va) + vaShift);
      Put32(s + 12, static_cast<uint32_t>(va));
      if (section.rawSize) Put32(s + 20, static_cast<uint32_t>(static_cast<int64_t>(section.rawOffset) + rawShift));
    }
    imageEnd = std::max(imageEnd, va + AlignUp(std::max<uint64_t>(virtualSize, 1), sectionAlignment));
  }
  if (!table.empty()) out.WriteAt(layout.sectionTableOffset, table.data(), table.size());

  unsigned char optional[60];
  in.ReadExactly(layout.optionalOffset, optional, sizeof optional);
  uint32_t initialized =
      U32(optional + 8) + static_cast<uint32_t>(newRaw) - static_cast<uint32_t>(AlignUp(old.rawSize, fileAlignment));
  Put32(optional + 8, initialized);
  Put32(optional + 56, static_cast<uint32_t>(imageEnd));
  out.WriteAt(layout.optionalOffset + 8, optional + 8, 4);
  out.WriteAt(layout.optionalOffset + 56, optional + 56, 4);

  std::vector<unsigned char> directories(size_t{8} * layout.directoryCount);
  if (!directories.empty()) in.ReadExactly(layout.directoriesOffset, directories.data(), directories.size());
  for (uint32_t d = 0; d < layout.directoryCount; ++d) {
    unsigned char* e = &directories[size_t{8} * d];
    uint32_t rva = U32(e);
    if (d == kSecurityDirectory) {
      std::memset(e, 0, 8);
    } else if (d == kResourceDirectory) {
      Put32(e + 4, laid.totalSize);
    } else if (rva > old.virtualAddress && anyAfter) {
      Put32(e, static_cast<uint32_t>(static_cast<int64_t>(rva) + vaShift));
    }
  }
  if (!directories.empty()) out.WriteAt(layout.directoriesOffset, directories.data(), directories.size());
}

}  // namespace tools

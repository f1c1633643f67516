#include "tests/tools/test_pe.h"

#include <map>

namespace tools_test {
namespace {

constexpr uint32_t kSectionRva = 0x1000;
constexpr uint32_t kHeadersSize = 0x200;
constexpr uint32_t kFileAlignment = 0x200;

void Put16(std::string& s, size_t at, uint32_t v) {
  s[at] = static_cast<char>(v);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, size_t at, uint32_t v) {
  Put16(s, at, v & 0xFFFF);
  Put16(s, at + 2, v >> 16);
}
void Add16(std::string& s, uint32_t v) {
  s.append(2, '\0');
  Put16(s, s.size() - 2, v);
}
void Add32(std::string& s, uint32_t v) {
  s.append(4, '\0');
  Put32(s, s.size() - 4, v);
}
uint32_t Align(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

// The resource tree: type, name, language, the usual three levels, named entries first.
std::string ResourceSection(const std::vector<TTestResource>& resources) {
  using TKey = std::pair<bool, std::string>;  // (numbered, name or number)
  auto keyOf = [](bool numbered, const std::string& name, uint16_t id) {
    return TKey{numbered, numbered ? std::string(5 - std::to_string(id).size(), '0') + std::to_string(id) : name};
  };
  std::map<TKey, std::map<TKey, std::map<uint16_t, const TTestResource*>>> tree;
  for (const TTestResource& r : resources) {
    tree[keyOf(true, {}, r.type)][keyOf(r.name.empty(), r.name, r.id)][r.language] = &r;
  }
  // Layout: directories, then data entries, then strings, then data.
  std::string dirs, entries, strings, data;
  struct TPatch {
    size_t at;
    int kind;  // 0 directory offset in dirs, 1 data entry index, 2 string index
    size_t target;
  };
  std::vector<TPatch> patches;
  std::vector<std::string> names;
  std::vector<const TTestResource*> leaves;
  auto directory = [&](auto& children, auto&& onChild) {
    size_t at = dirs.size();
    dirs.append(16, '\0');
    size_t named = 0;
    for (auto& [key, child] : children) named += key.first ? 0 : 1;
    Put16(dirs, at + 12, static_cast<uint32_t>(named));
    Put16(dirs, at + 14, static_cast<uint32_t>(children.size() - named));
    size_t first = dirs.size();
    dirs.append(8 * children.size(), '\0');
    size_t i = 0;
    for (auto& [key, child] : children) {
      size_t entry = first + 8 * i++;
      if (key.first) {
        Put32(dirs, entry, static_cast<uint32_t>(std::stoul(key.second)));
      } else {
        patches.push_back({entry, 2, names.size()});
        names.push_back(key.second);
      }
      onChild(entry, child);
    }
    return at;
  };
  // Depth first: the reader follows offsets, so the order of the directories is free.
  directory(tree, [&](size_t typeEntry, auto& byName) {
    size_t sub = directory(byName, [&](size_t nameEntry, auto& byLanguage) {
      std::map<TKey, const TTestResource*> languages;
      for (auto& [language, leaf] : byLanguage) languages[keyOf(true, {}, language)] = leaf;
      size_t leafDir = directory(languages, [&](size_t languageEntry, const TTestResource* leaf) {
        patches.push_back({languageEntry + 4, 1, leaves.size()});
        leaves.push_back(leaf);
      });
      Put32(dirs, nameEntry + 4, 0x80000000u | static_cast<uint32_t>(leafDir));
    });
    Put32(dirs, typeEntry + 4, 0x80000000u | static_cast<uint32_t>(sub));
  });
  size_t entriesAt = dirs.size();
  size_t stringsAt = entriesAt + 16 * leaves.size();
  std::vector<size_t> nameOffsets;
  for (const std::string& n : names) {
    nameOffsets.push_back(stringsAt + strings.size());
    Add16(strings, static_cast<uint32_t>(n.size()));
    for (char c : n) Add16(strings, static_cast<unsigned char>(c));
  }
  size_t dataAt = Align(static_cast<uint32_t>(stringsAt + strings.size()), 8);
  for (const TTestResource* leaf : leaves) {
    Add32(entries, static_cast<uint32_t>(kSectionRva + dataAt + data.size()));
    Add32(entries, static_cast<uint32_t>(leaf->bytes.size()));
    Add32(entries, 0);
    Add32(entries, 0);
    data += leaf->bytes;
    data.append(Align(static_cast<uint32_t>(data.size()), 8) - data.size(), '\0');
  }
  for (const TPatch& p : patches) {
    if (p.kind == 1) Put32(dirs, p.at, static_cast<uint32_t>(entriesAt + 16 * p.target));
    if (p.kind == 2) Put32(dirs, p.at, 0x80000000u | static_cast<uint32_t>(nameOffsets[p.target]));
  }
  std::string section = dirs + entries + strings;
  section.append(dataAt - section.size(), '\0');
  return section + data;
}

}  // namespace

std::string MakePeImage(const std::vector<TTestResource>& resources, const TTestPeOptions& options) {
  std::string rsrc = ResourceSection(resources);
  uint32_t rawSize = Align(static_cast<uint32_t>(rsrc.size()), kFileAlignment);
  std::string file(kHeadersSize, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  Put32(file, 0x3C, 0x40);
  size_t pe = 0x40;
  Put32(file, pe, 0x00004550);
  Put16(file, pe + 4, options.pe32Plus ? 0x8664 : 0x14C);
  Put16(file, pe + 6, options.after.empty() ? 1 : 2);
  uint32_t optionalBytes = options.pe32Plus ? 240 : 224;
  Put16(file, pe + 20, optionalBytes);
  Put16(file, pe + 22, 0x0022);
  size_t opt = pe + 24;
  Put16(file, opt, options.pe32Plus ? 0x20B : 0x10B);
  Put32(file, opt + 32, 0x1000);  // section alignment
  Put32(file, opt + 36, kFileAlignment);
  Put32(file, opt + 56, kSectionRva + Align(static_cast<uint32_t>(rsrc.size()), 0x1000));  // image size
  Put32(file, opt + 60, kHeadersSize);
  Put16(file, opt + 68, 2);  // GUI subsystem
  size_t directories = opt + (options.pe32Plus ? 112 : 96);
  Put32(file, directories - 4, 16);
  Put32(file, directories + 8 * 2, kSectionRva);
  Put32(file, directories + 8 * 2 + 4, static_cast<uint32_t>(rsrc.size()));
  size_t section = opt + optionalBytes;
  file.replace(section, 5, ".rsrc");
  Put32(file, section + 8, static_cast<uint32_t>(rsrc.size()));
  Put32(file, section + 12, kSectionRva);
  Put32(file, section + 16, rawSize);
  Put32(file, section + 20, kHeadersSize);
  Put32(file, section + 36, 0x40000040);  // initialised data, readable
  rsrc.append(rawSize - rsrc.size(), '\0');
  file += rsrc;
  if (!options.after.empty()) {
    uint32_t rva = kSectionRva + Align(static_cast<uint32_t>(rsrc.size()), 0x1000);
    uint32_t afterRaw = Align(static_cast<uint32_t>(options.after.size()), kFileAlignment);
    size_t next = section + 40;
    file.replace(next, 6, ".reloc");
    Put32(file, next + 8, static_cast<uint32_t>(options.after.size()));
    Put32(file, next + 12, rva);
    Put32(file, next + 16, afterRaw);
    Put32(file, next + 20, static_cast<uint32_t>(file.size()));
    Put32(file, next + 36, options.afterCharacteristics);
    Put32(file, opt + 56, rva + Align(static_cast<uint32_t>(options.after.size()), 0x1000));
    Put32(file, directories + 8 * 5, rva);
    Put32(file, directories + 8 * 5 + 4, static_cast<uint32_t>(options.after.size()));
    file += options.after + std::string(afterRaw - options.after.size(), '\0');
  }
  if (!options.certificate.empty()) {
    Put32(file, directories + 8 * 4, static_cast<uint32_t>(file.size()));
    Put32(file, directories + 8 * 4 + 4, static_cast<uint32_t>(options.certificate.size()));
    file += options.certificate;
  }
  return file;
}

}  // namespace tools_test

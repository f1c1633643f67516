#pragma once
// Writes a copy of a Windows program with a new resource section, streaming every
// resource's bytes from where they lie (the template, a scratch archive, memory), so
// that the memory it takes does not grow with the payload. Portable: the same program
// on every system gives the same bytes.
//
// The section is laid out as the system's resource update functions lay it out under
// Wine, so that both ways give one file: the directory tables breadth-first (root, one
// name table per type, one language table per name), the data entries, the names as
// counted UTF-16 strings padded to four bytes with zeros, then each resource's bytes
// padded to four bytes, and the section's end padded with the "PADDINGXXPADDING"
// filler. The section's raw size is rounded up to the file alignment and its virtual
// size to the section alignment; the sections after it move along.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/shared/pe_image.h"
#include "tools/shared/tool_file.h"

namespace tools {

struct TResourceItem {
  uint16_t type = 0;     // numeric type; 0 with typeName for a named type
  std::string typeName;  // UTF-8
  uint16_t id = 0;       // numeric name; 0 with name for a named resource
  std::string name;      // UTF-8, as it is to be stored
  uint16_t language = 0;
  uint32_t size = 0;
  // The bytes: in memory, or size bytes of file from offset on.
  const char* data = nullptr;
  TToolFile* file = nullptr;
  uint64_t offset = 0;
};

// The new resource section's bytes ahead of the data (directories, data entries,
// names) and where each item's bytes go, relative to the section's start; items is put
// in the directory's order first (named before numbered, names by their UTF-16 code
// units, languages ascending). For the writer and its tests.
struct TResourceLayout {
  std::string head;
  std::vector<uint32_t> dataOffsets;
  uint32_t totalSize = 0;  // head, data and padding between them, without the end filler
};
TResourceLayout LayOutResources(std::vector<TResourceItem>& items, uint32_t sectionRva);

// Writes into out (emptied first) the program in, whose layout is given, with its
// signature taken off and its resource section replaced by items. The checksum is left
// for the caller. EPackError naming outputPath where the program's resources cannot be
// replaced: no section of their own, or sections after them that cannot move.
void WriteWithResources(TToolFile& in, const TPeLayout& layout, std::vector<TResourceItem> items, TToolFile& out,
                        const std::string& outputPath);

}  // namespace tools

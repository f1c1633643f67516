#pragma once
// What the maker's tools read and mend in a Windows program file, from the file's own
// bytes: its layout, its resources, its signature and its checksum. Portable, so that
// the pack check and the tests read programs on any system.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/shared/tool_file.h"

namespace tools {

struct TPeSection {
  uint32_t virtualAddress = 0;
  uint32_t virtualSize = 0;
  uint32_t rawOffset = 0;
  uint32_t rawSize = 0;
  uint32_t characteristics = 0;
};

struct TPeLayout {
  uint32_t peOffset = 0;
  uint32_t checksumOffset = 0;       // file offset of the optional header's CheckSum
  uint32_t securityEntryOffset = 0;  // file offset of the certificate table's directory entry
  uint32_t securityOffset = 0;       // the certificate table (a file offset, not an address)
  uint32_t securitySize = 0;
  uint32_t resourceRva = 0;
  uint32_t resourceSize = 0;
  uint32_t symbolTable = 0;     // COFF symbol table's file offset; 0 for none
  uint64_t sectionsEnd = 0;     // where the last section's raw data ends
  uint32_t optionalOffset = 0;  // file offset of the optional header
  uint32_t sectionTableOffset = 0;
  uint32_t fileAlignment = 0;
  uint32_t sectionAlignment = 0;
  uint32_t directoriesOffset = 0;  // file offset of the data directories
  uint32_t directoryCount = 0;
  std::vector<TPeSection> sections;
};

// The layout, or nothing where the file is not a Windows program (PE32 or PE32+).
std::optional<TPeLayout> ReadPeLayout(TToolFile& file);

struct TPeResource {
  uint16_t type = 0;     // numeric type (10 RCDATA, 16 version); 0 for a named type
  std::string typeName;  // a named type's name
  uint16_t id = 0;       // numeric name; 0 for a named one
  std::string name;      // a named resource's name, as stored
  uint16_t language = 0;
  uint64_t fileOffset = 0;
  uint32_t size = 0;
};

inline constexpr uint16_t kRtRcData = 10;
inline constexpr uint16_t kRtVersion = 16;

// Every resource of the program, in the directory's order. EPackError for a directory
// that points outside the file or loops.
std::vector<TPeResource> ListResources(TToolFile& file, const TPeLayout& layout);

// The resources of that numeric type and name (ASCII case ignored, as the system does),
// one per language.
std::vector<TPeResource> FindResources(const std::vector<TPeResource>& all, uint16_t type, const std::string& name);
std::vector<TPeResource> FindResources(const std::vector<TPeResource>& all, uint16_t type, uint16_t id);

std::string ReadResource(TToolFile& file, const TPeResource& resource);

// Whether the file is one of these installers (a template included): a Windows program
// with an RCDATA MENU payload or TFORM1 window. False for anything else.
bool IsAddonInstaller(const std::string& path);

// Takes the Authenticode signature off: the certificate table's entry is cleared and the
// table cut off the file's end. False where there was none. A signature covers the
// file's bytes, so it could not stay valid once the resources change.
bool RemoveSignature(TToolFile& file, const TPeLayout& layout);

// The image checksum as the system's loader checks it for drivers and tools show it:
// the file's 16-bit words added with end-around carry, the CheckSum field left out,
// plus the file's length.
uint32_t PeChecksum(TToolFile& file, const TPeLayout& layout);
void WritePeChecksum(TToolFile& file, const TPeLayout& layout);

// The resource update moves what follows the resources but not the header's pointer to
// the COFF symbol table that some linkers leave after the sections: points it at the
// table's new place (its distance from the sections' end kept), so that tools that read
// the file keep accepting it. before is the template's layout.
void CarrySymbolTable(const TPeLayout& before, TToolFile& updated);

}  // namespace tools

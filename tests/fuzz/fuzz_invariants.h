#pragma once
// What every extraction must leave behind, whatever the archive says, shared by both fuzz
// targets. Before extracting, an old file stands at each plain entry name; afterwards
// each of them holds either its old bytes (its entry failed, or never came) or exactly
// what an entry of that name declares: its size and CRC. Nothing else: no half-written
// file, no file longer or shorter than declared. No temporary file may be left.
#include <zlib.h>

#include <string>
#include <vector>

#include "payload/zip_entry.h"
#include "rtl/file_replacement.h"

namespace fuzzwork {

inline constexpr size_t kMaxPlanted = 8;

// A name that lands straight in the output folder, whatever else the reader decides.
inline bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == '\\' || c == '/' || c == ':' || c >= 0x7F) return false;
  return name.find_first_not_of(". ") != std::string::npos && name.back() != '.' && name.back() != ' ';
}

inline std::string OldBytes(const std::string& name) { return "old " + name + " from the last install"; }

// The plain names of the listed entries, each once, at most kMaxPlanted of them.
inline std::vector<std::string> PlantedNames(const std::vector<payload::TFullZipFileEntry>& entries) {
  std::vector<std::string> names;
  for (const payload::TFullZipFileEntry& e : entries) {
    if (names.size() == kMaxPlanted) break;
    if (!IsPlainName(e.DiskFileName)) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || n == e.DiskFileName;
    if (!seen) names.push_back(e.DiskFileName);
  }
  return names;
}

// Where an entry's name lands below the output folder, with "." and ".." resolved as
// written: "b\\..\\a" lands on "a" as surely as "a" does.
inline std::string LandingName(const std::string& path) {
  std::vector<std::string> parts;
  for (size_t at = 0; at <= path.size();) {
    size_t end = path.find_first_of("\\/", at);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string name;
  for (const std::string& p : parts) name += (name.empty() ? "" : "/") + p;
  return name;
}

// Whether a planted name holds its old bytes or exactly what one of its entries declares.
inline bool OldOrAsDeclared(const std::string& name, const std::string& bytes,
                            const std::vector<payload::TFullZipFileEntry>& entries) {
  if (bytes == OldBytes(name)) return true;
  const uint32_t crc =
      static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  for (const payload::TFullZipFileEntry& e : entries)
    if (LandingName(e.DiskFileName) == name && static_cast<uint64_t>(e.Size) == bytes.size() && e.CRC32 == crc)
      return true;
  return false;
}

// A temporary name is allowed only where an entry's path has it as one of its parts:
// the file itself, or a folder on the way to it.
inline bool TempNameAllowed(const std::string& name, const std::vector<payload::TFullZipFileEntry>& entries) {
  if (!rtl::IsReplacementTempName(name)) return true;
  for (const payload::TFullZipFileEntry& e : entries) {
    const std::string& path = e.DiskFileName;
    for (size_t at = 0; at <= path.size();) {
      size_t end = path.find_first_of("\\/", at);
      if (end == std::string::npos) end = path.size();
      if (path.compare(at, end - at, name) == 0) return true;
      at = end + 1;
    }
  }
  return false;
}

}  // namespace fuzzwork

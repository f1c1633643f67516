#pragma once
// A program's version block (the VERSIONINFO resource) read into its tree of nodes,
// changed and written back: the fixed part's version numbers and the string tables'
// values. Portable: the bytes are the resource's, as the system stores them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

using TVersionNumber = std::array<uint16_t, 4>;

// "3.0.0.1": exactly four numbers of 0 to 65535 joined by dots.
std::optional<TVersionNumber> ParseVersionNumber(const std::string& text);
std::string VersionText(const TVersionNumber& version);

struct TVersionNode {
  std::string key;
  bool text = false;                 // wType 1: the value is UTF-16 text
  std::vector<unsigned char> value;  // as stored (text: UTF-16LE with its terminator)
  std::vector<TVersionNode> children;
};

// EPackError where the bytes are not a version block.
TVersionNode ReadVersionBlock(const std::string& bytes);
std::string WriteVersionBlock(const TVersionNode& root);

// A block like the build's: the given version, no strings but these, language-neutral
// string table 040904B0 (US English, Unicode). For templates that carry none.
TVersionNode NewVersionBlock();

struct TVersionChange {
  TVersionNumber version{};
  std::string productName;
  std::string description;
  std::string company;           // CompanyName; left as it is where empty
  std::string copyright;         // LegalCopyright; left as it is where empty
  std::string originalFilename;  // OriginalFilename, and without ".exe" InternalName; likewise
};

// Sets the file and product versions of the fixed part, and in every string table the
// strings FileVersion and ProductVersion (the version's text), ProductName and
// FileDescription, and those of the change's other strings that are given, adding
// those that are missing; every other node stays as it was.
void ApplyVersion(TVersionNode& root, const TVersionChange& change);

// The string of that name in the first string table; nothing where there is none.
std::optional<std::string> VersionString(const TVersionNode& root, const std::string& name);
// The fixed part's file and product versions.
TVersionNumber FixedFileVersion(const TVersionNode& root);
TVersionNumber FixedProductVersion(const TVersionNode& root);

}  // namespace tools

#pragma once
// The game's own archives (.viv, and the .big containers inside them) as the game lays
// them out: a "BIGF" or "BIG4" header, then for each inner file its offset and size
// (big-endian) and its name. Read only to tell whether an archive holds a file already,
// never written: the game's tools do that.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace installer {

struct TInnerFile {
  std::string name;  // any case, either separator
  int64_t size = 0;
  uint32_t crc = 0;  // CRC-32
};

// The first of files that the archive holds under its name with its bytes: stored there
// as it stands, not packed by the tool. Nothing for a file that cannot be read, one of
// another form, or a directory that does not fit the file. The directory is read once.
std::optional<std::string> FirstFileHeld(const std::string& path, const std::vector<TInnerFile>& files);

}  // namespace installer

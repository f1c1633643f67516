#pragma once
// The game's own archives (.viv, and the .big containers inside them) as the game lays
// them out: a "BIGF" or "BIG4" header, then for each inner file its offset and size
// (big-endian) and its name. Read only to tell whether an archive holds a file already,
// never written: the game's tools do that.
#include <cstdint>
#include <string>

namespace installer {

// Whether the archive holds, under inner (any case, either separator), a file of size
// bytes with this CRC-32: one stored there as it stands, not packed by the tool. False
// for a file that cannot be read, one of another form, or a directory that does not fit
// the file.
bool GameArchiveHolds(const std::string& path, const std::string& inner, int64_t size, uint32_t crc);

}  // namespace installer

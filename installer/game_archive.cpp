/*
 * Looks for given files inside a game archive without unpacking it. ReadDirectory checks the
 * header and reads the table of names, offsets and sizes; FirstFileHeld then matches names,
 * compares sizes and computes a CRC only over an entry whose size already agrees. A form that does
 * not fit and an rtl::Exception while reading both end as nothing found.
 */
#include "installer/game_archive.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "payload/zip_crc.h"
#include "rtl/exceptions.h"
#include "rtl/file_stream.h"
#include "rtl/utf.h"

namespace installer {

namespace {

struct TGameArchiveEntry {
  std::string name;  // as the archive spells it, "\\" or "/" between folders
  uint32_t offset = 0;
  uint32_t size = 0;
};

constexpr size_t kHeaderBytes = 16;
// Every inner entry takes its two numbers and at least a name's end.
constexpr size_t kLeastEntryBytes = 9;
// The game's largest directories hold a few thousand names; a header that claims more
// than this is no archive of the game's.
constexpr uint32_t kMostDirectoryBytes = 16u << 20;

uint32_t BigEndian(const unsigned char* at) {
  return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

std::string Folded(const std::string& name) {
  std::string folded = rtl::LowerAscii(name);
  std::replace(folded.begin(), folded.end(), '/', '\\');
  return folded;
}

std::optional<std::vector<TGameArchiveEntry>> ReadDirectory(rtl::TFileStream& in) {
  const int64_t fileSize = in.Size();
  unsigned char header[kHeaderBytes];
  if (fileSize < int64_t(kHeaderBytes) || in.Read(header, sizeof header) != sizeof header) return std::nullopt;
  if (std::memcmp(header, "BIGF", 4) != 0 && std::memcmp(header, "BIG4", 4) != 0) return std::nullopt;
  const uint32_t count = BigEndian(header + 8);
  const uint32_t firstData = BigEndian(header + 12);
  // Bounds the buffer and the reserve below before either is allocated. With firstData at 43, 27
  // bytes follow the header, room for at most 3 entries of 9 bytes. The test against kHeaderBytes
  // comes first so that the subtraction cannot wrap.
  if (firstData < kHeaderBytes || firstData > kMostDirectoryBytes || firstData > fileSize ||
      count > (firstData - kHeaderBytes) / kLeastEntryBytes)
    return std::nullopt;
  std::vector<unsigned char> directory(firstData - kHeaderBytes);
  if (in.Read(directory.data(), directory.size()) != directory.size()) return std::nullopt;
  std::vector<TGameArchiveEntry> entries;
  entries.reserve(count);
  size_t at = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // at never passes the end, because each name's closing null was found inside the directory;
    // the difference cannot wrap.
    if (directory.size() - at < kLeastEntryBytes) return std::nullopt;
    TGameArchiveEntry entry;
    entry.offset = BigEndian(&directory[at]);
    entry.size = BigEndian(&directory[at + 4]);
    at += 8;
    const auto* name = reinterpret_cast<const char*>(&directory[at]);
    const size_t length = strnlen(name, directory.size() - at);
    if (length == directory.size() - at) return std::nullopt;  // no end to the name
    entry.name.assign(name, length);
    at += length + 1;
    // Added in 64 bits: in 32 bits a large offset and size could wrap to a small sum and pass.
    if (uint64_t(entry.offset) + entry.size > uint64_t(fileSize)) return std::nullopt;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::optional<std::string> FirstFileHeld(const std::string& path, const std::vector<TInnerFile>& files) {
  try {
    rtl::TFileStream in = rtl::TFileStream::OpenRead(path);
    const std::optional<std::vector<TGameArchiveEntry>> entries = ReadDirectory(in);
    if (!entries) return std::nullopt;
    std::map<std::string, const TGameArchiveEntry*> byName;
    // Of names that fold to the same text, emplace keeps the first entry. The pointers hold
    // because entries is not changed afterwards.
    for (const TGameArchiveEntry& entry : *entries) byName.emplace(Folded(entry.name), &entry);
    // The order of files decides which name is returned, not the order in the archive.
    for (const TInnerFile& file : files) {
      const auto found = byName.find(Folded(file.name));
      if (found == byName.end() || found->second->size != file.size) continue;
      in.Seek(found->second->offset);
      if (payload::Crc32Of(in, found->second->size) == file.crc) return file.name;
    }
  } catch (const rtl::Exception&) {
  }
  return std::nullopt;
}

}  // namespace installer

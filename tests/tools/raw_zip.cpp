#include "tests/tools/raw_zip.h"

#include <zlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tools_test {

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const unsigned char* p) { return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16; }
uint64_t Le64(const unsigned char* p) { return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32; }

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

namespace {

void Need(const TRawZip& zip, uint64_t offset, uint64_t count) {
  if (offset + count > zip.bytes.size()) throw std::runtime_error("record past the end of the file");
}

TRawLocal ReadLocal(const TRawZip& zip, uint64_t offset) {
  Need(zip, offset, 30);
  const unsigned char* p = zip.bytes.data() + offset;
  TRawLocal l{};
  l.signature = Le32(p);
  l.versionNeeded = Le16(p + 4);
  l.flags = Le16(p + 6);
  l.method = Le16(p + 8);
  l.time = Le16(p + 10);
  l.date = Le16(p + 12);
  l.crc = Le32(p + 14);
  l.compressedSize = Le32(p + 18);
  l.size = Le32(p + 22);
  l.nameLength = Le16(p + 26);
  l.extraLength = Le16(p + 28);
  Need(zip, offset + 30, l.nameLength + l.extraLength);
  l.name.assign(reinterpret_cast<const char*>(p + 30), l.nameLength);
  l.dataOffset = offset + 30 + l.nameLength + l.extraLength;
  return l;
}

}  // namespace

TRawZip ReadRawZip(const std::string& path) {
  TRawZip zip;
  zip.bytes = ReadWholeFile(path);
  if (zip.bytes.size() < 22) throw std::runtime_error("file shorter than an end record");
  const unsigned char* e = zip.bytes.data() + zip.bytes.size() - 22;
  zip.end = TRawEnd{Le32(e),     Le32(e + 12), Le32(e + 16), Le16(e + 4),          Le16(e + 6),
                    Le16(e + 8), Le16(e + 10), Le16(e + 20), zip.bytes.size() - 22};
  uint64_t pos = zip.end.centralOffset;
  for (unsigned i = 0; i < zip.end.entries; ++i) {
    Need(zip, pos, 46);
    const unsigned char* p = zip.bytes.data() + pos;
    TRawCentral c{};
    c.signature = Le32(p);
    c.versionMadeBy = Le16(p + 4);
    c.versionNeeded = Le16(p + 6);
    c.flags = Le16(p + 8);
    c.method = Le16(p + 10);
    c.time = Le16(p + 12);
    c.date = Le16(p + 14);
    c.crc = Le32(p + 16);
    c.compressedSize = Le32(p + 20);
    c.size = Le32(p + 24);
    c.nameLength = Le16(p + 28);
    c.extraLength = Le16(p + 30);
    c.commentLength = Le16(p + 32);
    c.diskStart = Le16(p + 34);
    c.internalAttributes = Le16(p + 36);
    c.externalAttributes = Le32(p + 38);
    c.localOffset = Le32(p + 42);
    Need(zip, pos + 46, uint64_t{c.nameLength} + c.extraLength + c.commentLength);
    c.name.assign(reinterpret_cast<const char*>(p + 46), c.nameLength);
    c.extra.assign(p + 46 + c.nameLength, p + 46 + c.nameLength + c.extraLength);
    c.local = ReadLocal(zip, c.localOffset);
    pos += 46 + c.nameLength + c.extraLength + c.commentLength;
    zip.entries.push_back(std::move(c));
  }
  return zip;
}

std::vector<unsigned char> InflateEntry(const TRawZip& zip, const TRawCentral& entry) {
  std::vector<unsigned char> out(size_t{entry.size} + 1);  // one spare byte: room past the end
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
  z.next_in = const_cast<unsigned char*>(zip.bytes.data() + entry.local.dataOffset);
  z.avail_in = entry.compressedSize;
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int result = inflate(&z, Z_FINISH);
  bool whole = result == Z_STREAM_END && z.avail_in == 0 && z.avail_out == 1;
  inflateEnd(&z);
  if (!whole) throw std::runtime_error("entry " + entry.name + " does not inflate to its size");
  out.pop_back();
  return out;
}

std::string EntryText(const std::string& archivePath, const std::string& name) {
  TRawZip zip = ReadRawZip(archivePath);
  for (const TRawCentral& entry : zip.entries) {
    if (entry.name == name) {
      std::vector<unsigned char> bytes = InflateEntry(zip, entry);
      return std::string(bytes.begin(), bytes.end());
    }
  }
  throw std::runtime_error("no entry " + name + " in " + archivePath);
}

}  // namespace tools_test

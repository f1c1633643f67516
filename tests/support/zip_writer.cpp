/*
 * Builds ZIP archives in memory as byte strings. BuildZip walks the entries once: each local
 * header, name, extra field and data go straight into the output, while the matching central
 * header collects in a second string that is appended afterwards, followed by the end records. The
 * append helpers write every number low byte first, and the PutLe functions overwrite bytes of a
 * finished string at a given offset. The overrides in an entry are written as given, with no check
 * that they agree with the data.
 */
#include "tests/support/zip_writer.h"

#include <zlib.h>

#include <random>
#include <stdexcept>

namespace testsupport {

namespace {

// Shifts and masks give the same bytes on any host: 0x0403 becomes 03 04. The wider helpers build
// on this one, low half first.
void Add16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void Add32(std::string& s, uint32_t v) {
  Add16(s, static_cast<uint16_t>(v));
  Add16(s, static_cast<uint16_t>(v >> 16));
}
void Add64(std::string& s, uint64_t v) {
  Add32(s, static_cast<uint32_t>(v));
  Add32(s, static_cast<uint32_t>(v >> 32));
}

}  // namespace

// Replaces bytes without changing the length. The caller must keep o + 1 inside the string, since
// operator[] does not check.
void PutLe16(std::string& b, size_t o, uint16_t v) {
  b[o] = static_cast<char>(v & 0xFF);
  b[o + 1] = static_cast<char>(v >> 8);
}
void PutLe32(std::string& b, size_t o, uint32_t v) {
  PutLe16(b, o, static_cast<uint16_t>(v));
  PutLe16(b, o + 2, static_cast<uint16_t>(v >> 16));
}
void PutLe64(std::string& b, size_t o, uint64_t v) {
  PutLe32(b, o, static_cast<uint32_t>(v));
  PutLe32(b, o + 4, static_cast<uint32_t>(v >> 32));
}

uint32_t Crc32(const std::string& data) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// Negative window bits make zlib leave out its own header and trailer.
std::string RawDeflate(const std::string& data) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // The bound depends on the stream's settings, so it is asked for after the init. A buffer of
  // this size lets one deflate call with Z_FINISH complete.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string BuildZip(const TTestArchive& archive) {
  std::string zip = archive.prefix;
  std::string central;
  for (const TTestEntry& e : archive.entries) {
    // rawData wins over the method. It changes only the stored bytes: the CRC and the uncompressed
    // size still come from e.data.
    std::string stored = e.rawData ? *e.rawData : e.method == 8 ? RawDeflate(e.data) : e.data;
    uint32_t crc = e.crc ? *e.crc : Crc32(e.data);
    // Counted from the start of the string, prefix included: after a 10-byte prefix the first
    // entry has offset 10.
    uint64_t offset = zip.size();
    const std::string& localName = e.localName ? *e.localName : e.name;
    uint16_t flags = e.flags | (e.dataDescriptor ? 0x0008 : 0);

    std::string localExtra;
    if (e.zip64) {
      Add16(localExtra, 0x0001);
      Add16(localExtra, 16);
      Add64(localExtra, e.data.size());
      Add64(localExtra, stored.size());
    }
    Add32(zip, 0x04034B50);
    Add16(zip, e.zip64 ? 45 : 20);
    Add16(zip, flags);
    Add16(zip, e.method);
    Add16(zip, e.dosTime);
    Add16(zip, e.dosDate);
    Add32(zip, e.dataDescriptor ? 0 : crc);
    Add32(zip, e.dataDescriptor ? 0 : e.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(stored.size()));
    Add32(zip, e.dataDescriptor ? 0 : e.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(e.data.size()));
    Add16(zip, static_cast<uint16_t>(localName.size()));
    Add16(zip, static_cast<uint16_t>(localExtra.size()));
    zip += localName;
    zip += localExtra;
    zip += stored;
    if (e.dataDescriptor) {
      Add32(zip, 0x08074B50);
      Add32(zip, crc);
      Add32(zip, static_cast<uint32_t>(stored.size()));
      Add32(zip, static_cast<uint32_t>(e.data.size()));
    }

    std::string extra;
    if (e.zip64) {
      Add16(extra, 0x0001);
      // Three 8-byte values. The local field has 16, as only the central header carries an offset.
      Add16(extra, 24);
      Add64(extra, e.data.size());
      Add64(extra, stored.size());
      Add64(extra, offset);
    }
    extra += e.centralExtra;
    Add32(central, 0x02014B50);
    Add16(central, static_cast<uint16_t>(e.host << 8 | 20));
    Add16(central, e.zip64 ? 45 : 20);
    Add16(central, flags);
    Add16(central, e.method);
    Add16(central, e.centralDosTime ? *e.centralDosTime : e.dosTime);
    Add16(central, e.dosDate);
    Add32(central, crc);
    Add32(central, e.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(stored.size()));
    Add32(central, e.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(e.data.size()));
    Add16(central, static_cast<uint16_t>(e.name.size()));
    Add16(central, static_cast<uint16_t>(extra.size()));
    Add16(central, 0);  // comment
    Add16(central, 0);  // disk
    Add16(central, 0);  // internal attributes
    Add32(central, e.external);
    Add32(central, e.zip64 ? 0xFFFFFFFF : static_cast<uint32_t>(offset));
    central += e.name;
    central += extra;
  }
  uint64_t centralOffset = zip.size();
  zip += central;
  uint64_t count = archive.entries.size();
  if (archive.zip64End) {
    uint64_t recordOffset = zip.size();
    Add32(zip, 0x06064B50);
    // The record's size without its signature and this field: 2 + 2 + 4 + 4 + 4 * 8 = 44.
    Add64(zip, 44);
    Add16(zip, 45);
    Add16(zip, 45);
    Add32(zip, 0);
    Add32(zip, 0);
    Add64(zip, count);
    Add64(zip, count);
    Add64(zip, central.size());
    Add64(zip, centralOffset);
    Add32(zip, 0x07064B50);
    Add32(zip, 0);
    Add64(zip, recordOffset);
    Add32(zip, 1);
  }
  Add32(zip, 0x06054B50);
  Add16(zip, 0);
  Add16(zip, 0);
  // All ones in these fields send a reader to the Zip64 record for the real values.
  Add16(zip, archive.zip64End ? 0xFFFF : static_cast<uint16_t>(count));
  Add16(zip, archive.zip64End ? 0xFFFF : static_cast<uint16_t>(count));
  Add32(zip, archive.zip64End ? 0xFFFFFFFF : static_cast<uint32_t>(central.size()));
  Add32(zip, archive.zip64End ? 0xFFFFFFFF : static_cast<uint32_t>(centralOffset));
  Add16(zip, static_cast<uint16_t>(archive.comment.size()));
  zip += archive.comment;
  return zip;
}

std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  TTestArchive archive;
  for (const auto& [name, data] : entries) archive.entries.push_back({.name = name, .data = data, .method = 0});
  return BuildZip(archive);
}

// In each block of 64 bytes the first 48 repeat the block's number and the last 16 are random:
// byte 70 is 1, byte 120 is random. The same size and seed give the same bytes again.
std::string SampleBytes(size_t size, unsigned seed) {
  std::string s(size, '\0');
  std::mt19937 gen(seed);
  for (size_t i = 0; i < size; ++i)
    s[i] = static_cast<char>((i % 64 < 48) ? static_cast<char>(i / 64) : static_cast<char>(gen()));
  return s;
}

}  // namespace testsupport

// zlib_loop [--no-write] ARCHIVE [OUTDIR]: the plainest extraction of a ZIP archive that the
// installer's design allows, as the floor to measure the real reader against. Raw inflate
// through 16 KB input and output blocks, zlib's crc32 over every block, one write per block.
// No time stamps, attributes, path checks or second directory pass.
// With --no-write nothing is created: inflate and CRC only, the compute limit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kBlock = 16384;

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Reads little-endian at any alignment. Each byte is widened before its shift, because p[3] << 24
// on a plain int overflows from 0x80 up. The bytes 50 4B 05 06 give 0x06054B50.
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "zlib_loop: %s\n", what);
  std::exit(1);
}

// pread takes its own position and leaves the descriptor's offset alone. Fewer than n bytes ends
// the program, while n = 0 passes, as for the directory of an archive without entries.
void ReadAt(int fd, void* dst, size_t n, off_t at) {
  if (pread(fd, dst, n, at) != static_cast<ssize_t>(n)) Fail("short read");
}

void WriteAll(int fd, const unsigned char* p, size_t n) {
  // write may take less than it was given, so the loop carries on from the first byte not yet
  // written.
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w <= 0) Fail("short write");
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// The folders on the way to an entry, below the output folder.
void MakeParents(const std::string& outDir, const std::string& name) {
  // "a/b/c.txt" makes "a", then "a/b". The result of mkdir is ignored because the folder may exist
  // from an earlier entry; one that is really missing shows when main cannot open the file.
  for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
    mkdir((outDir + name.substr(0, slash)).c_str(), 0777);
}

}  // namespace

int main(int argc, char** argv) {
  bool write = true;
  int arg = 1;
  if (arg < argc && std::strcmp(argv[arg], "--no-write") == 0) {
    write = false;
    ++arg;
  }
  if (argc - arg != (write ? 2 : 1)) {
    std::fprintf(stderr, "usage: zlib_loop ARCHIVE OUTDIR | zlib_loop --no-write ARCHIVE\n");
    return 2;
  }
  const int in = open(argv[arg], O_RDONLY);
  if (in < 0) Fail("cannot open the archive");
  const std::string outDir = write ? std::string(argv[arg + 1]) + "/" : "";
  struct stat st;
  fstat(in, &st);

  // Archives without a comment only: the end record is the last 22 bytes.
  unsigned char end[22];
  ReadAt(in, end, sizeof end, st.st_size - 22);
  if (Le32(end) != 0x06054B50) Fail("no end record at the end of the file");
  // The end record holds the entry count at offset 10, the directory's size at 12 and its position
  // at 16.
  const uint32_t count = Le16(end + 10);
  std::vector<unsigned char> dir(Le32(end + 12));
  ReadAt(in, dir.data(), dir.size(), Le32(end + 16));

  std::vector<unsigned char> inBuf(kBlock), outBuf(kBlock);
  z_stream z{};
  // Negative window bits mean raw deflate, without zlib's header and checksum, which is how ZIP
  // stores it. One stream serves every entry and is only reset between them.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) Fail("inflateInit2");
  size_t at = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* h = dir.data() + at;
    if (Le32(h) != 0x02014B50) Fail("bad central header");
    const uint32_t crcWanted = Le32(h + 16);
    const uint32_t compressed = Le32(h + 20);
    const size_t nameLen = Le16(h + 28);
    const std::string name(reinterpret_cast<const char*>(h + 46), nameLen);
    const off_t local = Le32(h + 42);
    // On to the next header: 46 fixed bytes, then name, extra field and comment. A 9-byte name
    // with 24 extra bytes and no comment moves at by 79.
    at += 46 + nameLen + Le16(h + 30) + Le16(h + 32);

    unsigned char lh[30];
    ReadAt(in, lh, sizeof lh, local);
    const uint16_t method = Le16(lh + 8);
    // The lengths come from the local header, as its extra field may differ from the directory's.
    // With local = 1000, a 9-byte name and 28 extra bytes, the data starts at 1067.
    off_t pos = local + 30 + Le16(lh + 26) + Le16(lh + 28);

    if (!name.empty() && name.back() == '/') {
      if (write) mkdir((outDir + name).c_str(), 0777);
      continue;
    }
    int out = -1;
    if (write) {
      MakeParents(outDir, name);
      out = open((outDir + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (out < 0) Fail("cannot create a file");
    }
    uLong crc = crc32(0, nullptr, 0);
    if (method == 0) {
      // 40000 stored bytes go through as 16384, 16384 and 7232.
      for (uint32_t left = compressed; left > 0;) {
        const size_t n = left < kBlock ? left : kBlock;
        ReadAt(in, outBuf.data(), n, pos);
        pos += static_cast<off_t>(n);
        left -= static_cast<uint32_t>(n);
        crc = crc32(crc, outBuf.data(), static_cast<uInt>(n));
        if (write) WriteAll(out, outBuf.data(), n);
      }
    } else if (method == 8) {
      inflateReset(&z);
      // The previous entry's last read may have run past its own data, so the offset is set anew
      // and the leftover input dropped.
      lseek(in, pos, SEEK_SET);
      z.avail_in = 0;
      int r = Z_OK;
      while (r != Z_STREAM_END) {
        z.next_out = outBuf.data();
        z.avail_out = kBlock;
        // Fills the output block before it is summed and written, reading more input whenever it
        // runs out. A block is short only at the stream's end, and may then be empty, which
        // changes neither the CRC nor the file.
        while (z.avail_out > 0 && r != Z_STREAM_END) {
          if (z.avail_in == 0) {
            const ssize_t got = read(in, inBuf.data(), kBlock);
            if (got <= 0) Fail("archive ends inside a deflate stream");
            z.next_in = inBuf.data();
            z.avail_in = static_cast<uInt>(got);
          }
          r = inflate(&z, Z_NO_FLUSH);
          if (r != Z_OK && r != Z_STREAM_END) Fail(zError(r));
        }
        const size_t got = kBlock - z.avail_out;
        crc = crc32(crc, outBuf.data(), static_cast<uInt>(got));
        if (write) WriteAll(out, outBuf.data(), got);
      }
    } else {
      Fail("unsupported compression method");
    }
    if (write) close(out);
    if (crc != crcWanted) Fail("CRC mismatch");
  }
  inflateEnd(&z);
  close(in);
  return 0;
}

// libFuzzer target for names and folders. Byte mutations of whole archives rarely make
// a name that means something to a path, so this target reads its input as a recipe:
// each entry's name is assembled from path pieces (separators, ".", "..", drives,
// streams, devices, long repeats, a trailing separator), with the host, attributes and
// flags that steer the folder test, and a few bytes of data. The archive is built from
// the recipe and extracted into an in-memory file system, without a system call per
// file, so one core runs thousands of archives a second. Afterwards nothing may exist
// outside the output folder, the archive must be unchanged, and the output folder must
// keep its own time and attributes.
#include <array>
#include <string_view>

#include <cstdlib>

#include "payload/unzipper.h"
#include "rtl/exceptions.h"
#include "tests/fuzz/fuzz_invariants.h"
#include "tests/fuzz/memory_fs.h"
#include "tests/support/zip_writer.h"

namespace {

// The byte 0xFF, which the fuzzer tries often, picks "in.zip" (255 mod 46): a cheap piece.
// A piece that makes folders there would spend most of the run on a few deep paths.
// Laid out by hand: eight pieces a row.
// clang-format off
constexpr std::array<std::string_view, 46> kPieces = {
    "a",       "b",      "/",      "\\",     ".",     "..",      "./",     "../",
    "..\\",    ":",      "C:",     "c:\\",   "//",    "\\\\",    "CON",    "nul.txt",
    "aux .x",  "COM1",   "lpt\xC2\xB9", "conin$", " ",  "...",     ". .",    std::string_view("\0", 1),
    "evil.zip", "in.zip", "out",   "x.txt",  ".Install_Menu.bat",  "\xC3\xA9", "a/..",
    "%s",      "*",      "?",      "<>|\"",  "~1",    "$MFT",    "desktop.ini", "\t", "\xFF",
    // Code page 437 without the flag, damage with it: é, è, "COM²".
    "\x82",    "\x8A",   "COM",    "\xFD",   "~tv000001.tmp", "GAME.DAT",
};
// clang-format on

// The external attributes and hosts that decide between file and folder and what is set.
constexpr std::array<uint32_t, 12> kExternal = {
    0x00,           0x10,           0x20,           0x21,           0x16,           0x27,
    0040755u << 16, 0100644u << 16, 0100600u << 16, 0120777u << 16, 0040555u << 16, 0x10 | 0100444u << 16,
};
constexpr std::array<uint8_t, 6> kHosts = {0, 3, 10, 19, 6, 7};

class TRecipe {
public:
  TRecipe(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool More() const { return p_ < end_; }
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }

private:
  const uint8_t* p_;
  const uint8_t* end_;
};

std::string Name(TRecipe& r) {
  std::string name;
  const int pieces = 1 + r.Byte() % 12;
  for (int i = 0; i < pieces; ++i) {
    const uint8_t b = r.Byte();
    std::string_view piece = kPieces[b % kPieces.size()];
    // The top bits repeat a piece: deep and long names from a few bytes.
    const int repeat = b >= 0xF8 ? 1 + r.Byte() * 2 : 1;
    for (int k = 0; k < repeat; ++k) name += piece;
  }
  return name;
}

}  // namespace

// Makes one field of the built archive lie. The layout is BuildZip's: no comment, so
// the end record is the last 22 bytes, and the central headers follow one another.
void Damage(std::string& zip, uint8_t kind, uint8_t a, uint8_t b) {
  using testsupport::PutLe16;
  using testsupport::PutLe32;
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(uint8_t(zip[at]) | uint8_t(zip[at + 1]) << 8); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | uint32_t{u16(at + 2)} << 16); };
  const size_t end = zip.size() - 22;
  const uint16_t count = u16(end + 8);
  std::vector<size_t> headers;
  for (size_t at = u32(end + 16); headers.size() < count && at + 46 <= end;
       at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32))
    headers.push_back(at);
  if (headers.size() != count) return;
  switch (kind % 8) {
    case 1:  // a count that lies
      PutLe16(zip, end + 8, static_cast<uint16_t>(count + (a & 1 ? 1 : -1)));
      PutLe16(zip, end + 10, static_cast<uint16_t>(count + (a & 1 ? 1 : -1)));
      break;
    case 2:  // two entries over one local header
      if (count > 1) PutLe32(zip, headers[a % count] + 42, u32(headers[b % count] + 42));
      break;
    case 3:  // a compressed size that runs on
      if (count) PutLe32(zip, headers[a % count] + 20, u32(headers[a % count] + 20) + 1 + b);
      break;
    case 4:  // an uncompressed size off the data
      if (count) PutLe32(zip, headers[a % count] + 24, b);
      break;
    default: break;
  }
}

void ExtractInMemory(const std::string& bytes) {
  const rtl::TDateTime kFolderTime{2001, 1, 1, 0, 0, 1};  // odd seconds: no DOS time
  memoryfs::Reset();
  memoryfs::PutFolder("/work");
  memoryfs::PutFolder("/work/out");
  memoryfs::PutFile("/work/in.zip", bytes);
  // One extractor for every input, as it must stay usable after each failure; its
  // buffers then stay too instead of being mapped anew for every archive.
  static payload::TUnZipper z;
  std::vector<std::string> planted;
  try {
    z.SetFileName("/work/in.zip");
    z.SetOutputPath("/work/out");
    z.Examine();
    planted = fuzzwork::PlantedNames(z.Entries());
  } catch (const rtl::Exception&) {
  }
  for (const std::string& name : planted) memoryfs::PutFile("/work/out/" + name, fuzzwork::OldBytes(name));
  memoryfs::Nodes()["/work/out"].time = kFolderTime;
  try {
    z.UnZipAllFiles();
  } catch (const rtl::Exception&) {
    // Refusing is fine; crashing, hanging or escaping is not.
  }
  for (const std::string& name : planted) {
    const memoryfs::TNode& n = memoryfs::Nodes()["/work/out/" + name];
    if (n.folder || !fuzzwork::OldOrAsDeclared(name, n.data, z.Entries())) std::abort();
  }
  for (const auto& [path, node] : memoryfs::Nodes()) {
    const bool inside = path.starts_with("/work/out/");
    if (!inside && path != "/" && path != "/work" && path != "/work/out" && path != "/work/in.zip") std::abort();
    if (node.readers || node.writer) std::abort();  // a stream left open
    if (!fuzzwork::TempNameAllowed(path.substr(path.rfind('/') + 1), z.Entries())) std::abort();
  }
  const memoryfs::TNode& out = memoryfs::Nodes()["/work/out"];
  if (!out.folder || out.attributes != 0 || !(out.time == kFolderTime)) std::abort();
  const memoryfs::TNode& archive = memoryfs::Nodes()["/work/in.zip"];
  if (archive.folder || archive.data != bytes || archive.attributes != 0) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRecipe r(data, size);
  testsupport::TTestArchive archive;
  // Mostly none: kinds 0 and 5 to 7 leave the archive as built.
  const uint8_t damage = r.Byte();
  const uint8_t damageA = r.Byte();
  const uint8_t damageB = r.Byte();
  while (r.More() && archive.entries.size() < 8) {
    testsupport::TTestEntry e;
    e.name = Name(r);
    const uint8_t kind = r.Byte();
    e.host = kHosts[kind % kHosts.size()];
    e.external = kExternal[(kind / kHosts.size()) % kExternal.size()];
    const uint8_t flags = r.Byte();
    e.flags = flags & 0x0829;  // encrypted, descriptor, patch, UTF-8
    e.dataDescriptor = flags & 0x40;
    e.data.assign(r.Byte() % 24, 'd');
    // Deflated as one stored deflate block: valid, and no compressor to start per entry.
    e.method = (flags & 0x80) ? 8 : 0;
    if (e.method == 8) {
      std::string block("\x01", 1);
      const uint16_t n = static_cast<uint16_t>(e.data.size());
      block += static_cast<char>(n & 0xFF);
      block += static_cast<char>(n >> 8);
      block += static_cast<char>(~n & 0xFF);
      block += static_cast<char>((~n >> 8) & 0xFF);
      e.rawData = block + e.data;
    }
    if (r.Byte() & 1) e.localName = Name(r);
    e.dosDate = static_cast<uint16_t>(r.Byte() << 8 | 0x21);
    archive.entries.push_back(std::move(e));
  }
  std::string zip = testsupport::BuildZip(archive);
  Damage(zip, damage, damageA, damageB);
  ExtractInMemory(zip);
  return 0;
}

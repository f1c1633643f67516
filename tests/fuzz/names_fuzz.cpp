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
#include "tests/fuzz/memory_fs.h"
#include "tests/support/zip_writer.h"

namespace {

constexpr std::array<std::string_view, 40> kPieces = {
    "a",       "b",      "/",      "\\",     ".",     "..",      "./",     "../",
    "..\\",    ":",      "C:",     "c:\\",   "//",    "\\\\",    "CON",    "nul.txt",
    "aux .x",  "COM1",   "lpt\xC2\xB9", "conin$", " ",  "...",     ". .",    std::string_view("\0", 1),
    "evil.zip", "in.zip", "out",   "x.txt",  ".Install_Menu.bat",  "\xC3\xA9", "a/..",
    "%s",      "*",      "?",      "<>|\"",  "~1",    "$MFT",    "desktop.ini", "\t", "\xFF",
};

// The external attributes and hosts that decide between file and folder and what is set.
constexpr std::array<uint32_t, 12> kExternal = {
    0x00,          0x10,          0x20,          0x21,           0x16,          0x27,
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

void ExtractInMemory(const std::string& bytes) {
  const rtl::TDateTime kFolderTime{2001, 1, 1, 0, 0, 1};  // odd seconds: no DOS time
  memoryfs::Reset();
  memoryfs::PutFolder("/work");
  memoryfs::PutFolder("/work/out");
  memoryfs::Nodes()["/work/out"].time = kFolderTime;
  memoryfs::PutFile("/work/in.zip", bytes);
  // One extractor for every input, as it must stay usable after each failure; its
  // buffers then stay too instead of being mapped anew for every archive.
  static payload::TUnZipper z;
  try {
    z.SetFileName("/work/in.zip");
    z.SetOutputPath("/work/out");
    z.UnZipAllFiles();  // reads the directory as Examine does, then writes
  } catch (const rtl::Exception&) {
    // Refusing is fine; crashing, hanging or escaping is not.
  }
  for (const auto& [path, node] : memoryfs::Nodes()) {
    const bool inside = path.starts_with("/work/out/");
    if (!inside && path != "/" && path != "/work" && path != "/work/out" && path != "/work/in.zip")
      std::abort();
    if (node.readers || node.writer) std::abort();  // a stream left open
  }
  const memoryfs::TNode& out = memoryfs::Nodes()["/work/out"];
  if (!out.folder || out.attributes != 0 || !(out.time == kFolderTime)) std::abort();
  const memoryfs::TNode& archive = memoryfs::Nodes()["/work/in.zip"];
  if (archive.folder || archive.data != bytes || archive.attributes != 0) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRecipe r(data, size);
  testsupport::TTestArchive archive;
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
  ExtractInMemory(testsupport::BuildZip(archive));
  return 0;
}

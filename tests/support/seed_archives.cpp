#include "tests/support/zip_writer.h"

namespace testsupport {

std::vector<TArchiveCase> SeedArchives() {
  std::vector<TArchiveCase> seeds;
  auto add = [&](std::string name, const TTestArchive& a) { seeds.push_back({name, BuildZip(a)}); };
  add("plain.zip", {{{.name = "a.txt", .data = "hello\n", .method = 0},
                     {.name = "sub/b.bin", .data = SampleBytes(40000, 1)},
                     {.name = "dir/", .data = "", .method = 0, .external = 0x10}}});
  add("unix.zip", {{{.name = ".Install_Menu.bat", .data = "echo\r\n", .host = 3, .external = 0100444u << 16},
                    {.name = "d/", .data = "", .method = 0, .host = 3, .external = 040755u << 16}}});
  add("descriptor.zip", {{{.name = "dd.txt", .data = SampleBytes(5000, 2), .dataDescriptor = true},
                          {.name = "ds.txt", .data = "stored", .method = 0, .dataDescriptor = true}}});
  add("zip64.zip", {{{.name = "z.txt", .data = SampleBytes(3000, 3), .zip64 = true}}, "", true});
  add("comment.zip", {{{.name = "c.txt", .data = "c"}}, std::string(100, 'x')});
  add("names.zip", {{{.name = "../x", .data = "x"}, {.name = "C:\\x", .data = "x"}, {.name = "con.txt", .data = "x"}}});
  add("encrypted.zip", {{{.name = "e.txt", .data = "e", .flags = 1}}});
  // Names that are not UTF-8, with and without the flag, and one that disagrees with
  // its local header: the byte fuzzer starts near each refusal.
  add("cp437.zip", {{{.name = "caf\x82.txt", .data = "1"},
                     {.name = "caf\x8A.txt", .data = "2"},
                     {.name = "COM\xFD", .data = "3"},
                     {.name = "u\x82.txt", .data = "4", .flags = 0x0800}}});
  add("names-disagree.zip", {{{.name = "game.dll", .data = "g", .localName = "evil.exe"}}});
  // Three entries whose counts, offsets and sizes the fuzzer can make lie.
  add("three.zip", {{{.name = "one.txt", .data = SampleBytes(3000, 4)},
                     {.name = "two.txt", .data = "two", .method = 0},
                     {.name = "three.txt", .data = SampleBytes(2000, 5), .dataDescriptor = true}}});
  return seeds;
}

}  // namespace testsupport

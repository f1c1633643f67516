// Build-time compiler of form descriptions and of the application icon.
//
//   form_compiler [--search DIR]... [--depfile FILE] INPUT.form OUTPUT
//       Checks the description and writes it with every file('...') reference replaced
//       by the file's bytes. References are looked up in the search folders in order
//       (the build folder first, so generated files such as the About document are found).
//   form_compiler --make-icon IMAGE.png... OUTPUT.ico
//       Wraps PNG images, in the order given, into one icon file (the system picks the
//       size it draws); sizes of 256 and more are written as 0.
#include <cstdio>
#include <exception>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/form_description.h"
#include "rtl/format.h"
#include "tools/shared/tool_messages.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR LF and zero bytes as they are. False means the file could not be opened,
// and out is then unchanged; an empty file counts as read and gives an empty string.
bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool WriteFile(const fs::path& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

// Replaces the references of one object in place, then descends into its children. The first
// search folder holding a readable regular file of that name wins, and its absolute path goes into
// used for the depfile. A file referenced twice is read and listed twice.
void Inline(gui::TFormObject& object, const std::vector<fs::path>& search, std::vector<fs::path>& used) {
  for (gui::TFormProperty& p : object.properties) {
    if (p.value.kind != gui::TFormValue::TKind::FileRef) continue;
    bool found = false;
    for (const fs::path& dir : search) {
      fs::path candidate = dir / p.value.text;
      std::string bytes;
      if (fs::is_regular_file(candidate) && ReadFile(candidate, bytes)) {
        p.value.kind = gui::TFormValue::TKind::Binary;
        p.value.text = std::move(bytes);
        used.push_back(fs::absolute(candidate));
        found = true;
        break;
      }
    }
    // With no search folder given, the loop above never runs and any reference ends here.
    if (!found) {
      std::string where;
      for (const fs::path& dir : search) where.append(" ").append(dir.string());
      throw gui::EFormError(rtl::Format(tools::kSErrFileNotFound, {p.line, object.name, p.name, p.value.text, where}));
    }
  }
  for (gui::TFormObject& child : object.children) Inline(child, search, used);
}

// Each byte passes through uint8_t first, since a char of 0x80 or more may be negative and its
// sign bits would spill over the higher bytes. The caller makes sure that at + 3 lies inside s.
uint32_t BigEndian32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
         uint32_t(uint8_t(s[at + 3]));
}

// Low byte first, as icon files want it: 0x0120 is stored as 20 01.
void Put16(std::string& s, uint16_t v) {
  s += char(v & 0xFF);
  s += char(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, uint16_t(v & 0xFFFF));
  Put16(s, uint16_t(v >> 16));
}

// One directory entry and the image it points at.
struct TIconImage {
  uint32_t width, height;
  int bitCount;
  std::string png;
};

// Works in two passes: all images are read and checked before the output is opened, so a bad input
// leaves an existing icon untouched.
int MakeIcon(const std::vector<const char*>& inputs, const char* output) {
  std::vector<TIconImage> images;
  for (const char* input : inputs) {
    std::string png;
    if (!ReadFile(input, png)) {
      std::fprintf(stderr, "form_compiler: cannot read %s\n", input);
      return 1;
    }
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 33 bytes are the 8 of the signature plus a whole IHDR chunk (length 4, type 4, data 13,
    // checksum 4), which keeps the reads up to offset 25 below in range.
    if (png.size() < 33 || png.compare(0, 8, kSignature, 8) != 0 || png.compare(12, 4, "IHDR") != 0) {
      std::fprintf(stderr, "form_compiler: %s is not a PNG image\n", input);
      return 1;
    }
    const int depth = uint8_t(png[24]);
    const int colourType = uint8_t(png[25]);
    // Bits per pixel are samples times depth: at depth 8, colour type 6 gives 32 and type 2 gives
    // 24. The braces evaluate left to right, so the size is read before png is moved away.
    images.push_back({BigEndian32(png, 16), BigEndian32(png, 20),
                      colourType == 6   ? 4 * depth
                      : colourType == 2 ? 3 * depth
                                        : depth,
                      std::move(png)});
  }
  std::string ico;
  Put16(ico, 0);  // reserved
  Put16(ico, 1);  // icon
  Put16(ico, uint16_t(images.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per image. Two images start at
  // 38; if the first has 1000 bytes, the second lies at 1038.
  uint32_t offset = uint32_t(6 + 16 * images.size());
  for (const TIconImage& image : images) {
    ico += char(image.width >= 256 ? 0 : image.width);
    ico += char(image.height >= 256 ? 0 : image.height);
    ico += char(0);  // no palette
    ico += char(0);
    Put16(ico, 1);  // planes
    Put16(ico, uint16_t(image.bitCount));
    Put32(ico, uint32_t(image.png.size()));
    Put32(ico, offset);
    offset += uint32_t(image.png.size());
  }
  // Must keep the order of the entries above, whose offsets were summed in that order.
  for (const TIconImage& image : images) ico += image.png;
  if (!WriteFile(output, ico)) {
    std::fprintf(stderr, "form_compiler: cannot write %s\n", output);
    return 1;
  }
  return 0;
}

int Run(int argc, char** argv) {
  // Four arguments are the least that leave one image between the option and the output; with
  // five, argv[2] and argv[3] are images and argv[4] is the icon.
  if (argc >= 4 && std::strcmp(argv[1], "--make-icon") == 0)
    return MakeIcon(std::vector<const char*>(argv + 2, argv + argc - 1), argv[argc - 1]);

  std::vector<fs::path> search;
  std::string depfile;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--search") == 0 && i + 1 < argc) {
      search.emplace_back(argv[++i]);
    } else if (std::strcmp(argv[i], "--depfile") == 0 && i + 1 < argc) {
      depfile = argv[++i];
    } else {
      files.emplace_back(argv[i]);
    }
  }
  if (files.size() != 2) {
    std::fprintf(stderr, "usage: form_compiler [--search DIR]... [--depfile FILE] INPUT.form OUTPUT\n"
                         "       form_compiler --make-icon IMAGE.png... OUTPUT.ico\n");
    return 2;
  }
  std::string text;
  if (!ReadFile(files[0], text)) {
    std::fprintf(stderr, "form_compiler: cannot read %s\n", files[0].c_str());
    return 1;
  }
  // Form errors are caught here, where the input's path can be put before the message; other
  // exceptions go on to main.
  try {
    gui::TFormObject form = gui::ParseFormDescription(text);
    std::vector<fs::path> used;
    Inline(form, search, used);
    if (!WriteFile(files[1], gui::WriteFormDescription(form))) {
      std::fprintf(stderr, "form_compiler: cannot write %s\n", files[1].c_str());
      return 1;
    }
    // Written only after the output succeeded, as one make rule: the output, a colon, then the
    // files that were inlined. The form description itself is not listed.
    if (!depfile.empty()) {
      std::string deps = files[1] + ":";
      for (const fs::path& p : used) deps.append(" ").append(p.string());
      WriteFile(depfile, deps + "\n");
    }
  } catch (const gui::EFormError& e) {
    std::fprintf(stderr, "%s: %s\n", files[0].c_str(), e.Message().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {  // out of memory, a folder the search cannot list
    std::fprintf(stderr, "form_compiler: %s\n", e.what());
    return 1;
  }
}

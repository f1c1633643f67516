// PNG pictures turned into the About document's bitmaps: every colour type, depth and
// row filter decodes to the pixels it was made from, the real pictures agree with an
// independent decoder, damaged files are refused with the reason, and the document's
// PNG pictures become bitmaps while everything else stays as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "tools/shared/png_image.h"
#include "tools/shared/rtf_pictures.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return Be32(static_cast<uint32_t>(data.size())) + body + Be32(static_cast<uint32_t>(crc));
}

std::string Deflate(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 9);
  out.resize(size);
  return out;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// A PNG of these rows (unfiltered bytes per row), each written with the filter of its
// row number modulo 5, so that every filter is met.
struct TTestPng {
  uint32_t width, height;
  int depth, colour;
  std::vector<std::string> rows;
  std::string palette, transparency;

  std::string Header() const {
    return Be32(width) + Be32(height) + std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0, 0};
  }
  std::string Filtered() const {
    size_t bpp = std::max<size_t>(1, (depth * (colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1)) / 8);
    std::string out;
    for (size_t y = 0; y < rows.size(); ++y) {
      int filter = static_cast<int>(y % 5);
      out += static_cast<char>(filter);
      const std::string& row = rows[y];
      for (size_t i = 0; i < row.size(); ++i) {
        int x = static_cast<unsigned char>(row[i]);
        int a = i >= bpp ? static_cast<unsigned char>(row[i - bpp]) : 0;
        int b = y ? static_cast<unsigned char>(rows[y - 1][i]) : 0;
        int c = y && i >= bpp ? static_cast<unsigned char>(rows[y - 1][i - bpp]) : 0;
        int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        int predicted[] = {0, a, b, (a + b) / 2, paeth};
        out += static_cast<char>(x - predicted[filter]);
      }
    }
    return out;
  }
  std::string File(const std::string& idat) const {
    std::string file = kSignature + Chunk("IHDR", Header());
    if (!palette.empty()) file += Chunk("PLTE", palette);
    if (!transparency.empty()) file += Chunk("tRNS", transparency);
    file += Chunk("tEXt", std::string("Comment\0made in the test", 24));  // ancillary: skipped
    // The data in two chunks, as encoders split it.
    file += Chunk("IDAT", idat.substr(0, idat.size() / 2)) + Chunk("IDAT", idat.substr(idat.size() / 2));
    return file + Chunk("IEND", "");
  }
  std::string File() const { return File(Deflate(Filtered())); }
};

std::string Pixel(int r, int g, int b, int a) {
  return {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b), static_cast<char>(a)};
}

TEST(PngImage, EveryColourTypeDepthAndFilterGivesItsPixels) {
  std::mt19937 random(9);
  auto noise = [&](size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random());
    return s;
  };
  const uint32_t w = 7, h = 11;  // odd sizes: bits left over at each row's end
  struct TCase {
    const char* what;
    int depth, colour;
  } cases[] = {{"RGBA 8", 8, 6},    {"RGBA 16", 16, 6},     {"RGB 8", 8, 2},          {"RGB 16", 16, 2},
               {"grey 1", 1, 0},    {"grey 2", 2, 0},       {"grey 4", 4, 0},         {"grey 8", 8, 0},
               {"grey 16", 16, 0},  {"grey+alpha 8", 8, 4}, {"grey+alpha 16", 16, 4}, {"palette 1", 1, 3},
               {"palette 2", 2, 3}, {"palette 4", 4, 3},    {"palette 8", 8, 3}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TTestPng png{w, h, c.depth, c.colour, {}, {}, {}};
    int channels = c.colour == 2 ? 3 : c.colour == 4 ? 2 : c.colour == 6 ? 4 : 1;
    size_t stride = (w * channels * c.depth + 7) / 8;
    for (uint32_t y = 0; y < h; ++y) png.rows.push_back(noise(stride));
    int entries = 1 << std::min(c.depth, 8);
    if (c.colour == 3) {
      png.palette = noise(3 * size_t(entries));
      png.transparency = noise(size_t(entries) / 2);  // the rest stay opaque
      // Indexes stay inside the palette: a 4-bit palette of 16 entries is full.
    }
    std::string why;
    std::optional<about_rtf::TPngPicture> picture = about_rtf::DecodePng(png.File(), why);
    ASSERT_TRUE(picture) << why;
    ASSERT_EQ(picture->width, w);
    ASSERT_EQ(picture->height, h);
    // The expected pixels, sample by sample from the unfiltered rows.
    for (uint32_t y = 0; y < h; ++y) {
      const std::string& row = png.rows[y];
      auto sample = [&](size_t i) -> int {
        if (c.depth == 16)
          return static_cast<unsigned char>(row[2 * i]) << 8 | static_cast<unsigned char>(row[2 * i + 1]);
        size_t bit = i * c.depth;
        return (static_cast<unsigned char>(row[bit / 8]) >> (8 - c.depth - bit % 8)) & ((1 << c.depth) - 1);
      };
      auto to8 = [&](int v) { return c.depth == 16 ? v >> 8 : v * 255 / ((1 << c.depth) - 1); };
      for (uint32_t x = 0; x < w; ++x) {
        std::string want;
        if (c.colour == 6)
          want = Pixel(to8(sample(4 * x)), to8(sample(4 * x + 1)), to8(sample(4 * x + 2)), to8(sample(4 * x + 3)));
        if (c.colour == 2) want = Pixel(to8(sample(3 * x)), to8(sample(3 * x + 1)), to8(sample(3 * x + 2)), 255);
        if (c.colour == 0) want = Pixel(to8(sample(x)), to8(sample(x)), to8(sample(x)), 255);
        if (c.colour == 4)
          want = Pixel(to8(sample(2 * x)), to8(sample(2 * x)), to8(sample(2 * x)), to8(sample(2 * x + 1)));
        if (c.colour == 3) {
          size_t i = static_cast<size_t>(sample(x));
          int alpha = i < png.transparency.size() ? static_cast<unsigned char>(png.transparency[i]) : 255;
          want =
              Pixel(static_cast<unsigned char>(png.palette[3 * i]), static_cast<unsigned char>(png.palette[3 * i + 1]),
                    static_cast<unsigned char>(png.palette[3 * i + 2]), alpha);
        }
        ASSERT_EQ(picture->rgba.substr((size_t(y) * w + x) * 4, 4), want) << "pixel " << x << "," << y;
      }
    }
  }
}

TEST(PngImage, TheBitmapIsThePictureOverWhiteBottomRowFirst) {
  TTestPng png{3, 2, 8, 6, {}, {}, {}};
  png.rows = {Pixel(255, 0, 0, 255) + Pixel(0, 0, 0, 0) + Pixel(0, 0, 255, 128),
              Pixel(10, 20, 30, 255) + Pixel(0, 255, 0, 255) + Pixel(255, 255, 255, 0)};
  std::string why;
  std::optional<about_rtf::TPngPicture> picture = about_rtf::DecodePng(png.File(), why);
  ASSERT_TRUE(picture) << why;
  std::string dib = about_rtf::WhiteGroundDib(*picture);
  ASSERT_EQ(dib.size(), 40u + 2 * 16 + 4);  // a white column, 32 bits a pixel, one white pixel after
  EXPECT_EQ(dib.substr(4, 4), std::string("\x04\x00\x00\x00", 4));  // 3 + 1 pixels wide
  EXPECT_EQ(dib.substr(14, 2), std::string("\x20\x00", 2));         // 32 bits a pixel
  // Bottom row first, blue-green-red-zero, after the white column.
  EXPECT_EQ(dib.substr(40, 16), std::string("\xff\xff\xff\x00\x1e\x14\x0a\x00\x00\xff\x00\x00\xff\xff\xff\x00", 16));
  // Red; clear over white is white; half-clear blue over white is light blue.
  EXPECT_EQ(dib.substr(56, 16), std::string("\xff\xff\xff\x00\x00\x00\xff\x00\xff\xff\xff\x00\xff\x7f\x7f\x00", 16));
  EXPECT_EQ(dib.substr(72), std::string("\xff\xff\xff\x00", 4));
}

// Damaged, cut or hostile files are refused with the reason, never read past their end.
TEST(PngImage, RefusesDamagedFilesWithTheReason) {
  TTestPng good{4, 3, 8, 2, {std::string(12, 'a'), std::string(12, 'b'), std::string(12, 'c')}, {}, {}};
  const std::string file = good.File();
  const std::string idat = Deflate(good.Filtered());
  auto withHeader = [&](uint32_t w, uint32_t h, int depth, int colour, int interlace) {
    std::string header =
        Be32(w) + Be32(h) +
        std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0, static_cast<char>(interlace)};
    return kSignature + Chunk("IHDR", header) + Chunk("IDAT", idat) + Chunk("IEND", "");
  };
  std::string flipped = file;
  flipped[file.find("IDAT") + 10] ^= 0x01;
  std::string badFilter = good.Filtered();
  badFilter[0] = 9;
  TTestPng paletted{2, 1, 8, 3, {std::string("\x00\x05", 2)}, std::string(6, 'p'), {}};
  struct {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"no PNG at all", "GIF89a", "not a PNG file"},
      {"an empty file", "", "not a PNG file"},
      {"cut inside a chunk", file.substr(0, file.size() / 2), "ends early"},
      {"cut after the signature", kSignature, "ends early"},
      {"without its end", file.substr(0, file.size() - 12), "ends early"},
      {"a flipped bit", flipped, "checksum of its IDAT chunk is wrong"},
      {"data first", kSignature + Chunk("IDAT", idat), "does not begin with its header"},
      {"no data", kSignature + Chunk("IHDR", good.Header()) + Chunk("IEND", ""), "ends early"},
      {"too little data", withHeader(4, 4, 8, 2, 0), "holds less than its size needs"},
      {"more data than its size", withHeader(4, 2, 8, 2, 0), "holds more than its size needs"},
      {"damaged data", kSignature + Chunk("IHDR", good.Header()) + Chunk("IDAT", "xx not deflate") + Chunk("IEND", ""),
       "is damaged"},
      {"an unknown filter",
       kSignature + Chunk("IHDR", good.Header()) + Chunk("IDAT", Deflate(badFilter)) + Chunk("IEND", ""),
       "a row of its picture data is damaged"},
      {"no width", withHeader(0, 3, 8, 2, 0), "header is damaged"},
      {"a depth its colour type lacks", withHeader(4, 3, 4, 2, 0), "header is damaged"},
      {"a huge size", withHeader(100000, 100000, 8, 2, 0), "more than the document can hold as a bitmap"},
      {"one pixel past the limit", withHeader(1025, 1024, 8, 2, 0), "1025 x 1024 pixels"},
      {"interlaced", withHeader(4, 3, 8, 2, 1), "interlaced"},
      {"an unknown critical chunk",
       kSignature + Chunk("IHDR", good.Header()) + Chunk("ZZZZ", "x") + Chunk("IDAT", idat) + Chunk("IEND", ""),
       "a ZZZZ chunk"},
      {"a palette picture without its palette", withHeader(4, 3, 8, 3, 0), "palette is missing"},
      {"a pixel past the palette", paletted.File(), "a colour its palette lacks"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(about_rtf::DecodePng(c.bytes, why)) << c.what;
    EXPECT_THAT(why, HasSubstr(c.why)) << c.what;
  }
  std::string why;
  EXPECT_TRUE(about_rtf::DecodePng(file, why)) << why;  // the good one reads
}

// Changed bytes with checksums that still add up reach the header, inflate and the
// filters: every change is read or refused, never read past (ASan would tell).
TEST(PngImage, SurvivesChangedBytesWithRightChecksumsAndEveryCut) {
  std::mt19937 random(11);
  TTestPng base{9, 7, 8, 3, {}, std::string(3 * 16, 'p'), std::string(5, 't')};
  base.depth = 4;
  for (int y = 0; y < 7; ++y) base.rows.push_back(std::string(5, static_cast<char>(0x12 * (y + 1))));
  const std::string idat = Deflate(base.Filtered());
  int read = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string header = base.Header(), data = idat, palette = base.palette;
    std::string* target = round % 3 == 0 ? &header : round % 3 == 1 ? &data : &palette;
    for (int k = 0; k < 1 + round % 4; ++k) {
      (*target)[random() % target->size()] = static_cast<char>(random());
    }
    std::string file =
        kSignature + Chunk("IHDR", header) + Chunk("PLTE", palette) + Chunk("IDAT", data) + Chunk("IEND", "");
    std::string why;
    std::optional<about_rtf::TPngPicture> picture = about_rtf::DecodePng(file, why);
    if (picture) {
      ++read;
      EXPECT_EQ(picture->rgba.size(), size_t{4} * picture->width * picture->height);
    } else {
      ++refused;
      EXPECT_FALSE(why.empty());
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
  const std::string file = base.File();
  for (size_t cut = 0; cut < file.size(); ++cut) {
    std::string why;
    EXPECT_FALSE(about_rtf::DecodePng(file.substr(0, cut), why)) << cut;
  }
}

#ifdef TARVO_CONVERT
// The About pictures, as ImageMagick puts them over white: the same pixels.
TEST(PngImage, TheAboutPicturesAgreeWithAnIndependentDecoder) {
  int seen = 0;
  for (const auto& item : fs::directory_iterator(TARVO_ABOUT_PICTURES)) {
    if (item.path().extension() != ".png") continue;
    ++seen;
    SCOPED_TRACE(item.path().filename().string());
    std::ifstream in(item.path(), std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    std::string why;
    std::optional<about_rtf::TPngPicture> picture = about_rtf::DecodePng(png, why);
    ASSERT_TRUE(picture) << why;
    std::string dib = about_rtf::WhiteGroundDib(*picture);
    std::string command = std::string(TARVO_CONVERT) + " '" + item.path().string() +
                          "' -background white -alpha remove -alpha off -depth 8 rgb:-";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string rgb;
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) rgb.append(buffer, got);
    pclose(pipe);
    ASSERT_EQ(rgb.size(), size_t{3} * picture->width * picture->height);
    const size_t rowBytes = size_t{4} * (picture->width + 1);
    int off = 0;
    for (uint32_t y = 0; y < picture->height; ++y) {
      for (uint32_t x = 0; x < picture->width; ++x) {
        for (int c = 0; c < 3; ++c) {
          int mine = static_cast<unsigned char>(dib[40 + rowBytes * (picture->height - 1 - y) + 4 * (x + 1) + 2 - c]);
          int theirs = static_cast<unsigned char>(rgb[(size_t{y} * picture->width + x) * 3 + c]);
          if (std::abs(mine - theirs) > 1) ++off;  // rounding of partly clear pixels
        }
      }
    }
    EXPECT_EQ(off, 0);
  }
  EXPECT_EQ(seen, 7);
}
#endif

// A maker's document: a plain PNG picture, LibreOffice's pair of a PNG and its metafile,
// a JPEG and a damaged PNG; text with escaped braces and binary data around them.
TEST(RtfPictures, PngPicturesBecomeBitmapsAndTheRestStaysWithANote) {
  TTestPng png{2,  2, 8, 6, {Pixel(255, 0, 0, 255) + Pixel(0, 255, 0, 255), Pixel(0, 0, 255, 255) + Pixel(0, 0, 0, 0)},
               {}, {}};
  std::string hex;
  for (unsigned char c : png.File()) {
    static const char* digits = "0123456789abcdef";
    hex += digits[c >> 4];
    hex += digits[c & 15];
    if (hex.size() % 80 == 78) hex += "\r\n";
  }
  const std::string text = "{\\rtf1\\ansi Braces \\{ and \\} stay.\\par\r\n";
  const std::string jpeg = "{\\pict\\jpegblip\\picw2\\pich2\r\nffd8ffe0}";
  const std::string damaged = "{\\pict\\pngblip\\picw2\\pich2\r\n89504e470d0a1a0a0000}";
  const std::string rtf = text + "{\\pict{\\*\\picprop}\\pngblip\\picw2\\pich2\\picwgoal300\\pichgoal600\r\n" + hex +
                          "}\\par\r\n{\\*\\shppict{\\pict\\pngblip\\picw2\\pich2\r\n" + hex +
                          "}}\r\n{\\nonshppict{\\pict\\wmetafile8\\picw2\\pich2 0100}}\\par\r\n" + jpeg + "\\par\r\n" +
                          damaged + "\\par {\\*\\x \\bin3 {}}}\r\n}";
  about_rtf::TPictureResult result = about_rtf::DrawablePictures(rtf);
  EXPECT_EQ(result.converted, 2);
  ASSERT_EQ(result.notes.size(), 2u);
  EXPECT_THAT(result.notes[0], HasSubstr("picture 3 is a JPEG picture, which Wine's rich-edit control does not draw"));
  EXPECT_THAT(result.notes[1], HasSubstr("picture 4 is a PNG picture that cannot be read (the file ends early)"));
  const std::string& out = result.rtf;
  EXPECT_EQ(out.substr(0, text.size()), text);
  EXPECT_THAT(out, HasSubstr(jpeg));
  EXPECT_THAT(out, HasSubstr(damaged));
  EXPECT_THAT(out, HasSubstr("\\bin3 {}}"));
  EXPECT_EQ(out.find("wmetafile"), std::string::npos);  // the alternative went with its PNG
  EXPECT_EQ(out.find("shppict"), std::string::npos);
  // The two bitmaps, a white column wider: the maker's goal size at its scale, else 1:1.
  EXPECT_THAT(out, HasSubstr("{\\pict\\dibitmap0\\picw3\\pich2\\picwgoal450\\pichgoal600\r\n28000000"));
  EXPECT_THAT(out, HasSubstr("{\\pict\\dibitmap0\\picw3\\pich2\\picwgoal45\\pichgoal30\r\n28000000"));
  // Bottom row first: white, blue, white (clear over white); then white, red, green; one white pixel after.
  EXPECT_THAT(out, HasSubstr("ffffff00ff000000ffffff00ffffff000000ff0000ff0000ffffff00\r\n}"));
  // Nothing to change: the same text back.
  EXPECT_EQ(about_rtf::DrawablePictures(text + "}").rtf, text + "}");
  EXPECT_EQ(about_rtf::DrawablePictures(out).rtf, out);
}

}  // namespace
}  // namespace tools_test

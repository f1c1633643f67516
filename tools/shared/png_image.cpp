/*
 * Turns a PNG file's bytes into 8-bit RGBA pixels, and lays such pixels over white as a packed
 * bitmap. DecodePng walks the chunks once, checking each one's length and checksum before using
 * its data, and gathers the header, palette, transparency and compressed data. The header's sizes
 * then fix how many bytes InflateExactly must produce, Unfilter restores those bytes in place, and
 * a last pass widens the samples to four bytes a pixel. The first failure ends the decoding with
 * its reason in why. WhiteGroundDib works from the finished picture alone.
 */
#include "tools/shared/png_image.h"

#include <zlib.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

namespace about_rtf {
namespace {

// PNG stores its numbers with the highest byte first. Each byte is widened before its shift, so a
// top byte of 0x80 or more cannot run into a sign bit.
uint32_t Be32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// Bitmap header fields have the lowest byte first, whatever the machine's own order. The bytes are
// overwritten in place, so s must already reach past at + 3.
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

struct THeader {
  uint32_t width = 0, height = 0;
  int depth = 0, colour = 0, interlace = 0;
};

// Bits per sample that each colour type allows.
bool DepthAllowed(int colour, int depth) {
  switch (colour) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// Samples a pixel. Grey and palette pictures both fall through to 1, a palette sample being an
// index and not a colour.
int Channels(int colour) { return colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1; }

// Inflates exactly want bytes; false where the stream is damaged, ends early or holds more.
bool InflateExactly(const std::string& in, std::vector<unsigned char>& out, size_t want, std::string& why) {
  out.assign(want, 0);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    why = "it cannot be unpacked here";
    return false;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(want);
  int result = inflate(&z, Z_FINISH);
  // Z_FINISH reports the stream's end only once zlib has read the trailer with its checksum. A
  // buffer that is exactly full can therefore still lack Z_STREAM_END, and one spare byte of room
  // tells the two cases apart: if it gets filled there were more pixels, otherwise only the
  // trailer was left.
  if (result != Z_STREAM_END && z.avail_out == 0) {
    // Full, but not at the stream's end: the end may follow, or more pixels.
    unsigned char extra = 0;
    z.next_out = &extra;
    z.avail_out = 1;
    result = inflate(&z, Z_FINISH);
    if (z.avail_out == 0) {
      inflateEnd(&z);
      why = "its picture data holds more than its size needs";
      return false;
    }
  }
  // Both facts are taken from z before inflateEnd releases the stream. Z_BUF_ERROR with no input
  // left means the data stopped in mid-stream; other failures count as damage.
  const bool endedEarly = result == Z_BUF_ERROR && z.avail_in == 0;
  const bool short_ = result == Z_STREAM_END && z.total_out < want;
  inflateEnd(&z);
  if (result != Z_STREAM_END) {
    why = endedEarly ? "its picture data ends early" : "its picture data is damaged";
    return false;
  }
  if (short_) {
    why = "its picture data holds less than its size needs";
    return false;
  }
  return true;
}

// Picks the neighbour nearest to a + b - c, where a is left, b above and c above left. Ties must
// go to a, then b, then c, as the encoder did. With a = 10, b = 20, c = 15 the estimate is 15, the
// distances are 5, 5 and 0, and c is taken.
int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes each row's filter in place; false for a filter type PNG does not know.
bool Unfilter(std::vector<unsigned char>& data, size_t rows, size_t stride, size_t bpp) {
  // Stands in for the row above the first one, which PNG takes as zeros.
  std::vector<unsigned char> none(stride, 0);
  for (size_t y = 0; y < rows; ++y) {
    // Every row holds one filter byte and then stride bytes of pixels, hence the step of stride +
    // 1. Rows go from the top down because prior must already be restored when the next row reads
    // it.
    unsigned char* row = &data[y * (stride + 1)];
    const unsigned char* prior = y ? &data[(y - 1) * (stride + 1) + 1] : none.data();
    unsigned char filter = row[0];
    unsigned char* x = row + 1;
    for (size_t i = 0; i < stride; ++i) {
      // x[i - bpp] was restored earlier in this same loop, which the filters rely on. The
      // neighbours are held as int so that the average in case 3 does not wrap: 200 and 100 give
      // 150. Only the final sum is cut to a byte.
      int a = i >= bpp ? x[i - bpp] : 0, b = prior[i], c = i >= bpp ? prior[i - bpp] : 0;
      switch (filter) {
        case 0: break;
        case 1: x[i] = static_cast<unsigned char>(x[i] + a); break;
        case 2: x[i] = static_cast<unsigned char>(x[i] + b); break;
        case 3: x[i] = static_cast<unsigned char>(x[i] + (a + b) / 2); break;
        case 4: x[i] = static_cast<unsigned char>(x[i] + Paeth(a, b, c)); break;
        default: return false;
      }
    }
  }
  return true;
}

}  // namespace

std::optional<TPngPicture> DecodePng(const std::string& png, std::string& why) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
  if (png.size() < 8 || std::memcmp(bytes, kSignature, 8) != 0) {
    why = "it is not a PNG file";
    return std::nullopt;
  }
  THeader header;
  bool seenHeader = false, seenEnd = false;
  std::string palette, transparency, compressed;
  for (size_t at = 8; !seenEnd;) {
    // Length, type and checksum take 12 bytes even in an empty chunk. at never passes png.size(),
    // because the length is checked before at moves on, so this subtraction cannot wrap.
    if (png.size() - at < 12) {
      why = "the file ends early";
      return std::nullopt;
    }
    uint32_t length = Be32(bytes + at);
    if (length > png.size() - at - 12) {
      why = "the file ends early";
      return std::nullopt;
    }
    std::string type(png.data() + at + 4, 4);
    const unsigned char* data = bytes + at + 8;
    // The checksum covers the type and the data but not the length field, so it starts at the
    // type's four bytes.
    uLong crc = crc32(0, bytes + at + 4, length + 4);
    if (crc != Be32(data + length)) {
      why = "the checksum of its " + type + " chunk is wrong (the file is damaged)";
      return std::nullopt;
    }
    at += size_t{12} + length;
    if (!seenHeader && type != "IHDR") {
      why = "it does not begin with its header";
      return std::nullopt;
    }
    if (type == "IHDR") {
      if (seenHeader || length != 13) {
        why = "its header is damaged";
        return std::nullopt;
      }
      seenHeader = true;
      header.width = Be32(data);
      header.height = Be32(data + 4);
      header.depth = data[8];
      header.colour = data[9];
      header.interlace = data[12];
      // Bytes 10 and 11 are the compression and filter methods, for which PNG defines only 0. Zero
      // sizes are refused here, so later code can count on at least one row and one pixel.
      if (header.width == 0 || header.height == 0 || data[10] != 0 || data[11] != 0 || header.interlace > 1 ||
          !DepthAllowed(header.colour, header.depth)) {
        why = "its header is damaged";
        return std::nullopt;
      }
      // Widened to 64 bits first, since two 32-bit sizes can multiply past 32 bits and wrap to a
      // small number.
      if (uint64_t{header.width} * header.height > kMaxPngPixels) {
        why = "it has " + std::to_string(header.width) + " x " + std::to_string(header.height) +
              " pixels, more than the document can hold as a bitmap (1,048,576 at most)";
        return std::nullopt;
      }
      if (header.interlace) {
        why = "it is interlaced; save it again without interlacing";
        return std::nullopt;
      }
    } else if (type == "PLTE") {
      palette.assign(reinterpret_cast<const char*>(data), length);
    } else if (type == "tRNS") {
      transparency.assign(reinterpret_cast<const char*>(data), length);
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks at any byte, so the parts are joined
      // before unpacking.
      compressed.append(reinterpret_cast<const char*>(data), length);
    } else if (type == "IEND") {
      seenEnd = true;
    } else if (!(type[0] & 0x20)) {
      why = "it holds a " + type + " chunk that a picture cannot be read without";
      return std::nullopt;
    }
  }
  if (header.colour == 3 && (palette.empty() || palette.size() % 3 || palette.size() > 768)) {
    why = "its palette is missing or damaged";
    return std::nullopt;
  }
  const size_t channels = Channels(header.colour);
  const size_t bitsPerPixel = channels * header.depth;
  // Rows are padded to whole bytes: 10 pixels of 1 bit need (10 + 7) / 8 = 2 bytes.
  const size_t stride = (header.width * bitsPerPixel + 7) / 8;
  std::vector<unsigned char> raw;
  if (!InflateExactly(compressed, raw, (stride + 1) * header.height, why)) return std::nullopt;
  // Filters work on whole bytes, so pixels narrower than a byte use a distance of 1. 16-bit RGB
  // has 48 bits a pixel and uses 6.
  if (!Unfilter(raw, header.height, stride, std::max<size_t>(1, bitsPerPixel / 8))) {
    why = "a row of its picture data is damaged";
    return std::nullopt;
  }

  TPngPicture picture{header.width, header.height, {}};
  picture.rgba.resize(size_t{4} * header.width * header.height);
  const int maxSample = (1 << header.depth) - 1;
  auto sample = [&](const unsigned char* row, size_t index) -> int {  // the index-th sample of a row
    if (header.depth == 16) return row[2 * index] << 8 | row[2 * index + 1];
    if (header.depth == 8) return row[index];
    size_t bit = index * header.depth;
    // Packed samples start at a byte's high end. At depth 2, sample 5 begins at bit 10, so it is
    // row[1] shifted right by 8 - 2 - 2 = 4 and masked with 3.
    return (row[bit / 8] >> (8 - header.depth - bit % 8)) & maxSample;
  };
  // Small depths are stretched so that the largest sample becomes 255: at depth 4, 7 gives 7 * 255
  // / 15 = 119. 16-bit samples keep their high byte.
  auto to8 = [&](int v) { return static_cast<unsigned char>(header.depth == 16 ? v >> 8 : v * 255 / maxSample); };
  // A tRNS chunk of a grey or RGB picture names the one sample value that is clear.
  auto clearKey = [&](size_t index) -> int {
    // -1 matches no sample, so a picture without the chunk stays opaque. Callers compare the
    // sample as stored, before to8, because two 16-bit values can share one high byte.
    return transparency.size() >= 2 * (index + 1) ? (static_cast<unsigned char>(transparency[2 * index]) << 8 |
                                                     static_cast<unsigned char>(transparency[2 * index + 1]))
                                                  : -1;
  };
  for (uint32_t y = 0; y < header.height; ++y) {
    const unsigned char* row = &raw[y * (stride + 1) + 1];
    for (uint32_t x = 0; x < header.width; ++x) {
      unsigned char* out = reinterpret_cast<unsigned char*>(&picture.rgba[(size_t{y} * header.width + x) * 4]);
      unsigned char alpha = 255;
      switch (header.colour) {
        case 0: {
          int g = sample(row, x);
          out[0] = out[1] = out[2] = to8(g);
          if (g == clearKey(0)) alpha = 0;
          break;
        }
        case 2: {
          int r = sample(row, size_t{3} * x), g = sample(row, size_t{3} * x + 1), b = sample(row, size_t{3} * x + 2);
          out[0] = to8(r);
          out[1] = to8(g);
          out[2] = to8(b);
          if (r == clearKey(0) && g == clearKey(1) && b == clearKey(2)) alpha = 0;
          break;
        }
        case 3: {
          size_t index = static_cast<size_t>(sample(row, x));
          // All three bytes of the entry must exist: with 6 palette bytes, index 1 ends at byte 5
          // and passes, while index 2 would need byte 8.
          if (3 * index + 2 >= palette.size()) {
            why = "a pixel names a colour its palette lacks";
            return std::nullopt;
          }
          for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>(palette[3 * index + c]);
          // The chunk may list fewer entries than the palette; the colours past its end stay
          // opaque.
          if (index < transparency.size()) alpha = static_cast<unsigned char>(transparency[index]);
          break;
        }
        case 4:
          out[0] = out[1] = out[2] = to8(sample(row, size_t{2} * x));
          alpha = to8(sample(row, size_t{2} * x + 1));
          break;
        case 6:
          for (int c = 0; c < 3; ++c) out[c] = to8(sample(row, size_t{4} * x + c));
          alpha = to8(sample(row, size_t{4} * x + 3));
          break;
      }
      out[3] = alpha;
    }
  }
  return picture;
}

std::string WhiteGroundDib(const TPngPicture& picture) {
  // 32 bits a pixel, a white column first and one white pixel after the rows: Wine's
  // control reads the rows from four bytes past where the system's does (one pixel), so
  // there it shows the white column on the right instead of the left, and the same
  // picture either way.
  const uint32_t width = picture.width + kDibMarginPixels;
  const size_t rowBytes = size_t{4} * width;
  const size_t bits = rowBytes * picture.height;
  // Filling with 0xff first makes the margin column and the last pixel white without writing them.
  // A 2 x 1 picture gives 3 pixels a row, 12 bytes of rows and 40 + 12 + 4 = 56 bytes in all.
  std::string dib(40 + bits + 4, '\xff');
  std::fill(dib.begin(), dib.begin() + 40, '\0');
  Put32(dib, 0, 40);
  Put32(dib, 4, width);
  Put32(dib, 8, picture.height);  // positive: the bottom row first
  Put16(dib, 12, 1);
  Put16(dib, 14, 32);
  // The size counts the rows alone, without the extra pixel after them.
  Put32(dib, 20, static_cast<uint32_t>(bits));
  Put32(dib, 24, 3780);  // 96 pixels an inch, in pixels a metre
  Put32(dib, 28, 3780);
  for (uint32_t y = 0; y < picture.height; ++y) {
    char* out = &dib[40 + rowBytes * (picture.height - 1 - y)];
    out[3] = 0;
    for (uint32_t x = 0; x < picture.width; ++x) {
      const auto* in = reinterpret_cast<const unsigned char*>(&picture.rgba[(size_t{y} * picture.width + x) * 4]);
      char* pixel = out + size_t{4} * (x + 1);
      for (int c = 0; c < 3; ++c) {
        // Over white: colour * alpha + 255 * (1 - alpha), rounded.
        unsigned v = (in[2 - c] * in[3] + 255u * (255u - in[3]) + 127) / 255;
        pixel[c] = static_cast<char>(v);
      }
      pixel[3] = 0;
    }
  }
  dib[dib.size() - 1] = 0;
  return dib;
}

}  // namespace about_rtf

#pragma once
// PNG pictures decoded for the About document: Wine's rich-edit control draws no PNG
// picture, but every control draws a device-independent bitmap, so the document carries
// its pictures in that form. Decoding is strict: a damaged or truncated file, a chunk
// whose checksum is wrong, data that inflates to more or less than the picture needs,
// and sizes past the limit are refused with the reason.
#include <cstdint>
#include <optional>
#include <string>

namespace about_rtf {

struct TPngPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::string rgba;  // width * height pixels, 8 bits each of red, green, blue, alpha, top row first
};

// The most pixels a picture may have: as a bitmap in the document (8 hexadecimal
// digits a pixel) one more would pass the document's 8 MiB alone. Refused before
// anything is unpacked, so that a hostile size costs no memory.
inline constexpr uint64_t kMaxPngPixels = uint64_t{1} << 20;

// The picture, or nothing with the reason in plain words in why.
std::optional<TPngPicture> DecodePng(const std::string& png, std::string& why);

// The white column a bitmap gets beside the picture (see WhiteGroundDib).
inline constexpr uint32_t kDibMarginPixels = 1;

// The picture over a white ground (the About view's), as a packed DIB: a
// BITMAPINFOHEADER (40 bytes, 96 pixels an inch) and 32-bit rows (blue, green, red,
// zero), bottom row first, one white column before each row's pixels, and one white
// pixel after the last row, which Wine's control reads.
std::string WhiteGroundDib(const TPngPicture& picture);

}  // namespace about_rtf

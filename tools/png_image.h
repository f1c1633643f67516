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

// The most pixels a picture may have: far more than an About window shows, and a
// bitmap of it stays within the document's size limit.
inline constexpr uint64_t kMaxPngPixels = uint64_t{4096} * 4096;

// The picture, or nothing with the reason in plain words in why.
std::optional<TPngPicture> DecodePng(const std::string& png, std::string& why);

// The picture over a white ground (the About view's), as a packed DIB: a
// BITMAPINFOHEADER (40 bytes, 96 pixels an inch) and 24-bit rows, bottom row first,
// each padded to four bytes.
std::string WhiteGroundDib(const TPngPicture& picture);

}  // namespace about_rtf

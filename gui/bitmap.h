#pragma once
// Pictures held by controls: decoded once into 32-bit premultiplied pixels.
#include <windows.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace gui {

struct TBitmap32 {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // premultiplied BGRA, top row first

  bool Empty() const { return width <= 0 || height <= 0; }
  uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Decodes a PNG, JPEG or BMP image through the system's imaging component.
// Throws rtl::Exception "Cannot read the picture: ..." on data it cannot read.
TBitmap32 DecodeImage(std::string_view bytes);
// Glyph bitmaps without alpha: the colour of the bottom-left pixel is see-through.
void MakeBottomLeftTransparent(TBitmap32& bitmap);
// A part of a bitmap (glyph strips).
TBitmap32 Crop(const TBitmap32& bitmap, int x, int y, int width, int height);
// Scaling by area averaging: every target pixel is the mean of the source area it
// covers, which keeps a downscaled picture smooth.
TBitmap32 ResampleSmooth(const TBitmap32& bitmap, int width, int height);
TBitmap32 ResampleNearest(const TBitmap32& bitmap, int width, int height);
// Draws with per-pixel alpha at (x, y).
void DrawBitmap(HDC dc, const TBitmap32& bitmap, int x, int y);

}  // namespace gui

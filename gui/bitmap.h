#pragma once
// Pictures held by controls: decoded once into 32-bit premultiplied pixels; the
// icon read from a description's icon file; the gradient button's looks.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/guards.h"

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

// An icon file's first image at the given size; empty when the system cannot make an
// icon of it.
TIcon IconFromFile(const std::string& data, int size);

struct TBCButtonLook {
  COLORREF gradient1Start = 0, gradient1End = 0;
  COLORREF gradient2Start = 0, gradient2End = 0;
  COLORREF borderColor = 0;
  int borderWidth = 1;
  COLORREF lightColor = 0;
  int lightOpacity = 0;
  int lightWidth = 0;
  COLORREF fontColor = RGB(255, 255, 255);
  bool shadow = false;
};

// The three looks, by the pointer and the mouse button.
enum class TBCButtonState { Normal, Hover, Clicked };

// A button's three looks, by TBCButtonState, and its caption's shadow.
struct TBCButtonStyle {
  TBCButtonLook looks[3];
  int gradient1EndPercent = 35;
  COLORREF shadowColor = 0;
  int shadowOpacity = 255;
  int shadowRadius = 2;
  int shadowOffsetX = 1;
  int shadowOffsetY = 1;
};
// Draws one look: the bands, the border, the inner light line and the caption with
// its blurred shadow. Plain pixels, so the e2e checks and this share one definition.
TBitmap32 RenderBCButton(const TBCButtonStyle& style, TBCButtonState state, int width, int height,
                         const std::string& caption);

}  // namespace gui

/*
 * Turns image bytes into 32-bit pixels, reshapes and draws them, makes icons from icon files and
 * paints the gradient button in memory. Pixels are premultiplied with the top row first
 * throughout, which the decoder's target format, the negative bitmap heights and the alpha drawing
 * all depend on. The button's picture is built in layers by RenderBCButton: opaque bands first,
 * then frames, shadow and caption, each mixed into what lies below. Decoding reports failure by
 * exception, while drawing and icon making do without the picture.
 */
#include "gui/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <initguid.h>
#include <objbase.h>
#include <shlwapi.h>
#include <wincodec.h>

#include "gui/controls.h"
#include "gui/error_messages.h"
#include "gui/guards.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"

namespace gui {

namespace {

[[noreturn]] void Fail(const char* why) { throw rtl::Exception(rtl::Format(kSErrPicture, {why})); }

}  // namespace

// COM must already be initialised on the calling thread; otherwise the factory cannot be created
// and the error names the imaging component, whatever the bytes hold.
TBitmap32 DecodeImage(std::string_view bytes) {
  TComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.OutVoid()))) {
    Fail(kSErrNoImagingComponent);
  }
  TComPtr<IStream> stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), UINT(bytes.size())));
  if (!stream) Fail(kSErrOutOfMemory);
  TComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Out()))) {
    Fail(kSErrUnknownImageFormat);
  }
  TComPtr<IWICBitmapFrameDecode> frame;
  // Only the first frame is used, so an image with several frames shows as a still picture.
  if (FAILED(decoder->GetFrame(0, frame.Out()))) Fail(kSErrNoImage);
  TComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.Out())) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom))) {
    Fail(kSErrPixelFormat);
  }
  UINT width = 0, height = 0;
  converter->GetSize(&width, &height);
  TBitmap32 out;
  out.width = int(width);
  out.height = int(height);
  out.pixels.resize(size_t(width) * height);
  // Rows are packed without padding: a 16 by 16 image has a stride of 64 bytes and fills 1024.
  if (FAILED(converter->CopyPixels(nullptr, width * 4, UINT(out.pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(out.pixels.data())))) {
    Fail(kSErrDamagedImage);
  }
  return out;
}

void MakeBottomLeftTransparent(TBitmap32& bitmap) {
  if (bitmap.Empty()) return;
  // The key is copied before the loop because its own pixel is cleared too. The match is exact on
  // all 32 bits and applies inside the picture as well as around it.
  uint32_t key = bitmap.At(0, bitmap.height - 1);
  for (uint32_t& p : bitmap.pixels) {
    if (p == key) p = 0;
  }
}

// Parts outside the source stay transparent: 16 columns cut at x = 16 from a bitmap 24 wide give 8
// copied columns and 8 empty ones. Width and height must not be negative.
TBitmap32 Crop(const TBitmap32& bitmap, int x, int y, int width, int height) {
  TBitmap32 out;
  out.width = width;
  out.height = height;
  out.pixels.assign(size_t(width) * size_t(height), 0);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      int sx = x + col, sy = y + row;
      if (sx >= 0 && sy >= 0 && sx < bitmap.width && sy < bitmap.height) out.At(col, row) = bitmap.At(sx, sy);
    }
  }
  return out;
}

// Each target pixel is a weighted mean of the source pixels below it. From 3 columns to 2, sx is
// 1.5: target column 0 takes source column 0 with weight 1 and column 1 with weight 0.5, then
// divides by 1.5.
TBitmap32 ResampleSmooth(const TBitmap32& bitmap, int width, int height) {
  TBitmap32 out;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * size_t(height));
  if (bitmap.Empty()) return out;
  double sx = double(bitmap.width) / width;
  double sy = double(bitmap.height) / height;
  // If either axis grows, both axes use nearest-pixel scaling, even when the other one shrinks.
  if (sx < 1.0 || sy < 1.0) return ResampleNearest(bitmap, width, height);
  for (int y = 0; y < height; ++y) {
    double y0 = y * sy, y1 = y0 + sy;
    for (int x = 0; x < width; ++x) {
      double x0 = x * sx, x1 = x0 + sx;
      double sum[4] = {0, 0, 0, 0};
      double total = 0;
      // Adding 0.999999 rounds the end up, so a partly covered last row is included. A row that
      // only rounding brought in has no overlap and is skipped by the weight test.
      for (int row = int(y0); row < int(y1 + 0.999999) && row < bitmap.height; ++row) {
        double wy = std::min(y1, row + 1.0) - std::max(y0, double(row));
        if (wy <= 0) continue;
        for (int col = int(x0); col < int(x1 + 0.999999) && col < bitmap.width; ++col) {
          double wx = std::min(x1, col + 1.0) - std::max(x0, double(col));
          if (wx <= 0) continue;
          double w = wx * wy;
          uint32_t p = bitmap.At(col, row);
          // Premultiplied channels can be averaged directly: a transparent pixel adds no colour of
          // its own to the edge.
          for (int c = 0; c < 4; ++c) sum[c] += w * ((p >> (8 * c)) & 0xFF);
          total += w;
        }
      }
      uint32_t value = 0;
      // The 0.5 rounds to the nearest value, and the limit of 255 keeps a channel from spilling
      // into the next one.
      for (int c = 0; c < 4; ++c) value |= uint32_t(std::min(255.0, sum[c] / total + 0.5)) << (8 * c);
      out.At(x, y) = value;
    }
  }
  return out;
}

TBitmap32 ResampleNearest(const TBitmap32& bitmap, int width, int height) {
  TBitmap32 out;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * size_t(height));
  if (bitmap.Empty()) return out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division keeps the source index below the source size. From 2 columns to 4, the
      // targets 0 to 3 read columns 0, 0, 1, 1.
      out.At(x, y) = bitmap.At(x * bitmap.width / width, y * bitmap.height / height);
    }
  }
  return out;
}

void DrawBitmap(HDC dc, const TBitmap32& bitmap, int x, int y) {
  if (bitmap.Empty()) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bitmap.width;
  // A negative height makes the bitmap top-down, matching the order of the pixels copied into it.
  info.bmiHeader.biHeight = -bitmap.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // Out of GDI resources the picture is left out, not the window.
  TGdiObject<HBITMAP> dib(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || !bits) return;
  std::memcpy(bits, bitmap.pixels.data(), bitmap.pixels.size() * 4);
  TMemoryDC memory(dc);
  if (!memory) return;
  // Declared last, so it is destroyed first, before the DC and the bitmap it refers to.
  TSelection selected(memory.Get(), dib.Get());
  // The constant alpha of 255 leaves the per-pixel alpha alone to decide the blend.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, x, y, bitmap.width, bitmap.height, memory.Get(), 0, 0, bitmap.width, bitmap.height, blend);
}

TIcon IconFromFile(const std::string& data, int size) {
  auto u16 = [&](size_t at) { return unsigned(uint8_t(data[at])) | unsigned(uint8_t(data[at + 1])) << 8; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  // An icon file starts with a 6-byte header and 16 bytes for each image, so 22 bytes is the least
  // that can hold one. The type must be 1, an icon, and numbers are little-endian.
  if (data.size() < 22 || u16(0) != 0 || u16(2) != 1 || u16(4) < 1) return TIcon();
  // The image of that size, else the smallest larger one, else the largest: a drawn small
  // size rather than the system's shrinking of the large picture.
  const size_t count = std::min<size_t>(u16(4), (data.size() - 6) / 16);
  size_t best = 6;
  int bestSize = 0;
  // The count is limited to the entries that fit: a header claiming 10 images in 60 bytes of data
  // gives (60 - 6) / 16 = 3.
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = 6 + 16 * i;
    // The width is stored in one byte, where 0 stands for 256.
    const int width = uint8_t(data[entry]) == 0 ? 256 : uint8_t(data[entry]);
    // For size 24 and widths 16, 32, 48, the 16 is taken first, 32 replaces it as large enough,
    // and 48 loses to the smaller 32. For size 40 and widths 16, 32, the 32 wins as the largest.
    // Of equal widths the first stays.
    const bool better = bestSize == 0 || (width >= size && (bestSize < size || width < bestSize)) ||
                        (width < size && bestSize < size && width > bestSize);
    if (better) {
      best = entry;
      bestSize = width;
    }
  }
  size_t length = u32(best + 8), offset = u32(best + 12);
  // The length is compared with what remains after the offset, because the sum of the two could
  // wrap round where size_t has 32 bits.
  if (offset > data.size() || length > data.size() - offset) return TIcon();
  return TIcon(CreateIconFromResourceEx(reinterpret_cast<PBYTE>(const_cast<char*>(data.data() + offset)), DWORD(length),
                                        TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
}

namespace {

// Each channel must be within 0 to 255, or it would run into its neighbour. Alpha is full, so
// premultiplying changes nothing.
uint32_t Pixel(int r, int g, int b) { return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

int Lerp(int a, int b, double t) { return int(std::lround(a + (b - a) * t)); }

// Works channel by channel because a COLORREF keeps red in its low byte, where these pixels keep
// blue.
uint32_t Gradient(COLORREF from, COLORREF to, double t) {
  return Pixel(Lerp(GetRValue(from), GetRValue(to), t), Lerp(GetGValue(from), GetGValue(to), t),
               Lerp(GetBValue(from), GetBValue(to), t));
}

// Lays colour c with coverage a (0..1) over an opaque pixel.
uint32_t Over(uint32_t p, COLORREF c, double a) {
  // A channel of 200 under a colour channel of 0 with coverage 0.25 becomes 150.
  auto mix = [a](int under, int over) { return int(std::lround(under + (over - under) * a)); };
  auto channel = [p](int shift) { return static_cast<int>((p >> shift) & 0xFF); };
  return Pixel(mix(channel(16), GetRValue(c)), mix(channel(8), GetGValue(c)), mix(channel(0), GetBValue(c)));
}

// Grey coverage of the caption, centred on one line, from the dialog font.
std::vector<float> CaptionCoverage(const std::string& caption, int width, int height) {
  // The text is drawn white on black, so the brightness of a pixel is the share of it that the
  // letters cover.
  std::vector<float> coverage(size_t(width) * size_t(height), 0.0f);
  if (caption.empty()) return coverage;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  // Without a DC or a bitmap to draw into, the button shows no caption.
  TMemoryDC dc(nullptr);
  if (!dc) return coverage;
  TGdiObject<HBITMAP> dib(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || !bits) return coverage;
  TSelection bitmap(dc.Get(), dib.Get());
  std::memset(bits, 0, size_t(width) * size_t(height) * 4);
  LOGFONTW lf = DefaultLogFont();
  // Grey smoothing gives the three channels equal values; subpixel smoothing would give coloured
  // edges, which are no measure of coverage.
  lf.lfQuality = ANTIALIASED_QUALITY;
  TGdiObject<HFONT> font(CreateFontIndirectW(&lf));
  TSelection selectedFont(dc.Get(), font.Get());
  SetBkMode(dc.Get(), TRANSPARENT);
  SetTextColor(dc.Get(), RGB(255, 255, 255));
  RECT r{0, 0, width, height};
  std::wstring text = Wide(caption);
  DrawTextW(dc.Get(), text.c_str(), int(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // GDI may still hold drawing calls in its batch; they must be finished before the bits are read
  // directly.
  GdiFlush();
  const uint32_t* p = static_cast<const uint32_t*>(bits);
  for (size_t i = 0; i < coverage.size(); ++i) {
    uint32_t v = p[i];
    int m = std::max({int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
    coverage[i] = float(m) / 255.0f;
  }
  return coverage;
}

// Radial blur: weights fall off linearly with the distance, to zero beyond the radius.
std::vector<float> Blur(const std::vector<float>& in, int width, int height, int radius) {
  if (radius <= 0) return in;
  std::vector<float> out(in.size(), 0.0f);
  // The weights are summed over the whole disc. For radius 1 the centre has 1, each side 0.5 and
  // each corner about 0.29, together about 4.17, so a single lit pixel keeps about 0.24.
  float total = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      float w = 1.0f - std::sqrt(float(dx * dx + dy * dy)) / float(radius + 1);
      if (w > 0) total += w;
    }
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float sum = 0;
      for (int dy = -radius; dy <= radius; ++dy) {
        int sy = y + dy;
        // Neighbours outside the picture add nothing but still count in the total, so the blur
        // fades towards the edges.
        if (sy < 0 || sy >= height) continue;
        for (int dx = -radius; dx <= radius; ++dx) {
          int sx = x + dx;
          if (sx < 0 || sx >= width) continue;
          float w = 1.0f - std::sqrt(float(dx * dx + dy * dy)) / float(radius + 1);
          if (w > 0) sum += w * in[size_t(sy) * width + sx];
        }
      }
      out[size_t(y) * width + x] = sum / total;
    }
  }
  return out;
}

// Band 1 from the top to its end percentage, band 2 below; each runs from its start
// colour at its top row to its end colour at its bottom row.
void FillBands(TBitmap32& out, const TBCButtonLook& look, int gradient1EndPercent) {
  // A height of 30 at 35 percent gives 10.5, rounded to 11: rows 0 to 10 are band 1 and rows 11 to
  // 29 band 2. The clamp lets either band be empty.
  const int split = std::clamp(int(std::lround(out.height * gradient1EndPercent / 100.0)), 0, out.height);
  for (int y = 0; y < out.height; ++y) {
    uint32_t colour;
    if (y < split) {
      // Dividing by split - 1 puts the end colour exactly on the band's last row. A band of one
      // row takes the start colour and avoids a division by zero.
      double t = split > 1 ? double(y) / (split - 1) : 0.0;
      colour = Gradient(look.gradient1Start, look.gradient1End, t);
    } else {
      int rows = out.height - split;
      double t = rows > 1 ? double(y - split) / (rows - 1) : 0.0;
      colour = Gradient(look.gradient2Start, look.gradient2End, t);
    }
    for (int x = 0; x < out.width; ++x) out.At(x, y) = colour;
  }
}

// A rectangle of lines thickness pixels wide, inset from the edge, laid over with
// coverage alpha. Square corners: the border and the light line are plain rectangles.
void DrawFrame(TBitmap32& out, int inset, int thickness, COLORREF colour, double alpha) {
  for (int i = 0; i < thickness; ++i) {
    int l = inset + i, t = inset + i, r = out.width - 1 - inset - i, b = out.height - 1 - inset - i;
    // Once the lines meet in the middle there is nothing left to draw, so a thickness too large
    // for the button just fills it.
    if (l > r || t > b) return;
    for (int x = l; x <= r; ++x) {
      out.At(x, t) = Over(out.At(x, t), colour, alpha);
      // Where top and bottom fall on the same row it is drawn once; a second pass would make a
      // half-transparent line stronger.
      if (b != t) out.At(x, b) = Over(out.At(x, b), colour, alpha);
    }
    // The corners belong to the horizontal lines, so the sides start one row in and end one row
    // early.
    for (int y = t + 1; y < b; ++y) {
      out.At(l, y) = Over(out.At(l, y), colour, alpha);
      if (r != l) out.At(r, y) = Over(out.At(r, y), colour, alpha);
    }
  }
}

// The caption's coverage moved by the shadow's offset, blurred and laid under the caption.
void DrawShadow(TBitmap32& out, const std::vector<float>& coverage, const TBCButtonStyle& style) {
  const int width = out.width, height = out.height;
  std::vector<float> shifted(coverage.size(), 0.0f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Looks back from the target to its source: with offsets of 1, pixel (5, 5) takes the
      // coverage of (4, 4). Coverage moved past the edge is dropped.
      int sx = x - style.shadowOffsetX, sy = y - style.shadowOffsetY;
      if (sx >= 0 && sy >= 0 && sx < width && sy < height)
        shifted[size_t(y) * width + x] = coverage[size_t(sy) * width + sx];
    }
  }
  std::vector<float> shadow = Blur(shifted, width, height, style.shadowRadius);
  for (size_t i = 0; i < shadow.size(); ++i) {
    // Blurred coverage times opacity gives the mix: 0.5 at opacity 128 lays the shadow colour on
    // with about 0.25.
    if (shadow[i] > 0)
      out.pixels[i] = Over(out.pixels[i], style.shadowColor,
                           std::min(1.0f, shadow[i]) * static_cast<float>(style.shadowOpacity) / 255.0);
  }
}

void DrawCaption(TBitmap32& out, const std::vector<float>& coverage, COLORREF colour) {
  for (size_t i = 0; i < coverage.size(); ++i) {
    if (coverage[i] > 0) out.pixels[i] = Over(out.pixels[i], colour, coverage[i]);
  }
}

}  // namespace

TBitmap32 RenderBCButton(const TBCButtonStyle& style, TBCButtonState state, int width, int height,
                         const std::string& caption) {
  const TBCButtonLook& look = style.looks[int(state)];
  TBitmap32 out;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * size_t(height));
  // Without an area there is nothing to paint, and the text bitmap could not be made either.
  if (width <= 0 || height <= 0) return out;
  FillBands(out, look, style.gradient1EndPercent);
  DrawFrame(out, 0, look.borderWidth, look.borderColor, 1.0);
  // The light line is inset by the border's width, so it lies directly inside the border and does
  // not cover it.
  DrawFrame(out, look.borderWidth, look.lightWidth, look.lightColor, look.lightOpacity / 255.0);
  const std::vector<float> coverage = CaptionCoverage(caption, width, height);
  // The shadow goes on before the caption, which would otherwise be darkened by it. Both use the
  // same coverage, so the text is drawn by GDI only once.
  if (look.shadow) DrawShadow(out, coverage, style);
  DrawCaption(out, coverage, look.fontColor);
  return out;
}

}  // namespace gui

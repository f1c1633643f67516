#include "gui/bc_button.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gui/gdi_guard.h"

namespace gui {

namespace {

uint32_t Pixel(int r, int g, int b) { return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

int Lerp(int a, int b, double t) { return int(std::lround(a + (b - a) * t)); }

uint32_t Gradient(COLORREF from, COLORREF to, double t) {
  return Pixel(Lerp(GetRValue(from), GetRValue(to), t), Lerp(GetGValue(from), GetGValue(to), t),
               Lerp(GetBValue(from), GetBValue(to), t));
}

// Lays colour c with coverage a (0..1) over an opaque pixel.
uint32_t Over(uint32_t p, COLORREF c, double a) {
  auto mix = [a](int under, int over) { return int(std::lround(under + (over - under) * a)); };
  return Pixel(mix((p >> 16) & 0xFF, GetRValue(c)), mix((p >> 8) & 0xFF, GetGValue(c)), mix(p & 0xFF, GetBValue(c)));
}

// Grey coverage of the caption, centred on one line, from the dialog font.
std::vector<float> CaptionCoverage(const std::string& caption, int width, int height) {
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
  lf.lfQuality = ANTIALIASED_QUALITY;
  TGdiObject<HFONT> font(CreateFontIndirectW(&lf));
  TSelection selectedFont(dc.Get(), font.Get());
  SetBkMode(dc.Get(), TRANSPARENT);
  SetTextColor(dc.Get(), RGB(255, 255, 255));
  RECT r{0, 0, width, height};
  std::wstring text = Wide(caption);
  DrawTextW(dc.Get(), text.c_str(), int(text.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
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

}  // namespace

TBitmap32 RenderBCButton(const TBCButtonStyle& style, TBCButtonState state, int width, int height,
                         const std::string& caption) {
  const TBCButtonLook& look = style.looks[int(state)];
  TBitmap32 out;
  out.width = width;
  out.height = height;
  out.pixels.resize(size_t(width) * size_t(height));
  if (width <= 0 || height <= 0) return out;

  // Band 1 from the top to its end percentage, band 2 below; each runs from its start
  // colour at its top row to its end colour at its bottom row.
  int split = std::clamp(int(std::lround(height * style.gradient1EndPercent / 100.0)), 0, height);
  for (int y = 0; y < height; ++y) {
    uint32_t colour;
    if (y < split) {
      double t = split > 1 ? double(y) / (split - 1) : 0.0;
      colour = Gradient(look.gradient1Start, look.gradient1End, t);
    } else {
      int rows = height - split;
      double t = rows > 1 ? double(y - split) / (rows - 1) : 0.0;
      colour = Gradient(look.gradient2Start, look.gradient2End, t);
    }
    for (int x = 0; x < width; ++x) out.At(x, y) = colour;
  }

  // Square corners: the border and the light line are plain rectangles.
  auto frame = [&](int inset, int thickness, COLORREF colour, double alpha) {
    for (int i = 0; i < thickness; ++i) {
      int l = inset + i, t = inset + i, r = width - 1 - inset - i, b = height - 1 - inset - i;
      if (l > r || t > b) return;
      for (int x = l; x <= r; ++x) {
        out.At(x, t) = Over(out.At(x, t), colour, alpha);
        if (b != t) out.At(x, b) = Over(out.At(x, b), colour, alpha);
      }
      for (int y = t + 1; y < b; ++y) {
        out.At(l, y) = Over(out.At(l, y), colour, alpha);
        if (r != l) out.At(r, y) = Over(out.At(r, y), colour, alpha);
      }
    }
  };
  frame(0, look.borderWidth, look.borderColor, 1.0);
  frame(look.borderWidth, look.lightWidth, look.lightColor, look.lightOpacity / 255.0);

  std::vector<float> coverage = CaptionCoverage(caption, width, height);
  if (look.shadow) {
    std::vector<float> shifted(coverage.size(), 0.0f);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        int sx = x - style.shadowOffsetX, sy = y - style.shadowOffsetY;
        if (sx >= 0 && sy >= 0 && sx < width && sy < height) shifted[size_t(y) * width + x] = coverage[size_t(sy) * width + sx];
      }
    }
    std::vector<float> shadow = Blur(shifted, width, height, style.shadowRadius);
    for (size_t i = 0; i < shadow.size(); ++i) {
      if (shadow[i] > 0) out.pixels[i] = Over(out.pixels[i], style.shadowColor, std::min(1.0f, shadow[i]) * style.shadowOpacity / 255.0);
    }
  }
  for (size_t i = 0; i < coverage.size(); ++i) {
    if (coverage[i] > 0) out.pixels[i] = Over(out.pixels[i], look.fontColor, coverage[i]);
  }
  return out;
}

void TBCButton::SetProperty(const TFormProperty& p) {
  auto colour = [&]() {
    bool ok = false;
    COLORREF c = ParseColor(StringValue(p), &ok);
    if (!ok) BadProperty(p, "colour '#RRGGBB' expected");
    return c;
  };
  const std::string& n = p.name;
  static const char* const kStates[] = {"StateNormal.", "StateHover.", "StateClicked."};
  for (int s = 0; s < 3; ++s) {
    std::string prefix = kStates[s];
    if (n.compare(0, prefix.size(), prefix) != 0) continue;
    std::string field = n.substr(prefix.size());
    TBCButtonLook& look = style_.looks[s];
    if (field == "Gradient1.StartColor") look.gradient1Start = colour();
    else if (field == "Gradient1.EndColor") look.gradient1End = colour();
    else if (field == "Gradient2.StartColor") look.gradient2Start = colour();
    else if (field == "Gradient2.EndColor") look.gradient2End = colour();
    else if (field == "Border.Color") look.borderColor = colour();
    else if (field == "Border.Width") look.borderWidth = int(IntegerValue(p));
    else if (field == "Border.LightColor") look.lightColor = colour();
    else if (field == "Border.LightOpacity") look.lightOpacity = int(IntegerValue(p));
    else if (field == "Border.LightWidth") look.lightWidth = int(IntegerValue(p));
    else if (field == "FontEx.Color") look.fontColor = colour();
    else if (field == "FontEx.Shadow") look.shadow = BoolValue(p);
    else TControl::SetProperty(p);
    return;
  }
  if (n == "Caption") caption_ = StringValue(p);
  else if (n == "Gradient1EndPercent") style_.gradient1EndPercent = int(IntegerValue(p));
  else if (n == "ShadowColor") style_.shadowColor = colour();
  else if (n == "ShadowOpacity") style_.shadowOpacity = int(IntegerValue(p));
  else if (n == "ShadowRadius") style_.shadowRadius = int(IntegerValue(p));
  else if (n == "ShadowOffsetX") style_.shadowOffsetX = int(IntegerValue(p));
  else if (n == "ShadowOffsetY") style_.shadowOffsetY = int(IntegerValue(p));
  else TControl::SetProperty(p);
}

TBCButtonState TBCButton::State() const {
  if (Pressed()) return TBCButtonState::Clicked;
  if (Inside()) return TBCButtonState::Hover;
  return TBCButtonState::Normal;
}

void TBCButton::Paint(HDC dc) {
  // Each look is drawn once, then copied from the cache.
  TBitmap32& look = cache_[int(State())];
  if (look.width != width_ || look.height != height_) look = RenderBCButton(style_, State(), width_, height_, caption_);
  DrawBitmap(dc, look, 0, 0);
}

}  // namespace gui

/*
 * Reads a button's glyph strip from the form description and draws the button by hand, frame
 * first, then the glyph, then the focus mark.
 */
#include "gui/speed_button.h"

namespace gui {

void TSpeedButton::SetProperty(const TFormProperty& p) {
  if (p.name == "Glyph") {
    glyph_ = DecodeImage(BinaryValue(p));
    MakeBottomLeftTransparent(glyph_);
  } else if (p.name == "NumGlyphs") {
    numGlyphs_ = int(IntegerValue(p));
    // Paint divides the strip's width by this count, so zero must not get through.
    if (numGlyphs_ < 1 || numGlyphs_ > 4) BadProperty(p, Expected("1 to 4"));
  } else {
    TControl::SetProperty(p);
  }
}

void TSpeedButton::Paint(HDC dc) {
  const bool down = Pressed();
  RECT r;
  GetClientRect(handle_, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
  if (!glyph_.Empty()) {
    // The strip holds NumGlyphs images side by side; the first is the normal one.
    int w = glyph_.width / numGlyphs_;
    TBitmap32 image = Crop(glyph_, 0, 0, w, glyph_.height);
    // A pressed glyph shifts one pixel right and down, following the sunken frame.
    int x = (r.right - w) / 2 + (down ? 1 : 0);
    int y = (r.bottom - glyph_.height) / 2 + (down ? 1 : 0);
    DrawBitmap(dc, image, x, y);
  }
  DrawFocus(dc, 2);
}

}  // namespace gui

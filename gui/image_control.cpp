#include "gui/image_control.h"

namespace gui {

void TImage::SetProperty(const TFormProperty& p) {
  if (p.name == "Picture") {
    picture_ = DecodeImage(BinaryValue(p));
  } else if (p.name == "Stretch") {
    stretch_ = BoolValue(p);
  } else if (p.name == "AntialiasingMode") {
    // The system's scaling has no "don't care": only amOff asks for the plain one.
    smooth_ = EnumIndex(p, {"amOn", "amOff", "amDontCare"}) != 1;
  } else {
    TControl::SetProperty(p);
  }
}

const TBitmap32& TImage::Shown() {
  if (!stretch_) return picture_;
  if (scaled_.width != width_ || scaled_.height != height_) {
    scaled_ = smooth_ ? ResampleSmooth(picture_, width_, height_) : ResampleNearest(picture_, width_, height_);
  }
  return scaled_;
}

void TImage::Paint(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawBitmap(dc, Shown(), 0, 0);
}

LRESULT TImage::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Clicks on the picture do nothing.
  if (message == WM_NCHITTEST) return HTCLIENT;
  return TGraphicControl::WndProc(message, wParam, lParam);
}

}  // namespace gui

#include "gui/image_control.h"

namespace gui {

void TImage::SetProperty(const TFormProperty& p) {
  if (p.name == "Picture") {
    picture_ = DecodeImage(BinaryValue(p));
  } else if (p.name == "Stretch") {
    stretch_ = BoolValue(p);
  } else if (p.name == "AntialiasingMode") {
    const std::string& mode = IdentifierValue(p);
    if (mode != "amOn" && mode != "amOff" && mode != "amDontCare") BadProperty(p, "amOn, amOff or amDontCare expected");
    smooth_ = mode != "amOff";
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

LRESULT TImage::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(handle_, &ps);
      RECT r;
      GetClientRect(handle_, &r);
      FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      DrawBitmap(dc, Shown(), 0, 0);
      EndPaint(handle_, &ps);
      return 0;
    }
    case WM_NCHITTEST:
      // Clicks on the picture do nothing.
      return HTCLIENT;
  }
  return TControl::WndProc(message, wParam, lParam);
}

}  // namespace gui

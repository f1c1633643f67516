#include "gui/speed_button.h"

namespace gui {

void TSpeedButton::SetProperty(const TFormProperty& p) {
  if (p.name == "Glyph") {
    glyph_ = DecodeImage(BinaryValue(p));
    MakeBottomLeftTransparent(glyph_);
  } else if (p.name == "NumGlyphs") {
    numGlyphs_ = int(IntegerValue(p));
    if (numGlyphs_ < 1 || numGlyphs_ > 4) BadProperty(p, "1 to 4 expected");
  } else {
    TControl::SetProperty(p);
  }
}

bool TSpeedButton::SetEvent(const std::string& event, TNotifyEvent handler) {
  if (event != "OnClick") return false;
  onClick_ = std::move(handler);
  return true;
}

void TSpeedButton::Paint(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down_ ? DFCS_PUSHED : 0));
  if (glyph_.Empty()) return;
  // The strip holds NumGlyphs images side by side; the first is the normal one.
  int w = glyph_.width / numGlyphs_;
  TBitmap32 image = Crop(glyph_, 0, 0, w, glyph_.height);
  int x = (r.right - w) / 2 + (down_ ? 1 : 0);
  int y = (r.bottom - glyph_.height) / 2 + (down_ ? 1 : 0);
  DrawBitmap(dc, image, x, y);
}

LRESULT TSpeedButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(handle_);
      captured_ = true;
      down_ = true;
      InvalidateRect(handle_, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (captured_ && down_ != ContainsPoint(lParam)) {
        down_ = !down_;
        InvalidateRect(handle_, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (captured_) {
        bool click = ContainsPoint(lParam);
        captured_ = false;
        down_ = false;
        ReleaseCapture();
        InvalidateRect(handle_, nullptr, FALSE);
        UpdateWindow(handle_);
        if (click && onClick_) onClick_(this);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (captured_) {
        captured_ = false;
        down_ = false;
        InvalidateRect(handle_, nullptr, FALSE);
      }
      return 0;
  }
  return TGraphicControl::WndProc(message, wParam, lParam);
}

}  // namespace gui

#pragma once
// TSpeedButton: a small drawn push button with a glyph; it never takes the focus.
#include "gui/bitmap.h"
#include "gui/controls.h"

namespace gui {

class TSpeedButton : public TGraphicControl {
public:
  void SetProperty(const TFormProperty& property) override;
  bool SetEvent(const std::string& event, TNotifyEvent handler) override;

protected:
  const wchar_t* WindowClass() const override { return L"TSpeedButton"; }
  void Paint(HDC dc) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:

  TBitmap32 glyph_;
  int numGlyphs_ = 1;
  bool captured_ = false;
  bool down_ = false;
  TNotifyEvent onClick_;
};

}  // namespace gui

#pragma once
// TSpeedButton: a small drawn push button with a glyph. A click never takes the focus;
// Tab reaches it where its description sets TabStop.
#include "gui/bitmap.h"
#include "gui/controls.h"

namespace gui {

class TSpeedButton : public TDrawnButton {
public:
  void SetProperty(const TFormProperty& property) override;

protected:
  const wchar_t* WindowClass() const override { return L"TSpeedButton"; }
  void Paint(HDC dc) override;

private:
  TBitmap32 glyph_;
  int numGlyphs_ = 1;
};

}  // namespace gui

#pragma once
// TImage: a picture, optionally stretched to the control with smoothing.
#include "gui/bitmap.h"
#include "gui/controls.h"

namespace gui {

class TImage : public TGraphicControl {
public:
  void SetProperty(const TFormProperty& property) override;

protected:
  const wchar_t* WindowClass() const override { return L"TImage"; }
  void Paint(HDC dc) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  const TBitmap32& Shown();

  TBitmap32 picture_;
  TBitmap32 scaled_;
  bool stretch_ = false;
  bool smooth_ = true;
};

}  // namespace gui

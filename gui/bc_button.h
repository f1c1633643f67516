#pragma once
// TBCButton: a drawn push button filled with two stacked vertical gradient bands,
// with a look each for normal, hover and clicked. Every look comes from the
// description; each is drawn once per size and kept as a bitmap.
#include "gui/bitmap.h"
#include "gui/controls.h"

namespace gui {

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

// Draws one look: the bands, the border, the inner light line and the caption with
// its blurred shadow. Plain pixels, so the e2e checks and this share one definition.
struct TBCButtonStyle {
  TBCButtonLook looks[3];
  int gradient1EndPercent = 35;
  COLORREF shadowColor = 0;
  int shadowOpacity = 255;
  int shadowRadius = 2;
  int shadowOffsetX = 1;
  int shadowOffsetY = 1;
};
TBitmap32 RenderBCButton(const TBCButtonStyle& style, TBCButtonState state, int width, int height,
                         const std::string& caption);

class TBCButton : public TDrawnButton {
public:
  TBCButton() { ShowHover(); }
  TBCButtonState State() const;
  void SetProperty(const TFormProperty& property) override;

protected:
  const wchar_t* WindowClass() const override { return L"TBCButton"; }
  std::string InitialText() const override { return caption_; }
  void Paint(HDC dc) override;

private:
  TBCButtonStyle style_;
  std::string caption_;
  TBitmap32 cache_[3];
};

}  // namespace gui

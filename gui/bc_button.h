#pragma once
// TBCButton: a drawn push button filled with two stacked vertical gradient bands,
// with a look each for normal, hover and clicked. Every look comes from the
// description; each is drawn once per size (RenderBCButton, with the other picture
// code) and kept as a bitmap.
#include "gui/bitmap.h"
#include "gui/controls.h"

namespace gui {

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

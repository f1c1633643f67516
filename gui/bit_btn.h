#pragma once
// TBitBtn: a push button with a glyph left of its caption. The kinds bkOK and
// bkClose bring the library's stock caption and glyph.
#include "gui/bitmap.h"
#include "gui/controls.h"

namespace gui {

enum class TBitBtnKind { bkCustom, bkOK, bkClose };

class TBitBtn : public TControl {
public:
  std::string Caption() const { return caption_; }
  bool Default() const { return default_; }
  // Escape presses it (the window's dialog keys).
  bool Cancel() const { return cancel_; }
  int ModalResult() const { return modalResult_; }
  // What a click does: close a non-modal window (bkClose), record the modal result,
  // run the handler.
  void Click();

  void SetProperty(const TFormProperty& property) override;
  void Loaded() override;
  void Command(WORD notification) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

protected:
  const wchar_t* WindowClass() const override { return L"TBitBtn"; }
  const wchar_t* SystemClass() const override { return L"BUTTON"; }
  DWORD Style() const override { return WS_TABSTOP | BS_OWNERDRAW | BS_NOTIFY; }
  std::string InitialText() const override { return caption_; }
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool HasClickEvent() const override { return true; }

private:
  TBitBtnKind kind_ = TBitBtnKind::bkCustom;
  std::string caption_;
  bool captionSet_ = false;
  bool defaultCaption_ = true;
  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = 0;
  bool modalResultSet_ = false;
  TBitmap32 glyph_;
};

}  // namespace gui

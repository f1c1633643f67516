#include "gui/bit_btn.h"

#include <map>

#include "gui/forms.h"

namespace gui {

namespace {

// The library's stock glyphs, carried as resources of the executable.
const TBitmap32& StockGlyph(const wchar_t* name) {
  static std::map<std::wstring, TBitmap32> cache;
  auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  TBitmap32 glyph;
  if (HRSRC res = FindResourceW(Instance(), name, MAKEINTRESOURCEW(10))) {
    HGLOBAL data = LoadResource(Instance(), res);
    glyph = DecodeImage(std::string_view(static_cast<const char*>(LockResource(data)), SizeofResource(Instance(), res)));
  }
  return cache[name] = glyph;
}

}  // namespace

void TBitBtn::SetProperty(const TFormProperty& p) {
  if (p.name == "Kind") {
    const std::string& kind = IdentifierValue(p);
    if (kind == "bkCustom") kind_ = TBitBtnKind::bkCustom;
    else if (kind == "bkOK") kind_ = TBitBtnKind::bkOK;
    else if (kind == "bkClose") kind_ = TBitBtnKind::bkClose;
    else BadProperty(p, "bkCustom, bkOK or bkClose expected");
  } else if (p.name == "Caption") {
    caption_ = StringValue(p);
    captionSet_ = true;
  } else if (p.name == "DefaultCaption") {
    defaultCaption_ = BoolValue(p);
  } else if (p.name == "Default") {
    default_ = BoolValue(p);
  } else if (p.name == "ModalResult") {
    modalResult_ = int(IntegerValue(p));
    modalResultSet_ = true;
  } else if (p.name == "Glyph") {
    glyph_ = DecodeImage(BinaryValue(p));
  } else {
    TControl::SetProperty(p);
  }
}

bool TBitBtn::SetEvent(const std::string& event, TNotifyEvent handler) {
  if (event != "OnClick") return false;
  onClick_ = std::move(handler);
  return true;
}

void TBitBtn::Loaded() {
  if (kind_ == TBitBtnKind::bkCustom) return;
  bool ok = kind_ == TBitBtnKind::bkOK;
  if (defaultCaption_ || !captionSet_) caption_ = ok ? "&OK" : "&Close";
  if (!modalResultSet_) modalResult_ = ok ? mrOk : mrClose;
  if (glyph_.Empty()) glyph_ = StockGlyph(ok ? L"GUI_GLYPH_OK" : L"GUI_GLYPH_CLOSE");
}

void TBitBtn::Click() {
  TForm* form = OwnerForm();
  if (kind_ == TBitBtnKind::bkClose && form && !form->IsModal()) {
    form->Close();
    return;
  }
  if (modalResult_ != mrNone && form) form->SetModalResult(modalResult_);
  if (onClick_) onClick_(this);
}

void TBitBtn::Command(WORD notification) {
  if (notification == BN_CLICKED) Click();
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  bool pushed = (item.itemState & ODS_SELECTED) != 0;
  bool focused = (item.itemState & ODS_FOCUS) != 0;
  bool isDefault = OwnerForm() && OwnerForm()->CurrentDefaultButton() == this;

  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (isDefault) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  if (pushed && isDefault) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  }

  // Glyph and caption side by side, centred together.
  std::wstring text = Wide(caption_);
  HGDIOBJ oldFont = SelectObject(dc, DefaultFont());
  RECT textSize{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), int(text.size()), &textSize, DT_CALCRECT | DT_SINGLELINE);
  const int spacing = 4;
  int glyphWidth = glyph_.Empty() ? 0 : glyph_.width;
  int total = glyphWidth + (glyphWidth && !text.empty() ? spacing : 0) + textSize.right;
  int shift = pushed ? 1 : 0;
  int x = item.rcItem.left + (item.rcItem.right - item.rcItem.left - total) / 2 + shift;
  int midY = (item.rcItem.top + item.rcItem.bottom) / 2 + shift;
  if (glyphWidth) {
    DrawBitmap(dc, glyph_, x, midY - glyph_.height / 2);
    x += glyphWidth + spacing;
  }
  RECT textRect{x, midY - textSize.bottom / 2, x + textSize.right, midY - textSize.bottom / 2 + textSize.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(dc, text.c_str(), int(text.size()), &textRect, DT_SINGLELINE);
  SelectObject(dc, oldFont);

  if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT f = item.rcItem;
    InflateRect(&f, -4, -4);
    DrawFocusRect(dc, &f);
  }
}

}  // namespace gui

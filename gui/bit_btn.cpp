#include "gui/bit_btn.h"

#include <map>

#include "gui/application.h"
#include "gui/forms.h"
#include "gui/guards.h"

namespace gui {

namespace {

// The library's stock glyphs, carried as resources of the executable.
const TBitmap32& StockGlyph(const wchar_t* name) {
  // References into a std::map survive later insertions, so the returned glyph stays valid. A name
  // without a resource is stored as a default bitmap and is not looked up again.
  static std::map<std::wstring, TBitmap32> cache;
  auto found = cache.find(name);
  if (found != cache.end()) return found->second;
  TBitmap32 glyph;
  if (std::optional<std::string_view> data = ResourceData(name)) glyph = DecodeImage(*data);
  return cache[name] = glyph;
}

// The caption as shown while access keys are hidden: the marks dropped, "&&" kept as
// one "&". Drawn with DT_NOPREFIX, since not every DrawText honours DT_HIDEPREFIX.
std::wstring WithoutAccessMarks(const std::wstring& text) {
  std::wstring shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping the mark and then adding what follows turns "&Close" into "Close". A mark at the
    // very end has nothing after it and is kept.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// In the high-contrast schemes the button face may be black: the default button's frame
// takes the scheme's button text colour there, which stands out from the face by design.
HBRUSH DefaultFrameBrush() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  const bool high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                    (contrast.dwFlags & HCF_HIGHCONTRASTON);
  return high ? GetSysColorBrush(COLOR_BTNTEXT) : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
}

}  // namespace

void TBitBtn::SetProperty(const TFormProperty& p) {
  if (p.name == "Kind") {
    kind_ = EnumValue<TBitBtnKind>(p, {"bkCustom", "bkOK", "bkClose"});
  } else if (p.name == "Caption") {
    caption_ = StringValue(p);
    captionSet_ = true;
  } else if (p.name == "DefaultCaption") {
    defaultCaption_ = BoolValue(p);
  } else if (p.name == "Default") {
    default_ = BoolValue(p);
  } else if (p.name == "Cancel") {
    cancel_ = BoolValue(p);
  } else if (p.name == "ModalResult") {
    modalResult_ = int(IntegerValue(p));
    modalResultSet_ = true;
  } else if (p.name == "Glyph") {
    glyph_ = DecodeImage(BinaryValue(p));
  } else {
    TControl::SetProperty(p);
  }
}

// Must run after the last SetProperty: it depends on which properties were given, not on their
// order.
void TBitBtn::Loaded() {
  if (kind_ == TBitBtnKind::bkCustom) return;
  bool ok = kind_ == TBitBtnKind::bkOK;
  // defaultCaption_ starts as true, so a stock kind keeps its own caption only if the description
  // gives one and also sets DefaultCaption to false.
  if (defaultCaption_ || !captionSet_) caption_ = ok ? "&OK" : "&Close";
  // The flag, not the value, decides, so a ModalResult given as 0 is kept.
  if (!modalResultSet_) modalResult_ = ok ? mrOk : mrClose;
  if (glyph_.Empty()) glyph_ = StockGlyph(ok ? L"GUI_GLYPH_OK" : L"GUI_GLYPH_CLOSE");
}

void TBitBtn::Click() {
  // Not even the Close button closes a window whose controls rest.
  if (Application.ControlsAtRest()) return;
  TForm* form = OwnerForm();
  if (kind_ == TBitBtnKind::bkClose && form && !form->IsModal()) {
    form->Close();
    return;
  }
  if (modalResult_ != mrNone && form) form->SetModalResult(modalResult_);
  DoClick();
}

void TBitBtn::Command(WORD notification) {
  if (notification == BN_CLICKED) Click();
}

LRESULT TBitBtn::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = TControl::WndProc(message, wParam, lParam);
  // The cues changed (Alt or Tab pressed): the owner drawing must follow.
  if (message == WM_UPDATEUISTATE) InvalidateRect(handle_, nullptr, FALSE);
  return result;
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  bool pushed = (item.itemState & ODS_SELECTED) != 0;
  bool focused = (item.itemState & ODS_FOCUS) != 0;
  // The form's keyboard cues: access keys and the focus rectangle show only once the
  // keyboard is in use, as on the system's own buttons.
  LRESULT cues = SendMessageW(GetParent(handle_), WM_QUERYUISTATE, 0, 0);
  bool hideAccel = (item.itemState & ODS_NOACCEL) || (cues & UISF_HIDEACCEL);
  bool hideFocus = (item.itemState & ODS_NOFOCUSRECT) || (cues & UISF_HIDEFOCUS);
  bool isDefault = OwnerForm() && OwnerForm()->CurrentDefaultButton() == this;

  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (isDefault) {
    FrameRect(dc, &r, DefaultFrameBrush());
    InflateRect(&r, -1, -1);
  }
  if (pushed && isDefault) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  } else {
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  }

  // Glyph and caption side by side, centred together.
  std::wstring text = Wide(caption_);
  TSelection font(dc, ControlFont());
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
  std::wstring shown = hideAccel ? WithoutAccessMarks(text) : text;
  DrawTextW(dc, shown.c_str(), int(shown.size()), &textRect, DT_SINGLELINE | (hideAccel ? DT_NOPREFIX : 0));

  if (focused && !hideFocus) {
    RECT f = item.rcItem;
    InflateRect(&f, -4, -4);
    // Inverted dots, which show on any face colour.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &f);
  }
}

}  // namespace gui

/*
 * Fills a drawn button's style from its form description, picks the look that fits the pointer and
 * the mouse button, and paints it. Properties belong before the first paint, since a rendered look
 * is kept until the button's size differs. The looks, the cached bitmaps and the name prefixes
 * share one index order, that of TBCButtonState.
 */
#include "gui/bc_button.h"

namespace gui {

void TBCButton::SetProperty(const TFormProperty& p) {
  auto colour = [&]() {
    bool ok = false;
    COLORREF c = ParseColor(StringValue(p), &ok);
    if (!ok) BadProperty(p, Expected("colour '#RRGGBB'"));
    return c;
  };
  const std::string& n = p.name;
  static const char* const kStates[] = {"StateNormal.", "StateHover.", "StateClicked."};
  for (int s = 0; s < 3; ++s) {
    std::string prefix = kStates[s];
    if (n.compare(0, prefix.size(), prefix) != 0) continue;
    // StateHover.Border.Width gives s = 1 and the field Border.Width. A field that matches no
    // branch goes to the base class under its full name.
    std::string field = n.substr(prefix.size());
    TBCButtonLook& look = style_.looks[s];
    if (field == "Gradient1.StartColor") look.gradient1Start = colour();
    else if (field == "Gradient1.EndColor") look.gradient1End = colour();
    else if (field == "Gradient2.StartColor") look.gradient2Start = colour();
    else if (field == "Gradient2.EndColor") look.gradient2End = colour();
    else if (field == "Border.Color") look.borderColor = colour();
    else if (field == "Border.Width") look.borderWidth = int(IntegerValue(p));
    else if (field == "Border.LightColor") look.lightColor = colour();
    else if (field == "Border.LightOpacity") look.lightOpacity = int(IntegerValue(p));
    else if (field == "Border.LightWidth") look.lightWidth = int(IntegerValue(p));
    else if (field == "FontEx.Color") look.fontColor = colour();
    else if (field == "FontEx.Shadow") look.shadow = BoolValue(p);
    else TControl::SetProperty(p);
    return;
  }
  if (n == "Caption") caption_ = StringValue(p);
  else if (n == "Gradient1EndPercent") style_.gradient1EndPercent = int(IntegerValue(p));
  else if (n == "ShadowColor") style_.shadowColor = colour();
  else if (n == "ShadowOpacity") style_.shadowOpacity = int(IntegerValue(p));
  else if (n == "ShadowRadius") style_.shadowRadius = int(IntegerValue(p));
  else if (n == "ShadowOffsetX") style_.shadowOffsetX = int(IntegerValue(p));
  else if (n == "ShadowOffsetY") style_.shadowOffsetY = int(IntegerValue(p));
  else TControl::SetProperty(p);
}

TBCButtonState TBCButton::State() const {
  // Pressed is asked first, so a button both pressed and under the pointer shows the clicked look.
  if (Pressed()) return TBCButtonState::Clicked;
  if (Inside()) return TBCButtonState::Hover;
  return TBCButtonState::Normal;
}

void TBCButton::Paint(HDC dc) {
  // Each look is drawn once, then copied from the cache.
  TBitmap32& look = cache_[int(State())];
  // An unused cache entry is 0 by 0, so the first paint of a look renders it, as does a change of
  // size.
  if (look.width != width_ || look.height != height_) look = RenderBCButton(style_, State(), width_, height_, caption_);
  DrawBitmap(dc, look, 0, 0);
  DrawFocus(dc, 4);
}

}  // namespace gui

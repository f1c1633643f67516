#pragma once
// Controls: each is a child window of its form, created from the description.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/classes.h"
#include "gui/placement.h"
#include "gui/window.h"
#include "rtl/wide_win32.h"

namespace gui {

class TControl : public TComponent, public TWindow {
public:
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  int TabOrder() const { return tabOrder_; }
  // What screen readers call the control where its caption does not say it (a picture
  // button); empty: the caption.
  const std::string& AccessibleName() const { return accessibleName_; }

  void SetProperty(const TFormProperty& property) override;
  // OnClick, on the controls that have it.
  bool SetEvent(const std::string& event, TNotifyEvent handler) override;
  void CreateHandle(HWND parent, int id);

  // What the form passes on from its window procedure.
  virtual void Command(WORD notification) {}
  virtual void DrawItem(const DRAWITEMSTRUCT& item) {}

  static TControl* FromHandle(HWND handle);

protected:
  // The window class; SystemClass() names the system control it builds on, if any.
  virtual const wchar_t* WindowClass() const = 0;
  virtual const wchar_t* SystemClass() const { return nullptr; }
  virtual DWORD Style() const { return 0; }
  virtual DWORD ExStyle() const { return 0; }
  virtual std::string InitialText() const { return {}; }
  virtual void HandleCreated() {}
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT Inherited(UINT message, WPARAM wParam, LPARAM lParam);
  void Resize(int width, int height);
  virtual bool HasClickEvent() const { return false; }
  // Nothing while the controls rest (TControlsAtRest).
  void DoClick();

  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  int tabOrder_ = -1;
  bool visible_ = true;
  // Set in the description: reached by Tab (or not), whatever the control's default.
  std::optional<bool> tabStop_;
  std::string accessibleName_;

private:
  WNDPROC baseProc_ = DefWindowProcW;
  TNotifyEvent onClick_;
};

// A control the program draws itself (picture, speed button, gradient button): no
// background erase, and painting through Paint.
class TGraphicControl : public TControl {
protected:
  virtual void Paint(HDC dc) = 0;
  // Whether a mouse message's position lies inside the control.
  bool ContainsPoint(LPARAM lParam) const;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A drawn button: it clicks when the left button goes down and comes up inside it,
// with the mouse captured in between; Pressed() shows it held down. With TabStop set in
// its description it is reached by Tab, shows a focus rectangle, and Space (on release)
// or Enter presses it; a click does not take the focus. Screen readers see a push button
// named by its caption or AccessibleName.
class TDrawnButton : public TGraphicControl {
protected:
  bool HasClickEvent() const override { return true; }
  bool Pressed() const { return (pressed_ && inside_) || keyPressed_; }
  bool Inside() const { return inside_; }
  // Hover looks need to know when the pointer comes in and leaves, not only while pressed.
  void ShowHover() { hover_ = true; }
  // The focus rectangle, where the focus is here and the keyboard is in use.
  void DrawFocus(HDC dc, int inset) const;
  // The name a screen reader says.
  virtual std::wstring SpokenName() const;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void SetInside(bool inside);
  void TellForm(WORD notification);

  bool pressed_ = false;
  bool keyPressed_ = false;
  bool inside_ = false;
  bool hover_ = false;
  bool leaveTracked_ = false;
};

// The module the program runs from, and the system's dialog font, at the size of the
// player's text-size setting.
HINSTANCE Instance();
HFONT DefaultFont();
LOGFONTW DefaultLogFont();
// The font of the forms' controls: the dialog font, made smaller where its lines would be
// taller than the designed controls hold (the 23-pixel folder box: 17 pixels), so that a
// larger text size cuts no text off.
inline constexpr int kMaxControlLineHeight = 17;
HFONT ControlFont();
// The bytes of one of the executable's RCDATA resources (form descriptions, stock
// glyphs); nullopt when there is none.
std::optional<std::string_view> ResourceData(const std::wstring& name);

// The rectangle text takes in the font (the dialog font where none is given; DrawText's
// DT_CALCRECT), at most maxWidth wide where the format breaks lines.
RECT MeasureText(HWND window, const std::wstring& text, UINT format, int maxWidth, HFONT font = nullptr);

// Text of a window, converted to UTF-8 and back.
std::string ReadText(HWND window);
void WriteText(HWND window, const std::string& text);
using rtl::Narrow;
using rtl::Wide;

// The monitors as the system lists them, and a window's rectangle, for the placement rules.
std::vector<TMonitorArea> DisplayMonitors();
TRect WindowRect(HWND window);
void MoveWindowTo(HWND window, const TRect& r);

// Colours given in descriptions as '#RRGGBB'.
COLORREF ParseColor(const std::string& text, bool* ok);

}  // namespace gui

#include "gui/controls.h"

#include <windowsx.h>

#include <map>

#include "gui/accessible.h"
#include "gui/application.h"
#include "gui/error_messages.h"
#include "gui/guards.h"
#include "rtl/format.h"

namespace gui {

namespace {

// Base window procedure per registered class.
std::map<std::wstring, WNDPROC>& ClassProcs() {
  static std::map<std::wstring, WNDPROC> procs;
  return procs;
}

// Registers a class once and returns the procedure its unhandled messages must go to. A later call
// with the same name is answered from the map, without registering again.
WNDPROC EnsureClass(const wchar_t* name, const wchar_t* systemClass) {
  auto found = ClassProcs().find(name);
  if (found != ClassProcs().end()) return found->second;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  WNDPROC base = DefWindowProcW;
  if (systemClass) {
    // Starts from the system class so that its style, cursor and extra window bytes carry over;
    // the system procedure relies on those bytes. Only the procedure, instance and name are
    // replaced below.
    GetClassInfoExW(nullptr, systemClass, &wc);
    base = wc.lpfnWndProc;
    // On a button two quick clicks are two clicks; text boxes keep the double-click
    // that selects a word.
    if (CompareStringOrdinal(systemClass, -1, L"BUTTON", -1, TRUE) == CSTR_EQUAL) wc.style &= ~CS_DBLCLKS;
  } else {
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = nullptr;
  }
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = Instance();
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
  ClassProcs()[name] = base;
  return base;
}

}  // namespace

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// The view points straight into the loaded module, so nothing is copied or freed. It is bounded by
// the resource's size, not by a terminating zero.
std::optional<std::string_view> ResourceData(const std::wstring& name) {
  HRSRC found = FindResourceW(Instance(), name.c_str(), RT_RCDATA);
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(Instance(), found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  return std::string_view(static_cast<const char*>(bytes), SizeofResource(Instance(), found));
}

LOGFONTW DefaultLogFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return metrics.lfMessageFont;
}

// Created on the first call and then shared by all controls, so no control may delete it.
HFONT DefaultFont() {
  static HFONT font = [] {
    LOGFONTW lf = DefaultLogFont();
    return CreateFontIndirectW(&lf);
  }();
  return font;
}

namespace {

int LineHeight(HFONT font) {
  TWindowDC dc(nullptr);
  TSelection selected(dc.Get(), font);
  TEXTMETRICW metrics{};
  return GetTextMetricsW(dc.Get(), &metrics) ? int(metrics.tmHeight) : 0;
}

}  // namespace

HFONT ControlFont() {
  static HFONT font = [] {
    LOGFONTW lf = DefaultLogFont();
    HFONT candidate = CreateFontIndirectW(&lf);
    // Scaled by the line height it has, then a pixel less at a time where the face's
    // lines do not shrink in step.
    for (int tries = 0; candidate && tries < 8; ++tries) {
      const int height = FittedFontHeight(lf.lfHeight, LineHeight(candidate), kMaxControlLineHeight);
      if (height == lf.lfHeight) break;
      lf.lfHeight = tries == 0 ? height : lf.lfHeight + (lf.lfHeight < 0 ? 1 : -1);
      DeleteObject(candidate);
      candidate = CreateFontIndirectW(&lf);
    }
    return candidate ? candidate : DefaultFont();
  }();
  return font;
}

RECT MeasureText(HWND window, const std::wstring& text, UINT format, int maxWidth, HFONT font) {
  RECT r{0, 0, maxWidth, 0};
  TWindowDC dc(window);
  TSelection selected(dc.Get(), font ? font : DefaultFont());
  DrawTextW(dc.Get(), text.c_str(), int(text.size()), &r, DT_CALCRECT | format);
  return r;
}

std::string ReadText(HWND window) {
  int length = GetWindowTextLengthW(window);
  // The reported length excludes the terminating zero, hence one more character. It can also
  // exceed the real length, so the buffer is cut to what was actually copied.
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  int got = GetWindowTextW(window, buffer.data(), length + 1);
  buffer.resize(static_cast<size_t>(got > 0 ? got : 0));
  return Narrow(buffer);
}

void WriteText(HWND window, const std::string& text) { SetWindowTextW(window, Wide(text).c_str()); }

std::vector<TMonitorArea> DisplayMonitors() {
  struct TFound {
    std::vector<TMonitorArea> monitors;
    TCallbackFailure failure;
  } found;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM param) -> BOOL {
        auto* f = reinterpret_cast<TFound*>(param);
        return f->failure.Run(FALSE, [&] {
          MONITORINFO info{};
          info.cbSize = sizeof info;
          if (GetMonitorInfoW(monitor, &info)) {
            const RECT& m = info.rcMonitor;
            const RECT& w = info.rcWork;
            f->monitors.push_back({{int(m.left), int(m.top), int(m.right), int(m.bottom)},
                                   {int(w.left), int(w.top), int(w.right), int(w.bottom)}});
          }
          return TRUE;
        });
      },
      reinterpret_cast<LPARAM>(&found));
  found.failure.Rethrow();
  return found.monitors;
}

TRect WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {int(r.left), int(r.top), int(r.right), int(r.bottom)};
}

void MoveWindowTo(HWND window, const TRect& r) {
  if (WindowRect(window) == r) return;
  SetWindowPos(window, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

COLORREF ParseColor(const std::string& text, bool* ok) {
  *ok = false;
  if (text.size() != 7 || text[0] != '#') return 0;
  unsigned value = 0;
  for (size_t i = 1; i < 7; ++i) {
    char c = text[i];
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                   : -1;
    if (d < 0) return 0;
    value = value * 16 + unsigned(d);
  }
  *ok = true;
  return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

void TControl::SetProperty(const TFormProperty& p) {
  if (p.name == "Left") {
    left_ = int(IntegerValue(p));
  } else if (p.name == "Top") {
    top_ = int(IntegerValue(p));
  } else if (p.name == "Width") {
    width_ = int(IntegerValue(p));
  } else if (p.name == "Height") {
    height_ = int(IntegerValue(p));
  } else if (p.name == "Visible") {
    visible_ = BoolValue(p);
  } else if (p.name == "TabOrder") {
    tabOrder_ = int(IntegerValue(p));
  } else if (p.name == "TabStop") {
    tabStop_ = BoolValue(p);
  } else if (p.name == "AccessibleName") {
    accessibleName_ = StringValue(p);
  } else {
    TComponent::SetProperty(p);
  }
}

// The handler is moved only on the accepting path; a control without a click event reports OnClick
// as unknown.
bool TControl::SetEvent(const std::string& event, TNotifyEvent handler) {
  if (event != "OnClick" || !HasClickEvent()) return TComponent::SetEvent(event, std::move(handler));
  onClick_ = std::move(handler);
  return true;
}

void TControl::CreateHandle(HWND parent, int id) {
  baseProc_ = EnsureClass(WindowClass(), SystemClass());
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | Style() | (visible_ ? WS_VISIBLE : 0);
  if (tabStop_) style = *tabStop_ ? style | WS_TABSTOP : style & ~DWORD(WS_TABSTOP);
  HWND hwnd = CreateBoundWindow(ExStyle(), WindowClass(), Wide(InitialText()), style, left_, top_, width_, height_,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
  if (!hwnd) {
    throw EFormError(rtl::Format(kSErrCreateControlWindow, {Name(), GetLastError()}));
  }
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()), FALSE);
  HandleCreated();
}

// Null when the handle's window object is not a control, such as a form.
TControl* TControl::FromHandle(HWND handle) { return dynamic_cast<TControl*>(TWindow::FromHandle(handle)); }

LRESULT TControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) { return Inherited(message, wParam, lParam); }

void TControl::DoClick() {
  if (onClick_ && !Application.ControlsAtRest()) onClick_(this);
}

LRESULT TControl::Inherited(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(baseProc_, handle_, message, wParam, lParam);
}

// Works before the window exists too: the stored size is then used by CreateHandle.
void TControl::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  if (handle_) SetWindowPos(handle_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TGraphicControl::ContainsPoint(LPARAM lParam) const {
  // The signed macros matter: with the mouse captured, a pointer left of or above the control
  // gives negative coordinates.
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT r;
  GetClientRect(handle_, &r);
  return PtInRect(&r, pt) != FALSE;
}

LRESULT TGraphicControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      TPaintDC dc(handle_);
      Paint(dc.Get());
      return 0;
    }
  }
  return TControl::WndProc(message, wParam, lParam);
}

// Repaints only on a real change, and only when the look can depend on it, so plain mouse moves
// cost nothing.
void TDrawnButton::SetInside(bool inside) {
  if (inside == inside_) return;
  inside_ = inside;
  if (pressed_ || hover_) InvalidateRect(handle_, nullptr, FALSE);
}

void TDrawnButton::DrawFocus(HDC dc, int inset) const {
  if (GetFocus() != handle_) return;
  if (SendMessageW(GetParent(handle_), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) return;
  RECT r;
  GetClientRect(handle_, &r);
  InflateRect(&r, -inset, -inset);
  // Drawn by inverting, so it shows on any colour, the high-contrast schemes' included.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  DrawFocusRect(dc, &r);
}

std::wstring TDrawnButton::SpokenName() const {
  return AccessibleName().empty() ? Wide(ReadText(handle_)) : Wide(AccessibleName());
}

// The form repaints its bit buttons: the default one's frame follows the focus.
void TDrawnButton::TellForm(WORD notification) {
  SendMessageW(GetParent(handle_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle_), notification),
               reinterpret_cast<LPARAM>(handle_));
}

LRESULT TDrawnButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter presses the focused button rather than the form's default one; Tab and the
      // arrows stay with the dialog manager.
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return DLGC_WANTMESSAGE;
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !(lParam & (1 << 30)) && !pressed_) {
        keyPressed_ = true;
        InvalidateRect(handle_, nullptr, FALSE);
      } else if (wParam == VK_RETURN && !(lParam & (1 << 30))) {
        DoClick();
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && keyPressed_) {
        keyPressed_ = false;
        InvalidateRect(handle_, nullptr, FALSE);
        UpdateWindow(handle_);
        DoClick();
      }
      return 0;
    case WM_CHAR: return 0;  // no beep for Space and Enter
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      keyPressed_ = false;
      InvalidateRect(handle_, nullptr, FALSE);
      TellForm(message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      return 0;
    case WM_UPDATEUISTATE: InvalidateRect(handle_, nullptr, FALSE); break;
    case WM_GETOBJECT:
      if (LRESULT object = AnswerButtonObject(handle_, wParam, lParam, SpokenName())) return object;
      break;
    case kAccessiblePress: DoClick(); return 0;
    case WM_MOUSEMOVE:
      if (hover_ && !leaveTracked_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle_, 0};
        leaveTracked_ = TrackMouseEvent(&track) != FALSE;
      }
      if (hover_ || pressed_) SetInside(ContainsPoint(lParam));
      return 0;
    case WM_MOUSELEAVE:
      leaveTracked_ = false;
      if (!pressed_) SetInside(false);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(handle_);
      pressed_ = true;
      inside_ = true;
      InvalidateRect(handle_, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP:
      if (pressed_) {
        // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED then finds nothing to undo.
        pressed_ = false;
        ReleaseCapture();
        bool click = ContainsPoint(lParam);
        inside_ = click;
        InvalidateRect(handle_, nullptr, FALSE);
        UpdateWindow(handle_);
        if (click) DoClick();
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (pressed_) {
        pressed_ = false;
        InvalidateRect(handle_, nullptr, FALSE);
      }
      return 0;
  }
  return TGraphicControl::WndProc(message, wParam, lParam);
}

}  // namespace gui

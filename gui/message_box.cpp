#include "gui/message_box.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "gui/controls.h"
#include "gui/guards.h"
#include "rtl/step_times.h"

namespace gui {

namespace {

struct TBox {
  const std::string* text;
  const wchar_t* icon;
  const std::vector<TMessageBoxButton>* buttons;
  int escapeResult;
  // What a handler of the box threw; rethrown once the box has closed.
  TCallbackFailure failure;
};

// Classic message-box metrics at 96 pixels per inch.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextMaxWidth = 480;

HWND Child(HWND dialog, const wchar_t* cls, const std::wstring& text, DWORD style, int id) {
  HWND h = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
  SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
  return h;
}

// The room the label needs for its text: measured in its own device context with its own
// font, with two average letters to spare beyond its longest line. Wine's static control
// draws a line up to six pixels wider at 12-pixel text than DrawText measures it, and cut
// the last letter of a line that the measure said would fit. A wider label may wrap the
// text otherwise, so it is measured again until the longest line leaves the room free.
SIZE LabelRoom(HWND label, const std::wstring& text) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
  const UINT format = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
  int spare = 8;
  {
    TWindowDC dc(label);
    TSelection selected(dc.Get(), font ? font : DefaultFont());
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(dc.Get(), &metrics)) spare = 2 * int(metrics.tmAveCharWidth) + 2;
  }
  RECT size = MeasureText(label, text, format, kTextMaxWidth, font);
  int width = int(size.right) + spare;
  for (int tries = 0; tries < 16; ++tries) {
    size = MeasureText(label, text, format, width, font);
    if (int(size.right) + spare <= width) break;
    width = int(size.right) + spare;
  }
  return {width, int(size.bottom)};
}

void Layout(HWND dialog, const TBox& box) {
  std::wstring text = Wide(*box.text);
  HWND label = Child(dialog, L"STATIC", text, SS_LEFT | SS_NOPREFIX, -1);
  const SIZE room = LabelRoom(label, text);
  int textW = room.cx, textH = room.cy;

  int x = kMargin;
  if (box.icon) {
    HWND icon = Child(dialog, L"STATIC", L"", SS_ICON, -1);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, box.icon)), 0);
    MoveWindow(icon, kMargin, kMargin, kIconSize, kIconSize, FALSE);
    x += kIconSize + kIconGap;
  }
  int contentH = std::max(box.icon ? kIconSize : 0, textH);
  int textY = kMargin + (contentH - textH) / 2;
  MoveWindow(label, x, textY, textW, textH, FALSE);

  // The classic button size, grown where the player's text size needs more room.
  int buttonW = kButtonWidth, buttonH = kButtonHeight;
  for (const TMessageBoxButton& b : *box.buttons) {
    RECT caption = MeasureText(dialog, Wide(b.caption), DT_SINGLELINE, 0);
    buttonW = std::max(buttonW, int(caption.right) + 2 * kMargin);
    buttonH = std::max(buttonH, int(caption.bottom) + 10);
  }
  int n = int(box.buttons->size());
  int rowW = n * buttonW + (n - 1) * kButtonGap;
  int clientW = std::max(x + textW + kMargin, rowW + 2 * kMargin);
  int buttonsY = kMargin + contentH + 16;
  int clientH = buttonsY + buttonH + kMargin;
  int bx = (clientW - rowW) / 2;
  HWND focus = nullptr;
  for (const TMessageBoxButton& b : *box.buttons) {
    HWND h =
        Child(dialog, L"BUTTON", Wide(b.caption), WS_TABSTOP | (b.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), b.id);
    MoveWindow(h, bx, buttonsY, buttonW, buttonH, FALSE);
    bx += buttonW + kButtonGap;
    if (b.isDefault) {
      SendMessageW(dialog, DM_SETDEFID, WPARAM(b.id), 0);
      focus = h;
    }
    if (!focus) focus = h;
  }

  DWORD style = DWORD(GetWindowLongPtrW(dialog, GWL_STYLE));
  DWORD exStyle = DWORD(GetWindowLongPtrW(dialog, GWL_EXSTYLE));
  RECT r{0, 0, clientW, clientH};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  int w = r.right - r.left, h = r.bottom - r.top;
  // Centred on the monitor of the window it belongs to, wherever the player moved that.
  const std::vector<TMonitorArea> monitors = DisplayMonitors();
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (monitors.empty()) {
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w,
                 h, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    const TRect ownerRect = owner ? WindowRect(owner) : TRect{};
    MoveWindowTo(dialog, CentreOnOwnersMonitor(w, h, ownerRect, monitors));
  }
  SetFocus(focus);
}

// A program the shell has just started (the install script's console) may hold the
// foreground: ask for it, and where the system refuses, flash the taskbar button,
// which belongs to the box's root owner, so that the player finds the box.
void BringToFront(HWND dialog) {
  SetForegroundWindow(dialog);
  if (GetForegroundWindow() == dialog) return;
  FLASHWINFO flash{};
  flash.cbSize = sizeof flash;
  flash.hwnd = GetAncestor(dialog, GA_ROOTOWNER);
  flash.dwFlags = FLASHW_TRAY;
  flash.uCount = 3;
  FlashWindowEx(&flash);
}

INT_PTR BoxMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      Layout(dialog, *reinterpret_cast<TBox*>(lParam));
      return FALSE;
    }
    case WM_WINDOWPOSCHANGED:
      if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) {
        rtl::MarkStep("box shown");
        BringToFront(dialog);
      }
      return FALSE;
    case WM_COMMAND: {
      auto* box = reinterpret_cast<TBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
      int id = LOWORD(wParam);
      for (const TMessageBoxButton& b : *box->buttons) {
        if (b.id == id) {
          EndDialog(dialog, id);
          return TRUE;
        }
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, box->escapeResult);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

// The box is the exception display itself, so an error in it is not shown in another
// box: it closes the box and is thrown again by ShowMessageBox.
INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  // Before WM_INITDIALOG the box has nothing of its own to do.
  auto* box = reinterpret_cast<TBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!box) return FALSE;
  const INT_PTR result = box->failure.Run(INT_PTR{FALSE}, [&] { return BoxMessage(dialog, message, wParam, lParam); });
  if (box->failure.Happened()) EndDialog(dialog, 0);
  return result;
}

// Keys and clicks that reached the queue before the box exists were meant for what was
// on the screen then, not for the box: on Windows a queued key goes to whatever has the
// focus when it is read, so Enter typed during a long install would press the box's
// default button (for the exception display: "ignore and risk data corruption"), and a
// click on the close box meanwhile would close the window behind it.
void DropQueuedInput() {
  MSG msg;
  const UINT ranges[][2] = {
      {WM_KEYFIRST, WM_KEYLAST}, {WM_MOUSEFIRST, WM_MOUSELAST}, {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK}};
  for (const auto& range : ranges)
    while (PeekMessageW(&msg, nullptr, range[0], range[1], PM_REMOVE)) {
    }
}

void Put(std::vector<WORD>& t, const std::wstring& s) {
  for (wchar_t c : s) t.push_back(WORD(c));
  t.push_back(0);
}

}  // namespace

int ShowMessageBox(HWND owner, const std::string& caption, const std::string& text, const wchar_t* icon,
                   const std::vector<TMessageBoxButton>& buttons, int escapeResult) {
  // An empty dialog template; the controls are laid out at WM_INITDIALOG in pixels.
  std::vector<WORD> t;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.push_back(LOWORD(style));
  t.push_back(HIWORD(style));
  t.push_back(LOWORD(WS_EX_DLGMODALFRAME));
  t.push_back(HIWORD(WS_EX_DLGMODALFRAME));
  t.push_back(0);  // no items
  for (int i = 0; i < 4; ++i) t.push_back(0);
  t.push_back(0);  // no menu
  t.push_back(0);  // the dialog class
  Put(t, Wide(caption));
  std::vector<DWORD> aligned((t.size() + 1) / 2, 0);
  std::memcpy(aligned.data(), t.data(), t.size() * sizeof(WORD));
  TBox box{&text, icon, &buttons, escapeResult, {}};
  DropQueuedInput();
  INT_PTR result = DialogBoxIndirectParamW(Instance(), reinterpret_cast<LPCDLGTEMPLATEW>(aligned.data()), owner,
                                           BoxProc, reinterpret_cast<LPARAM>(&box));
  box.failure.Rethrow();
  return result <= 0 ? escapeResult : int(result);
}

}  // namespace gui

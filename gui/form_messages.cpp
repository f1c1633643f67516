// What a form does with its messages: commands and owner drawing passed on to its
// controls, the dialog keys, the focus kept across activation, the keyboard cues,
// closing and minimizing. Apart from forms.cpp, which builds the form.
#include "gui/application.h"
#include "gui/bit_btn.h"
#include "gui/forms.h"

namespace gui {

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      auto* control = TControl::FromHandle(reinterpret_cast<HWND>(lParam));
      if (control && control->OwnerForm() == this) {
        WORD code = HIWORD(wParam);
        if (code == BN_SETFOCUS || code == BN_KILLFOCUS || code == EN_SETFOCUS || code == EN_KILLFOCUS ||
            code == LBN_SETFOCUS || code == LBN_KILLFOCUS) {
          RepaintButtons();
        }
        control->Command(code);
      } else if (LOWORD(wParam) == IDCANCEL) {
        // Escape, from the dialog manager: the window's cancel button, where it has one
        // that can be pressed; else Escape does nothing.
        if (TBitBtn* button = CancelButton()) button->Click();
      }
      return 0;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (auto* control = TControl::FromHandle(item->hwndItem)) control->DrawItem(*item);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
      SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case DM_GETDEFID:
      if (TBitBtn* button = CurrentDefaultButton()) return MAKELRESULT(GetDlgCtrlID(button->Handle()), DC_HASDEFID);
      return 0;
    case WM_NEXTDLGCTL: {
      HWND target =
          LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(handle_, GetFocus(), wParam != 0);
      if (target) SetFocus(target);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle_, focus)) lastFocus_ = focus;
      } else if (!HIWORD(wParam)) {
        if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
          SetFocus(lastFocus_);
        } else {
          FocusFirst();
        }
      }
      return 0;
    // The keyboard cues (access keys, focus rectangles) are kept here for the whole form,
    // the way the system keeps them for its dialogs, so that the drawn buttons can follow
    // them wherever the system's default handling does not.
    case WM_CHANGEUISTATE: {
      WORD action = LOWORD(wParam), flags = HIWORD(wParam) & (UISF_HIDEACCEL | UISF_HIDEFOCUS);
      if (action == UIS_INITIALIZE) {
        // Hidden, unless the player has set the system to show them always.
        BOOL always = FALSE;
        SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &always, 0);
        action = always ? UIS_CLEAR : UIS_SET;
        flags = UISF_HIDEACCEL | UISF_HIDEFOCUS;
      }
      WORD next = action == UIS_SET ? (uiState_ | flags) : action == UIS_CLEAR ? (uiState_ & ~flags) : uiState_;
      if (next != uiState_) SendMessageW(handle_, WM_UPDATEUISTATE, MAKEWPARAM(action, flags), 0);
      return 0;
    }
    case WM_UPDATEUISTATE: {
      WORD action = LOWORD(wParam), flags = HIWORD(wParam) & (UISF_HIDEACCEL | UISF_HIDEFOCUS);
      if (action == UIS_SET) uiState_ |= flags;
      else if (action == UIS_CLEAR) uiState_ &= WORD(~flags);
      for (TControl* c : controls_) SendMessageW(c->Handle(), WM_UPDATEUISTATE, MAKEWPARAM(action, flags), 0);
      return 0;
    }
    case WM_QUERYUISTATE: return uiState_;
    case WM_CLOSE: Close(); return 0;
    // Asked of every top-level window; the install's heartbeat answers it mid-way.
    case WM_QUERYENDSESSION: return Application.SessionMayEnd();
    case WM_SETCURSOR:
      // Asked by the control under the pointer before it sets its own.
      if (Application.LongTaskRunning() && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_SYSCOMMAND:
      // A modal form minimizes the whole application too: minimized alone it would leave
      // its disabled owner and no taskbar button that brings it back.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && (Application.MainForm() == this || modal_)) {
        Application.Minimize();
        return 0;
      }
      break;
  }
  return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace gui

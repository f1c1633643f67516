#include "gui/application.h"

#include <objbase.h>

#include "gui/error_messages.h"
#include "gui/long_task.h"
#include "gui/message_box.h"
#include "rtl/exceptions.h"
#include "rtl/format.h"

namespace gui {

TApplication Application;

TApplication::~TApplication() {
  forms_.clear();
  if (handle_) DestroyWindow(handle_);
}

LRESULT CALLBACK TApplication::AppProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return AppMessage(hwnd, message, wParam, lParam);
  } catch (...) {
    Application.HandleException();
    return 0;
  }
}

LRESULT TApplication::AppMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      // The application window only carries the taskbar button: pass activation on
      // to the window the user last worked in.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        HWND popup = GetLastActivePopup(hwnd);
        if (popup && popup != hwnd && IsWindowVisible(popup) && IsWindowEnabled(popup)) {
          SetActiveWindow(popup);
          return 0;
        }
      }
      break;
    case WM_QUERYENDSESSION: return Application.SessionMayEnd();
    case WM_CLOSE:
      if (Application.mainForm_) {
        Application.mainForm_->Close();
        return 0;
      }
      break;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_RESTORE && IsIconic(hwnd)) {
        // Restored here rather than by the default handling, which leaves the window
        // minimized while a modal form has disabled it; Restore activates the form.
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        Application.Restore();
        return 0;
      }
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void TApplication::Initialize() {
  OleInitialize(nullptr);
  wchar_t path[MAX_PATH * 2];
  DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
  std::wstring file(path, length);
  size_t slash = file.find_last_of(L"\\/");
  if (slash != std::wstring::npos) file = file.substr(slash + 1);
  size_t dot = file.find_last_of(L'.');
  if (dot != std::wstring::npos) file = file.substr(0, dot);
  title_ = Narrow(file);

  icon_ = TIcon(static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                              GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR)));
  smallIcon_ = TIcon(static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR)));
  // An icon this system cannot read leaves the system's default one.
  if (!icon_ || !smallIcon_) {
    icon_.Reset();
    smallIcon_.Reset();
    defaultIcon_ = true;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = AppProc;
  wc.hInstance = Instance();
  wc.hIcon = Icon();
  wc.hIconSm = SmallIcon();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"TApplication";
  RegisterClassExW(&wc);
  // A window of no size in the middle of the screen: it shows nothing itself, but
  // as the owner of every form it holds the one taskbar button, with the title.
  handle_ = CreateWindowExW(0, L"TApplication", Wide(title_).c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                            nullptr, Instance(), nullptr);
}

void TApplication::AddForm(std::unique_ptr<TForm> form) {
  TForm* raw = form.get();
  forms_.push_back(std::move(form));
  try {
    raw->Load();
  } catch (...) {
    HandleException();
    Terminate();
    return;
  }
  if (!mainForm_) mainForm_ = raw;
}

bool TApplication::IsOwnForm(HWND hwnd) const {
  for (const auto& f : forms_) {
    if (f->Handle() == hwnd) return true;
  }
  return false;
}

void TApplication::Run() {
  if (mainForm_ && !terminated_) {
    ShowWindow(handle_, SW_SHOWNOACTIVATE);
    mainForm_->Show();
  }
  while (!terminated_) HandleMessage();
}

namespace {

bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

void Dispatch(MSG& msg, bool ownForm, HWND top) {
  // The keyboard in use brings out the cues: Alt the access keys, Tab and the arrows
  // the focus rectangle (as the system's dialog manager does for its dialogs).
  if (ownForm && msg.message == WM_SYSKEYDOWN && msg.wParam == VK_MENU) {
    SendMessageW(top, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL), 0);
  } else if (ownForm && msg.message == WM_KEYDOWN &&
             (msg.wParam == VK_TAB || (msg.wParam >= VK_LEFT && msg.wParam <= VK_DOWN))) {
    SendMessageW(top, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  }
  // The dialog manager gives the forms Tab, Enter, Escape and the access keys.
  if (ownForm && IsDialogMessageW(top, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

void TApplication::HandleMessage() {
  MSG msg;
  BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  if (got == 0 || got == -1) {
    terminated_ = true;
    return;
  }
  DispatchOne(msg);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      return;
    }
    DispatchOne(msg);
  }
}

// One message to its window; an error from a handler goes to the exception display.
void TApplication::DispatchOne(MSG& msg) {
  HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  const bool ownForm = top && IsOwnForm(top);
  // Meant for a form whose controls rest: dropped, not kept for later, as the player
  // clicked or typed at a window that was busy.
  if (ownForm && ControlsAtRest() && IsInput(msg.message)) return;
  try {
    Dispatch(msg, ownForm, top);
  } catch (...) {
    HandleException();
  }
}

void TApplication::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::Minimize() {
  for (const auto& f : forms_) {
    if (f->Visible()) {
      hiddenByMinimize_.push_back(f->Handle());
      ShowWindow(f->Handle(), SW_HIDE);
    }
  }
  ShowWindow(handle_, SW_MINIMIZE);
}

void TApplication::Restore() {
  std::vector<HWND> windows;
  windows.swap(hiddenByMinimize_);
  for (HWND w : windows) ShowWindow(w, SW_SHOWNA);
  HWND popup = GetLastActivePopup(handle_);
  // The system may have forgotten the popup while the windows were hidden.
  if ((!popup || popup == handle_ || !IsWindowVisible(popup)) && mainForm_ && mainForm_->Visible() &&
      IsWindowEnabled(mainForm_->Handle()))
    popup = mainForm_->Handle();
  if (popup && popup != handle_ && IsWindowVisible(popup)) SetForegroundWindow(popup);
}

HWND TApplication::DialogOwner() const {
  HWND active = GetActiveWindow();
  if (active && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId() && IsWindowVisible(active)) {
    return active;
  }
  if (mainForm_ && mainForm_->Visible()) return mainForm_->Handle();
  return handle_;
}

void TApplication::HandleException() {
  std::string message;
  try {
    throw;
  } catch (const rtl::Exception& e) {
    message = e.Message();
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }
  // Called from the catch of a window procedure: nothing may leave here, so a display
  // that fails itself falls back to the system's plain message box.
  try {
    ShowException(message);
  } catch (...) {
    MessageBoxW(nullptr, Wide(message).c_str(), nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
  }
}

void TApplication::ShowException(const std::string& message) {
  if (exceptionsOff_) return;
  std::string text = message;
  if (!text.empty() && text.back() != '.') text += '.';
  text = rtl::Format(kSExceptionDisplay, {text, "\r\n\r\n", "\r\n"});
  int choice = 0;
  {
    TTaskbarError failed;
    choice =
        ShowMessageBox(DialogOwner(), title_, text, IDI_ERROR, {{"&OK", IDOK, true}, {"Abort", IDABORT, false}}, IDOK);
  }
  if (choice == IDABORT) {
    exceptionsOff_ = true;
    ExitProcess(0);
  }
}

}  // namespace gui

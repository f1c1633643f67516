/*
 * Ties C++ objects to system windows. CreateBoundWindow sends the object along as the creation
 * parameter, WindowProc stores it in the window's user data and dispatches through it, and
 * FromHandle reads it back.
 */
#include "gui/window.h"

#include "gui/application.h"

namespace gui {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    if (auto* created = static_cast<TWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams)) {
      created->handle_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
  }
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO of a top-level window) find no
  // object yet and get the default handling, as they would from the object.
  auto* window = reinterpret_cast<TWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  try {
    // If this throws, the result stays 0, which for WM_NCCREATE makes the creation fail.
    result = window->WndProc(message, wParam, lParam);
  } catch (...) {
    Application.HandleException();
  }
  // Unbound only after the handler has run, so handle_ is still valid there. The object must
  // outlive this call.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window->handle_ = nullptr;
  }
  return result;
}

TWindow* TWindow::FromHandle(HWND handle) {
  // Other windows may keep anything in their user data, so the procedure is compared before the
  // pointer is believed.
  if (!handle || reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC)) != WindowProc) return nullptr;
  return reinterpret_cast<TWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

HWND TWindow::CreateBoundWindow(DWORD exStyle, const wchar_t* windowClass, const std::wstring& text, DWORD style, int x,
                                int y, int width, int height, HWND parent, HMENU menu) {
  // handle_ is already set while this call runs, since WM_NCCREATE arrives before it returns.
  return CreateWindowExW(exStyle, windowClass, text.c_str(), style, x, y, width, height, parent, menu,
                         GetModuleHandleW(nullptr), this);
}

}  // namespace gui

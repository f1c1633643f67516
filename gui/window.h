#pragma once
// TWindow: an object bound to one window. Every window class the GUI layer registers
// for forms and controls has WindowProc as its procedure, so that binding, dispatch
// and the catch that keeps C++ exceptions out of the system live in one place.
#include <windows.h>

#include <string>

namespace gui {

// Binds the object passed as the creation parameter at WM_NCCREATE, passes every
// message to its WndProc, hands whatever a handler throws to the exception display
// and unbinds at WM_NCDESTROY.
LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);

class TWindow {
public:
  TWindow() = default;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  virtual ~TWindow() = default;

  HWND Handle() const { return handle_; }
  // The object bound to one of our windows; null for any other window.
  static TWindow* FromHandle(HWND handle);

protected:
  // CreateWindowExW with this object as the creation parameter; null on failure.
  HWND CreateBoundWindow(DWORD exStyle, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                         int x, int y, int width, int height, HWND parent, HMENU menu);
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  HWND handle_ = nullptr;

private:
  friend LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
};

}  // namespace gui

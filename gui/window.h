#pragma once
// TWindow: an object bound to one window. Every window class the GUI layer registers
// for forms and controls has WindowProc as its procedure, so that binding, dispatch
// and the catch that keeps C++ exceptions out of the system live in one place.
#include <windows.h>

#include <exception>
#include <string>

namespace gui {

// For the other callbacks the system calls (stream, enumeration and dialog
// procedures): an exception must not unwind through the system's frames. Run keeps it
// and returns the callback's failure answer; Rethrow throws it again once the system
// call that made the callbacks is back in our code.
class TCallbackFailure {
public:
  template <class TResult, class TBody>
  TResult Run(TResult onFailure, TBody&& body) noexcept {
    try {
      return body();
    } catch (...) {
      failure_ = std::current_exception();
      return onFailure;
    }
  }
  bool Happened() const { return failure_ != nullptr; }
  void Rethrow() const {
    if (failure_) std::rethrow_exception(failure_);
  }

private:
  std::exception_ptr failure_;
};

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
  HWND CreateBoundWindow(DWORD exStyle, const wchar_t* windowClass, const std::wstring& text, DWORD style, int x, int y,
                         int width, int height, HWND parent, HMENU menu);
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  HWND handle_ = nullptr;

private:
  friend LRESULT CALLBACK WindowProc(HWND, UINT, WPARAM, LPARAM);
};

}  // namespace gui

#pragma once
// Guards for what the GUI layer borrows from the system: device contexts (a window's,
// a memory one, a paint's), GDI objects and their selection, icons, COM interfaces and
// COM task memory. Each gives its resource back when it goes out of scope, on every
// path out, an exception's included.
#include <windows.h>
#include <objbase.h>
#include <unknwn.h>

#include <type_traits>
#include <utility>

namespace gui {

// A window's device context (GetDC), given back with ReleaseDC.
class TWindowDC {
public:
  explicit TWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~TWindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

private:
  HWND window_;
  HDC dc_;
};

// The device context of one WM_PAINT (BeginPaint), ended with EndPaint, which also
// restores the caret that BeginPaint hid.
class TPaintDC {
public:
  explicit TPaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~TPaintDC() {
    if (dc_) EndPaint(window_, &paint_);
  }
  TPaintDC(const TPaintDC&) = delete;
  TPaintDC& operator=(const TPaintDC&) = delete;
  HDC Get() const { return dc_; }

private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// A memory device context (CreateCompatibleDC), deleted with DeleteDC.
class TMemoryDC {
public:
  explicit TMemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
  ~TMemoryDC() {
    if (dc_) DeleteDC(dc_);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

private:
  HDC dc_;
};

// A GDI object the program created (bitmap, font), deleted with DeleteObject.
template <class THandle>
class TGdiObject {
public:
  explicit TGdiObject(THandle handle) : handle_(handle) {}
  ~TGdiObject() {
    if (handle_) DeleteObject(handle_);
  }
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
  THandle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

private:
  THandle handle_;
};

// An object selected into a device context; the one it replaced is selected back at
// the end. Declared after the guards of the DC and the object, it ends first, so an
// object is never deleted while selected.
class TSelection {
public:
  TSelection(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~TSelection() {
    if (old_) SelectObject(dc_, old_);
  }
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

private:
  HDC dc_;
  HGDIOBJ old_;
};

// A pointer whose holder gives back what it points to with Free: on every way out of
// its scope, when it is reset or refilled, and when another holder is moved into it.
template <class T, class Free>
class TOwnedPtr {
public:
  TOwnedPtr() = default;
  // Takes over what the caller already holds.
  explicit TOwnedPtr(T* held) : p_(held) {}
  ~TOwnedPtr() { Reset(); }
  TOwnedPtr(const TOwnedPtr&) = delete;
  TOwnedPtr& operator=(const TOwnedPtr&) = delete;
  TOwnedPtr(TOwnedPtr&& other) noexcept : p_(other.Detach()) {}
  TOwnedPtr& operator=(TOwnedPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      p_ = other.Detach();
    }
    return *this;
  }

  T* Get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // The slot a creating call fills in; whatever was held is given back first.
  T** Out() {
    Reset();
    return &p_;
  }
  void Reset() {
    if (p_) Free{}(p_);
    p_ = nullptr;
  }
  // Hands what is held on to a new holder.
  T* Detach() { return std::exchange(p_, nullptr); }

private:
  T* p_ = nullptr;
};

// How each kind of held pointer is given back; a call operator, so that a pointer to
// an interface only declared can be held where its destruction is not compiled.
struct TDestroyIcon {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
struct TReleaseInterface {
  template <class T>
  void operator()(T* p) const {
    p->Release();
  }
};
struct TFreeTaskMem {
  void operator()(void* p) const { CoTaskMemFree(p); }
};

// An icon the program made or loaded as its own (not LR_SHARED), destroyed with
// DestroyIcon. The system's shared icons (LoadIcon) are never put in one.
using TIcon = TOwnedPtr<std::remove_pointer_t<HICON>, TDestroyIcon>;

// The COM interface pointer: holds one reference and releases it.
template <class T>
class TComPtr : public TOwnedPtr<T, TReleaseInterface> {
public:
  using TOwnedPtr<T, TReleaseInterface>::TOwnedPtr;
  T* operator->() const { return this->Get(); }
  void** OutVoid() { return reinterpret_cast<void**>(this->Out()); }
};

// Memory a COM or shell call allocated for the caller (a path, an item list), freed
// with CoTaskMemFree.
template <class T>
using TCoTaskMem = TOwnedPtr<T, TFreeTaskMem>;

}  // namespace gui

#pragma once
// Guards for device contexts, GDI objects, selected objects and COM interfaces: each
// gives its resource back when it goes out of scope, on every path out.
#include <windows.h>
#include <unknwn.h>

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

// The COM interface pointer: holds one reference and releases it.
template <class T>
class TComPtr {
public:
  TComPtr() = default;
  // Takes over a reference the caller already holds.
  explicit TComPtr(T* held) : p_(held) {}
  ~TComPtr() { Reset(); }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;

  T* Get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // The slot a creating call fills in; whatever was held is released first.
  T** Out() {
    Reset();
    return &p_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }

private:
  T* p_ = nullptr;
};

}  // namespace gui

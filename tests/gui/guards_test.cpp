// The guards give back what they hold on every way out of their scope, an exception's
// included, and a drawn control's failed paint still ends its WM_PAINT.
#include "gui/guards.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "gui/controls.h"

namespace {

// A COM object that counts the references given back to it.
class TCountedUnknown : public IUnknown {
public:
  // No interface is handed out, so the count changes through AddRef and Release alone.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Reaching zero deletes nothing: the object lives on the test's stack, and its count can still
  // be read after the guard is gone.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  // The one reference that a guard takes over. A count of 0 afterwards means exactly one was given
  // back; a second Release would wrap round to a huge number.
  ULONG references = 1;
};

// One bit a pixel makes 4 bytes for a row of 32, and 32 rows. The same zero bytes serve as both
// masks. The caller owns the icon.
HICON MakeIcon() {
  const BYTE mask[32 * 4] = {};
  return CreateIcon(nullptr, 32, 32, 1, 1, mask, mask);
}

// GetIconInfo fails for a destroyed icon. When it succeeds it hands over new bitmaps, which must
// be deleted here or each call would leak them. A black and white icon has no colour bitmap, hence
// the checks.
bool IconAlive(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

bool TaskMemAlive(void* memory) {
  IMalloc* allocator = nullptr;
  if (FAILED(CoGetMalloc(1, &allocator))) return false;
  // DidAlloc answers 1 for a block of this allocator, 0 for one that is not, and -1 when it cannot
  // tell, so the answer is compared with 1 and not taken as a boolean.
  const int owned = allocator->DidAlloc(memory);
  allocator->Release();
  return owned == 1;
}

TEST(Guards, GiveTheirResourceBackWhenAnExceptionLeavesTheScope) {
  struct TCase {
    const char* guard;
    // Takes the resource into a guard, checks it is held, then throws.
    std::function<void()> holdAndThrow;
    std::function<bool()> givenBack;
  };
  // The raw handles are copied out here because the guards are gone when givenBack runs.
  // GetObjectType returns 0 for a handle that no longer names an object.
  HDC memoryDc = nullptr;
  HBRUSH brush = nullptr;
  HDC selectionDc = CreateCompatibleDC(nullptr);
  ASSERT_NE(selectionDc, nullptr);
  // Noted before anything is selected, as the TSelection case must find this same brush back in
  // place.
  const HGDIOBJ originalBrush = GetCurrentObject(selectionDc, OBJ_BRUSH);
  const HBRUSH selected = CreateSolidBrush(RGB(1, 2, 3));
  HICON icon = nullptr;
  TCountedUnknown unknown;
  wchar_t* taskMemory = nullptr;
  const TCase cases[] = {
      {"TMemoryDC",
       [&] {
         gui::TMemoryDC dc(nullptr);
         memoryDc = dc.Get();
         // A failed ASSERT returns from the lambda before the throw, so EXPECT_THROW below fails
         // as well and names the guard.
         ASSERT_EQ(GetObjectType(memoryDc), DWORD(OBJ_MEMDC));
         throw std::runtime_error("failed");
       },
       [&] { return GetObjectType(memoryDc) == 0; }},
      {"TGdiObject",
       [&] {
         gui::TGdiObject<HBRUSH> guard(CreateSolidBrush(RGB(4, 5, 6)));
         brush = guard.Get();
         ASSERT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
         throw std::runtime_error("failed");
       },
       [&] { return GetObjectType(brush) == 0; }},
      {"TSelection",
       [&] {
         gui::TSelection selection(selectionDc, selected);
         ASSERT_EQ(GetCurrentObject(selectionDc, OBJ_BRUSH), selected);
         throw std::runtime_error("failed");
       },
       [&] { return GetCurrentObject(selectionDc, OBJ_BRUSH) == originalBrush; }},
      {"TIcon",
       [&] {
         gui::TIcon guard(MakeIcon());
         icon = guard.Get();
         ASSERT_TRUE(IconAlive(icon));
         throw std::runtime_error("failed");
       },
       [&] { return !IconAlive(icon); }},
      {"TComPtr",
       [&] {
         // The guard takes over the existing reference without adding one; had it called AddRef,
         // the count would end at 1 instead of 0.
         gui::TComPtr<IUnknown> guard(&unknown);
         throw std::runtime_error("failed");
       },
       [&] { return unknown.references == 0; }},
      {"TCoTaskMem",
       [&] {
         gui::TCoTaskMem<wchar_t> guard;
         *guard.Out() = static_cast<wchar_t*>(CoTaskMemAlloc(64));
         taskMemory = guard.Get();
         ASSERT_TRUE(TaskMemAlive(taskMemory));
         throw std::runtime_error("failed");
       },
       [&] { return !TaskMemAlive(taskMemory); }},
  };
  for (const TCase& c : cases) {
    EXPECT_THROW(c.holdAndThrow(), std::runtime_error) << c.guard;
    EXPECT_TRUE(c.givenBack()) << c.guard;
  }
  // TSelection does not own the brush it selects, so the test deletes it. The guard has put the
  // original brush back by now; GDI does not delete a brush that is still selected.
  DeleteObject(selected);
  DeleteDC(selectionDc);
}

TEST(Guards, HandingOverKeepsOneOwner) {
  const HICON first = MakeIcon();
  const HICON second = MakeIcon();
  {
    gui::TIcon held(first);
    gui::TIcon other(second);
    held = std::move(other);
    EXPECT_FALSE(IconAlive(first)) << "the icon replaced is destroyed";
    EXPECT_TRUE(IconAlive(second)) << "the icon moved lives on in its new owner";
    // With the source left empty, the two guards ending at the brace destroy the second icon once,
    // not twice.
    EXPECT_EQ(other.Get(), nullptr);
  }
  EXPECT_FALSE(IconAlive(second));

  gui::TCoTaskMem<wchar_t> memory;
  *memory.Out() = static_cast<wchar_t*>(CoTaskMemAlloc(16));
  wchar_t* const earlier = memory.Get();
  *memory.Out() = static_cast<wchar_t*>(CoTaskMemAlloc(16));
  EXPECT_FALSE(TaskMemAlive(earlier)) << "a second call into the slot frees what the first one filled in";
  EXPECT_TRUE(TaskMemAlive(memory.Get()));

  TCountedUnknown unknown;
  gui::TComPtr<IUnknown> pointer(&unknown);
  // Detach empties the guard without a Release, so the caller now holds the reference. Nothing has
  // to be released here, since the object is on the stack.
  IUnknown* const detached = pointer.Detach();
  EXPECT_EQ(detached, &unknown);
  EXPECT_EQ(pointer.Get(), nullptr);
  EXPECT_EQ(unknown.references, 1u) << "the reference goes with the pointer handed on";
}

// A drawn control whose Paint fails.
class TFailingPaint : public gui::TGraphicControl {
public:
  using gui::TGraphicControl::WndProc;
  // The device context of the latest Paint, stored before the throw so that the test can compare
  // it with the next one handed out.
  HDC painted = nullptr;

protected:
  const wchar_t* WindowClass() const override { return L"TFailingPaintTest"; }
  void Paint(HDC dc) override {
    painted = dc;
    throw std::runtime_error("paint failed");
  }
};

TEST(Guards, AFailedPaintStillEndsItsPaint) {
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  TFailingPaint control;
  for (const auto& p : {std::pair<const char*, int>{"Width", 50}, {"Height", 20}}) {
    gui::TFormProperty property;
    property.name = p.first;
    property.value.kind = gui::TFormValue::TKind::Integer;
    property.value.integer = p.second;
    control.SetProperty(property);
  }
  control.CreateHandle(parent, 1);
  // The paint is called straight, not dispatched: the exception comes back here instead
  // of going to the exception display. The system hands a window's next paint the
  // device context its last one gave back, and a fresh one while that one is still out.
  for (int round = 0; round < 3; ++round) {
    // Without an invalid area BeginPaint would have nothing to paint, so the window is invalidated
    // before the failing paint and again before the test's own.
    InvalidateRect(control.Handle(), nullptr, FALSE);
    EXPECT_THROW(control.WndProc(WM_PAINT, 0, 0), std::runtime_error);
    ASSERT_NE(control.painted, nullptr);
    InvalidateRect(control.Handle(), nullptr, FALSE);
    PAINTSTRUCT ps;
    HDC next = BeginPaint(control.Handle(), &ps);
    // Ends the test's own paint, so that the next round starts with no device context out.
    EndPaint(control.Handle(), &ps);
    EXPECT_EQ(next, control.painted) << "round " << round << ": the failed paint kept its device context";
  }
  // Destroys the control's window along with its parent while the control object still exists.
  DestroyWindow(parent);
}

}  // namespace

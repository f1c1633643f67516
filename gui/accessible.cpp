/*
 * Answers a screen reader's request for a self-drawn button by wrapping the system's standard
 * accessible object for its window. AnswerButtonObject finds the two oleacc.dll functions it
 * needs, builds the wrapper and turns it into the message's result. The wrapper gives the name,
 * role and default action itself, adds to the state, and passes questions such as place and focus
 * to the standard object. A press travels back to the button as a posted message. Reference
 * counting alone decides how long the wrapper lives, which can be longer than the call that made
 * it.
 */
#include "gui/accessible.h"

#include <oleacc.h>

#include <atomic>
#include <new>

#include "gui/guards.h"
#include "rtl/system_library_win32.h"

namespace gui {

namespace {

// The button has no child elements, so the only valid child id is CHILDID_SELF in a VT_I4; an
// empty VARIANT is refused too.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Its destructor is private: a COM object ends only through its last Release.
class TButtonAccessible final : public IAccessible {  // NOLINT(cppcoreguidelines-virtual-class-destructor)
public:
  TButtonAccessible(HWND button, std::wstring name, IAccessible* standard)
      : button_(button), name_(std::move(name)), standard_(standard) {}

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (!out) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three
    // ids.
    if (id == IID_IUnknown || id == IID_IDispatch || id == kIidAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because references_ is gone after delete this. The atomic
    // decrement lets just one caller see zero.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: screen readers use the interface's methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible: what makes it a named push button.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    // The result is already null here, so a refused child leaves the caller nothing to free. On
    // success the caller owns the string.
    if (!IsSelf(child)) return E_INVALIDARG;
    *name = SysAllocString(name_.c_str());
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    // Set to VT_EMPTY first, so that a refused child still returns a valid VARIANT.
    VariantInit(role);
    if (!IsSelf(child)) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_PUSHBUTTON;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    const HRESULT result = standard_->get_accState(child, state);
    // The state is a set of bits only when it comes as VT_I4. A focused button with WS_TABSTOP
    // goes from 0x4 to 0x100004; without that style the standard answer stands.
    if (SUCCEEDED(result) && state->vt == VT_I4 && (GetWindowLongW(button_, GWL_STYLE) & WS_TABSTOP))
      state->lVal |= STATE_SYSTEM_FOCUSABLE;
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_POINTER;
    *action = nullptr;
    if (!IsSelf(child)) return E_INVALIDARG;
    *action = SysAllocString(L"Press");
    return *action ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!IsSelf(child)) return E_INVALIDARG;
    // A posted message reaches a disabled window as well, so the enabled state has to be checked
    // here. S_OK then means that the press is queued, not that it has been carried out.
    if (!IsWindowEnabled(button_)) return E_FAIL;
    return PostMessageW(button_, kAccessiblePress, 0, 0) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
    if (child) *child = nullptr;
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (value) *value = nullptr;
    // S_FALSE says that the question was valid but a button has no value.
    return IsSelf(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  // The rest is the window's, as the system's standard object tells it.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return standard_->get_accDescription(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* text) override {
    return standard_->get_accHelp(child, text);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return standard_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT child) override {
    return standard_->accLocation(x, y, w, h, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }

private:
  ~TButtonAccessible() = default;

  // Starts at 1 for the creator, AnswerButtonObject, which gives that reference up with Release.
  std::atomic<ULONG> references_{1};
  // Not owned. A client may hold the object after the window is destroyed; IsWindowEnabled then
  // returns false and a press fails.
  HWND button_;
  // A copy, since the object can outlive the string it was built from.
  std::wstring name_;
  // Never null: AnswerButtonObject gives up before building the wrapper if there is no standard
  // object, so the forwarding methods call it unchecked.
  TComPtr<IAccessible> standard_;
};

}  // namespace

LRESULT AnswerButtonObject(HWND button, WPARAM wParam, LPARAM lParam, const std::wstring& name) {
  // Both sides are cut to 32 bits because lParam may arrive zero-extended or sign-extended:
  // 0xFFFFFFFC and -4 then compare equal.
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
  static const auto createStandard =
      rtl::SystemFunction<decltype(::CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
  static const auto resultFromObject =
      rtl::SystemFunction<decltype(::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
  // Looked up once, on the first request, and kept. Without either function the answer is 0 and
  // the button gets the default handling.
  if (!createStandard || !resultFromObject) return 0;
  TComPtr<IAccessible> standard;
  if (FAILED(createStandard(button, OBJID_CLIENT, kIidAccessible, standard.OutVoid())) || !standard) {
    return 0;
  }
  auto* object = new (std::nothrow) TButtonAccessible(button, name, standard.Get());
  if (!object) return 0;
  // The wrapper holds this reference now, so standard must not release it as well. Detaching only
  // after the null check leaves it with standard when the allocation fails.
  standard.Detach();
  const LRESULT result = resultFromObject(kIidAccessible, wParam, object);
  // LresultFromObject takes its own reference when it succeeds, so this drops only the creator's.
  // If it failed, this is the last one and frees the wrapper.
  object->Release();
  // A negative result is an error code, which must not reach the screen reader as an object.
  return result < 0 ? 0 : result;
}

}  // namespace gui

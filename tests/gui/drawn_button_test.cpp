// The drawn push buttons (the About button, the folder picker) from the keyboard and to
// a screen reader: Tab reaches them where the description says so, Space and Enter
// press them, and the accessibility layer sees a named push button that it can press.
// In-process: Wine's accessibility layer does not answer across processes.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>

#include "gui/accessible.h"
#include "gui/bc_button.h"
#include "gui/speed_button.h"
#include "tests/gui/form_props.h"

namespace {

using testsupport::Identifier;
using testsupport::Integer;
using testsupport::String;

class DrawnButton : public ::testing::Test {
protected:
  void SetUp() override {
    CoInitialize(nullptr);
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    if (parent_) DestroyWindow(parent_);
    CoUninitialize();
  }
  // The picker as the main window declares it, counting its clicks.
  void MakePicker(gui::TSpeedButton& button, bool tabStop = true) {
    for (const auto& p : {Integer("Left", 10), Integer("Top", 10), Integer("Width", 23), Integer("Height", 22),
                          String("AccessibleName", "Browse"), Integer("TabOrder", 5)})
      button.SetProperty(p);
    if (tabStop) button.SetProperty(Identifier("TabStop", "True"));
    button.SetEvent("OnClick", [this](gui::TObject*) { ++clicks_; });
    button.CreateHandle(parent_, 1);
  }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  IAccessible* Accessible(HWND window) {
    IAccessible* object = nullptr;
    AccessibleObjectFromWindow(window, OBJID_CLIENT, gui::kIidAccessible, reinterpret_cast<void**>(&object));
    return object;
  }

  // Outlive TearDown, which destroys their windows with the parent first.
  gui::TSpeedButton picker_, skipped_;
  gui::TBCButton about_;
  HWND parent_ = nullptr;
  int clicks_ = 0;
};

TEST_F(DrawnButton, TabReachesItOnlyWhereTheDescriptionSaysSo) {
  MakePicker(picker_);
  MakePicker(skipped_, false);
  EXPECT_TRUE(GetWindowLongW(picker_.Handle(), GWL_STYLE) & WS_TABSTOP);
  EXPECT_FALSE(GetWindowLongW(skipped_.Handle(), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(DrawnButton, SpaceOnReleaseAndEnterPressIt) {
  MakePicker(picker_);
  const HWND h = picker_.Handle();
  // The dialog manager leaves Enter to the focused button, Tab to itself.
  const struct {
    UINT key;
    LRESULT code;
  } codes[] = {{VK_RETURN, DLGC_WANTMESSAGE}, {VK_TAB, 0}, {VK_ESCAPE, 0}};
  for (const auto& c : codes) {
    MSG msg{h, WM_KEYDOWN, c.key, 0, 0, {}};
    EXPECT_EQ(SendMessageW(h, WM_GETDLGCODE, c.key, reinterpret_cast<LPARAM>(&msg)), c.code) << c.key;
  }
  SendMessageW(h, WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_EQ(clicks_, 0) << "pressed on the key's way down, clicked on its way up";
  SendMessageW(h, WM_KEYUP, VK_SPACE, 1u | (3u << 30));
  EXPECT_EQ(clicks_, 1);
  // A key-up without its key-down (a key held since before the focus came) is no press.
  SendMessageW(h, WM_KEYUP, VK_SPACE, 1u | (3u << 30));
  EXPECT_EQ(clicks_, 1);
  SendMessageW(h, WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(clicks_, 2);
  // Held Enter repeats no clicks.
  SendMessageW(h, WM_KEYDOWN, VK_RETURN, 1u | (1u << 30));
  EXPECT_EQ(clicks_, 2);
  // Losing the focus between down and up lets the press go.
  SendMessageW(h, WM_KEYDOWN, VK_SPACE, 1);
  SendMessageW(h, WM_KILLFOCUS, 0, 0);
  SendMessageW(h, WM_KEYUP, VK_SPACE, 1u | (3u << 30));
  EXPECT_EQ(clicks_, 2);
}

TEST_F(DrawnButton, AScreenReaderSeesANamedPushButtonAndCanPressIt) {
  MakePicker(picker_);
  for (const auto& p : {Integer("Left", 40), Integer("Top", 10), Integer("Width", 200), Integer("Height", 50),
                        String("Caption", "About Tarvo Addons")})
    about_.SetProperty(p);
  about_.CreateHandle(parent_, 2);
  const struct {
    HWND window;
    const wchar_t* name;
  } buttons[] = {{picker_.Handle(), L"Browse"}, {about_.Handle(), L"About Tarvo Addons"}};
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  for (const auto& b : buttons) {
    IAccessible* object = Accessible(b.window);
    ASSERT_NE(object, nullptr) << "no object for " << b.window;
    BSTR name = nullptr;
    ASSERT_EQ(object->get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name ? name : L""), b.name);
    SysFreeString(name);
    VARIANT role{};
    ASSERT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PUSHBUTTON);
    BSTR action = nullptr;
    ASSERT_EQ(object->get_accDefaultAction(self, &action), S_OK);
    EXPECT_EQ(std::wstring(action ? action : L""), L"Press");
    SysFreeString(action);
    object->Release();
  }
  // The picker's press arrives as a click once the reader's call has returned.
  IAccessible* object = Accessible(picker_.Handle());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->accDoDefaultAction(self), S_OK);
  EXPECT_EQ(clicks_, 0);
  Pump();
  EXPECT_EQ(clicks_, 1);
  VARIANT other{};
  other.vt = VT_I4;
  other.lVal = 1;
  BSTR none = nullptr;
  EXPECT_EQ(object->get_accName(other, &none), E_INVALIDARG) << "the button has no children";
  object->Release();
}

}  // namespace

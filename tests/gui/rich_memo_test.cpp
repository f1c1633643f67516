// The rich-text view over the system's rich-edit control: what it shows once its
// control exists, that its content outlives the control, and the About document.
#include "gui/rich_memo.h"
#include "tests/gui/form_props.h"
#include "tests/support/platform.h"

#include <gtest/gtest.h>
#include <richedit.h>
#include <richole.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using gui::TFormProperty;
using gui::TFormValue;
using testsupport::Identifier;
using testsupport::Prop;

// The heading is bold and the body is not, so the tests can look for both the font name and \b in
// what the control writes back.
const char kSmallRtf[] = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\froman\\fcharset238 Times New Roman;}}"
                         "\\pard\\sb100\\sa100\\b\\f0\\fs24 HEADING:\\b0\\par Body text\\par}\r\n";

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each test starts with a parent window that is never shown and a memo that has its layout
// properties but no control yet. The test adds its content and then calls CreateHandle itself, so
// it decides what is set before the control exists.
class RichMemo : public ::testing::Test {
protected:
  void SetUp() override {
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
    // parent_ for null.
    ASSERT_NE(parent_, nullptr);
    for (const TFormProperty& p :
         {Prop("Left", TFormValue::TKind::Integer, {}, {}, 8), Prop("Top", TFormValue::TKind::Integer, {}, {}, 8),
          Prop("Width", TFormValue::TKind::Integer, {}, {}, 600),
          Prop("Height", TFormValue::TKind::Integer, {}, {}, 400), Identifier("HideSelection", "False"),
          Identifier("ScrollBars", "ssAutoVertical"), Prop("ZoomFactor", TFormValue::TKind::Integer, {}, {}, 1)}) {
      memo_.SetProperty(p);
    }
  }
  void TearDown() override {
    // DestroyWindow takes child windows with it, and this runs before the fixture's members are
    // destroyed, so memo_ is still alive when its control goes.
    if (parent_) DestroyWindow(parent_);
  }

  HWND parent_ = nullptr;
  gui::TRichMemo memo_;
};

TEST_F(RichMemo, ShowsThePlainLinesWhenThereIsNoRtf) {
  // The lines are joined by CR LF with none added after the last, so the empty third item is what
  // makes the text end in a line break. \xC2\xA0 is a no-break space in UTF-8 and must come back
  // as the same two bytes.
  memo_.SetProperty(Prop("Lines", TFormValue::TKind::List, {}, {"first line", "second \xC2\xA0line", ""}));
  memo_.CreateHandle(parent_, 1);
  EXPECT_EQ(memo_.Text(), "first line\r\nsecond \xC2\xA0line\r\n");
}

TEST_F(RichMemo, TheRtfReplacesThePlainLinesWhenTheControlIsCreated) {
  memo_.SetProperty(Prop("Lines", TFormValue::TKind::Binary, "PLAIN COPY\r\nsecond line\r\n"));
  // The NUL is appended as a character because converting the array to a string stops at its first
  // NUL. The value therefore ends in a NUL that must not disturb loading.
  memo_.SetProperty(Prop("Rtf", TFormValue::TKind::Binary, std::string(kSmallRtf) + '\0'));
  EXPECT_EQ(memo_.Rtf().substr(0, 6), "{\\rtf1") << "held until the control exists";
  memo_.CreateHandle(parent_, 1);
  EXPECT_EQ(memo_.Text().find("PLAIN"), std::string::npos);
  EXPECT_EQ(memo_.Text().substr(0, 8), "HEADING:");
  // What the control writes now, not what the description held.
  std::string saved = memo_.Rtf();
  EXPECT_NE(saved.find("Times New Roman"), std::string::npos);
  EXPECT_NE(saved.find("\\b"), std::string::npos);
  // HideSelection False shows up as ES_NOHIDESEL. ES_DISABLENOSCROLL has to be absent because it
  // would keep a greyed bar in place of hiding it, and the two horizontal styles because they
  // would stop long lines from wrapping.
  LONG style = GetWindowLongW(memo_.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & ES_NOHIDESEL);
  EXPECT_FALSE(style & (WS_HSCROLL | ES_AUTOHSCROLL | ES_READONLY | ES_DISABLENOSCROLL));
}

TEST_F(RichMemo, ShowsTheVerticalBarOnlyWhileTheTextOverflows) {
  memo_.SetProperty(Prop("Rtf", TFormValue::TKind::String, kSmallRtf));
  memo_.CreateHandle(parent_, 1);
  // rgstate[0] describes the bar as a whole, the later elements its parts. If the call failed, the
  // zeroed structure would read as a visible bar.
  auto barShows = [&] {
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    GetScrollBarInfo(memo_.Handle(), OBJID_VSCROLL, &bar);
    return !(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  };
  EXPECT_FALSE(barShows());
  // The group stays open while the paragraphs are added; the closing brace comes with the LoadRtf
  // call. A hundred lines cannot fit into a control 400 pixels high.
  std::string tall = "{\\rtf1\\ansi ";
  for (int i = 0; i < 100; ++i) tall += "line " + std::to_string(i) + "\\par ";
  ASSERT_TRUE(memo_.LoadRtf(tall + "}"));
  EXPECT_TRUE(barShows());
  // Long lines wrap instead of scrolling sideways.
  ASSERT_TRUE(memo_.LoadRtf("{\\rtf1\\ansi " + std::string(2000, 'w') + " " + std::string(2000, 'x') + "}"));
  SCROLLBARINFO horizontal{};
  horizontal.cbSize = sizeof horizontal;
  GetScrollBarInfo(memo_.Handle(), OBJID_HSCROLL, &horizontal);
  EXPECT_TRUE(horizontal.rgstate[0] & STATE_SYSTEM_INVISIBLE);
  // The text has a single space, so wrapping there alone would give two lines. More than two means
  // that the 2000-letter words are broken as well.
  EXPECT_GT(SendMessageW(memo_.Handle(), EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(RichMemo, EditsOutliveTheControl) {
  memo_.SetProperty(Prop("Rtf", TFormValue::TKind::String, kSmallRtf));
  memo_.CreateHandle(parent_, 1);
  // An empty selection at 0 makes EM_REPLACESEL insert in front of the heading without replacing
  // any of it.
  SendMessageW(memo_.Handle(), EM_SETSEL, 0, 0);
  SendMessageW(memo_.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"Typed "));
  // The window is destroyed directly, not through the memo, so the memo has to save the edited
  // text and clear its handle while the control is going away.
  DestroyWindow(memo_.Handle());
  ASSERT_EQ(memo_.Handle(), nullptr);
  EXPECT_NE(memo_.Rtf().find("Typed"), std::string::npos) << "saved as the pending RTF";
  memo_.CreateHandle(parent_, 1);
  // 14 characters are the 6 of "Typed " and the 8 of "HEADING:".
  EXPECT_EQ(memo_.Text().substr(0, 14), "Typed HEADING:");
}

TEST_F(RichMemo, KeepsEnterButLeavesEscapeAndTabToTheWindow) {
  memo_.CreateHandle(parent_, 1);
  // Asks the way IsDialogMessage does, with the key in wParam and the message itself in lParam,
  // since the answer may differ from key to key.
  auto code = [&](UINT vk) {
    MSG msg{memo_.Handle(), WM_KEYDOWN, vk, 0, 0, {}};
    return SendMessageW(memo_.Handle(), WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&msg));
  };
  EXPECT_TRUE(code(VK_RETURN) & DLGC_WANTMESSAGE);
  EXPECT_FALSE(code(VK_ESCAPE) & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS));
  EXPECT_FALSE(code(VK_TAB) & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS | DLGC_WANTTAB));
  EXPECT_TRUE(code('A') & DLGC_WANTCHARS);
  // Escape typed into the view itself changes nothing and closes nothing.
  SendMessageW(memo_.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  // SendMessageW bypasses TranslateMessage, so the key press above produces no character and
  // WM_CHAR has to be sent separately.
  SendMessageW(memo_.Handle(), WM_CHAR, VK_ESCAPE, 0);
  EXPECT_TRUE(IsWindow(parent_));
  EXPECT_EQ(memo_.Text(), "");
}

// Read-only, the view keeps its document: typing, Enter and pasting change nothing, while
// selecting and copying still work, and Enter stays with the window.
TEST_F(RichMemo, ReadOnlyTakesNoEditsButSelectsAndCopies) {
  memo_.SetProperty(Identifier("ReadOnly", "True"));
  memo_.SetProperty(Prop("Rtf", TFormValue::TKind::String, kSmallRtf));
  memo_.CreateHandle(parent_, 1);
  EXPECT_TRUE(GetWindowLongW(memo_.Handle(), GWL_STYLE) & ES_READONLY);
  const std::string before = memo_.Text();
  // With the caret at the start, an editable control would take the x and lose a character to
  // Delete, and the comparison below would show it.
  SendMessageW(memo_.Handle(), EM_SETSEL, 0, 0);
  for (wchar_t c : {L'x', L'\r', L'\b'}) SendMessageW(memo_.Handle(), WM_CHAR, c, 0);
  SendMessageW(memo_.Handle(), WM_KEYDOWN, VK_DELETE, 0);
  SendMessageW(memo_.Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(memo_.Text(), before);
  MSG enter{memo_.Handle(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_FALSE(SendMessageW(memo_.Handle(), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) &
               DLGC_WANTMESSAGE);
  // Characters 0 to 6 are "HEADING"; the end position 7 leaves out the colon.
  SendMessageW(memo_.Handle(), EM_SETSEL, 0, 7);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Emptied first, so that text found later can only come from a copy made after this point. The
  // clipboard is closed again before WM_COPY because the control has to open it itself.
  EmptyClipboard();
  CloseClipboard();
  SendMessageW(memo_.Handle(), WM_COPY, 0, 0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The handle stays the clipboard's property: it is locked, copied from and unlocked before
  // CloseClipboard, and never freed here.
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  std::wstring copied = data ? static_cast<const wchar_t*>(GlobalLock(data)) : L"";
  if (data) GlobalUnlock(data);
  CloseClipboard();
  EXPECT_EQ(copied, L"HEADING");
}

TEST_F(RichMemo, RefusesValuesItCannotShow) {
  // The list mixes a scroll bar setting the view does not offer, a zoom without its number, a
  // value of the wrong kind, a word that is no Boolean and an unknown name. Each must throw, not
  // be ignored.
  for (const TFormProperty& p : {Identifier("ScrollBars", "ssBoth"), Prop("ZoomFactor", TFormValue::TKind::Integer),
                                 Prop("Lines", TFormValue::TKind::String, "not a list"),
                                 Identifier("HideSelection", "Maybe"), Identifier("Unknown", "x")}) {
    EXPECT_THROW(memo_.SetProperty(p), gui::EFormError) << p.name;
  }
}

TEST_F(RichMemo, LoadsTheAboutDocument) {
  // Binary mode keeps the file's bytes as they are; a text stream on Windows would turn CR LF into
  // LF.
  std::ifstream in(TARVO_ABOUT_RTF_PATH, std::ios::binary);
  ASSERT_TRUE(in) << TARVO_ABOUT_RTF_PATH;
  std::ostringstream data;
  data << in.rdbuf();
  std::string rtf = data.str();
  memo_.SetProperty(Prop("Rtf", TFormValue::TKind::Binary, rtf));
  memo_.CreateHandle(parent_, 1);
  std::string text = memo_.Text();
  EXPECT_EQ(text.substr(0, 18), "AVAILABLE LEAGUES:");
  EXPECT_NE(text.find("TARVO ROSTER 2020-2021 THREAD:"), std::string::npos);
  std::string saved = memo_.Rtf();
  for (const char* font : {"Times New Roman", "Arial", "Calibri"}) {
    EXPECT_NE(saved.find(font), std::string::npos) << font;
  }
  // The pictures are bitmaps, which Wine's control keeps as the system's does (it drops
  // PNG pictures while reading): every one shows, and what the control writes back agrees.
  size_t shown = 0;
  // The control hands out a counted reference, which is released after use. Without an interface,
  // shown stays 0 and the check for 7 fails.
  IRichEditOle* ole = nullptr;
  if (SendMessageW(memo_.Handle(), EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole)) && ole) {
    shown = size_t(ole->GetObjectCount());
    ole->Release();
  }
  size_t written = Count(saved, "{\\pict");
  std::cout << "pictures in the document: " << Count(rtf, "\\dibitmap0") << ", held by the control: " << shown
            << ", written back: " << written << "\n";
  EXPECT_EQ(Count(rtf, "\\dibitmap0"), 7u);
  EXPECT_EQ(Count(rtf, "\\pngblip"), 0u);
  EXPECT_EQ(shown, 7u);
  // Wine's control writes no picture back; the system's writes every one.
  if (!testsupport::UnderWine()) {
    EXPECT_EQ(written, shown);
  }

  // Unchanged, the document outlives the control whole, pictures included, also where
  // the control cannot write them back.
  DestroyWindow(memo_.Handle());
  EXPECT_EQ(memo_.Rtf(), rtf);
  memo_.CreateHandle(parent_, 1);
  // The pointer still holds the address released above. Cleared, it cannot pass the null check
  // below if the new control gives no interface.
  ole = nullptr;
  shown = 0;
  if (SendMessageW(memo_.Handle(), EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole)) && ole) {
    shown = size_t(ole->GetObjectCount());
    ole->Release();
  }
  EXPECT_EQ(shown, 7u);
}

}  // namespace

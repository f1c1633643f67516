// Building a form from its description: what the classes cannot take is refused with
// the description's line, the component, the property and the reason.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "gui/bit_btn.h"
#include "gui/forms.h"
#include "gui/long_task.h"
#include "gui/rich_memo.h"
#include "gui/std_controls.h"
#include "rtl/exceptions.h"

namespace {

// Button stays null until Build meets a component called Button and fills in the field, so the
// tests assert it before use. ButtonClick does nothing but count, which shows whether a handler
// ran and how often.
class TTestForm : public gui::TForm {
public:
  gui::TBitBtn* Button = nullptr;
  int clicks = 0;
  void ButtonClick(gui::TObject*) { ++clicks; }
  const gui::TFormClass& ClassInfo() const override {
    // The table is made on the first call and shared by all instances. It holds pointers to
    // members, not addresses within one form, and it must be static because a reference to it is
    // returned. The strings are the names a description uses, so "OnClick = ButtonClick" finds its
    // handler here.
    static const auto info = gui::TPublished<TTestForm>("TTestForm")
                                 .Field("Button", &TTestForm::Button)
                                 .Method("ButtonClick", &TTestForm::ButtonClick);
    return info;
  }
};

// The form's own lines, then one control.
std::string Description(const std::string& formLines, const std::string& control) {
  return "object TestForm: TTestForm\n" + formLines + control + "end\n";
}

// The header is "Name: Class" as the description writes it, and the lines, if there are any, end
// in a newline so that "end" starts a line of its own.
std::string Control(const std::string& header, const std::string& lines) {
  return "  object " + header + "\n" + lines + "  end\n";
}

TEST(FormBuild, RefusesWhatTheClassesCannotTake) {
  // Without this the View case would stop at the unknown class, as the TPanel case does, and not
  // reach its ZoomFactor.
  gui::RegisterComponentClass<gui::TRichMemo>("TRichMemo");
  struct TCase {
    std::string text;
    const char* message;
  };
  const std::string button = "Button: TBitBtn";
  // The expected texts are compared whole, so a change of wording in the form code has to be made
  // here too. The last two carry no line number: they are about how a component fits the form's
  // field or another control, not about the value on one line.
  const TCase cases[] = {
      {Description("  Colour = 5\n", ""), "Form description, line 2: TestForm (TTestForm) has no property \"Colour\""},
      {Description("  Position = poCentre\n", ""),
       "Form description, line 2: TestForm.Position: poDesigned or poScreenCenter expected"},
      {Description("  BorderIcons = biSystemMenu\n", ""),
       "Form description, line 2: TestForm.BorderIcons: set expected"},
      {Description("  BorderIcons = [biClose]\n", ""),
       "Form description, line 2: TestForm.BorderIcons: unknown border icon biClose"},
      {Description("  Visible = True\n", ""),
       "Form description, line 2: TestForm.Visible: forms are shown by the application or by ShowModal"},
      {Description("  Icon = file('x.ico')\n", ""),
       "Form description, line 2: TestForm.Icon: the file reference \"x.ico\" was not inlined"},
      {Description("  Icon = 5\n", ""), "Form description, line 2: TestForm.Icon: binary data expected"},
      {Description("", Control(button, "    Width = 'wide'\n")),
       "Form description, line 3: Button.Width: integer expected"},
      {Description("", Control(button, "    Caption = 5\n")),
       "Form description, line 3: Button.Caption: string expected"},
      {Description("", Control(button, "    Visible = Maybe\n")),
       "Form description, line 3: Button.Visible: True or False expected"},
      {Description("", Control(button, "    OnClick = 5\n")),
       "Form description, line 3: Button.OnClick: handler name expected"},
      {Description("", Control(button, "    OnClick = Missing\n")),
       "Form description, line 3: Button.OnClick: TTestForm has no handler \"Missing\""},
      {Description("", Control(button, "    OnResize = ButtonClick\n")),
       "Form description, line 3: Button (TBitBtn) has no event \"OnResize\""},
      {Description("", Control(button, "    object Inner: TEdit\n    end\n")),
       "Form description, line 3: Button cannot hold other controls"},
      {Description("", Control("Picker: TSpeedButton", "    NumGlyphs = 5\n")),
       "Form description, line 3: Picker.NumGlyphs: 1 to 4 expected"},
      {Description("", Control("About: TBCButton", "    ShadowColor = '#12345'\n")),
       "Form description, line 3: About.ShadowColor: colour '#RRGGBB' expected"},
      {Description("", Control("List: TListBox", "    Items = 'menu.zip'\n")),
       "Form description, line 3: List.Items: string list expected"},
      {Description("", Control("Dir: TLabel", "    FocusControl = 'Edit'\n")),
       "Form description, line 3: Dir.FocusControl: identifier expected"},
      {Description("", Control("View: TRichMemo", "    ZoomFactor = 0\n")),
       "Form description, line 3: View.ZoomFactor: a zoom factor from 1 to 64 expected"},
      {Description("", Control("Other: TPanel", "")), "Form description, line 2: unknown class TPanel of Other"},
      {Description("", Control("Button: TEdit", "")), "The field TTestForm.Button does not fit the class of Button"},
      {Description("", Control("Dir: TLabel", "    FocusControl = Edit\n")),
       "Dir.FocusControl: Edit is no control of the window that takes the focus"},
  };
  for (const TCase& c : cases) {
    // A new form for each case, since a refused Build may leave the one before half made.
    TTestForm form;
    try {
      // Parsing is inside the try as well, but the texts are well formed, so the refusal is
      // expected from Build. An exception of another type is not caught here and would end the
      // test with the remaining cases unrun.
      form.Build(gui::ParseFormDescription(c.text));
      ADD_FAILURE() << "accepted:\n" << c.text;
    } catch (const gui::EFormError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.text;
    }
  }
}

// A form with nothing but a list box field, bound by the name List in the description.
class TListForm : public gui::TForm {
public:
  gui::TListBox* List = nullptr;
  const gui::TFormClass& ClassInfo() const override {
    static const auto info = gui::TPublished<TListForm>("TListForm").Field("List", &TListForm::List);
    return info;
  }
};

// An index past a list box's items is the list's error, the same kind and words as the
// install's empty payload list; before its window is made the items answer alike.
TEST(FormBuild, AListBoxRefusesAnIndexPastItsItems) {
  TListForm form;
  form.Build(gui::ParseFormDescription(
      "object ListForm: TListForm\n  object List: TListBox\n    Items = (\n      'menu.zip')\n  end\nend\n"));
  ASSERT_NE(form.List, nullptr);
  EXPECT_EQ(form.List->Item(0), "menu.zip");
  // The list holds one item, so index 0 is its whole range, and -1 and 1 are the nearest indexes
  // outside it on either side. For -1 the message reads "List index (-1) out of bounds".
  for (int index : {-1, 1}) {
    try {
      form.List->Item(index);
      ADD_FAILURE() << index << " taken";
    } catch (const rtl::EStringListError& e) {
      EXPECT_EQ(e.Message(), "List index (" + std::to_string(index) + ") out of bounds");
    }
  }
}

// Escape goes through the dialog manager to the window's cancel button, which does what
// a click does; a window without one, or whose one cannot be pressed, ignores Escape.
TEST(FormBuild, EscapePressesTheCancelButton) {
  // The button has ModalResult 11 in all three cases and differs just in the added lines. A form
  // result of 11 therefore means the button was pressed, and 0 that the form's result was left
  // alone.
  const struct {
    const char* what;
    std::string lines;
    int result;
  } cases[] = {
      {"a cancel button", "    Cancel = True\n", 11},
      {"no cancel button", "", 0},
      {"a hidden cancel button", "    Cancel = True\n    Visible = False\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TTestForm form;
    form.Build(gui::ParseFormDescription(
        Description("", Control("Button: TBitBtn", "    Caption = 'Close'\n    ModalResult = 11\n" + c.lines))));
    ASSERT_NE(form.Button, nullptr);
    // The message is made by hand and addressed to the button, as if the key had been typed there,
    // so neither the focus nor the message queue matters. IsDialogMessageW reports it as handled
    // in all three cases; the modal result tells them apart.
    MSG escape{form.Button->Handle(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(form.Handle(), &escape));
    EXPECT_EQ(form.ModalResult(), c.result);
  }
}

// While the controls rest, a click that reaches a button all the same (sent by another
// program, or a screen reader's action) runs no handler and sets no modal result.
TEST(FormBuild, ARestingButtonRunsNoHandler) {
  TTestForm form;
  form.Build(gui::ParseFormDescription(Description(
      "", Control("Button: TBitBtn", "    Caption = 'Go'\n    ModalResult = 1\n    OnClick = ButtonClick\n"))));
  ASSERT_NE(form.Button, nullptr);
  // What a click on the button tells its window.
  HWND button = form.Button->Handle();
  // The notification goes straight to the form's window, so the state of the button's own window
  // cannot hold it back and the form's handling is what gets tested. SendMessageW returns after
  // the form has dealt with it, so the counts can be read at once.
  const auto click = [&] {
    SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  };
  {
    // The rest lasts as long as this object, and the closing brace ends it before the second
    // click.
    gui::TControlsAtRest resting;
    click();
    EXPECT_EQ(form.clicks, 0);
    EXPECT_EQ(form.ModalResult(), 0);
  }
  // The same click now has to work. Without this half, a malformed notification that reached
  // nothing would pass the checks above.
  click();
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(form.ModalResult(), 1);
}

}  // namespace

/*
 * Checks the reading and writing of form descriptions as text, without making a window. One sample
 * is parsed and its tree compared value by value, then written out and parsed again to show that
 * nothing is lost. A table of malformed texts pins the error messages and their line numbers. The
 * tests find properties and children by position, so adding or moving a line in the sample means
 * correcting the indexes and the expected line number below.
 */
#include "gui/form_description.h"

#include <gtest/gtest.h>

namespace {

using gui::EFormError;
using gui::ParseFormDescription;
using gui::TFormValue;

const char kSample[] = R"(object Form1: TForm1
  Caption = 'It''s a caption' // a comment
  ClientWidth = 599
  Left = -12
  Position = poScreenCenter
  BorderIcons = [biSystemMenu, biMinimize]
  Empty = []
  Long = 'first ' +
    'second'
  OnCreate = FormCreate
  object FilesList: TListBox
    Items = (
      'menu.zip'
      'other.zip')
    Visible = False
  end
  object Image1: TImage
    Picture = {00FF
      7f80}
    Glyph = file('art/hockey_player.jpg')
  end
end
)";

TEST(FormDescription, ReadsEveryKindOfValueAndTheNesting) {
  gui::TFormObject form = ParseFormDescription(kSample);
  EXPECT_EQ(form.name, "Form1");
  EXPECT_EQ(form.className, "TForm1");
  ASSERT_EQ(form.properties.size(), 8u);
  EXPECT_EQ(form.properties[0].value.kind, TFormValue::TKind::String);
  // The doubled quote stands for one quote, and the comment after the string is not part of the
  // value.
  EXPECT_EQ(form.properties[0].value.text, "It's a caption");
  EXPECT_EQ(form.properties[1].value.integer, 599);
  EXPECT_EQ(form.properties[2].value.integer, -12);
  EXPECT_EQ(form.properties[3].value.kind, TFormValue::TKind::Identifier);
  EXPECT_EQ(form.properties[3].value.text, "poScreenCenter");
  EXPECT_EQ(form.properties[4].value.items, (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
  EXPECT_EQ(form.properties[5].value.kind, TFormValue::TKind::Set);
  EXPECT_TRUE(form.properties[5].value.items.empty());
  // The plus sign joins the two literals across the line break into one value.
  EXPECT_EQ(form.properties[6].value.text, "first second");
  EXPECT_EQ(form.properties[7].line, 10);

  ASSERT_EQ(form.children.size(), 2u);
  const gui::TFormObject& list = form.children[0];
  EXPECT_EQ(list.name, "FilesList");
  EXPECT_EQ(list.properties[0].value.items, (std::vector<std::string>{"menu.zip", "other.zip"}));
  // The parser has no boolean kind. True and False arrive as plain identifiers, and it is up to
  // the control that takes the property to interpret them.
  EXPECT_EQ(list.properties[1].value.kind, TFormValue::TKind::Identifier);
  EXPECT_EQ(list.properties[1].value.text, "False");
  const gui::TFormObject& image = form.children[1];
  EXPECT_EQ(image.properties[0].value.kind, TFormValue::TKind::Binary);
  // The length is given because the first byte is zero; without it the literal would make an empty
  // string. The digits 00FF and 7f80 stand on two lines and in mixed case, yet make one run of
  // four bytes.
  EXPECT_EQ(image.properties[0].value.text, std::string("\x00\xFF\x7F\x80", 4));
  EXPECT_EQ(image.properties[1].value.kind, TFormValue::TKind::FileRef);
  // A file reference keeps the path as written, not the file's contents.
  EXPECT_EQ(image.properties[1].value.text, "art/hockey_player.jpg");
}

TEST(FormDescription, WritesWhatItReadsBack) {
  gui::TFormObject form = ParseFormDescription(kSample);
  // Binary data of every byte value survives the round trip.
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // This replaces the Picture bytes of Image1 in the tree, so the writer has to cope with zero
  // bytes, quotes, braces and line ends.
  form.children[1].properties[0].value.text = bytes;
  std::string written = gui::WriteFormDescription(form);
  gui::TFormObject again = ParseFormDescription(written);
  // Comparing the two written texts covers the whole tree without comparing objects. A value
  // dropped by the writer would be missing from both texts, so the checks that follow look at some
  // values directly.
  EXPECT_EQ(gui::WriteFormDescription(again), written);
  EXPECT_EQ(again.children[1].properties[0].value.text, bytes);
  EXPECT_EQ(again.properties[0].value.text, "It's a caption");
  EXPECT_EQ(again.children[0].properties[0].value.items.size(), 2u);
}

TEST(FormDescription, RefusesMalformedTextNamingTheLine) {
  struct TCase {
    const char* text;
    const char* message;
  };
  const TCase cases[] = {
      {"", "Form description, line 1: \"object\" expected"},
      {"object Form1 TForm1\nend\n", "Form description, line 1: \":\" expected"},
      {"object Form1: TForm1\n  Caption = 'open\nend\n", "Form description, line 2: unterminated string"},
      {"object Form1: TForm1\n  Width 5\nend\n", "Form description, line 2: \"=\" expected"},
      {"object Form1: TForm1\n  Width = 5\n", "Form description, line 3: \"end\" of Form1 missing"},
      {"object Form1: TForm1\n  Width = 5\n  Width = 6\nend\n", "Form description, line 3: property Width set twice"},
      {"object Form1: TForm1\n  Data = {ABC}\nend\n", "Form description, line 2: odd number of hexadecimal digits"},
      {"object Form1: TForm1\n  Data = {AG}\nend\n", "Form description, line 2: hexadecimal digit expected"},
      {"object Form1: TForm1\n  Set = [a b]\nend\n", "Form description, line 2: \",\" or \"]\" expected"},
      {"object Form1: TForm1\n  Width = 5 6\nend\n", "Form description, line 2: end of line expected"},
      {"object Form1: TForm1\nend\nobject Form2: TForm2\nend\n",
       "Form description, line 3: text after the last \"end\""},
      {"object Form1: TForm1\n  Pic = file('')\nend\n", "Form description, line 2: empty file name"},
      {"object Form1: TForm1\n  N = 99999999999999999999\nend\n", "Form description, line 2: number too large"},
      {"object Form1: TForm1\n  N = -x\nend\n", "Form description, line 2: number expected"},
      {"object Form1: TForm1\n  N = ?\nend\n", "Form description, line 2: value expected"},
      {"object Form1: TForm1\n  Set = [1]\nend\n", "Form description, line 2: set element expected"},
      {"object Form1: TForm1\n  Items = ('a' b)\nend\n", "Form description, line 2: string expected"},
      {"object Form1: TForm1\n  Data = {AB", "Form description, line 2: \"}\" missing"},
      {"object Form1: TForm1\n  Pic = file(5)\nend\n", "Form description, line 2: string expected"},
      {"object Form1: TForm1\n  Pic = file('a.png'\nend\n", "Form description, line 2: \")\" expected"},
  };
  for (const TCase& c : cases) {
    try {
      // The result is dropped, as reaching the next line at all is the failure.
      ParseFormDescription(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const EFormError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.text;
    }
  }
}

}  // namespace

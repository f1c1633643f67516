/*
 * Ties the names in the form description to the members of TForm1 and holds the handlers that do
 * nothing. ClassInfo builds its table on the first call and returns that same table from then on.
 */
#include "installer/form1.h"

TForm1* Form1 = nullptr;

const gui::TFormClass& TForm1::ClassInfo() const {
  // Binding goes by these strings, not by the C++ identifiers: a renamed member must keep its
  // string, or the description must change with it. A control dropped from the chain would stay
  // null, and FormCreate, for one, uses CestaEdit without a check.
  static const auto info = gui::TPublished<TForm1>("TForm1")
                               .Field("BCButton1", &TForm1::BCButton1)
                               .Field("BitBtn1", &TForm1::BitBtn1)
                               .Field("BitBtn2", &TForm1::BitBtn2)
                               .Field("CestaEdit", &TForm1::CestaEdit)
                               .Field("StartEdit", &TForm1::StartEdit)
                               .Field("Image1", &TForm1::Image1)
                               .Field("FilesList", &TForm1::FilesList)
                               .Field("Label1", &TForm1::Label1)
                               .Field("SelectDirectoryDialog1", &TForm1::SelectDirectoryDialog1)
                               .Field("SpeedButton1", &TForm1::SpeedButton1)
                               .Method("BCButton1Click", &TForm1::BCButton1Click)
                               .Method("BitBtn1Click", &TForm1::BitBtn1Click)
                               .Method("BitBtn3Click", &TForm1::BitBtn3Click)
                               .Method("Button1Click", &TForm1::Button1Click)
                               .Method("FilesListClick", &TForm1::FilesListClick)
                               .Method("FormCreate", &TForm1::FormCreate)
                               .Method("SpeedButton1Click", &TForm1::SpeedButton1Click);
  return info;
}

// Bound to no event: left over from controls the window no longer has.
void TForm1::BitBtn3Click(gui::TObject* Sender) {}
// Must stay while ClassInfo publishes it.
void TForm1::Button1Click(gui::TObject* Sender) {}

// The list is never visible, so it is never clicked.
void TForm1::FilesListClick(gui::TObject* Sender) {}

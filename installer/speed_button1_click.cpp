/*
 * Puts the chosen folder into the box; a cancelled dialog leaves its text alone.
 */
#include "installer/form1.h"

void TForm1::SpeedButton1Click(gui::TObject* Sender) {
  if (SelectDirectoryDialog1->Execute()) CestaEdit->SetText(SelectDirectoryDialog1->FileName());
}

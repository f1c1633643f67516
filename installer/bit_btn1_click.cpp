#include "installer/form1.h"

void TForm1::BitBtn1Click(gui::TObject* Sender) {}

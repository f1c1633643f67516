#include "installer/form1.h"

void TForm1::SpeedButton1Click(gui::TObject* Sender) {}

#include "installer/form1.h"

void TForm1::FormCreate(gui::TObject* Sender) {}

/*
 * Shows the form modally, so the handler returns only after it closes.
 */
#include "about/oaddonech_form.h"
#include "installer/form1.h"

void TForm1::BCButton1Click(gui::TObject* Sender) { OAddonechForm->ShowModal(); }

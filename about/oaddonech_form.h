#pragma once
// The About window: the add-on pack's description in a rich-text view and a Close
// button. Everything it does is declared in resources/forms/oaddonech_form.form.
#include "gui/bit_btn.h"
#include "gui/forms.h"
#include "gui/rich_memo.h"

class TOAddonechForm : public gui::TForm {
public:
  // Published fields: the controls, bound by name from the description.
  gui::TRichMemo* RichMemo1 = nullptr;
  gui::TBitBtn* BitBtn1 = nullptr;

  const gui::TFormClass& ClassInfo() const override;
};

extern TOAddonechForm* OAddonechForm;

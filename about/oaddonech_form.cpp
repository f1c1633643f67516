#include "about/oaddonech_form.h"

TOAddonechForm* OAddonechForm = nullptr;

const gui::TFormClass& TOAddonechForm::ClassInfo() const {
  static const auto info = [] {
    // The rich-text view is not among the GUI layer's built-in controls; the
    // description can name it once this window's class has been looked at.
    gui::RegisterComponentClass<gui::TRichMemo>("TRichMemo");
    return gui::TPublished<TOAddonechForm>("TOAddonechForm")
        .Field("RichMemo1", &TOAddonechForm::RichMemo1)
        .Field("BitBtn1", &TOAddonechForm::BitBtn1);
  }();
  return info;
}

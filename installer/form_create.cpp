#include "installer/form1.h"
#include "installer/game_folder.h"

void TForm1::FormCreate(gui::TObject* Sender) {
  installer::ProposeGameFolder([this] { return CestaEdit->Text(); },
                               [this](const std::string& text) { CestaEdit->SetText(text); });
}

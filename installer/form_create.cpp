/*
 * Fills the folder box when the window is created: a folder handed on in the program's arguments
 * wins and ends the work, otherwise the registry's proposal is used.
 */
#include "installer/form1.h"
#include "installer/game_folder.h"
#include "installer/handed_on_folder.h"
#include "rtl/command_line.h"

void TForm1::FormCreate(gui::TObject* Sender) {
  // Started again as administrator: the folder the player had chosen.
  const std::string handedOn = installer::HandedOnFolder(rtl::CommandLineArgs(0, nullptr));
  if (!handedOn.empty()) {
    CestaEdit->SetText(handedOn);
    return;
  }
  installer::ProposeGameFolder([this] { return CestaEdit->Text(); },
                               [this](const std::string& text) { CestaEdit->SetText(text); });
}

#pragma once
// The installer's main window. Its layout, captions and defaults are declared in
// resources/forms/form1.form; this class only names the controls and handlers.
#include "gui/bc_button.h"
#include "gui/bit_btn.h"
#include "gui/dialogs.h"
#include "gui/forms.h"
#include "gui/image_control.h"
#include "gui/speed_button.h"
#include "gui/std_controls.h"

class TForm1 : public gui::TForm {
public:
  // Published fields: the controls, bound by name from the description.
  gui::TBCButton* BCButton1 = nullptr;
  gui::TBitBtn* BitBtn1 = nullptr;
  gui::TBitBtn* BitBtn2 = nullptr;
  gui::TEdit* CestaEdit = nullptr;
  gui::TEdit* StartEdit = nullptr;
  gui::TImage* Image1 = nullptr;
  gui::TListBox* FilesList = nullptr;
  gui::TLabel* Label1 = nullptr;
  gui::TSelectDirectoryDialog* SelectDirectoryDialog1 = nullptr;
  gui::TSpeedButton* SpeedButton1 = nullptr;

  // Published handlers, bound by name from the description.
  void BCButton1Click(gui::TObject* Sender);
  void BitBtn1Click(gui::TObject* Sender);
  void BitBtn3Click(gui::TObject* Sender);
  void Button1Click(gui::TObject* Sender);
  void FilesListClick(gui::TObject* Sender);
  void FormCreate(gui::TObject* Sender);
  void SpeedButton1Click(gui::TObject* Sender);

  const gui::TFormClass& ClassInfo() const override;
};

extern TForm1* Form1;

// exception_probe.exe: a test-only program on the GUI layer. Its window raises from a
// handler (and from OnCreate on request), counts default-button presses and opens a
// modal form, so the driver can check the exception display and the dialog keys.
// With --broken-icon its first window is one whose icon the system cannot read.
#include <windows.h>

#include <string>

#include "gui/application.h"
#include "gui/bit_btn.h"
#include "gui/dialogs.h"
#include "gui/forms.h"
#include "gui/std_controls.h"
#include "rtl/exceptions.h"

class TProbeModal : public gui::TForm {
public:
  gui::TBitBtn* CloseButton = nullptr;
  const gui::TFormClass& ClassInfo() const override {
    static const auto info =
        gui::TPublished<TProbeModal>("TProbeModal").Field("CloseButton", &TProbeModal::CloseButton);
    return info;
  }
};

TProbeModal* ProbeModal = nullptr;

class TProbeForm : public gui::TForm {
public:
  gui::TEdit* Edit1 = nullptr;
  gui::TLabel* Label1 = nullptr;
  gui::TSelectDirectoryDialog* SelectDirectoryDialog1 = nullptr;

  void FormCreate(gui::TObject*) {
    if (std::wstring(GetCommandLineW()).find(L"--raise-in-create") != std::wstring::npos) {
      throw rtl::Exception("Raised while creating.");
    }
  }
  void OkButtonClick(gui::TObject*) { Show("ok " + std::to_string(++presses_)); }
  void RaiseButtonClick(gui::TObject*) { throw rtl::EFOpenError("Unable to open file \"probe.txt\""); }
  void FolderButtonClick(gui::TObject*) {
    Show(SelectDirectoryDialog1->Execute() ? "folder " + SelectDirectoryDialog1->FileName() : "folder cancelled");
  }
  void ModalButtonClick(gui::TObject*) { Show("modal " + std::to_string(ProbeModal->ShowModal())); }

  const gui::TFormClass& ClassInfo() const override {
    static const auto info = gui::TPublished<TProbeForm>("TProbeForm")
                                 .Field("Edit1", &TProbeForm::Edit1)
                                 .Field("Label1", &TProbeForm::Label1)
                                 .Field("SelectDirectoryDialog1", &TProbeForm::SelectDirectoryDialog1)
                                 .Method("FolderButtonClick", &TProbeForm::FolderButtonClick)
                                 .Method("FormCreate", &TProbeForm::FormCreate)
                                 .Method("OkButtonClick", &TProbeForm::OkButtonClick)
                                 .Method("RaiseButtonClick", &TProbeForm::RaiseButtonClick)
                                 .Method("ModalButtonClick", &TProbeForm::ModalButtonClick);
    return info;
  }

private:
  void Show(const std::string& text) { gui::WriteText(Label1->Handle(), text); }
  int presses_ = 0;
};

TProbeForm* ProbeForm = nullptr;

// A form class whose description the program does not carry.
class TMissingForm : public gui::TForm {
public:
  const gui::TFormClass& ClassInfo() const override {
    static const auto info = gui::TPublished<TMissingForm>("TMissingForm");
    return info;
  }
};

// A description that binds an event to a handler the class does not have.
class TBadForm : public gui::TForm {
public:
  void Known(gui::TObject*) {}
  const gui::TFormClass& ClassInfo() const override {
    static const auto info = gui::TPublished<TBadForm>("TBadForm").Method("Known", &TBadForm::Known);
    return info;
  }
};

// A window whose icon holds a picture the system cannot decode: it still opens, and
// says which icon it got.
class TIconForm : public gui::TForm {
public:
  gui::TLabel* Label1 = nullptr;
  void FormCreate(gui::TObject*) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(Handle(), WM_GETICON, ICON_BIG, 0));
    gui::WriteText(Label1->Handle(), icon == LoadIconW(nullptr, IDI_APPLICATION) ? "default icon" : "other icon");
  }
  const gui::TFormClass& ClassInfo() const override {
    static const auto info = gui::TPublished<TIconForm>("TIconForm")
                                 .Field("Label1", &TIconForm::Label1)
                                 .Method("FormCreate", &TIconForm::FormCreate);
    return info;
  }
};

TIconForm* IconForm = nullptr;
TMissingForm* MissingForm = nullptr;
TBadForm* BadForm = nullptr;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  gui::RequireDerivedFormResource = true;
  gui::Application.Initialize();
  std::wstring command = GetCommandLineW();
  if (command.find(L"--missing-form") != std::wstring::npos) gui::Application.CreateForm(MissingForm);
  if (command.find(L"--bad-form") != std::wstring::npos) gui::Application.CreateForm(BadForm);
  if (command.find(L"--broken-icon") != std::wstring::npos) gui::Application.CreateForm(IconForm);
  gui::Application.CreateForm(ProbeForm);
  gui::Application.CreateForm(ProbeModal);
  gui::Application.Run();
  return 0;
}

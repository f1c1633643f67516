// The program entry: brings up the application, creates the windows in their fixed
// order and runs the message loop until the main window closes.
#include <windows.h>

#include "about/oaddonech_form.h"
#include "gui/application.h"
#include "gui/dll_search.h"
#include "installer/form1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Module initialisation has run before this point (static constructors).
  gui::RestrictDllSearchToSystem();
  gui::RequireDerivedFormResource = true;
  gui::Application.Scaled = true;
  gui::Application.Initialize();
  gui::Application.CreateForm(Form1);
  gui::Application.CreateForm(OAddonechForm);
  gui::Application.Run();
  return 0;
}

// The program entry: brings up the application, creates the windows in their fixed
// order and runs the message loop until the main window closes.
#include <windows.h>

#include "gui/application.h"
#include "installer/form1.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Module initialisation has run before this point (static constructors).
  gui::RequireDerivedFormResource = true;
  gui::Application.Scaled = true;
  gui::Application.Initialize();
  gui::Application.CreateForm(Form1);
  // The About window is created here, second, once it exists:
  //   gui::Application.CreateForm(OAddonechForm);
  gui::Application.Run();
  return 0;
}

// The program entry: brings up the application, creates the windows in their fixed
// order and runs the message loop until the main window closes.
#include <windows.h>

#include "about/oaddonech_form.h"
#include "gui/application.h"
#include "gui/dll_search.h"
#include "gui/message_box.h"
#include "gui/single_instance.h"
#include "installer/form1.h"
#include "installer/instance_lock.h"
#include "rtl/command_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Module initialisation has run before this point (static constructors).
  gui::RestrictDllSearchToSystem();
  // A second start brings the running installer forward instead of installing beside it.
  gui::TSingleInstance instance(installer::kInstanceLockName);
  if (!instance.Acquire(installer::InstanceWaitMilliseconds(rtl::CommandLineArgs(0, nullptr)))) {
    if (!instance.BringRunningForward() && instance.RunningHasMoreRights())
      gui::ShowMessageBox(nullptr, installer::kAlreadyRunningCaption, installer::kAlreadyRunningText, IDI_WARNING,
                          {{"&OK", IDOK, true}}, IDOK);
    return 0;
  }
  gui::RequireDerivedFormResource = true;
  gui::Application.Initialize();
  instance.Publish(gui::Application.Handle());
  gui::Application.CreateForm(Form1);
  gui::Application.CreateForm(OAddonechForm);
  gui::Application.Run();
  return 0;
}

// e2e_driver MODE: drives the installer (and the test-only probe) under Wine and
// prints one line per check; "E2E PASSED" at the end when every check held.
//   main        the main window: layout, focus, keys, the About button's looks, Close
//   closing     the close box, Alt+F4 and a renamed executable
//   resources   the executable's resources and version block
//   exceptions  the exception display, the dialog keys and modal forms (probe)
//   textsize    the main window and a box at the system's larger text sizes
//   boxes       the installer's boxes at the default and at 12-pixel text (box_probe)
#include <cstdio>
#include <string>

#include "tests/e2e/support/driver_util.h"
#include "e2e_checks.h"

int wmain(int argc, wchar_t** argv) {
  std::wstring mode = argc > 1 ? argv[1] : L"";
  std::string screens = argc > 2 ? e2e::Narrow(argv[2]) : "";
  if (!screens.empty() && screens.back() != '\\' && screens.back() != '/') screens += '\\';
  // A new display starts with the pointer in its middle, where centred windows open.
  e2e::MoveMouse(0, 0);
  if (mode == L"main") e2e::MainWindowChecks(screens);
  else if (mode == L"closing") e2e::ClosingChecks();
  else if (mode == L"resources") e2e::ResourceChecks();
  else if (mode == L"exceptions") e2e::ExceptionChecks(screens);
  else if (mode == L"textsize") e2e::TextSizeChecks(screens);
  else if (mode == L"boxes") e2e::BoxChecks(screens);
  else {
    std::printf("usage: e2e_driver main|closing|resources|exceptions|textsize|boxes [SCREENSHOT_FOLDER]\n");
    return 2;
  }
  if (e2e::Failures() == 0) {
    std::printf("E2E PASSED\n");
    return 0;
  }
  std::printf("E2E FAILED: %d checks\n", e2e::Failures());
  return 1;
}

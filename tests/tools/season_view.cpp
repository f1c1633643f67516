// season_view INSTALLER SCREENSHOT_FOLDER: opens a made installer as a player does and
// prints what its windows say, one line each: "caption: TEXT" of the main window,
// "about caption: TEXT" and "about text: TEXT" (lines joined by " | ") of the About
// window opened with its button; saves main.bmp and about.bmp in the folder.
// season_view hold FILE SECONDS: holds the file open, sharing nothing, for that long
// (another program using the installer); prints "holding" once it does.
// season_view addlang FILE: gives the program a second payload, US English, beside its
// language-neutral one, as some resource editors do.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/e2e/support/driver_util.h"

using namespace e2e;

namespace {

// A window's text once it answers: a loaded machine may keep a new window busy for a while.
std::string Answer(HWND window) {
  std::wstring text;
  WaitUntil([&] { return AskText(window, 2000, text); }, 30000);
  return Narrow(text);
}

HWND FindChildOf(HWND parent, const std::wstring& className) {
  for (HWND h : Descendants(parent)) {
    if (ClassOf(h) == className) return h;
  }
  return nullptr;
}

int Hold(const wchar_t* path, int seconds) {
  HANDLE h = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  std::printf("holding\n");
  std::fflush(stdout);
  Sleep(DWORD(seconds) * 1000);
  CloseHandle(h);
  return 0;
}

int AddLanguage(const wchar_t* path) {
  static char payload[] = "PK an older payload in English";
  HANDLE update = BeginUpdateResourceW(path, FALSE);
  if (!update) return 1;
  if (!UpdateResourceW(update, RT_RCDATA, L"MENU", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), payload,
                       sizeof payload)) {
    EndUpdateResourceW(update, TRUE);
    return 1;
  }
  return EndUpdateResourceW(update, FALSE) ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && std::wstring(argv[1]) == L"hold") return Hold(argv[2], _wtoi(argv[3]));
  if (argc == 3 && std::wstring(argv[1]) == L"addlang") return AddLanguage(argv[2]);
  if (argc != 3) return 2;
  std::string shots = Narrow(argv[2]);
  TProcess installer;
  if (!installer.Start(argv[1], L"")) {
    std::printf("cannot start the installer\n");
    return 1;
  }
  DWORD pid = installer.info.dwProcessId;
  HWND main = WaitForWindow(pid, L"TForm1", true, 20000);
  HWND about = FindTopWindow(pid, L"TOAddonechForm", false);
  HWND button = main ? FindChildOf(main, L"TBCButton") : nullptr;
  if (!main || !about || !button) {
    std::printf("no main window\n");
    return 1;
  }
  std::printf("caption: %s\n", Answer(main).c_str());
  BringToFront(main, 10000);
  Pause(500);
  SaveWindowBitmap(main, shots + "\\main.bmp");
  RECT r;
  GetWindowRect(button, &r);
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  if (!WaitUntil([&] { return IsWindowVisible(about) != FALSE; }, 10000)) {
    std::printf("no About window\n");
    return 1;
  }
  Pause(800);
  std::printf("about caption: %s\n", Answer(about).c_str());
  HWND view = FindChildOf(about, L"TRichMemo");
  std::string text = view ? Answer(view) : "<no view>";
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " | ");
  std::printf("about text: %s\n", text.c_str());
  SaveWindowBitmap(about, shots + "\\about.bmp");
  PostMessageW(about, WM_CLOSE, 0, 0);
  WaitUntil([&] { return !IsWindowVisible(about); }, 5000);
  PostMessageW(main, WM_CLOSE, 0, 0);
  std::printf("ended: %ld\n", installer.WaitExit(15000));
  return 0;
}

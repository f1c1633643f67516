// What a program of the player's may do around the installer, for run_planted.sh:
//   planted_driver object INSTALLER
//     starts the installer, asks its About button for its accessible object, as a
//     screen reader does (the code that loads oleacc), and closes it: prints
//     "window: yes|no", "answered: yes|no" and "ended: yes|no".
//   planted_driver watch PATH OTHER STOPFILE
//     until STOPFILE exists (two minutes at most), tries again and again, as fast as
//     it can, to put the bytes of OTHER at PATH while PATH exists: the file opened for
//     writing and overwritten, and now and then a copy renamed over it. Prints
//     "tries: N", "renamed: N", "written: N".
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/support/driver_util.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

int Object(const std::wstring& installer) {
  e2e::TProcess app;
  if (!app.Start(installer, L"")) {
    std::puts("window: no");
    return 1;
  }
  HWND form = e2e::WaitForWindow(app.info.dwProcessId, L"TForm1", true, 30000);
  std::printf("window: %s\n", form ? "yes" : "no");
  bool answered = false;
  for (HWND h : form ? e2e::Children(form) : std::vector<HWND>{}) {
    if (e2e::ClassOf(h) != L"TBCButton") continue;
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(h, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT), SMTO_ABORTIFHUNG, 10000, &result) &&
        result != 0)
      answered = true;
  }
  std::printf("answered: %s\n", answered ? "yes" : "no");
  if (form) PostMessageW(form, WM_CLOSE, 0, 0);
  const bool ended = app.WaitExit(20000) >= 0;
  if (!ended) app.Kill();
  std::printf("ended: %s\n", ended ? "yes" : "no");
  return 0;
}

int Watch(const std::wstring& path, const std::wstring& other, const std::wstring& stop) {
  std::string bytes;
  {
    HANDLE h = CreateFileW(other.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(h);
  }
  const std::wstring copy = path + L".planted";
  unsigned tries = 0, renamed = 0, written = 0;
  const ULONGLONG end = GetTickCount64() + 120000;
  // As fast as the system answers: the moment the installer lets the file go (the end
  // of staging, where it closed the file) is the one to catch.
  while ((tries & 255) != 0 || (!Exists(stop) && GetTickCount64() < end)) {
    if (!Exists(path)) {
      Sleep(1);
      continue;
    }
    ++tries;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      DWORD put = 0;
      if (WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && SetEndOfFile(h)) ++written;
      CloseHandle(h);
    }
    if (tries % 64 == 0 && CopyFileW(other.c_str(), copy.c_str(), FALSE)) {
      if (MoveFileExW(copy.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) ++renamed;
      else DeleteFileW(copy.c_str());
    }
  }
  std::printf("tries: %u\nrenamed: %u\nwritten: %u\n", tries, renamed, written);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"object" && argc == 3) return Object(argv[2]);
  if (mode == L"watch" && argc == 5) return Watch(argv[2], argv[3], argv[4]);
  std::fputs("usage: planted_driver object INSTALLER | watch PATH OTHER STOPFILE\n", stderr);
  return 2;
}

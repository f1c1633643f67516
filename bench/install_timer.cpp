// Times one install as a player sees it, for bench/install.sh: starts the installer,
// waits until its window is up and idle, puts the folder into the folder box, presses
// OK and watches for the box that ends the install. Prints, one line each:
//   posted CLOCK_US          when OK was pressed (said at once)
//   box CLOCK_US CAPTION     when the driver saw the first box of the install
//   peak_memory BYTES        the installer's peak working set by then
// CLOCK_US is the system's monotonic clock in microseconds, the one the installer's step
// marks use. Then it ends the post-install script, closes the box and the installer.
//   install_timer INSTALLER FOLDER
// With --start, only the start: the time from starting the installer to its window shown
// and idle, and what it holds while it waits for the player, then it is closed:
//   window_us MICROSECONDS
//   idle_memory BYTES        its working set half a second after it went idle
//   install_timer --start INSTALLER
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "tests/e2e/support/driver_util.h"

namespace {

int64_t ClockUs() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return now.QuadPart / (frequency.QuadPart / 1000000);
}

// A visible dialog of the process, found by class through the system's window list:
// nothing is asked of the installer itself.
HWND VisibleDialog(DWORD pid) {
  for (HWND h = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); h;
       h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    if (owner == pid && IsWindowVisible(h)) return h;
  }
  return nullptr;
}

HWND Descendant(HWND parent, const std::wstring& className, const std::wstring& text) {
  for (HWND c : e2e::Descendants(parent)) {
    if (!className.empty() && e2e::ClassOf(c) != className) continue;
    std::wstring t;
    if (text.empty() || (e2e::AskText(c, 5000, t) && t == text)) return c;
  }
  return nullptr;
}

void CloseWithDefaultButton(HWND dialog) {
  for (HWND c : e2e::Descendants(dialog)) {
    if (GetWindowLongW(c, GWL_STYLE) & BS_DEFPUSHBUTTON) {
      PostMessageW(c, BM_CLICK, 0, 0);
      e2e::WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 10000);
      return;
    }
  }
  PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace

namespace {

int TimeTheStart(const wchar_t* program) {
  e2e::TProcess installer;
  const int64_t started = ClockUs();
  if (!installer.Start(program, L"")) {
    std::printf("cannot start the installer\n");
    return 1;
  }
  HWND main = e2e::WaitForWindow(installer.info.dwProcessId, L"TForm1", true, 60000);
  if (!main) {
    std::printf("no main window\n");
    return 1;
  }
  WaitForInputIdle(installer.info.hProcess, 10000);
  const int64_t idle = ClockUs();
  Sleep(500);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(installer.info.hProcess, &memory, sizeof memory);
  std::printf("window_us %lld\nidle_memory %llu\n", static_cast<long long>(idle - started),
              static_cast<unsigned long long>(memory.WorkingSetSize));
  std::fflush(stdout);
  PostMessageW(main, WM_CLOSE, 0, 0);
  if (installer.WaitExit(30000) < 0) {
    std::printf("the installer did not end\n");
    return 1;
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"--start") return TimeTheStart(argv[2]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: install_timer INSTALLER FOLDER | install_timer --start INSTALLER\n");
    return 2;
  }
  e2e::TProcess installer;
  if (!installer.Start(argv[1], L"")) {
    std::printf("cannot start the installer\n");
    return 1;
  }
  const DWORD pid = installer.info.dwProcessId;
  HWND main = e2e::WaitForWindow(pid, L"TForm1", true, 60000);
  HWND box = main ? Descendant(main, L"TEdit", L"") : nullptr;
  HWND ok = main ? Descendant(main, L"", L"&OK") : nullptr;
  if (!box || !ok) {
    std::printf("no main window with a folder box and OK\n");
    return 1;
  }
  SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[2]));
  // Start-up's own work (the About document, the fonts) must not fall into the install.
  WaitForInputIdle(installer.info.hProcess, 10000);
  Sleep(500);

  const int64_t posted = ClockUs();
  PostMessageW(ok, BM_CLICK, 0, 0);
  // Said at once, so that the benchmark reads Wine's server time from here on.
  std::printf("posted %lld\n", static_cast<long long>(posted));
  std::fflush(stdout);
  HWND dialog = nullptr;
  const ULONGLONG deadline = GetTickCount64() + 300000;
  // Each look costs the system's window list a few requests, which the install shares:
  // a look every 10 ms. The installer's own mark says to the microsecond when the box
  // showed; this one says that a box came, and which.
  while (!(dialog = VisibleDialog(pid)) && GetTickCount64() < deadline) Sleep(10);
  const int64_t shown = ClockUs();
  if (!dialog) {
    std::printf("no box within five minutes\n");
    return 1;
  }
  wchar_t caption[256] = L"";
  GetWindowTextW(dialog, caption, 256);
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(installer.info.hProcess, &memory, sizeof memory);
  std::printf("box %lld %s\npeak_memory %llu\n", static_cast<long long>(shown), e2e::Narrow(caption).c_str(),
              static_cast<unsigned long long>(memory.PeakWorkingSetSize));
  std::fflush(stdout);

  // The script waits for a key at its end; it has no part in the figures.
  if (const DWORD script = e2e::ChildProcess(pid, L"cmd.exe")) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, script)) {
      TerminateProcess(process, 0);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }
  CloseWithDefaultButton(dialog);
  PostMessageW(main, WM_CLOSE, 0, 0);
  if (installer.WaitExit(30000) < 0) {
    std::printf("the installer did not end\n");
    return 1;
  }
  return 0;
}

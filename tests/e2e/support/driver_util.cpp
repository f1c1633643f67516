/*
 * Drives other programs' windows from outside for the end-to-end tests: starts a process, polls
 * until its window shows, reads text and pixels back, and sends input as posted messages or
 * through the system's input queue. WaitUntil is the polling loop behind the waits for windows,
 * the foreground and the pointer. Two pieces of file-level state link separate calls: the failure
 * count that Check raises and Failures reads, and the pointer position that MoveMouse stores and
 * later button events carry, so MoveMouse has to come before MouseButton.
 */
#include "driver_util.h"

#include <tlhelp32.h>

#include <cstdio>

namespace e2e {

namespace {
int failures = 0;
}

// Hands ok back so that a caller can guard the steps that depend on it. The flush keeps the lines
// printed so far even if the driver is killed later.
bool Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  std::fflush(stdout);
  if (!ok) ++failures;
  return ok;
}

int Failures() { return failures; }

std::string Hex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%X", value);
  return buffer;
}

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  // For C:\t\a.exe the last separator is at index 4, so five characters remain: C:\t\. Without a
  // separator npos + 1 wraps to 0 and the result is empty.
  return p.substr(0, p.find_last_of(L"\\/") + 1);
}

bool TProcess::Start(const std::wstring& exe, const std::wstring& arguments) {
  // The quotes keep a path with spaces together as the program's first argument. The string is a
  // writable local because CreateProcessW may change the command line in place.
  std::wstring command = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  return CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &info) != FALSE;
}

// A process that never started gives -1 as well, and so does an exit code of 0xFFFFFFFF, because
// long has 32 bits on Windows.
long TProcess::WaitExit(DWORD milliseconds) {
  if (!info.hProcess) return -1;
  if (WaitForSingleObject(info.hProcess, milliseconds) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  return long(code);
}

void TProcess::Kill() {
  if (info.hProcess && WaitForSingleObject(info.hProcess, 0) != WAIT_OBJECT_0) {
    TerminateProcess(info.hProcess, 99);
    // TerminateProcess only starts the end of the process; this waits up to five seconds until it
    // is really gone.
    WaitForSingleObject(info.hProcess, 5000);
  }
}

// Ends a program still running when a check returns early. Kill needs the process handle, so it
// runs before the handles are closed.
TProcess::~TProcess() {
  Kill();
  if (info.hProcess) CloseHandle(info.hProcess);
  if (info.hThread) CloseHandle(info.hThread);
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[256];
  int n = GetClassNameW(hwnd, name, 256);
  return std::wstring(name, size_t(n > 0 ? n : 0));
}

HWND FindTopWindow(DWORD pid, const std::wstring& className, bool mustBeVisible) {
  struct TSearch {
    DWORD pid;
    const std::wstring* cls;
    bool visible;
    HWND found;
  } s{pid, &className, mustBeVisible, nullptr};
  // The callback captures nothing, as it must convert to a plain function pointer, so the search
  // travels through LPARAM. Returning FALSE stops at the first match.
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* search = reinterpret_cast<TSearch*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == search->pid && ClassOf(hwnd) == *search->cls && (!search->visible || IsWindowVisible(hwnd))) {
          search->found = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND WaitForWindow(DWORD pid, const std::wstring& className, bool mustBeVisible, DWORD milliseconds) {
  HWND result = nullptr;
  WaitUntil([&] { return (result = FindTopWindow(pid, className, mustBeVisible)) != nullptr; }, milliseconds);
  return result;
}

DWORD ChildProcess(DWORD parent, const wchar_t* exeName) {
  DWORD found = 0;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  // Sets dwSize, the first member; Process32FirstW fails without it.
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ParentProcessID == parent && lstrcmpiW(entry.szExeFile, exeName) == 0) found = entry.th32ProcessID;
  CloseHandle(snapshot);
  return found;
}

// Tests before it looks at the clock, so even 0 milliseconds gives one try. The unsigned
// difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds) {
  DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(50);
  }
}

// The time limit applies to each of the two messages, so a slow window can take nearly twice as
// long.
bool AskText(HWND hwnd, DWORD milliseconds, std::wstring& text) {
  text.clear();
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, milliseconds, &length)) return false;
  // One character more for the terminating null, which WM_GETTEXT writes but does not count in its
  // result; the resize below drops it.
  std::wstring buffer(length + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                           milliseconds, &got)) {
    return false;
  }
  buffer.resize(got);
  text = buffer;
  return true;
}

std::string TextOf(HWND hwnd) {
  std::wstring text;
  return AskText(hwnd, 3000, text) ? Narrow(text) : "<no answer>";
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> list;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) list.push_back(h);
  return list;
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

RECT RectInClient(HWND child, HWND parent) {
  RECT r;
  GetWindowRect(child, &r);
  // A null source window means screen coordinates; the RECT is converted as two points, its top
  // left and bottom right corners.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

bool BringToFront(HWND window, DWORD milliseconds) {
  return WaitUntil(
      [&] {
        if (GetForegroundWindow() == window) return true;
        // The return value is not used: success counts only once a later poll sees the window in
        // front.
        SetForegroundWindow(window);
        return false;
      },
      milliseconds);
}

// The low word of lParam is the repeat count, the scan code starts at bit 16, and key up also sets
// bits 30 and 31. For Enter, scan code 0x1C, that gives 0x001C0001 and 0xC01C0001.
void Key(HWND target, UINT vk) {
  UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, vk, LPARAM(1 | (scan << 16)));
  PostMessageW(target, WM_KEYUP, vk, LPARAM(1 | (scan << 16) | (3u << 30)));
}

void HoldKey(UINT vk, bool down) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = WORD(vk);
  in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  SendInput(1, &in, sizeof in);
}

void PressKey(UINT vk) {
  HoldKey(vk, true);
  HoldKey(vk, false);
  Sleep(150);
}

void AltKey(UINT vk) {
  HoldKey(VK_MENU, true);
  HoldKey(vk, true);
  HoldKey(vk, false);
  HoldKey(VK_MENU, false);
}

void TypeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = c;
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
    Sleep(50);
  }
  Sleep(200);
}

namespace {
// Where the driver last put the pointer. Every mouse event carries it: under load a
// stale pointer event from the display (the pointer's place when the desktop window
// appeared, say) can reach Wine after a move and put its cursor back there, and a
// button event without a place would land on whatever is under that old place.
POINT pointer{0, 0};

void SendMouse(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute positions run from 0 to 65535 across the screen: at a width of 1024, x = 1023 gives
  // 65535 and x = 512 gives 32799.
  in.mi.dx = LONG(pointer.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
  in.mi.dy = LONG(pointer.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
  in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
}
}  // namespace

void MoveMouse(int x, int y) {
  // Stored first, because SendMouse and the wait below both read it.
  pointer = {x, y};
  SetCursorPos(x, y);
  SendMouse(0);
  WaitUntil(
      [] {
        POINT now{};
        return GetCursorPos(&now) && now.x == pointer.x && now.y == pointer.y;
      },
      2000);
}

void MouseButton(bool down) { SendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP); }

void Click(int x, int y) {
  MoveMouse(x, y);
  Sleep(200);
  MouseButton(true);
  Sleep(150);
  MouseButton(false);
}

void DoubleClick(int x, int y) {
  MoveMouse(x, y);
  Sleep(100);
  for (int i = 0; i < 2; ++i) {
    MouseButton(true);
    Sleep(20);
    MouseButton(false);
    Sleep(20);
  }
  Sleep(300);
}

void Pause(DWORD milliseconds) { Sleep(milliseconds); }

COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

bool SaveWindowBitmap(HWND window, const std::string& path) {
  RECT whole, r, display{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  GetWindowRect(window, &whole);
  // A copy reaching past the display's edge comes out black: keep to what shows.
  if (!IntersectRect(&r, &whole, &display)) return false;
  int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  // GDI may batch the copy; it has to be finished before bits is read directly.
  GdiFlush();
  // BMP rows are padded to four bytes: a width of 5 needs 15 bytes and takes 16.
  DWORD stride = DWORD((w * 3 + 3) & ~3);
  DWORD size = stride * DWORD(h);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + size;
  info.bmiHeader.biSizeImage = size;
  bool ok = false;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    ok = std::fwrite(&file, sizeof file, 1, f) == 1 && std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f) == 1 &&
         std::fwrite(bits, size, 1, f) == 1;
    std::fclose(f);
  }
  // A bitmap cannot be deleted while it is selected into a device context.
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace e2e

#pragma once
// The helpers every end-to-end driver shares: starting programs, finding their windows,
// sending input, reading pixels from the screen and the check bookkeeping.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "rtl/wide_win32.h"

namespace e2e {

// Every check prints one line; the run passes when none failed.
bool Check(bool ok, const std::string& what);
int Failures();

using rtl::Narrow;
using rtl::Wide;
std::string Hex(unsigned value);

// The folder of the driver's own executable, with a trailing backslash.
std::wstring ProgramFolder();

struct TProcess {
  PROCESS_INFORMATION info{};
  bool Start(const std::wstring& exe, const std::wstring& arguments);
  // Waits for the end; the exit code or -1 on time-out.
  long WaitExit(DWORD milliseconds);
  void Kill();
  ~TProcess();
};

// The last process found whose parent is that process and whose executable has that
// name (case ignored), or 0.
DWORD ChildProcess(DWORD parent, const wchar_t* exeName);

// Top-level window of the process with that class, as it is now or null.
HWND FindTopWindow(DWORD pid, const std::wstring& className, bool mustBeVisible);
// The same, waiting up to the given time for it.
HWND WaitForWindow(DWORD pid, const std::wstring& className, bool mustBeVisible, DWORD milliseconds);
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds);
std::wstring ClassOf(HWND hwnd);
// WM_GETTEXT, asked of the window itself: controls of another process keep their text to
// themselves. False, and the text empty, when no answer came within the time.
bool AskText(HWND hwnd, DWORD milliseconds, std::wstring& text);
std::string TextOf(HWND hwnd);               // "<no answer>" when the window did not answer
std::vector<HWND> Children(HWND parent);     // the direct children, in z-order
std::vector<HWND> Descendants(HWND parent);  // children, their children and so on
RECT RectInClient(HWND child, HWND parent);
HWND FocusOf(HWND window);  // the focused window of the window's thread
// Real input (clicks, Alt+key) goes to the foreground window: asks for the window to be
// in front, as a click on its caption would, until the system agrees or time runs out.
// A loaded desktop now and then leaves a freshly shown window behind the last one.
bool BringToFront(HWND window, DWORD milliseconds);

void Key(HWND target, UINT vk);  // posts key down and up
// Real input, through the system's input queue to the window with the keyboard focus.
void HoldKey(UINT vk, bool down);
void PressKey(UINT vk);
void AltKey(UINT vk);  // Alt+key
void TypeText(const std::wstring& text);
void MoveMouse(int x, int y);  // screen coordinates, real input
void MouseButton(bool down);   // the left button, where MoveMouse last put the pointer
void Click(int x, int y);
// Two quick presses of the left button at a screen point, within the double-click time.
void DoubleClick(int x, int y);
void Pause(DWORD milliseconds);

COLORREF ScreenPixel(int x, int y);
// Saves the screen area of the window as a 24-bit BMP.
bool SaveWindowBitmap(HWND window, const std::string& path);

}  // namespace e2e

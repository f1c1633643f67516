// about_window_driver SCREENSHOT_FOLDER [--hold]: drives the installer's About window under Wine
// and prints one line per check; "E2E PASSED" at the end when every check held.
// Opening it modally from the About button, its place, size and controls, the
// read-only document (keys select and copy, typing changes nothing), Escape and the Close button and the close box,
// resizing, minimizing, and that only the main window ends the program. about_window_driver SCREENSHOT_FOLDER --fit
// NAME: on a small desktop, the About window lies wholly inside the work area; a screenshot of the desktop is saved as
// NAME.bmp.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/e2e/support/driver_util.h"

using namespace e2e;

namespace {

// With --hold the driver also announces each screenshot and waits, so that a
// screenshot of the whole display can be taken from outside (ImageMagick's import).
bool hold = false;

// Looks at direct children only, from the top of the Z order down, and returns the first whose
// class name is exactly this one, or null.
HWND FindChild(HWND parent, const std::wstring& className) {
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (ClassOf(h) == className) return h;
  }
  return nullptr;
}

// Gives "left,top widthxheight", such as "8,8 1072x466"; right and bottom lie just outside the
// rectangle, so the differences are the full size.
std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

bool Is(const RECT& r, int left, int top, int width, int height) {
  return r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height;
}

bool SaveScreenshot(HWND window, const std::string& path) {
  if (hold) {
    std::printf("SHOT %s\n", path.c_str());
    // Output to a pipe is buffered, so without the flush the line could reach the outside program
    // only after the wait was over.
    std::fflush(stdout);
    Sleep(4000);
  }
  return SaveWindowBitmap(window, path);
}

// One running installer and its windows. Start must succeed before the other methods are used; the
// destructor ends the process on every way out, early returns included.
struct TInstaller {
  PROCESS_INFORMATION info{};
  HWND main = nullptr;
  // The window is found while still hidden, and the same handle serves for every later opening.
  HWND about = nullptr;
  HWND aboutButton = nullptr;

  bool Start() {
    std::wstring exe = ProgramFolder() + L"TarvoMenu.exe";
    // Quoted because the folder may contain spaces. CreateProcessW may write to the command line,
    // so it gets this string's own buffer and not a literal.
    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &info)) {
      return false;
    }
    DWORD pid = info.dwProcessId;
    // The lambda stores the handle as it polls. The result of the wait is not used, because the
    // return below tests the same conditions again.
    WaitUntil([&] { return (main = FindTopWindow(pid, L"TForm1", false)) && IsWindowVisible(main); }, 15000);
    about = FindTopWindow(pid, L"TOAddonechForm", false);
    if (main) aboutButton = FindChild(main, L"TBCButton");
    return main && IsWindowVisible(main) && about && aboutButton;
  }

  long WaitExit(DWORD milliseconds) {
    // -1 means still running after the wait, which callers use to show that closing the About
    // window does not end the program.
    if (WaitForSingleObject(info.hProcess, milliseconds) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    return long(code);
  }

  // Clicks the About button as a user does; true once the About window shows.
  bool OpenAbout() {
    // Read anew at each opening, since the main window may have moved. The rectangle is in screen
    // coordinates, and the click goes to its middle.
    RECT r;
    GetWindowRect(aboutButton, &r);
    // Done before the click, which would otherwise land on whatever window covers the button.
    BringToFront(main, 10000);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return WaitUntil([&] { return IsWindowVisible(about) != FALSE; }, 10000);
  }

  bool ClosedAgain() {
    // Both halves matter: a hidden About window with the main window still disabled would leave
    // the user unable to do anything.
    return WaitUntil([&] { return !IsWindowVisible(about) && IsWindowEnabled(main); }, 5000);
  }

  ~TInstaller() {
    // A wait of 0 only asks whether the process has ended; one that ended by itself is not
    // terminated.
    if (info.hProcess && WaitForSingleObject(info.hProcess, 0) != WAIT_OBJECT_0) {
      TerminateProcess(info.hProcess, 99);
      // TerminateProcess only starts the ending, so this waits until the process is gone before
      // the handles are closed.
      WaitForSingleObject(info.hProcess, 5000);
    }
    // Both handles are null when the process was never created.
    if (info.hProcess) CloseHandle(info.hProcess);
    if (info.hThread) CloseHandle(info.hThread);
  }
};

// For a string shorter than the prefix compare sees only what is there, and the result is false.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// One process and one window go through all the steps, and each step starts from the state the one
// before left: scroll position, selection, focus, size. Moving a step can therefore break later
// ones. A failed check is recorded and the run goes on, except where the following steps could not
// work at all.
void AboutWindowChecks(const std::string& screens) {
  TInstaller app;
  if (!Check(app.Start(), "the installer starts with its main window, the About button and a hidden About window")) {
    return;
  }
  Check(!IsWindowVisible(app.about), "the About window is hidden at start");
  // Both share one owner, the application window, which is the window minimized and restored
  // further down.
  Check(GetWindow(app.about, GW_OWNER) == GetWindow(app.main, GW_OWNER),
        "the About window belongs to the application window, as the main window does");

  // First showing.
  if (!Check(app.OpenAbout(), "the About button opens the About window")) return;
  Sleep(800);
  HWND about = app.about;
  Check(!IsWindowEnabled(app.main), "the main window takes no input while the About window is open");
  Check(WaitUntil([&] { return GetForegroundWindow() == about; }, 5000), "the About window is the active window");
  Check(Narrow([&] {
          wchar_t caption[256];
          int n = GetWindowTextW(about, caption, 256);
          // The string is made from the returned count, so a failed call gives an empty caption
          // and not the buffer's old content.
          return std::wstring(caption, size_t(n > 0 ? n : 0));
        }()) == "About Addons",
        "caption \"About Addons\"");
  RECT window, client;
  GetWindowRect(about, &window);
  GetClientRect(about, &client);
  // The designed place 256,145 where the window fits the work area; a side that would
  // reach past it is moved in just far enough (this desktop is narrower than 256 + width).
  MONITORINFO monitor{};
  // GetMonitorInfoW refuses a structure whose size is not filled in.
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(about, MONITOR_DEFAULTTONEAREST), &monitor);
  // For a window 1112 wide in a work area ending at 1280, 1280 - 1112 = 168 is less than 256, so
  // 168 is expected; with an end at 1920 the designed 256 stands.
  int expectLeft = std::min(256, int(monitor.rcWork.right - (window.right - window.left)));
  int expectTop = std::min(145, int(monitor.rcWork.bottom - (window.bottom - window.top)));
  Check(window.left == expectLeft && window.top == expectTop,
        "at its designed place, not centred: " + std::to_string(expectLeft) + "," + std::to_string(expectTop) + " (" +
            std::to_string(window.left) + "," + std::to_string(window.top) + ")");
  // A client rectangle starts at 0,0, so right and bottom are its width and height.
  Check(client.right == 1096 && client.bottom == 536,
        "client area 1096x536 (" + std::to_string(client.right) + "x" + std::to_string(client.bottom) + ")");
  LONG style = GetWindowLongW(about, GWL_STYLE);
  Check((style & WS_THICKFRAME) && (style & WS_SYSMENU) && (style & WS_MINIMIZEBOX) && (style & WS_MAXIMIZEBOX),
        "sizeable frame with system menu, minimize and maximize boxes");

  HWND view = FindChild(about, L"TRichMemo");
  HWND close = FindChild(about, L"TBitBtn");
  // Everything below needs both handles, so the run stops without them.
  if (!Check(view && close, "the view and the Close button are there")) return;
  RECT viewRect = RectInClient(view, about), closeRect = RectInClient(close, about);
  // The view reaches to 1080 and 474, which leaves 16 at the right of the 1096 wide client area
  // and 14 above the button at 488.
  Check(Is(viewRect, 8, 8, 1072, 466), "the view at 8,8 1072x466 (" + Describe(viewRect) + ")");
  Check(Is(closeRect, 480, 488, 75, 30), "the Close button at 480,488 75x30 (" + Describe(closeRect) + ")");
  Check(TextOf(close) == "&Close", "the button's caption is \"&Close\"");
  Check(FocusOf(about) == view, "the view has the focus");
  LONG viewStyle = GetWindowLongW(view, GWL_STYLE);
  Check((viewStyle & ES_MULTILINE) && (viewStyle & ES_NOHIDESEL) && !(viewStyle & WS_HSCROLL) &&
            (viewStyle & ES_READONLY),
        "the view: multi-line, read-only, selection kept visible, no horizontal bar");
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof bar;
  GetScrollBarInfo(view, OBJID_VSCROLL, &bar);
  // rgstate[0] is the state of the bar as a whole, and the invisible flag is set when the view
  // shows none.
  Check(!(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE), "the document is taller than the view: a vertical scroll bar");

  std::string text = TextOf(view);
  Check(StartsWith(text, "AVAILABLE LEAGUES:"), "the document begins with \"AVAILABLE LEAGUES:\"");
  // The text is split in two literals because a hexadecimal escape takes every hexadecimal digit
  // after it: written together, the 0 of "0.9" would become part of \xA0.
  Check(text.find("What's New in Version\xC2\xA0"
                  "0.9") != std::string::npos,
        "the change list's heading is there, with its non-breaking space");
  // An empty folder name means that no screenshots are wanted.
  if (!screens.empty()) {
    Check(SaveScreenshot(about, screens + "about_open.bmp"), "screenshot about_open.bmp");
    for (int i = 0; i < 12; ++i) SendMessageW(view, WM_VSCROLL, SB_PAGEDOWN, 0);
    Sleep(500);
    Check(SaveScreenshot(about, screens + "about_scrolled.bmp"), "screenshot about_scrolled.bmp");
    // Back to the top, where the next steps expect the first word to be.
    SendMessageW(view, WM_VSCROLL, SB_TOP, 0);
    Sleep(300);
  }

  // A double-click selects a word of the document, as in any text box: on the third
  // letter of its first word, wherever the view has laid it out.
  SendMessageW(view, EM_SETSEL, 0, 0);  // no selection before the click
  SendMessageW(view, EM_SCROLLCARET, 0, 0);
  POINTL letter{};
  SendMessageW(view, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&letter), 2);
  // The position of a character is its upper left corner; a few pixels right and down put the
  // pointer inside the letter instead of on its edge.
  POINT click{letter.x + 2, letter.y + 6};
  // The mouse works in screen coordinates, the view's answer in its own.
  ClientToScreen(view, &click);
  BringToFront(about, 10000);
  DoubleClick(click.x, click.y);
  DWORD selection = 0;
  WaitUntil(
      [&] {
        // EM_GETSEL packs the start in the low word and the end in the high word: characters 0 to
        // 9 selected give 0x00090000. It is polled because the installer handles the click in its
        // own time.
        selection = DWORD(SendMessageW(view, EM_GETSEL, 0, 0));
        return HIWORD(selection) > LOWORD(selection);
      },
      5000);
  POINTL clicked{click.x, click.y};
  // Turned back into the view's coordinates for the message only, to tell which character was
  // under the pointer if the check fails.
  ScreenToClient(view, reinterpret_cast<POINT*>(&clicked));
  // "AVAILABLE" has nine letters; the end may be 10 because a rich-edit control can take the space
  // after the word as well.
  Check(LOWORD(selection) == 0 && HIWORD(selection) >= 9 && HIWORD(selection) <= 10,
        "a double-click on \"AVAILABLE\" selects the word (" + std::to_string(LOWORD(selection)) + "-" +
            std::to_string(HIWORD(selection)) + "; clicked at character " +
            std::to_string(SendMessageW(view, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&clicked))) +
            ", first line shown " + std::to_string(SendMessageW(view, EM_GETFIRSTVISIBLELINE, 0, 0)) + ")");

  // The document is read-only: typing, Enter, Delete and Backspace change nothing, through
  // the real keyboard path; the keys still scroll, select and copy.
  const std::string document = TextOf(view);
  // Puts the caret before the first letter, so that typed text or a Delete would change the
  // document at once.
  SendMessageW(view, EM_SETSEL, 0, 0);
  TypeText(L"Hello");
  PressKey(VK_RETURN);
  PressKey(VK_DELETE);
  PressKey(VK_BACK);
  // A check that nothing happened has no event to wait for, so the keys get a fixed time to take
  // effect.
  Sleep(300);
  Check(IsWindowVisible(about) && TextOf(view) == document,
        "typing, Enter, Delete and Backspace change nothing in the document");
  HoldKey(VK_CONTROL, true);
  PressKey(VK_END);
  // Released before the wait, so that no later key is read together with Ctrl.
  HoldKey(VK_CONTROL, false);
  Check(WaitUntil([&] { return SendMessageW(view, EM_GETFIRSTVISIBLELINE, 0, 0) > 0; }, 5000),
        "Ctrl+End scrolls to the end of the document");
  HoldKey(VK_CONTROL, true);
  PressKey(VK_HOME);
  HoldKey(VK_CONTROL, false);
  Check(WaitUntil([&] { return SendMessageW(view, EM_GETFIRSTVISIBLELINE, 0, 0) == 0; }, 5000),
        "Ctrl+Home scrolls back to its beginning");
  HoldKey(VK_SHIFT, true);
  // Ctrl+Home left the caret at 0, so nine steps select the nine letters of "AVAILABLE".
  for (int i = 0; i < 9; ++i) PressKey(VK_RIGHT);
  HoldKey(VK_SHIFT, false);
  if (OpenClipboard(nullptr)) {
    // Emptied first, so that text left by an earlier copy cannot pass for this one.
    EmptyClipboard();
    CloseClipboard();
  }
  HoldKey(VK_CONTROL, true);
  PressKey('C');
  HoldKey(VK_CONTROL, false);
  std::wstring copied;
  WaitUntil(
      [&] {
        // One window at a time can have the clipboard open; while the installer holds it this
        // attempt fails and the next one tries again.
        if (!OpenClipboard(nullptr)) return false;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
          if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Copies the characters up to the NUL while the memory is locked; the pointer is not
            // to be used afterwards, and the data stays the clipboard's.
            copied = chars;
            GlobalUnlock(data);
          }
        }
        // Closed on every attempt, also without data, or the installer could not open the
        // clipboard to put its text there.
        CloseClipboard();
        return !copied.empty();
      },
      5000);
  Check(copied == L"AVAILABLE", "Shift+Right selects and Ctrl+C copies \"" + Narrow(copied) + "\"");
  PressKey(VK_TAB);
  // Space presses the button that has the focus, so the next step depends on this one.
  Check(WaitUntil([&] { return FocusOf(about) == close; }, 5000), "Tab moves from the view to the Close button");

  // The Close button, pressed from the keyboard.
  PressKey(VK_SPACE);
  Check(app.ClosedAgain(), "the Close button hides the window and gives the main window back");
  // Waiting out the full second without an exit is the success here.
  Check(app.WaitExit(1000) == -1 && IsWindowVisible(app.main), "closing the About window leaves the program running");

  // Second showing: same place, same document; Escape closes it as the Close button does.
  if (!Check(app.OpenAbout(), "the About window opens again")) return;
  Sleep(500);
  RECT again;
  GetWindowRect(about, &again);
  // Compared with the rectangle of the first showing, which stays the reference until the end.
  Check(EqualRect(&again, &window) != FALSE, "same place and size as before (" + Describe(again) + ")");
  Check(TextOf(view) == document, "the document is as it was");
  Check(FindChild(about, L"TRichMemo") == view, "the same view");
  // It was closed from the Close button, yet each opening starts in the document.
  Check(WaitUntil([&] { return FocusOf(about) == view; }, 5000), "the second opening puts the focus in the view");
  PressKey(VK_ESCAPE);
  Check(app.ClosedAgain(), "Escape in the view hides the window and gives the main window back");
  if (!Check(app.OpenAbout(), "the About window opens once more")) return;
  Check(WaitUntil([&] { return FocusOf(about) == view; }, 5000), "the focus is in the view again");
  SendMessageW(view, EM_SETSEL, 0, 0);
  TypeText(L"Again");
  Check(TextOf(view) == document, "typing at a later opening changes nothing either");
  // Minimizing the modal window minimizes the application; restoring brings it back.
  HWND appWindow = GetWindow(about, GW_OWNER);
  // Posted and not sent: the driver goes on at once and polls for the outcome instead of waiting
  // inside the installer's handler.
  PostMessageW(about, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // The owner becomes the icon, while the About window and the main window are hidden with it.
  Check(WaitUntil([&] { return IsIconic(appWindow) && !IsWindowVisible(about) && !IsWindowVisible(app.main); }, 5000),
        "minimizing the About window minimizes the application to its taskbar button");
  PostMessageW(appWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
  bool restored =
      WaitUntil([&] { return !IsIconic(appWindow) && IsWindowVisible(about) && IsWindowVisible(app.main); }, 5000);
  // The message carries each of the three states, since the wait alone would not tell which one
  // was missing.
  Check(restored, "restoring the application shows the About window and the main window again (iconic " +
                      std::to_string(IsIconic(appWindow) != FALSE) + ", About visible " +
                      std::to_string(IsWindowVisible(about) != FALSE) + ", main visible " +
                      std::to_string(IsWindowVisible(app.main) != FALSE) + ")");
  Check(WaitUntil([&] { return GetForegroundWindow() == about && FocusOf(about) == view; }, 5000),
        "the About window is active again, the focus in the view");
  Check(!IsWindowEnabled(app.main) && !IsIconic(about), "still modal: the main window takes no input");
  // The flags make the call ignore the position 0,0 and the null window, so only the outer size
  // changes.
  SetWindowPos(about, nullptr, 0, 0, 1240, 800, SWP_NOMOVE | SWP_NOZORDER);
  Sleep(300);
  Check(Is(RectInClient(view, about), 8, 8, 1072, 466) && Is(RectInClient(close, about), 480, 488, 75, 30),
        "a larger window leaves the view and the button at their places and sizes");
  // Now the window is smaller than the view itself; the controls are expected to be cut off and
  // not laid out again.
  SetWindowPos(about, nullptr, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER);
  Sleep(300);
  Check(Is(RectInClient(view, about), 8, 8, 1072, 466) && Is(RectInClient(close, about), 480, 488, 75, 30),
        "a smaller window too");
  PostMessageW(about, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  // The command was posted, so the layout is looked at only once the window is really maximized.
  WaitUntil([&] { return IsZoomed(about) != FALSE; }, 5000);
  Sleep(300);
  Check(IsZoomed(about) && Is(RectInClient(view, about), 8, 8, 1072, 466) &&
            Is(RectInClient(close, about), 480, 488, 75, 30),
        "maximized: the view and the button stay put");
  if (!screens.empty()) SaveScreenshot(about, screens + "about_maximized.bmp");
  PostMessageW(about, WM_SYSCOMMAND, SC_RESTORE, 0);
  WaitUntil([&] { return !IsZoomed(about); }, 5000);
  // Restoring brings back the 600 by 300 set before the maximizing, so the size of the first
  // showing is set again by hand.
  SetWindowPos(about, nullptr, 0, 0, window.right - window.left, window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);

  // The close box.
  PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0);
  Check(app.ClosedAgain(), "the close box hides the window and gives the main window back");

  // Third showing, closed by a plain close request.
  if (Check(app.OpenAbout(), "the About window opens a third time")) {
    Check(TextOf(view) == document, "the document is unchanged");
    // WM_CLOSE goes straight to the window, where the close box sends a system command first; both
    // must hide the window and not destroy it.
    PostMessageW(about, WM_CLOSE, 0, 0);
    Check(app.ClosedAgain(), "a close request hides it too");
  }
  Check(app.WaitExit(1000) == -1, "the program still runs with the About window hidden");

  PostMessageW(app.main, WM_SYSCOMMAND, SC_CLOSE, 0);
  // 0 is a normal end, different from the -1 for still running and from the 99 the destructor
  // gives a process it has to stop.
  Check(app.WaitExit(5000) == 0, "closing the main window ends the program with exit code 0");
}

// On a desktop smaller than the designed place and size: the whole window inside the
// work area, moved before it is shrunk.
void FitChecks(const std::string& screens, const std::string& name) {
  TInstaller app;
  if (!Check(app.Start(), "the installer starts")) return;
  if (!Check(app.OpenAbout(), "the About button opens the About window")) return;
  Sleep(800);
  HWND about = app.about;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(about, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  RECT window, client, inside;
  GetWindowRect(about, &window);
  GetClientRect(about, &client);
  // A rectangle lies inside another when their intersection is the rectangle itself; IntersectRect
  // returns zero when they do not meet.
  Check(IntersectRect(&inside, &window, &work) && EqualRect(&inside, &window),
        "the window (" + Describe(window) + ") lies inside the work area (" + Describe(work) + ")");
  // Window width less client width is the frame, and 1096 plus the frame is the designed outer
  // width. With a frame of 16 that is 1112, which fits a work area 1280 wide but not one of 1024.
  bool widthFits = 1096 + (window.right - window.left - client.right) <= work.right - work.left;
  bool heightFits = 536 + (window.bottom - window.top - client.bottom) <= work.bottom - work.top;
  // The equality works both ways: a side that fits must have its designed length, and one that
  // does not must have another.
  Check(widthFits == (client.right == 1096) && heightFits == (client.bottom == 536),
        "shrunk only where the designed size does not fit (client " + std::to_string(client.right) + "x" +
            std::to_string(client.bottom) + ")");
  Check((widthFits || window.left == work.left) && (heightFits || window.top == work.top),
        "a side that is too long starts at the work area's edge");
  HWND close = FindChild(about, L"TBitBtn");
  HWND view = FindChild(about, L"TRichMemo");
  // Stays empty without a button; an empty rectangle meets nothing, so the check below fails
  // instead of using a null window.
  RECT closeRect{};
  if (close) GetWindowRect(close, &closeRect);
  Check(IntersectRect(&inside, &closeRect, &work) && EqualRect(&inside, &closeRect),
        "the Close button is on the screen");
  // Fitted, the window lays its controls out inside itself: nothing cut at its edges.
  if (Check(close && view, "the view and the Close button are there")) {
    RECT viewIn = RectInClient(view, about), closeIn = RectInClient(close, about);
    Check(viewIn.right <= client.right && viewIn.bottom <= client.bottom && closeIn.right <= client.right &&
              closeIn.bottom <= client.bottom && closeIn.top >= viewIn.bottom,
          "the view (" + Describe(viewIn) + ") and the Close button (" + Describe(closeIn) +
              ") lie inside the client area, the button below the view");
    // Each side of the view keeps its designed length exactly when the window's side does.
    Check(widthFits == (viewIn.right - viewIn.left == 1072) && heightFits == (viewIn.bottom - viewIn.top == 466) &&
              closeIn.right - closeIn.left == 75 && closeIn.bottom - closeIn.top == 30,
          "the view gives up only the missing room; the button keeps its size");
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    GetScrollBarInfo(view, OBJID_VSCROLL, &bar);
    // The bar's rectangle is in screen coordinates, as the window's is, so the two compare
    // directly.
    Check(!(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE) && bar.rcScrollBar.right <= window.right,
          "the view's scroll bar shows, inside the window");
  }
  // The upper right corner of the window, 60 by 20, stands for the close box, whose exact place
  // depends on the frame.
  RECT frameButtons{window.right - 60, window.top, window.right, window.top + 20};
  Check(IntersectRect(&inside, &frameButtons, &work) && EqualRect(&inside, &frameButtons),
        "the title bar's close box is on the screen");
  // Takes the whole desktop and not the window alone, so that the picture shows where the window
  // lies on it.
  if (!screens.empty())
    Check(SaveScreenshot(GetDesktopWindow(), screens + name + ".bmp"), "screenshot " + name + ".bmp");
  PostMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0);
  Check(app.ClosedAgain(), "the close box gives the main window back");
  PostMessageW(app.main, WM_SYSCOMMAND, SC_CLOSE, 0);
  Check(app.WaitExit(5000) == 0, "closing the main window ends the program");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The arguments come as UTF-16 and are kept as UTF-8, so accented folder names survive.
  std::string screens = argc > 1 ? Narrow(argv[1]) : "";
  hold = argc > 2 && std::wstring(argv[2]) == L"--hold";
  // File names are appended directly, so the folder must end in a separator. An empty name stays
  // empty and so still means no screenshots.
  if (!screens.empty() && screens.back() != '\\' && screens.back() != '/') screens += '\\';
  // A new display starts with the pointer in its middle, where centred windows open.
  MoveMouse(0, 0);
  // Without a name after it --fit is not recognized, and the full checks run.
  if (argc > 3 && std::wstring(argv[2]) == L"--fit") {
    FitChecks(screens, Narrow(argv[3]));
  } else {
    AboutWindowChecks(screens);
  }
  // The exit code repeats the last line, so a calling script can use either.
  if (Failures() == 0) {
    std::printf("E2E PASSED\n");
    return 0;
  }
  std::printf("E2E FAILED: %d checks\n", Failures());
  return 1;
}

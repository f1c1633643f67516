// The exception display and the dialog-manager keys, on a test-only program built
// from the same GUI layer (exception_probe.exe, see probe.cpp).
#include <cstdio>
#include <functional>

#include "tests/e2e/support/driver_util.h"
#include "e2e_checks.h"

namespace e2e {

namespace {

// Follows the message in every display. CheckDisplay compares the whole text, so the line breaks
// must match exactly too.
const char kTail[] = "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Abort to kill the program.";

// Finds a direct child by its exact text, with the ampersand of its access key, and returns the
// first match in z-order or null. It asks each child in turn, so one that does not answer slows
// the search.
HWND Control(HWND form, const char* text) {
  for (HWND h : Children(form)) {
    if (TextOf(h) == text) return h;
  }
  return nullptr;
}

// The probe reports what happened through this label, with texts such as "ok 3" or "modal 11",
// which the checks poll for. Null when the form has no such child.
HWND Label(HWND form) {
  for (HWND h : Children(form)) {
    if (ClassOf(h) == L"TLabel") return h;
  }
  return nullptr;
}

// Checks the display for the message; returns it with its OK and Abort buttons.
HWND CheckDisplay(DWORD pid, const std::string& message, HWND* ok, HWND* abort) {
  // The box is recognised by process and dialog class alone, so a box still closing could be taken
  // for the new one. That is why the callers wait for the old one to go before they raise the
  // next.
  HWND box = WaitForWindow(pid, L"#32770", true, 5000);
  // On this return *ok and *abort keep whatever the caller had in them, so callers test the
  // returned box before they use the buttons.
  if (!Check(box != nullptr, "the exception display shows")) return nullptr;
  Check(TextOf(box) == "exception_probe", "its caption is the application title (got \"" + TextOf(box) + "\")");
  bool icon = false, text = false;
  *ok = *abort = nullptr;
  for (HWND h : Children(box)) {
    LONG style = GetWindowLongW(h, GWL_STYLE);
    // The comparison is case-sensitive, so both spellings of the system class are accepted.
    if (ClassOf(h) == L"Static" || ClassOf(h) == L"STATIC") {
      // The type of a static control is a number in the low style bits, not a flag, so it is
      // masked out and compared as a whole.
      if ((style & SS_TYPEMASK) == SS_ICON) icon = true;
      else text = text || TextOf(h) == message + kTail;
    }
    if (ClassOf(h) == L"Button" || ClassOf(h) == L"BUTTON") {
      if (TextOf(h) == "&OK") *ok = h;
      if (TextOf(h) == "Abort") *abort = h;
    }
  }
  Check(icon, "it shows an icon");
  // A box can be visible shortly before it is activated, hence the wait.
  Check(WaitUntil([&] { return GetForegroundWindow() == box; }, 5000), "it is the foreground window");
  Check(text, "its text is \"" + message + "\" and the OK/Abort question");
  // The four children are the icon, the text and the two buttons; anything more in the box fails
  // the check.
  Check(*ok && *abort && Children(box).size() == 4, "its buttons are \"&OK\" and \"Abort\"");
  // The low four style bits hold the button's type.
  Check(*ok && (GetWindowLongW(*ok, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON, "OK is the default button");
  return box;
}

}  // namespace

// Runs the probe once for each start-up variant, each in its own scope, so that TProcess ends one
// probe before the next starts. The first run is one long sequence whose steps build on each
// other: the label's count goes from "ok 2" through "ok 3" to "ok 4", so adding, dropping or
// moving a press of OK changes the numbers expected after it.
void ExceptionChecks(const std::string& screensFolder) {
  std::wstring probe = ProgramFolder() + L"exception_probe.exe";
  {
    TProcess app;
    app.Start(probe, L"");
    DWORD pid = app.info.dwProcessId;
    HWND form = WaitForWindow(pid, L"TProbeForm", true, 15000);
    // Leaves the whole function, so the later runs with other flags are skipped as well.
    if (!Check(form != nullptr, "the probe window shows")) return;
    Pause(300);
    HWND edit = nullptr;
    for (HWND h : Children(form)) {
      if (ClassOf(h) == L"TEdit") edit = h;
    }
    HWND label = Label(form);
    HWND raise = Control(form, "&Raise");
    HWND modal = Control(form, "&Modal");
    Check(WaitUntil([&] { return FocusOf(form) == edit; }, 5000), "probe: focus in the edit box");
    Check(BringToFront(form, 10000), "probe: the window is in front for the clicks and keys");
    {
      RECT r;
      GetWindowRect(Control(form, "&OK"), &r);
      POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      DoubleClick(middle.x, middle.y);
      // Both presses have to count, including the second, which comes soon enough to be taken as
      // part of a double click.
      bool twoClicks = WaitUntil([&] { return TextOf(label) == "ok 2"; }, 5000);
      HWND under = WindowFromPoint(middle);
      // When the clicks went astray and a dialog lies under the point, its texts are printed to
      // show what was in the way.
      if (!twoClicks && ClassOf(under) == L"#32770") {
        for (HWND h : Descendants(under)) std::printf("     box: %s\n", TextOf(h).c_str());
      }
      POINT cursor{};
      GetCursorPos(&cursor);
      Check(twoClicks, "two quick clicks on a button are two clicks (got \"" + TextOf(label) + "\"; under the point " +
                           Narrow(ClassOf(under)) + " \"" + TextOf(under) + "\", in front " +
                           Narrow(ClassOf(GetForegroundWindow())) + ", cursor " + std::to_string(cursor.x) + "," +
                           std::to_string(cursor.y) + " for " + std::to_string(middle.x) + "," +
                           std::to_string(middle.y) + ")");
    }
    // With TRUE as the last argument, the first is the handle of the control to focus. The message
    // is sent, not posted, so it has been handled before the key is posted.
    SendMessageW(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    Key(edit, VK_RETURN);
    Check(WaitUntil([&] { return TextOf(label) == "ok 3"; }, 5000), "Enter in the edit box presses the default button");
    Key(edit, VK_ESCAPE);
    // Nothing is expected to change, so there is no condition to poll for; a fixed pause gives a
    // wrong reaction time to show.
    Pause(300);
    Check(TextOf(label) == "ok 3" && IsWindowVisible(form), "Escape does nothing");
    BringToFront(form, 10000);
    AltKey('O');
    Check(WaitUntil([&] { return TextOf(label) == "ok 4"; }, 5000), "Alt+O presses the OK button");
    // Puts the focus back in the edit box, the starting point from which the two Tabs are counted.
    SendMessageW(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    Key(edit, VK_TAB);
    Key(edit, VK_TAB);
    Check(WaitUntil([&] { return FocusOf(form) == raise; }, 5000), "Tab twice: the Raise button");
    // With the focus on Raise, Enter presses that button and not the default one, as it did from
    // the edit box.
    Key(raise, VK_RETURN);
    HWND ok = nullptr, abort = nullptr;
    HWND box = CheckDisplay(pid, "Unable to open file \"probe.txt\".", &ok, &abort);
    Check(!IsWindowEnabled(form), "the window is disabled while the display is up");
    if (box) SaveWindowBitmap(box, screensFolder + "exception_display.bmp");
    if (box) {
      PostMessageW(ok, BM_CLICK, 0, 0);
      Check(WaitUntil([&] { return !IsWindow(box); }, 3000) &&
                WaitUntil([&] { return IsWindowEnabled(form) != FALSE; }, 2000),
            "OK: the display closes and the window is usable again");
    }
    // Posted, because a sent click could hold the driver until the display it opens is closed.
    PostMessageW(raise, BM_CLICK, 0, 0);
    box = CheckDisplay(pid, "Unable to open file \"probe.txt\".", &ok, &abort);
    if (box) {
      Key(ok, VK_ESCAPE);
      Check(WaitUntil([&] { return !IsWindow(box); }, 3000), "Escape closes the display and the program goes on");
    }
    PostMessageW(raise, BM_CLICK, 0, 0);
    box = CheckDisplay(pid, "Unable to open file \"probe.txt\".", &ok, &abort);
    if (box) {
      PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
      Check(WaitUntil([&] { return !IsWindow(box); }, 3000),
            "the close box closes the display and the program goes on");
    }

    // A modal form: the Close button (mrClose) and the close box (mrCancel) end it.
    PostMessageW(modal, BM_CLICK, 0, 0);
    HWND dialog = WaitForWindow(pid, L"TProbeModal", true, 3000);
    if (Check(dialog != nullptr, "ShowModal shows the modal form")) {
      Check(!IsWindowEnabled(form), "the other window is disabled meanwhile");
      SaveWindowBitmap(dialog, screensFolder + "probe_modal.bmp");
      PostMessageW(Control(dialog, "&Close"), BM_CLICK, 0, 0);
      Check(WaitUntil([&] { return TextOf(label) == "modal 11"; }, 3000) && !IsWindowVisible(dialog) &&
                IsWindowEnabled(form),
            "Close button: modal result 11, the form hides, the window is enabled again");
      PostMessageW(modal, BM_CLICK, 0, 0);
      // The first closing only hid the form, so the handle found earlier is still good and becomes
      // visible again.
      WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }, 3000);
      PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      // The count of "ok" presses is gone from the label by now: each action overwrites the text
      // with its own result.
      Check(WaitUntil([&] { return TextOf(label) == "modal 2"; }, 3000) && !IsWindowVisible(dialog),
            "close box on a modal form: modal result 2");
    }

    // The folder picker: its title, cancelling, picking a folder typed into it.
    HWND folder = Control(form, "&Folder");
    PostMessageW(folder, BM_CLICK, 0, 0);
    HWND picker = WaitForWindow(pid, L"#32770", true, 5000);
    if (Check(picker != nullptr, "the folder picker opens")) {
      Pause(500);
      SaveWindowBitmap(picker, screensFolder + "folder_picker.bmp");
      Check(TextOf(picker) == "Select Directory", "its title is \"Select Directory\" (got \"" + TextOf(picker) + "\")");
      PostMessageW(picker, WM_SYSCOMMAND, SC_CLOSE, 0);
      Check(WaitUntil([&] { return TextOf(label) == "folder cancelled"; }, 3000), "closing it changes nothing");
    }
    // Returns the first visible edit box at any depth of the picker, or null. EnumChildWindows is
    // used because Children would see only the direct children.
    auto nameBox = [](HWND folderDialog) {
      HWND name = nullptr;
      EnumChildWindows(
          folderDialog,
          [](HWND h, LPARAM p) -> BOOL {
            if ((ClassOf(h) == L"Edit" || ClassOf(h) == L"EDIT") && IsWindowVisible(h)) {
              *reinterpret_cast<HWND*>(p) = h;
              return FALSE;
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&name));
      return name;
    };
    PostMessageW(folder, BM_CLICK, 0, 0);
    picker = WaitForWindow(pid, L"#32770", true, 5000);
    if (picker) {
      Pause(500);
      HWND name = nameBox(picker);
      if (Check(name != nullptr, "the picker has a name box")) {
        // The system carries the string of WM_SETTEXT over to the other process. Sending it makes
        // sure the text is in place before the posted IDOK is handled.
        SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\windows"));
        PostMessageW(picker, WM_COMMAND, IDOK, 0);
        bool picked = WaitUntil([&] { return TextOf(label) == "folder C:\\windows"; }, 3000);
        Check(picked, "a folder typed in is handed back (got \"" + TextOf(label) + "\")");
      }
      // A picker that did not accept the text is still open; it is closed here so that the next
      // search does not find it.
      if (IsWindow(picker)) PostMessageW(picker, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    PostMessageW(folder, BM_CLICK, 0, 0);
    picker = WaitForWindow(pid, L"#32770", true, 5000);
    if (picker) {
      Pause(500);
      HWND name = nameBox(picker);
      Check(name && TextOf(name) == "C:\\windows", "the next opening starts with the picked folder as its name");
      PostMessageW(picker, WM_SYSCOMMAND, SC_CLOSE, 0);
      // The next box is searched for by the same class and process, so the picker has to be gone
      // first.
      WaitUntil([&] { return !IsWindow(picker); }, 3000);
    }

    // Another program's window in front when a box opens, as the install script's
    // console is when the thank-you box opens: the box comes to the front all the same.
    {
      // The window belongs to the driver, which makes it another program's window as far as the
      // probe is concerned. STATIC is a system class and needs no registration.
      HWND other = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 500, 300,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
      SetForegroundWindow(other);
      // Used in place of WaitUntil while the driver owns a window: its messages, activation among
      // them, are handled only if this thread dispatches them. Sixty rounds of 50 ms make about
      // three seconds, plus the time the condition takes.
      auto pumpUntil = [](const std::function<bool()>& condition) {
        for (int i = 0; i < 60; ++i) {
          MSG msg;
          while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
          if (condition()) return true;
          Sleep(50);
        }
        return false;
      };
      Check(pumpUntil([&] { return GetForegroundWindow() == other; }), "another program's window is in front");
      PostMessageW(raise, BM_CLICK, 0, 0);
      Check(pumpUntil([&] {
              HWND front = GetForegroundWindow();
              DWORD owner = 0;
              // The driver has no handle for the new box yet, so the foreground window is judged
              // by its process and class.
              GetWindowThreadProcessId(front, &owner);
              return owner == pid && ClassOf(front) == L"#32770";
            }),
            "the box that opens now is the foreground window, in front of it");
      box = WaitForWindow(pid, L"#32770", true, 2000);
      if (box) PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
      // Also ends at once when no box was found, because IsWindow is false for null.
      pumpUntil([&] { return !IsWindow(box); });
      DestroyWindow(other);
    }

    PostMessageW(raise, BM_CLICK, 0, 0);
    box = CheckDisplay(pid, "Unable to open file \"probe.txt\".", &ok, &abort);
    if (box) {
      // Comes last in this run, since it ends the process the other steps need.
      PostMessageW(abort, BM_CLICK, 0, 0);
      Check(app.WaitExit(5000) == 0, "Abort ends the program at once with exit code 0");
    }
  }
  {
    TProcess app;
    app.Start(probe, L"--raise-in-create");
    DWORD pid = app.info.dwProcessId;
    HWND ok = nullptr, abort = nullptr;
    HWND box = CheckDisplay(pid, "Raised while creating.", &ok, &abort);
    // Searched for without asking for visibility: the form must already exist while the display is
    // up, but still be hidden.
    HWND form = WaitForWindow(pid, L"TProbeForm", false, 1000);
    Check(form && !IsWindowVisible(form), "an error in OnCreate shows before the window is visible");
    if (box) {
      PostMessageW(ok, BM_CLICK, 0, 0);
      Check(WaitUntil([&] { return form && IsWindowVisible(form); }, 5000),
            "after OK the run goes on and the window shows");
    }
    // Posted even if an earlier check failed, so that the probe gets a chance to end by itself
    // before the destructor kills it.
    if (form) PostMessageW(form, WM_CLOSE, 0, 0);
    Check(app.WaitExit(5000) == 0, "closing the main window ends the probe with exit code 0");
  }
  {
    // An icon the system cannot read leaves the default icon; the program opens.
    TProcess app;
    app.Start(probe, L"--broken-icon");
    HWND form = WaitForWindow(app.info.dwProcessId, L"TIconForm", true, 15000);
    if (Check(form != nullptr, "a window whose icon cannot be read opens")) {
      HWND label = Label(form);
      Check(label && TextOf(label) == "default icon",
            "it shows the system's default icon (" + (label ? TextOf(label) : std::string("no label")) + ")");
      SaveWindowBitmap(form, screensFolder + "probe_broken_icon.bmp");
      PostMessageW(form, WM_CLOSE, 0, 0);
    }
    // If no window came up, nothing asked the probe to close; this then reports a failure after
    // five seconds and the destructor ends the process.
    Check(app.WaitExit(5000) == 0, "and it ends normally");
  }
  // A form that cannot be built is reported and ends the run before the loop.
  struct TCase {
    // A start-up flag and the exact message the display must show for it.
    const wchar_t* flag;
    const char* message;
  };
  const TCase cases[] = {
      {L"--missing-form", "The form description TMISSINGFORM of TMissingForm is missing from the executable."},
      {L"--bad-form", "Form description, line 5: Button.OnClick: TBadForm has no handler \"Unknown\"."},
  };
  for (const TCase& c : cases) {
    TProcess app;
    app.Start(probe, c.flag);
    HWND ok = nullptr, abort = nullptr;
    if (CheckDisplay(app.info.dwProcessId, c.message, &ok, &abort)) PostMessageW(ok, BM_CLICK, 0, 0);
    // The window is looked for only after the process has ended with code 0, so a limit of 0 is
    // enough.
    Check(app.WaitExit(5000) == 0 && !WaitForWindow(app.info.dwProcessId, L"TProbeForm", true, 0),
          Narrow(c.flag) + ": the program ends with exit code 0 and shows no window");
  }
}

}  // namespace e2e

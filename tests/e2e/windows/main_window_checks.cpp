// The main window as the user sees and works it: layout, texts, focus and keys, the
// About button's three looks, minimizing and the Close button.
#include <cmath>
#include <cstdio>

#include "tests/e2e/support/driver_util.h"
#include "e2e_checks.h"

namespace e2e {

namespace {

// One expected control. Class and position together identify it, and the remaining fields are then
// compared one by one.
struct TExpected {
  const wchar_t* cls;
  // Pixels in the form's client area, so the frame and the title bar do not count.
  int left, top, width, height;
  const char* text;
  // Hidden controls are listed as well: they must exist with the right size and text, yet not be
  // shown.
  bool visible;
};

// Every control of the window, by class, place and content.
const TExpected kControls[] = {
    {L"TListBox", 288, 152, 100, 80, "", false},
    {L"TImage", 16, 16, 100, 100, "", true},
    {L"TBitBtn", 88, 184, 75, 30, "&OK", true},
    {L"TBitBtn", 445, 184, 75, 30, "&Close", true},
    {L"TEdit", 88, 136, 432, 23, "H:\\Origin\\NHL 09", true},
    {L"TSpeedButton", 528, 136, 23, 22, "", true},
    {L"TEdit", 200, 192, 232, 23, ".Install_Menu.bat", false},
    {L"TBCButton", 128, 16, 423, 100, "About Tarvo Addons", true},
};

// Looks a control up by class and exact top-left corner, as several share a class. A control that
// has moved by one pixel is therefore reported as missing, not as misplaced. Null when none fits.
HWND FindControl(HWND form, const wchar_t* cls, int left, int top) {
  for (HWND h : Children(form)) {
    RECT r = RectInClient(h, form);
    if (ClassOf(h) == cls && r.left == left && r.top == top) return h;
  }
  return nullptr;
}

// Takes the green channel for the brightness, which is exact for neutral greys, where all three
// channels are equal.
int Grey(COLORREF c) { return GetGValue(c); }

// Each channel must be close by itself, so a tinted pixel fails even when its average fits. With
// the default tolerance, grey 0x68 (104) accepts 102 to 106.
bool Near(COLORREF c, int grey, int tolerance = 2) {
  return std::abs(GetRValue(c) - grey) <= tolerance && std::abs(GetGValue(c) - grey) <= tolerance &&
         std::abs(GetBValue(c) - grey) <= tolerance;
}

// The greys of one look, 0 to 255. The light is laid over band 1 for the inner line, with its
// opacity counted out of 255.
struct TLookColours {
  int band1, band2Top, band2Bottom;
  int light, lightOpacity;
};

// From the button's design table: band 1 is flat, band 2 runs top to bottom.
const TLookColours kNormal{0x68, 0x67, 0x47, 255, 100};
// Here the inner line comes to 118 + (255 - 118) * 100 / 255, rounded 172 or 0xAC, clearly lighter
// than the band.
const TLookColours kHover{0x76, 0x75, 0x51, 255, 100};
// The light is black in this look, so the inner line is darker than the band: 92 - 92 * 100 / 255,
// rounded 56 or 0x38.
const TLookColours kClicked{0x5C, 0x5B, 0x3E, 0, 100};

void CheckLook(HWND button, const TLookColours& look, const std::string& name) {
  RECT r;
  GetWindowRect(button, &r);
  int h = r.bottom - r.top, w = r.right - r.left;
  auto px = [&](int x, int y) { return ScreenPixel(r.left + x, r.top + y); };
  int split = int(std::lround(h * 0.35));
  Check(Near(px(0, 0), 0x18) && Near(px(w - 1, h - 1), 0x18) && Near(px(w / 2, 0), 0x18),
        name + ": 1-pixel border #181818");
  Check(Near(px(6, 5), look.band1) && Near(px(6, split - 1), look.band1),
        name + ": band 1 flat " + Hex(look.band1) + " (got " + Hex(Grey(px(6, 5))) + ")");
  auto band2 = [&](int y) {
    double t = double(y - split) / (h - split - 1);
    return int(std::lround(look.band2Top + (look.band2Bottom - look.band2Top) * t));
  };
  for (int y : {split, split + (h - split) / 2, h - 3}) {
    Check(Near(px(6, y), band2(y)), name + ": band 2 gradient at row " + std::to_string(y) + " is " + Hex(band2(y)) +
                                        " (got " + Hex(Grey(px(6, y))) + ")");
  }
  int lightTop = int(std::lround(look.band1 + (look.light - look.band1) * look.lightOpacity / 255.0));
  Check(Near(px(6, 1), lightTop) && Near(px(1, 6), lightTop),
        name + ": inner line " + Hex(lightTop) + " (got " + Hex(Grey(px(6, 1))) + ")");
  // The caption: white text with a dark shadow somewhere around the middle.
  bool white = false, dark = false;
  for (int y = h / 2 - 8; y <= h / 2 + 8; ++y) {
    for (int x = w / 2 - 60; x <= w / 2 + 60; ++x) {
      int g = Grey(px(x, y));
      white = white || g > 0xF0;
      dark = dark || g < 0x30;
    }
  }
  Check(white && dark, name + ": white caption with a dark shadow in the middle");
}

// Dark pixels of the OK button's caption, away from the glyph and the focus rectangle.
int CaptionInk(HWND button) {
  RECT r;
  GetWindowRect(button, &r);
  int ink = 0;
  for (int y = r.top + 6; y < r.bottom - 6; ++y) {
    // Each pixel darker than 80 adds one. On the 75 x 30 button this covers 29 columns and 18
    // rows. The absolute number means little; it is the difference between two calls that shows
    // the underline.
    for (int x = r.left + 38; x < r.right - 8; ++x) ink += Grey(ScreenPixel(x, y)) < 80;
  }
  return ink;
}

// A visible top-level window of the process other than the form and the application
// window: a dialog the form opened. Null when none came within the time.
HWND WaitForOtherWindow(DWORD pid, HWND form, DWORD milliseconds) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND w = GetTopWindow(nullptr); w && !found; w = GetWindow(w, GW_HWNDNEXT)) {
          DWORD owner = 0;
          GetWindowThreadProcessId(w, &owner);
          if (owner == pid && IsWindowVisible(w) && w != form && ClassOf(w) != L"TApplication") found = w;
        }
        return found != nullptr;
      },
      milliseconds);
  return found;
}

// Windows hides the keyboard cues until the keyboard is used; Wine's default shows them
// always. For the run, the prefix gets Windows' setting, and its own back afterwards.
struct TWindowsKeyboardCues {
  // Stays FALSE when the setting cannot be read, and is then what gets written back.
  BOOL saved = FALSE;
  TWindowsKeyboardCues() {
    // Has to come before the change below, or the user's own value would be lost.
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &saved, 0);
    // This setting takes its value in the pointer argument itself, so nullptr means FALSE. The
    // flags store it in the profile and announce it to running programs.
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
  }
  ~TWindowsKeyboardCues() {
    // The saved value is passed as the pointer, not its address, unlike in the reading call.
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<PVOID>(INT_PTR(saved)),
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
  }
};

}  // namespace

void MainWindowChecks(const std::string& screensFolder) {
  TWindowsKeyboardCues cues;
  TProcess app;
  if (!Check(app.Start(ProgramFolder() + L"TarvoMenu.exe", L""), "TarvoMenu.exe starts")) return;
  DWORD pid = app.info.dwProcessId;
  HWND form = WaitForWindow(pid, L"TForm1", true, 15000);
  if (!Check(form != nullptr, "the main window (TForm1) shows")) return;
  Pause(500);

  Check(TextOf(form) == "Install Tarvo Addons - 2. TARVO MENU 2020-2021", "caption: " + TextOf(form));
  RECT client;
  GetClientRect(form, &client);
  Check(client.right == 599 && client.bottom == 235,
        "client area 599 x 235 (got " + std::to_string(client.right) + " x " + std::to_string(client.bottom) + ")");
  RECT frame;
  GetWindowRect(form, &frame);
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  Check(std::abs(frame.left - (sw - w) / 2) <= 1 && std::abs(frame.top - (sh - h) / 2) <= 1,
        "centred on the screen (at " + std::to_string(frame.left) + "," + std::to_string(frame.top) + ")");
  LONG style = GetWindowLongW(form, GWL_STYLE);
  LONG exStyle = GetWindowLongW(form, GWL_EXSTYLE);
  Check((style & WS_SYSMENU) && (style & WS_MINIMIZEBOX) && !(style & WS_MAXIMIZEBOX) && !(style & WS_THICKFRAME) &&
            !(exStyle & WS_EX_CONTEXTHELP),
        "fixed frame with system menu and minimize box only");
  // Messages for the icon do not cross processes under Wine: look at the title bar.
  // The drawn 16-pixel image: a black player on the picture's light grey ground (E3).
  int iconDark = 0, iconGround = 0;
  for (int y = frame.top + 2; y < frame.top + 24; ++y) {
    for (int x = frame.left + 2; x < frame.left + 24; ++x) {
      const COLORREF c = ScreenPixel(x, y);
      iconDark += Grey(c) < 50;
      iconGround += Near(c, 0xE3);
    }
  }
  Check(iconDark > 25 && iconGround > 100, "the title bar shows the window's icon (" + std::to_string(iconDark) +
                                               " dark pixels, " + std::to_string(iconGround) + " of its ground)");
  HWND appWindow = WaitForWindow(pid, L"TApplication", false, 1000);
  Check(appWindow && TextOf(appWindow) == "TarvoMenu", "application window captioned with the title TarvoMenu");
  Check(appWindow && GetWindow(form, GW_OWNER) == appWindow && !(GetWindowLongW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW),
        "the application window, not the main window, owns the taskbar button");

  Check(Children(form).size() == 9, "nine child windows (got " + std::to_string(Children(form).size()) + ")");
  for (const TExpected& e : kControls) {
    HWND c = FindControl(form, e.cls, e.left, e.top);
    std::string name = Narrow(e.cls) + " at " + std::to_string(e.left) + "," + std::to_string(e.top);
    if (!Check(c != nullptr, name + " exists")) continue;
    RECT r = RectInClient(c, form);
    Check(r.right - r.left == e.width && r.bottom - r.top == e.height,
          name + " is " + std::to_string(e.width) + " x " + std::to_string(e.height));
    Check(TextOf(c) == e.text, name + " shows \"" + e.text + "\" (got \"" + TextOf(c) + "\")");
    Check((IsWindowVisible(c) != FALSE) == e.visible, name + (e.visible ? " is visible" : " is hidden"));
  }
  HWND list = FindControl(form, L"TListBox", 288, 152);
  if (list) {
    wchar_t item[64] = {};
    LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(item));
    Check(count == 1 && Narrow(item) == "menu.zip", "the payload list holds menu.zip");
    Check(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0) == 15, "list item height 15");
  }
  HWND label = FindControl(form, L"TLabel", 56, 143);
  if (Check(label != nullptr, "label at 56,143")) {
    RECT r = RectInClient(label, form);
    Check(TextOf(label) == "Dir:" && r.right - r.left >= 14 && r.right - r.left <= 24 && r.bottom - r.top >= 12 &&
              r.bottom - r.top <= 17,
          "label \"Dir:\" sized to its text (" + std::to_string(r.right - r.left) + " x " +
              std::to_string(r.bottom - r.top) + ")");
  }
  HWND image = FindControl(form, L"TImage", 16, 16);
  if (image) {
    RECT r;
    GetWindowRect(image, &r);
    int dark = 0, light = 0, between = 0;
    for (int y = 0; y < 100; y += 2) {
      for (int x = 0; x < 100; x += 2) {
        int g = Grey(ScreenPixel(r.left + x, r.top + y));
        if (g < 60) ++dark;
        else if (g > 200) ++light;
        else ++between;
      }
    }
    Check(dark > 300 && light > 1000 && between > 20, "the picture: dark pictogram on light grey, smoothed edges (" +
                                                          std::to_string(dark) + "/" + std::to_string(light) + "/" +
                                                          std::to_string(between) + ")");
  }

  HWND ok = FindControl(form, L"TBitBtn", 88, 184);
  HWND close = FindControl(form, L"TBitBtn", 445, 184);
  HWND edit = FindControl(form, L"TEdit", 88, 136);
  HWND about = FindControl(form, L"TBCButton", 128, 16);
  Check(WaitUntil([&] { return FocusOf(form) == ok; }, 2000), "the OK button has the focus at first");
  Key(ok, VK_TAB);
  Check(WaitUntil([&] { return FocusOf(form) == close; }, 2000), "Tab: Close");
  Pause(200);
  SaveWindowBitmap(form, screensFolder + "main_focus_close.bmp");
  Key(close, VK_TAB);
  Check(WaitUntil([&] { return FocusOf(form) == edit; }, 2000), "Tab: the folder box");
  HWND picker = FindControl(form, L"TSpeedButton", 528, 136);
  Key(edit, VK_TAB);
  Check(WaitUntil([&] { return FocusOf(form) == picker; }, 2000), "Tab: the folder picker");
  Pause(300);
  SaveWindowBitmap(form, screensFolder + "main_focus_picker.bmp");
  Key(picker, VK_TAB);
  Check(WaitUntil([&] { return FocusOf(form) == about; }, 2000), "Tab: the About button");
  Pause(300);
  SaveWindowBitmap(form, screensFolder + "main_focus_about.bmp");
  // With the focus on a drawn button, Enter is that button's: OK must not look default.
  Key(about, VK_TAB);
  Check(WaitUntil([&] { return FocusOf(form) == ok; }, 2000),
        "Tab: back to OK (hidden controls and the picture skipped)");
  Key(ok, VK_ESCAPE);
  Pause(300);
  Check(IsWindowVisible(form) && FocusOf(form) == ok, "Escape does nothing");
  // Screen readers name the folder box by the label that comes right before it.
  HWND dirLabel = FindControl(form, L"TLabel", 56, 143);
  Check(dirLabel && GetWindow(edit, GW_HWNDPREV) == dirLabel, "the label \"Dir:\" comes right before the folder box");

  // Space on the picker opens the folder dialog; Enter on the About button the About window.
  PostMessageW(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(picker), TRUE);
  WaitUntil([&] { return FocusOf(form) == picker; }, 2000);
  Key(picker, VK_SPACE);
  HWND folderDialog = WaitForOtherWindow(pid, form, 10000);
  if (Check(folderDialog != nullptr, "Space on the picker opens the folder dialog")) {
    PostMessageW(folderDialog, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(folderDialog, WM_CLOSE, 0, 0);
    Check(WaitUntil([&] { return !IsWindow(folderDialog) || !IsWindowVisible(folderDialog); }, 10000),
          "the folder dialog closes again");
    WaitUntil([&] { return IsWindowEnabled(form) != FALSE; }, 5000);
  }
  PostMessageW(form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(about), TRUE);
  WaitUntil([&] { return FocusOf(form) == about; }, 2000);
  Key(about, VK_RETURN);
  HWND aboutWindow = WaitForWindow(pid, L"TOAddonechForm", true, 10000);
  if (Check(aboutWindow != nullptr, "Enter on the About button opens the About window")) {
    PostMessageW(aboutWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    WaitUntil([&] { return !IsWindowVisible(aboutWindow) && IsWindowEnabled(form); }, 5000);
  }
  Check(WaitUntil([&] { return IsWindowEnabled(form) != FALSE; }, 5000), "the main window is usable again");

  // The About button: normal, hover, clicked, released (hover), left (normal).
  RECT ab;
  GetWindowRect(about, &ab);
  // The pointer may start over the button; leaving is noticed on the next poll.
  MoveMouse(5, 5);
  Pause(1000);
  CheckLook(about, kNormal, "normal look");
  SaveWindowBitmap(form, screensFolder + "main_normal.bmp");
  MoveMouse(ab.left + 30, ab.top + 50);
  Pause(400);
  CheckLook(about, kHover, "hover look");
  SaveWindowBitmap(form, screensFolder + "main_hover.bmp");
  MouseButton(true);
  Pause(400);
  CheckLook(about, kClicked, "clicked look");
  SaveWindowBitmap(form, screensFolder + "main_clicked.bmp");
  MouseButton(false);
  Pause(400);
  // Once the About window exists the click opens it; close it to see the button again.
  if (HWND aboutForm = WaitForWindow(pid, L"TOAddonechForm", true, 300)) {
    PostMessageW(aboutForm, WM_SYSCOMMAND, SC_CLOSE, 0);
    WaitUntil([&] { return !IsWindowVisible(aboutForm); }, 3000);
    Pause(300);
  }
  CheckLook(about, kHover, "released: hover look again");
  MoveMouse(5, 5);
  Pause(1000);
  CheckLook(about, kNormal, "pointer gone: normal look again");

  // Minimizing takes the window to the taskbar button; restoring brings it back.
  PostMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // The application window follows the form a moment later; under load, several.
  Check(WaitUntil([&] { return !IsWindowVisible(form) && IsIconic(appWindow); }, 10000), "minimize hides the window");
  PostMessageW(appWindow, WM_SYSCOMMAND, SC_RESTORE, 0);
  Check(WaitUntil([&] { return IsWindowVisible(form) != FALSE; }, 10000), "restore shows it again");

  // A double-click in the folder box selects a word there.
  RECT er;
  GetWindowRect(edit, &er);
  SendMessageW(edit, EM_SETSEL, 0, 0);  // no selection before the click
  BringToFront(form, 10000);
  DoubleClick(er.left + 40, (er.top + er.bottom) / 2);
  DWORD selection = 0;
  WaitUntil(
      [&] {
        selection = DWORD(SendMessageW(edit, EM_GETSEL, 0, 0));
        return HIWORD(selection) > LOWORD(selection) + 1;
      },
      5000);
  Check(HIWORD(selection) > LOWORD(selection) + 1, "a double-click on a word of the folder box selects it (" +
                                                       std::to_string(LOWORD(selection)) + "-" +
                                                       std::to_string(HIWORD(selection)) + ")");

  // Keyboard cues: the buttons' access keys show only while Alt is down, as on the system's controls.
  Pause(300);
  int hiddenInk = CaptionInk(ok);
  Check((SendMessageW(form, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0, "before Alt the window hides access keys");
  HoldKey(VK_MENU, true);
  Check(WaitUntil([&] { return !(SendMessageW(form, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL); }, 2000),
        "Alt brings the access keys out");
  Pause(400);
  int shownInk = CaptionInk(ok);
  SaveWindowBitmap(form, screensFolder + "main_alt_down.bmp");
  // Another key before Alt comes up, so that releasing Alt does not enter the menu.
  HoldKey(VK_SHIFT, true);
  HoldKey(VK_SHIFT, false);
  HoldKey(VK_MENU, false);
  Check(shownInk >= hiddenInk + 4, "the OK button draws its caption without underline before Alt, with it after (" +
                                       std::to_string(hiddenInk) + " -> " + std::to_string(shownInk) + " dark pixels)");

  PostMessageW(close, BM_CLICK, 0, 0);
  Check(app.WaitExit(5000) == 0, "the Close button ends the program with exit code 0");
}

// Each way of closing ends the process, so every one gets a run of its own.
void ClosingChecks() {
  {
    TProcess app;
    app.Start(ProgramFolder() + L"TarvoMenu.exe", L"");
    HWND form = WaitForWindow(app.info.dwProcessId, L"TForm1", true, 15000);
    if (Check(form != nullptr, "started for the close box")) {
      // What a click on the close box sends.
      PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
      Check(app.WaitExit(5000) == 0, "the close box ends the program with exit code 0");
    }
  }
  {
    // A renamed copy shows its own name as the title.
    std::wstring copy = ProgramFolder() + L"Renamed Menu.exe";
    // FALSE lets the copy replace one left behind by an earlier run.
    CopyFileW((ProgramFolder() + L"TarvoMenu.exe").c_str(), copy.c_str(), FALSE);
    TProcess app;
    app.Start(copy, L"");
    HWND form = WaitForWindow(app.info.dwProcessId, L"TForm1", true, 15000);
    HWND appWindow = WaitForWindow(app.info.dwProcessId, L"TApplication", false, 1000);
    // The title is the file name without its extension: "Renamed Menu.exe" becomes "Renamed Menu".
    Check(appWindow && TextOf(appWindow) == "Renamed Menu", "a renamed executable is titled by its new name");
    if (Check(form != nullptr, "started for Alt+F4")) {
      // The key combination is real input and would otherwise close whatever window happens to be
      // in front.
      BringToFront(form, 10000);
      AltKey(VK_F4);
      Check(app.WaitExit(5000) == 0, "Alt+F4 ends the program with exit code 0");
    }
    // The file of a running program cannot be deleted, so the process is ended first, whether or
    // not the checks above succeeded.
    app.Kill();
    DeleteFileW(copy.c_str());
  }
  {
    TProcess app;
    app.Start(ProgramFolder() + L"TarvoMenu.exe", L"");
    HWND form = WaitForWindow(app.info.dwProcessId, L"TForm1", true, 15000);
    if (Check(form != nullptr, "started for Alt+C")) {
      BringToFront(form, 10000);
      AltKey('C');
      // The letter comes from the caption "&Close". The exit shows that the access key works
      // although the focus is not on that button at the start.
      Check(app.WaitExit(5000) == 0, "Alt+C (the Close button's access key) ends the program with exit code 0");
    }
  }
}

namespace {

// The system's larger text size, as the player sets it: every system font scaled, the
// dialog font among them. Undone when it goes.
struct TTextSize {
  NONCLIENTMETRICSW saved{};
  explicit TTextSize(int percent) {
    saved.cbSize = sizeof saved;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved, &saved, 0);
    NONCLIENTMETRICSW scaled = saved;
    for (LOGFONTW* font : {&scaled.lfCaptionFont, &scaled.lfSmCaptionFont, &scaled.lfMenuFont, &scaled.lfStatusFont,
                           &scaled.lfMessageFont})
      font->lfHeight = font->lfHeight * percent / 100;
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof scaled, &scaled, SPIF_SENDCHANGE);
  }
  ~TTextSize() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved, &saved, SPIF_SENDCHANGE); }
};

// The lowest screen row of the rectangle that holds dark ink, or -1.
int LowestInk(const RECT& r) {
  for (int y = r.bottom - 1; y >= r.top; --y)
    for (int x = r.left; x < r.right; ++x)
      if (Grey(ScreenPixel(x, y)) < 100) return y;
  return -1;
}

RECT ClientOnScreen(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

// The main window and a box at 150 % and 200 % text size: the controls keep the sizes
// they are designed with, and no text is cut.
void TextSizeChecks(const std::string& screensFolder) {
  for (int percent : {150, 200}) {
    const std::string size = std::to_string(percent) + " %";
    TTextSize text(percent);
    TProcess app;
    if (!Check(app.Start(ProgramFolder() + L"TarvoMenu.exe", L""), "TarvoMenu.exe starts at " + size)) return;
    const DWORD pid = app.info.dwProcessId;
    HWND form = WaitForWindow(pid, L"TForm1", true, 15000);
    if (!Check(form != nullptr, "the main window shows at " + size)) return;
    Pause(800);
    SaveWindowBitmap(form, screensFolder + "main_text_" + std::to_string(percent) + ".bmp");
    HWND edit = FindControl(form, L"TEdit", 88, 136);
    HWND label = FindControl(form, L"TLabel", 56, 143);
    HWND ok = FindControl(form, L"TBitBtn", 88, 184);
    if (!Check(edit && label && ok, "the folder box, its label and OK are at their places at " + size)) return;
    const RECT editRect = RectInClient(edit, form), labelRect = RectInClient(label, form),
               okRect = RectInClient(ok, form);
    Check(editRect.right - editRect.left == 432 && editRect.bottom - editRect.top == 23 &&
              okRect.right - okRect.left == 75 && okRect.bottom - okRect.top == 30,
          "the folder box and OK keep their designed sizes at " + size);
    Check(labelRect.right <= editRect.left && labelRect.left == 56,
          "\"Dir:\" ends before the folder box (" + std::to_string(labelRect.left) + ".." +
              std::to_string(labelRect.right) + ") at " + size);
    // "Origin" has a descender: cut off, its ink would reach the box's last row.
    const RECT inside = ClientOnScreen(edit);
    const int lowest = LowestInk(inside);
    Check(lowest >= inside.top && lowest < inside.bottom - 1,
          "the folder text is whole, the box's last row clear (ink down to " + std::to_string(lowest - inside.top) +
              " of " + std::to_string(inside.bottom - inside.top) + ") at " + size);
    // A box sizes itself to the text: the missing-folder warning.
    const std::wstring missing = L"C:\\No such game";
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(missing.c_str()));
    PostMessageW(ok, BM_CLICK, 0, 0);
    HWND box = WaitForOtherWindow(pid, form, 20000);
    if (Check(box != nullptr, "the missing-folder box shows at " + size)) {
      Pause(500);
      SaveWindowBitmap(box, screensFolder + "box_text_" + std::to_string(percent) + ".bmp");
      // Its one line of text is as tall as the dialog font's lines: the button holds one
      // with room above and below.
      int lineHeight = 0;
      HWND button = nullptr;
      for (HWND c : Children(box)) {
        const RECT r = RectInClient(c, box);
        if (ClassOf(c) == L"Button") button = c;
        else if (TextOf(c).find("not exist!") != std::string::npos) lineHeight = r.bottom - r.top;
      }
      if (Check(button && lineHeight > 0, "the box has its text and its button at " + size)) {
        const RECT r = RectInClient(button, box);
        Check(r.bottom - r.top >= lineHeight + 6 && r.right - r.left >= 75,
              "the box's button (" + std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top) +
                  ") holds a line of " + std::to_string(lineHeight) + " at " + size);
        PostMessageW(button, BM_CLICK, 0, 0);
      }
      WaitUntil([&] { return !IsWindow(box); }, 5000);
    }
    PostMessageW(form, WM_CLOSE, 0, 0);
    app.WaitExit(10000);
  }
}

}  // namespace e2e

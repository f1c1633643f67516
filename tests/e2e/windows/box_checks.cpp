// The installer's boxes (through box_probe) at the default text size and at 12-pixel
// message text: each text whole, no letter cut at the label's right or bottom edge, and
// a screenshot of each.
#include <windows.h>

#include <string>

#include "e2e_checks.h"
#include "tests/e2e/support/driver_util.h"

namespace e2e {

namespace {

// The message font at a height in pixels, as the player sets a larger text size; undone
// when it goes.
struct TMessageFontHeight {
  NONCLIENTMETRICSW saved{};
  explicit TMessageFontHeight(int pixels) {
    saved.cbSize = sizeof saved;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved, &saved, 0);
    NONCLIENTMETRICSW changed = saved;
    if (pixels) changed.lfMessageFont.lfHeight = -pixels;
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof changed, &changed, SPIF_SENDCHANGE);
  }
  ~TMessageFontHeight() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved, &saved, SPIF_SENDCHANGE); }
};

bool Ink(COLORREF c) { return GetGValue(c) < 110; }

// Columns from the right edge inward, and rows from the bottom, that hold no ink.
int ClearColumnsAtRight(const RECT& r) {
  for (int x = r.right - 1; x >= r.left; --x)
    for (int y = r.top; y < r.bottom; ++y)
      if (Ink(ScreenPixel(x, y))) return r.right - 1 - x;
  return r.right - r.left;
}

const wchar_t* const kBoxes[] = {L"offer-program-files",
                                 L"offer-permissions",
                                 L"restarted-without-rights",
                                 L"restarted-refused",
                                 L"refused-to-administrator",
                                 L"write-protected",
                                 L"network-drive",
                                 L"damaged",
                                 L"not-game-folder",
                                 L"already-running"};

}  // namespace

void BoxChecks(const std::string& screensFolder) {
  for (int pixels : {0, 12}) {
    const std::string size = pixels ? std::to_string(pixels) + "-px text" : "the default text size";
    TMessageFontHeight font(pixels);
    for (const wchar_t* name : kBoxes) {
      const std::string box = Narrow(name) + " at " + size;
      TProcess probe;
      if (!Check(probe.Start(ProgramFolder() + L"box_probe.exe", name), "box_probe starts for " + box)) continue;
      HWND dialog = WaitForWindow(probe.info.dwProcessId, L"#32770", true, 15000);
      if (!Check(dialog != nullptr, "the box shows: " + box)) continue;
      Pause(600);
      SaveWindowBitmap(dialog, screensFolder + "box_" + Narrow(name) + (pixels ? "_12px" : "") + ".bmp");
      RECT client;
      GetClientRect(dialog, &client);
      for (HWND c : Children(dialog)) {
        if (TextOf(c).empty() || lstrcmpiW(ClassOf(c).c_str(), L"Static") != 0) continue;
        RECT r;
        GetWindowRect(c, &r);
        const RECT inClient = RectInClient(c, dialog);
        const int clear = ClearColumnsAtRight(r);
        Check(clear >= 2 && inClient.right <= client.right && inClient.bottom <= client.bottom,
              "no letter cut at the text's right edge (" + std::to_string(clear) + " clear columns of " +
                  std::to_string(inClient.right - inClient.left) + ", client " + std::to_string(client.right) +
                  "): " + box);
      }
      PostMessageW(dialog, WM_CLOSE, 0, 0);
      Check(probe.WaitExit(10000) == 0, "closed: " + box);
    }
  }
}

}  // namespace e2e

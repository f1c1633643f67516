#pragma once
// Where windows open, how a form's controls fit a client area smaller than designed and
// how large their text may be: plain arithmetic, apart from the system calls that give
// the monitors and measure fonts.
#include <cstddef>
#include <vector>

namespace gui {

struct TRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const TRect&) const = default;
};

// A monitor's whole area and its work area (without the taskbar), in screen coordinates.
struct TMonitorArea {
  TRect monitor;
  TRect work;
};

// The rectangle moved, and shrunk only where moving is not enough, so that all of it
// lies inside the area: the close box and the buttons stay reachable.
TRect FitInto(const TRect& window, const TRect& area);

// The monitor a rectangle is on, as the system decides it: the one it overlaps most,
// else the nearest. An index into monitors, which must not be empty.
size_t MonitorOf(const TRect& rect, const std::vector<TMonitorArea>& monitors);

// A window at its designed place opens on its owner's monitor: where the place lies on
// another monitor, the window keeps its offset from that monitor's corner on the owner's.
// Then it is fitted into the owner's monitor's work area.
TRect PlaceOnOwnersMonitor(const TRect& window, const TRect& owner, const std::vector<TMonitorArea>& monitors);

// A window of that size centred on its owner's monitor, fitted into its work area.
TRect CentreOnOwnersMonitor(int width, int height, const TRect& owner, const std::vector<TMonitorArea>& monitors);

// The controls' rectangles in a client area smaller than designed (a window fitted into
// a small or scaled screen), so that none is cut: the largest control (the view) gives up
// the missing room, what lies right of it or below it moves back by as much, and anything
// still past the edge moves inside. In a client area as large as designed, or larger,
// every control keeps its designed place.
std::vector<TRect> FitControls(const std::vector<TRect>& designed, int designedWidth, int designedHeight,
                               int clientWidth, int clientHeight);

// The font height (a LOGFONT's lfHeight: negative for the characters' height, positive
// for the cell's) to try for text whose lines, at lfHeight, are lineHeight pixels tall,
// so that they are at most maxLineHeight: unchanged where they fit, else scaled down,
// never to less than one pixel. The larger text sizes of the system make the lines of
// its dialog font too tall for controls of a designed size.
int FittedFontHeight(int lfHeight, int lineHeight, int maxLineHeight);

}  // namespace gui

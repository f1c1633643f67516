/*
 * Works out window and control positions in integer arithmetic, with no system calls and no state
 * kept between calls. The two functions that open a window on its owner's monitor pick that
 * monitor with MonitorOf, compute a wanted place and let FitInto have the last word. FitControls
 * and FittedFontHeight stand apart: they shrink a form's layout and its font to the room there is.
 */
#include "gui/placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace gui {

namespace {

TRect Moved(const TRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// Rectangles that miss each other give a negative side. Both sides are tested, since two negatives
// would multiply to a positive area.
int64_t OverlapArea(const TRect& a, const TRect& b) {
  const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance between the two rectangles' nearest points; 0 where they touch.
int64_t Distance(const TRect& a, const TRect& b) {
  const int64_t dx = std::max({0, b.left - a.right, a.left - b.right});
  const int64_t dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

}  // namespace

TRect FitInto(const TRect& window, const TRect& area) {
  const int w = std::min(window.Width(), area.Width());
  const int h = std::min(window.Height(), area.Height());
  // The size is cut to the area first, so the upper bound never falls below the lower one, as
  // std::clamp requires.
  const int x = std::clamp(window.left, area.left, area.right - w);
  const int y = std::clamp(window.top, area.top, area.bottom - h);
  return {x, y, x + w, y + h};
}

size_t MonitorOf(const TRect& rect, const std::vector<TMonitorArea>& monitors) {
  size_t best = 0;
  int64_t bestOverlap = -1, bestDistance = INT64_MAX;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const int64_t overlap = OverlapArea(rect, monitors[i].monitor);
    const int64_t distance = Distance(rect, monitors[i].monitor);
    // Starting from -1, the first monitor is always taken; after that, distance counts only while
    // no overlap has been found. On a tie the earlier monitor stays.
    if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
      best = i;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  return best;
}

TRect PlaceOnOwnersMonitor(const TRect& window, const TRect& owner, const std::vector<TMonitorArea>& monitors) {
  const TMonitorArea& target = monitors[MonitorOf(owner, monitors)];
  const TMonitorArea& current = monitors[MonitorOf(window, monitors)];
  const TRect moved =
      Moved(window, target.monitor.left - current.monitor.left, target.monitor.top - current.monitor.top);
  return FitInto(moved, target.work);
}

TRect CentreOnOwnersMonitor(int width, int height, const TRect& owner, const std::vector<TMonitorArea>& monitors) {
  // Centred on the whole monitor, so the taskbar moves the window only where it would stick out of
  // the work area.
  const TRect& screen = monitors[MonitorOf(owner, monitors)].monitor;
  const int x = screen.left + (screen.Width() - width) / 2;
  const int y = screen.top + (screen.Height() - height) / 2;
  return FitInto({x, y, x + width, y + height}, monitors[MonitorOf(owner, monitors)].work);
}

std::vector<TRect> FitControls(const std::vector<TRect>& designed, int designedWidth, int designedHeight,
                               int clientWidth, int clientHeight) {
  std::vector<TRect> fitted = designed;
  const int shortX = std::max(0, designedWidth - clientWidth);
  const int shortY = std::max(0, designedHeight - clientHeight);
  if (designed.empty() || (shortX == 0 && shortY == 0)) return fitted;
  const auto area = [](const TRect& r) { return int64_t(r.Width()) * r.Height(); };
  const size_t view = size_t(std::max_element(designed.begin(), designed.end(),
                                              [&](const TRect& a, const TRect& b) { return area(a) < area(b); }) -
                             designed.begin());
  const TRect& v = designed[view];
  for (size_t i = 0; i < fitted.size(); ++i) {
    TRect& r = fitted[i];
    if (i == view) {
      r.right -= std::min(shortX, r.Width());
      r.bottom -= std::min(shortY, r.Height());
      continue;
    }
    // Compared with the view's designed edges, not its shrunk ones. With 400 designed and 360
    // available, a view from 10 to 300 now ends at 260, and a button from 310 to 390 moves to 270
    // to 350.
    r = Moved(r, r.left >= v.right ? -std::min(shortX, r.left) : 0, r.top >= v.bottom ? -std::min(shortY, r.top) : 0);
    r = Moved(r, -std::clamp(r.right - clientWidth, 0, std::max(0, r.left)),
              -std::clamp(r.bottom - clientHeight, 0, std::max(0, r.top)));
  }
  return fitted;
}

int FittedFontHeight(int lfHeight, int lineHeight, int maxLineHeight) {
  if (lineHeight <= maxLineHeight || lineHeight <= 0 || lfHeight == 0) return lfHeight;
  // Multiplied before dividing to keep precision: -16 with 20-pixel lines and 15 allowed gives 16
  // * 15 / 20 = 12, returned as -12.
  const int magnitude = std::max(1, std::abs(lfHeight) * maxLineHeight / lineHeight);
  return lfHeight < 0 ? -magnitude : magnitude;
}

}  // namespace gui

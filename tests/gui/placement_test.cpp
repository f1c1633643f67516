// Where windows open on one or several monitors, and how a fitted form's controls share
// a client area smaller than designed.
#include "gui/placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace gui {
void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ")";
}
}  // namespace gui

namespace {

using gui::TMonitorArea;
using gui::TRect;

TRect At(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
// A monitor with its taskbar along the bottom edge.
TMonitorArea Monitor(int x, int y, int w, int h, int taskbar = 40) {
  return {At(x, y, w, h), At(x, y, w, h - taskbar)};
}

// The primary at 0,0 and a second one in each direction, of another size.
const TMonitorArea kPrimary = Monitor(0, 0, 1920, 1080);
const TMonitorArea kRight = Monitor(1920, 0, 1280, 1024);
const TMonitorArea kLeft = Monitor(-1600, 200, 1600, 900);
const TMonitorArea kAbove = Monitor(0, -768, 1366, 768);

// The About window at its designed place 256,145 (1112 x 575 with its frame).
const TRect kAbout = At(256, 145, 1112, 575);

TEST(Placement, DesignedPlaceGoesToTheOwnersMonitor) {
  const struct {
    const char* layout;
    std::vector<TMonitorArea> monitors;
    TRect owner;
    TRect expected;
  } cases[] = {
      {"one monitor", {kPrimary}, At(660, 400, 605, 264), kAbout},
      {"owner on the primary", {kPrimary, kRight}, At(660, 400, 605, 264), kAbout},
      // Same offset from the second monitor's corner; it fits there.
      {"owner on the right", {kPrimary, kRight}, At(2200, 300, 605, 264), At(1920 + 168, 145, 1112, 575)},
      // Moved in from the right edge of the 1600-wide monitor, which lies at negative x.
      {"owner on the left", {kPrimary, kLeft}, At(-1200, 500, 605, 264), At(-1600 + 256, 200 + 145, 1112, 575)},
      // 1366 wide: moved in from the right edge.
      {"owner above", {kPrimary, kAbove}, At(100, -600, 605, 264), At(254, -768 + 145, 1112, 575)},
      // Owner across both: the monitor with the larger part of it.
      {"owner mostly on the right", {kPrimary, kRight}, At(1800, 300, 605, 264), At(1920 + 168, 145, 1112, 575)},
      {"owner mostly on the primary", {kPrimary, kRight}, At(1500, 300, 605, 264), kAbout},
      // Owner off every monitor (a window dragged away): the nearest one.
      {"owner off screen, nearest right", {kPrimary, kRight}, At(3400, 1100, 100, 100), At(1920 + 168, 145, 1112, 575)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    EXPECT_EQ(gui::PlaceOnOwnersMonitor(kAbout, c.owner, c.monitors), c.expected);
  }
}

// A window placed on the second monitor before, whose owner is now on the primary, comes
// back; one that is where its owner is stays put.
TEST(Placement, WindowFollowsItsOwnerBack) {
  const std::vector<TMonitorArea> monitors{kPrimary, kRight};
  const TRect onRight = At(1920 + 100, 50, 600, 400);
  EXPECT_EQ(gui::PlaceOnOwnersMonitor(onRight, At(700, 400, 605, 264), monitors), At(100, 50, 600, 400));
  EXPECT_EQ(gui::PlaceOnOwnersMonitor(onRight, At(2000, 400, 605, 264), monitors), onRight);
}

TEST(Placement, BoxesAreCentredOnTheOwnersMonitor) {
  const std::vector<TMonitorArea> monitors{kPrimary, kRight, kLeft};
  EXPECT_EQ(gui::CentreOnOwnersMonitor(400, 160, At(700, 400, 605, 264), monitors), At(760, 460, 400, 160));
  EXPECT_EQ(gui::CentreOnOwnersMonitor(400, 160, At(2300, 100, 605, 264), monitors), At(1920 + 440, 432, 400, 160));
  EXPECT_EQ(gui::CentreOnOwnersMonitor(400, 160, At(-900, 700, 605, 264), monitors),
            At(-1600 + 600, 200 + 370, 400, 160));
  // Taller than the work area: from its top, as tall as it.
  EXPECT_EQ(gui::CentreOnOwnersMonitor(400, 2000, At(700, 400, 605, 264), monitors), At(760, 0, 400, 1040));
}

TEST(Placement, FitIntoMovesBeforeItShrinks) {
  const TRect work = At(0, 0, 1024, 560);
  EXPECT_EQ(gui::FitInto(At(10, 10, 500, 300), work), At(10, 10, 500, 300));
  EXPECT_EQ(gui::FitInto(At(800, 400, 500, 300), work), At(524, 260, 500, 300));
  EXPECT_EQ(gui::FitInto(At(-50, -20, 500, 300), work), At(0, 0, 500, 300));
  EXPECT_EQ(gui::FitInto(kAbout, work), At(0, 0, 1024, 560));
}

// The About window's view (8,8 1072 x 466) and Close button (480,488 75 x 30) in its
// 1096 x 536 client area, and in the client areas it gets when fitted into smaller work
// areas: 1600 x 900 at 150 % and 1920 x 1080 at 200 % show a program that is not
// DPI-aware 1067 x 600 and 960 x 540.
TEST(Placement, FittedControlsShareTheSmallerClientArea) {
  const std::vector<TRect> designed{At(8, 8, 1072, 466), At(480, 488, 75, 30)};
  const struct {
    const char* screen;
    int width, height;
    std::vector<TRect> expected;
  } cases[] = {
      {"as designed", 1096, 536, designed},
      {"larger", 1400, 800, designed},
      {"1067 x 600", 1051, 521, {At(8, 8, 1027, 451), At(480, 473, 75, 30)}},
      {"960 x 540", 944, 461, {At(8, 8, 920, 391), At(480, 413, 75, 30)}},
      // Narrower than the button's designed place: it moves in from the right edge.
      {"tiny", 300, 200, {At(8, 8, 276, 130), At(225, 152, 75, 30)}},
      // Smaller than any control: nothing goes past the left or top edge.
      {"nothing", 20, 10, {At(8, 8, 0, 0), At(0, 0, 75, 30)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const std::vector<TRect> fitted = gui::FitControls(designed, 1096, 536, c.width, c.height);
    EXPECT_EQ(fitted, c.expected);
    for (const TRect& r : fitted) {
      EXPECT_GE(r.left, 0);
      EXPECT_GE(r.top, 0);
      if (c.width >= 75 + 8 && c.height >= 30 + 8) {
        EXPECT_LE(r.right, c.width);
        EXPECT_LE(r.bottom, c.height);
      }
    }
  }
}

// A control right of the view moves left with the missing room, one below it moves up,
// one beside the view's top-left stays.
TEST(Placement, ControlsBeyondTheViewMoveWithIt) {
  const std::vector<TRect> designed{At(10, 10, 300, 200), At(320, 10, 60, 20), At(10, 220, 60, 20),
                                    At(320, 220, 60, 20)};
  EXPECT_EQ(gui::FitControls(designed, 400, 250, 350, 230),
            (std::vector<TRect>{At(10, 10, 250, 180), At(270, 10, 60, 20), At(10, 200, 60, 20), At(270, 200, 60, 20)}));
}

// The dialog font at the system's text sizes, for controls whose lines hold 17 pixels.
TEST(Placement, FontsShrinkOnlyWhereTheirLinesDoNotFit) {
  const struct {
    const char* size;
    int lfHeight, lineHeight, maxLineHeight, expected;
  } cases[] = {
      {"100 %", -11, 13, 17, -11},           {"125 %, just fits", -14, 17, 17, -14},
      {"150 %", -17, 21, 17, -13},           {"200 %", -22, 27, 17, -13},
      {"cell height given", 26, 27, 17, 16}, {"no room at all: one pixel", -22, 27, 0, -1},
      {"no metrics", -11, 0, 17, -11},       {"the system's default size", 0, 13, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(gui::FittedFontHeight(c.lfHeight, c.lineHeight, c.maxLineHeight), c.expected);
  }
}

}  // namespace

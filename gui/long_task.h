#pragma once
// A long task on the GUI thread that takes no input while it runs (the install's writes):
// what a player and the system should see meanwhile, and how it ends.
#include <cstdint>
#include <string>

#include "gui/guards.h"

struct ITaskbarList3;

namespace gui {

// For its lifetime: the end of the session (shutdown, sign-out) is refused with the
// reason, which the system shows in its list of programs that block; the pointer is the
// wait cursor over the program's windows; the taskbar button shows the progress, of
// unknown length until Progress tells it.
class TLongTask {
public:
  explicit TLongTask(const std::string& reason);
  ~TLongTask();
  TLongTask(const TLongTask&) = delete;
  TLongTask& operator=(const TLongTask&) = delete;

  // Cheap to call often: the taskbar hears only of a change.
  void Progress(uint64_t done, uint64_t total);

private:
  HWND reasonWindow_ = nullptr;
  TComPtr<ITaskbarList3> taskbar_;
  uint64_t shownDone_ = UINT64_MAX, shownTotal_ = UINT64_MAX;
};

// For its lifetime the taskbar button shows the error state (a full red bar): while the
// box that reports a failure is open, so that a player who looks away sees it ended badly.
class TTaskbarError {
public:
  TTaskbarError();
  ~TTaskbarError();
  TTaskbarError(const TTaskbarError&) = delete;
  TTaskbarError& operator=(const TTaskbarError&) = delete;

private:
  TComPtr<ITaskbarList3> taskbar_;
};

// For its lifetime no control of the program's forms acts on the player: clicks, keys
// and wheel turns meant for them are taken from the queue and dropped, and a control's
// click event (from another program or a screen reader's action) runs no handler.
// Painting, timers and what the system sends go on, and so do boxes and dialogs, which
// are no forms. Nested ones are counted.
class TControlsAtRest {
public:
  TControlsAtRest();
  ~TControlsAtRest();
  TControlsAtRest(const TControlsAtRest&) = delete;
  TControlsAtRest& operator=(const TControlsAtRest&) = delete;
};

}  // namespace gui

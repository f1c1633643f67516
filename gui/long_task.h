#pragma once
// A long task on the GUI thread that takes no input while it runs (the install's writes):
// what a player and the system should see meanwhile.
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

}  // namespace gui

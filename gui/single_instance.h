#pragma once
// One running instance of the program in the player's session, held by a named mutex.
#include <windows.h>

#include <string>

namespace gui {

class TSingleInstance {
public:
  // "Local\NAME": one lock per sign-in session, whatever the executable is called.
  explicit TSingleInstance(const std::string& name);
  ~TSingleInstance();
  TSingleInstance(const TSingleInstance&) = delete;
  TSingleInstance& operator=(const TSingleInstance&) = delete;

  // True once this is the only instance: at once, or after waiting up to waitMs for the
  // running one to end. Also true when the lock itself cannot be had for another reason
  // than a running instance: a broken lock must not keep the program from starting.
  bool Acquire(DWORD waitMs);
  // Marks the window that a later start brings forward (the application window, whose
  // last active popup is the main window, the About window or a box).
  void Publish(HWND window);
  // Restores the running instance's window where it is minimized and brings its last
  // active popup to the front; false when no running instance's window is found or it
  // did not come to the front.
  bool BringRunningForward() const;
  // True when Acquire met a lock this program may not even open: that of an instance
  // running as administrator, whose windows refuse this one's requests.
  bool RunningHasMoreRights() const { return refused_; }

private:
  std::wstring name_;
  HANDLE mutex_ = nullptr;
  bool owned_ = false;
  bool refused_ = false;
  HWND published_ = nullptr;
};

}  // namespace gui

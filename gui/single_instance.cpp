#include "gui/single_instance.h"

#include "rtl/wide_win32.h"

namespace gui {

namespace {

constexpr int kShowWaitMs = 3000;

// The window of the running instance that the player last worked in, once it shows: its
// last active popup, else a visible, enabled window the application window owns (the
// system forgets the popup when the windows were hidden by a minimize). Null meanwhile.
HWND FrontWindowOf(HWND application) {
  if (IsIconic(application)) return nullptr;
  HWND front = GetLastActivePopup(application);
  if (front && front != application && IsWindowVisible(front)) return front;
  struct TSearch {
    HWND owner;
    HWND found;
  } search{application, nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<TSearch*>(param);
        if (GetWindow(window, GW_OWNER) != s->owner || !IsWindowVisible(window) || !IsWindowEnabled(window))
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

TSingleInstance::TSingleInstance(const std::string& name) : name_(rtl::Wide(name)) {}

TSingleInstance::~TSingleInstance() {
  if (published_ && IsWindow(published_)) RemovePropW(published_, name_.c_str());
  if (owned_) ReleaseMutex(mutex_);
  if (mutex_) CloseHandle(mutex_);
}

bool TSingleInstance::Acquire(DWORD waitMs) {
  const std::wstring objectName = L"Local\\" + name_;
  mutex_ = CreateMutexW(nullptr, FALSE, objectName.c_str());
  // Refused to open: the lock of an instance running as administrator.
  if (!mutex_) {
    refused_ = GetLastError() == ERROR_ACCESS_DENIED;
    return !refused_;
  }
  const DWORD waited = WaitForSingleObject(mutex_, waitMs);
  // Abandoned: the last holder ended without letting go (it was killed); the lock is ours.
  owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
  return owned_;
}

void TSingleInstance::Publish(HWND window) {
  if (SetPropW(window, name_.c_str(), reinterpret_cast<HANDLE>(1))) published_ = window;
}

bool TSingleInstance::BringRunningForward() const {
  struct TSearch {
    const wchar_t* name;
    HWND found;
  } search{name_.c_str(), nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<TSearch*>(param);
        if (!GetPropW(window, s->name)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.found) return false;
  // This start is what the player just did, so it may hand the foreground on; it does
  // so itself once the window shows again, which a minimized one does only when its
  // program reads the restore (not before an install in progress ends).
  DWORD process = 0;
  GetWindowThreadProcessId(search.found, &process);
  AllowSetForegroundWindow(process);
  // The system refuses the restore from a program with fewer rights than the window's.
  if (IsIconic(search.found) && !PostMessageW(search.found, WM_SYSCOMMAND, SC_RESTORE, 0)) return false;
  for (int waited = 0; waited <= kShowWaitMs; waited += 100) {
    if (HWND front = FrontWindowOf(search.found)) return SetForegroundWindow(front) || GetForegroundWindow() == front;
    Sleep(100);
  }
  return false;
}

}  // namespace gui

#pragma once
// The application object: the hidden application window, the forms it owns, the
// message loop and the default display of exceptions that escape a handler.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/forms.h"
#include "gui/guards.h"

namespace gui {

class TApplication {
public:
  TApplication() = default;
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates the hidden application window, captioned with the title, which owns the
  // taskbar button, and loads the icon MAINICON.
  void Initialize();

  // Allocates the form, stores the reference, then builds the form from its
  // description (OnCreate runs here, with the reference already set). The first
  // form created becomes the main form. A form that cannot be built is reported
  // and ends the run before the loop starts.
  template <class T>
  void CreateForm(T*& reference) {
    if (terminated_) return;  // an earlier form failed: the run is over
    auto form = std::make_unique<T>();
    reference = form.get();
    AddForm(std::move(form));
  }

  // Shows the main form and runs the message loop until the application is terminated.
  void Run();
  // One pass of the message queue: every waiting message is handled, then it returns.
  void ProcessMessages();
  // Waits for and handles one message.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }
  // The main form's minimize box minimizes the application window (the taskbar
  // button) and hides the forms; restoring it shows them again.
  void Minimize();
  void Restore();

  // The executable's file name without its extension, unless set.
  const std::string& Title() const { return title_; }
  HWND Handle() const { return handle_; }
  TForm* MainForm() const { return mainForm_; }
  // MAINICON, or the system's default icon where this system cannot read it.
  HICON Icon() const { return defaultIcon_ ? LoadIconW(nullptr, IDI_APPLICATION) : icon_.Get(); }
  HICON SmallIcon() const { return defaultIcon_ ? LoadIconW(nullptr, IDI_APPLICATION) : smallIcon_.Get(); }

  // While a long task runs (TLongTask) the windows refuse the end of the session and
  // show the wait cursor.
  void SetLongTaskRunning(bool running) { longTaskRunning_ = running; }
  bool LongTaskRunning() const { return longTaskRunning_; }
  // The answer to WM_QUERYENDSESSION for every window of the program.
  LRESULT SessionMayEnd() const { return longTaskRunning_ ? FALSE : TRUE; }
  // While controls rest (TControlsAtRest) the forms take no input and run no handler.
  void SetControlsAtRest(bool atRest) { controlsAtRest_ += atRest ? 1 : -1; }
  bool ControlsAtRest() const { return controlsAtRest_ > 0; }

  // Shows the exception being handled (call inside a catch block).
  void HandleException();
  void ShowException(const std::string& message);
  // The window that a dialog opened now should belong to.
  HWND DialogOwner() const;

private:
  void AddForm(std::unique_ptr<TForm> form);
  bool IsOwnForm(HWND hwnd) const;
  void DispatchOne(MSG& msg);
  // The hidden application window has its own procedure: it is no form.
  static LRESULT CALLBACK AppProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT AppMessage(HWND, UINT, WPARAM, LPARAM);

  HWND handle_ = nullptr;
  TIcon icon_, smallIcon_;
  bool defaultIcon_ = false;
  std::string title_;
  bool terminated_ = false;
  bool exceptionsOff_ = false;
  bool longTaskRunning_ = false;
  int controlsAtRest_ = 0;
  TForm* mainForm_ = nullptr;
  std::vector<std::unique_ptr<TForm>> forms_;
  std::vector<HWND> hiddenByMinimize_;
};

extern TApplication Application;

}  // namespace gui

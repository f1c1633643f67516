#include "gui/long_task.h"

#include <shobjidl.h>

#include "gui/application.h"

namespace gui {

namespace {

TComPtr<ITaskbarList3> Taskbar() {
  TComPtr<ITaskbarList3> taskbar;
  if (FAILED(
          CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, taskbar.OutVoid())) ||
      FAILED(taskbar->HrInit()))
    taskbar.Reset();
  return taskbar;
}

}  // namespace

TLongTask::TLongTask(const std::string& reason) {
  TForm* main = Application.MainForm();
  reasonWindow_ = main && main->Handle() ? main->Handle() : Application.Handle();
  // The windows answer the system's question themselves (see TApplication); the reason
  // only tells the player why.
  Application.SetLongTaskRunning(true);
  if (reasonWindow_) ShutdownBlockReasonCreate(reasonWindow_, Wide(reason).c_str());
  // Nothing is dispatched while the task runs, so no WM_SETCURSOR would change it.
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  taskbar_ = Taskbar();
  if (taskbar_) taskbar_->SetProgressState(Application.Handle(), TBPF_INDETERMINATE);
}

TLongTask::~TLongTask() {
  if (taskbar_) taskbar_->SetProgressState(Application.Handle(), TBPF_NOPROGRESS);
  if (reasonWindow_) ShutdownBlockReasonDestroy(reasonWindow_);
  Application.SetLongTaskRunning(false);
  // The next WM_SETCURSOR gives the pointer the shape of whatever it is over.
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void TLongTask::Progress(uint64_t done, uint64_t total) {
  if (!taskbar_ || total == 0 || (done == shownDone_ && total == shownTotal_)) return;
  shownDone_ = done;
  shownTotal_ = total;
  taskbar_->SetProgressValue(Application.Handle(), done, total);
}

TTaskbarError::TTaskbarError() : taskbar_(Taskbar()) {
  if (!taskbar_) return;
  // A value switches the button to the normal state; the error state goes after it.
  taskbar_->SetProgressValue(Application.Handle(), 1, 1);
  taskbar_->SetProgressState(Application.Handle(), TBPF_ERROR);
}

TTaskbarError::~TTaskbarError() {
  if (taskbar_) taskbar_->SetProgressState(Application.Handle(), TBPF_NOPROGRESS);
}

TControlsAtRest::TControlsAtRest() { Application.SetControlsAtRest(true); }

TControlsAtRest::~TControlsAtRest() { Application.SetControlsAtRest(false); }

}  // namespace gui

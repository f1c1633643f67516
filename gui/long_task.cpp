#include "gui/long_task.h"

#include <shobjidl.h>

#include "gui/application.h"

namespace gui {

TLongTask::TLongTask(const std::string& reason) {
  TForm* main = Application.MainForm();
  reasonWindow_ = main && main->Handle() ? main->Handle() : Application.Handle();
  // The windows answer the system's question themselves (see TApplication); the reason
  // only tells the player why.
  Application.SetLongTaskRunning(true);
  if (reasonWindow_) ShutdownBlockReasonCreate(reasonWindow_, Wide(reason).c_str());
  // Nothing is dispatched while the task runs, so no WM_SETCURSOR would change it.
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  if (SUCCEEDED(
          CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, taskbar_.OutVoid())) &&
      SUCCEEDED(taskbar_->HrInit())) {
    taskbar_->SetProgressState(Application.Handle(), TBPF_INDETERMINATE);
  } else {
    taskbar_.Reset();
  }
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

}  // namespace gui

#include "gui/dialogs.h"

#include <windows.h>
#include <exdisp.h>
#include <servprov.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <type_traits>

#include "gui/application.h"
#include "gui/controls.h"
#include "gui/guards.h"
#include "gui/message_box.h"

namespace gui {

namespace {

// defaultButton: the button Enter presses; the first one when the set lacks it.
int ShowMessageDlg(const std::string& caption, const std::string& message, TMsgDlgType type,
                   std::initializer_list<TMsgDlgBtn> buttons, TMsgDlgBtn defaultButton) {
  const wchar_t* icon = nullptr;
  switch (type) {
    case mtWarning: icon = IDI_WARNING; break;
    case mtError: icon = IDI_ERROR; break;
    case mtInformation: icon = IDI_INFORMATION; break;
    case mtConfirmation: icon = IDI_QUESTION; break;
    case mtCustom: break;
  }
  struct TStock {
    const char* caption;
    int result;
  };
  static const TStock kStock[] = {
      {"&Yes", mrYes},
      {"&No", mrNo},
      {"&OK", mrOk},
      {"Cancel", mrCancel},
      {"Abort", mrAbort},
      {"&Retry", mrRetry},
      {"&Ignore", mrIgnore},
      {"&All", mrAll},
      {"No to all", mrNoToAll},
      {"Yes to &All", mrYesToAll},
      {"&Close", mrClose},
  };
  const bool hasDefault = std::find(buttons.begin(), buttons.end(), defaultButton) != buttons.end();
  std::vector<TMessageBoxButton> row;
  for (TMsgDlgBtn b : buttons) {
    const TStock& stock = kStock[int(b)];
    row.push_back({stock.caption, stock.result, hasDefault ? b == defaultButton : row.empty()});
  }
  if (row.empty()) row.push_back({"&OK", mrOk, true});
  return ShowMessageBox(Application.DialogOwner(), caption, message, icon, row, mrCancel);
}

}  // namespace

int MessageDlg(const std::string& caption, const std::string& message, TMsgDlgType type,
               std::initializer_list<TMsgDlgBtn> buttons, long) {
  return ShowMessageDlg(caption, message, type, buttons, buttons.size() ? *buttons.begin() : mbOK);
}

int MessageDlg(const std::string& caption, const std::string& message, TMsgDlgType type,
               std::initializer_list<TMsgDlgBtn> buttons, long, TMsgDlgBtn defaultButton) {
  return ShowMessageDlg(caption, message, type, buttons, defaultButton);
}

void TSelectDirectoryDialog::SetProperty(const TFormProperty& p) {
  if (p.name == "Title") {
    title_ = StringValue(p);
  } else if (p.name == "InitialDir") {
    initialDir_ = StringValue(p);
  } else if (p.name == "FileName") {
    fileName_ = StringValue(p);
  } else {
    TComponent::SetProperty(p);
  }
}

namespace {

// Older systems have only the folder browser of the shell.
bool BrowseForFolder(HWND owner, const std::string& title, std::string& result) {
  std::wstring wideTitle = Wide(title);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = wideTitle.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  TCoTaskMem<std::remove_pointer_t<PIDLIST_ABSOLUTE>> list(SHBrowseForFolderW(&info));
  wchar_t path[MAX_PATH];
  if (!list || !SHGetPathFromIDListW(list.Get(), path)) return false;
  result = Narrow(path);
  return true;
}

}  // namespace

bool TSelectDirectoryDialog::Execute() {
  HWND owner = Application.DialogOwner();
  TComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              dialog.OutVoid()))) {
    std::string picked;
    if (!BrowseForFolder(owner, title_, picked)) return false;
    fileName_ = picked;
    return true;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  dialog->SetTitle(Wide(title_).c_str());
  if (!initialDir_.empty()) {
    TComPtr<IShellItem> folder;
    if (SUCCEEDED(SHCreateItemFromParsingName(Wide(initialDir_).c_str(), nullptr, IID_IShellItem, folder.OutVoid()))) {
      dialog->SetFolder(folder.Get());
    }
  }
  if (!fileName_.empty()) dialog->SetFileName(Wide(fileName_).c_str());
  if (dialog->Show(owner) != S_OK) return false;
  TComPtr<IShellItem> item;
  if (FAILED(dialog->GetResult(item.Out()))) return false;
  TCoTaskMem<wchar_t> path;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, path.Out()))) return false;
  fileName_ = Narrow(path.Get());
  return true;
}

bool OpenURL(const std::string& url) {
  auto result =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, Wide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace gui

namespace gui {

// The desktop's folder view hands out the shell's automation object of the Explorer
// process that draws the desktop; its ShellExecute runs there, with that process's rights.
bool OpenURLAsDesktopUser(const std::string& url) {
  TComPtr<IShellWindows> windows;
  if (FAILED(
          CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows, windows.OutVoid()))) {
    return false;
  }
  VARIANT desktop{};
  desktop.vt = VT_I4;
  desktop.lVal = CSIDL_DESKTOP;
  VARIANT none{};
  long found = 0;
  TComPtr<IDispatch> window;
  if (windows->FindWindowSW(&desktop, &none, SWC_DESKTOP, &found, SWFO_NEEDDISPATCH, window.Out()) != S_OK || !window) {
    return false;
  }
  TComPtr<IServiceProvider> services;
  TComPtr<IShellBrowser> browser;
  TComPtr<IShellView> view;
  TComPtr<IDispatch> background;
  TComPtr<IShellFolderViewDual> folderView;
  TComPtr<IDispatch> application;
  TComPtr<IShellDispatch2> shell;
  if (FAILED(window->QueryInterface(IID_IServiceProvider, services.OutVoid())) ||
      FAILED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.OutVoid())) ||
      FAILED(browser->QueryActiveShellView(view.Out())) ||
      FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.OutVoid())) ||
      FAILED(background->QueryInterface(IID_IShellFolderViewDual, folderView.OutVoid())) ||
      FAILED(folderView->get_Application(application.Out())) ||
      FAILED(application->QueryInterface(IID_IShellDispatch2, shell.OutVoid()))) {
    return false;
  }
  BSTR file = SysAllocString(Wide(url).c_str());
  if (!file) return false;
  VARIANT show{};
  show.vt = VT_I4;
  show.lVal = SW_SHOWNORMAL;
  const HRESULT result = shell->ShellExecute(file, none, none, none, show);
  SysFreeString(file);
  return SUCCEEDED(result);
}

}  // namespace gui

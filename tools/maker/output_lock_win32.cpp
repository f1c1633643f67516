#include <windows.h>

#include "rtl/format.h"
#include "rtl/wide_win32.h"
#include "tools/maker/output_lock.h"
#include "tools/shared/tool_file.h"
#include "tools/shared/tool_messages.h"

namespace tools {

TOutputLock::TOutputLock(const std::string& output) : path_(LockPath(output)) {
  // Open to nobody else, and removed by the system when the last handle closes, also
  // when the process is ended outright.
  const std::wstring wide = rtl::Wide(path_);
  SetLastError(0);
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // A lock file that is being removed refuses access rather than sharing: a run that
    // is just ending.
    bool held = error == ERROR_SHARING_VIOLATION ||
                (error == ERROR_ACCESS_DENIED && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES);
    if (held) throw EPackError(rtl::Format(kSErrOutputBusy, {output}));
    SetLastError(error);
    throw EPackError(FailureMessage("create", output, LastSystemFailure()));
  }
  handle_ = reinterpret_cast<intptr_t>(h);
}

TOutputLock::~TOutputLock() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace tools

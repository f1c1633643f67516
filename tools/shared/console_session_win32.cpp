#include <windows.h>

#include "rtl/system_library_win32.h"
#include "rtl/wide_win32.h"
#include "tools/shared/console_session.h"

namespace tools {
namespace {

UINT previousOutputCodePage = 0;
// Set once main is done; the handler of a closing console waits for it.
HANDLE runOver = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  RequestStop();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;  // the work unwinds and ends
  // A closed console, a log-off or a shutdown end the process once this returns, and
  // the system waits about five seconds for it: the work gets most of them to unwind,
  // then whatever is left is removed here (a file still open goes when the process does).
  if (runOver) WaitForSingleObject(runOver, 4000);
  RemoveGuardedScratch();
  return TRUE;
}

}  // namespace

void WriteText(std::FILE* stream, const std::string& utf8) {
  std::fflush(stream);
  HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (handle && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    std::wstring wide = rtl::Wide(utf8);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fflush(stream);
}

TConsoleSession::TConsoleSession() {
  // The maker's bundle is downloaded too: the rich-edit DLL the season check loads must
  // not find its own DLLs beside this program.
  rtl::RestrictDllSearchToSystem();
  runOver = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  // What others print narrow (the pack check's lines) shows in UTF-8 too on consoles
  // that honour it; this program's own lines go out wide. Left as it was afterwards.
  previousOutputCodePage = GetConsoleOutputCP();
  if (previousOutputCodePage != 0) SetConsoleOutputCP(CP_UTF8);
}

TConsoleSession::~TConsoleSession() {
  if (previousOutputCodePage != 0) SetConsoleOutputCP(previousOutputCodePage);
  if (runOver) SetEvent(runOver);
}

}  // namespace tools

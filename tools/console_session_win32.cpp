#include <windows.h>

#include "tools/console_session.h"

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

TConsoleSession::TConsoleSession() {
  runOver = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  // Paths with letters beyond ASCII print as they are written, not in the console's
  // old code page. Left as it was once the run is over.
  previousOutputCodePage = GetConsoleOutputCP();
  if (previousOutputCodePage != 0) SetConsoleOutputCP(CP_UTF8);
}

TConsoleSession::~TConsoleSession() {
  if (previousOutputCodePage != 0) SetConsoleOutputCP(previousOutputCodePage);
  if (runOver) SetEvent(runOver);
}

}  // namespace tools

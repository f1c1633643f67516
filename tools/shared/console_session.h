#pragma once
// A console tool's run: its output reaches the console as UTF-8, and a stop asked for
// from outside (Ctrl+C, Ctrl+Break, the console window closed, a log-off or shutdown;
// SIGINT, SIGTERM, SIGHUP) ends the work at the next check instead of killing the
// process, so that no scratch file outlives the run.
#include <cstdio>
#include <string>

namespace tools {

class TConsoleSession {
public:
  TConsoleSession();   // one per process, for the length of main
  ~TConsoleSession();  // restores the console; tells a waiting console handler the run is over
  TConsoleSession(const TConsoleSession&) = delete;
  TConsoleSession& operator=(const TConsoleSession&) = delete;
};

// Writes UTF-8 text to stdout or stderr: on a console as wide characters, so that every
// letter shows whatever the console's code page; elsewhere (a file, a pipe) as it is.
void WriteText(std::FILE* stream, const std::string& utf8);

// Whether a stop was asked for. Safe on any thread.
bool StopRequested();
// EPackError with kStoppedMessage once a stop was asked for.
void ThrowIfStopRequested();
inline constexpr const char* kStoppedMessage =
    "Stopped before the end, as asked (Ctrl+C or the console closed); nothing was written";

// Asks for a stop as the system's handler does: for the tests and the handlers.
void RequestStop();

// A scratch file that must not outlive the run: removed when the guard goes, and by the
// console handler when the system ends the process before the work could unwind.
class TScratchGuard {
public:
  explicit TScratchGuard(std::string path);
  ~TScratchGuard();
  TScratchGuard(const TScratchGuard&) = delete;
  TScratchGuard& operator=(const TScratchGuard&) = delete;
  const std::string& Path() const { return path_; }
  // The file became the finished output under another name: nothing to remove.
  void Release();

private:
  std::string path_;
  bool active_ = true;
};

// Removes every scratch file still guarded; quiet about failures. The handlers' last
// resort when the process is about to end.
void RemoveGuardedScratch();

}  // namespace tools

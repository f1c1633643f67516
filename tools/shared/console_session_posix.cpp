#include <csignal>

#include "tools/shared/console_session.h"

namespace tools {
namespace {

struct sigaction previous[3];
constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void OnStopSignal(int) { RequestStop(); }

}  // namespace

// The handler only raises the flag; the work stops at its next check and its guards
// remove the scratch files. It stays for one signal: a second one ends the process.
TConsoleSession::TConsoleSession() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

void WriteText(std::FILE* stream, const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fflush(stream);
}

TConsoleSession::~TConsoleSession() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

}  // namespace tools

/*
 * Holds a process-wide stop flag and a mutex-guarded list of scratch paths. Each guard lists its
 * path until it is released or destroyed, so RemoveGuardedScratch finds what is left.
 */
#include "tools/shared/console_session.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "tools/shared/pack_error.h"
#include "tools/shared/tool_file.h"

namespace tools {
namespace {

std::atomic<bool> stopRequested{false};

std::mutex& GuardedMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<std::string>& Guarded() {
  static std::vector<std::string> paths;
  return paths;
}

}  // namespace

// Relaxed order is enough: the flag publishes no other data.
bool StopRequested() { return stopRequested.load(std::memory_order_relaxed); }

void RequestStop() { stopRequested.store(true); }

void ThrowIfStopRequested() {
  if (StopRequested()) throw EPackError(kStoppedMessage);
}

TScratchGuard::TScratchGuard(std::string path) : path_(std::move(path)) {
  std::lock_guard lock(GuardedMutex());
  Guarded().push_back(path_);
}

TScratchGuard::~TScratchGuard() {
  // The file goes before its path leaves the list, so a handler running in between still finds it.
  if (active_) RemoveQuietly(path_);
  Release();
}

void TScratchGuard::Release() {
  std::lock_guard lock(GuardedMutex());
  std::vector<std::string>& paths = Guarded();
  auto found = std::find(paths.begin(), paths.end(), path_);
  if (found != paths.end()) paths.erase(found);
  active_ = false;
}

void RemoveGuardedScratch() {
  // Copied under the lock, so that guards can still release while the files are being removed.
  std::vector<std::string> paths;
  {
    std::lock_guard lock(GuardedMutex());
    paths = Guarded();
  }
  for (const std::string& path : paths) RemoveQuietly(path);
}

}  // namespace tools

#pragma once
// One run at a time for one output: a run holds the output's lock from before it
// removes what a killed run left until its scratch files are gone or renamed, so that
// two runs started together never remove each other's files or both claim the output.
#include <cstdint>
#include <string>

namespace tools {

class TOutputLock {
public:
  // Takes the lock of output (a hidden file beside it, OUTPUT.unfinished.lock), or
  // EPackError kSErrOutputBusy naming output where another run holds it. A folder
  // that refuses the lock file refuses the output: the error names the output.
  explicit TOutputLock(const std::string& output);
  // Releases the lock and removes its file. A run that is killed outright releases it
  // too; on Windows its file goes with it, elsewhere the next run takes it over.
  ~TOutputLock();
  TOutputLock(const TOutputLock&) = delete;
  TOutputLock& operator=(const TOutputLock&) = delete;

  static std::string LockPath(const std::string& output) { return output + ".unfinished.lock"; }

private:
  std::string path_;
  intptr_t handle_ = -1;
};

}  // namespace tools

#include "tools/tool_file.h"

#include "rtl/format.h"

namespace tools {

std::string FailureMessage(const std::string& action, const std::string& path, const TSystemFailure& failure) {
  const char* reason = nullptr;
  const char* next = nullptr;
  switch (failure.kind) {
    case TFailureKind::kNotFound:
      reason = "it is not there (or its folder is not)";
      next = "Check the name and the folder";
      break;
    case TFailureKind::kAccessDenied:
      reason = "access is denied";
      next = "Choose a folder you may write to, or clear the file's read-only mark";
      break;
    case TFailureKind::kInUse:
      reason = "another program has it open";
      next = "Close that program (an installer started from it, an archive tool, a virus scanner) and run again";
      break;
    case TFailureKind::kDiskFull:
      reason = "the disk is full";
      next = "Free some space on that disk, or write to another disk";
      break;
    case TFailureKind::kReadOnlyDisk:
      reason = "the disk is write-protected";
      next = "Write to another disk";
      break;
    case TFailureKind::kOther:
      break;
  }
  std::string because = reason ? reason
                        : failure.text.empty() ? "the system gave no reason"
                                               : failure.text;
  if (!next) next = "Fix that and run again";
  return rtl::Format("Cannot %s \"%s\": %s. %s.", {action, path, because, next});
}

TToolFile::TToolFile(TToolFile&& other) noexcept
    : handle_(other.handle_), path_(std::move(other.path_)), shownAs_(std::move(other.shownAs_)) {
  other.handle_ = kInvalid;
}

TToolFile& TToolFile::operator=(TToolFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != kInvalid) {
      try {
        Close();
      } catch (...) {
      }
    }
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    shownAs_ = std::move(other.shownAs_);
    other.handle_ = kInvalid;
  }
  return *this;
}

void TToolFile::Fail(const std::string& action) const {
  throw EPackError(FailureMessage(action, shownAs_, LastSystemFailure()));
}

void TToolFile::ReadExactly(uint64_t offset, void* buffer, size_t count) {
  if (ReadAt(offset, buffer, count) != count) {
    throw EPackError(rtl::Format("Cannot read \"%s\": it ends early (was it changed while it was read?). "
                                 "Run again once nothing else writes it",
                                 {shownAs_}));
  }
}

}  // namespace tools

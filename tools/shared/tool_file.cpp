/*
 * Holds the parts of TToolFile that make no system call themselves: wording a failure, moving the
 * handle from one object to another and reading an exact count. Each platform's file supplies
 * LastSystemFailure, ReadAt and Close, which the code here calls. Fail words the thread's last
 * error, so it has to run before another system call replaces that error.
 */
#include "tools/shared/tool_file.h"

#include "rtl/format.h"
#include "tools/shared/tool_messages.h"

namespace tools {

std::string FailureMessage(const std::string& action, const std::string& path, const TSystemFailure& failure) {
  const char* reason = nullptr;
  const char* next = nullptr;
  switch (failure.kind) {
    case TFailureKind::kNotFound:
      reason = kSReasonNotFound;
      next = kSNextNotFound;
      break;
    case TFailureKind::kAccessDenied:
      reason = kSReasonAccessDenied;
      next = kSNextAccessDenied;
      break;
    case TFailureKind::kInUse:
      reason = kSReasonInUse;
      next = kSNextInUse;
      break;
    case TFailureKind::kDiskFull:
      reason = kSReasonDiskFull;
      next = kSNextDiskFull;
      break;
    case TFailureKind::kReadOnlyDisk:
      reason = kSReasonReadOnlyDisk;
      next = kSNextReadOnlyDisk;
      break;
    case TFailureKind::kOther: break;
  }
  // The system's own words serve only kOther; kSReasonNone steps in when those are empty too.
  std::string because = reason ? reason : failure.text.empty() ? kSReasonNone : failure.text;
  if (!next) next = kSNextOther;
  return rtl::Format(kSErrFile, {action, path, because, next});
}

TToolFile::TToolFile(TToolFile&& other) noexcept
    : handle_(other.handle_), path_(std::move(other.path_)), shownAs_(std::move(other.shownAs_)) {
  // Otherwise both destructors would close the one handle.
  other.handle_ = kInvalid;
}

TToolFile& TToolFile::operator=(TToolFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != kInvalid) {
      // An exception leaving a noexcept function ends the program, so a failed close is dropped
      // here.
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
    throw EPackError(rtl::Format(kSErrEndsEarly, {shownAs_}));
  }
}

}  // namespace tools

/*
 * Implements the file class on Win32 handles, with the thread's last error carrying the cause of a
 * failure. Operations that can throw set it to 0 before the call, so that Fail, through
 * LastSystemFailure, does not word an older error. Opens and the final move go through
 * rtl::RetryWhileHeld. Reads and writes pass their position in an OVERLAPPED, although the handles
 * are opened for synchronous use.
 */
#include <windows.h>

#include "rtl/final_path_win32.h"
#include "rtl/format.h"
#include "rtl/held_file_win32.h"
#include "rtl/wide_win32.h"
#include "tools/shared/tool_file.h"
#include "tools/shared/tool_messages.h"

namespace tools {

TSystemFailure LastSystemFailure() {
  // Fetched first, since the calls below may change the last error.
  DWORD code = GetLastError();
  TSystemFailure failure;
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: failure.kind = TFailureKind::kNotFound; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD: failure.kind = TFailureKind::kAccessDenied; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: failure.kind = TFailureKind::kInUse; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: failure.kind = TFailureKind::kDiskFull; break;
    case ERROR_WRITE_PROTECT: failure.kind = TFailureKind::kReadOnlyDisk; break;
    default: break;
  }
  if (code != 0) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in text, hence the cast,
    // and LocalFree has to release it. IGNORE_INSERTS leaves marks such as %1 as they are, since
    // no values are passed for them.
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message;
    if (text) {
      message.assign(text, text + length);
      LocalFree(text);
    }
    // kSErrFile sets its own full stop after the reason, so "Access is denied." with its line end
    // becomes "Access is denied".
    while (!message.empty() &&
           (message.back() == L'\r' || message.back() == L'\n' || message.back() == L'.' || message.back() == L' ')) {
      message.pop_back();
    }
    failure.text = message.empty() ? "system error " + std::to_string(code) : rtl::Narrow(message);
  }
  return failure;
}

namespace {

HANDLE AsHandle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// Another program's brief look at a new file (a scanner, the indexer) is waited out.
HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD attributes) {
  const std::wstring wide = rtl::Wide(path);
  HANDLE h = INVALID_HANDLE_VALUE;
  // The lambda's result says whether the open succeeded; h keeps the outcome of the last try for
  // the caller to test.
  rtl::RetryWhileHeld([&] {
    h = CreateFileW(wide.c_str(), access, share, nullptr, disposition, attributes, nullptr);
    return h != INVALID_HANDLE_VALUE;
  });
  return h;
}

}  // namespace

TToolFile TToolFile::OpenRead(const std::string& path) {
  SetLastError(0);
  // While this handle is open, others can open the file neither for writing nor for deleting.
  HANDLE h = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (h == INVALID_HANDLE_VALUE) TToolFile(kInvalid, path, path).Fail("read");
  return TToolFile(reinterpret_cast<intptr_t>(h), path, path);
}

TToolFile TToolFile::OpenPackFile(const std::string& path) {
  SetLastError(0);
  HANDLE h =
      Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  if (h == INVALID_HANDLE_VALUE) TToolFile(kInvalid, path, path).Fail("read");
  // The object owns the handle from here on, so the throws below close it.
  TToolFile file(reinterpret_cast<intptr_t>(h), path, path);
  BY_HANDLE_FILE_INFORMATION info;
  SetLastError(0);
  if (!GetFileInformationByHandle(h, &info)) file.Fail("read");
  // The reparse point itself was opened; under Wine the open followed a Unix link.
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || rtl::OpenedElsewhere(h, rtl::Wide(path)))
    throw EPackError(rtl::Format(kSErrLinkInPack, {path}));
  // A handle to a console or a pipe has another type than FILE_TYPE_DISK.
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || GetFileType(h) != FILE_TYPE_DISK)
    throw EPackError(rtl::Format(kSErrNotRegularFile, {path}));
  return file;
}

bool IsLinkByName(const std::string& path) {
  const std::wstring wide = rtl::Wide(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // This value has all bits set, so without the check a missing file would pass for a reparse
  // point.
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) || rtl::NameLeadsElsewhere(wide);
}

TToolFile TToolFile::OpenUpdate(const std::string& path) {
  SetLastError(0);
  HANDLE h = Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (h == INVALID_HANDLE_VALUE) TToolFile(kInvalid, path, path).Fail("write");
  return TToolFile(reinterpret_cast<intptr_t>(h), path, path);
}

// CREATE_ALWAYS empties an older file of the name. It is refused on a hidden file unless the
// hidden mark is asked for again, as it is here, so a scratch file left behind can be reused.
TToolFile TToolFile::CreateScratch(const std::string& path, const std::string& shownAs) {
  SetLastError(0);
  // Sharing delete lets the console handler remove it while it is still open: the
  // system then deletes it when the process ends.
  HANDLE h = Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, CREATE_ALWAYS,
                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY);
  if (h == INVALID_HANDLE_VALUE) TToolFile(kInvalid, path, shownAs).Fail("create");
  return TToolFile(reinterpret_cast<intptr_t>(h), path, shownAs);
}

TToolFile::~TToolFile() {
  if (handle_ != kInvalid) CloseHandle(AsHandle(handle_));
}

namespace {
// Splits a position into the two 32-bit halves that Windows takes: 0x140000010 becomes Offset
// 0x40000010 and OffsetHigh 1.
OVERLAPPED At(uint64_t position) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(position);
  at.OffsetHigh = static_cast<DWORD>(position >> 32);
  return at;
}
}  // namespace

size_t TToolFile::ReadAt(uint64_t offset, void* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    // ReadFile counts in 32 bits, so a large request goes in pieces of at most 1 GiB: 2.5 GiB
    // takes rounds of 1, 1 and 0.5.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - done, 1u << 30));
    DWORD got = 0;
    OVERLAPPED at = At(offset + done);
    SetLastError(0);
    if (!ReadFile(AsHandle(handle_), static_cast<char*>(buffer) + done, chunk, &got, &at)) {
      // A positioned read that starts at or past the end fails with this code; here it only means
      // a short count.
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      Fail("read");
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

void TToolFile::WriteAt(uint64_t offset, const void* data, size_t count) {
  size_t done = 0;
  while (done < count) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - done, 1u << 30));
    DWORD put = 0;
    OVERLAPPED at = At(offset + done);
    SetLastError(0);
    // A successful call that stored nothing is treated as a failure too, since the loop would
    // otherwise never end.
    if (!WriteFile(AsHandle(handle_), static_cast<const char*>(data) + done, chunk, &put, &at) || put == 0) {
      // A write that stores nothing without a reason is a full disk.
      if (GetLastError() == 0) SetLastError(ERROR_DISK_FULL);
      Fail("write");
    }
    done += put;
  }
}

uint64_t TToolFile::Size() const {
  LARGE_INTEGER size{};
  SetLastError(0);
  if (!GetFileSizeEx(AsHandle(handle_), &size)) Fail("read");
  return static_cast<uint64_t>(size.QuadPart);
}

void TToolFile::Truncate(uint64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
  SetLastError(0);
  // Sets the length through the handle without moving a file pointer.
  if (!SetFileInformationByHandle(AsHandle(handle_), FileEndOfFileInfo, &end, sizeof end)) Fail("write");
}

void TToolFile::Close() {
  if (handle_ == kInvalid) return;
  HANDLE h = AsHandle(handle_);
  // Cleared before the close, so that the destructor does not close the handle again when Fail
  // throws.
  handle_ = kInvalid;
  SetLastError(0);
  if (!CloseHandle(h)) Fail("write");
}

void CommitScratch(const std::string& scratchPath, const std::string& finalPath) {
  const std::wstring from = rtl::Wide(scratchPath);
  // The marks move with the file, so the hidden and temporary ones are lifted first. A failure
  // here is passed over, and the last error is cleared after it so that it cannot be taken for the
  // move's.
  SetFileAttributesW(from.c_str(), FILE_ATTRIBUTE_NORMAL);
  SetLastError(0);
  bool moved = rtl::RetryWhileHeld([&] {
    // Without MOVEFILE_COPY_ALLOWED the move works only within one volume. WRITE_THROUGH makes the
    // call return only once the move is on the disk.
    return MoveFileExW(from.c_str(), rtl::Wide(finalPath).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
  if (!moved) throw EPackError(FailureMessage("replace", finalPath, LastSystemFailure()));
}

void RemoveQuietly(const std::string& path) {
  const std::wstring wide = rtl::Wide(path);
  // DeleteFileW refuses a read-only file, so the marks are cleared first.
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(wide.c_str());
}

}  // namespace tools

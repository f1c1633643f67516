/*
 * Does the file work with wide Windows calls. Copying, renaming and the trial open hand their
 * attempt to RetryWhileHeld as a lambda, and its outcome becomes an error code through
 * LastErrorOr. A copy also carries the caller's tick through the system's callback by way of
 * TCopyTicks. Folder listings recurse through ListBelow and are sorted once at the end.
 */
#include <windows.h>

#include <algorithm>
#include <exception>

#include "rtl/file_copy.h"
#include "rtl/held_file_win32.h"
#include "rtl/wide_win32.h"

namespace rtl {

namespace {

// Links CopyFileOver with its callback: the tick goes in by pointer, so it must outlive the copy,
// and an exception it threw comes back in failure.
struct TCopyTicks {
  const std::function<void()>* tick;
  std::exception_ptr failure;
};

// Called by the system on the copying thread after each chunk. What the tick throws
// must not cross the system's frame: it cancels the copy and is thrown again after.
DWORD CALLBACK CopyProgress(LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE,
                            LPVOID data) {
  auto* ticks = static_cast<TCopyTicks*>(data);
  try {
    // The caller may pass an empty function, and calling that would throw.
    if (*ticks->tick) (*ticks->tick)();
    return PROGRESS_CONTINUE;
  } catch (...) {
    ticks->failure = std::current_exception();
    return PROGRESS_CANCEL;
  }
}

// The error code is the thread's latest, so this must directly follow the failed call; other
// system calls in between could overwrite it.
uint32_t LastErrorOr(bool ok) { return ok ? 0 : ::GetLastError(); }

// folder is the full wide path for the system, prefix the UTF-8 path so far relative to the start,
// such as "sub\".
void ListBelow(const std::wstring& folder, const std::string& prefix, std::vector<std::string>& files) {
  WIN32_FIND_DATAW found;
  HANDLE search =
      ::FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  // The opening call has already filled in the first entry, so it is handled before the next is
  // fetched.
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::string relative = prefix + Narrow(name);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A junction could lead anywhere, even back up: not followed.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        ListBelow(folder + L"\\" + name, relative + "\\", files);
    } else {
      // A link to a file is listed as well; the reparse point test applies to directories alone.
      files.push_back(relative);
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

}  // namespace

uint32_t CopyFileOver(const std::string& source, const std::string& target, const std::function<void()>& tick) {
  const std::wstring from = Wide(source), to = Wide(target);
  TCopyTicks ticks{&tick, nullptr};
  const bool ok =
      RetryWhileHeld([&] { return ::CopyFileExW(from.c_str(), to.c_str(), CopyProgress, &ticks, nullptr, 0) != 0; });
  const uint32_t error = LastErrorOr(ok);
  // The tick's own exception takes precedence over the error code of the copy it cancelled.
  if (ticks.failure) std::rethrow_exception(ticks.failure);
  return error;
}

uint32_t RenameFileOver(const std::string& from, const std::string& to) {
  const std::wstring a = Wide(from), b = Wide(to);
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy, which
  // would not be one step.
  return LastErrorOr(RetryWhileHeld(
      [&] { return ::MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0; }));
}

uint32_t RenameFileNew(const std::string& from, const std::string& to) {
  const std::wstring a = Wide(from), b = Wide(to);
  const uint32_t error =
      LastErrorOr(RetryWhileHeld([&] { return ::MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_WRITE_THROUGH) != 0; }));
  // With no replace flag, a taken name fails with ERROR_ALREADY_EXISTS, whose number differs from
  // the one callers test for.
  return error == ERROR_ALREADY_EXISTS ? kErrorFileExists : error;
}

uint32_t TryOpenForWriting(const std::string& path) {
  const std::wstring wide = Wide(path);
  // Declared outside the lambda so that the handle of the successful attempt is still there to
  // close.
  HANDLE h = INVALID_HANDLE_VALUE;
  // A scanner's moment with the file is not a program holding it.
  const bool ok = RetryWhileHeld([&] {
    // Sharing everything avoids a clash with programs that have the file open already; one that
    // does not share writing still makes this fail.
    h = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return h != INVALID_HANDLE_VALUE;
  });
  const uint32_t error = LastErrorOr(ok);
  if (ok) ::CloseHandle(h);
  return error;
}

uint32_t FreeSpaceOf(const std::string& folder, uint64_t& bytes) {
  // The first figure is what the calling user may use, so a disk quota can make it smaller than
  // the drive's total free space.
  ULARGE_INTEGER available{};
  const bool ok = ::GetDiskFreeSpaceExW(Wide(folder).c_str(), &available, nullptr, nullptr) != 0;
  bytes = ok ? available.QuadPart : 0;
  return LastErrorOr(ok);
}

int64_t FileSizeOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return -1;
  // Joins the two halves: high 1 and low 5 give 4294967301. The cast comes first because a 32-bit
  // value cannot be shifted by 32.
  return static_cast<int64_t>((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
}

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  ListBelow(Wide(folder), "", files);
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace rtl

#pragma once
// Windows only: shared by the file-stream and file-system calls.
#include <windows.h>

namespace rtl {

// An antivirus scanner or the search indexer opens a file that has just been written
// for a moment; a create, time or attribute call that meets it fails with a sharing or
// lock violation. Such a call is tried again over about a second before its failure
// counts; any other failure counts at once. The call reports success as true and
// leaves the reason for a failure in GetLastError.
template <class Call>
bool RetryWhileHeld(Call call) {
  constexpr DWORD kWaitsMs[] = {20, 40, 80, 120, 160, 240, 340};
  for (DWORD wait : kWaitsMs) {
    if (call()) return true;
    const DWORD error = ::GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) return false;
    ::Sleep(wait);
  }
  return call();
}

}  // namespace rtl

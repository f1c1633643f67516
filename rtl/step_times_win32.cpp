#include <windows.h>

#include "rtl/step_times.h"
#include "rtl/step_times_common.h"
#include "rtl/wide_win32.h"

namespace rtl {

namespace {

int64_t Microseconds(const FILETIME& t) {
  return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10);
}

}  // namespace

void MarkStep(const char* name) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  step_times::Marks().push_back({name, static_cast<int64_t>(now.QuadPart / (frequency.QuadPart / 1000000)),
                                 Microseconds(user), Microseconds(kernel)});
  // For a count of the requests each step makes to Wine's server: a named object
  // shows in the server's trace where the step ends.
  static const bool traced = GetEnvironmentVariableW(L"TARVO_STEP_TRACE", nullptr, 0) > 0;
  if (traced) {
    if (HANDLE marker = CreateEventW(nullptr, FALSE, FALSE, Wide(std::string("TarvoStep ") + name).c_str()))
      CloseHandle(marker);
  }
}

void SaveStepTimes() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"TARVO_STEP_TIMES", path, MAX_PATH);
  std::vector<step_times::TMark>& marks = step_times::Marks();
  if (length > 0 && length < MAX_PATH) {
    const std::string text = step_times::Lines(marks);
    HANDLE file =
        CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
      CloseHandle(file);
    }
  }
  marks.clear();
}

}  // namespace rtl

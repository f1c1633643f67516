/*
 * Turns the file system's last-write time into 100-ns intervals counted from 1601.
 */
#include <chrono>
#include <filesystem>

#include "rtl/format.h"
#include "rtl/utf_path.h"
#include "tools/shared/file_times.h"
#include "tools/shared/pack_error.h"
#include "tools/shared/tool_messages.h"

namespace tools {

uint64_t LastWriteFileTime(const std::string& path) {
  // The intervals from 1601 to 1970: 11,644,473,600 seconds times 10,000,000.
  constexpr int64_t kFileTimeUnixEpoch = 116444736000000000ll;
  std::error_code ec;
  auto written = std::filesystem::last_write_time(rtl::PathFromUtf8(path), ec);
  if (ec) throw EPackError(rtl::Format(kSErrReadTimeBecause, {path, ec.message()}));
  auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::file_clock::to_sys(written).time_since_epoch());
  // Division drops the rest: 250 ns after 1970 adds 2.
  int64_t intervals = sinceEpoch.count() / 100 + kFileTimeUnixEpoch;
  // Cast unclamped, a negative count would wrap to a huge one.
  return intervals < 0 ? 0 : static_cast<uint64_t>(intervals);
}

}  // namespace tools

#pragma once
// Calendar date-times as ZIP entries carry them: DOS date and time, no time zone.
#include <cstdint>
#include <optional>

namespace rtl {

struct TDateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const TDateTime&) const = default;
};

// When a file was last written: a calendar time taken as local time, or, where it is
// known, the exact moment as a FILETIME count (100-ns intervals since 1601, UTC).
struct TFileTime {
  TDateTime local;
  std::optional<uint64_t> utc;
};

// FILETIME counts of the Unix epoch, and per second.
inline constexpr uint64_t kFileTimeUnixEpoch = 116444736000000000ull;
inline constexpr uint64_t kFileTimePerSecond = 10000000ull;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Converts a DOS date and time (the two 16-bit fields of a ZIP header). A day or
// month of 0 reads as 1. Raises EConvertError for a time or date that names no
// real moment, checking the time first.
TDateTime DosToDateTime(uint16_t dosDate, uint16_t dosTime);

}  // namespace rtl

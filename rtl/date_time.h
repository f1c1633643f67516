#pragma once
// Calendar date-times as ZIP entries carry them: DOS date and time, no time zone.
#include <cstdint>

namespace rtl {

struct TDateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const TDateTime&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Converts a DOS date and time (the two 16-bit fields of a ZIP header). A day or
// month of 0 reads as 1. Raises EConvertError for a time or date that names no
// real moment, checking the time first.
TDateTime DosToDateTime(uint16_t dosDate, uint16_t dosTime);

}  // namespace rtl

/*
 * Unpacks the two DOS fields by shifts and masks, then checks the result against the calendar. The
 * calendar helpers expect months from 1 to 12 and check nothing themselves.
 */
#include "rtl/date_time.h"

#include "rtl/exceptions.h"
#include "rtl/format.h"

namespace rtl {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

TDateTime DosToDateTime(uint16_t dosDate, uint16_t dosTime) {
  TDateTime t;
  // Seconds are stored halved: 29 gives 58, while 30 and 31 give 60 and 62 and are refused below.
  t.second = 2 * (dosTime & 0x1F);
  t.minute = (dosTime >> 5) & 0x3F;
  t.hour = dosTime >> 11;
  t.day = dosDate & 0x1F;
  t.month = (dosDate >> 5) & 0x0F;
  t.year = 1980 + (dosDate >> 9);
  if (t.day == 0) t.day = 1;
  if (t.month == 0) t.month = 1;
  if (t.hour >= 24 || t.minute >= 60 || t.second >= 60)
    throw EConvertError(Format("%d:%d:%d.%d is not a valid time specification", {t.hour, t.minute, t.second, 0}));
  // The month is tested first, since 13 to 15 would index past kDays.
  if (t.month > 12 || t.day > DaysInMonth(t.year, t.month))
    throw EConvertError(Format("%d-%d-%d is not a valid date specification", {t.year, t.month, t.day}));
  return t;
}

}  // namespace rtl

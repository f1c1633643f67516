#pragma once
// A file time as the POSIX time calls take it (file_system_posix.cpp).
#include <ctime>

#include "rtl/date_time.h"

namespace rtl {

bool FileTimeToTimespec(const TFileTime& time, struct timespec& out);

}  // namespace rtl

#pragma once
// A file time as the Win32 time calls take it (file_system_win32.cpp).
#include <windows.h>

#include "rtl/date_time.h"

namespace rtl {

bool ToFileTime(const TFileTime& time, FILETIME& out);

}  // namespace rtl

// Conversions between the C library's broken-down time and SYSTEMTIME.
#pragma once

#include <platform/Time.h>

#include <ctime>

namespace platform::detail {

// False (st untouched) when the year does not fit a SYSTEMTIME.
bool SystemTimeFromTm(const std::tm& tm, WORD milliseconds, SYSTEMTIME& st);

} // namespace platform::detail

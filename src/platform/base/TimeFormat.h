// strftime-style formatting of broken-down time into UTF-16 text.
#pragma once

#include <platform/CString.h>

#include <ctime>

namespace platform::detail {

// Each conversion goes through strftime in the C locale, one at a time, so the
// text around them (Chinese included) is copied untouched. "%#X" drops leading
// zeros as the Windows runtime does; an unknown conversion is copied as it stands.
CString FormatTm(const std::tm& tm, LPCTSTR format);

} // namespace platform::detail

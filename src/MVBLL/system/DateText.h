// Date texts of the library, shared by CSysBLL and CSysBLLEx.
#pragma once

#include <platform/CString.h>
#include <platform/Time.h>

namespace mvbll {

// "%d-%02d-%02d" of the local date; a time before 1970 UTC reads as now.
CString DateText(CTime time);
// "%d-%02d-%02d"; each part of a value that is not valid reads -1.
CString DateText(const COleDateTime& time);
// Local midnight of a date text, the year clamped to 1970..2038 as text.
CTime DateFromText(const CString& text);
// Midnight of a date text, no clamp; parts that form no date give the invalid status.
COleDateTime OleDateFromText(const CString& text);

} // namespace mvbll

// A report period's first and last day after the operator changed one of them
// by hand: a day before the time value 0 (1970-01-01 UTC) becomes now, a first
// day in a year before 2000 becomes 1999-12-31, and the two ends never cross.
#pragma once

#include <platform/Time.h>

namespace periodbounds {

// The changed first day against the period's last day.
inline CTime BoundStart(CTime start, const CTime& end, const CTime& now)
{
    if (start.GetTime() < 0)
        start = now;
    else if (start.GetYear() < 2000)
        start = CTime(1999, 12, 31, 0, 0, 0);
    if (start > end)
        start = end;
    return start;
}

// The changed last day against the period's first day.
inline CTime BoundEnd(CTime end, const CTime& start, const CTime& now)
{
    if (end.GetTime() < 0)
        end = now;
    if (end < start)
        end = start;
    return end;
}

} // namespace periodbounds

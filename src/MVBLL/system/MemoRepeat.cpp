/*
 * Finds a memo's next time one day, one week or one month on, keeping hour and minute and dropping
 * seconds.
 */
#include <MVBLL/MemoRepeat.h>
#include <MVBLL/SysBLL.h>

#include <algorithm>

CTime CalendarDaysLater(const CTime& at, int days)
{
    // Counting from noon keeps a one-hour clock change from shifting the date.
    const CTime noon = CTime(at.GetYear(), at.GetMonth(), at.GetDay(), 12, 0, 0) + CTimeSpan(days, 0, 0, 0);
    return CTime(noon.GetYear(), noon.GetMonth(), noon.GetDay(), at.GetHour(), at.GetMinute(), 0);
}

bool MemoNextOccurrence(const CTime& at, int frequency, CTime& next)
{
    switch (frequency) {
    case 1:
        next = CalendarDaysLater(at, 1);
        return true;
    case 2:
        next = CalendarDaysLater(at, 7);
        return true;
    case 3: {
        int year = at.GetYear();
        int month = at.GetMonth() + 1;
        if (month > 12) {
            month = 1;
            ++year;
        }
        const int days = CSysBLL().GetMonthDays(CTime(year, month, 1, 0, 0, 0));
        // 31 January gives the last day of February; repeating from there stays on that day
        // number.
        next = CTime(year, month, std::min(at.GetDay(), days), at.GetHour(), at.GetMinute(), 0);
        return true;
    }
    default:
        return false;
    }
}

// The order entry screen's plain rules: the order date read from a stored text,
// the date rule that keeps, restores or renews the bill code, and the number of
// grid rows that fit the screen.
#pragma once

#include <platform/CRuntime.h>
#include <platform/CString.h>
#include <platform/Time.h>

#include <algorithm>

namespace orderframe {

// Local midnight of "Y-M-D[ time]" with its own year: no cap at 2038, so an
// order dated 2040 shows and saves as 2040. A text without a usable date gives
// 1970-01-01, as a short text always did.
inline CTime DateFromOrderText(const CString& strText)
{
    const int nFirst = strText.Find(u'-');
    const int nSecond = nFirst < 0 ? -1 : strText.Find(u'-', nFirst + 1);
    if (strText.GetLength() < 8 || nFirst <= 0 || nSecond < 0)
        return CTime(1970, 1, 1, 0, 0, 0);
    const CTime date(_wtoi(strText.Left(nFirst)), _wtoi(strText.Mid(nFirst + 1)), _wtoi(strText.Mid(nSecond + 1)), 0,
                     0, 0);
    return date.GetTime() == -1 ? CTime(1970, 1, 1, 0, 0, 0) : date;
}

inline CString DateText(int nYear, int nMonth, int nDay)
{
    CString strText;
    strText.Format(u"%d-%02d-%02d", nYear, nMonth, nDay);
    return strText;
}

// What a changed date does to the bill code.
enum class CodeStep {
    Keep,        // same month as the shown code: nothing changes, nothing is marked
    RestoreBase, // back in the month of the order's own date: its code again
    Renew        // another month: a fresh code for the date
};

struct DateStep {
    int nClamp = 0;         // -1 pulled up to 2000-01-01, 1 down to 2099-12-31, 0 kept
    CString strDate;        // the date as the rule reads it, "%d-%02d-%02d"
    CodeStep step = CodeStep::Keep;
};

// The date rule for the picked day against the shown code's date and the base date.
inline DateStep ApplyDateRule(int nYear, int nMonth, int nDay, const CString& strCodeDate, const CString& strBaseDate)
{
    DateStep out;
    if (nYear < 2000) {
        out.nClamp = -1;
        out.strDate = u"2000-01-01";
    } else if (nYear > 2100) {
        out.nClamp = 1;
        out.strDate = u"2099-12-31";
    } else {
        out.strDate = DateText(nYear, nMonth, nDay);
    }
    if (out.strDate.Left(7) == strCodeDate.Left(7))
        out.step = CodeStep::Keep;
    else if (out.strDate.Left(7) == strBaseDate.Left(7))
        out.step = CodeStep::RestoreBase;
    else
        out.step = CodeStep::Renew;
    return out;
}

// Rows of 22 pixels under the header that fit above the bottom rows, at least 11.
inline int VisibleRows(int nClientBottom, int nHeaderHeight)
{
    return std::max(11, (nClientBottom - 108 - 80 - nHeaderHeight) / 22);
}

} // namespace orderframe

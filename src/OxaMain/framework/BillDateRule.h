// The bill screens' date rule: the picked day pulled into 2000-01-01 …
// 2099-12-31 (any day of 2100 stays), and what it does to the bill number —
// kept within the shown number's month, the loaded bill's own number back in
// its month, a fresh one otherwise.
#pragma once

#include <platform/CString.h>
#include <platform/Time.h>

namespace billdate {

inline CString DateText(int nYear, int nMonth, int nDay)
{
    CString strText;
    strText.Format(u"%d-%02d-%02d", nYear, nMonth, nDay);
    return strText;
}

// What a changed date does to the bill number.
enum class CodeStep {
    Keep,        // same month as the shown number: nothing changes
    RestoreBase, // back in the month of the loaded bill's date: its number again
    Renew        // another month: a fresh number for the date
};

struct DateStep {
    int nClamp = 0;  // -1 pulled up to 2000-01-01, 1 down to 2099-12-31, 0 kept
    CString strDate; // the date as the rule reads it, "%d-%02d-%02d"
    CodeStep step = CodeStep::Keep;
};

// The rule for the picked day against the shown number's date and the loaded bill's date.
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
    else if (!strBaseDate.IsEmpty() && out.strDate.Left(7) == strBaseDate.Left(7))
        out.step = CodeStep::RestoreBase;
    else
        out.step = CodeStep::Renew;
    return out;
}

// The clamped day itself, at midnight: read back through a text it would come back as 2038.
inline CTime ClampedDate(int nClamp)
{
    return nClamp < 0 ? CTime(2000, 1, 1, 0, 0, 0) : CTime(2099, 12, 31, 0, 0, 0);
}

} // namespace billdate

// The entry panel's rules: the typed amount, the item's and partner's checks,
// the business date's range.
#include "finance/MoneyFlowRules.h"

#include <platform/CRuntime.h>

namespace moneyflow {

CString EntryAmountText(const CString& strTyped)
{
    CString strText = strTyped;
    strText.Remove(u',');
    // U+FF0C is the fullwidth comma of Chinese input. Both commas go wherever they stand, so
    // "1,234.5" becomes "1234.5".
    strText.Remove(u'\xFF0C');
    strText.Trim();
    return strText;
}

double ReadEntryAmount(const CString& strTyped)
{
    const CString strText = EntryAmountText(strTyped);
    if (strText.IsEmpty())
        return 0;
    // wcstod reads up to the first character that fits no number: "12x" gives 12, and a text
    // without a leading number gives 0, the same as an empty one.
    return wcstod(strText.GetString(), nullptr);
}

int ItemKindOfMode(int nEntryMode)
{
    return nEntryMode == 1 || nEntryMode == 2 ? nEntryMode : 0;
}

bool ItemKindFits(int nItemKind, int nEntryMode)
{
    // The test against 0 matters because ItemKindOfMode answers 0 for an unknown mode, which an
    // item of kind 0 would otherwise match.
    return nItemKind == ItemKindOfMode(nEntryMode) && nItemKind != 0;
}

bool IsRefusedPartnerName(const CString& strName)
{
    return strName == u"零售客户" || strName == u"零散供应商" || strName == u"批发客户";
}

int PartnerTypeOfKind(const CString& strKind)
{
    if (strKind == u"收入")
        return 1;
    if (strKind == u"支出")
        return 2;
    return 0;
}

CTime BoundedBusinessDate(const CTime& tmPicked, const CTime& tmNow)
{
    // A negative time stands for no valid pick and is replaced by the current time before the year
    // is checked.
    const CTime tmDate = tmPicked.GetTime() < 0 ? tmNow : tmPicked;
    const int nYear = tmDate.GetYear();
    if (nYear < 2000)
        return CTime(1999, 12, 31, 0, 0, 0);
    if (nYear > 2100)
        return CTime(2099, 12, 31, 0, 0, 0);
    return tmDate;
}

} // namespace moneyflow

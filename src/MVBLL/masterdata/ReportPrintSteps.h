// What the report print writers share: the fill as one unit, the reading of a
// source column as a number and the two-place sums.
#pragma once

#include <MVBLL/PrintFillUnit.h>
#include <MVBLL/PrintStaging.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/CString.h>
#include <platform/CppSQLite3.h>

namespace mvbll {

// A column's text as a number; empty and NULL read 0.
inline double ReportNumber(const CppSQLite3Query& rows, const char16_t* column)
{
    return _wtof(rows.getStringField(column));
}

// A sum kept on two places: every step of the bills' totals and the statements'
// balances works on the "%.02f" text of the step before.
inline CString TwoPlacesText(double value)
{
    CString text;
    text.Format(u"%.02f", value);
    return text;
}
inline double TwoPlaces(double value)
{
    return _wtof(TwoPlacesText(value));
}

// A report fill under the lock as one unit: body stages everything and answers the
// fill's nCount. On success nCount takes it and the answer is 0; on a failure
// nothing of the fill stays, nCount becomes failedCount, strErr the wrapper's
// message (or onFailure's text) and the answer is -1.
template <typename Body, typename OnFailure>
int ReportFill(CppSQLite3DB& db, const char16_t* unitName, long& nCount, long failedCount, CString& strErr,
               Body&& body, OnFailure&& onFailure)
{
    long filled = 0;
    const int result = PrintFillUnit(
        db, unitName,
        [&] {
            filled = body();
            return 0;
        },
        [&](const CppSQLite3Exception* e) { strErr = onFailure(e); });
    nCount = result == 0 ? filled : failedCount;
    return result;
}

template <typename Body>
int ReportFill(CppSQLite3DB& db, const char16_t* unitName, long& nCount, long failedCount, CString& strErr,
               Body&& body)
{
    return ReportFill(db, unitName, nCount, failedCount, strErr, std::forward<Body>(body),
                      [](const CppSQLite3Exception* e) { return CString(e ? e->errorMessage() : u"PrintErr"); });
}

// "Status" and "WarningCount" of a stock row: over its upper limit "超" by the
// excess, else under its lower limit "短" by the shortfall, else neither.
struct StockWarning {
    const char16_t* status;
    double count;
};
inline StockWarning StockWarningOf(double curStock, double highLimit, double lowLimit)
{
    if (curStock > highLimit)
        return {u"超", curStock - highLimit};
    if (curStock < lowLimit)
        return {u"短", lowLimit - curStock};
    return {u"", 0.0};
}

// "BillStatus" of a sale order's BillState (empty reads 0).
inline const char16_t* OrderStateWord(int state)
{
    switch (state) {
    case 0:
        return u"执行中";
    case 1:
        return u"已完成";
    case 2:
        return u"已关闭";
    default:
        return u"";
    }
}

} // namespace mvbll

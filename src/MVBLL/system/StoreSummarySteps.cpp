/*
 * Computes the money and warning figures of a store summary and keeps one summary text per day in
 * StoreMgrInfo with its send status. The window starts at SummaryFrom, and its two dates are bound
 * into the statement that the caller supplies.
 */
#include "StoreSummarySteps.h"

#include "DateText.h"

#include <MVBLL/Bound.h>
#include <MVBLL/ProductsBLL.h>

#include <platform/Time.h>

namespace mvbll {

CString SummaryFrom(const CString& day)
{
    // One day of seconds is taken off local midnight: 2024-03-10 gives 2024-03-09.
    return DateText(DateFromText(day) - CTimeSpan(86400));
}

StoreFigures ReadStoreFigures(CppSQLite3DB& db, const char16_t* rows, const CString& from, const CString& day)
{
    StoreFigures figures;
    // SUM skips the NULLs of the other branch, and the outer IFNULL turns a window without
    // matching rows into 0. A row whose AccountType is NULL falls to the expense side.
    const CString money =
        CString(u"SELECT IFNULL(SUM(CASE WHEN AccountType = '收入' THEN CAST(IFNULL(InAmount, 0) AS REAL) END), 0),"
                u" IFNULL(SUM(CASE WHEN AccountType = '收入' THEN NULL ELSE CAST(IFNULL(OutAmount, 0) AS REAL) END), 0)"
                u" FROM (") +
        rows + u")";
    CppSQLite3Query sums = BoundQuery(db, money, from, day);
    if (!sums.eof()) {
        figures.income = sums.getFloatField(0);
        figures.expense = sums.getFloatField(1);
    }
    sums.finalize();

    // Every non-customer group is a payable, suppliers and contacts alike.
    CppSQLite3Query balances = BoundQuery(
        db, u"SELECT IFNULL(SUM(CASE WHEN CompanyType = 1 THEN CAST(IFNULL(CurAmount, 0) AS REAL) END), 0),"
            u" IFNULL(SUM(CASE WHEN CompanyType = 1 THEN NULL ELSE CAST(IFNULL(CurAmount, 0) AS REAL) END), 0)"
            u" FROM Companies");
    if (!balances.eof()) {
        figures.receivables = balances.getFloatField(0);
        figures.payables = balances.getFloatField(1);
    }
    balances.finalize();

    CProductsBLL products;
    figures.warnings = products.GetCustProductForWaringCount(db);
    return figures;
}

int StoreMgrRow(CppSQLite3DB& db, const CString& day, CString& summary, int& sendStatus)
{
    CppSQLite3Query row =
        BoundQuery(db, u"SELECT StoreInfo, IsSend FROM StoreMgrInfo WHERE UpdateTime = ? ORDER BY ID", day);
    // A stored text replaces the one passed in; if the day has several rows, the lowest ID wins.
    if (!row.eof()) {
        summary = CString(row.getStringField(0));
        sendStatus = row.getIntField(1);
        return 1;
    }
    row.finalize();
    // With nothing to store, sendStatus keeps the caller's value.
    if (summary.IsEmpty())
        return 0;
    BoundDML(db, u"INSERT INTO StoreMgrInfo(UpdateTime, StoreInfo) VALUES (?, ?)", day, summary);
    sendStatus = 0;
    return 0;
}

void SetStoreMgrSendStatus(CppSQLite3DB& db, const CString& day, int sendStatus)
{
    // A day without a row is left without one.
    BoundDML(db, u"UPDATE StoreMgrInfo SET IsSend = ? WHERE UpdateTime = ?", sendStatus, day);
}

} // namespace mvbll

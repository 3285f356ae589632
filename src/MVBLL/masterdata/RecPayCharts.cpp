// The chart feeds: the partners with the largest open balance as bar labels and values.
#include <MVBLL/RecPayBLL.h>

#include "RecPaySteps.h"

#include <MVBLL/BoundText.h>
#include <MVBLL/Guarded.h>

#include <platform/CppSQLite3.h>

using namespace mvbll;

namespace {

// Rows past the top count are read but not shown; pairs past the rows stay as given.
int ChartPairs(CppSQLite3Query& rows, int top, CString (*pairs)[2], CString& strErr)
{
    // The query methods hand back a null cursor when their statement failed, and by then strErr
    // holds the message, so only the -1 is added here.
    if (rows.isNull())
        return -1;
    return GuardedCall(
        [&](const CppSQLite3Exception& e) {
            strErr = e.errorMessage();
            return strErr;
        },
        -1,
        [&] {
            for (int i = 0; !rows.eof(); rows.nextRow(), ++i) {
                // Skipping instead of leaving the loop walks the cursor to its end, so an
                // exception on a later row still gives -1. With top 2 the third row has i = 2 and
                // is not written; pairs needs room for top entries.
                if (i >= top)
                    continue;
                pairs[i][0] = recpay::ChartLabel(rows.getStringField(u"CompanyName"));
                // LargestStatement sorts by this expression but has no column for it, so it is
                // worked out again: 100 + 50 - 30 shows as 120.
                pairs[i][1] = AmountText(rows.getFloatField(u"InitAmount") + rows.getFloatField(u"AddAmount") -
                                         rows.getFloatField(u"GetAmount"));
            }
            return 0;
        });
}

} // namespace

int CRecPayBLL::GetRecChartData(CppSQLite3DB& db, int top, CString start, CString end, CString codeFilter,
                                CString nameFilter, CString (*pairs)[2], CString& strErr)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CppSQLite3Query rows = GetRecListsOrderByAmount(db, start, end, codeFilter, nameFilter, strErr);
    return ChartPairs(rows, top, pairs, strErr);
}

int CRecPayBLL::GetPayChartData(CppSQLite3DB& db, int top, CString start, CString end, CString codeFilter,
                                CString nameFilter, CString (*pairs)[2], CString& strErr)
{
    // The guard is declared before the cursor, so the cursor is destroyed first and the lock
    // covers the whole reading, not just the query.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CppSQLite3Query rows = GetPayListsOrderByAmount(db, start, end, codeFilter, nameFilter, strErr);
    return ChartPairs(rows, top, pairs, strErr);
}

// Receivables and payables per partner, per line and before a date, the largest
// balances for the charts and the journal rows of one bill.
#include <MVBLL/RecPayBLL.h>

#include "RecPaySteps.h"

#include <MVBLL/BoundText.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/LikeText.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

using namespace mvbll;

namespace {

// Runs the body under the lock; the wrapper's exception puts its message into
// strErr and a log line with the statement, and the cursor stays null.
template <typename Body> void Reported(Statements& st, CString& strErr, Body&& body)
{
    // The first callable sets strErr and returns the longer text for the log. The 0 is only a
    // filler result, because the body hands its cursor over through a captured variable.
    GuardedCall(
        [&](const CppSQLite3Exception& e) {
            strErr = e.errorMessage();
            return strErr + u"\r\n" + st.Last();
        },
        0,
        [&] {
            // When the body throws, its assignment never takes place, which is what leaves the
            // caller's cursor null.
            body();
            return 0;
        });
}

CppSQLite3Query Lines(CppSQLite3DB& db, const CString& sql, const CString& start, const CString& end,
                      const CString& code, const CString& name, long& nCount, CString& strErr)
{
    Statements st(db);
    CppSQLite3Query rows;
    // CountedRows runs the statement twice, once for the count and once for the rows. If the count
    // throws, nCount keeps the caller's value; if the second run throws, nCount is set although
    // the cursor is null.
    Reported(st, strErr, [&] { rows = recpay::CountedRows(st, sql, nCount, start, end, code, name); });
    return rows;
}

// The same as Lines without the count, for callers that only walk the cursor and can spare the
// extra run.
CppSQLite3Query OneQuery(CppSQLite3DB& db, const CString& sql, const CString& start, const CString& end,
                         const CString& code, const CString& name, CString& strErr)
{
    Statements st(db);
    CppSQLite3Query rows;
    Reported(st, strErr, [&] { rows = st.Query(sql, start, end, code, name); });
    return rows;
}

} // namespace

CppSQLite3Query CRecPayBLL::GetRecLists(CppSQLite3DB& db, CString start, CString end, CString codeFilter,
                                        CString nameFilter, long& nCount, CString& strErr)
{
    const CString sql = recpay::ListStatement(recpay::Receivables());
    // The patterns are kept in locals so that the logged text and the query use the same values.
    const CString code = LikeContains(codeFilter);
    const CString name = LikeContains(nameFilter);
    // The statement is logged on each call, before it runs, so the entry is there whether or not
    // the query succeeds.
    CSuperLog::WriteLog(StatementText(sql.GetString(), start, end, code, name), enLogError, true);
    return Lines(db, sql, start, end, code, name, nCount, strErr);
}

CppSQLite3Query CRecPayBLL::GetPayLists(CppSQLite3DB& db, CString start, CString end, CString codeFilter,
                                        CString nameFilter, long& nCount, CString& strErr)
{
    // The list statements compare ?3 and ?4 with LIKE, so the raw filters have to be turned into
    // patterns first.
    return Lines(db, recpay::ListStatement(recpay::Payables()), start, end, LikeContains(codeFilter),
                 LikeContains(nameFilter), nCount, strErr);
}

CppSQLite3Query CRecPayBLL::GetRecItem(CppSQLite3DB& db, CString start, CString end, CString code, CString name,
                                       long& nCount, CString& strErr)
{
    // Code and name go in untouched because ItemStatement tests them with "="; a LIKE pattern here
    // would be compared literally and find no partner.
    return Lines(db, recpay::ItemStatement(recpay::Receivables()), start, end, code, name, nCount, strErr);
}

CppSQLite3Query CRecPayBLL::GetPayItem(CppSQLite3DB& db, CString start, CString end, CString code, CString name,
                                       long& nCount, CString& strErr)
{
    return Lines(db, recpay::ItemStatement(recpay::Payables()), start, end, code, name, nCount, strErr);
}

CppSQLite3Query CRecPayBLL::GetRecItemHeader(CppSQLite3DB& db, CString date, CString code, CString name,
                                             CString& strErr)
{
    // HeaderStatement reads only ?1, ?3 and ?4. The date is passed a second time to fill ?2, so
    // that code and name land on their own numbers.
    return OneQuery(db, recpay::HeaderStatement(recpay::Receivables()), date, date, code, name, strErr);
}

CppSQLite3Query CRecPayBLL::GetPayItemHeader(CppSQLite3DB& db, CString date, CString code, CString name,
                                             CString& strErr)
{
    return OneQuery(db, recpay::HeaderStatement(recpay::Payables()), date, date, code, name, strErr);
}

CppSQLite3Query CRecPayBLL::GetRecListsOrderByAmount(CppSQLite3DB& db, CString start, CString end, CString codeFilter,
                                                     CString nameFilter, CString& strErr)
{
    // The name pattern does more here than in the list: LargestStatement also tries it on the
    // SearchCode of Companies. The statement has no row limit, so cutting to a top count is left
    // to the reader of the cursor.
    return OneQuery(db, recpay::LargestStatement(recpay::Receivables()), start, end, LikeContains(codeFilter),
                    LikeContains(nameFilter), strErr);
}

CppSQLite3Query CRecPayBLL::GetPayListsOrderByAmount(CppSQLite3DB& db, CString start, CString end, CString codeFilter,
                                                     CString nameFilter, CString& strErr)
{
    return OneQuery(db, recpay::LargestStatement(recpay::Payables()), start, end, LikeContains(codeFilter),
                    LikeContains(nameFilter), strErr);
}

// Both values must match exactly, and all columns of Account are answered.
CppSQLite3Query CRecPayBLL::GetRecPayLists(CppSQLite3DB& db, CString name, CString billCode)
{
    Statements st(db);
    // There is no strErr here, so a caller sees a failure only as a null cursor, which differs
    // from an open cursor without rows.
    return GuardedCall(
        [&](const CppSQLite3Exception& e) { return CString(e.errorMessage()) + u"\r\n" + st.Last(); },
        CppSQLite3Query(),
        [&] { return st.Query(u"SELECT * FROM Account WHERE CompanyName = ? AND AccountCode = ?", name, billCode); });
}

// The profit summaries, the total and the detail over the sales rows of the
// ledger. The summaries and the total let the wrapper's exception reach the
// caller; the detail shows a failed query in a box and still counts.
#include <MVBLL/LibraryMessage.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/Statements.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include "ProfitSteps.h"

#include <platform/CppSQLite3.h>
#include <platform/mfc/MessageBox.h>

using namespace mvbll::profit;

namespace {

struct Filters {
    CString key;
    CString from;
    CString to;
    CString type;
};

// The key, dates and type cleaned (the type only when asked).
Filters Cleaned(CString key, CString from, CString to, CString type, bool cleanType)
{
    CSysBLL::GetSafeString(key);
    CSysBLL::GetSafeString(from);
    CSysBLL::GetSafeString(to);
    if (cleanType)
        CSysBLL::GetSafeString(type);
    return {key, from, to, type};
}

// The statement's rows counted into `count`, then the rows themselves; `values`
// are those of ?1..?4, or ?1..?5 with the type.
template <typename... Values>
CppSQLite3Query CountedRows(CppSQLite3DB& db, const CString& sql, long& count, const Values&... values)
{
    mvbll::Statements st(db);
    count = static_cast<long>(st.Scalar(0, CountOf(sql).GetString(), values...));
    return st.Query(sql.GetString(), values...);
}

CppSQLite3Query SummaryRows(CppSQLite3DB& db, const Grouping& g, const char16_t* filters, bool lossless,
                            const Filters& f, long& count)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    const CString sql = Summary(g, filters, lossless);
    const CString pattern = mvbll::LikeContains(f.key);
    if (CString(filters).Find(u"?5") >= 0)
        return CountedRows(db, sql, count, f.key, pattern, f.from, f.to, f.type);
    return CountedRows(db, sql, count, f.key, pattern, f.from, f.to);
}

CString Joined(const char16_t* a, const char16_t* b) { return CString(a) + b; }

} // namespace

CppSQLite3Query CStocksBLL::GetProfitSumByCust(CppSQLite3DB& db, CString custKey, CString startDate, CString endDate,
                                               long& count)
{
    return SummaryRows(db, kByCustomer, kCustomerKey, false, Cleaned(custKey, startDate, endDate, u"", false), count);
}

CppSQLite3Query CStocksBLL::GetProfitSumByProd(CppSQLite3DB& db, CString prodKey, CString typeName, CString startDate,
                                               CString endDate, long& count)
{
    return SummaryRows(db, kByProduct, Joined(kProductKey, kTypeFilter).GetString(), false,
                       Cleaned(prodKey, startDate, endDate, typeName, true), count);
}

CppSQLite3Query CStocksBLL::GetProfitSumByCustOrderByProfit(CppSQLite3DB& db, CString custKey, CString startDate,
                                                            CString endDate, long& count)
{
    return SummaryRows(db, kByCustomer, kCustomerKey, true, Cleaned(custKey, startDate, endDate, u"", false), count);
}

CppSQLite3Query CStocksBLL::GetProfitSumByProdOrderByProfit(CppSQLite3DB& db, CString prodKey, CString startDate,
                                                            CString endDate, long& count)
{
    return SummaryRows(db, kByProduct, kProductKey, true, Cleaned(prodKey, startDate, endDate, u"", false), count);
}

CppSQLite3Query CStocksBLL::GetProfitSumByTotal(CppSQLite3DB& db, CString startDate, CString endDate, long& count)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    const Filters f = Cleaned(u"", startDate, endDate, u"", false);
    mvbll::Statements st(db);
    // Only customers with a non-zero sale count; the totals then take every row of the range.
    const CString counted = u"SELECT s.CompanyName " + SalesRows(u" AND CAST(s.SaleAmount AS REAL) <> 0") +
                            u" GROUP BY s.CompanyName";
    count = static_cast<long>(st.Scalar(0, CountOf(counted).GetString(), f.key, f.key, f.from, f.to));
    const CString totals = u"SELECT SUM(OutCount) AS outcount, SUM(SaleAmount) AS saleamount, "
                           u"SUM(CostAmount) AS costamount, SUM(Profit) AS profit FROM (" +
                           Summary(kByCustomer, u"", false) + u")";
    if (count > 0)
        return st.Query(totals.GetString(), f.key, f.key, f.from, f.to);
    // The same columns, at their end at once.
    return st.Query(u"SELECT NULL AS outcount, NULL AS saleamount, NULL AS costamount, NULL AS profit WHERE 0");
}

CppSQLite3Query CStocksBLL::GetProfitDetailByCustProd(CppSQLite3DB& db, int mode, CString key, CString typeName,
                                                      CString startDate, CString endDate, long& count)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The type is compared as the caller gave it.
    const Filters f = Cleaned(key, startDate, endDate, typeName, false);
    const CString sql = Detail(mode == 1);
    const CString pattern = mvbll::LikeContains(f.key);
    mvbll::Statements st(db);
    CppSQLite3Query rows;
    try {
        rows = st.Query(sql.GetString(), f.key, pattern, f.from, f.to, f.type);
    } catch (const CppSQLite3Exception& e) {
        LibraryMessageBox(e.errorMessage(), MB_OK);
    }
    count = static_cast<long>(st.Scalar(0, CountOf(sql).GetString(), f.key, pattern, f.from, f.to, f.type));
    return rows;
}

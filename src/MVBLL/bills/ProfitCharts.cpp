// The profit charts: the groups without a loss, highest profit first, as label
// and value pairs. A database error answers -1 with its message, logged.
#include <MVBLL/LockMgr.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include "ProfitSteps.h"

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace {

// Fills the first `entries` pairs from the summary's rows and answers its group count.
int ChartPairs(CppSQLite3Query rows, long groups, int entries, const char16_t* nameColumn, CString data[][2])
{
    for (int i = 0; !rows.eof(); rows.nextRow(), ++i) {
        if (i >= entries)
            continue; // only counted
        data[i][0] = mvbll::profit::ChartLabel(rows.getStringField(nameColumn));
        data[i][1].Format(u"%.08lf", _wtof(rows.getStringField(u"Profit")));
    }
    return static_cast<int>(groups);
}

// The summary ordered by profit is run under the lock held across it.
using OrderedSummary = CppSQLite3Query (CStocksBLL::*)(CppSQLite3DB&, CString, CString, CString, long&);

int Chart(CStocksBLL& stocks, OrderedSummary summary, const char16_t* nameColumn, CppSQLite3DB& db, int entries,
          const CString& startDate, const CString& endDate, const CString& key, CString data[][2], CString& message)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        long groups = 0;
        CppSQLite3Query rows = (stocks.*summary)(db, key, startDate, endDate, groups);
        return ChartPairs(rows, groups, entries, nameColumn, data);
    } catch (const CppSQLite3Exception& e) {
        message = e.errorMessage();
        CSuperLog::WriteLog(message, enLogError, true);
        return -1;
    }
}

} // namespace

int CStocksBLL::GetProdProfitChartData(CppSQLite3DB& db, int entries, CString startDate, CString endDate,
                                       CString prodKey, CString data[][2], CString& message, CString)
{
    return Chart(*this, &CStocksBLL::GetProfitSumByProdOrderByProfit, u"ProductName", db, entries, startDate, endDate,
                 prodKey, data, message);
}

int CStocksBLL::GetCustProfitChartData(CppSQLite3DB& db, int entries, CString startDate, CString endDate,
                                       CString custKey, CString data[][2], CString& message, CString)
{
    return Chart(*this, &CStocksBLL::GetProfitSumByCustOrderByProfit, u"CompanyName", db, entries, startDate, endDate,
                 custKey, data, message);
}

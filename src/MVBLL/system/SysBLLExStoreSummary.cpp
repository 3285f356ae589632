// CSysBLLEx: the store-manager summary that also counts the day's sales and
// purchase bills, and its SysSetting reader under the lock.
#include <MVBLL/SysBLLEx.h>

#include "StoreSummarySteps.h"

#include <MVBLL/Guarded.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>

namespace {

// A failure of the summary logs the method's text, then the wrapper's message.
auto Logged(const char16_t* name)
{
    return [name](const CppSQLite3Exception& e) { return CString(name) + e.errorMessage(); };
}

// UNION ALL: a day's bill income equal to a journal row still counts twice.
constexpr const char16_t* kDayRows =
    u"SELECT 1 AS ProjectType, '收入' AS AccountType,"
    u" IFNULL(SUM(CAST(IFNULL(GetAmount, 0) AS REAL)), 0) AS InAmount, 0 AS OutAmount"
    u" FROM SaleBills WHERE BillDate >= ?1 AND BillDate < ?2"
    u" UNION ALL"
    u" SELECT 1, '支出', 0, IFNULL(SUM(CAST(IFNULL(GetAmount, 0) AS REAL)), 0)"
    u" FROM PurBills WHERE BillDate >= ?1 AND BillDate < ?2"
    u" UNION ALL"
    u" SELECT ProjectType, AccountType, SUM(CAST(IFNULL(InAmount, 0) AS REAL)), SUM(CAST(IFNULL(OutAmount, 0) AS REAL))"
    u" FROM Account WHERE ProjectType IN (1, 2, 3) AND AccountDate >= ?1 AND AccountDate < ?2"
    u" GROUP BY AccountType, ProjectType";

} // namespace

CString CSysBLLEx::GetStoreMgrInfo(CppSQLite3DB& db, CString day)
{
    return GuardedCall(
        Logged(u"CSysBLLEx::GetStoreMgrInfo"), CString(),
        [&] {
            const CString from = mvbll::SummaryFrom(day);
            const mvbll::StoreFigures figures = mvbll::ReadStoreFigures(db, kDayRows, from, day);
            CString text;
            text.Format(u"昨日收入%.02f元，支出%.02f元，应收款%.02f元，应付款%.02f元,有%d种货品预警。", figures.income,
                        figures.expense, figures.receivables, figures.payables, figures.warnings);
            return text;
        },
        nullptr, GuardOthers::Absorb);
}

int CSysBLLEx::AddStoreMgrInfo(CppSQLite3DB& db, CString day, CString& summary, int& sendStatus)
{
    return GuardedCall(Logged(u"CSysBLLEx::AddStoreMgrInfo ERR"), 0,
                       [&] { return mvbll::StoreMgrRow(db, day, summary, sendStatus); }, nullptr,
                       GuardOthers::Absorb);
}

void CSysBLLEx::UpdateSendStatus(CppSQLite3DB& db, CString day, int sendStatus)
{
    GuardedCall(Logged(u"CSysBLLEx::UpdateSendStatus Error"), 0,
                [&] {
                    mvbll::SetStoreMgrSendStatus(db, day, sendStatus);
                    return 0;
                },
                nullptr, GuardOthers::Absorb);
}

CString CSysBLLEx::GetSysSetting(CppSQLite3DB& db, CString name)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL sys;
    return sys.GetSysSetting(db, name);
}

// CSysBLL: the store-manager summary the main window sends once a day. Its
// failures are silent: the caller then sends nothing.
#include <MVBLL/SysBLL.h>

#include "StoreSummarySteps.h"

#include <MVBLL/Guarded.h>

#include <platform/CppSQLite3.h>

CString CSysBLL::GetStoreMgrInfo(CppSQLite3DB& db, CString day)
{
    CString ignored;
    return QuietCall(CString(), ignored, [&] {
        const CString from = mvbll::SummaryFrom(day);
        const mvbll::StoreFigures figures = mvbll::ReadStoreFigures(
            db,
            u"SELECT AccountType, InAmount, OutAmount FROM Account"
            u" WHERE ProjectType IN (1, 2, 3) AND AccountDate >= ?1 AND AccountDate < ?2",
            from, day);
        CString text;
        text.Format(u"%s日店铺收入%.02f元，支出%.02f元，应收款%.02f元，应付款%.02f元,有%d种货品预警。", from,
                    figures.income, figures.expense, figures.receivables, figures.payables, figures.warnings);
        return text;
    });
}

int CSysBLL::AddStoreMgrInfo(CppSQLite3DB& db, CString day, CString& summary, int& sendStatus)
{
    CString ignored;
    return QuietCall(0, ignored, [&] { return mvbll::StoreMgrRow(db, day, summary, sendStatus); });
}

// Unlocked, as the main window's caller has always run it.
void CSysBLL::UpdateSendStatus(CppSQLite3DB& db, CString day, int sendStatus)
{
    try {
        mvbll::SetStoreMgrSendStatus(db, day, sendStatus);
    } catch (...) {
    }
}

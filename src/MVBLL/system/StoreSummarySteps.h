// Steps shared by the store-manager summaries of CSysBLL and CSysBLLEx. Each
// lets the wrapper's exception through to the member that runs it.
#pragma once

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

namespace mvbll {

struct StoreFigures {
    double income = 0;
    double expense = 0;
    double receivables = 0;
    double payables = 0;
    int warnings = 0;
};

// The first date of the summary's window: the day before the given one.
CString SummaryFrom(const CString& day);

// The figures of the window from (?1, inclusive) to day (?2, exclusive). rows
// is a statement of AccountType, InAmount and OutAmount rows over that window:
// the income is the InAmount of its 收入 rows, the expense the OutAmount of all
// others. Receivables are the customers' balances, payables every other
// partner's; the warnings are the products' stock warnings.
StoreFigures ReadStoreFigures(CppSQLite3DB& db, const char16_t* rows, const CString& from, const CString& day);

// 1 with the stored text and status when the day has its row; else a non-empty
// summary is stored with status 0, and the answer is 0.
int StoreMgrRow(CppSQLite3DB& db, const CString& day, CString& summary, int& sendStatus);

void SetStoreMgrSendStatus(CppSQLite3DB& db, const CString& day, int sendStatus);

} // namespace mvbll

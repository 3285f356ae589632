// The steps of the purchase bill writers, shared by the save, its lines and the
// change and deletion. Each step answers 0 to go on, or the writer's failure
// (-1, -2) with the message set; the writer then returns before its unit is
// committed, so nothing of it stays. The wrapper's exception passes to the
// writer's boundary.
#pragma once

#include <MVBLL/WriterUnit.h>

#include <MVBLL/BillLineRows.h>
#include <MVBLL/Statements.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

class CppSQLite3DB;

namespace mvbll::purchases {

// What a line needs of its bill.
struct LineBill {
    long long purId = 0;
    CString billCode;
    int companyId = 0;
    int userId = 0;
    CString userName;
    CString now;
};

// The supplier of the bill: name (cleaned, trimmed; empty for the default
// supplier, whose name it then takes), id and code.
int SettleSupplier(Statements& st, CString& name, double owed, int& companyId, CString& companyCode,
                   CString& message);


// The first count rows as bill lines, each with its product, purchase price and stock.
int SaveLines(Statements& st, const LineBill& bill, const BillLineRows& rows, int count, CString& message);

// The day's purchase expense moves by the amount text ("%.08lf", negated to take it back).
int BookJournal(CppSQLite3DB& db, const CString& billCode, const CString& accountName, int settleAcctId,
                const CString& billDate, const CString& amount, CString& message);

// The partner's kind as the arrears read it: 2 when it has no row, -1 when it
// cannot be read (message set).
int PartnerKind(CppSQLite3DB& db, int companyId, CString& message);

// A failure text into the message and the log.
void Fail(CString& message, const CString& text);

// A writer's boundary: no exception leaves it. A database error answers -1 with
// the wrapper's message (logged with the last statement when logged is given),
// anything else -1 with otherwise. The body's unit has rolled back by then.
template <typename Body>
int AtBoundary(CppSQLite3DB& db, const char16_t* unitName, CString& message, const char16_t* otherwise,
               const Statements* logged, Body&& body)
{
    return WriterUnit(db, unitName, 1, body, [&](const CppSQLite3Exception* e) {
        if (!e) {
            message = otherwise;
            return;
        }
        message = e->errorMessage();
        if (logged)
            CSuperLog::WriteLog(message + u"\r\n" + logged->Last(), enLogError, true);
    });
}

} // namespace mvbll::purchases

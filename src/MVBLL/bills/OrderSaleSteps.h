// Steps shared by the sale-order writers (save, change, deletion).
#pragma once

#include <MVBLL/WriterUnit.h>

#include <MVBLL/BillLineRows.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

class CppSQLite3DB;

namespace mvbll::orders {

// The failure text goes into the message and, when asked, one log line.
inline int Fail(CString& message, const CString& text, bool logged = false)
{
    message = text;
    if (logged)
        CSuperLog::WriteLog(text, enLogError, true);
    return -1;
}

// The order as saved so far: what the lines and the money steps need of it.
struct SavedOrder {
    long long id = 0;
    CString billCode;
    CString billType;
    long long customerId = 0;
    CString customerName;
    CString userName;
};

// The order's lines, in row order: 1 all written, -1 failed (message set),
// -2 a line's product neither found nor made (message "code~name").
int SaveOrderLines(CppSQLite3DB& db, const SavedOrder& order, const BillLineRows& rows, int count,
                   CString& message);

// The sales bills made from an order: linked by its id or by its number.
inline constexpr const char16_t* kMadeFromOrder = u"SaleOrderID = ? OR (SaleOrderCode <> '' AND SaleOrderCode = ?)";

// A member's whole run: under the lock, one unit that is released only when
// the body answers success (at least `success`); a database error rolls the unit
// back and answers -1 with the wrapper's message, logged under the member's name.
template <typename Body>
int OrderUnit(CppSQLite3DB& db, const char16_t* member, int success, CString& message, Body&& body)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return WriterUnit(db, member, success, body, [&](const CppSQLite3Exception* e) {
        message = e ? CString(u"COrderSaleBLL::") + member + u" Err:" + e->errorMessage()
                    : CString(u"COrderSaleBLL::") + member + u" 执行异常!";
        CSuperLog::WriteLog(message, enLogError, true);
        if (e)
            message = e->errorMessage();
    });
}

} // namespace mvbll::orders

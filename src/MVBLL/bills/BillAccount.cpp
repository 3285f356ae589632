/*
 * Turns the account name on a bill into an id on the caller's connection: it looks the account up,
 * inserts it if absent, applies the balance change and reads the row back, stopping at the first
 * step that fails.
 */
#include "BillAccount.h"

#include <MVBLL/AccInfoBLL.h>

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>

namespace mvbll::bills {

bool SettleBillAccount(CppSQLite3DB& db, const CString& name, double change, int& acctId, CString& message)
{
    acctId = 0;
    if (name.IsEmpty())
        return true;
    CAccInfoBLL accounts;
    // The account class's texts reach the bill's message only when they fail it.
    CString own;
    const auto failed = [&](const CString& otherwise) {
        message = own.IsEmpty() ? otherwise : own;
        return false;
    };
    const int exists = accounts.IsExistByAcNAme(db, name, own);
    if (exists < 0)
        return failed(u"读取结算账户失败!");
    if (exists == 0 && accounts.InsertLIstData(db, 1, name, u"", u"", u"0", own) != 0)
        return failed(u"创建结算账户[" + name + u"]失败!");
    // A zero change skips this update, but the account is still created and its id still read.
    if (change != 0 && accounts.UpdateBaseAccount(db, name, change, own, 1) != 0)
        return failed(u"更新结算账户余额失败!");
    CppSQLite3Query row = accounts.GetBaseDataByName(db, name, own);
    if (row.isNull())
        return failed(u"读取结算账户失败!");
    if (!row.eof())
        acctId = _wtoi(row.getStringField(u"SettleAcctID"));
    return true;
}

} // namespace mvbll::bills

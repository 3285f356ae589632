// Settlement accounts of the older layout (SettleAcct): cash and bank accounts
// with their opening balance, mirrored by one opening entry (ProjectType 4) in
// the journal, and their current balance, which bills and entries move.
//
// "Ran without error" answers 0 where the writers pass a statement's result
// on. Texts are bound; the ones cleaned before they are stored say so.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;

class CAccInfoBLL {
public:
    CAccInfoBLL() = default;
    virtual ~CAccInfoBLL() = default;
    CAccInfoBLL(const CAccInfoBLL&) = default;
    CAccInfoBLL& operator=(const CAccInfoBLL&) = default;

    // ---- Checks ----
    // 1 when an account of the name and SettleAcctType exists, else 0 (also on a database error).
    int IsAccExist(CppSQLite3DB& db, CString name, int kind, CString& message);
    // 1 when an account of the name exists, 0 when not, -1 on a database error.
    int IsExistByAcNAme(CppSQLite3DB& db, CString name, CString& message);
    // 0 for a built-in account (IsSystem 1) and on any failure, else 1.
    int ISSysItem(CppSQLite3DB& db, int accountId);
    // 0 when a bill, an entry other than the opening one or an order names the
    // account, and on any failure; 1 when nothing does.
    int CheckAccUse(CppSQLite3DB& db, CString name);

    // ---- Writers ----
    // Creates the account (kind 1), its opening entry and its month row, as one unit.
    // 0 done; 1 empty name, name taken or database error; 2 not read back; -1 the opening entry failed.
    int InsertLIstData(CppSQLite3DB& db, int kind, CString name, CString bankName, CString bankNo,
                       CString initAmount, CString& message);
    // Replaces the opening entry by one of the amount, dated as the old one; flag goes to
    // the deletion of the old entry (0 moves no balance). The insert's answer (0 done);
    // 2 no such account; -1 the old entry could not be deleted, or a database error.
    int UpdateAccountData(CppSQLite3DB& db, CString name, double amount, CString& message, int flag);
    // Does nothing; 0.
    int UpdateBaseData(CppSQLite3DB& db, int id, CString first, CString second, CString& message);
    // CurAmount falls by the amount (money leaving the account) when write is non-zero.
    // 0 done or nothing to write; 1 on a database error.
    int UpdateBaseAccount(CppSQLite3DB& db, CString name, double amount, CString& message, int write);
    // id < 0 changes the account of the name, its amount becoming both balances; id >= 0
    // sets the current balance to the amount and moves the opening balance with it.
    // cascade 1 renames the account in the journal, month rows and bills and replaces its
    // opening entry. One unit: 0 done, 1 on a database error (nothing changed).
    int UpdateBaseData(CppSQLite3DB& db, int id, CString kind, CString name, CString bankName, CString bankNo,
                       CString amount, CString& message, int cascade);
    // Deletes the account with its opening entry, both queued for upload, as one unit.
    // 0 done; 2 a built-in account (or its check failed); 1 on a database error.
    int DeleteBaseData(CppSQLite3DB& db, CString id, CString& message);

    // ---- Lists: built-in accounts first, then by SearchCode; every column ----
    // Accounts whose name or search code contains the filter.
    CppSQLite3Query GetAccDateForList(CppSQLite3DB& db, CString filter, CString& message);
    CppSQLite3Query GetBaseData(CppSQLite3DB& db, CString& message);
    CppSQLite3Query GetBaseDataByName(CppSQLite3DB& db, CString name, CString& message);
    CppSQLite3Query GetBaseDataByAccID(CppSQLite3DB& db, int id, CString& message);
};

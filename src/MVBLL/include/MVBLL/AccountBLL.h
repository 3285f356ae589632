// The money journal of the older layout (Account) with its month sums
// (AccountMonth): single entries, their numbers, deletion with the reversal of
// their effects, the day entries of bills and the receipts and payments.
//
// Writers answer 0 for "ran without error" where they pass a statement's
// result on; every multi-statement writer is one all-or-nothing unit.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;

class CAccountBLL {
public:
    CAccountBLL() = default;
    virtual ~CAccountBLL() = default;
    CAccountBLL(const CAccountBLL&) = default;
    CAccountBLL& operator=(const CAccountBLL&) = default;

    // ---- Single entries and month sums ----
    // 0 done (also when no item of that name exists, so nothing is written);
    // -2 the partner could not be created; -3 the item name is another kind's; -1 database error.
    int InsertAccount(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, int projectType, CString accountCode,
                      CString accountType, CString accountDate, CString accountDesp, CString companyName,
                      CString projectName, int isSystem, double amount, CString& err);
    // The entry with its month sum: the first form's failure, else the month booking's result.
    int InsertAccount(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString accountType,
                      CString accountDate, CString accountCode, CString accountDesp, CString companyName,
                      CString projectName, double amount, CString& err, int projectType);
    // Deletes the entry (reversed) and adds the new one; -1 when the deletion fails.
    int UpdateAccount(CppSQLite3DB& db, int accountId, CString accountType, CString accountDate, CString accountCode,
                      CString accountDesp, CString companyName, CString projectName, double amount, CString& err,
                      CString settleAcctName, int settleAcctId, int projectType);
    // Sets the entry's amounts only (no month sum, balance, arrears or IsSend). 0 done, -1 database error.
    int UpdateExistAccount(CppSQLite3DB& db, int accountId, CString accountType, CString accountDate,
                           CString accountCode, CString accountDesp, CString companyName, CString projectName,
                           double amount, CString& err, CString settleAcctName, int settleAcctId, int projectType);
    // A non-zero reverse takes back month sums, arrears and balances. 0 done, -1 failure (nothing deleted).
    int DeleteAccount(CppSQLite3DB& db, int accountId, CString& err, int reverse);
    // The settlement account's opening entry, reversed; -1 when it has none.
    int DeleteAccount(CppSQLite3DB& db, CString settleAcctName, CString& err);
    // Takes one stored row's effects back. 1 done; -1 failure or reverse 0. Unguarded.
    int UpdateSettleAcctByDelete(CppSQLite3DB& db, int accountId, int companyId, int projectType, CString accountType,
                                 CString settleAcctName, int settleAcctId, CString accountDate, CString inAmount,
                                 CString outAmount, CString& err, int reverse);
    // Books a signed amount on the account's row of the date's month (opened when missing). 0 done, -1 database error.
    int UpdateAccountMonth(CppSQLite3DB& db, CString date, CString accountType, CString settleAcctName,
                           int settleAcctId, double amount, CString& err);
    // Unguarded.
    bool IsExist(CppSQLite3DB& db, int accountId);
    // SettleAcctName of each row of the entry.
    CppSQLite3Query GetSetAccNameByACID(CppSQLite3DB& db, int accountId, CString& err);
    // AccountID, AccountDate of the account's opening rows (ProjectType 4).
    CppSQLite3Query GetACIDBySetAccName(CppSQLite3DB& db, CString settleAcctName, CString& err);

    // ---- Day entries of bills (one per day and direction) ----
    // amount: a number text, negative to take a booking back. 0 done, -1 failure.
    int UpdateAccountBySale(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString billDate,
                            CString amount, CString& err);
    int UpdateAccountBySaleOrder(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString billDate,
                                 CString amount, CString& err);
    int UpdateAccountByPur(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString billDate,
                           CString amount, CString& err);
    // Rebuilds the day entries from the stored bills; the first four arguments are not read. 0 done, -1 database error.
    int UpdateAccountByImport(CppSQLite3DB& db, CString unused1, int unused2, CString unused3, CString unused4,
                              CString& err);

    // ---- Receipts and payments against a partner ----
    // 0 done (the month booking's result), -1 failure (nothing written).
    int InsertAccountByRec(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString companyName,
                           CString date, CString accountCode, CString accountDesp, double amount, CString& err);
    int InsertAccountByPay(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString companyName,
                           CString date, CString accountCode, CString accountDesp, double amount, CString& err);
    // Replaces the entry accountId: the new insert's result, -1 failure (nothing changed).
    int UpdateAccountByRec(CppSQLite3DB& db, int accountId, CString companyName, CString date, CString accountCode,
                           CString accountDesp, double amount, CString& err, CString settleAcctName, int settleAcctId);
    int UpdateAccountByPay(CppSQLite3DB& db, int accountId, CString companyName, CString date, CString accountCode,
                           CString accountDesp, double amount, CString& err, CString settleAcctName, int settleAcctId);

    // ---- Renames in stored rows (renames.cmake) ----
    // The partner's name and code, cleaned, on its journal rows (IsSend cleared): the rows
    // changed, -1 failed with "同步客户资料时出错！" and the database's text, not logged.
    // The journal holds no product copies: UpdateBillProName changes nothing and answers 0.
    int UpdateBillComName(CppSQLite3DB& db, int companyId, CString name, CString code, CString& msg);
    int UpdateBillProName(CppSQLite3DB& db, int productId, CString name, CString code, CString& msg);

private:
    friend class CAccountBLLTestAccess;

    // The number for an entry of that code: the code's existing entry, else a fresh one.
    int GetAccoutIDByRecPay(CppSQLite3DB& db, CString companyName, CString accountCode);
    // Removes a day's system rows when the day nets to nothing. 1. Unguarded.
    int DeleteZoreAccount(CppSQLite3DB& db, CString date, CString& err);
    // Rewrites the entry's fields in place; the AccountID, -1 database error.
    int UpdateAccountByRecPay(CppSQLite3DB& db, int accountId, CString companyName, CString date, CString accountCode,
                              CString accountDesp, CString projectName, CString accountType, int projectType,
                              double amount, CString& err, CString unused1, int unused2);

    // ---- Account reports and statements (accountreports.cmake) ----

    // ---- Account print data (accountreports.cmake) ----
};

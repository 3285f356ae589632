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
class CTime;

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
public:
    // Read only. A count out receives the number of result rows (counted before the rows
    // are read); a database error puts its text into err, is logged and answers an empty query.
    // Filters and search words match contained text literally; an empty one matches everything.

    // One row, Balance: the balance at the start of the date (an empty account name: all accounts).
    CppSQLite3Query GetAccountHeader(CppSQLite3DB& db, CString date, CString& err, CString settleAcctName);
    // The journal entries of the period with a non-zero amount.
    CppSQLite3Query GetAccountList(CppSQLite3DB& db, CString from, CString to, int& count, CString& err);
    // The account book: order deposits, sales, purchases and journal entries of the period.
    CppSQLite3Query GetAccountListDetail(CppSQLite3DB& db, CString from, CString to, CString settleAcctName,
                                         int& count, CString& err);
    // Sums per item and kind of the journal (day entries included, openings and transfers left out).
    CppSQLite3Query GetAccReportList(CppSQLite3DB& db, CString accountType, CString projectName, CString from,
                                     CString to, int& count, CString& err);
    // As GetAccReportList over the profit items (ProjectType 3, isprofit 1).
    CppSQLite3Query GetAccProfitList(CppSQLite3DB& db, CString accountType, CString projectName, CString from,
                                     CString to, int& count, CString& err);
    // The lines behind the item sums: bills and journal entries.
    CppSQLite3Query GetAccReportDetailList(CppSQLite3DB& db, CString accountType, CString projectName, CString from,
                                           CString to, int& count, CString& err);
    // The lines behind the profit sums: sales from the stock ledger, profit items from the journal.
    CppSQLite3Query GetAccProfitDetailList(CppSQLite3DB& db, CString accountType, CString projectName, CString from,
                                           CString to, int& count, CString& err);
    // Fills rows[i] = {"[label]", amount} for the first `slots` items, largest first; the number
    // of items found, -1 on a database error (the rows filled so far stay).
    int GetAccReportChartData(CppSQLite3DB& db, int slots, CString accountType, CString projectName, CString from,
                              CString to, CString (*rows)[2], CString& err);
    // Expense per item (OutAmount, ProjectName): purchases as "进货支出" and the journal's expenses.
    // The rows as far as they were read when only the count fails.
    CppSQLite3Query GetAccChartData(CppSQLite3DB& db, CTime from, CTime to, CString settleAcctName, int& count,
                                    CString& err);
    // kind 1: receipts; any other: payments. detail 0: one row per voucher number, amounts summed.
    // A database error is logged and answers an empty query; count is 0 before counting.
    CppSQLite3Query GetAccBillList(CppSQLite3DB& db, int kind, CString word, CString from, CString to, int& count,
                                   int detail);
    // The statement lines of a customer / supplier (an empty name: every partner): heading rows
    // of bills still owing, their lines, orders with a deposit and the receipts / payments.
    CppSQLite3Query GetStatementAccountByCust(CppSQLite3DB& db, CString from, CString to, CString companyName,
                                              int& count, CString& err);
    CppSQLite3Query GetStatementAccountBySupply(CppSQLite3DB& db, CString from, CString to, CString companyName,
                                                int& count, CString& err);
    // The two accounts of a fund transfer and the amount of the row read last; 1, -1 on error.
    int GetZJZKInfo(CppSQLite3DB& db, int accountId, CString& amount, CString& inAcctName, CString& outAcctName,
                    CString& err);

    // ---- Account print data (accountreports.cmake) ----
    // Each fill is one unit: a failure stages nothing, logs, leaves the database's text in msg
    // (where there is one) and gives the count of an empty fill (0). The number after the
    // dates is not read.

    // kind 1: "收款单列表", else "付款单列表"; nothing staged without rows.
    void InsertAccBillListPrintData(CppSQLite3DB& db, int kind, CString word, CString beginDate, CString endDate,
                                    int& count);
    void InsertAccItemReportPrintData(CppSQLite3DB& db, CString accountType, CString projectType, CString beginDate,
                                      CString endDate, int unused, CString reportName, int& count, CString& msg);
    void InsertAccReportPrintData(CppSQLite3DB& db, CString accountType, CString projectType, CString beginDate,
                                  CString endDate, int unused, CString reportName, int& count, CString& msg);
    void InsertAccItemProfitReportPrintData(CppSQLite3DB& db, CString accountType, CString projectType,
                                            CString beginDate, CString endDate, int unused, CString reportName,
                                            int& count, CString& msg);
    void InsertProfitPrintData(CppSQLite3DB& db, CString accountType, CString projectType, CString beginDate,
                               CString endDate, int unused, CString reportName, int& count, CString& msg);
    // The journal (detail 0) or the account book (detail non-zero) after an opening row "期初结存".
    void InsertPrintData(CppSQLite3DB& db, CString beginDate, CString endDate, int detail, int unused,
                         CString reportName, int& count, CString& msg, CString settleAcctName);
};

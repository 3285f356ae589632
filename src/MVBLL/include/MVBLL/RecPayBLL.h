// Receivables and payables of the older layout: what customers owe the shop and
// what the shop owes its suppliers, per partner for a period, per line of one
// partner, the opening balance of one partner, the largest balances for a chart,
// and the journal rows of one receipt or payment; and the print data of the
// receivable and payable reports and statements.
//
// A balance is InitAmount + AddAmount - GetAmount; the queries answer the three
// parts. Filters and keys are bound and match literally.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;

class CRecPayBLL {
  public:
    CRecPayBLL() = default;
    virtual ~CRecPayBLL() = default;
    CRecPayBLL(const CRecPayBLL&) = default;
    CRecPayBLL& operator=(const CRecPayBLL&) = default;

    // ---- Lists: one row per partner whose code contains codeFilter or whose name
    // contains nameFilter; CompanyID, CompanyCode, CompanyName, InitAmount,
    // AddAmount, GetAmount; partners with three zero parts left out; by
    // CompanyCode, CompanyName. nCount is counted first. A null cursor with the
    // wrapper's message in strErr on failure. ----
    CppSQLite3Query GetRecLists(CppSQLite3DB& db, CString start, CString end, CString codeFilter, CString nameFilter,
                                long& nCount, CString& strErr);
    CppSQLite3Query GetPayLists(CppSQLite3DB& db, CString start, CString end, CString codeFilter, CString nameFilter,
                                long& nCount, CString& strErr);

    // ---- Lines of the partner of that code or name, dated start to end: ID,
    // BillType, ProjectType, Note, OweAmount, InAmount, BillDate, BillCode,
    // CreateDate; by BillDate, BillCode, CreateDate. ----
    CppSQLite3Query GetRecItem(CppSQLite3DB& db, CString start, CString end, CString code, CString name, long& nCount,
                               CString& strErr);
    CppSQLite3Query GetPayItem(CppSQLite3DB& db, CString start, CString end, CString code, CString name, long& nCount,
                               CString& strErr);

    // ---- One row, InitAmount: the partner's balance before the date ----
    CppSQLite3Query GetRecItemHeader(CppSQLite3DB& db, CString date, CString code, CString name, CString& strErr);
    CppSQLite3Query GetPayItemHeader(CppSQLite3DB& db, CString date, CString code, CString name, CString& strErr);

    // ---- Chart: the top partners by positive balance into pairs[i] ("[name]",
    // "%.08lf" balance); pairs holds at least top elements. 0, or -1 on a database
    // error (pairs filled before it stay). ----
    int GetRecChartData(CppSQLite3DB& db, int top, CString start, CString end, CString codeFilter, CString nameFilter,
                        CString (*pairs)[2], CString& strErr);
    int GetPayChartData(CppSQLite3DB& db, int top, CString start, CString end, CString codeFilter, CString nameFilter,
                        CString (*pairs)[2], CString& strErr);

    // Every column of the journal rows of that partner name and bill number; a null
    // cursor (logged) on failure.
    CppSQLite3Query GetRecPayLists(CppSQLite3DB& db, CString name, CString billCode);

    // ---- Print data: each clears SysPrintData and stages one set of values as one
    // unit (passes after the first add nothing). nCount: the entries staged, 0 when
    // nothing was; a failure leaves the old rows and its message in strErr. 0. ----
    int InsertRecPrintData(CppSQLite3DB& db, CString code, CString name, CString start, CString end, long passes,
                           CString billType, long& nCount, CString& strErr);
    int InsertPayPrintData(CppSQLite3DB& db, CString code, CString name, CString start, CString end, long passes,
                           CString billType, long& nCount, CString& strErr);
    int InsertRecItemPrintData(CppSQLite3DB& db, CString code, CString name, CString start, CString end, long passes,
                               CString billType, long& nCount, CString& strErr);
    int InsertPayItemPrintData(CppSQLite3DB& db, CString code, CString name, CString start, CString end, long passes,
                               CString billType, long& nCount, CString& strErr);

  private:
    // Partners with a balance above 0, largest first (no count).
    CppSQLite3Query GetRecListsOrderByAmount(CppSQLite3DB& db, CString start, CString end, CString codeFilter,
                                             CString nameFilter, CString& strErr);
    CppSQLite3Query GetPayListsOrderByAmount(CppSQLite3DB& db, CString start, CString end, CString codeFilter,
                                             CString nameFilter, CString& strErr);
};

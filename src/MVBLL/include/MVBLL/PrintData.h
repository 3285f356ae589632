// Print values staged in SysPrintData for the print side: the blocks that several
// printouts share. The writers only append; clearing the table is the caller's step.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;

class CPrintData {
  public:
    CPrintData() = default;
    virtual ~CPrintData() = default;
    CPrintData(const CPrintData&) = default;
    CPrintData& operator=(const CPrintData&) = default;

    // "StoreName", "StoreAddr", "StoreLink" of the first SystemInfo row (header values);
    // nothing without one. Answers 0; a failing insert throws the wrapper's exception
    // with nothing of the block staged.
    int InsertStoreInfo(CppSQLite3DB& db, CString billType);
    // The partner block of the first enabled partner of the type (1 customer, 2
    // supplier) and name: contact texts, "ProviderRemark", "InitAmount", "CurAmount";
    // nothing without one. Answers 0; throws like InsertStoreInfo.
    int InsertCompanyInfo(CppSQLite3DB& db, int companyType, CString companyName, CString billType);

    // ---- Report print data (reportprints.cmake) ----
    // Each fill is one unit: a failed insert stages nothing of the fill, leaves the
    // wrapper's message in strErr and answers -1 with nCount as for an empty fill.
    // nCount: the last detail row number written.
    int InsertClearanceAccountPrintData(CppSQLite3DB& db, long& nCount, CString billType, CString& strErr);
    // kind 1 over stock, 2 under stock, any other both.
    int InsertStockWarningPrintData(CppSQLite3DB& db, long& nCount, CString billType, CString& strErr, int kind);
    // nCount -1 and nothing staged for a bill number without rows.
    int InsertRecAccountBillPrintData(CppSQLite3DB& db, long& nCount, CString companyName, CString billCode,
                                      CString billType, CString& strErr);
    int InsertPayAccountBillPrintData(CppSQLite3DB& db, long& nCount, CString companyName, CString billCode,
                                      CString billType, CString& strErr);
    // nCount counts the opening row.
    int InsertStatementAccountByCust(CppSQLite3DB& db, CString startDate, CString endDate, CString customer,
                                     CString billType, long& nCount, CString& strErr);
    int InsertStatementAccountBySupply(CppSQLite3DB& db, CString startDate, CString endDate, CString supplier,
                                       CString billType, long& nCount, CString& strErr);
    int InsertSellerListPrintData(CppSQLite3DB& db, CString startDate, CString endDate, CString seller,
                                  CString billType, long& nCount, CString& strErr);
    int InsertSaleOrderPrintData(CppSQLite3DB& db, CString billType, CString customer, int saleOrderId,
                                 long& nCount, CString& strErr);
    // Without a cursor nothing is staged and nCount keeps the caller's value.
    int InsertSaleOrderListPrintData(CppSQLite3DB& db, CString billType, int orderState, CString startDate,
                                     CString endDate, CString keyword, long& nCount, CString& strErr);
};

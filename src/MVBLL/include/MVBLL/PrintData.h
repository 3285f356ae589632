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
};

// The stock ledger of the older layout (Stocks) and its running cost.
#pragma once

#include <platform/CString.h>

class CppSQLite3DB;
class CppSQLite3Query;

class CStocksBLL {
public:
    CStocksBLL() = default;
    virtual ~CStocksBLL() = default;
    CStocksBLL(const CStocksBLL&) = default;
    CStocksBLL& operator=(const CStocksBLL&) = default;

    // The moving-average cost of every product's uncosted ledger rows; -1 on any failure.
    int CaculateCost(CppSQLite3DB& db);
};

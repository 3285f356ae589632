// The ledger of one product for a range, and the ledger rows by names.
#include "StockReportSteps.h"

#include <MVBLL/LibraryMessage.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/mfc/MessageBox.h>

namespace {

// Every column of Stocks in the table's order; the opening line fills the same places.
const char16_t* const kStockColumns[] = {
    u"StockID",    u"SortID",     u"ProductID",   u"ProductName", u"ProductCode", u"SearchCode",   u"TypeID",
    u"TypeName",   u"UnitID",     u"UnitName",    u"SecUnitName", u"ShowUnitName", u"BillType",    u"BillDate",
    u"BillCode",   u"BillItemID", u"CompanyID",   u"CompanyCode", u"CompanyName", u"InCount",      u"InPrice",
    u"InAmount",   u"OutCount",   u"SalePrice",   u"SaleAmount",  u"OutPrice",    u"OutAmount",    u"LastCount",
    u"LastPrice",  u"LastAmount", u"IsSystem",    u"IsVirtual",   u"IsCale",      u"IsCale2",      u"SyncState",
    u"UserID",     u"UserName",   u"CreateDate",  u"LastUpdateDate", u"IsSend"};

// The opening line: SortID (named with an empty name), the kind "期初结存", the name and
// the closing figures of the product's latest row before the range; every other place empty.
CString OpeningColumns()
{
    CString columns;
    // Both halves of the UNION must have the same columns in the same places, so both are built
    // from this one array; a column added there reaches both. The names of a UNION's result come
    // from its first SELECT, which is why the empty places keep their column names as aliases.
    for (const char16_t* c : kStockColumns) {
        const CString name(c);
        CString item;
        if (name == u"SortID")
            item = u"SortID AS \"\"";
        else if (name == u"BillType")
            item = u"'期初结存' AS BillType";
        else if (name == u"ProductName" || name == u"LastCount" || name == u"LastPrice" || name == u"LastAmount")
            item = name;
        else
            item = u"'' AS " + name;
        columns += (columns.IsEmpty() ? u"" : u", ") + item;
    }
    return columns;
}

// Spelling the columns out, rather than using a star, ties their order to kStockColumns and not to
// the table.
CString AllColumns()
{
    CString columns;
    for (const char16_t* c : kStockColumns)
        columns += (columns.IsEmpty() ? u"" : u", ") + CString(c);
    return columns;
}

} // namespace

using mvbll::stockreports::BoundSql;

CppSQLite3Query CStocksBLL::GetStocksByProduct(CppSQLite3DB& db, int productId, CString fromDate, CString toDate,
                                               long& rowCount)
{
    // Held until return, so costing, counting and opening the result happen under one lock.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    rowCount = 0;
    try {
        // Costing has to come before the query, because the report reads the Last figures it works
        // out.
        if (IsHaveNewData(db) == 1)
            CaculateCost(db, productId, false);
        BoundSql q;
        // The inner SELECT picks the row with the highest SortID before fromDate, StockID breaking
        // ties: of 4, 5 and 6, with only 6 in the range, it takes 5. Without an earlier row it
        // yields NULL and there is no opening line. A row dated exactly fromDate belongs to the
        // range. Values bind in the order of the Add calls, and ORDER BY 2 sorts by SortID, which
        // the opening line keeps.
        q.Add(u"SELECT " + OpeningColumns() + u" FROM Stocks WHERE StockID = (SELECT StockID FROM Stocks "
              u"WHERE ProductID = ?", static_cast<long long>(productId))
            .Add(u" AND BillDate < ? ORDER BY SortID DESC, StockID DESC LIMIT 1)", fromDate)
            .Add(u" UNION SELECT " + AllColumns() + u" FROM Stocks WHERE ProductID = ?",
                 static_cast<long long>(productId))
            .Add(u" AND BillDate >= ?", fromDate)
            .Add(u" AND BillDate <= ? ORDER BY 2", toDate);
        // Counted over the same statement, so the opening line is included in rowCount.
        rowCount = mvbll::stockreports::CountOf(db, q);
        return mvbll::stockreports::Run(db, q);
    } catch (const CppSQLite3Exception& e) {
        LibraryMessageBox(e.errorMessage(), MB_OK);
        // After an error the caller gets a query without a result and must test for that before
        // reading fields.
        return CppSQLite3Query();
    }
}

// Ledger rows before a date, the date itself excluded. Name, code and type must match exactly, and
// an empty one adds no condition. Unlike the overload above it runs no costing and catches
// nothing, so a database error reaches the caller.
CppSQLite3Query CStocksBLL::GetStocksByProduct(CppSQLite3DB& db, CString productCode, CString productName,
                                               CString typeName, CString beforeDate, CString)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    BoundSql q;
    q.Add(u"SELECT * FROM Stocks WHERE BillDate < ?", beforeDate);
    if (!productName.IsEmpty())
        q.Add(u" AND ProductName = ?", productName);
    if (!productCode.IsEmpty())
        q.Add(u" AND ProductCode = ?", productCode);
    if (!typeName.IsEmpty())
        q.Add(u" AND TypeName = ?", typeName);
    // Rows of the same date are ordered by the text of BillType, not by SortID.
    q.Add(u" ORDER BY BillDate, BillType");
    return mvbll::stockreports::Run(db, q);
}

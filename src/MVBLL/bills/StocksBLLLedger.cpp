// The ledger rows of one bill or one product: a bill's lines as purchase or sales
// rows, a product's opening row, and the removal of a bill's rows.
#include <MVBLL/BaseBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>
#include <MVBLL/LockMgr.h>

#include <platform/CppSQLite3.h>
#include <platform/CRuntime.h>
#include <platform/SuperLog.h>

#include <vector>

namespace {

// What differs between the purchase and the sales rows of a bill.
struct BillSide {
    // Stored as BillType. DeleteStockIn and DeleteStockOut look rows up by the same texts, so a
    // change here must be made there too.
    const char16_t* kind;
    // A NULL rate reads as 1, which leaves prices unchanged.
    const char16_t* readRate;
    // Must return the column names that AddBillRows reads. The line's own key is renamed ItemID so
    // that both kinds of bill fit the same code.
    const char16_t* readLines;
    const char16_t* insert; // the line's three figures go to these columns
    // Name of the savepoint around the bill's rows.
    const char16_t* createUnit;
    bool stampsTime; // LastUpdateDate with the time of day
};

// A value of a new row: ids as numbers, the rest as texts; both shown in the log.
struct Cell {
    // Chooses which member is bound: id when true, text when false. The text is filled in both
    // cases, because the log prints it.
    bool isId = false;
    long long id = 0;
    CString text;

    static Cell Id(long long value)
    {
        CString shown;
        shown.Format(u"%lld", value);
        return {true, value, shown};
    }
    static Cell Text(const CString& value) { return {false, 0, value}; }
};

// The discounted bill price goes straight into InPrice and InAmount as the purchase cost. IsCale
// starts at 0, so the next cost run picks up the row's product.
const BillSide kPurchase = {
    u"进货",
    u"SELECT IFNULL(CAST(DisCountRate AS REAL), 1) FROM PurBills WHERE BillCode = ? ORDER BY PurID LIMIT 1",
    u"SELECT i.PurItemID AS ItemID, i.ProductID, i.ProductName, i.ProductCode, i.SearchCode, i.TypeID, i.TypeName, "
    u"i.UnitID, i.UnitName, CAST(i.ItemCount AS REAL) AS ItemCount, CAST(i.Price AS REAL) AS Price, "
    u"CAST(i.Amount AS REAL) AS Amount, b.BillDate, b.CompanyID, b.CompanyName, b.CompanyCode "
    u"FROM PurBillItems i JOIN PurBills b ON i.PurID = b.PurID WHERE b.BillCode = ? ORDER BY i.PurItemID",
    u"INSERT INTO Stocks (BillType, BillDate, CompanyID, CompanyCode, CompanyName, BillCode, BillItemID, ProductID, "
    u"ProductName, ProductCode, SearchCode, TypeID, TypeName, UnitID, UnitName, InCount, InPrice, InAmount, "
    u"CreateDate, LastUpdateDate, IsSystem, IsVirtual, IsCale, SyncState, UserID, UserName) "
    u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, '')",
    u"AddStockIn",
    false,
};

// The bill's price and amount go to SalePrice and SaleAmount. OutPrice and OutAmount are not set
// here: they hold the cost of the goods sold, which costing works out later.
const BillSide kSale = {
    u"出货",
    u"SELECT IFNULL(CAST(DisCountRate AS REAL), 1) FROM SaleBills WHERE BillCode = ? ORDER BY SaleID LIMIT 1",
    u"SELECT i.SaleItemID AS ItemID, i.ProductID, i.ProductName, i.ProductCode, i.SearchCode, i.TypeID, i.TypeName, "
    u"i.UnitID, i.UnitName, CAST(i.ItemCount AS REAL) AS ItemCount, CAST(i.Price AS REAL) AS Price, "
    u"CAST(i.Amount AS REAL) AS Amount, b.BillDate, b.CompanyID, b.CompanyName, b.CompanyCode "
    u"FROM SaleBillItems i JOIN SaleBills b ON i.SaleID = b.SaleID WHERE b.BillCode = ? ORDER BY i.SaleItemID",
    u"INSERT INTO Stocks (BillType, BillDate, CompanyID, CompanyCode, CompanyName, BillCode, BillItemID, ProductID, "
    u"ProductName, ProductCode, SearchCode, TypeID, TypeName, UnitID, UnitName, OutCount, SalePrice, SaleAmount, "
    u"CreateDate, LastUpdateDate, IsSystem, IsVirtual, IsCale, SyncState, UserID, UserName) "
    u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, '')",
    u"AddStockOut",
    true,
};

// One ledger row per line of the bill, as one unit: a line that fails takes the others
// with it. A missing bill has no lines and a rate of 1.
void AddBillRows(CppSQLite3DB& db, const BillSide& side, const CString& billCode, CString* failedValues)
{
    // Leaving by an exception skips the commit at the end, so lines already inserted do not stay.
    mvbll::CSavepoint unit(db, side.createUnit);
    CSysBLL sys;
    const CString today = sys.GetTimeNowShort();
    double rate = 1;
    {
        CppSQLite3Query q = mvbll::BoundQuery(db, side.readRate, billCode);
        // Without a row the rate keeps its starting value of 1.
        if (!q.eof())
            rate = q.getFloatField(0);
    }
    CppSQLite3Query lines = mvbll::BoundQuery(db, side.readLines, billCode);
    // Compiled once and run again for each line. Every line binds all twenty parameters, so no
    // value carries over from the line before.
    CppSQLite3Statement insert = db.compileStatement(side.insert);
    for (; !lines.eof(); lines.nextRow()) {
        // Both helpers read the row the query stands on now, so the cells must be built before
        // nextRow.
        const auto id = [&](const char16_t* column) { return Cell::Id(lines.getInt64Field(column)); };
        const auto text = [&](const char16_t* column) { return Cell::Text(lines.getStringField(column)); };
        // The order must match the column list of both insert statements, since binding goes by
        // position. The rate applies to price and amount but not to the count: 3 pieces at 10 with
        // amount 30 and rate 0.9 are stored as 3, 9 and 27.
        const Cell cells[] = {Cell::Text(side.kind),
                              text(u"BillDate"),
                              id(u"CompanyID"),
                              text(u"CompanyCode"),
                              text(u"CompanyName"),
                              Cell::Text(billCode),
                              id(u"ItemID"),
                              id(u"ProductID"),
                              text(u"ProductName"),
                              text(u"ProductCode"),
                              text(u"SearchCode"),
                              id(u"TypeID"),
                              text(u"TypeName"),
                              id(u"UnitID"),
                              text(u"UnitName"),
                              Cell::Text(mvbll::AmountText(lines.getFloatField(u"ItemCount"))),
                              Cell::Text(mvbll::AmountText(lines.getFloatField(u"Price") * rate)),
                              Cell::Text(mvbll::AmountText(lines.getFloatField(u"Amount") * rate)),
                              Cell::Text(today),
                              Cell::Text(side.stampsTime ? sys.GetTimeNowLong() : today)};
        // SQLite numbers parameters from 1, hence the increment before use.
        int n = 0;
        for (const Cell& cell : cells) {
            if (cell.isId)
                insert.bind(++n, cell.id);
            else
                insert.bind(++n, cell.text);
        }
        // Filled before the insert runs, so after a failure the text holds the values of the line
        // that failed. It is emptied for each line and never lists earlier ones.
        if (failedValues) {
            failedValues->Empty();
            for (const Cell& cell : cells)
                *failedValues += (failedValues->IsEmpty() ? u"" : u", ") + cell.text;
        }
        insert.execDML();
    }
    // Ends the insert statement before its savepoint is committed.
    insert.finalize();
    unit.Commit();
}

} // namespace

// Database errors are logged with the statement and the last line's values and come back as -1.
// Other exceptions pass through to the caller. If the failure came before the first line was
// built, the logged values are empty.
int CStocksBLL::AddStockIn(CppSQLite3DB& db, CString billCode)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CString values;
    try {
        AddBillRows(db, kPurchase, billCode, &values);
        return 1;
    } catch (const CppSQLite3Exception& e) {
        CSuperLog::WriteLog(CString(kPurchase.insert) + u" -- " + values, enLogError, true);
        CSuperLog::WriteLog(e.errorMessage(), enLogError, true);
        return -1;
    }
}

// Unlike AddStockIn, this catches nothing: a failed line reaches the caller as an exception. A
// result of 1 does not prove that rows were added, as a bill without lines gives it too.
int CStocksBLL::AddStockOut(CppSQLite3DB& db, CString billCode)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    AddBillRows(db, kSale, billCode, nullptr);
    return 1;
}

int CStocksBLL::AddStockVirtual(CppSQLite3DB& db, CString, int productId, CString productName, CString productCode,
                                CString typeName, CString unitName, CString count, CString price)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        CSysBLL sys;
        CString searchCode;
        sys.GetFirstPY(productName, searchCode);
        CString unused;
        const int typeId = CBaseBLL().GetADBaseDataID(db, typeName, 1, unused);
        // Text that does not start with a number converts to 0, so an empty count or price gives
        // an opening of 0.
        const double openingCount = _wtof(count);
        const double openingPrice = _wtof(price);
        const CString startDate = sys.GetSysStartDate();
        // The row is the product's opening: IsSystem 1, SortID 1 and dated at the system's start
        // date. It is entered as costed because its figures are given, not worked out: count 12 at
        // price 2.5 stores an amount of 30.
        mvbll::BoundDML(db,
                        u"INSERT INTO Stocks (BillType, BillDate, CreateDate, ProductID, ProductName, ProductCode, "
                        u"SearchCode, TypeName, TypeID, UnitName, LastCount, LastPrice, LastAmount, IsSystem, IsVirtual, "
                        u"IsCale, SyncState, UserID, UserName, LastUpdateDate, SortID) "
                        u"VALUES ('期初', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 1, 0, 0, '', ?, 1)",
                        startDate, startDate, productId, productName, productCode, searchCode, typeName, typeId,
                        unitName, mvbll::AmountText(openingCount), mvbll::AmountText(openingPrice), mvbll::AmountText(openingCount * openingPrice),
                        sys.GetTimeNowLong());
    } catch (...) {
        // The product is kept without its opening row; the caller goes on either way.
    }
    return 1;
}

int CStocksBLL::UpdateStock(CppSQLite3DB& db, int productId, double count, double price)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Changes only the opening row. Clearing IsCale makes GetProductIDs select the product again,
    // and clearing IsCale2 lets IsHaveNewData report the change. If the product has no opening
    // row, nothing is updated and the result is still 1.
    mvbll::BoundDML(db,
                    u"UPDATE Stocks SET IsCale = 0, IsCale2 = 0, LastCount = ?, LastPrice = ?, LastAmount = ?, "
                    u"LastUpdateDate = ? WHERE ProductID = ? AND IsSystem = 1",
                    mvbll::AmountText(count), mvbll::AmountText(price), mvbll::AmountText(count * price), CSysBLL().GetTimeNowLong(), productId);
    return 1;
}

// Works in a fixed order within one savepoint: read the bill's rows, reset the costing flags of
// earlier rows, queue the deletions, then delete. The first three steps need the rows to be still
// there or already noted.
int CStocksBLL::DeleteStock(CppSQLite3DB& db, CString billCode, CString kind)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    mvbll::CSavepoint unit(db, u"DeleteStock");
    struct Gone {
        long long stockId;
        int productId;
        CString billDate;
    };
    // The rows are gathered first, so the read on Stocks is closed before the updates below change
    // that table.
    std::vector<Gone> gone;
    {
        CppSQLite3Query q = mvbll::BoundQuery(
            db, u"SELECT StockID, ProductID, BillDate FROM Stocks WHERE BillCode = ? AND BillType = ? ORDER BY StockID",
            billCode, kind);
        for (; !q.eof(); q.nextRow())
            gone.push_back({q.getInt64Field(0), q.getIntField(1), q.getStringField(2)});
    }
    // Costing restarts a few rows of the same kind before the bill's date, or from the
    // product's first row when the bill was its only one of the kind.
    for (const Gone& row : gone) {
        std::vector<long long> earlier;
        // Finds up to three rows of the same kind from other bills, newest first. The bill's own
        // rows are excluded because they are about to go.
        CppSQLite3Query q = mvbll::BoundQuery(
            db,
            u"SELECT StockID FROM Stocks WHERE ProductID = ? AND BillDate <= ? AND BillType = ? AND BillCode <> ? "
            u"ORDER BY BillDate DESC, StockID DESC LIMIT 3",
            row.productId, row.billDate, kind, billCode);
        for (; !q.eof(); q.nextRow())
            earlier.push_back(q.getInt64Field(0));
        // Also empty when the product's other rows of this kind are all dated after the bill.
        // Otherwise back() is the oldest one found: with earlier rows 11, 12, 13 and 14 in date
        // order, the query gives 14, 13, 12 and row 12 is reset.
        if (earlier.empty())
            mvbll::BoundDML(db, u"UPDATE Stocks SET IsCale = 0, IsCale2 = 0 WHERE ProductID = ?", row.productId);
        else
            mvbll::BoundDML(db, u"UPDATE Stocks SET IsCale = 0, IsCale2 = 0 WHERE StockID = ?", earlier.back());
    }
    std::vector<long long> ids;
    for (const Gone& row : gone)
        ids.push_back(row.stockId);
    // Queued in the same savepoint as the delete, so the queue and the ledger change together or
    // not at all.
    mvbll::QueueDeletions(db, mvbll::QueueTable::Stocks, ids);
    // Matching the kind as well keeps the rows of a sale that has the same bill code as a
    // purchase.
    mvbll::BoundDML(db, u"DELETE FROM Stocks WHERE BillCode = ? AND BillType = ?", billCode, kind);
    unit.Commit();
    return 1;
}

int CStocksBLL::DeleteStockIn(CppSQLite3DB& db, CString billCode) { return DeleteStock(db, billCode, u"进货"); }

int CStocksBLL::DeleteStockOut(CppSQLite3DB& db, CString billCode) { return DeleteStock(db, billCode, u"出货"); }

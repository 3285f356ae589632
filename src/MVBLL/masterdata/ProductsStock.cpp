// Stock moved by the bill writers: the product's current stock, its row of the
// bills' warehouse (with the warning limits), the opening row's missing price,
// and the prices a bill line fills in.
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "ProductSteps.h"

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <initializer_list>

using namespace mvbll::products;
using mvbll::AmountText;
using mvbll::Statements;

namespace {

// The warehouse of every bill of the older layout.
constexpr const char16_t* kBillWarehouse = u"默认仓库";

// A sales line fills a price stored below this; a price below kNoPrice is none.
constexpr double kMissingPrice = 1e-10;
constexpr double kNoPrice = 1e-08;

// The stock is written back as formatted text, so it is cast to a number for the arithmetic. A
// missing product reads as 0.
double StoredCurStock(Statements& st, int id)
{
    CppSQLite3Query row = st.Query(u"SELECT CAST(CurStock AS REAL) FROM Products WHERE ProductID = ?", id);
    return row.eof() ? 0.0 : row.getFloatField(0);
}

// The current stock moved by delta, with its change record.
void MoveCurStock(CppSQLite3DB& db, Statements& st, int id, double delta)
{
    // Reads, adds and writes back in separate steps, so it relies on the caller holding m_lock and
    // an open savepoint. A stock of 12 with delta -3 is stored as the text of 9; nothing stops the
    // result from going below zero.
    const double stock = StoredCurStock(st, id) + delta;
    st.Dml(u"UPDATE Products SET CurStock = ?, IsSend = 0 WHERE ProductID = ?", AmountText(stock), id);
    // AddOperateData is not run through st, so st is given its name beforehand; AddProductsStock
    // logs st.Last() when something throws.
    st.Calling(u"CSysBLL::AddOperateData");
    CSysBLL().AddOperateData(db, u"products", u"productID", mvbll::ValueText(id), u"U");
}

// Gives an empty amount a numeric text, so that stock and limits are not stored blank.
CString OrZero(const CString& text) { return text.IsEmpty() ? CString(u"0.00") : text; }

} // namespace

// Adds the quantity to the product's stock and, if needed, prices its opening row, as one unit.
// Returns 1 when committed; a database error is logged and returned as -1, where DecProductsStock
// lets it through to the caller.
int CProductsBLL::AddProductsStock(CppSQLite3DB& db, int id, CString quantity, CString price)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    try {
        // Lives inside the try, so an exception destroys it uncommitted, which rolls the stock
        // change back before the handler writes its log line.
        mvbll::CSavepoint unit(db, u"AddProductsStock");
        MoveCurStock(db, st, id, NumberOf(quantity));
        // An opening row without a price takes the first priced movement's.
        const double cost = NumberOf(price);
        // A zero or negative price still moves the stock but leaves the opening row alone.
        if (cost > 0) {
            CppSQLite3Query opening = st.Query(u"SELECT CAST(LastCount AS REAL), CAST(LastPrice AS REAL) FROM Stocks "
                                               u"WHERE ProductID = ? AND IsSystem = 1 ORDER BY StockID LIMIT 1",
                                               id);
            // Only a stored price of 0 is filled, so later movements do not change a price once
            // set. With LastCount 10 and a price of 2.5, the row gets LastPrice 2.5 and LastAmount
            // 25.
            if (!opening.eof() && opening.getFloatField(1) == 0) {
                const double count = opening.getFloatField(0);
                // The count has been copied out by now; the read is closed before the same table
                // is updated.
                opening.finalize();
                st.Dml(u"UPDATE Stocks SET LastPrice = ?, LastAmount = ?, IsSend = 0, IsCale = 0, IsCale2 = 0 "
                       u"WHERE ProductID = ? AND IsSystem = 1",
                       AmountText(cost), AmountText(count * cost), id);
            }
        }
        unit.Commit();
        return 1;
    } catch (const CppSQLite3Exception& e) {
        CString line;
        line.Format(u"err:%s;sql=%s", CString(e.errorMessage()), st.Last());
        CSuperLog::WriteLog(line, enLogError, true);
        return -1;
    }
}

// Takes the quantity as the amount to remove: "3" becomes a delta of -3. It does not price the
// opening row as AddProductsStock does. There is no handler, so an error rolls the unit back and
// reaches the caller.
int CProductsBLL::DecProductsStock(CppSQLite3DB& db, int id, CString quantity, CString price)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    mvbll::CSavepoint unit(db, u"DecProductsStock");
    MoveCurStock(db, st, id, -NumberOf(quantity));
    unit.Commit();
    return 1;
}

namespace {

// The newest product of the name (the last row wins); 0 when there is none.
long long NewestOfName(Statements& st, const CString& name)
{
    // Of two products with one name and ids 4 and 9, this picks 9. The callers treat the 0 for an
    // unknown name as their signal to write nothing.
    CppSQLite3Query row =
        st.Query(u"SELECT ProductID FROM Products WHERE ProductName = ? ORDER BY ProductID DESC LIMIT 1", name);
    return row.eof() ? 0 : row.getInt64Field(0);
}

// Inserts or rewrites the product's row of the first warehouse, found by the product's
// id: two products of one name each keep their own row. The texts are cleaned; an empty
// name stores the product's own. False when the product is not there.
bool WriteStockRow(CProductsBLL& products, CppSQLite3DB& db, Statements& st, long long productId, CString name,
                   const CString& warehouse, const CString& unit, const CString& curStock, const CString& highLimit,
                   const CString& lowLimit)
{
    const int unitId = FindUnit(db, unit);
    // These stay 0 and empty when there is no warehouse of type 1, and the stock row is then
    // looked up and stored under warehouse id 0. The warehouse name passed in is only stored; it
    // does not choose the row.
    long long warehouseId = 0;
    CString warehouseCode;
    {
        CppSQLite3Query first = products.GetWarehouseInfo(db, 1);
        if (!first.eof()) {
            warehouseId = first.getInt64Field(u"WarehouseID");
            warehouseCode = first.getStringField(u"WarehouseCode");
        }
    }
    CppSQLite3Query product = st.Query(u"SELECT ProductName, SearchCode, ProductCode, CAST(InitStock AS REAL) "
                                       u"FROM Products WHERE ProductID = ?",
                                       productId);
    // No stock row for a product that is not there.
    if (product.eof())
        return false;
    if (name.IsEmpty())
        name = product.getStringField(0);
    const CString search = product.getStringField(1);
    const CString code = product.getStringField(2);
    double opening = product.getFloatField(3);
    product.finalize();

    // The row is identified by product id and warehouse id together; that pair also limits the
    // UPDATE below.
    CppSQLite3Query row = st.Query(u"SELECT CAST(CurStock AS REAL) FROM ProductStock "
                                   u"WHERE ProductID = ? AND WarehouseID = ? ORDER BY ID LIMIT 1",
                                   productId, warehouseId);
    if (row.eof()) {
        row.finalize();
        // A new row takes its opening stock from the product's InitStock, while the current stock
        // and the limits are those passed in.
        st.Dml(u"INSERT INTO ProductStock (ProductID, ProductName, ProductCode, SearchCode, WarehouseID, "
               u"WarehouseName, WarehouseCode, UnitID, UnitName, InitStock, CurStock, HighLimit, LowLimit) "
               u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               productId, name, code, search, warehouseId, warehouse, warehouseCode, unitId, unit,
               AmountText(opening), curStock, highLimit, lowLimit);
        return true;
    }
    // The stock before this movement becomes the row's opening stock, unless it was none.
    opening = row.getFloatField(0);
    row.finalize();
    // With 20 in the row and a new stock of 15, InitStock becomes 20 and CurStock 15. With 0 in
    // the row, InitStock keeps its value and only CurStock changes. Both limits are overwritten,
    // so a caller that wants to keep them must pass the stored ones.
    st.Dml(u"UPDATE ProductStock SET ProductName = ?, ProductCode = ?, SearchCode = ?, WarehouseName = ?, "
           u"WarehouseCode = ?, UnitID = ?, UnitName = ?, InitStock = CASE WHEN ? THEN ? ELSE InitStock END, "
           u"CurStock = ?, HighLimit = ?, LowLimit = ? WHERE ProductID = ? AND WarehouseID = ?",
           name, code, search, warehouse, warehouseCode, unitId, unit, opening != 0, AmountText(opening),
           AmountText(NumberOf(curStock)), highLimit, lowLimit, productId, warehouseId);
    return true;
}

} // namespace

// curStock is the new stock itself, not a movement. False covers an unknown name and a database
// error alike, and the error is not logged.
bool CProductsBLL::AddStockProducts(CppSQLite3DB& db, CString name, CString warehouse, CString unit,
                                    CString initStock, CString curStock, CString highLimit, CString lowLimit)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    for (CString* text : {&name, &warehouse, &unit, &initStock, &curStock, &highLimit, &lowLimit})
        CSysBLL::GetSafeString(*text);
    Statements st(db);
    try {
        const long long productId = NewestOfName(st, name);
        return productId != 0 && WriteStockRow(*this, db, st, productId, name, warehouse, unit, OrZero(curStock),
                                               OrZero(highLimit), OrZero(lowLimit));
    } catch (const CppSQLite3Exception&) {
        return false;
    }
}

bool CProductsBLL::AddStockProductsFromBill(CppSQLite3DB& db, CString name, CString warehouse, CString unit,
                                            CString initStock, CString quantity)
{
    CString safeName = name;
    CSysBLL::GetSafeString(safeName);
    long long productId = 0;
    try {
        // The lock covers only the name look-up and is released with this block; the overload by
        // id takes it again for the write.
        CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
        Statements st(db);
        productId = NewestOfName(st, safeName);
    } catch (const CppSQLite3Exception&) {
        return false;
    }
    return productId != 0 && AddStockProductsFromBill(db, static_cast<int>(productId), warehouse, unit, initStock,
                                                      quantity);
}

// Takes the quantity off the warehouse row's stock and creates the row if it is missing. A stock
// of 12 and a quantity of 5 store 7; without a row the start is 0, so the same quantity stores -5.
bool CProductsBLL::AddStockProductsFromBill(CppSQLite3DB& db, int id, CString warehouse, CString unit,
                                            CString initStock, CString quantity)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    for (CString* text : {&warehouse, &unit, &initStock, &quantity})
        CSysBLL::GetSafeString(*text);
    // Used when there is no stock row yet. Equal limits keep the new row out of the limit
    // warnings, though a negative stock still warns.
    CString highLimit = u"0";
    CString lowLimit = u"0";
    double stock = 0;
    Statements st(db);
    try {
        {
            // The limits are read only to be handed back unchanged, since WriteStockRow overwrites
            // them. The block closes this query before the row is written.
            CppSQLite3Query row = st.Query(u"SELECT HighLimit, LowLimit, CAST(CurStock AS REAL) FROM ProductStock "
                                           u"WHERE ProductID = ? AND WarehouseName = ? ORDER BY ID LIMIT 1",
                                           id, warehouse);
            if (!row.eof()) {
                highLimit = OrZero(row.getStringField(0));
                lowLimit = OrZero(row.getStringField(1));
                stock = row.getFloatField(2);
            }
        }
        // The empty name makes WriteStockRow store the product's own name.
        return WriteStockRow(*this, db, st, id, CString(), warehouse, unit, AmountText(stock - NumberOf(quantity)),
                             highLimit, lowLimit);
    } catch (const CppSQLite3Exception&) {
        return false;
    }
}

// Changes only CurStock, leaving the opening stock and the limits as they are, and never creates a
// row. It returns 1 even when there is no row to move; a database error reaches the caller.
int CProductsBLL::DecStockProductsFromBill(CppSQLite3DB& db, int id, CString quantity)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    // Bills move only their own warehouse's row, from that row's stock.
    CppSQLite3Query row = st.Query(u"SELECT ID, CAST(CurStock AS REAL) FROM ProductStock "
                                   u"WHERE ProductID = ? AND WarehouseName = ? ORDER BY ID LIMIT 1",
                                   id, kBillWarehouse);
    if (row.eof())
        return 1;
    const long long rowId = row.getInt64Field(0);
    const double stock = row.getFloatField(1) - NumberOf(quantity);
    row.finalize();
    // Updates by the row's own id, so just the row whose stock was read is changed, even if the
    // product has others.
    st.Dml(u"UPDATE ProductStock SET CurStock = ?, IsSend = 0 WHERE ID = ?", AmountText(stock), rowId);
    return 1;
}

CppSQLite3Query CProductsBLL::GetStockProducts(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundQuery(db, u"SELECT * FROM ProductStock WHERE ProductID = ? ORDER BY ID", id);
}

// Sorted by id because WriteStockRow takes the first row as the warehouse to write to.
CppSQLite3Query CProductsBLL::GetWarehouseInfo(CppSQLite3DB& db, int type)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundQuery(db, u"SELECT * FROM Warehouse WHERE WarehouseType = ? ORDER BY WarehouseID", type);
}

// Returns 0 for an empty price or one below 1e-08, negatives included. Otherwise it returns 1,
// which does not mean that a price was written: a sales line may find its price already filled,
// and bill kinds other than 1 and 2 change nothing.
int CProductsBLL::UpdateProductPrice(CppSQLite3DB& db, int id, int partnerId, int billKind, CString price)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    const double value = NumberOf(price);
    if (price.IsEmpty() || value < kNoPrice)
        return 0;
    Statements st(db);
    double retail = 0, wholesale = 0;
    {
        CppSQLite3Query row = st.Query(
            u"SELECT CAST(Price AS REAL), CAST(WholesalePrice AS REAL) FROM Products WHERE ProductID = ?", id);
        if (!row.eof()) {
            retail = row.getFloatField(0);
            wholesale = row.getFloatField(1);
        }
    }
    const bool real = value > kMissingPrice;
    if (billKind == 1) {
        // A sales line fills a missing price; it never changes one. Partners above 2 buy wholesale.
        if (partnerId > 2) {
            // For partner 3, a stored wholesale price of 0 and a line price of 8.5 set
            // WholesalePrice to 8.5; a stored 7 would stay. Partner 2 goes to the branch below,
            // which fills Price under the same test.
            if (wholesale < kMissingPrice && real)
                st.Dml(u"UPDATE Products SET WholesalePrice = ?, IsSend = 0 WHERE ProductID = ?", AmountText(value),
                       id);
        } else if (retail < kMissingPrice && real) {
            st.Dml(u"UPDATE Products SET Price = ?, IsSend = 0 WHERE ProductID = ?", AmountText(value), id);
        }
    } else if (billKind == 2 && real) {
        // Unlike a sales line, this kind replaces the stored InPrice each time, whatever it was.
        st.Dml(u"UPDATE Products SET InPrice = ?, IsSend = 0 WHERE ProductID = ?", AmountText(value), id);
    }
    return 1;
}

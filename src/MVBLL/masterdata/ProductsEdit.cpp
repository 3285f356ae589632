// Editing a product: the row itself, the copies of its name, code, type and
// unit in bill lines, ledger rows and customer prices, its opening stock and
// the opening row's value, and the pick lists' change log. One unit each.
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include "ProductSteps.h"

#include <platform/CppSQLite3.h>

#include <cmath>
#include <initializer_list>

using namespace mvbll::products;
using mvbll::AmountText;
using mvbll::Statements;

namespace {

// Stock figures and prices closer than this are the same figure.
constexpr double kSameFigure = 1e-9;

// The limit absorbs rounding from floating point sums: 0.1 + 0.2 against 0.3 counts as the same
// figure, 0.01 against 0.02 does not.
bool Differs(double a, double b) { return std::fabs(a - b) > kSameFigure; }

// Takes pointers because the elements of an initializer list are const copies; passing the strings
// themselves would leave the caller's texts uncleaned.
void Clean(std::initializer_list<CString*> texts)
{
    for (CString* text : texts)
        CSysBLL::GetSafeString(*text);
}

// The product as stored before the edit; found false when the id has no row.
struct StoredProduct {
    // CommonUpdate builds the old list entry only when this is set. The other fields then stay
    // empty or zero and still enter its calculations.
    bool found = false;
    CString name, code, typeName, unitName, searchCode;
    int unitId = 0;
    double initStock = 0;
    double curStock = 0;
};

StoredProduct ReadStored(Statements& st, int id)
{
    // The fields below are read by position, so the column order here and the indexes must change
    // together. The casts turn stock kept as text into numbers.
    CppSQLite3Query row = st.Query(u"SELECT ProductName, ProductCode, TypeName, UnitName, SearchCode, UnitID, "
                                   u"CAST(InitStock AS REAL), CAST(CurStock AS REAL) FROM Products "
                                   u"WHERE ProductID = ?",
                                   id);
    StoredProduct p;
    if (row.eof())
        return p;
    p.found = true;
    p.name = row.getStringField(0);
    p.code = row.getStringField(1);
    p.typeName = row.getStringField(2);
    p.unitName = row.getStringField(3);
    p.searchCode = row.getStringField(4);
    p.unitId = row.getIntField(5);
    p.initStock = row.getFloatField(6);
    p.curStock = row.getFloatField(7);
    return p;
}

// The opening row of the ledger (IsSystem 1) and how many ledger rows the product has.
struct OpeningRow {
    // Counts the product's ledger rows of every kind, not just opening rows. CommonUpdate compares
    // it with 1 to tell whether a changed purchase price alone calls for a stock update.
    long long rows = 0;
    double count = 0;
    // Zero stands both for a missing opening row and for one without a price; CommonUpdate treats
    // the two alike and falls back on the purchase price.
    double price = 0;
};

OpeningRow ReadOpening(Statements& st, int id)
{
    OpeningRow o;
    o.rows = st.Scalar(0, u"SELECT COUNT(*) FROM Stocks WHERE ProductID = ?", id);
    // The lowest StockID decides if a product has several rows with IsSystem 1.
    CppSQLite3Query row = st.Query(u"SELECT CAST(LastCount AS REAL), CAST(LastPrice AS REAL) FROM Stocks "
                                   u"WHERE ProductID = ? AND IsSystem = 1 ORDER BY StockID LIMIT 1",
                                   id);
    if (!row.eof()) {
        o.count = row.getFloatField(0);
        o.price = row.getFloatField(1);
    }
    return o;
}

// The new name, code, type and unit into every copy of the product. A customer
// price of the second unit keeps its unit: only the main unit's prices follow it.
void CarryCopies(Statements& st, int id, const CString& name, const CString& code, const CString& type, int typeId,
                 const CString& unit, int unitId, const CString& oldUnit)
{
    // These tables share one column order, so one parameter list fits each statement. A new column
    // has to go into all three at the same place.
    for (const char16_t* sql :
         {u"UPDATE SaleBillItems SET IsSend = 0, ProductName = ?, ProductCode = ?, TypeName = ?, UnitID = ?, "
          u"UnitName = ?, TypeID = ? WHERE ProductID = ?",
          u"UPDATE PurBillItems SET IsSend = 0, ProductName = ?, ProductCode = ?, TypeName = ?, UnitID = ?, "
          u"UnitName = ?, TypeID = ? WHERE ProductID = ?",
          u"UPDATE Stocks SET IsSend = 0, ProductName = ?, ProductCode = ?, TypeName = ?, UnitID = ?, "
          u"UnitName = ?, TypeID = ? WHERE ProductID = ?"})
        st.Dml(sql, name, code, type, unitId, unit, typeId, id);
    // SQLite works out both CASE expressions from the row as it was, so the new UnitName cannot
    // disturb the test for UnitID. With the old unit "box", prices in "box" or without a unit get
    // the new id and name, while a price in "bottle" keeps both of its own.
    st.Dml(u"UPDATE CompPrice SET ProductName = ?, ProductCode = ?, TypeName = ?, TypeID = ?, "
           u"UnitID = CASE WHEN UnitName = ? OR IFNULL(UnitName, '') = '' THEN ? ELSE UnitID END, "
           u"UnitName = CASE WHEN UnitName = ? OR IFNULL(UnitName, '') = '' THEN ? ELSE UnitName END "
           u"WHERE ProductID = ?",
           name, code, type, typeId, oldUnit, unitId, oldUnit, unit, id);
    st.Dml(u"UPDATE SaleOrderBillItems SET IsSend = 0, ProductName = ?, ProductCode = ?, TypeName = ?, UnitID = ?, "
           u"UnitName = ?, TypeID = ? WHERE ProductID = ?",
           name, code, type, unitId, unit, typeId, id);
}

// The search code into the customer prices, bill lines and ledger rows.
void CarrySearchCode(Statements& st, int id, const CString& name, const CString& code, const CString& search)
{
    st.Dml(u"UPDATE CompPrice SET ProductCode = ?, ProductName = ?, ProdSearchCode = ? WHERE ProductID = ?", code,
           name, search, id);
    for (const char16_t* sql : {u"UPDATE SaleBillItems SET SearchCode = ?, IsSend = 0 WHERE ProductID = ?",
                                u"UPDATE SaleOrderBillItems SET SearchCode = ?, IsSend = 0 WHERE ProductID = ?",
                                u"UPDATE PurBillItems SET SearchCode = ?, IsSend = 0 WHERE ProductID = ?",
                                u"UPDATE Stocks SET SearchCode = ?, IsSend = 0 WHERE ProductID = ?",
                                u"UPDATE CompPrice SET SearchCode = ? WHERE ProductID = ?"})
        st.Dml(sql, search, id);
}

// Library products of this name and code give way to the edited shop product.
// The library list loses the entry it shows, which carries the library row's type.
void TakeOverLibrary(CppSQLite3DB& db, Statements& st, const CString& name, const CString& code,
                     const CString& type, const CString& search)
{
    long long first = 0;
    // The edited product's type is the fallback for the list entry when no library row is found.
    CString libraryType = type;
    {
        // Id and type have to be read before the DELETE removes the row. The inner block ends the
        // query first, so no read is open on the table while rows are deleted.
        CppSQLite3Query row = st.Query(u"SELECT ProductID, TypeName FROM Products WHERE ProductName = ? AND "
                                       u"ProductCode = ? AND IsLocal = 0 ORDER BY ProductID LIMIT 1",
                                       name, code);
        if (!row.eof()) {
            first = row.getInt64Field(0);
            libraryType = row.getStringField(1);
        }
    }
    if (first > 0)
        mvbll::QueueDeletion(db, mvbll::QueueTable::Products, first);
    st.Dml(u"DELETE FROM Products WHERE ProductName = ? AND ProductCode = ? AND IsLocal = 0", name, code);
    LogListChange(st, kListLeftLibrary, ListEntry(search, name, libraryType));
}

} // namespace

// Returns 1 when saved and 2 when name and code clash with something other than a library product.
// Lock and savepoint are taken again inside CommonUpdate, so the lock must allow re-entry by the
// same thread and the savepoints must nest.
int CProductsBLL::UpdateProducts(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit,
                                 CString curStock, CString inPrice, CString price, CString wholesalePrice,
                                 CString remark, CString secUnit, CString coefficient)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The remark is stored as typed.
    Clean({&name, &code, &type, &unit, &curStock, &inPrice, &price, &wholesalePrice, &secUnit, &coefficient});
    const CString search = SearchCodeOf(name);
    Statements st(db);

    mvbll::CSavepoint unitOfWork(db, u"UpdateProducts");
    // The clash is settled before the edit is written: a return of 2 comes ahead of any change,
    // and library rows are gone before the product takes their name and code.
    if (IsExists(db, id, name, code)) {
        if (!IsExistsNet(db, name, code))
            return 2;
        TakeOverLibrary(db, st, name, code, type, search);
    }
    CommonUpdate(db, id, name, code, type, unit, curStock, inPrice, price, wholesalePrice, remark, secUnit,
                 coefficient);
    // CommonUpdate writes the search code to the product row only; the copies get it here.
    CarrySearchCode(st, id, name, code, search);

    // A product without movements takes its opening row's price from the purchase price.
    if (!IsHasBill(db, id)) {
        // Read after CommonUpdate, so the amount rests on the count that call leaves in the row. A
        // count of 10 at a purchase price of 2.5 gives an amount of 25.
        CppSQLite3Query opening = st.Query(u"SELECT StockID, CAST(LastCount AS REAL) FROM Stocks "
                                           u"WHERE ProductID = ? AND BillType = '期初' ORDER BY StockID LIMIT 1",
                                           id);
        if (!opening.eof()) {
            const long long stockId = opening.getInt64Field(0);
            const double count = opening.getFloatField(1);
            // Id and count are copied out first because the fields cannot be read once the query
            // is finalized. Finalizing ends the read before the same row is updated.
            opening.finalize();
            st.Dml(u"UPDATE Stocks SET LastPrice = ?, LastAmount = ?, IsSend = 0 WHERE StockID = ?", inPrice,
                   AmountText(count * NumberOf(inPrice)), stockId);
        }
    }
    unitOfWork.Commit();
    return 1;
}

int CProductsBLL::CommonUpdate(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit,
                               CString curStock, CString inPrice, CString price, CString wholesalePrice,
                               CString remark, CString secUnit, CString coefficient)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Its one caller hands the texts in cleaned.
    const CString search = SearchCodeOf(name);
    Statements st(db);
    mvbll::CSavepoint unitOfWork(db, u"CommonUpdate");
    // Not const, as an empty unit replaces this id with the stored one further down.
    int unitId = EnsureUnit(db, unit);
    const int secUnitId = EnsureUnit(db, secUnit);

    // Must come before the UPDATE: the old list entry, the stock difference and the test for
    // changed copies all need the values from before the edit.
    const StoredProduct stored = ReadStored(st, id);
    const CString oldEntry = stored.found ? ListEntry(stored.searchCode, stored.name, stored.typeName) : CString();
    // Filled in before EnsureType, so the id is looked up for the stored type and not for an empty
    // name.
    if (type.IsEmpty())
        type = stored.typeName;
    // An empty unit keeps the stored unit, its id included.
    if (unit.IsEmpty()) {
        unit = stored.unitName;
        unitId = stored.unitId;
    }
    const double current = NumberOf(curStock);
    const double purchase = NumberOf(inPrice);
    // The opening stock moves with the current stock.
    const double opening = current + stored.initStock - stored.curStock;
    const int typeId = EnsureType(db, type);

    // Type name and id change together, and only if EnsureType gave an id above zero; otherwise
    // the row keeps both. That is why typeId is bound three times, twice as the test and once as
    // the value. Saving also makes the row a shop product and enables it again.
    st.Dml(u"UPDATE Products SET IsSend = 0, ProductName = ?, ProductCode = ?, SearchCode = ?, "
           u"TypeName = CASE WHEN ? > 0 THEN ? ELSE TypeName END, TypeID = CASE WHEN ? > 0 THEN ? ELSE TypeID END, "
           u"UnitID = ?, UnitName = ?, IsDisable = 0, InitStock = ?, CurStock = ?, InPrice = ?, Price = ?, "
           u"WholesalePrice = ?, LastUpdateDate = ?, IsLocal = 1, Remark = ?, SecUnitID = ?, SecUnitName = ?, "
           u"Coefficient = ? WHERE ProductID = ?",
           name, code, search, typeId, type, typeId, typeId, unitId, unit, AmountText(opening), AmountText(current),
           AmountText(purchase), AmountText(NumberOf(price)), AmountText(NumberOf(wholesalePrice)),
           CSysBLL().GetTimeNowLong(), remark, secUnitId, secUnit, coefficient, id);
    st.Calling(u"CSysBLL::AddOperateData");
    CSysBLL().AddOperateData(db, u"Products", u"productID", mvbll::ValueText(id), u"U");

    // A type that got no id does not count as a change, matching the CASE in the UPDATE above. The
    // stored unit name goes along because CarryCopies needs it to recognise customer prices of the
    // main unit.
    if (code != stored.code || name != stored.name || (typeId > 0 && type != stored.typeName) ||
        unit != stored.unitName)
        CarryCopies(st, id, name, code, type, typeId, unit, unitId, stored.unitName);

    // Read before UpdateStock, so that both tests below judge the opening row as it was before
    // this edit.
    const OpeningRow old = ReadOpening(st, id);
    // A different stock figure is enough by itself. A different price counts only while the
    // product has a single ledger row.
    if (Differs(current, stored.curStock) || (old.rows == 1 && Differs(old.price, purchase))) {
        // A positive price in the opening row takes precedence over the purchase price. An opening
        // stock of 13 at an opening price of 2 gives an InitAmount of 26, whatever purchase price
        // was entered.
        const double valuation = old.price > 0 ? old.price : purchase;
        st.Calling(u"CStocksBLL::UpdateStock");
        CStocksBLL().UpdateStock(db, id, opening, valuation);
        st.Dml(u"UPDATE Products SET InitAmount = ?, IsSend = 0 WHERE ProductID = ?",
               AmountText(opening * valuation), id);
    }
    // Supplies a price where the opening row had none. Written as a negation so that it is the
    // exact opposite of the test that chose the valuation.
    if (!(old.price > 0) && purchase > 0)
        st.Dml(u"UPDATE Stocks SET LastPrice = ?, LastAmount = ?, IsSend = 0, IsCale = 0, IsCale2 = 0 "
               u"WHERE ProductID = ? AND IsSystem = 1",
               AmountText(purchase), AmountText(opening * purchase), id);

    // Both entries are handed over because name, search code or type may have changed, and the old
    // entry can no longer be read from the row.
    LogListChange(st, kListChanged, ListEntry(search, name, type), oldEntry);
    unitOfWork.Commit();
    return 1;
}

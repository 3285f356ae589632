// Products of the industry library (IsLocal 0): added and updated as the
// library has them, listed by library type, and taken over as shop products.
#include <MVBLL/BaseBLL.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "ProductSteps.h"

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

#include <initializer_list>

using namespace mvbll::products;
using mvbll::AmountText;
using mvbll::Statements;

namespace {

// A library product as a take-over names it, cleaned, with its numbers defaulted.
struct TakeOver {
    int id;
    CString name, code, type, unit, stock, inPrice, price;
    CString searchCode;

    void Clean()
    {
        for (CString* text : {&name, &code, &type, &unit, &stock, &inPrice, &price})
            CSysBLL::GetSafeString(*text);
        // Runs after the cleaning, so that a text which the cleaning leaves empty also becomes
        // 0.00.
        for (CString* number : {&stock, &inPrice, &price})
            if (number->IsEmpty())
                *number = u"0.00";
        // Derived from the cleaned name; Clean must therefore run before MakeLocal or any list
        // entry uses it.
        searchCode = SearchCodeOf(name);
    }
};

// The row becomes a shop product with its opening ledger row; answers its list entry.
CString MakeLocal(Statements& st, TakeOver& p)
{
    CppSQLite3DB& db = st.db();
    if (p.type.IsEmpty())
        p.type = st.ScalarText(u"SELECT TypeName FROM Products WHERE ProductID = ?", p.id);
    // Needs the final type, hence the lookup above it.
    const CString entry = ListEntry(p.searchCode, p.name, p.type);
    const int unitId = EnsureUnit(db, p.unit);
    const int typeId = EnsureType(db, p.type);
    // The stock is bound twice: a product just taken over has no movements, so opening and current
    // stock start equal. AddOpeningRow receives the same figure to keep the ledger in step.
    st.Dml(u"UPDATE Products SET IsSend = 0, IsDisable = 0, ProductName = ?, ProductCode = ?, SearchCode = ?, "
           u"IsLocal = 1, InitStock = ?, CurStock = ?, InPrice = ?, Price = ?, UnitID = ?, UnitName = ?, "
           u"TypeID = ?, TypeName = ? WHERE ProductID = ?",
           p.name, p.code, p.searchCode, p.stock, p.stock, p.inPrice, p.price, unitId, p.unit, typeId, p.type, p.id);
    st.Calling(u"CStocksBLL::AddStockVirtual");
    AddOpeningRow(db, p.id, p.name, p.code, p.type, p.unit, p.stock, p.inPrice);
    return entry;
}

// One entry serves both changes, so what leaves the library list is the same as what joins the
// shop list.
void LogTakenOver(Statements& st, const CString& entry)
{
    LogListChange(st, kListLeftLibrary, entry);
    LogListChange(st, kListAdded, entry);
}

long long Count(Statements& st, const char16_t* sql)
{
    return st.Scalar(0, sql);
}

} // namespace

void CProductsBLL::AddSysNetProducts(CppSQLite3DB& db, CString name, CString code, CString type, CString unit,
                                     CString stock, CString inPrice, CString netPrice, bool check)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    for (CString* text : {&name, &code, &type, &unit, &stock, &inPrice, &netPrice})
        CSysBLL::GetSafeString(*text);
    // With check set, a name or code already in use ends the call silently; without it the row is
    // added regardless.
    if (check && IsExistsNameOrCode(db, name, code))
        return;
    Statements st(db);
    const CString now = CSysBLL().GetTimeNowLong();
    // Unit and type are stored by name with id 0; MakeLocal sets real ids when the product is
    // taken over. InitAmount is purchase price times stock, so 2.5 and 4 give 10.
    st.Dml(u"INSERT INTO Products (ServerID, ProductName, ProductCode, SearchCode, UnitID, UnitName, TypeID, "
           u"TypeName, InPrice, Price, NetPrice, InitStock, InitAmount, CurStock, SyncState, CreateDate, "
           u"LastUpdateDate, Remark, IsLocal) VALUES (0, ?, ?, ?, 0, ?, 0, ?, ?, '0', ?, ?, ?, ?, 0, ?, ?, '', 0)",
           name, code, SearchCodeOf(name), unit, type, inPrice, netPrice, stock,
           AmountText(NumberOf(inPrice) * NumberOf(stock)), stock, now, now);
}

// The unnamed parameter is the code passed in, which is ignored: the search code goes into both
// code columns. The result is 1 even if no row was changed.
int CProductsBLL::UpdateSysNetProducts(CppSQLite3DB& db, int id, CString name, CString, CString type, CString unit,
                                       CString curStock, CString inPrice, CString price)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    for (CString* text : {&name, &type, &unit, &curStock, &inPrice, &price})
        CSysBLL::GetSafeString(*text);
    // The library's products are coded by their initials.
    const CString searchCode = SearchCodeOf(name);

    Statements st(db);
    mvbll::CSavepoint write(db, u"UpdateSysNetProducts");
    EnsureUnit(db, unit);
    // Both stay zero when the id has no row, which makes the opening stock equal to the current
    // one.
    double storedInit = 0, storedCur = 0;
    {
        CppSQLite3Query stored = st.Query(u"SELECT InitStock, CurStock FROM Products WHERE ProductID = ?", id);
        if (!stored.eof()) {
            storedInit = NumberOf(CString(stored.getStringField(0)));
            storedCur = NumberOf(CString(stored.getStringField(1)));
        }
    }
    // The opening stock moves with the current stock.
    const double cur = NumberOf(curStock);
    CString err;
    const int typeId = CBaseBLL().GetADBaseDataID(db, type, 1, err);
    // The IsLocal condition keeps a product that has become a shop product out of reach of library
    // updates. The type changes only with an id above zero, name and id together.
    st.Dml(u"UPDATE Products SET IsSend = 0, ProductName = ?, ProductCode = ?, SearchCode = ?, "
           u"TypeName = CASE WHEN ? > 0 THEN ? ELSE TypeName END, TypeID = CASE WHEN ? > 0 THEN ? ELSE TypeID END, "
           u"UnitName = ?, IsDisable = 0, InitStock = ?, CurStock = ?, InPrice = ?, Price = ?, LastUpdateDate = ? "
           u"WHERE ProductID = ? AND IsLocal = 0",
           name, searchCode, searchCode, typeId, type, typeId, typeId, unit, AmountText(cur + storedInit - storedCur),
           AmountText(cur), AmountText(NumberOf(inPrice)), AmountText(NumberOf(price)), CSysBLL().GetTimeNowLong(),
           id);
    write.Commit();
    return 1;
}

// Returns 1 when taken over, or 0 with duplicate set when name and code are already in use. A
// duplicate leaves the library row in place, unlike AddProductsNetFromImport, which deletes it.
int CProductsBLL::AddProductsNet(CppSQLite3DB& db, int id, CString name, CString code, CString type, CString unit,
                                 CString stock, CString inPrice, CString price, bool& duplicate)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    TakeOver p{id, name, code, type, unit, stock, inPrice, price, {}};
    p.Clean();
    // Done before IsExists, so the check and the UPDATE in MakeLocal both see the code the row
    // already has.
    if (p.code.IsEmpty())
        p.code = GetProductCode(db, id);
    if (IsExists(db, id, p.name, p.code)) {
        duplicate = true;
        return 0;
    }

    Statements st(db);
    mvbll::CSavepoint write(db, u"AddProductsNet");
    const CString entry = MakeLocal(st, p);
    LogTakenOver(st, entry);
    write.Commit();
    duplicate = false;
    return 1;
}

int CProductsBLL::AddProductsNetFromImport(CppSQLite3DB& db, int id, CString name, CString code, CString type,
                                           CString unit, CString stock, CString inPrice, CString price,
                                           bool& duplicate, bool writeListChanges)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    TakeOver p{id, name, code, type, unit, stock, inPrice, price, {}};
    p.Clean();

    Statements st(db);
    mvbll::CSavepoint write(db, u"AddProductsNetFromImport");
    // During an import a shop product of the name, or of the code, is the one kept.
    long long taken = st.Scalar(0, u"SELECT COUNT(*) FROM Products WHERE ProductName = ? AND IsLocal = 1", p.name);
    // An empty code is left out, as it would match shop products stored with an empty code.
    if (!p.code.IsEmpty())
        taken += st.Scalar(0, u"SELECT COUNT(*) FROM Products WHERE ProductCode = ? AND IsLocal = 1", p.code);
    if (taken > 0) {
        // The deletion is queued only if a row was really removed; an id that is already gone
        // queues nothing.
        if (st.Dml(u"DELETE FROM Products WHERE ProductID = ?", id) > 0) {
            st.Calling(u"QueueDeletion");
            mvbll::QueueDeletion(db, mvbll::QueueTable::Products, id);
        }
        if (writeListChanges)
            LogListChange(st, kListLeftLibrary, ListEntry(p.searchCode, p.name, p.type));
        // Committed although the result is 0, because removing the duplicate row is part of the
        // outcome.
        write.Commit();
        duplicate = true;
        return 0;
    }

    const CString entry = MakeLocal(st, p);
    if (writeListChanges)
        LogTakenOver(st, entry);
    write.Commit();
    duplicate = false;
    return 1;
}

// True if SystemInfo has a row with Field1 '0', or if no selected type still has IsImport 0. An
// empty UserSelProdType thus counts as imported here, while HaveNetData answers false for it.
bool CProductsBLL::IsImportedNetProducts(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    if (Count(st, u"SELECT COUNT(*) FROM SystemInfo WHERE Field1 = '0'") > 0)
        return true;
    return Count(st, u"SELECT COUNT(*) FROM UserSelProdType WHERE IsImport = 0") == 0;
}

bool CProductsBLL::HaveNetData(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    return Count(st, u"SELECT COUNT(*) FROM UserSelProdType WHERE IsImport = 1") > 0;
}

bool CProductsBLL::HaveLocalData(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    // IFNULL lets rows whose flags were never set count as present; a bare comparison with NULL
    // would leave them out.
    return Count(st, u"SELECT COUNT(*) FROM Products WHERE IsLocal = 1 AND IFNULL(IsDisable, 0) <> 1 AND "
                     u"IFNULL(IsDelete, 0) <> 1") > 0;
}

CppSQLite3Query CProductsBLL::GetNetProducts(CppSQLite3DB& db, CString typeName, CString text, long& count)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(text);
    Statements st(db);
    // The library type and its direct children; an unknown type lists nothing.
    const char16_t* const filter =
        u" FROM Products WHERE IsLocal = 0 AND TypeName IN (SELECT TypeName FROM SystemProdType WHERE ParentID = "
        u"(SELECT ID FROM SystemProdType WHERE TypeName = ?1 ORDER BY ID LIMIT 1) OR ID = "
        u"(SELECT ID FROM SystemProdType WHERE TypeName = ?1 ORDER BY ID LIMIT 1))";
    // Count and list share one filter, so the number matches the rows the query goes on to
    // deliver.
    count = static_cast<long>(st.Scalar(0, (CString(u"SELECT COUNT(*)") + filter).GetString(), typeName));
    // The query is returned open and the caller steps through it after the lock here has been
    // released.
    return st.Query((CString(u"SELECT *") + filter + u" ORDER BY ProductID").GetString(), typeName);
}

// Changes only the flag. It adds no opening ledger row and no list change, which the take-over
// methods do.
int CProductsBLL::SetNetProductsLocal(CppSQLite3DB& db, int id, int isLocal)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    return st.Dml(u"UPDATE Products SET IsLocal = ?, IsSend = 0 WHERE ProductID = ?", isLocal, id);
}

void CProductsBLL::UpdateNetPrice(CppSQLite3DB& db, CString name, CString netPrice)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    // Matches by name alone, so shop and library products of that name all get the price.
    st.Dml(u"UPDATE Products SET NetPrice = ?, IsSend = 0 WHERE ProductName = ?", netPrice, name);
}

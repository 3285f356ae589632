// Finding or creating the product a bill line names, and the existence checks
// that the product writers share.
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
using mvbll::Statements;

namespace {

// What a bill line asks for, cleaned, with its numbers defaulted.
struct Wanted {
    CString name, code, type, unit, initStock, inPrice, price, wholesalePrice, secUnit, coefficient, remark;
    CString searchCode;
};

// What the answer is read by once the writes are done.
struct Answer {
    CString code;
    CString type;
    bool found = false; // an enabled product: its own rows, whatever the list type
};

bool Counted(Statements& st, const char16_t* sql, const CString& a)
{
    return st.Scalar(0, sql, a) > 0;
}

// A library product of the name goes; the shop product takes its code and
// unit, and its type where the line names none. False when there is none.
bool RemoveLibraryTwin(Statements& st, Wanted& w)
{
    CppSQLite3Query twin = st.Query(u"SELECT ProductID, ProductCode, UnitName, TypeName FROM Products "
                                    u"WHERE ProductName = ? AND IsLocal = 0 ORDER BY ProductID LIMIT 1",
                                    w.name);
    if (twin.eof() || twin.fieldIsNull(0))
        return false;
    const long long id = twin.getInt64Field(0);
    CString code(twin.getStringField(1)), unit(twin.getStringField(2)), twinType(twin.getStringField(3));
    twin.finalize();

    st.Dml(u"DELETE FROM Products WHERE ProductID = ?", id);
    st.Calling(u"QueueDeletion");
    mvbll::QueueDeletion(st.db(), mvbll::QueueTable::Products, id);
    const CString entry = ListEntry(w.searchCode, w.name, twinType);
    LogListChange(st, kListLeftLibrary, entry, entry);

    // The replacement is a new shop product of the twin's kind: cleaned as a line's texts are.
    for (CString* text : {&code, &unit, &twinType})
        CSysBLL::GetSafeString(*text);
    w.code = code;
    w.unit = unit;
    if (w.type.IsEmpty())
        w.type = twinType;
    w.initStock = u"0";
    w.secUnit.Empty();
    w.coefficient.Empty();
    return true;
}

// A disabled product stays disabled; only a missing unit is filled in.
void FillMissingUnit(Statements& st, long long id, const CString& storedUnit, const CString& unit)
{
    CString stored = storedUnit;
    stored.Trim();
    if (!stored.IsEmpty() || unit.IsEmpty())
        return;
    const int unitId = EnsureUnit(st.db(), unit);
    st.Dml(u"UPDATE Products SET UnitID = ?, UnitName = ?, IsSend = 0 WHERE ProductID = ?", unitId, unit, id);
}

void InsertProduct(Statements& st, Wanted& w)
{
    CppSQLite3DB& db = st.db();
    const int unitId = EnsureUnit(db, w.unit);
    const int secUnitId = EnsureUnit(db, w.secUnit);
    if (w.type.IsEmpty())
        w.type = CBaseBLL().GetDefaultTypeName(db);
    const int typeId = EnsureType(db, w.type);

    CSysBLL sys;
    const CString now = sys.GetTimeNowLong();
    st.Dml(u"INSERT INTO Products (ServerID, ProductName, ProductCode, SearchCode, UnitID, UnitName, TypeID, "
           u"TypeName, InPrice, Price, OutPrice, WholesalePrice, InitStock, InitAmount, CurStock, IsLocal, IsSend, "
           u"SyncState, CreateDate, LastUpdateDate, Remark, SecUnitID, SecUnitName, Coefficient) "
           u"VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0, ?, ?, ?, ?, ?, ?)",
           w.name, w.code, w.searchCode, unitId, w.unit, typeId, w.type, w.inPrice, w.price, w.price,
           w.wholesalePrice, w.initStock, mvbll::AmountText(NumberOf(w.inPrice) * NumberOf(w.initStock)),
           w.initStock, now, now, w.remark, secUnitId, w.secUnit, w.coefficient);
    // The inserted row itself: another product of the name may sort after it.
    const int id = static_cast<int>(db.lastRowId());

    st.Calling(u"CSysBLL::AddOperateData");
    sys.AddOperateData(db, u"Products", u"ProductName", w.name, u"A");
    LogListChange(st, kListAdded, ListEntry(w.searchCode, w.name, w.type));
    st.Calling(u"CStocksBLL::AddStockVirtual");
    AddOpeningRow(db, id, w.name, w.code, w.type, w.unit, w.initStock, w.inPrice);
}

// The writes of the find-or-insert; what the answer is read by.
Answer FindOrInsert(CProductsBLL& products, Statements& st, Wanted& w, bool& existed)
{
    // Each library product of the name is replaced in turn; the last one's code and unit stay.
    while (products.IsExists(st.db(), w.name)) {
        if (!products.IsExistsNet(st.db(), w.name, w.code) || !RemoveLibraryTwin(st, w)) {
            CppSQLite3Query found = w.code.IsEmpty()
                                        ? st.Query(u"SELECT IsDisable, ProductID, TypeName, UnitName FROM Products "
                                                   u"WHERE ProductName = ? ORDER BY ProductID LIMIT 1",
                                                   w.name)
                                        : st.Query(u"SELECT IsDisable, ProductID, TypeName, UnitName FROM Products "
                                                   u"WHERE ProductName = ? AND ProductCode = ? "
                                                   u"ORDER BY ProductID LIMIT 1",
                                                   w.name, w.code);
            if (found.eof() || found.getIntField(0) == 0) {
                // Enabled, or the name is taken under another code: nothing to write.
                existed = true;
                return {w.code, w.type, true};
            }
            const long long id = found.getInt64Field(1);
            const CString storedType(found.getStringField(2)), storedUnit(found.getStringField(3));
            found.finalize();
            w.type = storedType;
            FillMissingUnit(st, id, storedUnit, w.unit);
            return {w.code, w.type};
        }
    }
    InsertProduct(st, w);
    return {w.code, w.type};
}

} // namespace

CppSQLite3Query CProductsBLL::AddProducts(CppSQLite3DB& db, CString name, CString code, CString type, CString unit,
                                          CString initStock, CString inPrice, CString price, CString wholesalePrice,
                                          CString secUnit, CString coefficient, bool listType, CString remark,
                                          bool& existed)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Wanted w{name, code, type, unit, initStock, inPrice, price, wholesalePrice, secUnit, coefficient, remark, {}};
    for (CString* text : {&w.name, &w.code, &w.type, &w.unit, &w.initStock, &w.inPrice, &w.price, &w.wholesalePrice,
                          &w.secUnit, &w.coefficient})
        CSysBLL::GetSafeString(*text);
    // A product without a name could never be named by a bill again.
    if (w.name.IsEmpty())
        return CppSQLite3Query();
    for (CString* number : {&w.initStock, &w.inPrice, &w.price, &w.wholesalePrice})
        if (number->IsEmpty())
            *number = u"0.00";
    w.searchCode = SearchCodeOf(w.name);

    Statements st(db);
    Answer answer;
    {
        mvbll::CSavepoint write(db, u"AddProducts");
        answer = FindOrInsert(*this, st, w, existed);
        write.Commit();
    }
    if (listType && !answer.found)
        return GetProductsByType(db, answer.type, false);
    return GetProductByNameCode(db, w.name, answer.code);
}

CppSQLite3Query CProductsBLL::AddProducts(CppSQLite3DB& db, CString name, CString code, CString unit, CString price)
{
    bool existed = false;
    return AddProducts(db, name, code, CString(), unit, u"0.0000", u"0.0000", price, price, CString(), CString(),
                       false, CString(), existed);
}

bool CProductsBLL::IsExists(CppSQLite3DB& db, CString name)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    return Counted(st, u"SELECT COUNT(*) FROM Products WHERE ProductName = ?", name);
}

bool CProductsBLL::IsExists(CppSQLite3DB& db, int id, CString name, CString code)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    return st.Scalar(0,
                     u"SELECT COUNT(*) FROM Products WHERE ProductName = ? AND ProductCode = ? AND ProductID <> ? "
                     u"AND IsLocal = 1",
                     name, code, id) > 0;
}

bool CProductsBLL::IsExistsByCode(CppSQLite3DB& db, CString code)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    return Counted(st, u"SELECT COUNT(*) FROM Products WHERE ProductCode = ? AND IsLocal = 1", code);
}

bool CProductsBLL::IsExistsNet(CppSQLite3DB& db, CString name, CString)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    return Counted(st, u"SELECT COUNT(*) FROM Products WHERE ProductName = ? AND IsLocal = 0", name);
}

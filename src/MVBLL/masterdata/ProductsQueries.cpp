// Look-ups of products by name, code, type or id, the paged list, id lists and
// single values. Keys are contained texts that match "%" and "_" literally.
#include <MVBLL/ProductsBLL.h>

#include <MVBLL/LikeText.h>
#include <MVBLL/SysBLL.h>

#include "ProductFilters.h"
#include "ProductSteps.h"

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

using namespace mvbll::products;

namespace {

// Cap on the rows of both pick lists, bound as their LIMIT; matches past the fiftieth in the sort
// order are cut without notice to the caller.
constexpr int kPickRows = 50;

// The product type choices that select no type.
bool IsAnyType(const CString& typeName) { return typeName == u"-1" || typeName == u"全部类别"; }

} // namespace

// A pick list's rows have the customer price lookups' shape: CompPrice is the wholesale price.
CppSQLite3Query CProductsBLL::GetProductForPop(CppSQLite3DB& db, CString key, bool net, CString typeName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // A chosen type lists shop products, whatever the library flag says.
    const bool byType = !IsAnyType(typeName);
    // With typeName "-1" and net true, byType is false and local is 0, which lists library
    // products. Any other type name forces local to 1, even when net is true. An empty type name
    // counts as a chosen type too.
    const int local = byType || !net ? 1 : 0;
    // The key pattern has to stay the first bound value because KeyMatch(1) is built for parameter
    // 1. ?3 switches the type test: at 0 the bracket is true for each row, and TypeName is not
    // compared.
    return mvbll::BoundQuery(db,
                             (u"SELECT *, WholesalePrice AS CompPrice FROM Products WHERE IsDisable = 0 AND " +
                              KeyMatch(1) +
                              u" AND IsLocal = ?2 AND (?3 = 0 OR TypeName = ?4) ORDER BY SearchCode LIMIT ?5")
                                 .GetString(),
                             mvbll::LikeContains(key), local, byType, typeName, kPickRows);
}

// Shop products sort before library products, so the row limit drops library matches first: 60
// shop matches fill all 50 rows and leave no room for a library one. includeNet at 0 narrows the
// list to shop products.
CppSQLite3Query CProductsBLL::GetProductByPop(CppSQLite3DB& db, CString key, CString text, CString, bool includeNet)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(key);
    CSysBLL::GetSafeString(text);
    // Declared outside the try so that the handler can still ask it for the last statement and log
    // that with the error.
    mvbll::Statements st(db);
    try {
        return st.Query((u"SELECT *, WholesalePrice AS CompPrice FROM Products WHERE IsDisable = 0 AND IsDelete = 0 "
                         u"AND " +
                         KeyMatch(1) + u" AND (?2 <> 0 OR IsLocal = 1) ORDER BY IsLocal DESC, SearchCode LIMIT ?3")
                            .GetString(),
                        mvbll::LikeContains(key), includeNet, kPickRows);
    } catch (const CppSQLite3Exception& e) {
        LogErrSql(e, st.Last());
        return CppSQLite3Query();
    }
}

// Exact match on the code, whether the product is shop, library or disabled. Several products may
// share a code; they come by ascending id, and GetProdNameByCode relies on that by taking the
// first row. A database error reaches the caller.
CppSQLite3Query CProductsBLL::GetProductByCode(CppSQLite3DB& db, CString code)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundQuery(db, u"SELECT * FROM Products WHERE ProductCode = ? ORDER BY ProductID", code);
}

// Exact match on the name. Unlike GetProductByCode, it keeps a database error from the caller: the
// error is logged and a default query object comes back.
CppSQLite3Query CProductsBLL::GetProductByName(CppSQLite3DB& db, CString name)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return mvbll::BoundQuery(db, u"SELECT * FROM Products WHERE ProductName = ? ORDER BY ProductID", name);
    } catch (const CppSQLite3Exception& e) {
        CString text;
        text.Format(u"GetProductByName;%s", e.errorMessage());
        CSuperLog::WriteLog(text, enLogError, true);
        return CppSQLite3Query();
    }
}

// In the order the rows were added: the writers take the last row as the product they inserted.
CppSQLite3Query CProductsBLL::GetProductByNameCode(CppSQLite3DB& db, CString name, CString code)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // ?2 is used twice but bound once. An empty code makes the bracket true, so all products of
    // that name are returned; a code such as "7" keeps only the rows of the name that also carry
    // code 7.
    return mvbll::BoundQuery(
        db, u"SELECT * FROM Products WHERE ProductName = ?1 AND (?2 = '' OR ProductCode = ?2) ORDER BY ProductID", name,
        code);
}

CppSQLite3Query CProductsBLL::GetProductByNameOrCode(CppSQLite3DB& db, CString name, CString code)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(name);
    CSysBLL::GetSafeString(code);
    // An empty code in the OR below would also bring in each product stored with an empty code, so
    // here the name is searched alone.
    if (code.IsEmpty())
        return mvbll::BoundQuery(db, u"SELECT * FROM Products WHERE ProductName = ? ORDER BY ProductID", name);
    // A row needs to match only one of the two texts. The sort is by code first, so the first row
    // is not necessarily the one whose name matched.
    return mvbll::BoundQuery(
        db, u"SELECT * FROM Products WHERE ProductName = ? OR ProductCode = ? ORDER BY ProductCode, ProductID", name,
        code);
}

// Only an empty typeName means all types here. The pick list's "-1" is not recognised and would be
// compared as if it were a type's name.
CppSQLite3Query CProductsBLL::GetProductsByType(CppSQLite3DB& db, CString typeName, bool includeDisabled)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundQuery(db,
                             u"SELECT * FROM Products WHERE IsLocal = 1 AND IsDelete = 0 AND "
                             u"(?1 = '' OR TypeName = ?1) AND (?2 <> 0 OR IsDisable = 0) ORDER BY ProductID",
                             typeName, includeDisabled);
}

CppSQLite3Query CProductsBLL::GetProductsByID(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return mvbll::BoundQuery(db, u"SELECT * FROM Products WHERE ProductID = ?", id);
    } catch (const CppSQLite3Exception&) {
        // Its callers test the row, not the cause: no log line.
        return CppSQLite3Query();
    }
}

CppSQLite3Query CProductsBLL::GetProductByInfo(CppSQLite3DB& db, CString key, int includeDisabled)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(key);
    return mvbll::BoundQuery(db,
                             (u"SELECT * FROM Products WHERE IsLocal = 1 AND IsDelete = 0 AND " + KeyMatch(1) +
                              u" AND (?2 <> 0 OR IsDisable = 0) ORDER BY ProductID")
                                 .GetString(),
                             mvbll::LikeContains(key), includeDisabled);
}

CppSQLite3Query CProductsBLL::GetProductByPage(CppSQLite3DB& db, CString key, int pageSize, int& total, int& page,
                                               int& pageCount, bool localOnly, bool includeDisabled)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL::GetSafeString(key);
    // The count and the page share this condition text, so the total describes the same rows that
    // are paged through. Parameters 1 to 3 must be bound in the same order in both statements; the
    // page adds 4 and 5 after them.
    const CString where =
        u" FROM Products WHERE " + KeyMatch(1) + u" AND (?2 = 0 OR IsLocal = 1) AND (?3 <> 0 OR IsDisable = 0)";
    const CString pattern = mvbll::LikeContains(key);
    total = static_cast<int>(
        mvbll::BoundScalar(db, 0, (u"SELECT COUNT(*)" + where).GetString(), pattern, localOnly, includeDisabled));

    // The count must come first, because the window is worked out from the total. The page number
    // is both input and output: the caller gets back the page that was really read, which can
    // differ from the one it asked for.
    const PageWindow window = PageOf(total, pageSize, page);
    pageCount = window.pageCount;
    page = window.page;
    // With shop products only, IsLocal is 1 on every row and the order is the search code's.
    return mvbll::BoundQuery(db,
                             (u"SELECT ProductID, ProductCode, ProductName, CurStock, UnitName, InPrice, "
                              u"WholesalePrice, OutPrice, Price, NetPrice, IsLocal, SecUnitName, Coefficient, "
                              u"SearchCode" +
                              where + u" ORDER BY IsLocal DESC, SearchCode LIMIT ?4 OFFSET ?5")
                                 .GetString(),
                             pattern, localOnly, includeDisabled, window.size, window.firstRow);
}

CppSQLite3Query CProductsBLL::GetProductsID(CppSQLite3DB& db, CString key, CString typeName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The raw texts ?2 and ?4 decide whether a test applies, the patterns ?1 and ?3 do the
    // matching, so the bound values alternate pattern and raw text. Skipping the LIKE for an empty
    // type name also keeps products whose TypeName is NULL, which no LIKE would match.
    return mvbll::BoundQuery(db,
                             (u"SELECT ProductID FROM Products WHERE IsLocal = 1 AND IsDisable = 0 AND IsDelete = 0 "
                              u"AND (?2 = '' OR " +
                              KeyMatch(1) +
                              u") AND (?4 = '' OR TypeName LIKE ?3 ESCAPE '\\') ORDER BY ProductID")
                                 .GetString(),
                             mvbll::LikeContains(key), key, mvbll::LikeContains(typeName), typeName);
}

CppSQLite3Query CProductsBLL::GetAllProductsID(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        // The same three conditions as GetProductsID without a key or type. The handler below
        // catches everything and logs nothing.
        return mvbll::BoundQuery(
            db, u"SELECT ProductID FROM Products WHERE IsLocal = 1 AND IsDisable = 0 AND IsDelete = 0 ORDER BY ProductID");
    } catch (...) {
        return CppSQLite3Query();
    }
}

void CProductsBLL::GetProductBySch(CppSQLite3DB& db, CString, CStringArray& names)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Emptied before the read, so earlier contents never mix with the result. If reading fails
    // midway, the names added up to then stay in the array.
    names.RemoveAll();
    mvbll::Statements st(db);
    try {
        CppSQLite3Query rows = st.Query(u"SELECT ProductName FROM Products WHERE IsLocal = 1 ORDER BY ProductID");
        for (; !rows.eof(); rows.nextRow())
            names.Add(CString(rows.getStringField(0)));
    } catch (const CppSQLite3Exception& e) {
        LogErrSql(e, st.Last());
    }
}

CppSQLite3Query CProductsBLL::GetCustProductType(CppSQLite3DB& db, CString)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // No filter on the product's state: a type used only by disabled or library products is listed
    // as well.
    return mvbll::BoundQuery(db, u"SELECT DISTINCT TypeName FROM Products");
}

CString CProductsBLL::GetProdNameByCode(CppSQLite3DB& db, CString code)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // GetProductByCode takes m_lock again while it is held here, so the lock must let the same
    // thread enter twice. When products share the code, the one with the lowest id gives the name;
    // an unknown code gives an empty text.
    CppSQLite3Query rows = GetProductByCode(db, code);
    return rows.eof() ? CString() : CString(rows.getStringField(u"ProductName"));
}

CString CProductsBLL::GetCurStockByID(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CppSQLite3Query rows = mvbll::BoundQuery(db, u"SELECT CurStock FROM Products WHERE ProductID = ?", id);
    // A missing product reads as zero stock, not as an error, so the caller cannot tell the two
    // apart by the text.
    if (rows.eof())
        return mvbll::AmountText(0);
    CString stock(rows.getStringField(0));
    CSysBLL::GetSafeString(stock);
    if (stock.IsEmpty())
        return u"0.00";
    return mvbll::AmountText(NumberOf(stock));
}

bool CProductsBLL::GetMultUnit(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Both unit names must be filled in. IFNULL makes NULL count as empty: UnitName "box" with
    // SecUnitName NULL counts 0 rows and gives false, as does an id that is not there.
    return mvbll::BoundScalar(db, 0,
                              u"SELECT COUNT(*) FROM Products WHERE ProductID = ? AND IFNULL(UnitName, '') <> '' "
                              u"AND IFNULL(SecUnitName, '') <> ''",
                              id) > 0;
}

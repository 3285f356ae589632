// The pickers' in-memory product lists and the change log (ProdCache) that
// carries the changes made after a load.
#include <MVBLL/ProductsBLL.h>

#include <MVBLL/SysBLL.h>

#include "ProductSteps.h"

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

using namespace mvbll::products;

namespace {

struct ListLoad {
    bool shop = false;    // the shop list is emptied and filled
    bool library = false; // the library list is emptied and filled
    int limit = -1;       // rows read; -1 every row
};

// What each mode loads; another mode loads nothing.
ListLoad LoadOf(int mode)
{
    switch (mode) {
    case 0: return {true, true, -1};
    case 1: return {true, false, -1};
    case 2: return {false, true, -1};
    case 9: return {true, false, 50};
    default: return {};
    }
}

} // namespace

void CProductsBLL::GetProdListCache(CppSQLite3DB& db, CStringArray& shopList, CStringArray& netList, int mode)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    const ListLoad load = LoadOf(mode);
    // A mode that loads no list keeps the change log: its changes are in no fresh list.
    if (!load.shop && !load.library)
        return;
    if (load.shop)
        shopList.RemoveAll();
    if (load.library)
        netList.RemoveAll();
    // -1 reads both populations.
    const int local = load.shop && load.library ? -1 : (load.shop ? 1 : 0);
    mvbll::Statements st(db);
    try {
        CppSQLite3Query rows = st.Query(u"SELECT ProductName, SearchCode, TypeName, IsLocal FROM Products "
                                        u"WHERE IsDisable = 0 AND (?1 < 0 OR IsLocal = ?1) ORDER BY SearchCode LIMIT ?2",
                                        local, load.limit);
        for (; !rows.eof(); rows.nextRow()) {
            const CString entry = ListEntry(rows.getStringField(u"SearchCode"), rows.getStringField(u"ProductName"),
                                            rows.getStringField(u"TypeName"));
            if (rows.getIntField(u"IsLocal") == 1)
                shopList.Add(entry);
            else
                netList.Add(entry);
        }
        rows.finalize();
        st.Dml(u" DELETE FROM ProdCache ;");
    } catch (const CppSQLite3Exception& e) {
        LogErrSql(e, st.Last());
    }
}

void CProductsBLL::GetProdListWithUnit(CppSQLite3DB& db, CStringArray& list, int)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    list.RemoveAll();
    mvbll::Statements st(db);
    try {
        // One row per product and unit: the main unit's and the second unit's base-data rows,
        // and the product's own unit name where it has no unit id. The main unit comes first.
        CppSQLite3Query rows = st.Query(
            u"SELECT p.ProductCode, p.ProductName, b.BaseName AS Unit, p.SearchCode, 0 AS UnitOrder "
            u"FROM Products p JOIN BaseData b ON b.ID = p.UnitID "
            u"UNION ALL SELECT p.ProductCode, p.ProductName, b.BaseName, p.SearchCode, 1 "
            u"FROM Products p JOIN BaseData b ON b.ID = p.SecUnitID "
            u"UNION ALL SELECT ProductCode, ProductName, UnitName, SearchCode, 0 "
            u"FROM Products WHERE IFNULL(UnitID, 0) = 0 "
            u"ORDER BY SearchCode, ProductName, UnitOrder");
        for (; !rows.eof(); rows.nextRow())
            list.Add(UnitEntry(rows.getStringField(0), rows.getStringField(1), rows.getStringField(2),
                               rows.getStringField(3)));
    } catch (const CppSQLite3Exception& e) {
        LogErrSql(e, st.Last());
    }
}

// Removals (5, 3) before changes (2) before additions (1); each flag's rows as they were logged.
CppSQLite3Query CProductsBLL::GetProdListCachUpdate(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundQuery(db, u"SELECT * FROM ProdCache ORDER BY Flag DESC, rowid");
}

void CProductsBLL::ClearProdListCache(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    mvbll::BoundDML(db, u" DELETE FROM ProdCache;");
}

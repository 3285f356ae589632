// The privilege tree (Resource) with one operator's marks, and its codes.
#include <MVBLL/Bound.h>
#include <MVBLL/SysBLL.h>

#include "UnlockedForms.h"

namespace {

// Whether the operator of the first bound value holds the entry r: a test of
// existence, so that a right stored twice still gives its entry one row.
constexpr const char16_t* kIsOk =
    u"CASE WHEN EXISTS (SELECT 1 FROM UserResource u WHERE u.UserName = ? AND u.ResCode = r.ResCode) "
    u"THEN 1 ELSE 0 END AS IsOK";

CString MarkedTree(const char16_t* columns, const char16_t* rest)
{
    return CString(u"SELECT ") + columns + u", " + kIsOk + u" FROM Resource r " + rest;
}

} // namespace

CppSQLite3Query CSysBLL::GetUserResc(CppSQLite3DB& db, CString userKey)
{
    static const CString sql = MarkedTree(u"r.ID, r.ResCode, r.ResName, r.ParentResCode, r.Level, r.OrderID, r.Remark",
                                          u"ORDER BY r.ResCode, r.Level, r.OrderID");
    return mvbll::BoundQuery(db, sql, userKey);
}

CppSQLite3Query CSysBLL::GetUserRescByPID(CppSQLite3DB& db, CString userKey, int parentId)
{
    static const CString sql = MarkedTree(
        u"r.ID, r.ResCode, r.ResName, r.ParentResCode, r.Level, r.OrderID, r.IsLeaf, r.Remark",
        u"WHERE r.ParentResCode = ? ORDER BY r.OrderID");
    // Without a parent the code is empty: the top-level entries stored with the empty code.
    return mvbll::BoundQuery(db, sql, userKey, GetResCodeByID(db, parentId));
}

CppSQLite3Query CSysBLL::GetUserRescNew(CppSQLite3DB& db, CString userKey)
{
    // A top-level entry reads OrderID -1 and leads the group of its children.
    static const CString sql = MarkedTree(
        u"r.ID, r.ResCode, r.ResName, r.ParentResCode, r.Level, "
        u"CASE WHEN ifnull(r.ParentResCode, '') = '' THEN -1 ELSE r.OrderID END AS OrderID, r.IsLeaf, r.Remark",
        u"ORDER BY r.FObjectOrderID, "
        u"CASE WHEN ifnull(r.ParentResCode, '') = '' THEN r.ResCode ELSE r.ParentResCode END, r.Level, 6");
    return mvbll::BoundQuery(db, sql, userKey);
}

CString CSysBLL::GetResCode(CppSQLite3DB& db, CString resName, int id)
{
    return mvbll::Absorbed(CString(), [&] {
        return mvbll::BoundScalarText(db, u"SELECT ResCode FROM Resource WHERE ID = ? AND ResName = ?", id, resName);
    });
}

CString CSysBLL::GetResCodeByID(CppSQLite3DB& db, int id)
{
    if (id <= 0)
        return CString();
    return mvbll::Absorbed(CString(),
                           [&] { return mvbll::BoundScalarText(db, u"SELECT ResCode FROM Resource WHERE ID = ?", id); });
}

int CSysBLL::GetRescTreeNum(CppSQLite3DB& db)
{
    return mvbll::Absorbed(-1, [&] {
        return static_cast<int>(
            mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Resource WHERE ifnull(ParentResCode, '') = ''"));
    });
}

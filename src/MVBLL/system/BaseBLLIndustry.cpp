// The default product category and the industry product types (SystemProdType, UserSelProdType).
#include <MVBLL/BaseBLL.h>
#include <MVBLL/Bound.h>

#include <platform/CppSQLite3.h>

// Starts from a built-in name and replaces it only when the marked entry is found and read. An
// exception on the way keeps the built-in name, because the assignment is the last step inside the
// try.
CString CBaseBLL::GetDefaultTypeName(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CString name = u"其他类别";
    // A file without the marked entry still has a category name to offer: no error is reported.
    try {
        CppSQLite3Query row =
            mvbll::BoundQuery(db, u"SELECT * FROM AdvancedBaseData WHERE ID = 2 AND Remark = ?", u"自定义类别");
        if (!row.eof())
            name = row.getStringField(u"BaseName");
    } catch (...) {
    }
    return name;
}

CppSQLite3Query CBaseBLL::GetSystemProdType(CppSQLite3DB& db, int parentId)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // There is no error text here: an exception from the query goes on to the caller.
    return mvbll::BoundQuery(db, u"SELECT * FROM SystemProdType WHERE ParentID = ? ORDER BY ID", parentId);
}

int CBaseBLL::GetSystemProdTypeID(CppSQLite3DB& db, CString typeName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Several types may share a name; the order by ID makes the answer the one with the lowest ID.
    return static_cast<int>(
        mvbll::BoundScalar(db, 0, u"SELECT ID FROM SystemProdType WHERE TypeName = ? ORDER BY ID", typeName));
}

CppSQLite3Query CBaseBLL::GetUserSelProdType(CppSQLite3DB& db, CString typeName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // At most one row comes back. No order is given, so among duplicates it is not fixed which
    // one.
    return mvbll::BoundQuery(db, u"SELECT * FROM UserSelProdType WHERE TypeName = ? LIMIT 1", typeName);
}

int CBaseBLL::DeleteUserSelProdType(CppSQLite3DB& db, CString typeName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Without a matching row the delete is not run and the result is 0; otherwise it is the number
    // of rows removed, duplicates included.
    if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM UserSelProdType WHERE TypeName = ?", typeName) <= 0)
        return 0;
    return mvbll::BoundDML(db, u"DELETE FROM UserSelProdType WHERE TypeName = ?", typeName);
}

bool CBaseBLL::IsExistUserSelType(CppSQLite3DB& db, CString typeName)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // Counts only rows with IsImport 1. A type with another value is not reported here, though
    // DeleteUserSelProdType still finds and deletes it.
    return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM UserSelProdType WHERE TypeName = ? AND IsImport = 1",
                              typeName) > 0;
}

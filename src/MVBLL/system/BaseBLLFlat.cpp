// Flat base data (BaseData): the units and the other named lists.
#include <MVBLL/BaseBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/Savepoint.h>

#include <MVBLL/BaseBLLGuard.h>

#include <platform/CppSQLite3.h>


namespace {

// The BaseType of units. RenameCopies compares with it: a unit's name is copied into three columns
// and into CompPrice, any other type's name into TypeName.
constexpr int kUnitType = 2;

// The tables that keep copies of a unit's name in UnitName, SecUnitName and ShowUnitName.
constexpr const char16_t* kUnitCopyTables[] = {u"Products", u"SaleBillItems", u"PurBillItems", u"SaleOrderBillItems",
                                               u"Stocks"};

// The tables that keep copies of another list's name in TypeName.
constexpr const char16_t* kTypeNameCopyTables[] = {u"Products", u"SaleBillItems", u"PurBillItems", u"Stocks"};

// Each copy of the old name (?2) becomes the new name (?1); the row is marked for upload.
CString UnitCopiesRename(const CString& table)
{
    // Table and column names cannot be bound as parameters, so they are joined into the text from
    // the fixed lists here; the two names stay bound values. IsSend comes first so that each
    // column can follow with a comma.
    CString sql = u"UPDATE " + table + u" SET IsSend = 0";
    // Each column is tested on its own. Renaming "box" to "carton" in a row with UnitName "box"
    // and SecUnitName "pcs" changes only the first; without the ELSE branch the second would
    // become NULL.
    for (const char16_t* column : {u"UnitName", u"SecUnitName", u"ShowUnitName"})
        sql += CString(u", ") + column + u" = CASE WHEN " + column + u" = ?2 THEN ?1 ELSE " + column + u" END";
    // Rows that hold the old name in none of the columns are left out, or they would be marked for
    // upload without a change.
    return sql + u" WHERE ?2 IN (UnitName, SecUnitName, ShowUnitName)";
}

// Runs inside the savepoint of UpdateBaseData. The statements take the new name as ?1 and the old
// one as ?2, so the bind order is the reverse of this method's parameters.
void RenameCopies(CppSQLite3DB& db, int type, const CString& oldName, const CString& newName)
{
    if (type != kUnitType) {
        for (const CString table : kTypeNameCopyTables)
            mvbll::BoundDML(db, (u"UPDATE " + table + u" SET TypeName = ?1, IsSend = 0 WHERE TypeName = ?2").GetString(),
                            newName, oldName);
        return;
    }
    for (const CString table : kUnitCopyTables)
        mvbll::BoundDML(db, UnitCopiesRename(table).GetString(), newName, oldName);
    // The partners' prices are found by unit name.
    mvbll::BoundDML(db, u"UPDATE CompPrice SET UnitName = ?1 WHERE UnitName = ?2", newName, oldName);
}

} // namespace

CppSQLite3Query CBaseBLL::GetBaseDataByType(CppSQLite3DB& db, CString text, int type, CString& err)
{
    return mvbll::BaseGuarded(CppSQLite3Query(), err, [&] {
        // The text is a by-value parameter, so what is done to it here does not reach the caller's
        // string.
        CSysBLL::GetSafeString(text);
        // In the order the entries were added: callers take the first or the last row.
        const CString pattern = mvbll::LikeEndsWith(text);
        return mvbll::BoundQuery(db,
                                 u"SELECT * FROM BaseData WHERE (BaseName LIKE ? ESCAPE '\\' OR SearchCode LIKE ? "
                                 u"ESCAPE '\\') AND BaseType = ? ORDER BY ID",
                                 pattern, pattern, type);
    });
}

CppSQLite3Query CBaseBLL::GetBaseDataByProd(CppSQLite3DB& db, CString product, CString& err)
{
    return mvbll::BaseGuarded(CppSQLite3Query(), err, [&] {
        CSysBLL::GetSafeString(product);
        // UNION ALL keeps duplicates: a product whose UnitID and SecUnitID are the same gives that
        // unit twice. Each plain ? needs a value of its own, hence the product four times.
        return mvbll::BoundQuery(db,
                                 u"SELECT BaseData.* FROM BaseData, Products WHERE BaseData.ID = Products.UnitID "
                                 u"AND (Products.ProductName = ? OR Products.SearchCode = ?) "
                                 u"UNION ALL "
                                 u"SELECT BaseData.* FROM BaseData, Products WHERE BaseData.ID = Products.SecUnitID "
                                 u"AND (Products.ProductName = ? OR Products.SearchCode = ?)",
                                 product, product, product, product);
    });
}

bool CBaseBLL::IsExist(CppSQLite3DB& db, CString name, int type, CString& err)
{
    // A failed read also answers false, so only the error text tells it from a name that is not
    // there.
    return mvbll::BaseGuarded(false, err, [&] {
        return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM BaseData WHERE BaseName = ? AND BaseType = ?", name,
                                  type) > 0;
    });
}

int CBaseBLL::InsertBaseData(CppSQLite3DB& db, CString name, int type, CString& err)
{
    // The result is 0 for a new entry and also for an empty name, which inserts nothing. It is 1
    // for a name already taken within the type and for a failure.
    return mvbll::BaseGuarded(1, err, [&] {
        if (name.IsEmpty())
            return 0;
        if (IsExist(db, name, type, err)) {
            err = name + u"存在";
            return 1;
        }
        // One time value serves both date columns, so a new entry has equal creation and update
        // dates.
        const CString now = m_sysBLL.GetTimeNowLong();
        const CString initials = mvbll::SearchCodeOf(m_sysBLL, name);
        mvbll::BoundDML(db,
                        u"INSERT INTO BaseData(BaseName, SearchCode, BaseType, UserID, UserName, CreateDate, "
                        u"LastUpdateDate, Remark) VALUES (?, ?, ?, '0', '', ?, ?, '')",
                        name, initials, type, now, now);
        return 0;
    });
}

int CBaseBLL::UpdateBaseData(CppSQLite3DB& db, int type, CString oldName, CString newName, CString& err)
{
    // The result is 0 when renamed, 2 when another entry of the type has the new name, and 1 for
    // an exception, a missing old name included.
    return mvbll::BaseGuarded(1, err, [&] {
        CppSQLite3Query found =
            mvbll::BoundQuery(db, u"SELECT ID FROM BaseData WHERE BaseType = ? AND BaseName = ?", type, oldName);
        // As a scalar read of no row does: a rename of a name that is not there is an error.
        if (found.eof())
            throw CppSQLite3Exception(CPPSQLITE_ERROR, u"Invalid scalar query");
        // The ID is read before finalize, which ends the query and with it the access to its row;
        // the statement is closed before the updates start.
        const long long id = found.getInt64Field(0);
        found.finalize();

        // The entry itself is excluded by its ID, so giving it the name it already has is not a
        // conflict.
        if (mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM BaseData WHERE BaseType = ? AND BaseName = ? AND ID <> ?",
                               type, newName, id) > 0)
            return 2;

        // The entry and the copies of its name change as one unit. An exception in RenameCopies
        // leaves this scope without reaching Commit.
        mvbll::CSavepoint unit(db, u"UpdateBaseData");
        mvbll::BoundDML(db, u"UPDATE BaseData SET BaseName = ?, IsSend = 0 WHERE ID = ?", newName, id);
        RenameCopies(db, type, oldName, newName);
        unit.Commit();
        return 0;
    });
}

int CBaseBLL::DeleteBaseDataByName(CppSQLite3DB& db, CString name, int type, CString& err)
{
    // The number of deleted rows is not looked at, so a name that does not exist gives 0 as well.
    // Copies of the name in other tables stay as they are.
    return mvbll::BaseGuarded(1, err, [&] {
        mvbll::BoundDML(db, u"DELETE FROM BaseData WHERE BaseName = ? AND BaseType = ?", name, type);
        return 0;
    });
}

int CBaseBLL::DeleteBaseData(CppSQLite3DB& db, int id, CString& err)
{
    // An unknown ID deletes nothing and still gives 0; 1 means an exception.
    return mvbll::BaseGuarded(1, err, [&] {
        mvbll::BoundDML(db, u"DELETE FROM BaseData WHERE ID = ?", id);
        return 0;
    });
}

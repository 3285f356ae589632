// The category tree (AdvancedBaseData): entries, their moves and the subtree walk.
#include <MVBLL/BaseBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/IdText.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/Savepoint.h>

#include <MVBLL/BaseBLLGuard.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Journal entries written here carry this table and key column, the entry's id as text, and A, U
// or D for an insert, an update or a delete.
constexpr const char16_t* kTreeTable = u"AdvancedBaseData";
constexpr const char16_t* kTreeKey = u"ID";
// The subtree of a move is walked among the product categories, whatever the entry's type.
constexpr int kCategoryType = 1;

using mvbll::JoinIds;
using mvbll::ParseIdList;

CString IdText(long long id)
{
    CString text;
    text.Format(u"%lld", id);
    return text;
}

// One row copied out of the query, so that WalkChildren can close the query before it goes deeper.
struct Child {
    long long id;
    CString name;
    int level;
};

// Depth first, each level newest first; an id met again (a looping tree) is not walked twice.
void WalkChildren(CppSQLite3DB& db, const std::vector<long long>& parents, int type, std::set<long long>& visited,
                  std::vector<long long>& ids, CString& names)
{
    // Only an empty start list ends here, which avoids asking for IN (). A leaf ends the recursion
    // by giving no rows.
    if (parents.empty())
        return;
    // The ids are integers read by ParseId or from the table itself.
    const CString sql = u"SELECT ID, BaseName, Level FROM AdvancedBaseData WHERE BaseType = ? AND ParentID IN (" +
                        JoinIds(parents) + u") ORDER BY ID DESC";
    std::vector<Child> children;
    {
        // The block closes this query before the recursion starts, so the walk holds at most one
        // open however deep the tree is.
        CppSQLite3Query rows = mvbll::BoundQuery(db, sql.GetString(), type);
        for (; !rows.eof(); rows.nextRow())
            children.push_back({rows.getInt64Field(0), CString(rows.getStringField(1)), rows.getIntField(2)});
    }
    for (const Child& child : children) {
        if (!visited.insert(child.id).second)
            continue;
        // The id goes in ahead of its own subtree; UpdateADBaseData needs that order when it
        // renews the levels.
        ids.push_back(child.id);
        CString shown;
        // Two blanks per level show the depth. An entry A at level 1 with a child B at level 2
        // makes ",  A,    B", which Subtree trims to "  A,    B".
        for (int i = 0; i < child.level; ++i)
            shown += u"  ";
        shown += child.name;
        names.TrimRight(u',');
        names += u"," + shown;
        WalkChildren(db, {child.id}, type, visited, ids, names);
    }
}

// Gives the ids below the listed entries and adds their indented names to whatever the caller's
// text already holds.
std::vector<long long> Subtree(CppSQLite3DB& db, const CString& idList, int type, CString& names)
{
    const std::vector<long long> start = ParseIdList(idList);
    // The starting ids count as visited, so none of them appears in the result, even when one lies
    // below another or the tree loops back. With 5 and its child 9 as the start, 9 is left out but
    // its children are still found.
    std::set<long long> visited(start.begin(), start.end());
    std::vector<long long> ids;
    WalkChildren(db, start, type, visited, ids, names);
    names.TrimRight(u',');
    names.TrimLeft(u',');
    return ids;
}

} // namespace

// A name is taken per type and not per parent: the same name elsewhere in the tree counts, the
// same name under another type does not.
bool CBaseBLL::IsTypeExist(CppSQLite3DB& db, CString name, int type, CString& err)
{
    return mvbll::BaseGuarded(false, err, [&] {
        return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM AdvancedBaseData WHERE BaseName = ? AND BaseType = ?",
                                  name, type) > 0;
    });
}

// Answers 0 when the entry is stored and 1, with a text in err, when the name is already taken
// within the type.
int CBaseBLL::InsertADBaseData(CppSQLite3DB& db, CString name, int type, int parentId, CString& err)
{
    return mvbll::BaseGuarded(1, err, [&] {
        if (IsTypeExist(db, name, type, err)) {
            err = u"类别[" + name + u"]已经存在,请确认!";
            return 1;
        }
        const CString now = m_sysBLL.GetTimeNowLong();
        const CString initials = mvbll::SearchCodeOf(m_sysBLL, name);
        int level = 0;
        {
            // A parent at level 2 gives the new entry level 3; with no such parent the level stays
            // 0. The query is closed before the savepoint opens.
            CppSQLite3Query parent =
                mvbll::BoundQuery(db, u"SELECT Level FROM AdvancedBaseData WHERE ID = ? ORDER BY ID DESC", parentId);
            if (!parent.eof())
                level = parent.getIntField(0) + 1;
        }
        // The row and its journal entry go together.
        mvbll::CSavepoint unit(db, u"InsertADBaseData");
        mvbll::BoundDML(db,
                        u"INSERT INTO AdvancedBaseData(BaseName, SearchCode, BaseType, UserID, UserName, CreateDate, "
                        u"LastUpdateDate, Remark, ParentID, Level) VALUES (?, ?, ?, '0', '', ?, ?, '', ?, ?)",
                        name, initials, type, now, now, parentId, level);
        // The new id has to be read before anything else inserts on this connection, since
        // lastRowId follows the latest insert.
        m_sysBLL.AddOperateData(db, kTreeTable, kTreeKey, IdText(db.lastRowId()), u"A");
        unit.Commit();
        return 0;
    });
}

// Renames an entry and moves it under parentId in one unit. It answers 0 when done, -2 when
// another entry of the type has the name and -3 when the move would close a loop; both refusals
// come before the first write.
int CBaseBLL::UpdateADBaseData(CppSQLite3DB& db, int type, int id, int parentId, CString name, CString& err)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        // The ids below never include the entry itself, which is why the check compares parentId
        // with id separately. The same list later drives the renewal of the levels.
        const std::vector<long long> below = Subtree(db, IdText(id), kCategoryType, err);
        // Under itself or under one of its own entries the entry would leave the tree in a loop.
        if (parentId == id || std::find(below.begin(), below.end(), parentId) != below.end())
            return -3;
        // The entry's own id is excluded, so a move that keeps the name is not refused.
        if (mvbll::BoundScalar(db, 0,
                               u"SELECT COUNT(*) FROM AdvancedBaseData WHERE BaseType = ? AND BaseName = ? AND ID <> ?",
                               type, name, id) > 0)
            return -2;
        const CString initials = mvbll::SearchCodeOf(m_sysBLL, name);

        mvbll::CSavepoint unit(db, u"UpdateADBaseData");
        // A parent that is not there puts the entry at level 0, as an insert does.
        const int updated =
            mvbll::BoundDML(db,
                            u"UPDATE AdvancedBaseData SET BaseName = ?, SearchCode = ?, ParentID = ?, "
                            u"Level = COALESCE((SELECT Level FROM AdvancedBaseData WHERE ID = ?), -1) + 1 WHERE ID = ?",
                            name, initials, parentId, parentId, id);
        // These tables hold their own copy of the category name beside TypeID, so a rename has to
        // reach each of them within the same savepoint. Products are limited to rows with IsLocal
        // = 1, and CompPrice is changed without resetting IsSend.
        mvbll::BoundDML(db, u"UPDATE Products SET TypeName = ?, IsSend = 0 WHERE TypeID = ? AND IsLocal = 1", name,
                        id);
        mvbll::BoundDML(db, u"UPDATE SaleBillItems SET TypeName = ?, IsSend = 0 WHERE TypeID = ?", name, id);
        mvbll::BoundDML(db, u"UPDATE PurBillItems SET TypeName = ?, IsSend = 0 WHERE TypeID = ?", name, id);
        mvbll::BoundDML(db, u"UPDATE Stocks SET TypeName = ?, IsSend = 0 WHERE TypeID = ?", name, id);
        mvbll::BoundDML(db, u"UPDATE CompPrice SET TypeName = ? WHERE TypeID = ?", name, id);
        if (updated > 0)  // an id that names no entry leaves nothing for synchronisation to send
            m_sysBLL.AddOperateData(db, kTreeTable, kTreeKey, IdText(id), u"U");

        // The walk lists parents before their children, so each entry takes its parent's new level.
        for (const long long entry : below) {
            // If the moved entry goes from level 1 to 3, its child goes from 2 to 4. IS NOT also
            // matches a stored NULL level, which <> would pass over, and a level that is already
            // right changes no row and so gets no journal entry.
            const int changed = mvbll::BoundDML(
                db,
                u"UPDATE AdvancedBaseData SET Level = COALESCE((SELECT p.Level FROM AdvancedBaseData p "
                u"WHERE p.ID = AdvancedBaseData.ParentID), -1) + 1 WHERE ID = ? AND Level IS NOT "
                u"COALESCE((SELECT p.Level FROM AdvancedBaseData p WHERE p.ID = AdvancedBaseData.ParentID), -1) + 1",
                entry);
            if (changed > 0)
                m_sysBLL.AddOperateData(db, kTreeTable, kTreeKey, IdText(entry), u"U");
        }
        unit.Commit();
        return 0;
    });
}

// Removes the entries with this name and type, and refuses with -1 when any of them has a child of
// whatever type. With a name held twice, one child under either entry keeps both.
int CBaseBLL::DeleteAdBaseData(CppSQLite3DB& db, CString name, int type, CString& err)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        if (mvbll::BoundScalar(db, 0,
                               u"SELECT COUNT(*) FROM AdvancedBaseData WHERE ParentID IN (SELECT ID FROM "
                               u"AdvancedBaseData WHERE BaseName = ? AND BaseType = ?)",
                               name, type) > 0) {
            err = u"该类别存在子类别，不容许删除，请确认！";
            return -1;
        }
        // Every entry removed is journalled (an older file may hold a name twice), and none when none is.
        std::vector<long long> ids;
        {
            // The ids are collected before the DELETE, because the journal needs them once the
            // rows are gone.
            CppSQLite3Query rows = mvbll::BoundQuery(
                db, u"SELECT ID FROM AdvancedBaseData WHERE BaseName = ? AND BaseType = ? ORDER BY ID", name, type);
            for (; !rows.eof(); rows.nextRow())
                ids.push_back(rows.getInt64Field(0));
        }
        mvbll::CSavepoint unit(db, u"DeleteAdBaseData");
        mvbll::BoundDML(db, u"DELETE FROM AdvancedBaseData WHERE BaseName = ? AND BaseType = ?", name, type);
        for (const long long id : ids)
            m_sysBLL.AddOperateData(db, kTreeTable, kTreeKey, IdText(id), u"D");
        unit.Commit();
        return 0;
    });
}

// Asks by name alone, so a child below an entry of any type with that name counts.
bool CBaseBLL::IsExistSubType(CppSQLite3DB& db, CString name)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundScalar(db, 0,
                              u"SELECT COUNT(*) FROM AdvancedBaseData WHERE ParentID IN (SELECT ID FROM "
                              u"AdvancedBaseData WHERE BaseName = ?)",
                              name) > 0;
}

// The returned ids leave out the starting ones; a caller that wants the whole branch has to add
// them.
CString CBaseBLL::GetBaseChildIDsByID(CppSQLite3DB& db, CString ids, int type, CString& names)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return JoinIds(Subtree(db, ids, type, names));
}

CppSQLite3Query CBaseBLL::GetADBaseChildDataByName(CppSQLite3DB& db, CString name, int type, CString& err)
{
    return mvbll::BaseGuarded(CppSQLite3Query(), err, [&] {
        // Where a name is held twice the newest entry's children are listed, whereas
        // GetADBaseDataID orders by the lowest id. The children are not filtered by type.
        const long long parent = mvbll::BoundScalar(
            db, 0, u"SELECT MAX(ID) FROM AdvancedBaseData WHERE BaseName = ? AND BaseType = ?", name, type);
        return mvbll::BoundQuery(db, u"SELECT * FROM AdvancedBaseData WHERE ParentID = ? ORDER BY ID DESC", parent);
    });
}

CppSQLite3Query CBaseBLL::GetAdBaseDataByType(CppSQLite3DB& db, CString text, int type, CString& err)
{
    return mvbll::BaseGuarded(CppSQLite3Query(), err, [&] {
        // The ESCAPE clause makes a backslash in the pattern take the next % or _ literally; the
        // doubled one is only C++ spelling.
        return mvbll::BoundQuery(
            db, u"SELECT * FROM AdvancedBaseData WHERE BaseName LIKE ? ESCAPE '\\' AND BaseType = ? ORDER BY ID DESC",
            mvbll::LikeEndsWith(text), type);
    });
}

int CBaseBLL::GetADBaseDataID(CppSQLite3DB& db, CString name, int type, CString&)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // The column is read as a 64-bit number and narrowed, so ids are expected to fit an int.
    return static_cast<int>(mvbll::BoundScalar(
        db, 0, u"SELECT ID FROM AdvancedBaseData WHERE BaseName = ? AND BaseType = ? ORDER BY ID", name, type));
}

CString CBaseBLL::GetTypeIDsByName(CppSQLite3DB& db, CString text, int type, CString&)
{
    std::vector<long long> ids;
    CppSQLite3Query rows = mvbll::BoundQuery(
        db, u"SELECT ID FROM AdvancedBaseData WHERE BaseName LIKE ? ESCAPE '\\' AND BaseType = ? ORDER BY ID",
        mvbll::LikeEndsWith(text), type);
    for (; !rows.eof(); rows.nextRow())
        ids.push_back(rows.getInt64Field(0));
    return JoinIds(ids);
}

// The lookup of GetADBaseDataID with the type fixed to the product categories.
int CBaseBLL::GetProdTypeIDByTypeName(CppSQLite3DB& db, CString name)
{
    return static_cast<int>(mvbll::BoundScalar(
        db, 0, u"SELECT ID FROM AdvancedBaseData WHERE BaseName = ? AND BaseType = ? ORDER BY ID", name, kCategoryType));
}

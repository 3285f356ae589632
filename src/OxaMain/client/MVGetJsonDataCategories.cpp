// Product categories (a tree by parent id) and units of measure.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <MVBLL/SysBLL.h>

#include <algorithm>
#include <vector>

namespace {

// path holds the ids walked so far; a parent already on it is a loop in the
// list and adds no level.
void CountLevelsAbove(int id, const Json::Value& rows, std::vector<int>& path, int& counter)
{
    // Rows are read by position: cell 0 is the id, cell 1 the parent id. For rows (5,3), (3,1),
    // (1,0) and id 5 the walk finds parent 3, then parent 1, then stops at 0, so counter grows by
    // 2.
    for (const Json::Value& row : rows) {
        if (JsonInt(RowCell(row, 0)) != id)
            continue;
        const int pid = JsonInt(RowCell(row, 1));
        // A parent id of zero or less marks the top of the tree. The search through path also ends
        // the recursion when the parent ids form a ring.
        if (pid <= 0 || std::find(path.begin(), path.end(), pid) != path.end())
            continue;
        ++counter;
        path.push_back(pid);
        CountLevelsAbove(pid, rows, path, counter);
        // Taken off again so that path holds just the ids between the start and the current row,
        // whichever row the loop looks at next.
        path.pop_back();
    }
}

} // namespace

BOOL CMVGetJsonData::QueryProductTypes(CString strFields, Json::Value& reply)
{
    Json::Value request = NewRequest(u"ptype.q");
    PutText(request, "flds", strFields);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::SelectProductType(int nId, CString strFields, Json::Value& reply)
{
    // strFields becomes the column list of the statement, so it must name at least one column: an
    // empty text would leave "select  from", which is not valid SQL.
    CString sql;
    sql.Format(u"select %s from ptypes where id=%d", strFields, nId);
    return SelectSql(sql, reply);
}

// Answers 1 for a name in the list, 0 for none and -1 when the query failed, so a caller must not
// treat the result as a plain yes or no.
int CMVGetJsonData::ProductTypeExists(CString strName)
{
    Json::Value reply;
    if (!QueryProductTypes(u"id,pid,name", reply))
        return -1;
    for (const Json::Value& row : ReplyRows(reply)) {
        // Cell 2 is the name because the query above asks for "id,pid,name"; change both together.
        // A cell that is not text never matches.
        const Json::Value& name = RowCell(row, 2);
        if (name.isString() && JsonText(name) == strName)
            return 1;
    }
    return 0;
}

BOOL CMVGetJsonData::AddProductType(int nPid, CString strName, CString strPinyin, Json::Value& reply)
{
    Json::Value request = NewRequest(u"ptype.i");
    request["pid"] = nPid;
    PutText(request, "name", strName);
    PutText(request, "pinyin", strPinyin);
    return NewIdAnswered(Exec(request, reply), reply);
}

BOOL CMVGetJsonData::UpdateProductType(int nId, int nPid, CString strName, CString strPinyin)
{
    Json::Value request = NewRequest(u"ptype.u");
    request["id"] = nId;
    request["pid"] = nPid;
    PutText(request, "name", strName);
    PutText(request, "pinyin", strPinyin);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeleteProductType(int nId)
{
    Json::Value request = NewRequest(u"ptype.d");
    request["id"] = nId;
    Json::Value reply;
    return Exec(request, reply);
}

// Adds to *pCounter and does not reset it, so the caller sets the starting value. A null pointer
// makes the call do nothing.
void CMVGetJsonData::CountCategoryLevels(int nId, Json::Value list, int* pCounter)
{
    if (!pCounter)
        return;
    // The starting id is on the path from the outset, so a category that is its own parent, or a
    // ring leading back to it, adds no level for that step.
    std::vector<int> path{nId};
    CountLevelsAbove(nId, ReplyRows(list), path, *pCounter);
}

BOOL CMVGetJsonData::QueryUnits(CString strFields, CString strName, Json::Value& reply)
{
    Json::Value request = NewRequest(u"punit.q");
    PutTextIfAny(request, "flds", strFields);
    PutTextIfAny(request, "name", strName);
    return Exec(request, reply);
}

// The name goes out as the query's filter, and only the first row of the reply is looked at. -1
// means the query failed, 0 no row or no positive id, 1 a unit that is there.
int CMVGetJsonData::UnitExists(CString strName)
{
    Json::Value reply;
    if (!QueryUnits(u"id", strName, reply))
        return -1;
    const Json::Value& rows = ReplyRows(reply);
    if (rows.empty())
        return 0;
    return JsonInt(RowCell(rows[0u], 0)) > 0 ? 1 : 0;
}

BOOL CMVGetJsonData::AddUnit(CString strName)
{
    CString pinyin;
    // The caller gives only the name; the pinyin is worked out here and must be ready before the
    // request is filled.
    CSysBLL().GetFirstPY(strName, pinyin);
    Json::Value request = NewRequest(u"punit.i");
    PutText(request, "name", strName);
    PutText(request, "pinyin", pinyin);
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeleteUnit(CString strName)
{
    Json::Value request = NewRequest(u"punit.d");
    PutText(request, "name", strName);
    Json::Value reply;
    return Exec(request, reply);
}

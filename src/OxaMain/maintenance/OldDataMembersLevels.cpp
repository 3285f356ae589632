/*
 * Plans the ids under which the old member levels enter the store, then finds a member's level id
 * in that plan by the level's old name. The level step only queues its inserts, and the list runs
 * after all steps, so when the member step plans again it meets the same store levels and gets the
 * same ids.
 */
#include "maintenance/OldDataMembersLevels.h"

#include "maintenance/OldDataText.h"

#include <algorithm>

namespace olddata {

BOOL PlanLevels(CppSQLite3DB& db, CConversionStore& store, std::vector<LevelPlanRow>& rows)
{
    rows.clear();
    long long nHighest = store.FindId(u"SELECT max(id) FROM levels");
    if (nHighest < 0)
        return FALSE;
    CppSQLite3Query q = db.execQuery(u"SELECT ID,LevelName,discount,Conversion,CreateDate FROM VipLevelSet");
    for (; !q.eof(); q.nextRow()) {
        LevelPlanRow row;
        row.nOldId = IntField(q, u"ID");
        row.strOldName = q.getStringField(u"LevelName");
        row.strName = row.strOldName;
        row.strName.Remove(u'?');
        row.dDiscount = NumberField(q, u"discount", 1.0);
        row.dYuan = NumberField(q, u"Conversion", 1.0);
        row.strCreated = q.getStringField(u"CreateDate");
        const int present = store.Exists(u"SELECT 1 FROM levels WHERE name=?", {row.strName});
        if (present < 0)
            return FALSE;
        row.bInStore = present == 1;
        if (row.bInStore) {
            row.nId = store.FindId(u"SELECT id FROM levels WHERE name=? ORDER BY id", {row.strName});
            if (row.nId < 0)
                return FALSE;
        }
        nHighest = std::max(nHighest, row.nOldId);
        rows.push_back(row);
    }
    // Ids are given out in a second pass because nHighest must first cover every old id: with a
    // store maximum of 1 and new levels 1, 2 and 3 it reaches 3, so level 1 becomes 4 while 2 and
    // 3 keep their ids.
    for (LevelPlanRow& row : rows) {
        if (row.bInStore)
            continue;
        const int taken = store.Exists(u"SELECT 1 FROM levels WHERE id=?", {row.nOldId});
        if (taken < 0)
            return FALSE;
        row.nId = taken == 1 ? ++nHighest : row.nOldId;
    }
    return TRUE;
}

long long MemberLevelId(const std::vector<LevelPlanRow>& rows, const CString& strOldName)
{
    if (strOldName == u"普通会员")
        return 1;
    for (const LevelPlanRow& row : rows) {
        if (row.strOldName == strOldName)
            return row.nId;
    }
    return 1;
}

} // namespace olddata

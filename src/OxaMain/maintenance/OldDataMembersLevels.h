// Which old member levels the conversion writes and under which ids: a level
// whose name the store already has is left out and its members take the
// store's level; an old id the store already uses for another level (the
// built-in 1 "普通会员") moves past every id in use, so the list still runs.
// The level step and the member step both work from this one plan.
#pragma once

#include "maintenance/ConversionStore.h"

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <vector>

namespace olddata {

struct LevelPlanRow {
    CString strOldName;  // LevelName as stored: what members name
    CString strName;     // without its "?"
    long long nOldId = 0;
    long long nId = 0;   // the converted level's id, or the store's level of that name
    bool bInStore = false;
    // An empty discount is none (the old column's default); an empty or
    // non-numeric Conversion is one point per yuan.
    double dDiscount = 1.0;
    double dYuan = 1.0;
    CString strCreated;  // CreateDate as stored
};

// The levels of VipLevelSet in query order. FALSE when a look-up on the copy
// failed (the store's error is kept); a non-integer ID throws.
BOOL PlanLevels(CppSQLite3DB& db, CConversionStore& store, std::vector<LevelPlanRow>& rows);

// The id a member of the level named strOldName takes: its level's, 1 for
// "普通会员" and for a name no level has.
long long MemberLevelId(const std::vector<LevelPlanRow>& rows, const CString& strOldName);

} // namespace olddata

// The member levels (VipLevelSet): discount and points rate of each level.
#include <MVBLL/MemberBLL.h>

#include <MVBLL/Bound.h>
#include <MVBLL/Savepoint.h>

#include "MemberSteps.h"

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>

namespace {
// The points rate GetLevelConversoin gives when no level has the name asked for.
constexpr int kRateOfMissingLevel = 10;
}

// Lists the levels in ID order; ImportCustToVipMember relies on that order for its default level.
// On failure it fills `message` and returns a null query, so callers test isNull() before eof().
CppSQLite3Query CMemberBLL::GetLevelInfoAll(CppSQLite3DB& db, CString& message)
{
    return GuardedCall(
        [&message](const CppSQLite3Exception& e) {
            message.Format(u"GetLevelInfoAll,%s", e.errorMessage());
            return CString(u"GetLevelInfoAll(): 异常. ");
        },
        CppSQLite3Query(),
        [&] {
            return db.execQuery(u"SELECT ID, Level, LevelName, discount, Conversion FROM VipLevelSet ORDER BY ID");
        });
}

// A failed read gives a null query, an unknown ID a query without rows. UpdateLevelSet treats the
// two differently.
CppSQLite3Query CMemberBLL::GetLevelIfoByID(CppSQLite3DB& db, int id)
{
    return mvbll::MemberGuarded(u"GetLevelIfoByID", CppSQLite3Query(), [&] {
        return mvbll::BoundQuery(db, u"SELECT Level, LevelName, discount, Conversion FROM VipLevelSet WHERE ID = ?",
                                 id);
    });
}

// Looks a level up by its number, or takes the first level by ID when asked for "-1". The result
// is 0 whether or not a row was found; without one the two output texts keep what the caller put
// in them.
int CMemberBLL::GetLevelnfoByLevel(CppSQLite3DB& db, CString& levelName, CString& discount, CString level)
{
    return mvbll::MemberGuarded(u"GetLevelnfoByLevel", 0, [&] {
        CppSQLite3Query row =
            level == u"-1"
                ? db.execQuery(u"SELECT LevelName, discount FROM VipLevelSet ORDER BY ID LIMIT 1")
                : mvbll::BoundQuery(db,
                                    u"SELECT LevelName, discount FROM VipLevelSet WHERE Level = ? ORDER BY ID "
                                    u"LIMIT 1",
                                    level);
        if (!row.eof()) {
            levelName = row.getStringField(u"LevelName");
            discount = row.getStringField(u"discount");
        }
        return 0;
    });
}

CString CMemberBLL::GetLevelDiscount(CppSQLite3DB& db, CString levelName)
{
    // InsertLevelSet passes names through GetSafeString before storing them, so a look-up has to
    // do the same to match.
    CSysBLL::GetSafeString(levelName);
    return mvbll::MemberGuarded(u"GetLevelDiscount", CString(u"1"), [&] {
        CppSQLite3Query row = mvbll::BoundQuery(
            db, u"SELECT discount FROM VipLevelSet WHERE LevelName = ? ORDER BY ID LIMIT 1", levelName);
        // An unknown level and a failed read both give "1", which means no reduction.
        return row.eof() ? CString(u"1") : CString(row.getStringField(0));
    });
}

// Gives the whole-number points rate of a level for PointsForMoney. An unknown level gives 10, a
// failed read gives 1.
int CMemberBLL::GetLevelConversoin(CppSQLite3DB& db, CString levelName)
{
    CSysBLL::GetSafeString(levelName);
    return mvbll::MemberGuarded(u"GetLevelConversoin", 1, [&] {
        CppSQLite3Query row = mvbll::BoundQuery(
            db, u"SELECT Conversion FROM VipLevelSet WHERE LevelName = ? ORDER BY ID LIMIT 1", levelName);
        if (row.eof())
            return kRateOfMissingLevel;
        const int rate = _wtoi(row.getStringField(0));
        // _wtoi reads leading digits only and gives 0 for text that is no number. "5" gives 5 and
        // "2.5" gives 2, while "0" and an empty text become 1, so a zero rate is not handed on.
        return rate == 0 ? 1 : rate;
    });
}

// Only the name has to be unique; the level number is accepted but not looked at. Returns 3 when
// the name is taken, 0 when free, -1 when the count failed.
int CMemberBLL::doCheckLevel(CppSQLite3DB& db, int, CString levelName)
{
    bool failed = false;
    const bool taken = IsExisted(db, u"SELECT COUNT(*) FROM VipLevelSet WHERE LevelName = ?", {levelName}, &failed);
    return failed ? -1 : (taken ? 3 : 0);
}

// Members refer to their level by its name, so this counts the cards that carry it: 1 in use, 0
// unused, -1 when the count failed.
int CMemberBLL::IsLevelUsed(CppSQLite3DB& db, CString levelName)
{
    bool failed = false;
    const bool used = IsExisted(db, u"SELECT COUNT(*) FROM VipMember WHERE LevelName = ?", {levelName}, &failed);
    return failed ? -1 : (used ? 1 : 0);
}

int CMemberBLL::InsertLevelSet(CppSQLite3DB& db, int level, CString levelName, CString conversion, CString discount,
                               CString remark)
{
    CSysBLL::GetSafeString(levelName);
    CSysBLL::GetSafeString(conversion);
    CSysBLL::GetSafeString(discount);
    CSysBLL::GetSafeString(remark);
    return mvbll::MemberGuarded(u"InsertLevelSet", -1, [&] {
        // Comes after the GetSafeString calls, so the name is compared in the form in which it is
        // stored. The code 3 for a taken name goes back to the caller unchanged.
        const int taken = doCheckLevel(db, level, levelName);
        if (taken != 0)
            return taken;
        mvbll::BoundDML(db,
                        u"INSERT INTO VipLevelSet(Level, LevelName, discount, Conversion, CreateDate, TotalScores, "
                        u"Remark) VALUES (?, ?, ?, ?, ?, '1', ?)",
                        level, levelName, discount, conversion, m_sysBLL.GetTimeNowLong(), remark);
        return 0;
    });
}

// Replaces a level by deleting and inserting it, then renames it on the members' cards. The insert
// names no ID, so callers shouldn't count on the old one; CreateDate and TotalScores are also set
// anew. An unknown ID simply adds the level.
int CMemberBLL::UpdateLevelSet(CppSQLite3DB& db, int level, CString levelName, CString conversion, CString discount,
                               int id, CString remark)
{
    return mvbll::MemberGuarded(u"UpdateLevelSet", -1, [&] {
        // The old row goes first, so the level may keep its own name; a refused
        // name or a failed step brings the old row back.
        mvbll::CSavepoint unit(db, u"UpdateLevelSet");
        CppSQLite3Query current = GetLevelIfoByID(db, id);
        if (current.isNull())
            return -1;
        const bool found = !current.eof();
        // The name is copied out before the query is closed, since the later steps need it after
        // the row is gone.
        const CString oldName = found ? CString(current.getStringField(u"LevelName")) : CString();
        current.finalize();

        // Each step runs only if the one before gave 0. Renaming Gold to Silver while another
        // Silver exists makes the insert return 3; the unit is then undone and Gold stands as
        // before.
        int result = deleteLevelById(db, id);
        if (result == 0)
            result = InsertLevelSet(db, level, levelName, conversion, discount, remark);
        // Without an old row there are no members to move (and those without a level keep none).
        if (result == 0 && found) {
            // InsertLevelSet received its own copy of the name, so its GetSafeString call did not
            // change this one. Repeating it gives the members exactly the name the level was
            // stored under.
            CString newName = levelName;
            CSysBLL::GetSafeString(newName);
            result = UpdateMemberLevelName(db, oldName, newName);
        }
        return mvbll::KeptWhenDone(unit, result);
    });
}

// The link from member to level is the name as text, so a renamed level must be rewritten on each
// card that carries it; otherwise those members would fall back to the values for an unknown
// level.
int CMemberBLL::UpdateMemberLevelName(CppSQLite3DB& db, CString oldName, CString newName)
{
    return mvbll::MemberGuarded(u"UpdateMemberLevelName", -1, [&] {
        mvbll::BoundDML(db, u"UPDATE VipMember SET LevelName = ? WHERE LevelName = ?", newName, oldName);
        return 0;
    });
}

// Members of the level are not changed. Their level name then finds no row, so GetLevelDiscount
// gives "1" and GetLevelConversoin gives 10. An ID that doesn't exist also returns 0.
int CMemberBLL::deleteLevelById(CppSQLite3DB& db, int id)
{
    return mvbll::MemberGuarded(u"deleteLevelById", -1, [&] {
        mvbll::BoundDML(db, u"DELETE FROM VipLevelSet WHERE ID = ?", id);
        return 0;
    });
}

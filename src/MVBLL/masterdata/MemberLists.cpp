// Reading the members (VipMember): lists, look-ups and the member of a customer.
#include <MVBLL/MemberBLL.h>

#include <MVBLL/Bound.h>
#include <MVBLL/LikeText.h>
#include <MVBLL/MemberRules.h>

#include "MemberSteps.h"

#include <platform/CppSQLite3.h>
#include <platform/Time.h>

namespace {
constexpr std::time_t kInactiveSeconds = 2592000; // 30 days

// The name and card of the customer's first member; false, leaving both, when it has none.
bool FirstMemberOfCustomer(CppSQLite3DB& db, int companyId, CString& name, CString& code)
{
    // Should a customer have several members, the lowest ID wins, so repeated calls agree on the
    // same card.
    CppSQLite3Query row = mvbll::BoundQuery(
        db, u"SELECT MemberName, MemberCode FROM VipMember WHERE CompanyID = ? ORDER BY ID LIMIT 1", companyId);
    if (row.eof())
        return false;
    name = row.getStringField(u"MemberName");
    code = row.getStringField(u"MemberCode");
    return true;
}
} // namespace

// Finds members by a part of the name or of the search initials, and by a part of the mobile
// number; both filters must match. A failed read gives a null query.
CppSQLite3Query CMemberBLL::GetMemberInfo(CppSQLite3DB& db, CString name, CString mobile)
{
    CSysBLL::GetSafeString(name);
    CSysBLL::GetSafeString(mobile);
    return mvbll::MemberGuarded(u"GetMemberInfo", CppSQLite3Query(), [&] {
        // Members taken over from customers may have no mobile at all; they match an empty filter.
        return mvbll::BoundQuery(
            db,
            u"SELECT ID, MemberName, SearchCode, MemberCode, Contact, Mobile, VipLevel, LevelName, VipCore, "
            u"LastUpdateDate FROM VipMember WHERE (IFNULL(MemberName, '') LIKE ?1 ESCAPE '\\' OR IFNULL(SearchCode, "
            u"'') LIKE ?1 ESCAPE '\\') AND IFNULL(Mobile, '') LIKE ?2 ESCAPE '\\' ORDER BY SearchCode",
            mvbll::LikeContains(name), mvbll::LikeContains(mobile));
    });
}

// Names are compared exactly here, unlike in GetMemberInfo. If several members share one, the
// lowest ID is returned, as in the other look-ups by name.
CppSQLite3Query CMemberBLL::GetMemberinfoByName(CppSQLite3DB& db, CString name)
{
    CSysBLL::GetSafeString(name);
    return mvbll::MemberGuarded(u"GetMemberinfoByName", CppSQLite3Query(), [&] {
        return mvbll::BoundQuery(db, u"SELECT * FROM VipMember WHERE MemberName = ? ORDER BY ID LIMIT 1", name);
    });
}

CppSQLite3Query CMemberBLL::GetMemberinfoByID(CppSQLite3DB& db, CString id)
{
    CSysBLL::GetSafeString(id);
    return mvbll::MemberGuarded(u"GetMemberinfoByID", CppSQLite3Query(),
                                [&] { return mvbll::BoundQuery(db, u"SELECT * FROM VipMember WHERE ID = ?", id); });
}

// Uses the same column list as GetMemberByLastDate, so a screen can show either result.
CppSQLite3Query CMemberBLL::GetMemberList(CppSQLite3DB& db)
{
    return mvbll::MemberGuarded(u"GetMemberList", CppSQLite3Query(), [&] {
        return db.execQuery(u"SELECT " MEMBER_LIST_COLUMNS u" FROM VipMember ORDER BY MemberName");
    });
}

// Today's date is turned into the range of birthdays first, and the query then selects by that
// range.
CppSQLite3Query CMemberBLL::GetMemberByBirthday(CppSQLite3DB& db)
{
    return mvbll::MemberGuarded(u"GetMemberByBirthday", CppSQLite3Query(), [&] {
        return mvbll::QueryBirthdaysIn(db, mvbll::BirthdayWeekFrom(CTime::GetCurrentTime()));
    });
}

// Lists members whose card has not been touched for 30 days, longest idle first. UpdateMemberScore
// also sets LastUpdateDate, so a change of points counts as activity.
CppSQLite3Query CMemberBLL::GetMemberByLastDate(CppSQLite3DB& db)
{
    // The time of day is cut to midnight, so the result stays the same throughout a day: on 31
    // March the limit is 1 March 00:00:00, and a card updated at that moment is not listed.
    // Year-first text sorts like the dates themselves, so a plain text comparison works.
    const CString since = CTime(CTime::GetCurrentTime().GetTime() - kInactiveSeconds).Format(u"%Y-%m-%d 00:00:00");
    return mvbll::MemberGuarded(u"GetMemberByLastDate", CppSQLite3Query(), [&] {
        return mvbll::BoundQuery(
            db, u"SELECT " MEMBER_LIST_COLUMNS u" FROM VipMember WHERE LastUpdateDate < ? ORDER BY LastUpdateDate",
            since);
    });
}

CppSQLite3Query CMemberBLL::GetSMSTempletInfo(CppSQLite3DB& db, int unused)
{
    return m_sysBLL.GetSMSTempletInfo(db, unused);
}

// An empty result can mean a member without a level or a failed read; GetMemberDiscount treats
// both as full price.
CString CMemberBLL::GetMemberLevelByName(CppSQLite3DB& db, CString name)
{
    return mvbll::MemberGuarded(u"GetMemberLevelByName", CString(), [&] {
        return mvbll::BoundScalarText(db, u"SELECT LevelName FROM VipMember WHERE MemberName = ? ORDER BY ID LIMIT 1",
                                      name);
    });
}

double CMemberBLL::GetMemberDiscount(CppSQLite3DB& db, CString name)
{
    // A member without a level pays the full price.
    const CString level = GetMemberLevelByName(db, name);
    // The level's discount text is turned into a factor for the price. A level name that no longer
    // exists yields "1" from GetLevelDiscount, so the member isn't refused.
    return level.IsEmpty() ? 1.0 : mvbll::DiscountFactor(GetLevelDiscount(db, level));
}

// Returns 0 in each case, found or not. Callers have to look at name and code, which stay
// untouched when the customer has no member; IsVipMemberByCompayID gives the yes or no.
int CMemberBLL::GetMemberNameByCompanyID(CppSQLite3DB& db, int companyId, CString& name, CString& code)
{
    return mvbll::MemberGuarded(u"GetMemberNameByCompanyID", 0, [&] {
        FirstMemberOfCustomer(db, companyId, name, code);
        return 0;
    });
}

// Tells whether a customer is a member, matching the customer's name with the member's, and hands
// back card, level and price factor. The points methods use it to get card and level in one step.
// Returns 1 for a member and 0 for none or a failed read.
int CMemberBLL::IsVipMemberByCust(CppSQLite3DB& db, CString custName, CString& code, CString& levelName,
                                  double& discount)
{
    // Set before anything can fail, so the caller has a usable factor on each way out.
    discount = 1.0;
    return mvbll::MemberGuarded(u"IsVipMemberByCust", 0, [&] {
        CppSQLite3Query row = mvbll::BoundQuery(
            db, u"SELECT MemberCode, LevelName FROM VipMember WHERE MemberName = ? ORDER BY ID LIMIT 1", custName);
        if (row.eof())
            return 0;
        code = row.getStringField(u"MemberCode");
        levelName = row.getStringField(u"LevelName");
        // Both texts are already copied, so the row can be closed before GetLevelDiscount runs its
        // own query.
        row.finalize();
        if (!levelName.IsEmpty())
            discount = mvbll::DiscountFactor(GetLevelDiscount(db, levelName));
        return 1;
    });
}

// Finds the same card as GetMemberNameByCompanyID but reports whether there is one. A failed read
// also gives 0, so 0 isn't proof that the customer has no member.
int CMemberBLL::IsVipMemberByCompayID(CppSQLite3DB& db, CString& name, CString& code, int companyId)
{
    return mvbll::MemberGuarded(u"IsVipMemberByCompayID", 0,
                                [&] { return FirstMemberOfCustomer(db, companyId, name, code) ? 1 : 0; });
}

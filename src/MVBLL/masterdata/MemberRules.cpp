#include <MVBLL/MemberRules.h>

#include <MVBLL/Bound.h>

#include "MemberSteps.h"

#include <platform/CRuntime.h>
#include <platform/CppSQLite3.h>

namespace mvbll {

namespace {
constexpr std::time_t kWeekSeconds = 604800;
}

int PointsForMoney(const CString& money, int rate)
{
    const long long whole = _wtoi64(money.GetString());
    return static_cast<int>(whole / (rate == 0 ? 1 : rate));
}

double DiscountFactor(const CString& discount)
{
    CString text = discount;
    text.Trim();
    return text.IsEmpty() ? 1.0 : _wtof(text.GetString());
}

BirthdayWeek BirthdayWeekFrom(const CTime& now)
{
    return BirthdayWeek{now.Format(u"%Y-%m-%d"), CTime(now.GetTime() + kWeekSeconds).Format(u"%Y-%m-%d")};
}

CppSQLite3Query QueryBirthdaysIn(CppSQLite3DB& db, const BirthdayWeek& week)
{
    // A birthday is moved into the week's first year and, for a week across
    // the year end, into the next one; "-MM-DD" is what follows the year.
    const CString year = week.from.Left(4);
    CString nextYear;
    nextYear.Format(u"%d", _wtoi(year.GetString()) + 1);
    return BoundQuery(db,
                      u"SELECT " MEMBER_LIST_COLUMNS u", CASE WHEN ?1 || md >= ?3 AND ?1 || md < ?4 THEN ?1 || md "
                      u"ELSE ?2 || md END AS tDayBirthday FROM (SELECT *, substr(Birthday, instr(Birthday, '-')) AS md "
                      u"FROM VipMember WHERE Birthday > '1900-01-01') WHERE (?1 || md >= ?3 AND ?1 || md < ?4) OR "
                      u"(?2 || md >= ?3 AND ?2 || md < ?4) ORDER BY Birthday",
                      year, nextYear, week.from, week.until);
}

} // namespace mvbll

// The member page's rules: records, search order, panel statements and texts.
#include "members/VipMemberRules.h"

#include "framework/Utils.h"

#include <platform/Time.h>

#include <cmath>

namespace vipmember {
namespace {

constexpr long kOleDayOf1970 = 25569;

CString Number(long value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

CString Field(CString text)
{
    text.Replace(u'~', u'～');
    return text;
}

// "MM-DD" of a day, as the store's dates sort.
CString MonthDay(const Day& day)
{
    CString text;
    text.Format(u"%02d-%02d", day.m, day.d);
    return text;
}

// Whole months from a to b (b on or after a): a's day of month counts as the
// last day of a shorter month.
int MonthsBetween(const Day& a, const Day& b)
{
    int months = (b.y - a.y) * 12 + (b.m - a.m);
    if (months <= 0)
        return 0;
    // Tells whether a moved n months on, its day cut to the target month's length, is no later
    // than b. From 2023-01-31 with n = 1, total is 1, which gives 2023-02-28, so 28 February
    // counts as one month.
    const auto reached = [&](int n) {
        const int total = a.m - 1 + n;
        const int y = a.y + total / 12;
        const int m = total % 12 + 1;
        const int d = a.d < DaysInMonth(y, m) ? a.d : DaysInMonth(y, m);
        return DayNumber({y, m, d}) <= DayNumber(b);
    };
    // The month difference ignores the days and can be one too high: 20 January to 10 March starts
    // at 2, but 20 March is not reached, so it drops to 1.
    while (months > 0 && !reached(months))
        --months;
    return months;
}

int YearsBetween(const Day& a, const Day& b)
{
    int years = b.y - a.y;
    // The last year counts only once its month and day are reached. Nothing is cut to a shorter
    // month here: 2020-02-29 to 2021-02-28 gives 0 years, and ElapsedText then shows 12 months.
    if (years > 0 && (b.m < a.m || (b.m == a.m && b.d < a.d)))
        --years;
    return years > 0 ? years : 0;
}

// The where clause is already open, so a statement built on this adds its own conditions with
// "and".
const char16_t* const kLiveMembers = u" from members a join companies b on b.id=a.company_id"
                                     u" where a.is_del=0 and b.is_del=0";

} // namespace

CString MemberRecord(const MemberRow& row, const CString& strSearch)
{
    const CString strName = Field(row.strName);
    // Searched in the name as it came. Field swaps one character for one, so this position and the
    // length below also hold for the name in the record.
    const int nFoundAt = strSearch.IsEmpty() ? 0 : row.strName.Find(strSearch.GetString());
    // The order must follow RecordField. Position 1 has no name there and REC_VISIT is left empty,
    // but both keep their place so that later fields do not move.
    const CString fields[REC_FIELD_COUNT] = {strName,
                                             u"",
                                             Field(row.strCode),
                                             Field(row.strMobile),
                                             Field(row.strLevel),
                                             Number(row.nPoints),
                                             u"",
                                             Field(row.strLinkman),
                                             Number(row.nId),
                                             Number(nFoundAt),
                                             u"0",
                                             Number(row.strName.GetLength())};
    CString record;
    for (int i = 0; i < REC_FIELD_COUNT; ++i) {
        if (i > 0)
            record += u'~';
        record += fields[i];
    }
    return record;
}

void SortForSearch(CStringArray& records, const CString& strSearch)
{
    // MemberRecord writes "0" into REC_ZERO of each record, so that key does not separate its
    // records; position and name length decide.
    if (!strSearch.IsEmpty())
        CUtils::SortRecordsByFields(records, REC_FOUND_AT, REC_ZERO, REC_NAME_LENGTH);
}

// Reads up to three numbers split by "-" and stops at the first other character: "2024-3-15 10:20"
// gives 2024, 3, 15, while "2024-03" fails for want of a day. The range check comes after day is
// written, so a false return can leave an impossible date in it.
bool ParseDay(const CString& strText, Day& day)
{
    int parts[3] = {0, 0, 0};
    int part = 0;
    int digits = 0;
    for (int i = 0; i < strText.GetLength() && part < 3; ++i) {
        const char16_t ch = strText[i];
        if (ch >= u'0' && ch <= u'9') {
            // Four digits at most for each part, which also keeps the sum below far from
            // overflowing.
            if (++digits > 4)
                return false;
            parts[part] = parts[part] * 10 + (ch - u'0');
        } else if (ch == u'-' && digits > 0 && part < 2) {
            ++part;
            digits = 0;
        } else {
            break;
        }
    }
    if (part != 2 || digits == 0)
        return false;
    day = {parts[0], parts[1], parts[2]};
    return day.y >= 1 && day.m >= 1 && day.m <= 12 && day.d >= 1 && day.d <= DaysInMonth(day.y, day.m);
}

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps a bad month off the table; the 0 also makes ParseDay's day check fail.
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

long DayNumber(const Day& day)
{
    // The layer's OLE dates count whole days at midnight; 1970-01-01 is day 25569 there.
    const COleDateTime date(day.y, day.m, day.d, 0, 0, 0);
    // The date is a double, so it is rounded rather than cut, which could lose a day. Days before
    // 1970 come out negative.
    return static_cast<long>(std::lround(date.m_dt)) - kOleDayOf1970;
}

Day DayOfNumber(long n)
{
    const COleDateTime date(static_cast<DATE>(n + kOleDayOf1970));
    return {date.GetYear(), date.GetMonth(), date.GetDay()};
}

CString DayText(const Day& day)
{
    CString text;
    // The zero padding makes text order equal date order, which the silent statement's comparison
    // of revise_at relies on.
    text.Format(u"%04d-%02d-%02d", day.y, day.m, day.d);
    return text;
}

CString BirthdayStatement(const Day& today)
{
    const CString strStart = MonthDay(today);
    // The end day itself is excluded. From 28 December the bounds are "12-28" and "01-04"; no
    // month-day is both, hence "or". From 10 March they are "03-10" and "03-17", joined by "and".
    const CString strEnd = MonthDay(DayOfNumber(DayNumber(today) + kBirthdayWindowDays));
    // Over the year end the window is the days from today on and those before the end.
    const CString strJoin = strStart.Compare(strEnd) < 0 ? u" and " : u" or ";
    CString sql;
    // The doubled percent signs come out of Format as single ones, as strftime needs them.
    sql.Format(u"select a.birthday as tDayBirthday,b.name as MemberName%s and a.birthday > '1900-01-01'"
               u" and (strftime('%%m-%%d',a.birthday) >= '%s'%sstrftime('%%m-%%d',a.birthday) < '%s')"
               u" order by a.birthday limit %d;",
               kLiveMembers, strStart.GetString(), strJoin.GetString(), strEnd.GetString(), kPanelLineLimit);
    return sql;
}

CString SilentCutoff(const Day& today)
{
    // For 2024-03-31 the cutoff is "2024-03-01 00:00:00": a member last changed on 29 February is
    // listed, one changed during 1 March is not.
    return DayText(DayOfNumber(DayNumber(today) - kSilentDays)) + u" 00:00:00";
}

CString SilentStatement(const Day& today)
{
    CString sql;
    sql.Format(u"select a.revise_at as revise_at,b.name as name%s and a.revise_at < '%s' order by a.revise_at limit %d;",
               kLiveMembers, SilentCutoff(today).GetString(), kPanelLineLimit);
    return sql;
}

int DaysToBirthday(const Day& birthday, const Day& today)
{
    if (birthday.m < 1 || birthday.m > 12 || birthday.d < 1 || birthday.d > 31)
        return -1;
    // Tries this year's birthday, then next year's. On 2024-12-30 a birthday of 2 January is
    // already past in 2024, and the second round gives 3 days.
    for (int y = today.y; y <= today.y + 1; ++y) {
        const int lastDay = DaysInMonth(y, birthday.m);
        const Day next{y, birthday.m, birthday.d < lastDay ? birthday.d : lastDay};
        const long days = DayNumber(next) - DayNumber(today);
        if (days >= 0)
            return static_cast<int>(days);
    }
    return -1;
}

CString BirthdayTimeText(int nDays)
{
    if (nDays == 0)
        return u"今天";
    if (nDays == 1)
        return u"明天";
    CString text;
    text.Format(u"%d天后", nDays);
    return text;
}

CString BirthdayLine(const CString& strName, const CString& strBirthday, const Day& today)
{
    Day birthday;
    if (!ParseDay(strBirthday, birthday))
        return u"";
    const int days = DaysToBirthday(birthday, today);
    // The window is checked again on the counted days, so only 0 to 6 give a line.
    if (days < 0 || days >= kBirthdayWindowDays)
        return u"";
    return strName + u"~" + BirthdayTimeText(days);
}

CString ElapsedText(const Day& changed, const Day& today)
{
    const long days = DayNumber(today) - DayNumber(changed);
    if (days < 0)
        return u"";
    CString text;
    if (const int years = YearsBetween(changed, today); years >= 1)
        text.Format(u"%d年前", years);
    else if (const int months = MonthsBetween(changed, today); months >= 1)
        text.Format(u"%d月前", months);
    else
        text.Format(u"%d天前", static_cast<int>(days));
    return text;
}

CString SilentLine(const CString& strName, const CString& strReviseAt, const Day& today)
{
    Day changed;
    // The first ten characters are the date of a "YYYY-MM-DD hh:mm:ss" text; the time plays no
    // part in the day count.
    if (!ParseDay(strReviseAt.Left(10), changed))
        return u"";
    const CString strWhen = ElapsedText(changed, today);
    return strWhen.IsEmpty() ? CString() : strName + u"~" + strWhen;
}

int PanelLinesThatFit(int nHalfTop, int nHalfBottom)
{
    int lines = 0;
    // With a half from 0 to 200 the tops run 35, 55 and so on to 135, six lines; the next, at 155,
    // would end at 170, past the limit of 165.
    for (int top = nHalfTop + 35; top + 15 < nHalfBottom - 35; top += 20)
        ++lines;
    return lines;
}

CString DeleteQuestion(const CString& strName)
{
    CString text;
    // The name chosen here is a temporary; using its text within the same statement keeps it alive
    // until Format is done.
    text.Format(u"是否确定删除会员:%s", (strName.GetLength() > 20 ? strName.Left(20) : strName).GetString());
    return text;
}

CString ExportTitle(const CString& strNow)
{
    return u"会员信息导出_" + strNow;
}

} // namespace vipmember

// The member page's rules without a window: the member row record and its
// search order, the side panel's statements and time texts, how many panel
// lines fit, the delete question and the export's title.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

namespace vipmember {

// The columns the page asks "member.q" for: the list, and the export (every member).
inline constexpr const char16_t* kListFields =
    u"id,company_id,ifnull(company_name, \"\") as company_name,cur_score,level_id,level_name,code,linkman,mobile,qq";
inline constexpr const char16_t* kExportFields =
    u"ifnull(company_name, \"\") as company_name,sex,code,linkman,mobile, birthday,mail,addr,level_name,cur_score";

// ---- the member row record: twelve fields joined by "~" ----
enum RecordField {
    REC_NAME = 0,
    REC_CODE = 2,
    REC_MOBILE = 3,
    REC_LEVEL = 4,
    REC_POINTS = 5,
    REC_VISIT = 6,
    REC_LINKMAN = 7,
    REC_ID = 8,
    REC_FOUND_AT = 9, // where the search text stands in the name, -1 nowhere, 0 without a search
    REC_ZERO = 10,
    REC_NAME_LENGTH = 11,
    REC_FIELD_COUNT = 12,
};

struct MemberRow {
    int nId = 0;
    CString strName, strCode, strMobile, strLevel, strLinkman;
    int nPoints = 0;
};

// A "~" inside a text would move the fields after it: it becomes the full-width "～".
CString MemberRecord(const MemberRow& row, const CString& strSearch);
// Name matches first, by where the text stands and then by shorter name; the
// others (found by mobile or card) after them by shorter name; ties keep their
// order. Nothing moves without a search text.
void SortForSearch(CStringArray& records, const CString& strSearch);

// ---- calendar days ----
struct Day {
    int y = 0, m = 0, d = 0;
};
// The leading "year-month-day" of a text (at least three numeric parts before
// any time); false otherwise.
bool ParseDay(const CString& strText, Day& day);
bool IsLeapYear(int y);
int DaysInMonth(int y, int m);
// Days since 1970-01-01.
long DayNumber(const Day& day);
Day DayOfNumber(long n);
CString DayText(const Day& day); // "%04d-%02d-%02d"

// ---- the side panel ----
inline constexpr int kBirthdayWindowDays = 7; // today and the six days after it
inline constexpr int kSilentDays = 30;
// The panel draws only what fits; the statements ask no more than this many lines.
inline constexpr int kPanelLineLimit = 100;
inline constexpr const char16_t* kNoBirthdayLine = u"一周内没有会员生日~";
inline constexpr const char16_t* kNoSilentLine = u"无30天以上未到店的会员~";

// Live members of live customers whose birthday (after 1900-01-01) falls in the
// seven days from today, the window running over the year end; in the order of
// the full birth dates. Columns: the birthday, the name.
CString BirthdayStatement(const Day& today);
// Live members of live customers last changed before the start of the day
// thirty days ago, longest ago first. Columns: revise_at, the name.
CString SilentStatement(const Day& today);
CString SilentCutoff(const Day& today); // "%Y-%m-%d 00:00:00"

// Days from today to the next birthday (a 29 February counts as the 28th in
// other years); -1 for a birthday that is no date.
int DaysToBirthday(const Day& birthday, const Day& today);
// "今天", "明天", "N天后".
CString BirthdayTimeText(int nDays);
// The panel line of a birthday reply row; empty when the birthday is no date
// or lies outside the window.
CString BirthdayLine(const CString& strName, const CString& strBirthday, const Day& today);

// Whole years, else whole months, else days elapsed: "N年前", "N月前", "N天前";
// empty for a change after today.
CString ElapsedText(const Day& changed, const Day& today);
// The panel line of a silent reply row; empty when the date is no date or in the future.
CString SilentLine(const CString& strName, const CString& strReviseAt, const Day& today);

// Lines of 15 pixels with 5 between them from the half's top + 35, stopping
// before a line whose bottom would reach 35 above the half's bottom.
int PanelLinesThatFit(int nHalfTop, int nHalfBottom);

// ---- the rest ----
// "是否确定删除会员:%s", a name of 21 characters or more cut to its first 20.
CString DeleteQuestion(const CString& strName);
// "会员信息导出_<time>".
CString ExportTitle(const CString& strNow);
// The grid shows while there are members; the import picture otherwise.
inline bool ShowsGrid(int nRowCount)
{
    return nRowCount > 0;
}

} // namespace vipmember

// The member page's rules without a window: the records and their search
// order, the panel's windows and time texts, the lines that fit, the delete
// question.
#include "members/VipMemberRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

using namespace vipmember;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Points are ten times the id, so a record tells at once whether the two have changed places: id 7
// has 70.
MemberRow Row(int id, const char16_t* name, const char16_t* mobile = u"", const char16_t* code = u"")
{
    MemberRow row;
    row.nId = id;
    row.strName = name;
    row.strMobile = mobile;
    row.strCode = code;
    row.strLevel = u"普通会员";
    row.strLinkman = u"联系人";
    row.nPoints = id * 10;
    return row;
}

// Cuts each record at its first "~". That is the end of the name even for a name with a "~" in it,
// because MemberRecord swaps the character.
std::vector<std::string> Names(const CStringArray& records)
{
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const std::string record = Utf8(records[i]);
        names.push_back(record.substr(0, record.find('~')));
    }
    return names;
}

TEST(VipMemberListRules, TheRecordHoldsTwelveFieldsWithTheSortKeys)
{
    // The name comes first, the id ninth. The tenth field is where the search starts in the name,
    // counted from 0: 张 in 李张 gives 1. The last is the length of the name, 2.
    EXPECT_EQ(Utf8(MemberRecord(Row(7, u"李张", u"13800000001", u"K7"), u"张")),
              "李张~~K7~13800000001~普通会员~70~~联系人~7~1~0~2");
    // -1 in the tenth field marks a name without the search text; the row was then found by
    // something else.
    EXPECT_EQ(Utf8(MemberRecord(Row(8, u"王五"), u"张")), "王五~~~~普通会员~80~~联系人~8~-1~0~2");
    // Without a search every position reads 0.
    EXPECT_EQ(Utf8(MemberRecord(Row(9, u"王五"), u"")), "王五~~~~普通会员~90~~联系人~9~0~0~2");
    // A "~" in a text would move the fields after it: it shows as the full-width form.
    EXPECT_EQ(Utf8(MemberRecord(Row(3, u"A~B", u"1~2"), u"")), "A～B~~~1～2~普通会员~30~~联系人~3~0~0~3");
}

TEST(VipMemberListRules, NameMatchesComeFirstByPositionThenShorterNameThenTheOthers)
{
    struct Case {
        const char16_t* search;
        std::vector<MemberRow> rows; // in the service's order
        std::vector<std::string> expected;
    };
    // The position cannot be sorted as a plain number, since the -1 of 赵六 and 王大伟 would come
    // before the 0 of 张三. In the second case 王五 and 李四 tie with two characters each, so the sort
    // has to be stable. In the third 张三 is shorter than 张三丰 yet stays behind it, as nothing is
    // sorted without a search.
    const Case cases[] = {
        {u"张",
         {Row(1, u"李张"), Row(2, u"张三丰"), Row(3, u"张三"), Row(4, u"王大伟", u"张"), Row(5, u"赵六", u"张")},
         {"张三", "张三丰", "李张", "赵六", "王大伟"}},
        // Found by mobile only: shorter names first, ties keep the service's order.
        {u"138",
         {Row(1, u"欧阳小明", u"13800000001"), Row(2, u"王五", u"13800000002"), Row(3, u"李四", u"13800000003"),
          Row(4, u"小店138", u"13900000004")},
         {"小店138", "王五", "李四", "欧阳小明"}},
        // No search: the service's order stands.
        {u"", {Row(1, u"李张"), Row(2, u"张三丰"), Row(3, u"张三")}, {"李张", "张三丰", "张三"}},
        // The search is case-sensitive on the name.
        {u"ab", {Row(1, u"XAB"), Row(2, u"xab"), Row(3, u"ab")}, {"ab", "xab", "XAB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.search));
        CStringArray records;
        for (const MemberRow& row : c.rows)
            records.Add(MemberRecord(row, c.search));
        // The sort reads the keys stored in the records, so it must get the same search text they
        // were built with.
        SortForSearch(records, c.search);
        EXPECT_EQ(Names(records), c.expected);
    }
    // An empty list is allowed and stays empty.
    CStringArray none;
    SortForSearch(none, u"张");
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(VipMemberListRules, DatesAreReadFromTheirLeadingYearMonthDay)
{
    struct Case {
        const char16_t* text;
        bool ok;
        int y, m, d;
    };
    // Month and day may have one digit and a time may follow, but the date must exist: 29 February
    // passes for 2024 and fails for 2023. A year of five digits is refused and not cut to four.
    const Case cases[] = {
        {u"2026-12-28", true, 2026, 12, 28},
        {u"2026-12-28 09:30:00", true, 2026, 12, 28},
        {u"1990-2-3", true, 1990, 2, 3},
        {u"2024-02-29", true, 2024, 2, 29},
        {u"2023-02-29", false, 0, 0, 0},
        {u"2026-13-01", false, 0, 0, 0},
        {u"2026-12", false, 0, 0, 0},
        {u"", false, 0, 0, 0},
        {u"abc", false, 0, 0, 0},
        {u"20261-01-01", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        Day day;
        EXPECT_EQ(ParseDay(c.text, day), c.ok);
        // The day is looked at after a success alone; what it holds after a failure is left open.
        if (c.ok) {
            EXPECT_EQ(day.y, c.y);
            EXPECT_EQ(day.m, c.m);
            EXPECT_EQ(day.d, c.d);
        }
    }
    // Day numbers round-trip over leap days and century years.
    for (const Day& day : {Day{1970, 1, 1}, Day{2000, 2, 29}, Day{1900, 3, 1}, Day{2026, 12, 31}, Day{1850, 6, 15}}) {
        const Day back = DayOfNumber(DayNumber(day));
        EXPECT_EQ(Utf8(DayText(back)), Utf8(DayText(day)));
    }
    // Fixes the origin, which the round trips alone would not: they would pass with both functions
    // shifted by the same amount.
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(DayNumber({2027, 1, 1}) - DayNumber({2026, 12, 28}), 4);
}

TEST(VipMemberListRules, BirthdaysCountToTheNextOneAcrossTheYearEnd)
{
    struct Case {
        Day today;
        const char16_t* birthday;
        const char* line; // "" when not listed
    };
    // Counts whole days to the next birthday and lists 0 to 6. From 28 December to 2 January it is
    // 5, so the year must step on. A birthday just gone counts to next year and drops out. 29
    // February is 2 days from 26 February 2027 but 3 in the leap year 2028. Missing or impossible
    // dates give no line.
    const Case cases[] = {
        {{2026, 6, 10}, u"1990-06-10", "王芳~今天"},
        {{2026, 6, 10}, u"1990-06-11", "王芳~明天"},
        {{2026, 6, 10}, u"1990-06-13", "王芳~3天后"},
        {{2026, 6, 10}, u"1990-06-16", "王芳~6天后"},
        {{2026, 6, 10}, u"1990-06-17", ""}, // the seventh day is out
        {{2026, 6, 10}, u"1990-06-09", ""}, // yesterday's is next year's
        {{2026, 12, 28}, u"1985-01-02", "王芳~5天后"},
        {{2026, 12, 31}, u"1985-01-01", "王芳~明天"},
        {{2026, 12, 31}, u"1900-01-01", "王芳~明天"},
        {{2027, 1, 1}, u"1900-01-01", "王芳~今天"},
        {{2026, 6, 10}, u"1900-01-01", ""},
        // A 29 February counts as the 28th in other years.
        {{2027, 2, 26}, u"2000-02-29", "王芳~2天后"},
        {{2028, 2, 26}, u"2000-02-29", "王芳~3天后"},
        {{2027, 3, 1}, u"2000-02-29", ""},
        {{2026, 6, 10}, u"", ""},
        {{2026, 6, 10}, u"0000-00-00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.birthday) + " on " + Utf8(DayText(c.today)));
        EXPECT_EQ(Utf8(BirthdayLine(u"王芳", c.birthday, c.today)), c.line);
    }
}

TEST(VipMemberListRules, TheBirthdayWindowRunsOverTheYearEndAndListsOnlyLiveMembers)
{
    const std::string june = Utf8(BirthdayStatement({2026, 6, 10}));
    // Month and day are compared as text, from today up to but not including the seventh day
    // after: 06-10 to 06-17.
    EXPECT_NE(june.find(">= '06-10' and strftime('%m-%d',a.birthday) < '06-17'"), std::string::npos) << june;
    const std::string december = Utf8(BirthdayStatement({2026, 12, 28}));
    // Seven days after 28 December is 4 January, so the end is smaller than the start as text. The
    // two halves need "or" here; with "and" no date could meet both.
    EXPECT_NE(december.find(">= '12-28' or strftime('%m-%d',a.birthday) < '01-04'"), std::string::npos) << december;
    for (const std::string& sql : {june, december, Utf8(SilentStatement({2026, 6, 10}))}) {
        EXPECT_NE(sql.find("a.is_del=0 and b.is_del=0"), std::string::npos) << sql;
        EXPECT_NE(sql.find("limit 100"), std::string::npos) << sql;
    }
    // BirthdayLine does list 1900-01-01 when it falls in the week, so this condition is what keeps
    // such members out of the panel.
    EXPECT_NE(june.find("a.birthday > '1900-01-01'"), std::string::npos);
    // Thirty days back from 1 March 2026: 28 for February, then two more into January.
    EXPECT_EQ(Utf8(SilentCutoff({2026, 3, 1})), "2026-01-30 00:00:00");
    EXPECT_NE(Utf8(SilentStatement({2026, 3, 1})).find("a.revise_at < '2026-01-30 00:00:00' order by a.revise_at"),
              std::string::npos);
}

TEST(VipMemberListRules, SilentTimesCountTheTimeElapsed)
{
    struct Case {
        const char16_t* changed;
        Day today;
        const char* line;
    };
    // Counts full calendar units and names the largest: years, else months, else days. From 26
    // January 2025 to 25 January 2026 one day is missing to the year, hence 11 months; from 30
    // June 2023 to 29 June 2026 it is 2 years. The time of day plays no part, as the second case
    // shows. A date after today or an unreadable one gives no line, while today itself gives 0
    // days.
    const Case cases[] = {
        {u"2025-12-20 10:00:00", {2026, 1, 25}, "老周~1月前"},
        {u"2025-01-25 10:00:00", {2026, 1, 25}, "老周~1年前"},
        {u"2025-01-26 10:00:00", {2026, 1, 25}, "老周~11月前"},
        {u"2023-06-30", {2026, 6, 29}, "老周~2年前"},
        {u"2026-03-01", {2026, 4, 15}, "老周~1月前"}, // 45 days within the year
        {u"2026-01-31", {2026, 3, 2}, "老周~1月前"},  // the 31st reached as the end of February
        {u"2026-01-31", {2026, 2, 27}, "老周~27天前"},
        {u"2026-06-29", {2026, 6, 29}, "老周~0天前"},
        {u"2026-06-30", {2026, 6, 29}, ""}, // after today
        {u"", {2026, 6, 29}, ""},
        {u"yesterday", {2026, 6, 29}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.changed));
        EXPECT_EQ(Utf8(SilentLine(u"老周", c.changed, c.today)), c.line);
    }
}

TEST(VipMemberListRules, PanelLinesStopThirtyFivePixelsAboveTheHalfsBottom)
{
    // Lines start at top + 35, 15 high, every 20 pixels.
    struct Case {
        // With top 45 the first line ends at 45 + 35 + 15 = 95 and has to stay above bottom - 35.
        // At 130 that limit is 95, so nothing fits; at 131 it is 96 and one does. At 345 the limit
        // is 310 and the eleventh line, ending at 295, is the last. A bottom above the top gives
        // 0, not a negative count.
        int top, bottom, lines;
    } cases[] = {{45, 130, 0}, {45, 131, 1}, {45, 150, 1}, {45, 151, 2}, {45, 345, 11}, {300, 200, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PanelLinesThatFit(c.top, c.bottom), c.lines) << c.top << "-" << c.bottom;
}

TEST(VipMemberListRules, TheDeleteQuestionShowsTwentyCharactersOfTheName)
{
    const CString thirty = u"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    EXPECT_EQ(Utf8(DeleteQuestion(thirty)), "是否确定删除会员:一二三四五六七八九十一二三四五六七八九十");
    // 20 is the edge: 21 characters are cut and 20 are shown whole, both giving the same question
    // with no mark for the cut.
    EXPECT_EQ(Utf8(DeleteQuestion(thirty.Left(21))), Utf8(DeleteQuestion(thirty)));
    EXPECT_EQ(Utf8(DeleteQuestion(thirty.Left(20))), Utf8(DeleteQuestion(thirty)));
    EXPECT_EQ(Utf8(DeleteQuestion(u"王芳")), "是否确定删除会员:王芳");
    // The title keeps the time as it is given. The file name proposed by the page has no blank and
    // no colons, so they are taken out after this step.
    EXPECT_EQ(Utf8(ExportTitle(u"2026-12-18 07:30:00")), "会员信息导出_2026-12-18 07:30:00");
    EXPECT_FALSE(ShowsGrid(0));
    EXPECT_TRUE(ShowsGrid(1));
}

} // namespace
} // namespace oxa::test

/*
 * Checks the number keeping of CSysBLL: proposing and counting up bill numbers per kind and month,
 * stepping a code to its successor, and counting function uses per period. A bill number takes two
 * calls: GetBillCode proposes the next number without using it up, and UpDateBillCode advances the
 * month's LastNO once the bill is stored. Both find the row in BillCode by kind and month, and
 * start a new month when it has none. The use counts in OperateInfo work similarly, with a
 * function number and a month or day as the key.
 */
#include <MVBLL/SysBLL.h>

#include <LogCapture.h>
#include <MessageAnswerer.h>
#include <OlderLayoutStore.h>
#include <PrintText.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/Time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using oxa::test::LogCapture;
using oxa::test::MessageAnswerer;
using oxa::test::NumberColumns;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;

// A starting row of BillCode. lastNo is the number last used in that month, so the next proposal
// is one higher.
struct BillCodeRow {
    const char16_t* kind;
    const char16_t* prefix;
    const char16_t* month;
    int lastNo;
};

// The values are pasted into the SQL, so they must not contain quotes. The number is written as a
// bare literal, and the column's declaration decides whether it is kept as a number or as text.
void AddBillCodes(OlderLayoutStore& store, const std::vector<BillCodeRow>& rows)
{
    for (const BillCodeRow& row : rows) {
        CString sql;
        sql.Format(u"INSERT INTO BillCode(BillType, PreCode, YearMonth, LastNO) VALUES ('%s', '%s', '%s', %d)", row.kind,
                   row.prefix, row.month, row.lastNo);
        store.Exec(sql);
    }
}

// Tells a month that was continued, with one row, from one that was not started or got a second
// row.
int MonthRows(OlderLayoutStore& store, const CString& kind, const CString& month)
{
    return store.Scalar(u"SELECT COUNT(*) FROM BillCode WHERE BillType = '" + kind + u"' AND YearMonth = '" + month + u"'");
}

TEST(LegacyNumbering, BillNumberProposals)
{
    struct Case {
        const char* name;
        std::vector<BillCodeRow> rows;
        const char16_t* kind;
        const char16_t* date;
        const char16_t* expected;
    };
    // A number is the prefix, year and month, and the count padded to at least four digits: XS,
    // 201405 and 3 give XS2014050004, and 9999 gives five digits. Compared as text, 9999 would
    // rank above 10000 and the same number would be proposed twice. "2014-5" just loses its dash,
    // giving 20145 and then 0001.
    const std::vector<Case> cases = {
        {"first of a new month takes the kind's prefix", {{u"XSD", u"XS", u"201404", 12}}, u"XSD", u"2014-05-06",
         u"XS2014050001"},
        {"a kind never numbered has no prefix", {{u"XSD", u"XS", u"201405", 3}}, u"JHD", u"2014-05-06", u"2014050001"},
        {"the month's last number plus one", {{u"XSD", u"XS", u"201405", 3}}, u"XSD", u"2014-05-06", u"XS2014050004"},
        {"the date without dashes is the same month", {{u"XSD", u"XS", u"201405", 3}}, u"XSD", u"20140506",
         u"XS2014050004"},
        {"of two rows the higher number", {{u"XSD", u"XS", u"201405", 2}, {u"XSD", u"XS", u"201405", 7}}, u"XSD",
         u"2014-05-06", u"XS2014050008"},
        {"after the 9999th bill five digits", {{u"XSD", u"XS", u"201405", 9999}}, u"XSD", u"2014-05-31",
         u"XS20140510000"},
        {"numbers above ten thousand order as numbers", {{u"XSD", u"XS", u"201405", 9999}, {u"XSD", u"XS", u"201405", 10000}},
         u"XSD", u"2014-05-31", u"XS20140510001"},
        {"a short date is the month as given", {}, u"XSDD", u"2014-5", u"201450001"},
    };
    // Older files declare the number columns in two ways, and both must give the same proposals,
    // above all where the last numbers are compared.
    for (NumberColumns numbers : {NumberColumns::Numeric, NumberColumns::Text}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            OlderLayoutStore store(Presets::None, numbers);
            AddBillCodes(store, c.rows);
            CSysBLL bll;
            EXPECT_EQ(bll.GetBillCode(store.db(), c.kind, c.date), c.expected);
            // Proposing again before the bill is saved proposes the same number.
            EXPECT_EQ(bll.GetBillCode(store.db(), c.kind, c.date), c.expected);
        }
    }
}

TEST(LegacyNumbering, ProposalLeavesTheNewMonthAtZeroAndCountingUpMovesOn)
{
    OlderLayoutStore store(Presets::None);
    AddBillCodes(store, {{u"XSD", u"XS", u"201404", 12}});
    CSysBLL bll;
    EXPECT_EQ(bll.GetBillCode(store.db(), u"XSD", u"2014-05-06"), u"XS2014050001");
    // The proposal has created May's row with April's prefix but left it at 0, since no bill has
    // been stored yet.
    EXPECT_EQ(store.Scalar(u"SELECT LastNO FROM BillCode WHERE BillType = 'XSD' AND YearMonth = '201405'"), 0);
    EXPECT_EQ(store.ScalarText(u"SELECT PreCode FROM BillCode WHERE BillType = 'XSD' AND YearMonth = '201405'"), u"XS");

    EXPECT_EQ(bll.UpDateBillCode(store.db(), u"XSD", u"20140506"), 1);
    // Counting up moved LastNO from 0 to 1, so the next proposal is 2. Another day of the same
    // month uses the same row.
    EXPECT_EQ(bll.GetBillCode(store.db(), u"XSD", u"2014-05-20"), u"XS2014050002");
    EXPECT_EQ(MonthRows(store, u"XSD", u"201405"), 1);
    // The other month is left alone.
    EXPECT_EQ(store.Scalar(u"SELECT LastNO FROM BillCode WHERE BillType = 'XSD' AND YearMonth = '201404'"), 12);
}

TEST(LegacyNumbering, CountingUpAMonthWithoutARowStartsItAtOne)
{
    OlderLayoutStore store(Presets::None);
    AddBillCodes(store, {{u"JHD", u"JH", u"201312", 40}});
    CSysBLL bll;
    // A bill stored without a proposal first: its number is not lost.
    EXPECT_EQ(bll.UpDateBillCode(store.db(), u"JHD", u"2014-01-15"), 1);
    // The month gets its row straight at 1, counting the bill just stored; the following proposal
    // is therefore 2, with the prefix JH taken from December.
    EXPECT_EQ(MonthRows(store, u"JHD", u"201401"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT LastNO FROM BillCode WHERE BillType = 'JHD' AND YearMonth = '201401'"), 1);
    EXPECT_EQ(bll.GetBillCode(store.db(), u"JHD", u"2014-01-16"), u"JH2014010002");

    EXPECT_EQ(bll.UpDateBillCode(store.db(), u"NEW", u"2014-01-15"), 1);
    // A kind without earlier rows is started in the same way, only with an empty prefix.
    EXPECT_EQ(bll.GetBillCode(store.db(), u"NEW", u"2014-01-15"), u"2014010002");
}

TEST(LegacyNumbering, ProposalAfterADatabaseErrorIsEmptyAndShown)
{
    OlderLayoutStore store(Presets::None);
    AddBillCodes(store, {{u"XSD", u"XS", u"201404", 12}});
    // Set after AddBillCodes, so the insert that fails is the one for May's row and not the
    // fixture's.
    store.FailNthWrite(u"BillCode", 1, oxa::test::WriteKind::Insert);
    // Collects the message boxes that the library shows. It has to exist before the failing calls
    // for their texts to be caught.
    MessageAnswerer boxes;
    CSysBLL bll;
    // The prefix was read, the month's row could not be written: no half-made number.
    EXPECT_EQ(bll.GetBillCode(store.db(), u"XSD", u"2014-05-06"), u"");
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].Find(u"planted failure"), -1);
    EXPECT_EQ(MonthRows(store, u"XSD", u"201405"), 0);

    // Now the first read fails already; the outcome is the same, an empty number and one more
    // message.
    store.Exec(u"DROP TABLE BillCode");
    EXPECT_EQ(bll.GetBillCode(store.db(), u"XSD", u"2014-05-06"), u"");
    EXPECT_EQ(boxes.texts().size(), 2u);
}

TEST(LegacyNumbering, NextCodeStepsTheTrailingDigits)
{
    // Surrounding blanks are dropped and just the last run of digits is counted up: B2C7 gives
    // B2C8. Leading zeros keep the width, P0009 to P0010, and a full run grows by a digit, A99 to
    // A100. The twenty nines exceed a 64-bit integer, so the step must not go through one. Without
    // a digit at the end the result is empty.
    const std::vector<std::pair<const char16_t*, const char16_t*>> cases = {
        {u"P0009", u"P0010"},
        {u"A9", u"A10"},
        {u"A99", u"A100"},
        {u"9", u"10"},
        {u"2014050099", u"2014050100"},
        {u"XS2014059999", u"XS2014060000"},
        {u"  SP001 \t", u"SP002"},
        {u"B2C7", u"B2C8"},
        {u"12345678901234567899", u"12345678901234567900"},
        {u"KH99999999999999999999", u"KH100000000000000000000"},
        {u"ABC", u""},
        {u"12A", u""},
        {u"", u""},
        {u"   ", u""},
    };
    CSysBLL bll;
    for (const auto& [code, next] : cases)
        EXPECT_EQ(bll.GetNewCode(code), next) << "code " << ::testing::PrintToString(CString(code));
}

CString ThisMonth()
{
    return CTime::GetCurrentTime().Format(u"%Y/%m");
}

CString Today()
{
    return CTime::GetCurrentTime().Format(u"%Y/%m/%d");
}

TEST(LegacyNumbering, OperationLogCountsUsesPerPeriod)
{
    OlderLayoutStore store(Presets::None);
    CSysBLL bll;
    // Read before the calls and compared with either month afterwards, so a month that changes
    // during the test does not fail it.
    const CString monthBefore = ThisMonth();
    EXPECT_EQ(bll.AddOperateInfo(store.db(), u"1203", false), 1);
    EXPECT_EQ(bll.AddOperateInfo(store.db(), u"1203", true), 1);
    EXPECT_EQ(bll.AddOperateInfo(store.db(), u"1301", false), 1);
    const CString month = store.ScalarText(u"SELECT UseDate FROM OperateInfo WHERE FunNo = '1203'");
    EXPECT_TRUE(month == monthBefore || month == ThisMonth()) << ::testing::PrintToString(month);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OperateInfo WHERE FunNo = '1203'"), 1);
    // Both calls for 1203 counted although the second passed true; in AddOperateInfoByTime the
    // same flag suppresses the count.
    EXPECT_EQ(store.Scalar(u"SELECT UseTimes FROM OperateInfo WHERE FunNo = '1203'"), 2);

    // By day: nothing for the skip flag, an empty or a "0" function.
    EXPECT_EQ(bll.AddOperateInfoByTime(store.db(), u"1203", u"2024/01/05", true), 0);
    EXPECT_EQ(bll.AddOperateInfoByTime(store.db(), u"0", u"2024/01/05", false), 0);
    EXPECT_EQ(bll.AddOperateInfoByTime(store.db(), u"", u"2024/01/05", false), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OperateInfo WHERE UseDate = '2024/01/05'"), 0);
    EXPECT_EQ(bll.AddOperateInfoByTime(store.db(), u"1203", u"2024/01/05", false), 1);
    EXPECT_EQ(bll.AddOperateInfoByTime(store.db(), u"1203", u"2024/01/05", false), 1);
    EXPECT_EQ(bll.AddOperateInfoByTime(store.db(), u"1203'x", u"2024/01/05", false), 1);
    EXPECT_EQ(store.Scalar(u"SELECT UseTimes FROM OperateInfo WHERE UseDate = '2024/01/05' AND FunNo = '1203'"), 2);
    EXPECT_EQ(store.Scalar(u"SELECT UseTimes FROM OperateInfo WHERE FunNo = '1203''x'"), 1);
    const CString dayBefore = Today();
    // An empty date stands for today, written in the same year/month/day form as Today() gives.
    EXPECT_EQ(bll.AddOperateInfoByTime(store.db(), u"1400", u"", false), 1);
    const CString day = store.ScalarText(u"SELECT UseDate FROM OperateInfo WHERE FunNo = '1400'");
    EXPECT_TRUE(day == dayBefore || day == Today()) << ::testing::PrintToString(day);

    CStringArray periods;
    // The old entry must be gone from the result, which shows that the list is emptied before it
    // is filled.
    periods.Add(u"left over");
    bll.GetOperateInfoDateList(store.db(), periods);
    std::vector<CString> listed;
    for (int i = 0; i < periods.GetSize(); ++i)
        listed.push_back(periods[i]);
    // Both sides are sorted because the order of the periods is not part of the check. Each period
    // appears once, though 2024/01/05 and the month both have two rows.
    std::sort(listed.begin(), listed.end());
    std::vector<CString> expected{u"2024/01/05", month, day};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);

    CppSQLite3Query rows = bll.QueryOperateInfo(store.db(), u"2024/01/05");
    int count = 0;
    for (; !rows.eof(); rows.nextRow())
        ++count;
    // Ends the read before rows of the same table are deleted below.
    rows.finalize();
    EXPECT_EQ(count, 2);

    // The result is the number of rows removed: 1203 and 1203'x for that day. The three left are
    // the month's 1203 and 1301 and today's 1400, which the empty period then clears together.
    EXPECT_EQ(bll.ClearOperateInfo(store.db(), u"2024/01/05"), 2);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OperateInfo"), 3);
    EXPECT_EQ(bll.ClearOperateInfo(store.db(), u""), 3);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OperateInfo"), 0);
}

TEST(LegacyNumbering, OperationLogFailureAnswersMinusOneAndLogs)
{
    OlderLayoutStore store(Presets::None);
    // Created before the failing call, so that its line lands in this test's own folder and is the
    // only one there.
    LogCapture log;
    CSysBLL bll;
    store.Exec(u"DROP TABLE OperateInfo");
    EXPECT_EQ(bll.AddOperateInfo(store.db(), u"1203", false), -1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"CSysBLL::AddOperateInfo() 异常."});
    // The others leave the wrapper's exception to their caller.
    EXPECT_THROW(bll.AddOperateInfoByTime(store.db(), u"1203", u"2024/01/05", false), CppSQLite3Exception);
    EXPECT_THROW(bll.ClearOperateInfo(store.db(), u""), CppSQLite3Exception);
}

} // namespace

// The store-manager summary of CSysBLL and CSysBLLEx and the store reminders on older-layout files.
#include <MVBLL/Bound.h>
#include <MVBLL/SysBLL.h>
#include <MVBLL/SysBLLEx.h>

#include <LogCapture.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutSuite.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using oxa::test::AddBill;
using oxa::test::AddJournalRow;
using oxa::test::AddPartner;
using oxa::test::BillKind;
using oxa::test::BothNumberColumns;
using oxa::test::LogCapture;
using oxa::test::NewBill;
using oxa::test::NewJournalRow;
using oxa::test::NewPartner;
using oxa::test::NumberColumnsName;

// An item's id settles which side a journal row falls on, whatever its project type: with
// projectType 2, kPurchaseOut is summed as expense and kDeposit as income in the tests below.
constexpr long long kSalesIncome = 1; // 销售收入, 收入
constexpr long long kPurchaseOut = 2; // 进货支出, 支出
constexpr long long kDeposit = 3;     // 收订金/欠款, 收入

// Fixture that points CSysBLL and CSysBLLEx at the same older-layout store, so a test can put the
// same rows before both and compare their answers. The helpers write rows straight into the
// tables; the summaries come back as UTF-8 for comparison with plain literals.
class LegacyStoreSummary : public oxa::test::OlderLayoutSuite {
protected:
    // Project types 1, 2 and 3 are counted by the summaries below, while type 4 is left out. A
    // date may carry a time of day.
    void Journal(const char16_t* date, long long item, double amount, int projectType = 1)
    {
        NewJournalRow row;
        row.date = date;
        row.projectId = item;
        row.projectType = projectType;
        row.amount = amount;
        AddJournalRow(db(), row);
    }
    // With ledgerRows off, the money received or paid stands on the bill alone and adds nothing to
    // the journal total. TheSecondVersionCountsTheDaysBills relies on this to tell a reader of
    // bills from a reader of the journal.
    void Bill(BillKind kind, const char16_t* date, double received)
    {
        NewBill bill;
        bill.kind = kind;
        bill.companyId = kind == BillKind::Sale ? 1 : 2;
        bill.date = date;
        bill.getAmount = received;
        bill.ledgerRows = false;
        AddBill(db(), bill);
    }
    // The values are bound, so a name may hold an apostrophe. IgnoreDate is not among the columns
    // and stays NULL until a test sets it. The last three arguments fill IsHavePopup, IsClick and
    // IsPopup, in that order.
    void Reminder(const char16_t* name, int sortId, int resultType, int haveShown, int clicked, int popup)
    {
        mvbll::BoundDML(db(),
                        u"INSERT INTO StoreRemindResult(RemindName, RemindSortID, ResultType, IsHavePopup, IsClick,"
                        u" IsPopup) VALUES (?, ?, ?, ?, ?, ?)",
                        CString(name), sortId, resultType, haveShown, clicked, popup);
    }
    // The day passed in is the day of asking; the text covers the day before it.
    std::string Summary(const char16_t* day) { return Utf8(sys.GetStoreMgrInfo(db(), day)); }
    std::string SummaryEx(const char16_t* day) { return Utf8(ex.GetStoreMgrInfo(db(), day)); }

    CSysBLL sys;
    CSysBLLEx ex;
};

TEST_P(LegacyStoreSummary, ReadsTheDayBeforeTheGivenDay)
{
    // Each amount has its own decimal place, so a wrong total shows which row slipped in or fell
    // out: 20 + 300 gives 320.00, while 1, 5000 or 60000 would show as an extra digit.
    Journal(u"2015-03-06", kSalesIncome, 1);
    Journal(u"2015-03-07", kSalesIncome, 20);
    // A row late in the day must still count, so the stored date cannot simply be compared as
    // equal to the bare day.
    Journal(u"2015-03-07 18:30:00", kSalesIncome, 300);
    Journal(u"2015-03-07", kPurchaseOut, 4, 3);
    Journal(u"2015-03-07", kSalesIncome, 5000, 4); // an opening row is no day's income
    Journal(u"2015-03-08", kSalesIncome, 60000);
    EXPECT_EQ(Summary(u"2015-03-08"), "2015-03-07日店铺收入320.00元，支出4.00元，应收款0.00元，应付款0.00元,有0种货品预警。");
    EXPECT_EQ(SummaryEx(u"2015-03-08"), "昨日收入320.00元，支出4.00元，应收款0.00元，应付款0.00元,有0种货品预警。");

    // Across a month's end and a leap day.
    EXPECT_EQ(Summary(u"2015-03-01").substr(0, 13), "2015-02-28日");
    // Thirteen bytes are the ten of the date plus the three that 日 takes in UTF-8.
    EXPECT_EQ(Summary(u"2016-03-01").substr(0, 13), "2016-02-29日");
}

TEST_P(LegacyStoreSummary, AnEmptyFileShowsZeros)
{
    // With partners gone and no journal rows, every total is taken over nothing. SQL's SUM yields
    // NULL there, and the text must still read 0.00.
    store.Exec(u"DELETE FROM Companies");
    EXPECT_EQ(Summary(u"2015-03-08"), "2015-03-07日店铺收入0.00元，支出0.00元，应收款0.00元，应付款0.00元,有0种货品预警。");
    EXPECT_EQ(SummaryEx(u"2015-03-08"), "昨日收入0.00元，支出0.00元，应收款0.00元，应付款0.00元,有0种货品预警。");
}

TEST_P(LegacyStoreSummary, EveryExpenseGroupAndEveryNonCustomerPartnerIsSummed)
{
    // An item of account type 费用 must land in the expense total beside the purchases: 30.25 + 12.5
    // = 42.75.
    store.Exec(u"INSERT INTO Project(ProjectID, ProjectName, ProjectType, AccountType) VALUES (9, '房租', 3, '费用')");
    Journal(u"2015-03-07", kPurchaseOut, 30.25, 2);
    Journal(u"2015-03-07", 9, 12.5, 3);
    // Income although its project type equals that of the purchase row above; it makes up the
    // whole 7.00.
    Journal(u"2015-03-07", kDeposit, 7, 2);
    // One object is reused, so each AddPartner call writes the fields as they stand by then. The
    // first two rows are customers, 100 + 20.5 = 120.50 receivable; types 2 and 3 both go to
    // payable, 40 + 5 = 45.00.
    NewPartner partner;
    partner.curAmount = 100;
    AddPartner(db(), partner); // customer
    partner.curAmount = 20.5;
    AddPartner(db(), partner);
    partner.type = 2;
    partner.curAmount = 40;
    AddPartner(db(), partner); // supplier
    partner.type = 3;
    partner.curAmount = 5;
    AddPartner(db(), partner); // contact
    EXPECT_EQ(Summary(u"2015-03-08"),
              "2015-03-07日店铺收入7.00元，支出42.75元，应收款120.50元，应付款45.00元,有0种货品预警。");
    EXPECT_EQ(SummaryEx(u"2015-03-08"), "昨日收入7.00元，支出42.75元，应收款120.50元，应付款45.00元,有0种货品预警。");
}

TEST_P(LegacyStoreSummary, TheSecondVersionCountsTheDaysBills)
{
    Bill(BillKind::Sale, u"2015-03-07", 100);
    Bill(BillKind::Sale, u"2015-03-08", 900); // the given day is outside the window
    EXPECT_EQ(SummaryEx(u"2015-03-08"), "昨日收入100.00元，支出0.00元，应收款0.00元，应付款0.00元,有0种货品预警。");

    // A journal row equal to the bills' income row still counts; purchases paid are expense.
    Journal(u"2015-03-07", kSalesIncome, 100, 1);
    // Income is now 100 from the sale plus 100 from the journal. Joining the two sources with a
    // UNION that drops duplicates would merge the equal rows and show 100.00 instead of 200.00.
    Bill(BillKind::Purchase, u"2015-03-07", 30);
    EXPECT_EQ(SummaryEx(u"2015-03-08"), "昨日收入200.00元，支出30.00元，应收款0.00元，应付款0.00元,有0种货品预警。");
    // The first version reads the journal alone.
    EXPECT_EQ(Summary(u"2015-03-08"), "2015-03-07日店铺收入100.00元，支出0.00元，应收款0.00元，应付款0.00元,有0种货品预警。");
}

// AddStoreMgrInfo answers 1 when the day already has a row and then overwrites both the text and
// the status with the stored ones. Otherwise it answers 0 and stores a non-empty text with status
// 0.
TEST_P(LegacyStoreSummary, AddStoreMgrInfoStoresOnceThenAnswersTheStoredDay)
{
    // Wraps both classes in one call shape so that the same steps run against each.
    struct Version {
        const char* name;
        std::function<int(CString, CString&, int&)> add;
        std::function<void(CString, int)> sent;
    } versions[] = {
        {"CSysBLL", [&](CString d, CString& s, int& st) { return sys.AddStoreMgrInfo(db(), d, s, st); },
         [&](CString d, int st) { sys.UpdateSendStatus(db(), d, st); }},
        {"CSysBLLEx", [&](CString d, CString& s, int& st) { return ex.AddStoreMgrInfo(db(), d, s, st); },
         [&](CString d, int st) { ex.UpdateSendStatus(db(), d, st); }},
    };
    for (const auto& v : versions) {
        SCOPED_TRACE(v.name);
        // Both classes write to the same StoreMgrInfo table, so each needs a day of its own. On a
        // shared day the second class would find the first one's row and answer 1 at once.
        const CString day = CString(v.name) == u"CSysBLL" ? u"2015-03-08" : u"2015-03-09";
        CString summary;
        // A value the code would not produce itself: still finding -7 afterwards proves that the
        // call left the status alone.
        int status = -7;
        EXPECT_EQ(v.add(day, summary, status), 0);
        EXPECT_EQ(status, -7);
        // An empty text stores nothing, so the day stays free for a later call.
        EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM StoreMgrInfo WHERE UpdateTime = '" + day + u"'"), 0);

        // The apostrophes must survive the trip into the table and back.
        summary = u"收入'100.00'元";
        EXPECT_EQ(v.add(day, summary, status), 0);
        EXPECT_EQ(status, 0);

        // Both arguments are spoiled first, so the checks below can only pass if the stored values
        // replace them.
        summary = u"another text";
        status = -7;
        EXPECT_EQ(v.add(day, summary, status), 1);
        EXPECT_EQ(Utf8(summary), "收入'100.00'元");
        EXPECT_EQ(status, 0);

        v.sent(day, 1);
        EXPECT_EQ(v.add(day, summary, status), 1);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM StoreMgrInfo WHERE UpdateTime = '" + day + u"'"), 1);
    }
}

TEST_P(LegacyStoreSummary, FailuresAnswerEmptyTextAndOnlyTheSecondVersionLogs)
{
    // The summaries and the stored day lose their tables before the log capture starts, so the log
    // holds only what the calls below write.
    store.Exec(u"DROP TABLE StoreMgrInfo; DROP TABLE Companies");
    LogCapture log;
    CString summary = u"text";
    int status = -7;
    EXPECT_EQ(Summary(u"2015-03-08"), "");
    // A failure answers 0, as a fresh store does; the untouched status, -7 rather than 0, marks
    // the difference here.
    EXPECT_EQ(sys.AddStoreMgrInfo(db(), u"2015-03-08", summary, status), 0);
    sys.UpdateSendStatus(db(), u"2015-03-08", 1);
    EXPECT_EQ(log.All(), "");

    EXPECT_EQ(SummaryEx(u"2015-03-08"), "");
    EXPECT_EQ(ex.AddStoreMgrInfo(db(), u"2015-03-08", summary, status), 0);
    ex.UpdateSendStatus(db(), u"2015-03-08", 1);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u) << log.All();
    // rfind with position 0 matches only at the start of the line, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind("CSysBLLEx::GetStoreMgrInfo", 0), 0u);
    EXPECT_EQ(lines[1].rfind("CSysBLLEx::AddStoreMgrInfo ERR", 0), 0u);
    EXPECT_EQ(lines[2].rfind("CSysBLLEx::UpdateSendStatus Error", 0), 0u);
    EXPECT_EQ(status, -7);
}

TEST_P(LegacyStoreSummary, RemindersWaitingToBeShown)
{
    // Only sort id 1 gets a definition. Reminders of the other sort ids must still be listed, with
    // 0 and an empty text in the joined columns.
    store.Exec(u"INSERT INTO StoreRemind(RemindSortID, RemindDoneType, RemindDetailDone) VALUES (1, 2, '每日')");
    Reminder(u"库存预警", 3, 0, 0, 0, 0);
    Reminder(u"生日提醒", 1, 1, 0, 0, 1);
    Reminder(u"已弹出", 0, 2, 1, 0, 1);
    Reminder(u"欠款提醒", 2, 2, 0, 0, 0);

    CppSQLite3Query due = ex.GetStoreRemind(db(), u"ignored");
    std::string rows;
    for (; !due.eof(); due.nextRow())
        rows += Utf8(CString(due.getStringField(u"RemindName"))) + ":" +
                std::to_string(due.getIntField(u"RemindDoneType")) + ":" +
                Utf8(CString(due.getStringField(u"RemindDetailDone"))) + " ";
    // Ordered by sort id, not by insertion. 已弹出 has the lowest sort id and would lead the list,
    // but it has been shown already; IsPopup plays no part here.
    EXPECT_EQ(rows, "生日提醒:2:每日 欠款提醒:0: 库存预警:0: ");

    // Clicked ones only of result type 1; pop-ups, or results of type 2.
    Reminder(u"已点击", 1, 0, 0, 1, 1);
    Reminder(u"生日提醒二", 1, 1, 0, 1, 1);
    // 已点击 drops out as clicked with result type 0, while 生日提醒二 stays, clicked but of type 1. 欠款提醒
    // is no pop-up but has type 2; 库存预警 is neither.
    EXPECT_EQ(Joined(ex.GetPopMsgList(db(), u""), u"RemindName"), "生日提醒|生日提醒二|欠款提醒");
}

TEST_P(LegacyStoreSummary, FieldUpdatesTakeOnlyTheTablesColumns)
{
    Reminder(u"甲", 1, 0, 0, 0, 0);
    Reminder(u"乙's", 2, 0, 0, 0, 0);
    Reminder(u"乙's", 3, 0, 0, 0, 0);

    // A last argument of 1 updates every row and disregards the name; with 0 only rows of that
    // name change.
    EXPECT_EQ(ex.UpdateStoreRemindIntField(db(), u"IsHavePopup", u"no such reminder", 1, 1), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM StoreRemindResult WHERE IsHavePopup = 1"), 3);

    // The column name matches in any letter case, and both rows named 乙's change, which gives 011
    // in ID order.
    EXPECT_EQ(ex.UpdateStoreRemindIntField(db(), u"isclick", u"乙's", 1, 0), 1);
    EXPECT_EQ(Text(u"SELECT group_concat(IsClick, '') FROM (SELECT IsClick FROM StoreRemindResult ORDER BY ID)"),
              "011");
    // The quote and the dashes are stored as plain text, so the value does not become part of the
    // statement.
    EXPECT_EQ(ex.UpdateStoreRemindCStringField(db(), u"IgnoreDate", u"甲", u"2015-03-08' --", 0), 1);
    EXPECT_EQ(Text(u"SELECT IgnoreDate FROM StoreRemindResult WHERE RemindName = '甲'"), "2015-03-08' --");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM StoreRemindResult WHERE IgnoreDate IS NULL"), 2);

    // An unknown column, an extra assignment, a name already quoted, an empty name and a real
    // column with a comment tail: each must be refused with 0 and one log line per call.
    const char16_t* refused[] = {u"NoSuchColumn", u"IsClick = 1, IsPopup", u"\"IsClick\"", u"", u"RemindName --"};
    for (const char16_t* column : refused) {
        SCOPED_TRACE(Utf8(column));
        LogCapture log;
        // The all-rows flag is set, so a name that got through would leave its mark on every row
        // for the final count to find.
        EXPECT_EQ(ex.UpdateStoreRemindIntField(db(), column, u"甲", 5, 1), 0);
        EXPECT_EQ(ex.UpdateStoreRemindCStringField(db(), column, u"甲", u"x", 1), 0);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 2u) << log.All();
        EXPECT_EQ(lines[0].rfind("CSysBLLEx::UpdateStoreRemindIntField ", 0), 0u);
        EXPECT_EQ(lines[1].rfind("CSysBLLEx::UpdateStoreRemindCStringField ", 0), 0u);
    }
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM StoreRemindResult WHERE IsClick = 5 OR RemindName = 'x'"), 0);
}

TEST_P(LegacyStoreSummary, ADatabaseErrorOfAReminderIsLoggedWithItsStatement)
{
    // The trigger makes an otherwise valid update fail inside the database, past the check of the
    // column name.
    store.Exec(u"CREATE TRIGGER NoClick BEFORE UPDATE OF IsClick ON StoreRemindResult"
               u" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Reminder(u"甲", 1, 0, 0, 0, 0);
    LogCapture log;
    EXPECT_EQ(ex.UpdateStoreRemindIntField(db(), u"IsClick", u"甲", 1, 0), 0);
    store.Exec(u"DROP TABLE StoreRemind");
    // The failed query comes back as a null query object instead of an exception.
    EXPECT_TRUE(ex.GetStoreRemind(db(), u"").isNull());
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u) << log.All();
    EXPECT_NE(lines[0].find("refused"), std::string::npos);
    // The log line gives the statement with its placeholders, followed by the bound values in
    // order.
    EXPECT_NE(lines[0].find("UPDATE StoreRemindResult SET \"IsClick\" = ? WHERE RemindName = ? [1, '甲']"),
              std::string::npos);
    EXPECT_EQ(lines[1].rfind("CSysBLLEx::GetStoreRemind ", 0), 0u);

    // The setting reader under the lock reads as the first class's.
    oxa::test::SetSysSetting(db(), u"LastStoreTestInfo", u"2015-03-08");
    EXPECT_EQ(Utf8(ex.GetSysSetting(db(), u"LastStoreTestInfo")), "2015-03-08");
    EXPECT_EQ(Utf8(ex.GetSysSetting(db(), u"Missing")), "");
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyStoreSummary, BothNumberColumns(), NumberColumnsName);

} // namespace

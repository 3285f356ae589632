// The day entries of bills and their rebuild from the stored bills, on both
// number declarations.
#include "JournalFixture.h"

#include <vector>

namespace oxa::test {
namespace {

TEST_P(LegacyDayEntries, OneEntryPerDayAndDirectionCollectsTheBills)
{
    // 120 then 30 received on one day, the second bill taken back.
    ASSERT_EQ(journal.UpdateAccountBySale(db(), u"现金", 1, u"2014-03-17", u"120", err), 0) << Utf8(err);
    store.Exec(u"UPDATE Account SET IsSend = 1");
    store.Exec(u"DELETE FROM OperateData");
    ASSERT_EQ(journal.UpdateAccountBySale(db(), u"现金", 1, u"2014-03-17", u"30", err), 0);
    EXPECT_EQ(Rows(u"SELECT printf('%.2f', InAmount) || ':' || IsSend AS r FROM Account"), CString(u"150.00:0"));
    ASSERT_EQ(journal.UpdateAccountBySale(db(), u"现金", 1, u"2014-03-17", u"-30.00000000", err), 0);
    EXPECT_EQ(Rows(u"SELECT printf('%.2f', InAmount) AS r FROM Account"), CString(u"120.00"));
    EXPECT_EQ(Rows(u"SELECT printf('%.2f', InAmount) AS r FROM AccountMonth"), CString(u"120.00"));

    using Booking = int (CAccountBLL::*)(CppSQLite3DB&, CString, int, CString, CString, CString&);
    const struct {
        Booking book;
        const char16_t* account;
        int id;
        const char16_t* date;
        const char16_t* amount;
    } bills[] = {
        {&CAccountBLL::UpdateAccountBySaleOrder, u"银行卡", 2, u"2014-03-17", u"50"},  // joins the day's sales entry
        {&CAccountBLL::UpdateAccountBySaleOrder, u"现金", 1, u"2014-03-18", u"20"},    // opens a deposit entry
        {&CAccountBLL::UpdateAccountByPur, u"现金", 1, u"2014-03-18", u"80"},          // an expense entry
        {&CAccountBLL::UpdateAccountByPur, u"现金", 1, u"2014-03-18", u"12.5元"},
    };
    for (const auto& b : bills)
        EXPECT_EQ((journal.*b.book)(db(), b.account, b.id, b.date, b.amount, err), 0) << Utf8(b.amount) << Utf8(err);
    EXPECT_TRUE(MatchesGolden(db(), "money/day_entries.golden"));
}

TEST_P(LegacyDayEntries, AFailedStepLeavesTheJournalAsItWas)
{
    // A new day's entry whose month sum cannot be opened.
    store.FailNthWrite(u"AccountMonth", 1, WriteKind::Insert);
    EXPECT_EQ(journal.UpdateAccountBySale(db(), u"现金", 1, u"2014-03-17", u"120", err), -1);
    EXPECT_EQ(Utf8(err), "planted failure");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Account"), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM AccountMonth"), 0);

    // A growth whose month sum fails keeps the entry's amount.
    ASSERT_EQ(journal.UpdateAccountByPur(db(), u"现金", 1, u"2014-03-17", u"80", err), 0);
    store.FailNthWrite(u"AccountMonth", 1, WriteKind::Update);
    err.Empty();
    EXPECT_EQ(journal.UpdateAccountByPur(db(), u"现金", 1, u"2014-03-17", u"20", err), -1);
    EXPECT_EQ(Rows(u"SELECT printf('%.2f', OutAmount) AS r FROM Account"), CString(u"80.00"));
    EXPECT_EQ(Rows(u"SELECT printf('%.2f', OutAmount) AS r FROM AccountMonth"), CString(u"80.00"));

    // A new entry that cannot be written: its month sum is not booked.
    store.FailNthWrite(u"Account", 1, WriteKind::Insert);
    EXPECT_EQ(journal.UpdateAccountBySaleOrder(db(), u"现金", 1, u"2014-03-20", u"9", err), -1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Account"), 1);
    EXPECT_EQ(Rows(u"SELECT printf('%.2f', InAmount) AS r FROM AccountMonth"), CString(u"0.00"));
}

// Day entries of 2014-03-10 (100 and 30), 03-11 (purchase 40), 03-13 (90, and an item entry of 5 on the
// sales item that is no day entry); bills from 03-01 (before the first day entry) to 03-15.
void RebuildGround(CppSQLite3DB& db)
{
    AddJournalRow(db, {.date = u"2014-03-10", .companyId = 1, .amount = 100});
    AddJournalRow(db, {.date = u"2014-03-10", .companyId = 1, .amount = 30});
    AddJournalRow(db, {.date = u"2014-03-11", .projectId = 2, .companyId = 2, .amount = 40});
    AddJournalRow(db, {.date = u"2014-03-13", .companyId = 1, .amount = 90});
    AddJournalRow(db, {.date = u"2014-03-13", .projectType = 3, .amount = 5});
    const struct {
        BillKind kind;
        const char16_t* date;
        double paid;
        int billType;
    } bills[] = {
        {BillKind::Sale, u"2014-03-01", 10, 1},     {BillKind::Sale, u"2014-03-10", 100, 1},
        {BillKind::Sale, u"2014-03-10", 50, 1},     {BillKind::Sale, u"2014-03-12", 80, 1},
        {BillKind::Sale, u"2014-03-13", 70, 1},     {BillKind::Purchase, u"2014-03-11", 60, 1},
        {BillKind::Purchase, u"2014-03-15", 20, 1}, {BillKind::Purchase, u"1970-01-01", 999, 0},
    };
    for (const auto& b : bills)
        AddBill(db, {.kind = b.kind,
                     .billType = b.billType,
                     .date = b.date,
                     .companyId = b.kind == BillKind::Sale ? 1 : 2,
                     .getAmount = b.paid});
}

TEST_P(LegacyDayEntries, RebuildBringsEachDayToItsBillsThroughItsFirstRow)
{
    RebuildGround(db());
    // Run twice: the second run finds every day at its bills' total.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(journal.UpdateAccountByImport(db(), u"", 0, u"", u"", err), 0) << Utf8(err);
        EXPECT_TRUE(MatchesGolden(db(), "money/rebuild.golden")) << "run " << run;
    }
}

TEST_P(LegacyDayEntries, RebuildWithoutDayEntriesWritesNothingAndFailsWhole)
{
    RebuildGround(db());
    store.Exec(u"UPDATE Account SET ProjectID = 3, ProjectName = '收订金/欠款'");
    EXPECT_EQ(journal.UpdateAccountByImport(db(), u"", 0, u"", u"", err), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Account"), 5);

    // A failure half way leaves every day as it was.
    store.Exec(u"UPDATE Account SET ProjectID = 1, ProjectName = '销售收入'");
    const CString before = Rows(u"SELECT FID || ':' || printf('%.2f', InAmount) AS r FROM Account ORDER BY FID");
    store.FailNthWrite(u"Account", 1, WriteKind::Insert);
    EXPECT_EQ(journal.UpdateAccountByImport(db(), u"", 0, u"", u"", err), -1);
    EXPECT_EQ(Utf8(err), "planted failure");
    EXPECT_EQ(Rows(u"SELECT FID || ':' || printf('%.2f', InAmount) AS r FROM Account ORDER BY FID"), before);
}

TEST_P(LegacyDayEntries, DayEntriesAndMonthSumsAddUpInWholeCents)
{
    // Each case books its amounts as sales on 现金 and as purchases on 银行卡 in a month of its own.
    const struct {
        std::vector<const char16_t*> amounts;
        const char16_t* sum;      // the day entries and the month's in and out sums
        const char16_t* balance;  // 银行卡's month balance (现金's is the sum)
    } cases[] = {
        {{u"0.1", u"0.2", u"-0.3"}, u"0.00000000", u"0.00000000"},
        {{u"104.10000038147", u"-104.1"}, u"0.00000000", u"0.00000000"},  // a widened float taken back as typed
        {{u"18.3999996185303", u"0.01"}, u"18.41000000", u"-18.41000000"},
        {{u"2.675"}, u"2.68000000", u"-2.68000000"},  // halves away from zero
        {std::vector<const char16_t*>(250, u"0.07"), u"17.50000000", u"-17.50000000"},
    };
    int month = 0;
    for (const auto& c : cases) {
        CString date;
        date.Format(u"2014-%02d-10", ++month);
        for (const char16_t* amount : c.amounts) {
            ASSERT_EQ(journal.UpdateAccountBySale(db(), u"现金", 1, date, amount, err), 0) << Utf8(err);
            ASSERT_EQ(journal.UpdateAccountByPur(db(), u"银行卡", 2, date, amount, err), 0) << Utf8(err);
        }
        const CString on = u"substr(AccountDate, 1, 10) = '" + date + u"'";
        const CString inMonth = u"substr(\"Month\", 1, 7) = '" + date.Left(7) + u"'";
        const std::string label = Utf8(date);
        EXPECT_EQ(Rows(u"SELECT printf('%.8f', InAmount) AS r FROM Account WHERE AccountType = '收入' AND " + on),
                  CString(c.sum))
            << label;
        EXPECT_EQ(Rows(u"SELECT printf('%.8f', OutAmount) AS r FROM Account WHERE AccountType = '支出' AND " + on),
                  CString(c.sum))
            << label;
        EXPECT_EQ(Rows(u"SELECT printf('%.8f', InAmount) || ' ' || printf('%.8f', Balance) AS r FROM AccountMonth "
                       u"WHERE SettleAcctName = '现金' AND " +
                       inMonth),
                  CString(c.sum) + u" " + c.sum)
            << label;
        EXPECT_EQ(Rows(u"SELECT printf('%.8f', OutAmount) || ' ' || printf('%.8f', Balance) AS r FROM AccountMonth "
                       u"WHERE SettleAcctName = '银行卡' AND " +
                       inMonth),
                  CString(c.sum) + u" " + c.balance)
            << label;
    }
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyDayEntries, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test

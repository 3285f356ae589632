// Single entries of the money journal: items, numbers, month sums, deletion with
// and without reversal, changes, and the day clean-up, on both number declarations.
#include "JournalFixture.h"

namespace oxa::test {
namespace {

constexpr const char* kNameDisabled = "名称在收支项目中已经存在，但已经停用，是否立即启用？";

TEST_P(LegacyJournal, EntriesCreateTheirItemsAndShareTheNumberOfTheirCode)
{
    struct Entry {
        const char16_t* code;
        const char16_t* kind;
        const char16_t* date;
        const char16_t* description;
        const char16_t* item;
        double amount;
        int answer;
    };
    // An income of 100 whose item is new, an expense of 100, an expense on the income
    // item (refused), then two entries of one code around one without code.
    const Entry first[] = {
        {u"", u"收入", u"2014-03-17", u"房租收入", u"房租", 100, 0},
        {u"", u"支出", u"2014-03-17", u"水电", u"水电费", 100, 0},
        {u"", u"支出", u"2014-03-18", u"退租", u"房租", 100, -3},
        {u"FK001", u"支出", u"2014-03-18", u"电费一", u"水电费", 20, 0},
        {u"", u"支出", u"2014-03-18", u"空项", u"", 9, 0},  // no item of that name: nothing written
    };
    for (const Entry& e : first) {
        SCOPED_TRACE(Utf8(e.description));
        err.Empty();
        EXPECT_EQ(journal.InsertAccount(db(), u"现金", 1, 3, e.code, e.kind, e.date, e.description, u"", e.item, 0,
                                        e.amount, err),
                  e.answer)
            << Utf8(err);
        if (e.answer == -3) {
            EXPECT_EQ(Utf8(err), "收支项目名称为“房租”已经存在，请确认!");
        }
    }

    // The next key's number is taken by an older row: the greatest number plus one.
    AddJournalRow(db(), {.accountId = 5, .date = u"2014-03-18", .projectId = 2, .amount = 5});
    ASSERT_EQ(journal.InsertAccount(db(), u"现金", 1, 3, u"", u"支出", u"2014-03-19", u"杂费", u"", u"水电费", 0, 7,
                                    err),
              0);

    // A second row of the code joins its entry; the change journal names that entry.
    store.Exec(u"DELETE FROM OperateData");
    ASSERT_EQ(journal.InsertAccount(db(), u"现金", 1, 3, u"FK001", u"支出", u"2014-03-19", u"电费二", u"", u"水电费",
                                    0, 30, err),
              0);
    EXPECT_EQ(Rows(u"SELECT TName || ':' || CValue || ':' || OType AS r FROM OperateData"), CString(u"Account:3:A"));

    // A disabled item of the kind is enabled again; its service's message stays.
    store.Exec(u"INSERT INTO Project(ProjectID, ProjectName, SearchCode, ProjectType, AccountType, IsDisable, IsSend) "
               u"VALUES (10, '旧项', 'JX', 3, '支出', 1, 1)");
    EXPECT_EQ(journal.InsertAccount(db(), u"", -1, 3, u"", u"支出", u"2014-03-20", u"", u"", u"旧项", 0, 12, err), 0);
    EXPECT_EQ(Utf8(err), kNameDisabled);

    EXPECT_TRUE(MatchesGolden(db(), "money/entries.golden"));
}

TEST_P(LegacyJournal, EntryNumbersFollowTheCodeOrTheKeySequence)
{
    EXPECT_EQ(CAccountBLLTestAccess::GetAccoutIDByRecPay(journal, db(), u""), 1);  // an empty journal
    AddJournalRow(db(), {.accountId = 4, .code = u"SK9"});
    AddJournalRow(db(), {.accountId = 4, .code = u"SK9"});
    struct Case {
        const char16_t* code;
        int number;
    };
    const Case cases[] = {
        {u"SK9", 4},  // the code's entry
        {u"SK8", 3},  // an unknown code: the next key (2 rows so far)
        {u"", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CAccountBLLTestAccess::GetAccoutIDByRecPay(journal, db(), c.code), c.number) << Utf8(c.code);
    AddJournalRow(db(), {.accountId = 3});
    EXPECT_EQ(CAccountBLLTestAccess::GetAccoutIDByRecPay(journal, db(), u""), 5);  // 4 is taken: greatest + 1
}

TEST_P(LegacyJournal, MonthRowOpensOnTheFirstBookingAndMatchesByYearAndMonth)
{
    // Opened by 2014-03-17 (the name cleaned), updated by 2014-03-02.
    ASSERT_EQ(journal.UpdateAccountMonth(db(), u"2014-03-17", u"收入", u" 现金 ", 1, 100, err), 0) << Utf8(err);
    ASSERT_EQ(journal.InsertAccount(db(), u"现金", 1, u"支出", u"2014-03-02", u"", u"电费", u"", u"水电费", 30, err, 3),
              0)
        << Utf8(err);
    const struct {
        const char16_t* date;
        const char16_t* kind;
        const char16_t* account;
        int id;
        double amount;
    } bookings[] = {
        {u"2014-04-01", u"收入", u"现金", 1, 5},
        {u"2014-03-05", u"支出", u"银行卡", 2, 8},
        {u"2015-03-17", u"收入", u"现金", 1, 1},
    };
    for (const auto& b : bookings)
        ASSERT_EQ(journal.UpdateAccountMonth(db(), b.date, b.kind, b.account, b.id, b.amount, err), 0);

    // The statements are logged with their values.
    const std::string logged = log.All();
    EXPECT_NE(logged.find("INSERT INTO AccountMonth"), std::string::npos) << logged;
    EXPECT_NE(logged.find("['2014-03-17', '现金', 1]"), std::string::npos) << logged;
    EXPECT_NE(logged.find("[100.00000000, '现金', '2014-03-17']"), std::string::npos) << logged;

    // A booking clears the flag of its row only.
    store.Exec(u"UPDATE AccountMonth SET IsSend = 1");
    ASSERT_EQ(journal.UpdateAccountMonth(db(), u"2014-03-31", u"收入", u"现金", 1, 0, err), 0);
    EXPECT_TRUE(MatchesGolden(db(), "money/months.golden"));
}

TEST_P(LegacyJournal, DeletionsReverseWithFlagOneAndLeaveTheSumsWithFlagZero)
{
    // Item entries without an account: the reversal touches only the month sums.
    ASSERT_EQ(journal.InsertAccount(db(), u"", 0, u"收入", u"2014-03-10", u"", u"出租", u"", u"房租", 50, err, 3), 0);
    ASSERT_EQ(journal.InsertAccount(db(), u"", 0, u"收入", u"2014-03-11", u"", u"出租", u"", u"房租", 40, err, 3), 0);
    ASSERT_EQ(journal.InsertAccount(db(), u"", 0, u"支出", u"2014-03-12", u"", u"电费", u"", u"水电费", 25, err, 3), 0);
    EXPECT_EQ(journal.DeleteAccount(db(), 1, err, 0), 0);  // the 50 stays in the month
    EXPECT_EQ(journal.DeleteAccount(db(), 2, err, 1), 0);  // the 40 is taken back

    // A reversal that fails keeps the entry and its sums.
    store.FailNthWrite(u"AccountMonth", 1, WriteKind::Update);
    EXPECT_EQ(journal.DeleteAccount(db(), 3, err, 1), -1);
    EXPECT_EQ(Utf8(err), "planted failure");
    store.ClearPlantedFailures();

    // A row without a date cannot be taken back; without reversal it goes.
    const long long undated = AddJournalRow(db(), {.accountId = 9, .date = u"", .projectType = 3, .amount = 7});
    ASSERT_GT(undated, 0);
    EXPECT_EQ(journal.DeleteAccount(db(), 9, err, 1), -1);
    EXPECT_EQ(Utf8(err), "ID号为9的收支单不存在或者其日期为空!");
    EXPECT_TRUE(journal.IsExist(db(), 9));
    EXPECT_EQ(journal.DeleteAccount(db(), 9, err, 0), 0);
    EXPECT_FALSE(journal.IsExist(db(), 9));

    // An account without an opening entry.
    EXPECT_EQ(journal.DeleteAccount(db(), CString(u"现金"), err), -1);
    EXPECT_TRUE(MatchesGolden(db(), "money/deletes.golden"));
}

TEST_P(LegacyJournal, ChangingAnEntryReplacesItOrKeepsItWhole)
{
    ASSERT_EQ(journal.InsertAccount(db(), u"", 0, u"收入", u"2014-03-10", u"", u"出租", u"", u"房租", 50, err, 3), 0);
    // The new entry's item is the other kind's: the old entry and its sum stay.
    EXPECT_EQ(journal.UpdateAccount(db(), 1, u"支出", u"2014-03-10", u"", u"退租", u"", u"房租", 50, err, u"", 0, 3),
              -3);
    EXPECT_EQ(Rows(u"SELECT AccountID || ':' || ProjectName || ':' || printf('%.2f', InAmount) AS r FROM Account"),
              CString(u"1:房租:50.00"));
    EXPECT_EQ(store.ScalarText(u"SELECT printf('%.2f', InAmount) FROM AccountMonth"), CString(u"50.00"));

    // The change takes the old amount back and books the new one under a new number.
    EXPECT_EQ(journal.UpdateAccount(db(), 1, u"收入", u"2014-03-10", u"", u"出租", u"", u"房租", 65, err, u"", 0, 3),
              0);
    EXPECT_EQ(Rows(u"SELECT AccountID || ':' || ProjectName || ':' || printf('%.2f', InAmount) AS r FROM Account"),
              CString(u"2:房租:65.00"));
    EXPECT_EQ(Rows(u"SELECT printf('%.2f', InAmount) || '/' || printf('%.2f', Balance) AS r FROM AccountMonth"),
              CString(u"65.00/65.00"));
    EXPECT_EQ(Rows(u"SELECT TableID || ':' || RecID AS r FROM UpLoadList"), CString(u"10:1"));

    // The amount overwrite touches the amounts only.
    store.Exec(u"UPDATE Account SET IsSend = 1");
    EXPECT_EQ(journal.UpdateExistAccount(db(), 2, u"支出", u"", u"", u"", u"", u"", 12.5, err, u"", 0, 0), 0);
    EXPECT_EQ(Rows(u"SELECT printf('%.2f', InAmount) || '/' || printf('%.2f', OutAmount) || ':' || IsSend AS r "
                   u"FROM Account"),
              CString(u"0.00/12.50:1"));
    EXPECT_EQ(store.ScalarText(u"SELECT printf('%.2f', InAmount) FROM AccountMonth"), CString(u"65.00"));
}

TEST_P(LegacyJournal, RewritingInPlaceTakesTheNamedPartnerAndItem)
{
    const long long customer = AddPartner(db(), {.name = u"张三", .code = u"KH0100"});
    AddJournalRow(db(), {.accountId = 4, .date = u"2014-03-01", .projectId = 3, .projectType = 2, .amount = 10});
    AddJournalRow(db(), {.accountId = 4, .date = u"2014-03-01", .projectId = 3, .projectType = 2, .amount = 20});
    ASSERT_EQ(journal.UpdateAccountMonth(db(), u"2014-03-01", u"收入", u"", -1, 30, err), 0);
    store.Exec(u"UPDATE Account SET IsSend = 1");

    EXPECT_EQ(CAccountBLLTestAccess::UpdateAccountByRecPay(journal, db(), 4, u"张三", u"2014-03-05", u"SK7", u"改",
                                                           u"付订金/欠款", u"支出", 2, 15, err),
              4);
    CString expected;
    expected.Format(u"2014-03-05:SK7:张三:%d:KH0100:4:付订金/欠款:支出:0.00/15.00:改:0", static_cast<int>(customer));
    EXPECT_EQ(Rows(u"SELECT AccountDate || ':' || AccountCode || ':' || CompanyName || ':' || CompanyID || ':' || "
                   u"CompanyCode || ':' || ProjectID || ':' || ProjectName || ':' || AccountType || ':' || "
                   u"printf('%.2f', InAmount) || '/' || printf('%.2f', OutAmount) || ':' || AccountDesp || ':' || "
                   u"IsSend AS r FROM Account ORDER BY FID LIMIT 1"),
              expected);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Account WHERE AccountDate = '2014-03-05'"), 2);
    EXPECT_EQ(store.ScalarText(u"SELECT printf('%.2f', InAmount) FROM AccountMonth"), CString(u"30.00"));
    EXPECT_EQ(Rows(u"SELECT CValue || ':' || OType AS r FROM OperateData"), CString(u"4:U"));

    // No such partner or item: their ids are NULL.
    EXPECT_EQ(CAccountBLLTestAccess::UpdateAccountByRecPay(journal, db(), 4, u"无名", u"2014-03-05", u"SK7", u"",
                                                           u"无项", u"收入", 2, 15, err),
              4);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Account WHERE CompanyID IS NULL AND CompanyCode IS NULL AND "
                           u"ProjectID IS NULL"),
              2);
}

TEST_P(LegacyJournal, DayCleanUpRemovesTheSystemRowsOfADayThatHoldsNothing)
{
    // 03-01: a system row of 100 and one of 0; 03-02: a system and an own row, both 0.
    AddJournalRow(db(), {.date = u"2014-03-01", .amount = 100});
    AddJournalRow(db(), {.date = u"2014-03-01", .amount = 0});
    AddJournalRow(db(), {.date = u"2014-03-02", .amount = 0});
    AddJournalRow(db(), {.date = u"2014-03-02", .amount = 0, .system = false});
    const struct {
        const char16_t* date;
        const char16_t* left;
    } cases[] = {
        {u"", u"2014-03-01:1 2014-03-01:1 2014-03-02:1 2014-03-02:0"},
        // The last row holds nothing, but the day does: nothing goes.
        {u"2014-03-01", u"2014-03-01:1 2014-03-01:1 2014-03-02:1 2014-03-02:0"},
        {u"2014-03-02", u"2014-03-01:1 2014-03-01:1 2014-03-02:0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CAccountBLLTestAccess::DeleteZoreAccount(journal, db(), c.date), 1);
        EXPECT_EQ(Rows(u"SELECT AccountDate || ':' || IsSystem AS r FROM Account ORDER BY FID"), CString(c.left))
            << Utf8(c.date);
    }
    EXPECT_EQ(Rows(u"SELECT TableID || ':' || RecID || ':' || TableName AS r FROM UpLoadList"),
              CString(u"10:3:Account"));
}

TEST_P(LegacyJournal, LookupsAnswerTheEntrysAccountsAndTheOpeningEntries)
{
    const long long bank = Account(u"银行卡", 0);
    AddJournalRow(db(), {.accountId = 3, .date = u"2014-02-01", .projectId = 3, .projectType = 4, .settleAcctId = bank});
    AddJournalRow(db(), {.accountId = 3, .projectId = 3, .projectType = 7, .settleAcctId = 1});
    CppSQLite3Query names = journal.GetSetAccNameByACID(db(), 3, err);
    CString seen;
    for (; !names.eof(); names.nextRow())
        seen += CString(names.getStringField(u"SettleAcctName")) + u";";
    EXPECT_EQ(seen, CString(u"银行卡;现金;"));
    CppSQLite3Query opening = journal.GetACIDBySetAccName(db(), u"银行卡", err);
    ASSERT_FALSE(opening.eof());
    EXPECT_EQ(opening.getIntField(u"AccountID"), 3);
    EXPECT_EQ(CString(opening.getStringField(u"AccountDate")), CString(u"2014-02-01"));
    EXPECT_TRUE(journal.GetACIDBySetAccName(db(), u"现金", err).eof());

    // A database error answers the empty query with its text.
    store.Exec(u"ALTER TABLE Account RENAME TO AccountGone");
    EXPECT_TRUE(journal.GetSetAccNameByACID(db(), 3, err).isNull());
    EXPECT_NE(Utf8(err).find("no such table"), std::string::npos) << Utf8(err);
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyJournal, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test

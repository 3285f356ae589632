// Receipts and payments against partners, and deletions whose reversal moves
// balances and arrears, on both number declarations.
#include "JournalFixture.h"

namespace oxa::test {
namespace {

// Arrears and balances as "id:amount" in key order.
constexpr const char16_t* kArrears =
    u"SELECT CompanyID || ':' || printf('%.2f', CAST(CurAmount AS REAL)) AS r FROM Companies ORDER BY CompanyID";
constexpr const char16_t* kBalances =
    u"SELECT SettleAcctID || ':' || printf('%.2f', CAST(CurAmount AS REAL)) AS r FROM SettleAcct "
    u"ORDER BY SettleAcctID";
// The in, out and balance sums of each account and month. The casts turn an amount into a number
// whether the column holds it as text or as a number, so one expected string serves both
// declarations.
constexpr const char16_t* kMonths =
    u"SELECT SettleAcctName || ':' || printf('%.2f/%.2f/%.2f', CAST(InAmount AS REAL), CAST(OutAmount AS REAL), "
    u"CAST(Balance AS REAL)) AS r FROM AccountMonth ORDER BY ID";

// 张三 goes from 500 to 300 with the receipt of 200. The replacement gives the 200 back before it
// books 150, so 350 remains. The state after all four bookings is compared as a whole with the
// golden file.
TEST_P(LegacyJournal, ReceiptsAndPaymentsLowerArrearsAndAReplacementGivesThemBack)
{
    AddPartner(db(), {.name = u"张三", .initAmount = 500, .curAmount = 500});         // 3
    AddPartner(db(), {.name = u"李四", .type = 2, .initAmount = 100, .curAmount = 100});  // 4
    // Booking a receipt leaves SettleAcct alone; the balance is the caller's part. It is set to
    // 200 here so that the replacement below finds the receipt's money there and can take it back.
    store.Exec(u"UPDATE SettleAcct SET CurAmount = 200 WHERE SettleAcctID = 1");  // moved by the caller

    ASSERT_EQ(journal.InsertAccountByRec(db(), u"现金", 1, u"张三", u"2014-03-17", u"SK001", u"收款", 200, err), 0)
        << Utf8(err);
    EXPECT_EQ(store.ScalarText(u"SELECT printf('%.2f', CAST(CurAmount AS REAL)) FROM Companies WHERE CompanyID = 3"),
              CString(u"300.00"));
    // Replaced by 150: the 200 is taken back from month, arrears and balance, then 150 booked.
    ASSERT_EQ(journal.UpdateAccountByRec(db(), 1, u"张三", u"2014-03-17", u"SK001", u"收款", 150, err, u"现金", 1), 0)
        << Utf8(err);
    ASSERT_EQ(journal.InsertAccountByPay(db(), u"现金", 1, u"李四", u"2014-03-18", u"FK001", u"付款", 60, err), 0)
        << Utf8(err);
    // A receipt from a partner not yet known creates a customer.
    ASSERT_EQ(journal.InsertAccountByRec(db(), u"现金", 1, u"王五", u"2014-03-19", u"SK002", u"预收", 30, err), 0)
        << Utf8(err);
    EXPECT_TRUE(MatchesGolden(db(), "money/receipts.golden"));
}

// A receipt or a replacement is one unit: when one of its writes fails, the journal, arrears,
// month sums and balances must read as they did after the first receipt of 200.
TEST_P(LegacyJournal, AReceiptOrReplacementThatFailsHalfWayKeepsEverything)
{
    AddPartner(db(), {.name = u"张三", .initAmount = 500, .curAmount = 500});
    ASSERT_EQ(journal.InsertAccountByRec(db(), u"现金", 1, u"张三", u"2014-03-17", u"SK001", u"收款", 200, err), 0)
        << Utf8(err);
    // FID is part of the text, so a row that was deleted and written again under a new FID would
    // also show as a change.
    const CString journalRows = Rows(u"SELECT FID || ':' || AccountID || ':' || printf('%.2f', InAmount) AS r "
                                     u"FROM Account ORDER BY FID");
    const CString arrears = Rows(kArrears);
    const CString months = Rows(kMonths);
    const CString balances = Rows(kBalances);

    // Each case makes the n-th write of one kind on one table fail. A replacement updates
    // AccountMonth twice, first for the reversal and then for the new entry, so n = 2 lets the
    // whole reversal pass before the failure.
    const struct {
        const char* step;
        const char16_t* table;
        int n;
        WriteKind kind;
        bool replace;
    } failures[] = {
        {"the arrears of a receipt", u"Companies", 1, WriteKind::Update, false},
        {"the month sum of a receipt", u"AccountMonth", 1, WriteKind::Update, false},
        {"the balance of the reversal", u"SettleAcct", 1, WriteKind::Update, true},
        {"the month sum of the new entry", u"AccountMonth", 2, WriteKind::Update, true},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.step);
        store.FailNthWrite(f.table, f.n, f.kind);
        const int answer =
            f.replace ? journal.UpdateAccountByRec(db(), 1, u"张三", u"2014-03-17", u"SK001", u"收款", 150, err,
                                                   u"现金", 1)
                      : journal.InsertAccountByRec(db(), u"现金", 1, u"张三", u"2014-03-18", u"SK002", u"收款", 80, err);
        // Cleared before the checks, so that a plant which was not used up cannot hit the next
        // case.
        store.ClearPlantedFailures();
        EXPECT_EQ(answer, -1);
        EXPECT_EQ(Rows(u"SELECT FID || ':' || AccountID || ':' || printf('%.2f', InAmount) AS r FROM Account "
                       u"ORDER BY FID"),
                  journalRows);
        EXPECT_EQ(Rows(kArrears), arrears);
        EXPECT_EQ(Rows(kMonths), months);
        EXPECT_EQ(Rows(kBalances), balances);
        // Deletions leave a row in UpLoadList, as the next test shows. None may remain here from a
        // replacement that was undone.
        EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList"), 0);
    }
}

// The cases share one database and build on each other. InsertAccount moves the month sums but
// neither the arrears nor the balance, which is why the reversed receipt lifts the arrears from
// 500 to 550 instead of bringing them back to 500.
TEST_P(LegacyJournal, DeletionWithReversalTakesBackMonthBalanceAndArrears)
{
    AddPartner(db(), {.name = u"张三", .initAmount = 500, .curAmount = 500});  // 3
    const struct {
        int projectType;
        const char16_t* item;
        int reverse;
        const char16_t* arrears;  // of 张三
        const char16_t* balance;  // of 现金
    } cases[] = {
        {3, u"房租", 1, u"3:500.00", u"1:0.00"},        // an item entry leaves the partner alone
        {2, u"收订金/欠款", 1, u"3:550.00", u"1:0.00"},  // a receipt's 50 is owed again
        {2, u"收订金/欠款", 0, u"3:550.00", u"1:50.00"}, // no reversal: everything stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.item));
        ASSERT_EQ(journal.InsertAccount(db(), u"现金", 1, u"收入", u"2014-03-10", u"", u"收", u"张三", c.item, 50, err,
                                        c.projectType),
                  0)
            << Utf8(err);
        // DeleteAccount and IsExist take the AccountID, and the entry just booked has the highest
        // one.
        const int entry = static_cast<int>(store.Scalar(u"SELECT MAX(AccountID) FROM Account"));
        // The caller's part of the booking. With a reversal the 50 goes away again and the balance
        // is 0.00; without one it stays at 50.00.
        store.Exec(u"UPDATE SettleAcct SET CurAmount = CAST(CurAmount AS REAL) + 50 WHERE SettleAcctID = 1");
        EXPECT_EQ(journal.DeleteAccount(db(), entry, err, c.reverse), 0) << Utf8(err);
        EXPECT_FALSE(journal.IsExist(db(), entry));
        EXPECT_EQ(store.ScalarText(u"SELECT r FROM (" + CString(kArrears) + u") WHERE r LIKE '3:%'"),
                  CString(c.arrears));
        EXPECT_EQ(store.ScalarText(u"SELECT r FROM (" + CString(kBalances) + u") WHERE r LIKE '1:%'"),
                  CString(c.balance));
        // The first two cases end with empty month sums, so the last one shows its own 50 and
        // nothing else.
        EXPECT_EQ(Rows(kMonths), CString(c.reverse ? u"现金:0.00/0.00/0.00" : u"现金:50.00/0.00/50.00"));
    }
    // One row for each of the three deletions, whether or not it was reversed.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList WHERE TableID = 10"), 3);
}

// Both rows of a transfer share AccountID 5, so one deletion has to undo the income on the bank
// account and the expense on 现金.
TEST_P(LegacyJournal, ATransferPairIsTakenBackOnBothAccounts)
{
    const long long bank = Account(u"银行卡", 200);  // 100 of it came from 现金
    store.Exec(u"UPDATE SettleAcct SET CurAmount = 300 WHERE SettleAcctID = 1");
    // The items give the direction: 转入 is income and 转出 is expense.
    store.Exec(u"INSERT INTO Project(ProjectID, ProjectName, ProjectType, AccountType) VALUES (10, '转入', 3, '收入'), "
               u"(11, '转出', 3, '支出')");
    AddJournalRow(db(), {.accountId = 5, .date = u"2014-03-20", .projectId = 10, .projectType = 7,
                         .settleAcctId = bank, .amount = 100});
    AddJournalRow(db(), {.accountId = 5, .date = u"2014-03-20", .projectId = 11, .projectType = 7,
                         .settleAcctId = 1, .amount = 100});
    // The journal rows were inserted directly, so their month sums are booked here by hand;
    // otherwise the reversal would take back sums that were never added.
    ASSERT_EQ(journal.UpdateAccountMonth(db(), u"2014-03-20", u"收入", u"银行卡", static_cast<int>(bank), 100, err), 0);
    ASSERT_EQ(journal.UpdateAccountMonth(db(), u"2014-03-20", u"支出", u"现金", 1, 100, err), 0);

    EXPECT_EQ(journal.DeleteAccount(db(), 5, err, 1), 0) << Utf8(err);
    EXPECT_TRUE(MatchesGolden(db(), "money/transfer.golden"));

    // An opening entry found by its account's name goes the same way.
    AddJournalRow(db(), {.accountId = 6, .date = u"2014-03-21", .projectId = 10, .projectType = 4,
                         .settleAcctId = bank, .amount = 40});
    // The name is found despite its leading blank. The account went from 200 to 100 with the
    // transfer, and the 40 of this entry leaves 60.
    EXPECT_EQ(journal.DeleteAccount(db(), CString(u" 银行卡"), err), 0) << Utf8(err);
    EXPECT_FALSE(journal.IsExist(db(), 6));
    EXPECT_EQ(store.ScalarText(u"SELECT printf('%.2f', CAST(CurAmount AS REAL)) FROM SettleAcct WHERE "
                               u"SettleAcctName = '银行卡'"),
              CString(u"60.00"));
}

TEST_P(LegacyJournal, AnIncomeWithACodeBooksTheMembersPoints)
{
    const long long customer = AddPartner(db(), {.name = u"赵六"});
    CString member;
    // %d reads an int, so the long long ID has to be cast before it goes through the variable
    // arguments.
    member.Format(u"INSERT INTO VipMember(CompanyID, MemberName, MemberCode, LevelName, VipCore) "
                  u"VALUES (%d, '赵六', 'VIP01', '金卡', 0)",
                  static_cast<int>(customer));
    store.Exec(member);
    // The level carries the same name as the member's LevelName, 金卡.
    store.Exec(u"INSERT INTO VipLevelSet(Level, LevelName, discount, Conversion) VALUES (1, '金卡', 1, 1)");

    ASSERT_EQ(journal.InsertAccountByRec(db(), u"现金", 1, u"赵六", u"2014-03-17", u"SK003", u"收款", 50, err), 0)
        << Utf8(err);
    // The score row takes the receipt's number as its document and the 50 received as its money.
    EXPECT_EQ(Rows(u"SELECT MemberName || ':' || ScoreDocument || ':' || Money AS r FROM VipScores"),
              CString(u"赵六:SK003:50.00"));
    // A payment books none.
    ASSERT_EQ(journal.InsertAccountByPay(db(), u"现金", 1, u"赵六", u"2014-03-17", u"FK003", u"退款", 5, err), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM VipScores"), 1);
}

} // namespace
} // namespace oxa::test

// Income and expense entries, transfers between accounts and the items they are
// booked against, through the client against the real service.
#include "MoneyFixture.h"

#include <algorithm>

namespace oxa::test {
namespace {

// As an item's kind only 1 and 2 are used; 0 serves as a filter that lets both kinds through.
constexpr int kIncome = 1;
constexpr int kExpense = 2;
constexpr int kAllKinds = 0;

class IncomeExpenseOpsTest : public MoneyTest {
protected:
    // Adds an item without a pinyin text and gives its id. A failed call is recorded as a test
    // failure but does not stop the test.
    int NewItem(const CString& name, int kind, int profit = 1)
    {
        Json::Value reply;
        EXPECT_TRUE(client.AddProject(name, u"", kind, profit, reply)) << Utf8(ShownText());
        return JsonInt(JsonMember(reply, "id"));
    }

    // The names of the items listed for the kind filter.
    std::vector<CString> ItemNames(int kind)
    {
        Json::Value reply;
        EXPECT_TRUE(client.QueryProjects(kind, u"id,name", reply));
        std::vector<CString> names;
        for (Json::ArrayIndex r = 0; r < RowTotal(reply); ++r)
            names.push_back(JsonText(Cell(reply, r, "name")));
        return names;
    }

    // Compares whole names, so an item whose name merely contains the wanted one does not count.
    static bool Holds(const std::vector<CString>& names, const CString& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(IncomeExpenseOpsTest, ItemsListByKindAndFieldList)
{
    NewItem(u"利息收入", kIncome);
    // The profit flag is 0 here, unlike the helper's default of 1, so that the is_profit read back
    // below proves the value was really stored.
    NewItem(u"房租", kExpense, 0);

    const std::vector<CString> income = ItemNames(kIncome);
    // This item was not added by the test: the lists hold the service's built-in items next to the
    // user's own.
    EXPECT_TRUE(Holds(income, u"销售收入"));
    EXPECT_TRUE(Holds(income, u"利息收入"));
    EXPECT_FALSE(Holds(income, u"房租"));
    const std::vector<CString> all = ItemNames(kAllKinds);
    EXPECT_TRUE(Holds(all, u"房租"));
    EXPECT_TRUE(Holds(all, u"进货支出"));
    // A negative filter acts like 0 and lists both kinds. Comparing with the size of the full list
    // avoids fixing the number of built-in items.
    EXPECT_EQ(ItemNames(-1).size(), all.size());

    // The item list's columns, and the service's own without a field list.
    Json::Value list;
    ASSERT_TRUE(client.QueryProjects(kExpense, u"id,name,tye,is_profit,is_sys", list));
    // Compared as one text, so the columns must come back in the order asked for, with none added
    // or missing.
    EXPECT_EQ(CMVGetJsonData::JoinFieldNames(list, u"flds"), CString(u"id,name,tye,is_profit,is_sys"));
    const std::vector<Json::ArrayIndex> rent = RowsWith(list, "name", u"房租");
    ASSERT_EQ(rent.size(), 1u);
    EXPECT_EQ(JsonInt(Cell(list, rent[0], "is_profit")), 0);
    EXPECT_EQ(JsonInt(Cell(list, rent[0], "is_sys")), 0);
    ASSERT_TRUE(client.QueryProjects(kAllKinds, u"", list));
    // The index is 0 or more when the column is present. This one is not among those asked for
    // above, so it shows that the service chose the columns itself.
    EXPECT_GE(CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(list, u"flds"), u"pinyin"), 0);
}

TEST_F(IncomeExpenseOpsTest, NameCheckComparesExactly)
{
    // Latin letters are put in front because Chinese characters have no letter case to test with.
    NewItem(u"Rent 房租", kExpense);
    struct Case {
        const char* name;
        const char16_t* asked;
        int expected;
    };
    const Case cases[] = {
        {"the stored name", u"Rent 房租", 1},
        {"a built-in item of the other kind", u"销售收入", 1},
        {"other letter case", u"rent 房租", 0},
        {"a trailing blank", u"Rent 房租 ", 0},
        {"a part of the name", u"房租", 0},
        {"an empty name", u"", 0},
    };
    // The check answers 1 for a name in use and 0 for a free one. It neither trims nor folds case
    // nor matches parts, and it looks at both kinds of item.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(client.ProjectNameExists(c.asked), c.expected);
    }
}

TEST_F(IncomeExpenseOpsTest, NameCheckFailsClosedWhenTheServiceIsGone)
{
    // Ended first: a process whose executable was removed is no longer found by its path.
    h.KillService();
    h.RemoveServiceExecutable();
    // A third answer beside 1 and 0. The name asked for does exist, so a 0 here would call a name
    // free that is taken; callers must treat -1 as unknown.
    EXPECT_EQ(client.ProjectNameExists(u"销售收入"), -1);
}

TEST_F(IncomeExpenseOpsTest, ItemIsRenamedAndDeletedButBuiltInItemsStay)
{
    const int id = NewItem(u"杂项收入", kIncome);
    ASSERT_GT(id, 0);
    Json::Value reply;
    ASSERT_TRUE(client.UpdateProject(id, u"其他收入", u"qtsr", kIncome, 0, reply)) << Utf8(ShownText());
    // The old name is free again and the new one taken, so the item was renamed in place and no
    // second one was made.
    EXPECT_EQ(client.ProjectNameExists(u"杂项收入"), 0);
    EXPECT_EQ(client.ProjectNameExists(u"其他收入"), 1);

    // Names are unique over both kinds.
    EXPECT_FALSE(client.AddProject(u"其他收入", u"", kExpense, 1, reply));
    EXPECT_GE(ShownText().Find(u"已经存在"), 0);

    ASSERT_TRUE(client.DeleteProject(id));
    EXPECT_EQ(client.ProjectNameExists(u"其他收入"), 0);
    // Id 1 belongs to a built-in item; the refusal must also leave the item in the list, which the
    // last line confirms.
    EXPECT_FALSE(client.DeleteProject(1));
    EXPECT_GE(ShownText().Find(u"该项目为系统固有数据，不允许被删除！"), 0);
    EXPECT_EQ(client.ProjectNameExists(u"销售收入"), 1);
}

// Amounts are passed without a sign; the item's kind decides whether they raise or lower the
// account. The test follows the cash balance through two entries, a change and a deletion.
TEST_F(IncomeExpenseOpsTest, EntriesMoveTheAccountBalanceByTheirItemsKind)
{
    const int interest = NewItem(u"利息", kIncome);
    const int rent = NewItem(u"房租", kExpense);
    const int customer = NewPartner(1, "收支客户");

    Json::Value reply;
    ASSERT_TRUE(client.AddIncomeExpense(interest, kBillDate, customer, kCashAccount, u"12.50", u"利息收入", reply))
        << Utf8(ShownText());
    const int incomeId = JsonInt(JsonMember(reply, "id"));
    // Partner 0 books the entry without a partner, and the unit behind the number is ignored, so
    // 20 is booked.
    ASSERT_TRUE(client.AddIncomeExpense(rent, kBillDate, 0, kCashAccount, u"20元", u"三月房租", reply))
        << Utf8(ShownText());
    const int expenseId = JsonInt(JsonMember(reply, "id"));
    // Income of 12.50 less expense of 20 gives -7.5.
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), -7.5);
    // Entries do not touch what partners owe.
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), 0);

    Json::Value flow;
    ASSERT_TRUE(client.QueryFundFlow(kBillDate, kBillDate, kCashAccount, flow));
    ASSERT_EQ(RowCount(flow), 2);
    // The fund flow carries entries as well as bills. For an entry the id column holds the entry's
    // own id, which is how a row leads back to it.
    EXPECT_EQ(JsonInt(Cell(flow, 0, "id")), incomeId);
    EXPECT_EQ(JsonText(Cell(flow, 0, "code")).Find(u"SZD"), 0);
    EXPECT_EQ(JsonText(Cell(flow, 0, "project_name")), CString(u"利息"));
    EXPECT_EQ(JsonText(Cell(flow, 0, "remark")), CString(u"利息收入"));
    EXPECT_DOUBLE_EQ(JsonReal(Cell(flow, 1, "out_amt")), 20);

    // The expense falls from 20 to 8, so the balance becomes 12.5 - 8 = 4.5. With the income
    // deleted next, only the -8 is left.
    ASSERT_TRUE(client.UpdateIncomeExpense(expenseId, rent, kBillDate, 0, kCashAccount, u"8", u"改过"));
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), 4.5);
    ASSERT_TRUE(client.DeleteIncomeExpense(incomeId));
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), -8);
    EXPECT_TRUE(ShownText().IsEmpty());

    // An item with money booked on it stays.
    EXPECT_FALSE(client.DeleteProject(rent));
    EXPECT_FALSE(ShownText().IsEmpty());
}

TEST_F(IncomeExpenseOpsTest, RefusedEntryIsNotReportedAsSaved)
{
    const int rent = NewItem(u"房租", kExpense);
    struct Case {
        const char* name;
        int item;
        const char16_t* amount;
        const char16_t* shown;
    };
    // Text that holds no number is sent as 0, and it is the service that turns the zero amount
    // down. The unknown item comes with a good amount, so only the item can cause that refusal.
    const Case cases[] = {
        {"an empty amount goes out as 0", rent, u"", u"金额不能为零"},
        {"an amount that is no number", rent, u"房租", u"金额不能为零"},
        {"an unknown item", 999, u"10", u"该收支项目不存在或已被删除"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value reply;
        EXPECT_FALSE(client.AddIncomeExpense(c.item, kBillDate, 0, kCashAccount, c.amount, u"", reply));
        EXPECT_GE(ShownText().Find(c.shown), 0);
    }
    // None of the refused entries may have moved any money.
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), 0);
}

// A transfer is one document with two sides, addressed by its key. Both balances are checked after
// every step, as they must always mirror each other: -100 and 100, then 40 and -40, then 0 and 0.
TEST_F(IncomeExpenseOpsTest, TransferMovesMoneyBetweenTwoAccountsAndIsReadChangedAndDeleted)
{
    const int bank = NewAccount(u"银行存款");
    Json::Value reply;
    // The receiving account comes first.
    ASSERT_TRUE(client.AddTransfer(kBillDate, bank, kCashAccount, u"100", u"存入银行", reply))
        << Utf8(ShownText());
    const CString md = JsonText(JsonMember(reply, "md"));
    ASSERT_FALSE(md.IsEmpty());
    EXPECT_EQ(JsonText(JsonMember(reply, "code")).Find(u"ZKD"), 0);
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), -100);
    EXPECT_DOUBLE_EQ(AccountBalance(bank), 100);

    Json::Value read;
    ASSERT_TRUE(client.ReadTransfer(md, read));
    ASSERT_EQ(RowCount(read), 2);
    // The sides are looked up by account name, so the test does not depend on which of the two
    // rows comes first.
    const std::vector<Json::ArrayIndex> from = RowsWith(read, "acct_name", u"现金");
    const std::vector<Json::ArrayIndex> to = RowsWith(read, "acct_name", u"银行存款");
    ASSERT_EQ(from.size(), 1u);
    ASSERT_EQ(to.size(), 1u);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(read, from[0], "out_amt")), 100);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(read, to[0], "in_amt")), 100);

    // Turned round and lowered: 40 from the bank into cash.
    ASSERT_TRUE(client.UpdateTransfer(md, kBillDate, kCashAccount, bank, u"40", u"取现"));
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), 40);
    EXPECT_DOUBLE_EQ(AccountBalance(bank), -40);

    ASSERT_TRUE(client.DeleteTransfer(md));
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), 0);
    EXPECT_DOUBLE_EQ(AccountBalance(bank), 0);
    EXPECT_TRUE(ShownText().IsEmpty());
    // The deleted key must be refused with a message, so the check for no messages has to stand
    // before this call.
    EXPECT_FALSE(client.ReadTransfer(md, read));
    EXPECT_GE(ShownText().Find(u"该转账单不存在或已被删除"), 0);
}

TEST_F(IncomeExpenseOpsTest, RefusedTransferIsNotReportedAsSaved)
{
    const int bank = NewAccount(u"银行存款");
    struct Case {
        const char* name;
        int to;
        int from;
        const char16_t* amount;
        const char16_t* shown;
    };
    // Zero and negative amounts meet the same refusal: a transfer's direction is given by the
    // order of its accounts, not by a sign.
    const Case cases[] = {
        {"one account both ways", kCashAccount, kCashAccount, u"10", u"转出账户和转入账户不能相同！"},
        {"an empty amount", bank, kCashAccount, u"", u"转账金额必须大于零"},
        {"a negative amount", bank, kCashAccount, u"-5", u"转账金额必须大于零"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value reply;
        EXPECT_FALSE(client.AddTransfer(kBillDate, c.to, c.from, c.amount, u"", reply));
        EXPECT_GE(ShownText().Find(c.shown), 0);
    }
    EXPECT_DOUBLE_EQ(AccountBalance(bank), 0);
}

} // namespace
} // namespace oxa::test

// Settlement accounts: the existence and use checks, the lists, the balance
// moves and what a database error answers, on both number declarations.
#include "AccountsFixture.h"

#include <algorithm>
#include <functional>

namespace oxa::test {
namespace {

// The first check answers 1 only when the name and the kind both match, while the second looks at
// the name alone. The built-in 现金 is of kind 1, so asking for it as kind 2 gives 0 by kind and
// still 1 by name.
TEST_P(LegacyAccounts, ExistenceChecksCompareNameAndKind)
{
    AddSettleAcct(db(), {.name = u"工行", .type = 2});
    struct Case {
        const char16_t* name;
        int kind;
        int byKind;
        int byName;
    };
    const Case cases[] = {
        {u"现金", 1, 1, 1},
        {u"现金", 2, 0, 1},
        {u"工行", 2, 1, 1},
        {u"工行", 1, 0, 1},
        {u"工", 2, 0, 0},   // whole names only
        {u"农行", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        EXPECT_EQ(acc.IsAccExist(db(), c.name, c.kind, msg), c.byKind);
        EXPECT_EQ(acc.IsExistByAcNAme(db(), c.name, msg), c.byName);
    }
    // An account that is not found is an ordinary answer, so neither check may put a text in msg.
    EXPECT_TRUE(msg.IsEmpty());
}

// Both checks answer 0 for the account that must be left alone (built in, or in use) and 1 for the
// one that is free, which is easy to read the wrong way round.
TEST_P(LegacyAccounts, BuiltInCheckAndUseCheck)
{
    const long long bank = AddSettleAcct(db(), {.name = u"银行卡"});
    EXPECT_EQ(acc.ISSysItem(db(), 1), 0);  // 现金
    EXPECT_EQ(acc.ISSysItem(db(), static_cast<int>(bank)), 1);
    EXPECT_EQ(acc.ISSysItem(db(), 99), 1); // no such account: not a built-in one

    // The journal rows below refer to this item by its number 9, both the opening entries and the
    // ordinary entry.
    store.Exec(u"INSERT INTO Project(ProjectID, ProjectName, ProjectType, AccountType) VALUES (9, '账户操作', 3, '收入')");
    const long long product = AddProduct(db(), {.name = u"笔"});
    const long long customer = AddPartner(db(), {.name = u"张三"});
    // Each kind of record that names the account, on an account of its own.
    const std::function<void(long long)> uses[] = {
        [&](long long id) { AddBill(db(), {.settleAcctId = id, .lines = {{.productId = product, .price = 2}}}); },
        [&](long long id) {
            AddBill(db(), {.kind = BillKind::Purchase, .companyId = 2, .settleAcctId = id,
                           .lines = {{.productId = product, .price = 2}}});
        },
        [&](long long id) {
            // This row has the same item as the opening entry, and neither is a system row.
            // Besides the amount, only project type 3 instead of 4 sets them apart, and that makes
            // this one count as a use.
            AddJournalRow(db(), {.projectId = 9, .projectType = 3, .settleAcctId = id, .amount = 5, .system = false});
        },
        [&](long long id) {
            CString sql;
            // Number and name are both copied from the account's own row, so the order agrees with
            // the account in either column. The first %lld takes the customer, the second the
            // account.
            sql.Format(u"INSERT INTO SaleOrderBills(BillCode, CompanyID, SettleAcctID, SettleAcctName) SELECT 'XSDD1', "
                       u"%lld, SettleAcctID, SettleAcctName FROM SettleAcct WHERE SettleAcctID = %lld",
                       customer, id);
            store.Exec(sql);
        },
    };
    int n = 0;
    for (const auto& use : uses) {
        // The trace shows n before it is raised, so trace 0 belongs to 账户1.
        SCOPED_TRACE(n);
        CString name;
        name.Format(u"账户%d", ++n);
        const long long id = AddSettleAcct(db(), {.name = name, .initAmount = 10});
        // Its opening entry alone does not count as a use.
        AddJournalRow(db(), {.projectId = 9, .projectType = 4, .settleAcctId = id, .amount = 10, .system = false});
        // This answer of 1 is the baseline: the 0 after use(id) can then come only from the record
        // just added.
        EXPECT_EQ(acc.CheckAccUse(db(), name), 1);
        use(id);
        EXPECT_EQ(acc.CheckAccUse(db(), name), 0);
    }
    // An unknown name reads as not in use, the same answer as for an unused account.
    EXPECT_EQ(acc.CheckAccUse(db(), u"没有的账户"), 1);
}

// The accounts are added in another order than the expected one, so a list sorted by account
// number would not pass. By search code they run 100XJ, BYJ, YHK, ZFB, after the built-in 现金.
TEST_P(LegacyAccounts, ListsPutBuiltInAccountsFirstThenBySearchCode)
{
    AddSettleAcct(db(), {.name = u"银行卡", .searchCode = u"YHK"});
    AddSettleAcct(db(), {.name = u"支付宝", .searchCode = u"ZFB"});
    AddSettleAcct(db(), {.name = u"备用金", .searchCode = u"BYJ"});
    // Stored as the library stores it: a "%" is cleaned to its full-width form.
    AddSettleAcct(db(), {.name = u"100％现金", .searchCode = u"100XJ"});
    EXPECT_EQ(Joined(acc.GetBaseData(db(), msg), u"SettleAcctName"), "现金|100％现金|备用金|银行卡|支付宝");

    struct Case {
        const char16_t* filter;
        const char* names;
    };
    const Case cases[] = {
        {u"", "现金|100％现金|备用金|银行卡|支付宝"},
        {u"  卡 ", "银行卡"},           // trimmed
        {u"zfb", "支付宝"},             // search code, any letter case
        {u"现金", "现金|100％现金"},
        {u"%", "100％现金"},             // cleaned like the stored names
        {u"_", ""},                     // not a wildcard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.filter));
        EXPECT_EQ(Joined(acc.GetAccDateForList(db(), c.filter, msg), u"SettleAcctName"), c.names);
    }
    EXPECT_EQ(Joined(acc.GetBaseDataByName(db(), u"支付宝", msg), u"SearchCode"), "ZFB");
    EXPECT_EQ(Joined(acc.GetBaseDataByAccID(db(), 1, msg), u"SettleAcctName"), "现金");
    CppSQLite3Query none = acc.GetBaseDataByAccID(db(), 99, msg);
    // No match gives a valid query without rows. A null query is kept for database errors, as the
    // error test below expects.
    EXPECT_FALSE(none.isNull());
    EXPECT_TRUE(none.eof());
    EXPECT_TRUE(msg.IsEmpty());
}

// The amount is subtracted from the current balance, and the cases build on each other, so their
// order matters: 100 + 50 = 150, 150 - 30.25 = 119.75, and the unwritten 500 leaves 119.75 for the
// next case to bring to 0.
TEST_P(LegacyAccounts, BalanceMovesByTheMoneyLeavingTheAccount)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long id = AddSettleAcct(db(), {.name = u"银行卡", .initAmount = 100});
    // Every account is marked as sent with an old date, so a move shows by clearing the mark and
    // renewing the date. 现金 is marked too and is never moved.
    store.Exec(u"UPDATE SettleAcct SET IsSend = 1, LastUpdateDate = '2024-01-01 08:00:00'");
    struct Case {
        double amount;
        int write;
        const char* balance;
    };
    const Case cases[] = {
        {-50, 1, "150.00"}, // money coming in is passed negated
        {30.25, 1, "119.75"},
        {500, 0, "119.75"}, // not written
        {119.75, 1, "0.00"},
        {104.10000038147, 1, "-104.10"}, // a widened float moves by its cents
        {-104.1, 1, "0.00"},              // and taken back as typed leaves exactly nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(acc.UpdateBaseAccount(db(), u"银行卡", c.amount, msg, c.write), 0);
        CString sql;
        sql.Format(u"SELECT printf('%%.2f', CurAmount) FROM SettleAcct WHERE SettleAcctID = %lld", id);
        EXPECT_EQ(Text(sql), c.balance);
    }
    // The three parts are the cleared mark, a date later than the planted one, and the opening
    // balance, which the moves leave at 100.
    EXPECT_EQ(Text(u"SELECT IsSend || ':' || (LastUpdateDate > '2024-01-01 08:00:00') || ':' || "
                   u"printf('%.2f', InitAmount) FROM SettleAcct WHERE SettleAcctName = '银行卡'"),
              "0:1:100.00");
    // Five of the six calls write, yet a single change row stands for the account.
    EXPECT_EQ(Journaled(), "SettleAcct:SettleAcctName:银行卡:U");
    // The stored text is the amount with eight decimals (kept as such where the column is TEXT).
    if (GetParam() == NumberColumns::Text) {
        EXPECT_EQ(Text(u"SELECT CurAmount FROM SettleAcct WHERE SettleAcctName = '银行卡'"), "0.00000000");
    }

    // A name no account has changes nothing.
    EXPECT_EQ(acc.UpdateBaseAccount(db(), u"没有的账户", -50, msg, 1), 0);
    EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00 2:银行卡:1:100.00/0.00");
    // The one row still marked is 现金; a move for an unknown name must not clear it.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM SettleAcct WHERE IsSend = 1"), 1);
    EXPECT_TRUE(msg.IsEmpty());
}

// Each row's new balance comes from that row: 100 becomes 110 and 40 becomes 50. Reading one
// balance and writing it to both rows would give 110 twice.
TEST_P(LegacyAccounts, AccountsOfOneNameEachMoveFromTheirOwnBalance)
{
    AddSettleAcct(db(), {.name = u"工行", .type = 1, .initAmount = 100});
    AddSettleAcct(db(), {.name = u"工行", .type = 2, .initAmount = 40});
    EXPECT_EQ(acc.UpdateBaseAccount(db(), u"工行", -10, msg, 1), 0);
    EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00 2:工行:1:100.00/110.00 3:工行:2:40.00/50.00");
}

// With the table renamed away, each call must give its own failure value, and these differ: 0, -1,
// 1 or 2. The flag logged tells whether the error also reaches msg and the log. The 7 is made up
// by the lambdas here to stand for a null query.
TEST_P(LegacyAccounts, DatabaseErrorsAnswerEachMembersFailureValue)
{
    store.Exec(u"ALTER TABLE SettleAcct RENAME TO SettleAcctGone");
    const char* const noTable = "no such table: SettleAcct";
    struct Case {
        const char* member;
        std::function<int()> call;
        int answer;
        bool logged;
    };
    const Case cases[] = {
        {"IsAccExist", [&] { return acc.IsAccExist(db(), u"现金", 1, msg); }, 0, true},
        {"IsExistByAcNAme", [&] { return acc.IsExistByAcNAme(db(), u"现金", msg); }, -1, true},
        {"InsertLIstData", [&] { return acc.InsertLIstData(db(), 1, u"新账户", u"", u"", u"0", msg); }, 1, true},
        {"UpdateBaseAccount", [&] { return acc.UpdateBaseAccount(db(), u"现金", 5, msg, 1); }, 1, true},
        {"UpdateBaseData", [&] { return acc.UpdateBaseData(db(), 1, u"1", u"现金", u"", u"", u"5", msg, 1); }, 1, true},
        {"UpdateAccountData", [&] { return acc.UpdateAccountData(db(), u"现金", 5, msg, 0); }, 2, true},
        // The checks fail closed and silently: a built-in account, an account in use.
        {"ISSysItem", [&] { return acc.ISSysItem(db(), 5); }, 0, false},
        {"DeleteBaseData", [&] { return acc.DeleteBaseData(db(), u"5", msg); }, 2, false},
        {"GetBaseData", [&] { return acc.GetBaseData(db(), msg).isNull() ? 7 : 0; }, 7, true},
        {"GetBaseDataByName", [&] { return acc.GetBaseDataByName(db(), u"现金", msg).isNull() ? 7 : 0; }, 7, true},
        {"GetBaseDataByAccID", [&] { return acc.GetBaseDataByAccID(db(), 1, msg).isNull() ? 7 : 0; }, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The marker text and the emptied log tie what is found afterwards to this one call, and
        // show a silent failure by leaving "before" in place.
        msg = u"before";
        log.Forget();
        EXPECT_EQ(c.call(), c.answer);
        if (c.logged) {
            EXPECT_NE(Utf8(msg).find(noTable), std::string::npos) << Utf8(msg);
            ASSERT_FALSE(log.Lines().empty());
            EXPECT_NE(log.All().find(noTable), std::string::npos) << log.All();
        } else {
            EXPECT_EQ(Utf8(msg), "before");
            EXPECT_TRUE(log.Lines().empty()) << log.All();
        }
    }

    // The use check reads the bills and the journal; its last table missing reads as "in use".
    store.Exec(u"ALTER TABLE SaleOrderBills RENAME TO SaleOrderBillsGone");
    log.Forget();
    // 现金 has no bills or entries here and would otherwise answer 1, so the 0 comes from the failed
    // read.
    EXPECT_EQ(acc.CheckAccUse(db(), u"现金"), 0);
    EXPECT_TRUE(log.Lines().empty()) << log.All();

    msg.Empty();
    EXPECT_TRUE(acc.GetAccDateForList(db(), u"现", msg).isNull());
    // rfind from position 0 tests that msg starts with this text; msg was emptied first so that
    // nothing older stands before it.
    EXPECT_EQ(Utf8(msg).rfind("执行查询往来单位资资料时SQL报错,sql:", 0), 0u) << Utf8(msg);
    EXPECT_NE(Utf8(msg).find(noTable), std::string::npos);
    EXPECT_TRUE(boxes.texts().empty());
}

// The change and creation tests share this fixture and have no instantiation of their own. Linked
// into one program with this one, they get their parameters here; a second instantiation would run
// each test again.
INSTANTIATE_TEST_SUITE_P(Both, LegacyAccounts, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test

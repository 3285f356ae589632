// Settlement accounts: changing one (with the rename and the new opening entry)
// and deleting one (with its opening entry), each as one unit.
#include "AccountsFixture.h"

#include <Golden.h>

#include <MVBLL/SysBLL.h>

#include <vector>

namespace oxa::test {
namespace {

const std::vector<CString> kTables = {u"SettleAcct", u"Account",  u"AccountMonth", u"SaleBills",
                                      u"PurBills",   u"SaleOrderBills", u"UpLoadList", u"OperateData"};

TEST_P(LegacyAccounts, ChangingAccountSevenMovesItsOpeningBalanceAndRenamesItsRecords)
{
    LoadGolden(db(), "money/account_seven.golden");
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    ASSERT_EQ(acc.UpdateBaseData(db(), 7, u"2", u"新卡", u"工商银行", u"6222,01", u"300", msg, 1), 0) << Utf8(msg);
    EXPECT_TRUE(MatchesGolden(db(), "money/account_seven_changed.golden"));
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_P(LegacyAccounts, WithoutTheCascadeOnlyTheAccountChanges)
{
    LoadGolden(db(), "money/account_seven.golden");
    const std::string before = DumpGolden(db(), {u"Account", u"AccountMonth", u"SaleBills", u"PurBills", u"UpLoadList"});
    ASSERT_EQ(acc.UpdateBaseData(db(), 7, u"1", u"新卡", u"", u"", u"300", msg, 0), 0);
    EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00 7:新卡:1:240.00/300.00 8:备用金:1:20.00/20.00");
    EXPECT_TRUE(MatchesGoldenText(db(), before, "before the change"));

    // An account number with no account changes nothing and renames nothing.
    const std::string all = DumpGolden(db(), kTables);
    EXPECT_EQ(acc.UpdateBaseData(db(), 42, u"1", u"备用金", u"", u"", u"5", msg, 1), 0);
    EXPECT_TRUE(MatchesGoldenText(db(), all, "before the change of a missing account"));
}

TEST_P(LegacyAccounts, AChangedBalanceMovesTheOpeningInWholeCents)
{
    // A balance that drifted below a cent (a widened float), set again as typed: the opening stays at nothing.
    const long long id = AddSettleAcct(db(), {.name = u"备用金"});
    store.Exec(u"UPDATE SettleAcct SET InitAmount = '0.00000000', CurAmount = '104.10000038' WHERE SettleAcctName = "
               u"'备用金'");
    ASSERT_EQ(acc.UpdateBaseData(db(), static_cast<int>(id), u"1", u"备用金", u"", u"", u"104.1", msg, 0), 0);
    EXPECT_EQ(Text(u"SELECT printf('%.8f', InitAmount) || '/' || printf('%.8f', CurAmount) FROM SettleAcct "
                   u"WHERE SettleAcctName = '备用金'"),
              "0.00000000/104.10000000");
    // A typed amount is taken at its cents, halves away from zero.
    ASSERT_EQ(acc.UpdateBaseData(db(), static_cast<int>(id), u"1", u"备用金", u"", u"", u"2.675", msg, 0), 0);
    EXPECT_EQ(Text(u"SELECT printf('%.8f', InitAmount) || '/' || printf('%.8f', CurAmount) FROM SettleAcct "
                   u"WHERE SettleAcctName = '备用金'"),
              "-101.42000000/2.68000000");
}

TEST_P(LegacyAccounts, ChangingByNameSetsBothBalancesAndWarns)
{
    LoadGolden(db(), "money/account_seven.golden");
    ASSERT_EQ(acc.UpdateBaseData(db(), -1, u"1", u"旧卡", u"农行", u"6228", u"300", msg, 1), 0) << Utf8(msg);
    EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00 7:旧卡:1:300.00/300.00 8:备用金:1:20.00/20.00");
    EXPECT_EQ(OpeningEntries(), "8:备用金:2024-01-06:账户操作:收入:20.00/0.00:备用金操作 "
                                "7:旧卡:2024-01-05:账户操作:收入:300.00/0.00:旧卡操作");
    // Records are renamed by account number, which a change by name does not have.
    EXPECT_EQ(boxes.texts(), std::vector<CString>{u"SQLERROR 004004004702"});
}

TEST_P(LegacyAccounts, AFailedChangeLeavesEverythingAsItWas)
{
    LoadGolden(db(), "money/account_seven.golden");
    const std::string before = DumpGolden(db(), kTables);
    struct Case {
        const char16_t* table;
        WriteKind kind;
        std::vector<CString> boxTexts;
    };
    const Case cases[] = {
        {u"PurBills", WriteKind::Update, {}},                          // the rename
        {u"Account", WriteKind::Delete, {u"SQLERROR 004004004702"}},   // the old opening entry
        {u"Account", WriteKind::Insert, {u"SQLERROR 004004004702"}},   // the new one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table));
        MessageAnswerer answered;
        store.FailNthWrite(c.table, 1, c.kind);
        EXPECT_EQ(acc.UpdateBaseData(db(), 7, u"1", u"新卡", u"", u"", u"300", msg, 1), 1);
        store.ClearPlantedFailures();
        EXPECT_EQ(answered.texts(), c.boxTexts);
        EXPECT_TRUE(MatchesGoldenText(db(), before, "before the change"));
    }
}

TEST_P(LegacyAccounts, ReplacingTheOpeningEntryKeepsItsDate)
{
    LoadGolden(db(), "money/account_seven.golden");
    ASSERT_EQ(acc.UpdateAccountData(db(), u"旧卡", 75.5, msg, 0), 0) << Utf8(msg);
    EXPECT_EQ(OpeningEntries(), "8:备用金:2024-01-06:账户操作:收入:20.00/0.00:备用金操作 "
                                "7:旧卡:2024-01-05:账户操作:收入:75.50/0.00:旧卡操作");
    // Flag 0: no balance or month sum moves.
    EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00 7:旧卡:1:100.00/160.00 8:备用金:1:20.00/20.00");
    EXPECT_EQ(Text(u"SELECT printf('%.2f', Balance) FROM AccountMonth"), "60.00");

    // The preset cash account has no opening entry: it gets one, dated today.
    ASSERT_EQ(acc.UpdateAccountData(db(), u"现金", 10, msg, 0), 0) << Utf8(msg);
    EXPECT_EQ(Text(u"SELECT AccountDate || ':' || printf('%.2f', InAmount) FROM Account WHERE ProjectType = 4 AND "
                   u"SettleAcctID = 1"),
              Utf8(CSysBLL().GetTimeNowShort()) + ":10.00");

    EXPECT_EQ(acc.UpdateAccountData(db(), u"没有的账户", 10, msg, 0), 2);
}

TEST_P(LegacyAccounts, DeletingAnAccountTakesItsOpeningEntryAlong)
{
    LoadGolden(db(), "money/account_seven.golden");
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    ASSERT_EQ(acc.DeleteBaseData(db(), u"7", msg), 0) << Utf8(msg);
    EXPECT_TRUE(MatchesGolden(db(), "money/account_seven_deleted.golden"));
}

TEST_P(LegacyAccounts, BuiltInAndMissingAccountsAreNotDeleted)
{
    LoadGolden(db(), "money/account_seven.golden");
    const std::string before = DumpGolden(db(), kTables);
    struct Case {
        const char16_t* id;
        int answer;
    };
    const Case cases[] = {
        {u"1", 2},   // 现金, built in
        {u"99", 0},  // no such account: nothing to delete, nothing queued
        {u"abc", 0}, // reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.id));
        EXPECT_EQ(acc.DeleteBaseData(db(), c.id, msg), c.answer);
        EXPECT_TRUE(MatchesGoldenText(db(), before, "before the deletion"));
    }
}

TEST_P(LegacyAccounts, AFailedDeletionLeavesTheAccountAndItsEntry)
{
    LoadGolden(db(), "money/account_seven.golden");
    const std::string before = DumpGolden(db(), kTables);
    for (const char16_t* table : {u"Account", u"SettleAcct"}) {
        SCOPED_TRACE(Utf8(table));
        store.FailNthWrite(table, 1, WriteKind::Delete);
        EXPECT_EQ(acc.DeleteBaseData(db(), u"7", msg), 1);
        store.ClearPlantedFailures();
        EXPECT_TRUE(MatchesGoldenText(db(), before, "before the deletion"));
    }
}

} // namespace
} // namespace oxa::test

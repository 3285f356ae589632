// Settlement accounts: creating one with its opening entry and month row, as one unit.
#include "AccountsFixture.h"

#include <MVBLL/SysBLL.h>

#include <vector>

namespace oxa::test {
namespace {

TEST_P(LegacyAccounts, CreationRefusesEmptyAndTakenNames)
{
    struct Case {
        const char16_t* name;
        const char* message;
    };
    const Case cases[] = {
        {u"", "before"},
        {u"   ", "before"},                 // blank once cleaned
        {u"现金", "已经存在,请确认!"},
        {u" 现金 ", "已经存在,请确认!"},     // the cleaned name is the one checked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        msg = u"before";
        EXPECT_EQ(acc.InsertLIstData(db(), 1, c.name, u"", u"", u"100", msg), 1);
        EXPECT_EQ(Utf8(msg), c.message);
    }
    EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Account") + store.Scalar(u"SELECT COUNT(*) FROM AccountMonth"), 0);

    // A name taken only by an account of another kind is created beside it, as kind 1.
    AddSettleAcct(db(), {.name = u"工行", .type = 2, .initAmount = 5});
    msg.Empty();
    ASSERT_EQ(acc.InsertLIstData(db(), 2, u"工行", u"", u"", u"0", msg), 0) << Utf8(msg);
    EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00 2:工行:2:5.00/5.00 3:工行:1:0.00/0.00");
    // Its opening entry is booked on the new account's own number.
    EXPECT_EQ(OpeningEntries().rfind("3:工行:", 0), 0u) << OpeningEntries();
}

TEST_P(LegacyAccounts, CreationWritesTheAccountItsOpeningEntryAndItsMonthRow)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    ASSERT_EQ(acc.InsertLIstData(db(), 5, u"招商银行", u" 招商,银行 ", u"6225,0001", u"1200.5", msg), 0) << Utf8(msg);
    CSysBLL sys;
    const std::string today = Utf8(sys.GetTimeNowShort());
    CString initials;
    CString name = u"招商银行";
    sys.GetFirstPY(name, initials);

    // The kind given is not used; the bank name is cleaned, the bank number is not.
    EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00 2:招商银行:1:1200.50/1200.50");
    EXPECT_EQ(Text(u"SELECT SearchCode || '|' || BankName || '|' || BankNo || '|' || IsDisable || IsDelete || IsSystem "
                   u"|| UserID || '|' || (CreateDate = LastUpdateDate) || length(CreateDate) FROM SettleAcct "
                   u"WHERE SettleAcctID = 2"),
              Utf8(initials) + "|招商，银行|6225,0001|0000|119");
    EXPECT_EQ(OpeningEntries(), "2:招商银行:" + today + ":账户操作:收入:1200.50/0.00:招商银行操作");
    EXPECT_EQ(Text(u"SELECT AccountCode || '|' || IFNULL(CompanyName, '') || '|' || IsSystem FROM Account"), "||0");
    // The month row exists and holds nothing: the opening balance is not a month's flow.
    EXPECT_EQ(Text(u"SELECT Month || '|' || SettleAcctName || '|' || SettleAcctID || '|' || printf('%.2f', InAmount) "
                   u"|| printf('/%.2f', OutAmount) || printf('/%.2f', Balance) FROM AccountMonth"),
              today + "|招商银行|2|0.00/0.00/0.00");
    EXPECT_NE(Journaled().find("SettleAcct:SettleAcctID:2:A"), std::string::npos) << Journaled();
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_P(LegacyAccounts, AnOpeningTextThatIsNoNumberOpensAtItsLeadingNumber)
{
    struct Case {
        const char16_t* name;
        const char16_t* opening;
        const char* balances;
    };
    const Case cases[] = {
        {u"甲", u"abc", "0.00/0.00"},
        {u"乙", u"", "0.00/0.00"},
        {u"丙", u"12.5元", "12.50/12.50"},
        {u"丁", u" 8 ", "8.00/8.00"},
        {u"戊", u"-30", "-30.00/-30.00"},
        {u"己", u"1,000", "1.00/1.00"}, // the comma is cleaned away first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        ASSERT_EQ(acc.InsertLIstData(db(), 1, c.name, u"", u"", c.opening, msg), 0) << Utf8(msg);
        CString sql;
        sql.Format(u"SELECT printf('%%.2f', InitAmount) || '/' || printf('%%.2f', CurAmount) FROM SettleAcct "
                   u"WHERE SettleAcctName = '%s'",
                   c.name);
        EXPECT_EQ(Text(sql), c.balances);
        sql.Format(u"SELECT printf('%%.2f/%%.2f', InAmount, InAmount) FROM Account WHERE ProjectType = 4 AND "
                   u"SettleAcctName = '%s'",
                   c.name);
        EXPECT_EQ(Text(sql), c.balances);
    }
}

TEST_P(LegacyAccounts, AFailedCreationLeavesNothingBehind)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    struct Case {
        const char16_t* table;
        int answer;
        std::vector<CString> boxTexts;
    };
    const Case cases[] = {
        {u"Account", -1, {u"SQLERROR 004004004701"}}, // the opening entry
        {u"AccountMonth", 1, {}},                     // the month row
        {u"SettleAcct", 1, {}},                       // the account itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table));
        MessageAnswerer answered;
        store.FailNthWrite(c.table, 1, WriteKind::Insert);
        EXPECT_EQ(acc.InsertLIstData(db(), 1, u"银行卡", u"", u"", u"50", msg), c.answer);
        store.ClearPlantedFailures();
        EXPECT_EQ(answered.texts(), c.boxTexts);
        EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00");
        EXPECT_EQ(store.Scalar(u"SELECT (SELECT COUNT(*) FROM Account) + (SELECT COUNT(*) FROM AccountMonth) + "
                               u"(SELECT COUNT(*) FROM OperateData) + (SELECT COUNT(*) FROM Project WHERE ProjectID > 4)"),
                  0);
    }
    // Retried, it goes through.
    EXPECT_EQ(acc.InsertLIstData(db(), 1, u"银行卡", u"", u"", u"50", msg), 0);
    EXPECT_EQ(Accounts(), "1:现金:1:0.00/0.00 2:银行卡:1:50.00/50.00");
}

} // namespace
} // namespace oxa::test

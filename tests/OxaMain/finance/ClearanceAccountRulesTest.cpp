// The settlement accounts page's plain rules: balances as typed, the fixed names
// and their rows, the order of a save's refusals, when a name is looked up, the
// search keyword, the total and the printed rows.
#include "finance/ClearanceAccountRules.h"
#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace clearanceaccount;

// Test messages and traces take narrow text, so the wide names are turned into UTF-8 for them.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Currency signs and commas are dropped wherever the cases have them, and the minus may stand
// before or after the sign. What remains must be a plain decimal number: no exponent, no hex, no
// inner space, one point at most.
TEST(ClearanceAccountRules, BalancesAreReadWithoutSignsAndSeparatorsOrRefused)
{
    const struct {
        const char16_t* typed;
        bool read;
        double value;
    } cases[] = {
        {u"0.00", true, 0},
        {u"￥1,234.50", true, 1234.5},
        {u"$1,000", true, 1000},
        {u"€5.5", true, 5.5},
        {u"-￥12.30", true, -12.3},
        {u"￥-12.30", true, -12.3},
        {u"  88.8  ", true, 88.8},
        {u"12.", true, 12},
        {u".5", true, 0.5},
        {u"1234.567", true, 1234.57}, // rounded to the money's two places
        {u"9999999999.99", true, 9999999999.99},
        // no number once the signs go: refused, never a 0 that wipes the balance
        {u"", false, 0},
        {u"￥", false, 0},
        {u"abc", false, 0},
        {u"12abc", false, 0},
        {u"1 234.50", false, 0},
        {u"1.2.3", false, 0},
        {u"-", false, 0},
        {u".", false, 0},
        {u"1e5", false, 0},
        {u"0x10", false, 0},
        {u"inf", false, 0},
        {u"--5", false, 0},
        {u"5-", false, 0},
    };
    for (const auto& c : cases) {
        // No case has -777 as its value, so it shows whether ReadBalance wrote to its output. A
        // caller may rely on the old value surviving a refusal.
        double value = -777;
        EXPECT_EQ(ReadBalance(c.typed, u"", 2, value), c.read) << U8(c.typed);
        if (c.read)
            EXPECT_DOUBLE_EQ(value, c.value) << U8(c.typed);
        else
            EXPECT_DOUBLE_EQ(value, -777) << "a refused text leaves the value alone: " << U8(c.typed);
    }
    // The system's own symbol goes too, whatever its length.
    double value = 0;
    // With "HK$" passed as the symbol, the text comes down to 1200.00. Without it just the dollar
    // sign and the comma go, and "HK1200.00" is no number.
    EXPECT_TRUE(ReadBalance(u"HK$1,200.00", u"HK$", 2, value));
    EXPECT_DOUBLE_EQ(value, 1200);
    EXPECT_FALSE(ReadBalance(u"HK$1,200.00", u"", 2, value)) << "the letters stay without the symbol";
}

// Three groups: the default accounts can be changed but not deleted, the card terminals neither,
// and any other name both.
TEST(ClearanceAccountRules, FixedNamesDecideTheRowsButtons)
{
    // The last four names differ from a fixed one by a trailing space, a longer text or the letter
    // case, and so count as ordinary accounts. A looser comparison would take buttons away from
    // accounts users made themselves.
    const struct {
        const char16_t* name;
        bool isDefault, isTerminal, canDelete, canChange;
    } cases[] = {
        {u"现金", true, false, false, true},
        {u"银行存款", true, false, false, true},
        {u"POS收银账户", true, false, false, true},
        {u"微信", true, false, false, true},
        {u"支付宝", true, false, false, true},
        {u"拉卡拉", false, true, false, false},
        {u"杰博实", false, true, false, false},
        {u"新大陆", false, true, false, false},
        {u"工商银行", false, false, true, true},
        // by the exact name only
        {u"现金 ", false, false, true, true},
        {u"微信支付", false, false, true, true},
        {u"拉卡拉2", false, false, true, true},
        {u"pos收银账户", false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.name));
        EXPECT_EQ(IsDefaultAccountName(c.name), c.isDefault);
        EXPECT_EQ(IsCardTerminalName(c.name), c.isTerminal);
        const RowButtons buttons = ButtonsOfName(c.name);
        EXPECT_EQ(buttons.bDelete, c.canDelete);
        EXPECT_EQ(buttons.bChange, c.canChange);
    }
}

// Several inputs are wrong in two ways, so the error returned shows which check comes first: the
// name, then the two bank fields as a pair, then the balance.
TEST(ClearanceAccountRules, SaveRefusalsComeInTheirOrder)
{
    // An input lists name, bank name, bank account and balance. {工行卡, 工商银行, "", abc} lacks the
    // account number and has a bad balance, and must be refused for the number.
    const struct {
        PanelInput input;
        InputError error;
    } cases[] = {
        {{u"", u"", u"", u"0.00"}, InputError::EmptyName},
        {{u"   ", u"工行", u"", u"abc"}, InputError::EmptyName}, // spaces alone are no name, checked first
        {{u"工行卡", u"工商银行", u"", u"abc"}, InputError::BankCodeMissing},
        {{u"工行卡", u"", u"6222", u"abc"}, InputError::BankNameMissing},
        {{u"工行卡", u"", u"", u"abc"}, InputError::BadBalance},
        {{u"工行卡", u"工商银行", u"6222", u"1 0"}, InputError::BadBalance},
        {{u"工行卡", u"", u"", u"0.00"}, InputError::None}, // both bank fields empty: a cash-like account
        {{u"工行卡", u"工商银行", u"6222", u"￥1,234.50"}, InputError::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            U8(c.input.strName + u"|" + c.input.strBankName + u"|" + c.input.strBankCode + u"|" + c.input.strBalance));
        EXPECT_EQ(FirstInputError(c.input, u""), c.error);
    }
    EXPECT_EQ(InputErrorText(InputError::EmptyName), CString(u"请输入账户名称"));
    EXPECT_EQ(InputErrorText(InputError::BankCodeMissing), CString(u"银行名称非空，请输入银行账号"));
    EXPECT_EQ(InputErrorText(InputError::BankNameMissing), CString(u"银行账号非空，请输入银行名称"));
    EXPECT_EQ(InputErrorText(InputError::BadBalance), CString(u"请输入正确的当前余额"));
    // No error has an empty text, so the text alone tells whether there is something to show.
    EXPECT_EQ(InputErrorText(InputError::None), CString());
}

TEST(ClearanceAccountRules, NamesAreCheckedWithoutSpacesAndLookedUpOnlyWhenNewOrRenamed)
{
    // Spaces inside the name go as well as those around it, so " 现 金 " can't pass as a name
    // different from 现金.
    EXPECT_EQ(NameForChecks(u" 现 金 "), CString(u"现金"));
    EXPECT_EQ(NameForChecks(u"工行　卡"), CString(u"工行　卡")) << "only U+0020 goes";
    EXPECT_EQ(NameTakenText(u"现金"), CString(u"现金 结算账户已经存在，请输入其他账户名称"));

    // The arguments are whether an existing account is edited, the typed name after NameForChecks,
    // and the name as stored.
    EXPECT_TRUE(NeedsExistenceCheck(false, u"现金", u"现金")) << "a new account always";
    EXPECT_FALSE(NeedsExistenceCheck(true, u"工行卡", u"工行卡")) << "its own name unchanged";
    EXPECT_TRUE(NeedsExistenceCheck(true, u"工行卡2", u"工行卡"));
    // The typed name has lost its spaces but the stored one is compared as it is. 工行卡 differs from
    // 工行 卡, so even an untouched name counts as renamed here.
    EXPECT_TRUE(NeedsExistenceCheck(true, u"工行卡", u"工行 卡")) << "a stored name with spaces is looked up";
}

TEST(ClearanceAccountRules, SearchKeywordTreatsTheHintAsEmpty)
{
    const CString hint = u"请输入账户名称关键字查询";
    // The box shows its hint as ordinary text, so a text equal to the whole hint has to mean that
    // nothing was typed.
    EXPECT_EQ(SearchKeyword(hint, hint), CString());
    EXPECT_EQ(SearchKeyword(u"", hint), CString());
    EXPECT_EQ(SearchKeyword(u" 银行 ", hint), CString(u"银行"));
    EXPECT_EQ(SearchKeyword(u"请输入", hint), CString(u"请输入")) << "part of the hint is typed text";

    // Latin letters match in either case, unlike the fixed names above, which are compared
    // exactly. An empty keyword is held by any name, and a keyword longer than the name by none.
    const struct {
        const char16_t* name;
        const char16_t* keyword;
        bool holds;
    } cases[] = {
        {u"工商银行卡", u"银行", true}, {u"工商银行卡", u"", true},       {u"现金", u"银行", false},
        {u"POS收银账户", u"pos", true}, {u"POS收银账户", u"Pos收", true}, {u"微信", u"微信支付", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameHoldsKeyword(c.name, c.keyword), c.holds) << U8(c.name) << " / " << U8(c.keyword);

    std::vector<Account> accounts(4);
    accounts[0].strName = u"现金";
    accounts[1].strName = u"建设银行";
    accounts[2].strName = u"微信";
    accounts[3].strName = u"工商银行";
    // Filters without sorting: the matches at index 1 and 3 come out as 0 and 1. An empty keyword,
    // as the hint gives, keeps all four.
    const std::vector<Account> shown = AccountsShown(accounts, u"银行");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].strName, CString(u"建设银行")) << "in their order";
    EXPECT_EQ(shown[1].strName, CString(u"工商银行"));
    EXPECT_EQ(AccountsShown(accounts, u"").size(), 4u);
}

TEST(ClearanceAccountRules, AccountsOfAReplyAreReadByColumnName)
{
    // A reply names its columns once in "flds", and each entry of "rows" is an array in that same
    // order.
    Json::Value reply;
    // The columns in another order than asked: read by name.
    for (const char* name : {"name", "id", "cur_amt", "bank_name", "bank_code", "init_amt", "is_sys"})
        reply["flds"].append(name);
    // The cells must follow the order of the names above. Name comes before id here, so reading by
    // fixed position would take 工行卡 for the id.
    Json::Value row;
    // Texts come as the reply carries them, in code page 936.
    for (const Json::Value& cell : {Json::Value(CMVGetJsonData::ToJsonString(u"工行卡")), Json::Value(7),
                                    Json::Value(-12.5), Json::Value(CMVGetJsonData::ToJsonString(u"工商银行")),
                                    Json::Value("6222"), Json::Value(100.25), Json::Value(0)})
        row.append(cell);
    reply["rows"].append(row);
    const std::vector<Account> accounts = AccountsOfReply(reply);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].nId, 7);
    EXPECT_EQ(accounts[0].strName, CString(u"工行卡"));
    EXPECT_EQ(accounts[0].strBankName, CString(u"工商银行"));
    EXPECT_EQ(accounts[0].strBankCode, CString(u"6222"));
    EXPECT_DOUBLE_EQ(accounts[0].dCurAmt, -12.5);
    EXPECT_DOUBLE_EQ(accounts[0].dInitAmt, 100.25);
    // A null reply has neither columns nor rows and must give an empty list instead of failing.
    EXPECT_TRUE(AccountsOfReply(Json::Value()).empty());
}

TEST(ClearanceAccountRules, TotalAndPrintedRows)
{
    // Ten times 0.1 is no exact 1 in binary; the total is the money's.
    EXPECT_DOUBLE_EQ(TotalOfBalances(std::vector<double>(10, 0.1)), 1.0);
    // A negative balance lowers the total: 1234.5 - 34.5 + 0 = 1200.
    EXPECT_DOUBLE_EQ(TotalOfBalances({1234.5, -34.5, 0}), 1200);
    EXPECT_DOUBLE_EQ(TotalOfBalances({}), 0);

    // The fields are name, bank name, bank account and balance. The first account has no bank, the
    // second is overdrawn.
    const std::vector<PrintedAccount> rows = {{u"现金", u"", u"", 64.1}, {u"工行卡", u"工商银行", u"6222", -12.5}};
    for (bool symbol : {false, true}) {
        SCOPED_TRACE(symbol);
        // A new map for each pass, otherwise the keys of the first pass would still be there to
        // satisfy the second.
        PrintVariableMap vars;
        EXPECT_EQ(PutPrintedAccounts(vars, rows, symbol, u"%.02f"), 2);
        const CString money = symbol ? u"varMoneyfloat" : u"varchar";
        EXPECT_EQ(vars[u"1|RowNo"], CString(u"1|varchar"));
        EXPECT_EQ(vars[u"1|SettleAcctName"], CString(u"现金|varchar"));
        // An empty field is still put into the map, as an empty text with its type, so the
        // template finds the variable in every row.
        EXPECT_EQ(vars[u"1|BankName"], CString(u"|varchar"));
        // "%.02f" turns 64.1 into 64.10. The flag changes just the type, varMoneyfloat or varchar,
        // and never the digits.
        EXPECT_EQ(vars[u"1|CurAmount"], u"64.10|" + money);
        EXPECT_EQ(vars[u"2|RowNo"], CString(u"2|varchar"));
        EXPECT_EQ(vars[u"2|SettleAcctName"], CString(u"工行卡|varchar"));
        EXPECT_EQ(vars[u"2|BankName"], CString(u"工商银行|varchar"));
        EXPECT_EQ(vars[u"2|BankNo"], CString(u"6222|varchar"));
        EXPECT_EQ(vars[u"2|CurAmount"], u"-12.50|" + money);
        // Asked with count, because operator[] would insert the missing key and so create the very
        // row that must not exist.
        EXPECT_EQ(vars.count(u"3|RowNo"), 0u);
    }
    PrintVariableMap none;
    // Without accounts the returned count is 0 and the map stays untouched, even with the symbol
    // on.
    EXPECT_EQ(PutPrintedAccounts(none, {}, true, u"%.02f"), 0);
    EXPECT_TRUE(none.empty());
}

} // namespace

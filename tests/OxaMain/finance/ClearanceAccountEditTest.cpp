// The settlement accounts page's edit panel on a real store: the refusals and
// where they point, an account added, a balance changed and the store holding
// it, the default and card-terminal accounts, balances as typed, a failed write
// or look-up keeping what was typed, deleting (also after a search), cancelling.
#include "ClearanceAccountRig.h"
#include "WindowShots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

using D = CDlgClearanceAccount;

class ClearanceAccountEdit : public ClearanceAccountRig {
  protected:
    // The balloon's text, where it points and which field has the focus.
    void ExpectRefused(const char16_t* balloon, int field)
    {
        EXPECT_EQ(Balloon(), CString(balloon));
        EXPECT_EQ(::GetFocus(), GetDlgItem(dlg->m_hWnd, field));
    }
    // The panel's four typed fields.
    std::vector<CString> Panel() const
    {
        return {ItemText(D::IDC_NAME), ItemText(D::IDC_BANK_NAME), ItemText(D::IDC_BANK_CODE),
                ItemText(D::IDC_BALANCE)};
    }
};

TEST_F(ClearanceAccountEdit, RefusalsComeFirstThenTheAccountIsAdded)
{
    Open();
    Click(D::IDC_NEW);
    ASSERT_TRUE(dlg->m_bPanelOpen);
    EXPECT_FALSE(Enabled(D::IDC_NEW));
    EXPECT_TRUE(Visible(D::IDC_NAME));
    EXPECT_EQ(ItemText(D::IDC_BALANCE), CString(u"0.00"));
    EXPECT_EQ(ItemText(D::IDC_INIT_AMOUNT), CString(u"0.00"));
    EXPECT_FALSE(Enabled(D::IDC_INIT_AMOUNT));

    const struct {
        const char16_t *name, *bankName, *bankCode;
        const char16_t* balloon;
        int field;
    } refusals[] = {
        {u"", u"", u"", u"请输入账户名称", D::IDC_NAME},
        {u"   ", u"", u"", u"请输入账户名称", D::IDC_NAME},
        {u"工行 卡", u"工商银行", u"", u"银行名称非空，请输入银行账号", D::IDC_BANK_CODE},
        {u"工行 卡", u"", u"6222", u"银行账号非空，请输入银行名称", D::IDC_BANK_NAME},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(Utf8(r.balloon));
        Type(D::IDC_NAME, r.name);
        Type(D::IDC_BANK_NAME, r.bankName);
        Type(D::IDC_BANK_CODE, r.bankCode);
        Save();
        ExpectRefused(r.balloon, r.field);
        EXPECT_TRUE(Sent().empty()) << "nothing is asked of the store";
        EXPECT_EQ(ItemText(D::IDC_NAME), CString(r.name)) << "the panel keeps what was typed";
    }

    // 现金 with spaces around and inside it is 现金 once they go: the default account has it.
    Type(D::IDC_NAME, u" 现 金 ");
    Type(D::IDC_BANK_NAME, u"");
    Type(D::IDC_BANK_CODE, u"");
    Save();
    ExpectRefused(u"现金 结算账户已经存在，请输入其他账户名称", D::IDC_NAME);
    EXPECT_EQ(Sent(), std::vector<std::string>{"rec.r"});
    EXPECT_EQ(recorder->Request("rec.r")["name"].asString(), "现金");
    SaveShot(dlg->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("accounts/name-taken"));

    // Checked without its inner space, saved with it.
    NewFilled(u"工行 卡", u"工商银行", u"6222021234567890123", u"1234.5");
    Save();
    EXPECT_EQ(Balloon(), CString());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "acct.i", "acct.q"}));
    EXPECT_EQ(recorder->Request("rec.r")["name"].asString(), "工行卡");
    const Json::Value added = recorder->Request("acct.i");
    EXPECT_EQ(added["name"].asString(), "工行 卡");
    EXPECT_EQ(added["bank_name"].asString(), "工商银行");
    EXPECT_EQ(added["bank_code"].asString(), "6222021234567890123");
    EXPECT_DOUBLE_EQ(added["cur_amt"].asDouble(), 1234.5);
    EXPECT_FALSE(added["pinyin"].asString().empty());

    const clearanceaccount::Account stored = Stored(u"工行 卡");
    ASSERT_GT(stored.nId, 0);
    EXPECT_DOUBLE_EQ(stored.dCurAmt, 1234.5);
    EXPECT_EQ(stored.strBankCode, CString(u"6222021234567890123"));
    const long row = RowOf(u"工行 卡");
    ASSERT_GT(row, 0) << "the list was reloaded";
    EXPECT_DOUBLE_EQ(CellNumber(grid, D::kColBalance, row), 1234.5);
    // After a new account the panel stays open and empty for the next one.
    EXPECT_TRUE(dlg->m_bPanelOpen);
    EXPECT_FALSE(Enabled(D::IDC_NEW));
    EXPECT_EQ(Panel(), (std::vector<CString>{u"", u"", u"", u"0.00"}));
    EXPECT_EQ(::GetFocus(), GetDlgItem(dlg->m_hWnd, D::IDC_NAME));
}

TEST_F(ClearanceAccountEdit, BalancesAreSavedAsTypedOrRefused)
{
    Open();
    const struct {
        const char16_t* name;
        const char16_t* typed;
        bool saved;
        double value;
    } cases[] = {
        {u"甲卡", u"￥1,234.50", true, 1234.5}, {u"乙卡", u"-$2,000", true, -2000}, {u"丙卡", u"abc", false, 0},
        {u"丁卡", u"1 234.50", false, 0},       {u"戊卡", u"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        Click(D::IDC_CANCEL_EDIT);
        NewFilled(c.name, u"", u"", c.typed);
        Save();
        if (c.saved) {
            EXPECT_EQ(Balloon(), CString());
            EXPECT_DOUBLE_EQ(Stored(c.name).dCurAmt, c.value);
            EXPECT_DOUBLE_EQ(CellNumber(grid, D::kColBalance, RowOf(c.name)), c.value);
        } else {
            ExpectRefused(u"请输入正确的当前余额", D::IDC_BALANCE);
            EXPECT_TRUE(Sent().empty()) << "neither looked up nor written";
            EXPECT_EQ(Stored(c.name).nId, 0);
            EXPECT_EQ(Panel(), (std::vector<CString>{c.name, u"", u"", c.typed}));
        }
    }
}

TEST_F(ClearanceAccountEdit, AChangedBalanceIsStoredAndTheNameIsNotLookedUpAgain)
{
    const int card = MakeAccount(u"工行卡", 100, u"工商银行", u"6222");
    Open();
    const long row = RowOf(u"工行卡");
    ASSERT_GT(row, 0);
    PressButton(D::kColChange, row);
    ASSERT_TRUE(dlg->m_bPanelOpen);
    EXPECT_TRUE(dlg->m_bExisting);
    EXPECT_EQ(dlg->m_nEditId, card);
    EXPECT_EQ(Panel(), (std::vector<CString>{u"工行卡", u"工商银行", u"6222", u"100.00"}));
    EXPECT_EQ(ItemText(D::IDC_INIT_AMOUNT), CString(u"100.00"));
    EXPECT_TRUE(Enabled(D::IDC_NAME));
    EXPECT_TRUE(Enabled(D::IDC_NEW)) << "a change leaves 新增账户 as it was";

    Type(D::IDC_BALANCE, u"250.75");
    Save();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"acct.u", "acct.q"})) << "its own name is not looked up";
    const Json::Value changed = recorder->Request("acct.u");
    EXPECT_EQ(changed["id"].asInt(), card);
    EXPECT_EQ(changed["name"].asString(), "工行卡");
    EXPECT_DOUBLE_EQ(changed["cur_amt"].asDouble(), 250.75);
    EXPECT_DOUBLE_EQ(Stored(u"工行卡").dCurAmt, 250.75);
    EXPECT_DOUBLE_EQ(CellNumber(grid, D::kColBalance, row), 250.75);
    // A saved change closes the panel.
    EXPECT_FALSE(dlg->m_bPanelOpen);
    EXPECT_FALSE(dlg->m_bEditing);
    EXPECT_FALSE(Visible(D::IDC_NAME));
    EXPECT_TRUE(Enabled(D::IDC_NEW));

    // Renamed: the new name is looked up.
    DoubleClick(D::kColName, row);
    ASSERT_TRUE(dlg->m_bExisting);
    Type(D::IDC_NAME, u"工行储蓄卡");
    Save();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "acct.u", "acct.q"}));
    EXPECT_EQ(Stored(u"工行储蓄卡").nId, card);
}

TEST_F(ClearanceAccountEdit, ADefaultAccountChangesOnlyItsBalance)
{
    Open();
    const long cash = RowOf(u"现金");
    ASSERT_EQ(cash, 1);
    EXPECT_FALSE(IsButton(D::kColDelete, cash)) << "no 删除 for a default account";
    ASSERT_TRUE(IsButton(D::kColChange, cash));
    DoubleClick(D::kColBalance, cash);
    ASSERT_TRUE(dlg->m_bPanelOpen);
    for (int id : {D::IDC_NAME, D::IDC_BANK_NAME, D::IDC_BANK_CODE, D::IDC_INIT_AMOUNT})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(D::IDC_BALANCE));
    Type(D::IDC_BALANCE, u"64.10");
    Save();
    EXPECT_DOUBLE_EQ(Stored(u"现金").dCurAmt, 64.1);
    // The next account opened is an ordinary one: its fields are editable again.
    MakeAccount(u"工行卡", 1);
    Click(D::IDC_REFRESH);
    PressButton(D::kColChange, RowOf(u"工行卡"));
    EXPECT_TRUE(Enabled(D::IDC_NAME));
    EXPECT_TRUE(Enabled(D::IDC_BANK_NAME));
}

TEST_F(ClearanceAccountEdit, CardTerminalsAreListedButNeverChangedNorMade)
{
    MakeAccount(u"杰博实", 5);
    Open();
    const long row = RowOf(u"杰博实");
    ASSERT_GT(row, 0);
    EXPECT_FALSE(IsButton(D::kColDelete, row));
    EXPECT_FALSE(IsButton(D::kColChange, row));
    DoubleClick(D::kColName, row);
    EXPECT_FALSE(dlg->m_bPanelOpen) << "a double-click does nothing";

    // 拉卡拉 as a new account: the conflict box, nothing written, the panel emptied.
    NewFilled(u"拉卡拉", u"拉卡拉支付", u"8888", u"10");
    Save();
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"与系统默认结算账户冲突，请重新输入！"));
    EXPECT_EQ(boxes[0].iconKind, 64);
    EXPECT_EQ(boxes[0].buttonMode, 0);
    EXPECT_FALSE(SentAny("acct.i"));
    EXPECT_EQ(Stored(u"拉卡拉").nId, 0);
    EXPECT_EQ(Panel(), (std::vector<CString>{u"", u"", u"", u"0.00"}));

    // Spaces do not make it another name.
    NewFilled(u" 拉 卡拉", u"", u"", u"10");
    Save();
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    EXPECT_FALSE(SentAny("acct.i"));
}

TEST_F(ClearanceAccountEdit, AFailedWriteOrLookUpKeepsWhatWasTyped)
{
    // Stored with its inner space, the name is not found without it; the store refuses the second one.
    MakeAccount(u"工行 卡", 5);
    const int card = MakeAccount(u"建行卡", 7);
    Open();
    NewFilled(u"工行 卡", u"工商银行", u"6222", u"9.5");
    Save();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"rec.r", "acct.i"})) << "no reload after a refused write";
    EXPECT_FALSE(Utf8(ShownText()).empty()) << "the store's refusal was told";
    EXPECT_TRUE(dlg->m_bPanelOpen);
    EXPECT_EQ(Panel(), (std::vector<CString>{u"工行 卡", u"工商银行", u"6222", u"9.5"}));

    // An account deleted behind the page's back: its change is refused and stays typed.
    Click(D::IDC_CANCEL_EDIT);
    PressButton(D::kColChange, RowOf(u"建行卡"));
    Direct([&] { return client.DeleteAccount(card); });
    Type(D::IDC_BALANCE, u"70");
    Save();
    EXPECT_EQ(Sent(), std::vector<std::string>{"acct.u"});
    EXPECT_TRUE(dlg->m_bPanelOpen);
    EXPECT_TRUE(dlg->m_bExisting);
    EXPECT_TRUE(dlg->m_bEditing);
    EXPECT_EQ(Panel(), (std::vector<CString>{u"建行卡", u"", u"", u"70"}));

    // A look-up that fails stops the save: nothing is written.
    Click(D::IDC_CANCEL_EDIT);
    NewFilled(u"农行卡", u"", u"", u"1");
    Refuse("rec.r");
    Save();
    EXPECT_TRUE(Sent().empty()) << "the refused look-up was the only request";
    EXPECT_EQ(Stored(u"农行卡").nId, 0);
    EXPECT_EQ(Panel(), (std::vector<CString>{u"农行卡", u"", u"", u"1"}));
    EXPECT_FALSE(Utf8(ShownText()).empty());
}

TEST_F(ClearanceAccountEdit, SearchThenDelete)
{
    MakeAccount(u"工商银行卡", 10);
    MakeAccount(u"建设银行卡", 20);
    MakeAccount(u"饭卡", 30);
    Open();
    Search(u"银行");
    ASSERT_EQ(ShownNames(), (std::vector<CString>{u"工商银行卡", u"建设银行卡"}));
    EXPECT_DOUBLE_EQ(CellNumber(totals, D::kColBalance, 1), 30) << "the total follows the rows shown";
    SaveShot(dlg->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("accounts/searched"));

    // Declined: nothing goes.
    ClientHarness::AnswerBoxesWith(2);
    recorder->Clear();
    PressButton(D::kColDelete, 2);
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(u"删除账户"));
    EXPECT_EQ(boxes[0].text, CString(u"您确认要删除 建设银行卡 该账户吗？"));
    EXPECT_EQ(boxes[0].buttonMode, 1);
    EXPECT_TRUE(Sent().empty());

    ClientHarness::AnswerBoxesWith(1);
    PressButton(D::kColDelete, 2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"acct.d", "acct.q"}));
    EXPECT_EQ(Stored(u"建设银行卡").nId, 0);
    EXPECT_EQ(ShownNames(), std::vector<CString>{u"工商银行卡"}) << "the reload keeps the search";
    EXPECT_DOUBLE_EQ(CellNumber(totals, D::kColBalance, 1), 10);

    Search(u"");
    EXPECT_EQ(ShownNames(), (std::vector<CString>{u"现金", u"工商银行卡", u"饭卡"}));
}

TEST_F(ClearanceAccountEdit, TheSearchBoxsHintCountsAsEmpty)
{
    MakeAccount(u"工商银行卡", 10);
    MakeAccount(u"饭卡", 30);
    Open();
    ASSERT_NE(SearchEdit(), nullptr);
    const CRect box = Placed(dlg->m_pSearch->m_hWnd);
    EXPECT_EQ(box.left, 301);
    EXPECT_EQ(box.right, 475);
    EXPECT_GT(box.left, Placed(D::IDC_REFRESH).right) << "right of 刷 新(&R)";

    // Left empty, the box shows its hint: every account stays.
    ::SetFocus(SearchEdit());
    ::SetFocus(grid);
    Settle();
    CString shown;
    dlg->m_pSearch->GetText(shown);
    EXPECT_EQ(shown, CString(u"请输入账户名称关键字查询"));
    EXPECT_EQ(ShownNames(), (std::vector<CString>{u"现金", u"工商银行卡", u"饭卡"}));
    EXPECT_DOUBLE_EQ(CellNumber(totals, D::kColBalance, 1), 40);

    // Typed text narrows the list, and leaving the box keeps it so.
    Search(u"卡");
    EXPECT_EQ(ShownNames(), (std::vector<CString>{u"工商银行卡", u"饭卡"}));
    ::SetFocus(grid);
    Settle();
    EXPECT_EQ(ShownNames(), (std::vector<CString>{u"工商银行卡", u"饭卡"}));
    // The print follows the rows shown.
    PrintVariableMap vars;
    int rows = 0;
    ASSERT_TRUE(dlg->BuildPrintVariables(vars, rows));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(vars[u"1|SettleAcctName"], CString(u"工商银行卡|varchar"));

    // A focus change that keeps the keyword keeps the active cell (a press on a button cell reads it).
    SSSetActiveCell(grid, D::kColDelete, 2);
    ::SetFocus(SearchEdit());
    ::SetFocus(grid);
    Settle();
    long col = 0, row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(D::kColDelete, 2L));

    // Enter in the box is the page's, and the page swallows it.
    ::SetFocus(SearchEdit());
    PostMessageW(SearchEdit(), WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(SearchEdit(), WM_CHAR, u'\r', 0);
    Settle();
    dlg->m_pSearch->GetText(shown);
    EXPECT_EQ(shown, CString(u"卡"));
    EXPECT_TRUE(IsWindow(dlg->m_hWnd));
    EXPECT_FALSE(dlg->m_bPanelOpen);
}

TEST_F(ClearanceAccountEdit, TheAccountInEditCannotBeDeletedOthersCan)
{
    MakeAccount(u"甲卡", 1);
    MakeAccount(u"乙卡", 2);
    Open();
    PressButton(D::kColChange, RowOf(u"甲卡"));
    ASSERT_TRUE(dlg->m_bEditing);
    recorder->Clear();
    PressButton(D::kColDelete, RowOf(u"甲卡"));
    const std::vector<ShownBox> refused = ClientHarness::TakeBoxes();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text, CString(u"该结算账户正在修改，无法删除!"));
    EXPECT_EQ(refused[0].caption, CString(u"删除账户"));
    EXPECT_TRUE(Sent().empty());

    // Another account goes; the one opened is still the one saved, and still refused.
    PressButton(D::kColDelete, RowOf(u"乙卡"));
    ClientHarness::TakeBoxes();
    EXPECT_EQ(RowOf(u"乙卡"), 0);
    PressButton(D::kColDelete, RowOf(u"甲卡"));
    EXPECT_EQ(ClientHarness::TakeBoxes().at(0).text, CString(u"该结算账户正在修改，无法删除!"));
    Type(D::IDC_BALANCE, u"11");
    Save();
    EXPECT_DOUBLE_EQ(Stored(u"甲卡").dCurAmt, 11);
    EXPECT_FALSE(dlg->m_bEditing);
}

TEST_F(ClearanceAccountEdit, CancelClosesThePanelAndEnterSavesFromAField)
{
    Open();
    NewFilled(u"工行卡", u"", u"", u"5");
    Click(D::IDC_CANCEL_EDIT);
    EXPECT_FALSE(dlg->m_bPanelOpen);
    EXPECT_TRUE(Enabled(D::IDC_NEW));
    EXPECT_FALSE(Visible(D::IDC_SAVE));
    EXPECT_EQ(Stored(u"工行卡").nId, 0);

    // 新增账户 again starts empty; Enter in a field saves.
    Click(D::IDC_NEW);
    EXPECT_EQ(Panel(), (std::vector<CString>{u"", u"", u"", u"0.00"}));
    Type(D::IDC_NAME, u"工行卡");
    ::SetFocus(GetDlgItem(dlg->m_hWnd, D::IDC_NAME));
    MSG enter{GetDlgItem(dlg->m_hWnd, D::IDC_NAME), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(dlg->PreTranslateMessage(&enter));
    Settle();
    EXPECT_GT(Stored(u"工行卡").nId, 0);
    // Escape never closes the page.
    MSG escape{GetDlgItem(dlg->m_hWnd, D::IDC_NAME), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(dlg->PreTranslateMessage(&escape));
    EXPECT_TRUE(IsWindow(dlg->m_hWnd));
}

} // namespace
} // namespace oxa::test

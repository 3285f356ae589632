// The settlement accounts page on a real store: what a load shows against
// "acct.q" (balances, total, red negatives, the button cells by name, the hidden
// columns), the grid's size against the page and the accounts, the decorative
// bar, the rights, the reload on the tab's activation, and the print.
#include "ClearanceAccountRig.h"
#include "DesignerJob.h"
#include "WindowShots.h"

#include <MVBLL/SysBLL.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace oxa::test {
namespace {

using D = CDlgClearanceAccount;

// SSGetColor hands back both colours through pointers, so the background needs a variable although
// just the text colour is returned.
COLORREF TextColour(HWND grid, long col, long row)
{
    COLORREF back = 0, fore = 0;
    SSGetColor(grid, col, row, &back, &fore);
    return fore;
}

class ClearanceAccountPage : public ClearanceAccountRig {
  protected:
    // Passes the click as a callable instead of clicking first, so that RunDesigner has its watch
    // for the title in place around it. Tests check the returned job's `seen` before they read the
    // other fields.
    DesignerJob Print(int button)
    {
        return RunDesigner(u"结算账户打印", [&] { Click(button); });
    }
    // Looks a print variable up without inserting it. An absent key gives "(none)", which can't be
    // confused with a variable that exists with an empty text, since that reads "|varchar".
    static std::string Var(const PrintVariableMap& vars, const std::string& key)
    {
        const auto it = vars.find(CString(platform::Utf8ToWide(key)));
        return it == vars.end() ? std::string("(none)") : Utf8(it->second);
    }
};

// The four accounts cover the cases the rows differ by: with and without a bank, positive and
// negative, and all three button sets. 工商银行卡 can be deleted and changed, 微信 only changed, and 拉卡拉
// neither.
TEST_F(ClearanceAccountPage, EachBalanceAndTheTotalMatchTheStore)
{
    MakeAccount(u"工商银行卡", 1234.5, u"工商银行", u"6222021234567890123");
    MakeAccount(u"透支卡", -300.25, u"招商银行", u"6225");
    MakeAccount(u"拉卡拉", 10);
    MakeAccount(u"微信", 20.1);
    Open();

    const std::vector<clearanceaccount::Account> stored = StoredAccounts();
    // Five are the four made above plus 现金, which the store holds from the start. An ASSERT,
    // because the fixed row numbers further down depend on this count.
    ASSERT_EQ(stored.size(), 5u);
    std::vector<double> balances;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const clearanceaccount::Account& account = stored[i];
        // Row 0 is the header, so the account at index 0 is expected in row 1. 现金 takes that row
        // and the made accounts follow in rows 2 to 5.
        const long row = static_cast<long>(i) + 1;
        SCOPED_TRACE(Utf8(account.strName));
        EXPECT_EQ(CellText(D::kColName, row), account.strName) << "in the order of the store";
        EXPECT_EQ(CellText(D::kColBankName, row), account.strBankName);
        EXPECT_EQ(CellText(D::kColBankCode, row), account.strBankCode);
        // The balance is read back as a number, so the thousands separator in its display doesn't
        // matter here; the exact text is checked for two rows after the loop.
        EXPECT_DOUBLE_EQ(CellNumber(grid, D::kColBalance, row), account.dCurAmt);
        EXPECT_EQ(CellText(D::kColInit, row), CUtils::FormatNumber(account.dInitAmt, 2));
        EXPECT_EQ(_wtoi(CellText(D::kColId, row).GetString()), account.nId);
        // The expected initials are computed with GetFirstPY from a copy of the name, so the
        // hidden column is compared with the helper's result and not with a literal.
        CString name = account.strName, pinyin;
        CSysBLL().GetFirstPY(name, pinyin);
        EXPECT_EQ(CellText(D::kColPinyin, row), pinyin);
        EXPECT_EQ(CellText(0, row), CUtils::FormatNumber(row, 0)) << "the row header numbers the row";
        // The comparison is strict: 现金 with its balance of 0 is expected in black, and of these
        // accounts just 透支卡 with -300.25 in red.
        EXPECT_EQ(TextColour(grid, D::kColBalance, row), account.dCurAmt < 0 ? RGB(255, 0, 0) : RGB(0, 0, 0))
            << "a negative balance is red";
        // The expected buttons come from the rule function, whose own cases are tested in
        // ClearanceAccountRulesTest.cpp. Here it matters that the page applies that rule to the
        // right row.
        const clearanceaccount::RowButtons buttons = clearanceaccount::ButtonsOfName(account.strName);
        EXPECT_EQ(IsButton(D::kColDelete, row), buttons.bDelete);
        EXPECT_EQ(IsButton(D::kColChange, row), buttons.bChange);
        balances.push_back(account.dCurAmt);
    }
    EXPECT_EQ(CellText(D::kColBalance, 3), CString(u"-300.25"));
    EXPECT_EQ(CellText(D::kColBalance, 2), CString(u"1,234.50")) << "two decimals, thousands separated";
    // Row 6 is the first one below the five accounts. The grid has more rows than accounts, so a
    // row that exists must still be empty.
    EXPECT_TRUE(CellText(D::kColName, 6).IsEmpty());
    EXPECT_EQ(CUtils::GetCellText(totals, 0, 1), CString(u"合计"));
    // 0 + 1234.5 - 300.25 + 10 + 20.1 = 964.35. Taking the overdrawn account without its sign
    // would give 1564.85, and skipping it 1264.60.
    EXPECT_DOUBLE_EQ(CellNumber(totals, D::kColBalance, 1), clearanceaccount::TotalOfBalances(balances))
        << "the negative balance counted";
    EXPECT_EQ(CUtils::GetCellText(grid, D::kColBalance, 0), CString(u"当前余额"));
    // Hidden means a width of 0, not a missing column: the loop above has read the id, the
    // initials and the opening amount out of these cells.
    for (long col : {D::kColId, D::kColPinyin, D::kColIsSys, D::kColInit})
        EXPECT_EQ(SSGetColWidthInPixels(grid, col), 0) << "hidden column " << col;
    EXPECT_GT(SSGetColWidthInPixels(grid, D::kColName), SSGetColWidthInPixels(grid, D::kColBankName))
        << "the name takes the rest";
    // The totals are a grid of their own, so its balance column must be given the same width or
    // the sum would not stand under the balances.
    EXPECT_EQ(SSGetColWidthInPixels(totals, D::kColBalance), SSGetColWidthInPixels(grid, D::kColBalance));
    SaveShot(dlg->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("accounts/loaded"));
}

TEST_F(ClearanceAccountPage, TheTabsActivationAndRefreshReloadWhatTheStoreHolds)
{
    Open();
    EXPECT_EQ(ShownNames(), std::vector<CString>{u"现金"});
    // MakeAccount works on the store and not through the page, so the page can't know of the new
    // account yet. The id is kept for the deletion below.
    const int made = MakeAccount(u"工行卡", 50);
    EXPECT_EQ(RowOf(u"工行卡"), 0) << "nothing is asked until a reload";
    dlg->SendMessage(D::WM_TAB_ACTIVATED, 0, 0);
    EXPECT_EQ(RowOf(u"工行卡"), 2);
    // Pins the field list the page asks for. Open starts the recorder after its own activation, so
    // this request comes from the message sent here.
    const Json::Value asked = recorder->Request("acct.q");
    EXPECT_EQ(asked["flds"].asString(), "id,name,bank_name,bank_code,cur_amt,init_amt,is_sys");

    // Deleted behind the page's back as well, so that the button has to fetch the list again to
    // lose the row.
    Direct([&] { return client.DeleteAccount(made); });
    Click(D::IDC_REFRESH);
    EXPECT_EQ(ShownNames(), std::vector<CString>{u"现金"});
    EXPECT_DOUBLE_EQ(CellNumber(totals, D::kColBalance, 1), 0);
}

TEST_F(ClearanceAccountPage, AFailedLoadLeavesTheGridEmptyAndTheTotalAsItWas)
{
    MakeAccount(u"工行卡", 50);
    Open();
    ASSERT_DOUBLE_EQ(CellNumber(totals, D::kColBalance, 1), 50);
    // Refused only after Open, so that a good load comes first and leaves rows, buttons and a
    // total of 50 that the failed one could disturb.
    Refuse("acct.q");
    Click(D::IDC_REFRESH);
    EXPECT_TRUE(ShownNames().empty());
    // These two cells did hold buttons before: row 2 was 工行卡, which can be deleted, and row 1 was
    // 现金, which can be changed but not deleted.
    EXPECT_FALSE(IsButton(D::kColDelete, 2)) << "no button of the earlier list stays";
    EXPECT_FALSE(IsButton(D::kColChange, 1));
    // The total is the one thing kept: it still shows 50 over an empty grid, because the refused
    // reply brings no balances to add up.
    EXPECT_DOUBLE_EQ(CellNumber(totals, D::kColBalance, 1), 50);
    EXPECT_FALSE(Utf8(ShownText()).empty()) << "the failure was told";
}

TEST_F(ClearanceAccountPage, TheGridFillsThePageAndGrowsForMoreAccounts)
{
    // At 700 high, 563 pixels are left for rows. 563 / 23 is 24 in integer division, and the one
    // added makes 25.
    Open(1000, 700);
    // (700 - 10 - 75 - 52) / 23 + 1 rows under the toolbar.
    EXPECT_EQ(dlg->m_nRowsPerPage, 25);
    EXPECT_EQ(SSGetMaxRows(grid), 25) << "empty rows up to the page";
    const CRect gridRect = Placed(grid);
    EXPECT_EQ(gridRect.top, 75);
    // 26 pixels plus 25 rows of 23 make 601, so with its top at 75 the grid ends at 676, where the
    // totals must begin.
    EXPECT_EQ(gridRect.Height(), 26 + 25 * 23);
    EXPECT_EQ(gridRect.Width(), 1000);
    EXPECT_EQ(Placed(totals).top, gridRect.bottom) << "the totals directly under the grid";
    EXPECT_EQ(Placed(totals).Height(), 26);
    EXPECT_TRUE(Visible(D::IDC_BAR)) << "every row fits: the drawn bar";
    EXPECT_EQ(Placed(D::IDC_BAR_UP).right, gridRect.right);
    EXPECT_EQ(Placed(D::IDC_BAR_UP).Width(), 15);

    // The rectangles are left, top, right, bottom. Print ends at 173 where preview begins, so
    // those two touch while the other buttons keep a gap.
    const struct {
        int id;
        CRect at;
    } toolbar[] = {{D::IDC_CAPTION, {20, 5, 120, 29}},
                   {D::IDC_NEW, {25, 44, 103, 66}},
                   {D::IDC_PRINT, {113, 44, 173, 66}},
                   {D::IDC_PREVIEW, {173, 44, 213, 66}},
                   {D::IDC_REFRESH, {223, 44, 291, 66}}};
    for (const auto& c : toolbar)
        EXPECT_EQ(Placed(c.id), c.at) << c.id;

    // The panel takes its rows off the grid.
    Click(D::IDC_NEW);
    EXPECT_EQ(Placed(grid).top, 204);
    // The open panel moves the grid's top from 75 to 204. 434 / 23 gives 18 rows, and here no
    // extra row is added as there is without the panel.
    EXPECT_EQ(dlg->m_nRowsPerPage, (700 - 10 - 204 - 52) / 23);
    const struct {
        int id;
        CRect at;
    } panel[] = {{D::IDC_NAME_LABEL, {20, 78, 80, 102}},
                 {D::IDC_NAME, {85, 78, 590, 102}},
                 {D::IDC_BANK_NAME_LABEL, {20, 107, 80, 131}},
                 {D::IDC_BANK_NAME, {85, 107, 285, 131}},
                 {D::IDC_BANK_CODE_LABEL, {325, 107, 385, 131}},
                 {D::IDC_BANK_CODE, {390, 107, 590, 131}},
                 {D::IDC_INIT_LABEL, {20, 136, 80, 160}},
                 {D::IDC_INIT_AMOUNT, {85, 136, 285, 160}},
                 {D::IDC_BALANCE_LABEL, {325, 136, 385, 160}},
                 {D::IDC_BALANCE, {390, 136, 590, 160}},
                 {D::IDC_SAVE, {415, 170, 495, 195}},
                 {D::IDC_CANCEL_EDIT, {507, 170, 587, 195}}};
    // Position and visibility are checked apart, since a hidden control can have the right
    // rectangle too.
    for (const auto& c : panel) {
        EXPECT_EQ(Placed(c.id), c.at) << c.id;
        EXPECT_TRUE(Visible(c.id)) << c.id;
    }
    // A resize while the panel is open keeps what was typed.
    Type(D::IDC_NAME, u"工行卡");
    // Ten pixels less are enough to make the page lay itself out again, and going back to 700 does
    // so once more before the panel is cancelled.
    dlg->MoveWindow(0, 0, 1000, 690);
    Settle();
    EXPECT_EQ(ItemText(D::IDC_NAME), CString(u"工行卡"));
    dlg->MoveWindow(0, 0, 1000, 700);
    Settle();
    Click(D::IDC_CANCEL_EDIT);
    EXPECT_EQ(dlg->m_nRowsPerPage, 25);

    // A short page with more accounts than rows: one row per account, the grid's own scroll bar.
    dlg->MoveWindow(0, 0, 1000, 400);
    Settle();
    // (400 - 10 - 75 - 52) / 23 + 1 = 12. An ASSERT, because the 15 accounts below must outnumber
    // the rows of the page.
    ASSERT_EQ(dlg->m_nRowsPerPage, 12);
    // Account i gets the balance i, which makes the expected total easy to derive. With 现金 in row
    // 1, 账户14 lands in row 15.
    for (int i = 1; i <= 14; ++i) {
        CString name;
        name.Format(u"账户%02d", i);
        MakeAccount(name, i);
    }
    Click(D::IDC_REFRESH);
    EXPECT_EQ(SSGetMaxRows(grid), 15);
    EXPECT_EQ(CellText(D::kColName, 15), CString(u"账户14"));
    EXPECT_EQ(CellText(0, 15), CString(u"15"));
    EXPECT_FALSE(Visible(D::IDC_BAR));
    EXPECT_DOUBLE_EQ(CellNumber(totals, D::kColBalance, 1), 105) << "1 + 2 + … + 14";

    // Printed: every account, the last one included.
    PrintVariableMap vars;
    int rows = 0;
    // Called directly, without the designer. 12 rows fit the page but 15 accounts are loaded, so a
    // print limited to the visible rows would lose the last three.
    ASSERT_TRUE(dlg->BuildPrintVariables(vars, rows));
    EXPECT_EQ(rows, 15);
    EXPECT_EQ(Var(vars, "15|SettleAcctName"), "账户14|varchar");
    EXPECT_EQ(Var(vars, "16|SettleAcctName"), "(none)");
}

TEST_F(ClearanceAccountPage, RightsDecideTheButtonsColumnsAndTheDoubleClick)
{
    MakeAccount(u"工行卡", 50);
    // Each case has 1800 plus at most one more right, so a button that follows the wrong right
    // shows up: 1801 adds, 1802 changes, 1803 removes, 1804 prints and previews.
    const struct {
        std::initializer_list<const char16_t*> rights;
        bool add, change, remove, print;
    } cases[] = {
        {{u"1800"}, false, false, false, false},         {{u"1800", u"1801"}, true, false, false, false},
        {{u"1800", u"1802"}, false, true, false, false}, {{u"1800", u"1803"}, false, false, true, false},
        {{u"1800", u"1804"}, false, false, false, true},
    };
    for (const auto& c : cases) {
        // Names the case by its four flags, so "0100" is the one with 1802.
        SCOPED_TRACE(std::to_string(c.add) + std::to_string(c.change) + std::to_string(c.remove) +
                     std::to_string(c.print));
        // The rights are set before the page is made, and each case builds a new page, so nothing
        // carries over from the case before.
        OnlyRights(c.rights);
        Open();
        EXPECT_EQ(Visible(D::IDC_NEW), c.add);
        EXPECT_EQ(Visible(D::IDC_PRINT), c.print);
        EXPECT_EQ(Visible(D::IDC_PREVIEW), c.print);
        EXPECT_TRUE(Visible(D::IDC_REFRESH));
        EXPECT_EQ(SSGetColWidthInPixels(grid, D::kColChange) > 0, c.change);
        EXPECT_EQ(SSGetColWidthInPixels(grid, D::kColDelete) > 0, c.remove);
        // Row 2 is 工行卡, whose name allows a change, so the right alone decides whether the panel
        // opens.
        DoubleClick(D::kColName, 2);
        EXPECT_EQ(dlg->m_bPanelOpen, c.change) << "a double-click opens the row only with 1802";
        EXPECT_TRUE(Sent().empty()) << "a missing right asks nothing";
        dlg->DestroyWindow();
        dlg.reset();
    }
}

TEST_F(ClearanceAccountPage, PrintAndPreviewHandTheShownAccountsToTheTemplate)
{
    MakeAccount(u"工行卡", 1234.5, u"工商银行", u"6222");
    MakeAccount(u"透支卡", -300.25);
    Json::Value shop;
    ASSERT_TRUE(client.ReadShopInfo(shop));
    Open();
    for (const auto& [button, action] : {std::pair{D::IDC_PRINT, 2}, std::pair{D::IDC_PREVIEW, 4}}) {
        for (int symbol : {0, 1}) {
            SCOPED_TRACE(std::to_string(action) + "/" + std::to_string(symbol));
            // Switched while the same page stays open, so the setting has to be read when printing
            // and not when the accounts are loaded.
            g_pMainDlg->m_nIsUseSymbol = symbol;
            const DesignerJob job = Print(button);
            ASSERT_TRUE(job.seen);
            EXPECT_EQ(job.startMode, action);
            // 现金 and the two made accounts, although the grid is filled up with empty rows to the
            // page's 25.
            EXPECT_EQ(job.entries, 3);
            EXPECT_EQ(job.copies, 1);
            EXPECT_EQ(job.file, CString(u"SettleAccount.ndf"));
            EXPECT_EQ(job.noteType, CString(u"结算账户"));
            EXPECT_EQ(job.title, CString(u"结算账户打印"));
            const std::string money = symbol ? "varMoneyfloat" : "varchar";
            // The shop's variables use -1 as their row, the accounts count from 1.
            EXPECT_EQ(Var(job.vars, "-1|StoreName"), Utf8(JsonText(JsonMember(shop, "name"))) + "|varchar");
            EXPECT_NE(Var(job.vars, "-1|StoreAddr"), "(none)");
            EXPECT_NE(Var(job.vars, "-1|StoreLink"), "(none)");
            EXPECT_EQ(Var(job.vars, "1|SettleAcctName"), "现金|varchar");
            EXPECT_EQ(Var(job.vars, "2|RowNo"), "2|varchar");
            EXPECT_EQ(Var(job.vars, "2|SettleAcctName"), "工行卡|varchar");
            EXPECT_EQ(Var(job.vars, "2|BankName"), "工商银行|varchar");
            EXPECT_EQ(Var(job.vars, "2|BankNo"), "6222|varchar");
            // Printed without the thousands separator the grid shows. The symbol setting changes
            // the type after the bar, not the text before it.
            EXPECT_EQ(Var(job.vars, "2|CurAmount"), "1234.50|" + money);
            EXPECT_EQ(Var(job.vars, "3|CurAmount"), "-300.25|" + money);
            EXPECT_EQ(Var(job.vars, "4|RowNo"), "(none)") << "the empty rows below are not printed";
        }
    }
}

TEST_F(ClearanceAccountPage, NothingIsPrintedWithoutRowsOrWithoutTheShop)
{
    Open();
    // No row shown: the search finds nothing.
    Search(u"没有这个账户");
    ASSERT_TRUE(ShownNames().empty());
    // Emptied after the search, so that what Sent returns below comes from the print alone.
    recorder->Clear();
    const DesignerJob none = Print(D::IDC_PRINT);
    EXPECT_FALSE(none.seen);
    // The shop record is asked for even when there is no row to print; the print stops after that.
    EXPECT_EQ(Sent(), std::vector<std::string>{"shop.r"});

    Search(u"现金");
    ASSERT_EQ(ShownNames().size(), 1u);
    // One row is shown by now, so the refused shop record is the only thing left that can stop
    // this preview.
    Refuse("shop.r");
    const DesignerJob refused = Print(D::IDC_PREVIEW);
    EXPECT_FALSE(refused.seen) << "a failed shop record prints nothing";
}

} // namespace
} // namespace oxa::test

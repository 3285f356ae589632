// The stock ledger page against a real data service: a product bought and sold
// by the case, its lines, balances and totals; stepping through the report's
// list; a changed date; "***" without "0100"; print against preview; a failed
// load that keeps the old name off the print; the export; the picture.
#include "../client/TradeFixture.h"
#include "GuiWait.h"
#include "ReportPageRig.h"
#include "WindowShots.h"

#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "stock/CostItemListDlg.h"
#include "stock/CostItemListRules.h"

#include <MVBLL/SysBLL.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/FileDialog.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

using reportrig::Today;
using reportrig::Utf8;

// Keeps the first eight characters of the date, year and month with their dashes, and adds the
// day: 2026-03-31 gives 2026-03-01.
CString MonthStart()
{
    return Today().Left(8) + u"01";
}

// The host's view of 1134: its lParam.
int g_lastShowLedger = -1;
// The host's own window procedure while HostProc stands in for it. HostProc passes each message on
// to it, so it must be set before HostProc can work, and it is put back afterwards.
WNDPROC g_hostProc = nullptr;
LRESULT HostProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == CCostItemListDlg::WM_SHOW_LEDGER)
        g_lastShowLedger = static_cast<int>(lParam);
    return ::CallWindowProcW(g_hostProc, hWnd, msg, wParam, lParam);
}

// The page as the host holds it: a child of a window that takes its 1134.
class CostItemListPage : public TradeTest {
  protected:
    void SetUp() override
    {
        // An administrator is not held to the list of rights, so the tests see amounts and output
        // buttons unless they take this away.
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        m_host = reportrig::NewPageHost(1100, 640);
        ASSERT_NE(m_host, nullptr);
        supplier = NewPartner(2, "华联食品批发部");
        customer = NewPartner(1, "张记便利店");
        ClientHarness::TakeBoxes();
    }
    void TearDown() override { reportrig::ClosePageAndHost(m_page, m_host); }

    // Books in the first unit with factor 1, so the quantity enters the ledger as given: 20 at 5.5
    // makes 110.
    void Purchase(int product, double qty, double price)
    {
        const TextRowTable lines{Line(product, 1, 1, price, 1, qty)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddPurchaseBill(Today(), 1, price * qty, price * qty, 1, 0, u"", supplier, kCashAccount, u"",
                                           lines, 1, newId, reply));
    }
    // A sale of cases: the second unit, 12 to the case.
    void SaleOfCases(int product, double cases, double casePrice)
    {
        // The factor 12 turns cases into base units: 2 cases at 60 are a bill of 120 and take 24
        // pieces out of stock.
        const TextRowTable lines{Line(product, 2, 12, casePrice, 1, cases)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleBill(Today(), u"", 1, casePrice * cases, casePrice * cases, 1, 0, u"", customer,
                                       kCashAccount, 1, 0, lines, 1, newId, reply));
    }

    // Creates and shows the page without loading a ledger. It must come before Load, Cell, Row and
    // Click, which all use m_page, and the reference it returns holds until the page is closed in
    // TearDown.
    CCostItemListDlg& Open()
    {
        m_page = std::make_unique<CCostItemListDlg>(CWnd::FromHandle(m_host));
        EXPECT_TRUE(m_page->Create(CCostItemListDlg::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 1100, 640);
        m_page->ShowWindow(SW_SHOW);
        Settle();
        return *m_page;
    }
    // Hands over the list to step through and the product to show first, then waits for the load.
    // The array lives only for this call; later steps go through the page's own m_productIds.
    void Load(std::vector<int> ids, int product, const CString& from = MonthStart(), const CString& to = Today())
    {
        CArray<int, int> list;
        for (int id : ids)
            list.Add(id);
        m_page->LoadLedger(&list, product, from, to, u"", u"", 0, 0);
        Settle();
    }

    CString Cell(long col, long row) const { return CUtils::GetCellText(m_page->Grid(), col, row); }
    // Columns 1 to 12 of a grid row, "|" between; the date column left out (it is today).
    std::string Row(long row) const
    {
        std::string text;
        for (long col = ledger::COL_KIND; col <= ledger::COL_LAST_AMOUNT; ++col) {
            if (col == ledger::COL_DATE)
                continue;
            // The bar depends on the column and not on the text so far, so empty cells keep their
            // place: an opening line has seven empty cells and therefore eight bars between its
            // kind and its balance quantity.
            text += (col > ledger::COL_KIND ? "|" : "") + Utf8(Cell(col, row));
        }
        return text;
    }
    static CString Text(const CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text;
    }
    // Goes through WM_COMMAND with the control's handle, as a real click does, so the page's
    // message routing is tested along with the handler.
    void Click(CWnd& button)
    {
        m_page->SendMessage(WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED),
                            reinterpret_cast<LPARAM>(button.GetSafeHwnd()));
        Settle();
    }

    HWND m_host = nullptr;
    std::unique_ptr<CCostItemListDlg> m_page;
    int supplier = 0, customer = 0;
};

TEST_F(CostItemListPage, CaseSaleInBaseUnitsRunningBalancesAndTotals)
{
    const int cola = NewProduct("可乐 330ml", 100); // 100 at 5.00
    // The opening 100 at 5.00 is worth 500. Adding 20 at 5.50, or 110, makes 120 worth 610, and
    // 610 / 120 shows as 5.08. The sale of 24 then leaves 96.
    Purchase(cola, 20, 5.5);
    SaleOfCases(cola, 2, 60); // 24 个
    CCostItemListDlg& page = Open();
    EXPECT_FALSE(page.m_btnPrint.IsWindowEnabled()) << "nothing shown yet";
    Load({cola}, cola);
    EXPECT_EQ(Utf8(Text(page.m_btnTitle)), "货品库存报告>>“可乐 330ml” 明细账");
    EXPECT_EQ(Utf8(page.m_productName), "可乐 330ml");
    EXPECT_EQ(page.m_productId, cola);
    EXPECT_EQ(Utf8(Cell(0, 1)), "合计");
    // Row 1 holds the totals and the ledger starts at row 2, so a line's number is its row less
    // one: row 2 shows 1 and the empty row 5 shows 4.
    EXPECT_EQ(Utf8(Cell(0, 2)), "1");
    EXPECT_EQ(Row(2), "期初||||||||100.00|5.00|500.00");
    EXPECT_EQ(Row(3), "进货|华联食品批发部|20.00|5.50|110.00||||120.00|5.08|610.00");
    EXPECT_EQ(Utf8(Cell(ledger::COL_KIND, 4)), "出货");
    EXPECT_EQ(Utf8(Cell(ledger::COL_OUT_QTY, 4)), "24.00") << "two cases in the base unit";
    EXPECT_EQ(Utf8(Cell(ledger::COL_LAST_QTY, 4)), "96.00");
    EXPECT_EQ(Utf8(Cell(ledger::COL_IN_QTY, 1)), "20.00");
    EXPECT_EQ(Utf8(Cell(ledger::COL_IN_AMOUNT, 1)), "110.00");
    EXPECT_EQ(Utf8(Cell(ledger::COL_OUT_QTY, 1)), "24.00");
    EXPECT_EQ(Utf8(Cell(ledger::COL_LAST_QTY, 1)), "96.00");
    // Quantities in and out are summed, but a balance is taken from the last line. Adding the
    // balances up would give 100 + 120 + 96 = 316 instead of 96.
    EXPECT_EQ(Cell(ledger::COL_LAST_AMOUNT, 1), Cell(ledger::COL_LAST_AMOUNT, 4)) << "the last balance, not a sum";
    EXPECT_EQ(Utf8(Cell(ledger::COL_KIND, 5)), "") << "no more lines";
    EXPECT_EQ(Utf8(Cell(0, 5)), "4") << "empty rows carry numbers too";
    EXPECT_TRUE(page.m_btnPrint.IsWindowEnabled());
    EXPECT_TRUE(page.m_btnPreview.IsWindowEnabled());
    EXPECT_FALSE(page.m_btnPrev.IsWindowEnabled()) << "a list of one";
    EXPECT_FALSE(page.m_btnNext.IsWindowEnabled());
    EXPECT_GE(SSGetMaxRows(page.Grid()), page.m_minRows);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // 重新核算 asks the service and shows the same ledger again.
    Click(page.m_btnRecalc);
    EXPECT_EQ(Utf8(Cell(ledger::COL_LAST_QTY, 1)), "96.00");
    EXPECT_EQ(Row(2), "期初||||||||100.00|5.00|500.00");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(CostItemListPage, ManyLinesKeepOneEmptyRowBelow)
{
    const int pen = NewProduct("中性笔", 10);
    for (int i = 0; i < 20; ++i)
        Purchase(pen, 1, 1);
    CCostItemListDlg& page = Open();
    Load({pen}, pen);
    // The 21 lines fill rows 2 to 22, the last with 10 + 20 = 30 in stock, and row 23 stays empty.
    // The grid has 23 rows unless the page's own minimum is larger.
    const long lines = 1 + 20; // the opening line and the movements, from row 2
    EXPECT_EQ(SSGetMaxRows(page.Grid()), std::max<long>(lines + 2, page.m_minRows));
    EXPECT_EQ(Utf8(Cell(ledger::COL_LAST_QTY, lines + 1)), "30.00");
    EXPECT_EQ(Utf8(Cell(ledger::COL_KIND, lines + 2)), "");
}

TEST_F(CostItemListPage, SteppingStopsAtTheEndsAndANewListReplacesTheOld)
{
    // The four opening quantities differ, so the balance alone tells which product's ledger is in
    // the grid: 3.00 can only be the third.
    const int a = NewProduct("甲", 1), b = NewProduct("乙", 2), c = NewProduct("丙", 3), d = NewProduct("丁", 4);
    CCostItemListDlg& page = Open();
    Load({a, b, c}, a);
    EXPECT_FALSE(page.m_btnPrev.IsWindowEnabled());
    EXPECT_TRUE(page.m_btnNext.IsWindowEnabled());
    page.OnPrevProduct();
    EXPECT_EQ(page.m_productId, a) << "the first stays";
    // No wait is needed after a step: the new ledger is in the grid when the call returns, as the
    // cell check below expects.
    page.OnNextProduct();
    page.OnNextProduct();
    EXPECT_EQ(page.m_productId, c);
    EXPECT_EQ(Utf8(page.m_productName), "丙");
    EXPECT_EQ(Utf8(Cell(ledger::COL_LAST_QTY, 2)), "3.00");
    EXPECT_TRUE(page.m_btnPrev.IsWindowEnabled());
    EXPECT_FALSE(page.m_btnNext.IsWindowEnabled());
    page.OnNextProduct();
    EXPECT_EQ(page.m_productId, c) << "the last stays";

    // A reload keeps the list; a new hand-over replaces it.
    page.OnQuery();
    EXPECT_EQ(page.m_productIds.GetSize(), 3);
    // The second product here was also second in the old list, where another followed it. Staying
    // on it after one more step therefore shows that the old list is gone.
    Load({d, b}, d);
    EXPECT_EQ(page.m_productIds.GetSize(), 2);
    page.OnNextProduct();
    EXPECT_EQ(page.m_productId, b);
    page.OnNextProduct();
    EXPECT_EQ(page.m_productId, b) << "never back to the earlier query's products";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(CostItemListPage, AChangedDateIsRepairedAndNamesThePeriodCustom)
{
    const int a = NewProduct("甲", 1);
    CCostItemListDlg& page = Open();
    // The name is set before the load, which puts it into the period box.
    page.m_periodName = u"本年";
    Load({a}, a, u"2026-01-01", u"2026-03-31");
    EXPECT_EQ(Utf8(Text(page.m_editPeriod)), "本年");
    // The start of 2026-05-01 lies after the end of 2026-03-31 and is pulled back to it, so the
    // period shrinks to one day and is not turned round.
    page.m_dtFrom.SetTime(CTime(2026, 5, 1, 0, 0, 0));
    page.OnFromDateChange();
    EXPECT_EQ(Utf8(page.m_periodName), "自定义");
    EXPECT_EQ(Utf8(CSysBLL().CTime2CString(page.m_fromDate)), "2026-03-31") << "a start after the end";
    // This end is judged against the repaired start, now 2026-03-31. Against the first start of
    // 2026-01-01 it would have been valid, so the two steps must keep this order.
    page.m_dtTo.SetTime(CTime(2026, 2, 1, 0, 0, 0));
    page.OnToDateChange();
    EXPECT_EQ(Utf8(CSysBLL().CTime2CString(page.m_toDate)), "2026-03-31") << "an end before the start";
    EXPECT_EQ(Utf8(Text(page.m_editPeriod)), "自定义");
    // Esc and Enter on a control without an action do nothing.
    MSG esc{};
    esc.hwnd = page.GetSafeHwnd();
    esc.message = WM_KEYDOWN;
    esc.wParam = VK_ESCAPE;
    // TRUE means the key is swallowed. Otherwise the dialog's default handling would take Esc as a
    // cancel.
    EXPECT_TRUE(page.PreTranslateMessage(&esc));
    EXPECT_TRUE(::IsWindowVisible(page.GetSafeHwnd()));
}

TEST_F(CostItemListPage, ArrowKeysWrapBetweenTheTotalsAndTheLastRow)
{
    const int a = NewProduct("甲", 1);
    CCostItemListDlg& page = Open();
    Load({a}, a);
    const HWND grid = page.Grid();
    ::SetFocus(grid);
    // The key goes straight to PreTranslateMessage and is never dispatched to the grid. The page
    // must move the cell itself and return TRUE, or in real use the grid would handle the same key
    // as well.
    auto press = [&](WPARAM key) {
        MSG msg{};
        msg.hwnd = grid;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        EXPECT_TRUE(page.PreTranslateMessage(&msg));
        long col = -1, row = -1;
        SSGetActiveCell(grid, &col, &row);
        EXPECT_EQ(col, 0) << "the active cell goes to column 0";
        return row;
    };
    const long last = SSGetMaxRows(grid);
    // The presses build on each other: down from the last row lands on 1, up from there wraps back
    // to the last row, and one more up is an ordinary step.
    SSSetActiveCell(grid, 0, last);
    EXPECT_EQ(press(VK_DOWN), 1) << "down after the last row: the totals";
    EXPECT_EQ(press(VK_UP), last) << "up from the totals: the last row";
    EXPECT_EQ(press(VK_UP), last - 1);

    // Enter on 预览 or 重新核算 does nothing; on 统计 it reloads.
    ClientHarness::TakeBoxes();
    for (CWnd* button : {static_cast<CWnd*>(&page.m_btnPreview), static_cast<CWnd*>(&page.m_btnRecalc)}) {
        // The buttons are enabled so that a disabled state cannot be the reason why Enter has no
        // effect.
        page.m_btnPrint.EnableWindow(TRUE);
        button->EnableWindow(TRUE);
        button->SetFocus();
        MSG enter{};
        enter.hwnd = button->GetSafeHwnd();
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        EXPECT_TRUE(page.PreTranslateMessage(&enter));
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no designer, no message";
}

TEST_F(CostItemListPage, WithoutRightsAmountsAreStarsAndOutputIsHidden)
{
    const int a = NewProduct("甲", 10);
    Purchase(a, 2, 6);
    // The rights are taken away after the purchase is booked and before the page opens, so only
    // the page works under the restricted operator.
    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.RemoveAll();
    // Neither "0100" nor "0502" is among these, so the amounts are masked and the output buttons
    // hidden at the same time.
    for (const char16_t* right : {u"0500", u"0501"})
        h.Main().m_arrRights.Add(right);
    CCostItemListDlg& page = Open();
    Load({a}, a);
    // Only prices and amounts are masked. Quantities stay readable, and cells without a movement
    // stay empty instead of showing stars.
    EXPECT_EQ(Row(2), "期初||||||||10.00|***|***");
    EXPECT_EQ(Row(3), "进货|华联食品批发部|2.00|***|***||||12.00|***|***");
    EXPECT_EQ(Utf8(Cell(ledger::COL_IN_AMOUNT, 1)), "***");
    EXPECT_EQ(Utf8(Cell(ledger::COL_LAST_AMOUNT, 1)), "***");
    EXPECT_EQ(Utf8(Cell(ledger::COL_LAST_QTY, 1)), "12.00");
    EXPECT_FALSE(page.m_btnPrint.IsWindowVisible());
    EXPECT_FALSE(page.m_btnPreview.IsWindowVisible());
    EXPECT_FALSE(page.m_btnExport.IsWindowVisible());
    EXPECT_TRUE(page.m_btnRecalc.IsWindowVisible()) << "asks no right";

    // This right brings the output buttons back once ShowControls reads the rights again, but it
    // does not uncover the amounts, so the print variables below must still be masked.
    h.Main().m_arrRights.Add(u"0502");
    page.ShowControls();
    EXPECT_TRUE(page.m_btnPrint.IsWindowVisible());
    EXPECT_TRUE(page.m_btnExport.IsWindowVisible());
    CPrintDlg dlg(nullptr);
    ASSERT_TRUE(page.PreparePrint(4, dlg));
    const auto found = dlg.m_printVars.find(u"2|InAmount");
    ASSERT_NE(found, dlg.m_printVars.end());
    // A print variable carries its type after the bar. The stars go out as varchar, since they
    // cannot be passed as a number.
    EXPECT_EQ(Utf8(found->second), "***|varchar");
}

TEST_F(CostItemListPage, PrintAndPreviewHandTheDesignerTheLedger)
{
    const int a = NewProduct("甲", 10);
    Purchase(a, 2, 6);
    CCostItemListDlg& page = Open();
    Load({a}, a, MonthStart(), Today());
    Purchase(a, 1, 6); // after the load: the print asks afresh
    CPrintDlg dlg(nullptr);
    ASSERT_TRUE(page.PreparePrint(2, dlg));
    EXPECT_EQ(dlg.m_startMode, 2);
    // The grid still shows the two lines of the load, so a count of 3 can only come from a fresh
    // query.
    EXPECT_EQ(dlg.m_entryCount, 3) << "the opening line and two purchases";
    EXPECT_EQ(dlg.m_copies, 1);
    EXPECT_EQ(Utf8(dlg.m_noteFileName), "CostListItem.ndf");
    EXPECT_EQ(Utf8(dlg.m_noteTypeName), "库存统计明细");
    EXPECT_EQ(Utf8(dlg.m_title), "库存统计明细打印");
    // Keys beginning with -1 hold values for the ledger as a whole, while detail keys begin with
    // an entry number. The summed quantity below is 2 + 1 = 3.00 and so includes the later
    // purchase.
    EXPECT_EQ(Utf8(dlg.m_printVars[u"-1|ProductName"]), "甲|varchar");
    EXPECT_EQ(Utf8(dlg.m_printVars[u"-1|BillSdt"]), Utf8(MonthStart()) + "|varchar");
    EXPECT_EQ(Utf8(dlg.m_printVars[u"-1|SumInCount"]), "3.00|varCountfloat");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(CostItemListPage, NothingToPrintIsToldForAPrintButPreviewOpens)
{
    CPrintDlg print(nullptr);
    // The function is static and takes the variables and the entry count directly, so an empty
    // ledger can be tried without a page. Mode 2 refuses zero entries with a box.
    EXPECT_FALSE(CCostItemListDlg::SetUpDesigner(2, PrintVariableMap(), 0, print));
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "提示");
    EXPECT_EQ(Utf8(boxes[0].text), "没有打印内容！");
    EXPECT_EQ(boxes[0].iconKind, 48);

    CPrintDlg preview(nullptr);
    // Mode 4 accepts the same empty input and still fills in the dialog, with an entry count of 0.
    EXPECT_TRUE(CCostItemListDlg::SetUpDesigner(4, PrintVariableMap(), 0, preview));
    EXPECT_EQ(preview.m_entryCount, 0);
    EXPECT_EQ(preview.m_startMode, 4);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// The failed load has already taken the new product's id while the title and
// the name still name the old one: printing then is switched off.
TEST_F(CostItemListPage, AFailedLoadSwitchesPrintingOff)
{
    const int a = NewProduct("甲", 1), b = NewProduct("乙", 2);
    CCostItemListDlg& page = Open();
    Load({a, b}, a);
    ASSERT_TRUE(page.m_btnPrint.IsWindowEnabled());
    // The running service is stopped first and its executable broken next, so that the coming
    // request can neither reach it nor start it again.
    h.KillService();
    h.BreakServiceExecutable();
    page.OnNextProduct();
    EXPECT_EQ(page.m_productId, b);
    EXPECT_EQ(Utf8(page.m_productName), "甲");
    EXPECT_EQ(Utf8(Text(page.m_btnTitle)), "货品库存报告>>“甲” 明细账");
    EXPECT_FALSE(page.m_btnPrint.IsWindowEnabled());
    EXPECT_FALSE(page.m_btnPreview.IsWindowEnabled());
    // Row 2 held the old product's opening line. Clearing it keeps those figures from standing
    // under an id that has already moved on, while the totals label stays.
    EXPECT_EQ(Utf8(Cell(ledger::COL_LAST_QTY, 2)), "") << "the data cells are cleared";
    EXPECT_EQ(Utf8(Cell(0, 1)), "合计");
    EXPECT_FALSE(ClientHarness::TakeBoxes().empty()) << "the request layer told the operator";
}

TEST_F(CostItemListPage, ExportTitleNamesTheProductAndBackTellsTheHost)
{
    const int a = NewProduct("甲", 1);
    CCostItemListDlg& page = Open();
    Load({a}, a);
    std::vector<platform::FileDialogRequest> requests;
    // The hook answers as if the operator had cancelled, so the suggested name can be checked
    // without a dialog to operate.
    platform::SetFileDialogHook([&](const platform::FileDialogRequest& request, int*) -> std::optional<CString> {
        requests.push_back(request);
        return std::nullopt;
    });
    page.OnExport();
    // The hook holds a reference to the local vector, so it must be removed before the test ends
    // or a later dialog would write to a dead object.
    platform::SetFileDialogHook({});
    ASSERT_EQ(requests.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the rest of the name open.
    EXPECT_EQ(Utf8(requests[0].fileName).rfind("库存明细_甲", 0), 0u) << Utf8(requests[0].fileName);

    // 返回 sends 1134 with lParam 0 to the host.
    g_lastShowLedger = -1;
    // The host is subclassed for this one call only. The value was reset to -1 before, so a 0
    // afterwards must have come from the message.
    g_hostProc =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(m_host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostProc)));
    // The message has to be sent and not posted: the old procedure is put back straight after this
    // call, and a message still in the queue would go past HostProc.
    page.OnBack();
    ::SetWindowLongPtrW(m_host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_hostProc));
    EXPECT_EQ(g_lastShowLedger, 0);
}

// Uses the data of the first ledger test, so the picture shows an opening line, a purchase and a
// case sale. Only the saving is checked, not how the page looks.
TEST_F(CostItemListPage, Picture)
{
    const int cola = NewProduct("可乐 330ml", 100);
    Purchase(cola, 20, 5.5);
    SaleOfCases(cola, 2, 60);
    CCostItemListDlg& page = Open();
    Load({cola}, cola);
    EXPECT_TRUE(SaveShot(page.GetSafeHwnd(), OXA_SHOTS_DIR, "stock-ledger-page"));
}

} // namespace
} // namespace oxa::test

// The execution view of a sale order against a real store: the sales bills made
// from it with their totals, where it drops, its keys, hiding when the focus
// leaves, and opening a listed bill on the sales bill page of the main window.
#include "MainWithTabs.h"
#include "OrderListRig.h"
#include "WindowShots.h"

#include "billentry/BillEditDlg.h"
#include "billlists/BillMainDlg.h"
#include "orders/ViewSendCount.h"

#include <platform/kits/Grid.h>

#include <QString>

namespace oxa::test {
namespace {

using V = CViewSendCount;

// Fixture for the execution view. Orders and bills are saved straight through the service client,
// so a test saves first, then calls Reload, and only then ShowFor, which selects the order's row
// and opens the view on it. The helpers read the view's grid cell by cell or feed it keys and
// messages directly.
class OrderExecution : public OrderListRig {
  protected:
    // A sales bill of one line of 1 个 at the amount, made from the order; its id.
    int Bill(int orderId, double amount, double paid, const CString& remark = u"")
    {
        // The amount goes to the single line and to both amounts of the bill, so line and bill
        // agree. Only paid differs, and it becomes the received figure in the view.
        const TextRowTable lines{Line(product, 1, 1, amount, 1, 1)};
        CString newId;
        Json::Value reply;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // failure the test goes on, and an id left empty becomes 0.
        EXPECT_TRUE(client.AddSaleBill(reportrig::Today(), u"", 1, amount, amount, 1, paid, remark, customer,
                                       kCashAccount, 1, orderId, lines, 1, newId, reply))
            << Utf8(ShownText());
        return _wtoi(newId.GetString());
    }

    // The list's view, shown for the order as 查看订单执行 shows it.
    CViewSendCount& ShowFor(int orderId)
    {
        // The selection has to come first: ShowExecution takes no order and works on the selected
        // row. The same view object is used for every showing, so a reference kept from an earlier
        // call stays good while the list is open.
        SelectOrder(orderId);
        list->ShowExecution();
        Settle();
        return *list->m_pExecutionView;
    }

    static CString Cell(const CViewSendCount& view, long col, long row)
    {
        return CUtils::GetCellText(view.Grid(), col, row);
    }

    // The texts of one row from COL_DATE to COL_ID, in column order. The checks for blank rows
    // compare with six empty strings, so a column added within this range has to be counted there
    // too.
    static std::vector<std::string> Row(const CViewSendCount& view, long row)
    {
        std::vector<std::string> cells;
        for (long col = V::COL_DATE; col <= V::COL_ID; ++col)
            cells.push_back(Utf8(Cell(view, col, row)));
        return cells;
    }

    static long ActiveRow(const CViewSendCount& view)
    {
        long col = 0, row = 0;
        SSGetActiveCell(view.Grid(), &col, &row);
        return row;
    }

    // Hands a key press for the grid straight to PreTranslateMessage, without the message queue.
    // TRUE means the view used the key up; FALSE means it would be passed on.
    static BOOL Key(CViewSendCount& view, WPARAM key)
    {
        MSG msg{};
        msg.hwnd = view.Grid();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return view.PreTranslateMessage(&msg);
    }

    // True only if all three parts of the strip are visible. IsWindowVisible also looks at the
    // parents, so a hidden view gives false too; check that the view is showing before relying on
    // a false.
    static bool StripShown(const CViewSendCount& view)
    {
        return ::IsWindowVisible(::GetDlgItem(view.m_hWnd, V::IDC_SCROLL_UP)) &&
               ::IsWindowVisible(::GetDlgItem(view.m_hWnd, V::IDC_SCROLL_BAR)) &&
               ::IsWindowVisible(::GetDlgItem(view.m_hWnd, V::IDC_SCROLL_DOWN));
    }

    // The main window with its tab strip, for the sales bill page a bill opens on.
    void MakeMainWindow() { ASSERT_TRUE(ShowMainWithTabs(h.Main())); }
    // Runs for every test, including those that never called MakeMainWindow. The base fixture is
    // torn down before the main window is closed.
    void TearDown() override
    {
        OrderListRig::TearDown();
        CloseMainWindow(h.Main());
    }
    // Null both when there is no such tab and when the tab holds another type of page; the tests
    // read null as "no bill was opened".
    CBillMainDlg* SalesPage() { return dynamic_cast<CBillMainDlg*>(h.Main().m_tabCtrl.FindPage(u"销售单")); }

    void DoubleClick(CViewSendCount& view, long row)
    {
        // The message below carries the grid's id but no row, so the view can only learn the row
        // from the active cell, which must be set before it.
        SSSetActiveCell(view.Grid(), V::COL_CODE, row);
        view.SendMessage(V::WM_GRID_ACTIVATE, V::IDC_GRID, 0);
        Settle();
    }

    static CString Title(CViewSendCount& view)
    {
        CString text;
        view.m_btnTitle.GetWindowText(text);
        return text;
    }

    // The code as the service holds it, so the expected title is not taken from the view under
    // test. It needs a running service.
    CString OrderCode(int orderId)
    {
        Json::Value reply;
        EXPECT_TRUE(client.ReadSaleOrder(orderId, reply));
        return JsonText(JsonMember(JsonMember(reply, "bill"), "code"));
    }

    CString BillCode(int billId)
    {
        Json::Value reply;
        EXPECT_TRUE(client.ReadSaleBill(billId, reply));
        return JsonText(JsonMember(JsonMember(reply, "bill"), "code"));
    }
};

// ---- what the view lists ----

TEST_F(OrderExecution, BillsOfTheOrderWithTheirTotals)
{
    // One round of the table: the bills to make, and the totals, grid rows and strip expected for
    // them. The totals are texts because the number of decimals is checked as well.
    struct Bills {
        const char* name;
        std::vector<std::pair<double, double>> amounts; // delivered, received
        int priceDecimals;
        const char* delivered;
        const char* received;
        long rowCount;
        bool strip;
    };
    // Three bills deliver 100 + 50.5 + 20 = 170.50 and receive 100 + 0 + 20 = 120.00. The totals
    // row and three bills need four rows, yet the grid keeps five; five bills need 1 + 5 = 6, and
    // there the strip is expected to be gone.
    const Bills cases[] = {
        {"no bill", {}, 2, "0.00", "0.00", 5, true},
        {"three bills", {{100, 100}, {50.5, 0}, {20, 20}}, 2, "170.50", "120.00", 5, true},
        {"three bills, 3 price decimals", {{100, 100}, {50.5, 0}, {20, 20}}, 3, "170.500", "120.000", 5, true},
        {"five bills", {{1, 1}, {2, 0}, {3, 0}, {4, 0}, {5.25, 5}}, 2, "15.25", "6.00", 6, false},
    };
    for (const Bills& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every round, since the main window outlives the round and the 3 decimals of the
        // third case would otherwise carry over into the fourth.
        h.Main().m_nPriceDecimals = c.priceDecimals;
        OpenList();
        const int order = SaveOrder();
        // Ids in the order of saving. The remark is built before the id is appended, so size() + 1
        // numbers the bills from 1.
        std::vector<int> bills;
        for (const auto& [delivered, received] : c.amounts)
            bills.push_back(Bill(order, delivered, received, u"第" + Num(bills.size() + 1) + u"张"));
        Reload();
        CViewSendCount& view = ShowFor(order);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        EXPECT_TRUE(view.IsWindowVisible());
        EXPECT_EQ(view.m_nOrderId, order);

        EXPECT_EQ(Utf8(Cell(view, V::COL_DATE, V::kTotalsRow)), "合计");
        EXPECT_EQ(Utf8(Cell(view, V::COL_DELIVERED, V::kTotalsRow)), c.delivered);
        EXPECT_EQ(Utf8(Cell(view, V::COL_RECEIVED, V::kTotalsRow)), c.received);
        EXPECT_EQ(SSGetMaxRows(view.Grid()), c.rowCount);
        EXPECT_EQ(StripShown(view), c.strip);
        EXPECT_EQ(Utf8(Title(view)), "订单" + Utf8(OrderCode(order)) + "的执行情况");

        // Same day: the service lists the later bill first; each row carries its bill's id.
        for (std::size_t i = 0; i < bills.size(); ++i) {
            // Counts back from the end: with three bills, i = 0 is row 2 and bills[2], i = 2 is
            // row 4 and bills[0]. The amounts use the same index, and the remark number is size -
            // i, so row 2 reads 第3张.
            const int bill = bills[bills.size() - 1 - i];
            const long row = V::kFirstBillRow + static_cast<long>(i);
            const auto& [delivered, received] = c.amounts[bills.size() - 1 - i];
            EXPECT_EQ(Row(view, row),
                      (std::vector<std::string>{Utf8(reportrig::Today()), Utf8(BillCode(bill)),
                                                Utf8(CUtils::FormatNumber(delivered, c.priceDecimals)),
                                                Utf8(CUtils::FormatNumber(received, c.priceDecimals)),
                                                "第" + std::to_string(bills.size() - i) + "张", std::to_string(bill)}))
                << row;
        }
        // The rows left over must be blank. With three bills this is row 5 alone; with five it
        // would start at 7, past the last row 6, so nothing is checked.
        for (long row = V::kFirstBillRow + static_cast<long>(bills.size()); row <= SSGetMaxRows(view.Grid()); ++row)
            EXPECT_EQ(Row(view, row), std::vector<std::string>(6, "")) << row;
        // Holds without bills too: the cursor then stands on a blank row, not on the totals.
        EXPECT_EQ(ActiveRow(view), V::kFirstBillRow);
        // The next round opens its list in a new host; view refers to the closed page's window and
        // must not be used after this.
        reportrig::ClosePageAndHost(list, host);
        host = reportrig::NewPageHost(1100, 640);
    }
}

// A second showing lists only the second order's bills: the first order's rows go.
TEST_F(OrderExecution, EachShowingReloads)
{
    OpenList();
    const int first = SaveOrder();
    const int second = SaveOrder();
    // Five bills stretch the grid to six rows, one more than its usual five, so the second showing
    // has old rows in every place to clear.
    for (double amount : {1.0, 2.0, 3.0, 4.0, 5.0})
        Bill(first, amount, 0);
    const int only = Bill(second, 8, 8);
    Reload();
    CViewSendCount& view = ShowFor(first);
    EXPECT_EQ(SSGetMaxRows(view.Grid()), 6);
    ShowFor(second);
    EXPECT_EQ(Utf8(Cell(view, V::COL_ID, V::kFirstBillRow)), std::to_string(only));
    // Runs to whatever row count the grid now has, so a leftover row is found whether or not the
    // grid shrank.
    for (long row = V::kFirstBillRow + 1; row <= SSGetMaxRows(view.Grid()); ++row)
        EXPECT_EQ(Row(view, row), std::vector<std::string>(6, "")) << row;
    // The first order's 1 + 2 + 3 + 4 + 5 = 15 must not be added in, which would give 23.00.
    EXPECT_EQ(Utf8(Cell(view, V::COL_DELIVERED, V::kTotalsRow)), "8.00");
    EXPECT_EQ(Utf8(Cell(view, V::COL_RECEIVED, V::kTotalsRow)), "8.00");
}

// A failed request leaves the rows empty and the totals and title of the last showing.
TEST_F(OrderExecution, FailedReadKeepsTheTotalsAndTitle)
{
    OpenList();
    const int order = SaveOrder();
    Bill(order, 100, 100);
    Reload();
    CViewSendCount& view = ShowFor(order);
    // Built while the service still runs, because OrderCode asks it for the code.
    const std::string title = "订单" + Utf8(OrderCode(order)) + "的执行情况";
    h.KillService();
    h.BreakServiceExecutable();
    // Called on the view that is already showing, so the view's own read is what fails and the
    // list takes no part.
    view.LoadExecution();
    EXPECT_FALSE(ClientHarness::TakeBoxes().empty()) << "the request layer tells the failure";
    // This row held the bill of 100 before the call, so blank cells show that the old rows were
    // cleared although no new ones came.
    EXPECT_EQ(Row(view, V::kFirstBillRow), std::vector<std::string>(6, ""));
    EXPECT_EQ(Utf8(Cell(view, V::COL_DELIVERED, V::kTotalsRow)), "100.00");
    EXPECT_EQ(Utf8(Title(view)), title);
}

// The request is refused with one message. The view object exists even so, which is why its
// visibility can be asked at the end.
TEST_F(OrderExecution, NoOrderSelectedShowsNothing)
{
    OpenList();
    ClickList(orderlistcol::kPartner, 1); // an empty list: the row holds no order
    list->ShowExecution();
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "请选择单据！");
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_FALSE(list->m_pExecutionView->IsWindowVisible());
}

// ---- placing, keys and hiding ----

TEST_F(OrderExecution, CornerByTheCallersGridAndRow)
{
    struct Case {
        const char* name;
        CRect grid; // screen
        CRect cell; // relative to the grid
        CPoint corner;
    };
    // The corner is the cell's left and bottom moved by the grid's origin: 200 + 40 = 240 and 150
    // + 70 = 220. A row without height gets 48 below the grid's top, 150 + 48 = 198. The third
    // case lands on the grid's bottom edge, 500; the fourth gives 40 + 40 = 80 and 150 + 202 =
    // 352.
    const Case cases[] = {
        {"under the row", CRect(200, 150, 1000, 500), CRect(40, 48, 120, 70), CPoint(240, 220)},
        {"row not shown", CRect(0, 150, 800, 500), CRect(40, 0, 120, 0), CPoint(40, 198)},
        {"row below the grid's top", CRect(0, 150, 800, 500), CRect(40, 180, 120, 202), CPoint(40, 500)},
        {"row header at the grid's edge", CRect(40, 150, 800, 500), CRect(40, 180, 120, 202), CPoint(80, 352)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(V::PlaceFor(c.grid, c.cell), c.corner);
    }
}

TEST_F(OrderExecution, DropsUnderTheSelectedRowAtItsSize)
{
    OpenList();
    const int order = SaveOrder();
    Bill(order, 100, 100, u"第一批");
    Bill(order, 50.5, 0);
    Reload();
    CViewSendCount& view = ShowFor(order);
    CRect grid, cell, placed;
    ::GetWindowRect(list->ListGrid(), &grid);
    // The cell is relative to the grid while the other two rectangles are on the screen, the mix
    // PlaceFor expects. The numbers themselves are checked in the test above; here it matters that
    // the view really stands there.
    SSGetCellRect(list->ListGrid(), 1, RowOf(order), &cell);
    view.GetWindowRect(&placed);
    EXPECT_EQ(placed.TopLeft(), V::PlaceFor(grid, cell));
    EXPECT_EQ(placed.Width(), V::kWidth);
    EXPECT_EQ(placed.Height(), V::kHeight);
    EXPECT_EQ(::GetFocus(), view.Grid()) << "shown with the focus, or the timer would hide it at once";
    // The view is handed over beside the host so that the picture shows both.
    EXPECT_TRUE(
        SaveShotWithPopups(host, {view.m_hWnd}, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("order-execution-view")));
}

TEST_F(OrderExecution, ArrowsWrapThroughTheTotalsRowAndEscKeepsTheView)
{
    OpenList();
    const int order = SaveOrder();
    Bill(order, 10, 0);
    Bill(order, 20, 0);
    Reload();
    CViewSendCount& view = ShowFor(order);
    const long last = SSGetMaxRows(view.Grid());
    // The steps below are written for five rows: the totals, two bills and two blank rows.
    ASSERT_EQ(last, 5);
    struct Step {
        WPARAM key;
        long row;
    };
    // The cursor starts on row 2, the first bill. Blank rows 4 and 5 are stepped through like the
    // others, 5 goes down to 1 and 1 goes up to 5. The last step must end on row 1, as the checks
    // after the loop need the totals row.
    const Step steps[] = {{VK_DOWN, 3}, {VK_DOWN, 4}, {VK_DOWN, 5}, {VK_DOWN, 1}, {VK_UP, 5},
                          {VK_UP, 4},   {VK_DOWN, 5}, {VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}};
    for (const Step& s : steps) {
        EXPECT_TRUE(Key(view, s.key));
        EXPECT_EQ(ActiveRow(view), s.row);
        EXPECT_EQ(view.m_nHighlightRow, s.row);
        COLORREF back = 0, text = 0;
        SSGetColor(view.Grid(), V::COL_CODE, s.row, &back, &text);
        EXPECT_EQ(back, 0xFFEBE1u) << s.row;
        // Every other row must be back to the plain background, so a row that keeps its highlight
        // after the cursor has left is caught, the totals row included.
        for (long other = 1; other <= last; ++other) {
            if (other == s.row)
                continue;
            SSGetColor(view.Grid(), V::COL_CODE, other, &back, &text);
            EXPECT_EQ(back, 0xFFFFFFu) << "row " << other << " after reaching " << s.row;
        }
    }
    // On the totals row Enter opens nothing and asks nothing.
    ASSERT_EQ(ActiveRow(view), V::kTotalsRow);
    Key(view, VK_RETURN);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_TRUE(view.IsWindowVisible());
    EXPECT_TRUE(Key(view, VK_ESCAPE)) << "Esc is the view's own";
    EXPECT_TRUE(view.IsWindowVisible());
}

TEST_F(OrderExecution, HidesOnceTheFocusLeavesIt)
{
    OpenList();
    const int order = SaveOrder();
    Reload();
    CViewSendCount& view = ShowFor(order);
    // Within the view (grid, 关闭, title) the timer keeps it.
    for (int id : {V::IDC_GRID, V::IDC_CLOSE, V::IDC_TITLE}) {
        ::SetFocus(::GetDlgItem(view.m_hWnd, id));
        // The timer message is sent by hand, so the view decides at once on the focus just set and
        // no waiting is needed to show that it stays.
        view.SendMessage(WM_TIMER, V::kHideTimer, 0);
        EXPECT_TRUE(view.IsWindowVisible()) << id;
    }
    ::SetFocus(list->ListGrid());
    // No message is sent here: the view's own running timer has to notice the focus.
    EXPECT_TRUE(WaitFor([&] { return !view.IsWindowVisible(); })) << "timer 1 hides it";

    // 关闭 hides it too, whatever holds the focus.
    ShowFor(order);
    // Without this, a view still hidden from the step before would pass the check on 关闭.
    ASSERT_TRUE(view.IsWindowVisible());
    // The notification a click would send, but without moving the focus, which stays where the
    // showing put it. The hiding therefore comes from the button and not from the timer.
    view.SendMessage(WM_COMMAND, MAKEWPARAM(V::IDC_CLOSE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(view.m_hWnd, V::IDC_CLOSE)));
    EXPECT_FALSE(view.IsWindowVisible());
}

// ---- opening a bill on the sales bill page ----

TEST_F(OrderExecution, DoubleClickOpensTheBillAndHidesTheView)
{
    // Comes before the list is opened. A failed ASSERT inside the helper leaves only the helper;
    // the test itself would go on.
    MakeMainWindow();
    OpenList();
    const int order = SaveOrder();
    const int older = Bill(order, 30, 0);
    const int newer = Bill(order, 40, 0);
    Reload();
    CViewSendCount& view = ShowFor(order);

    // Opened twice: the page is made the first time and found the second.
    for (const auto& [row, bill] : {std::pair<long, int>{3, older}, std::pair<long, int>{2, newer}}) {
        SCOPED_TRACE(row);
        // Opening a bill hides the view, so the second round has to show it again.
        ShowFor(order);
        DoubleClick(view, row);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        CBillMainDlg* pPage = SalesPage();
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(Utf8(h.Main().m_tabCtrl.GetActiveTitle()), "销售单");
        ASSERT_NE(pPage->EntryPage(), nullptr);
        EXPECT_TRUE(pPage->EntryPage()->IsWindowVisible());
        // The entry page's own id tells which bill was loaded: row 3 is the older one, as the
        // later bill is listed first.
        EXPECT_EQ(Utf8(pPage->EntryPage()->m_strBillId), std::to_string(bill));
        EXPECT_FALSE(view.IsWindowVisible());
    }
    // Two openings, one tab: the second bill was loaded into the page already there.
    EXPECT_EQ(h.Main().m_tabCtrl.GetTabCount(), 1);
}

TEST_F(OrderExecution, EmptyRowTotalsRowAndAMissingRight)
{
    MakeMainWindow();
    OpenList();
    const int order = SaveOrder();
    Bill(order, 30, 0);
    Reload();
    CViewSendCount& view = ShowFor(order);

    // The totals row does nothing; an empty row asks for a bill.
    EXPECT_EQ((SSSetActiveCell(view.Grid(), 1, V::kTotalsRow), view.OpenSelectedBill()), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // One bill fills row 2, so row 4 is blank. The comma sets the active cell before
    // OpenSelectedBill reads it.
    EXPECT_EQ((SSSetActiveCell(view.Grid(), 1, 4), view.OpenSelectedBill()), 0);
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "请选择单据！");
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_EQ(SalesPage(), nullptr);
    EXPECT_TRUE(view.IsWindowVisible());

    // Without the sales bill page's right: the main window refuses, the view hides.
    h.Main().m_bIsAdmin = 0;
    // The admin flag is cleared along with the rights, and one other right is put back, so the
    // refusal is for lacking this right and not for having an empty list.
    h.Main().m_arrRights.RemoveAll();
    h.Main().m_arrRights.Add(u"2700");
    DoubleClick(view, V::kFirstBillRow);
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "您没有相应的权限！");
    EXPECT_EQ(SalesPage(), nullptr);
    // Unlike on a blank row, the view goes even though no page opened.
    EXPECT_FALSE(view.IsWindowVisible());
}

// Enter on a bill row, as the grid passes the key on.
TEST_F(OrderExecution, EnterOpensTheHighlightedBill)
{
    MakeMainWindow();
    OpenList();
    const int order = SaveOrder();
    const int bill = Bill(order, 30, 0);
    Reload();
    CViewSendCount& view = ShowFor(order);
    // Enter acts on the active row, so the test first makes sure that the showing put it on the
    // bill.
    ASSERT_EQ(ActiveRow(view), V::kFirstBillRow);
    Key(view, VK_RETURN);
    // Key does not settle as DoubleClick does, so it is done here before the page is looked up.
    Settle();
    ASSERT_NE(SalesPage(), nullptr);
    EXPECT_EQ(Utf8(SalesPage()->EntryPage()->m_strBillId), std::to_string(bill));
    EXPECT_FALSE(view.IsWindowVisible());
}

} // namespace
} // namespace oxa::test

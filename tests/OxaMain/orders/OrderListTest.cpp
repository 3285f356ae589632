// The order list against a real store: states and their buttons, the filters,
// shipped and not yet shipped quantities, typed shipping across reloads, the
// row actions (delete, close, reopen) with their refusals, rights, the date
// corrections, and the picture of the list. The plain rules by tables first.
#include "OrderListRig.h"
#include "WindowShots.h"

#include "orders/OrderListRules.h"

#include <QString>

namespace oxa::test {
namespace {

namespace lc = orderlistcol;
namespace dc = orderlinecol;
using reportrig::Utf8;

using OrderList = OrderListRig;

// ---- the rules ----

TEST_F(OrderList, StatesTextsFiltersAndButtons)
{
    // State 2 alone turns the button into "启用" and greys the row's buttons. States outside 0 to 2,
    // here 7 and -1, are shown as running orders.
    const struct {
        int state;
        const char* text;
        const char* close;
        bool grey;
    } states[] = {{0, "执行中", "关闭", false},
                  {1, "已完成", "关闭", false},
                  {2, "已关闭", "启用", true},
                  {7, "执行中", "关闭", false},
                  {-1, "执行中", "关闭", false}};
    for (const auto& c : states) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(Utf8(orderlist::StateText(c.state)), c.text);
        EXPECT_EQ(Utf8(orderlist::ButtonsOf(c.state).strClose), c.close);
        EXPECT_EQ(orderlist::ButtonsOf(c.state).bGrey, c.grey);
    }
    // Filter 3 means no restriction. An empty box or an unknown text falls back to it, so a
    // strange text widens the list instead of emptying it.
    const struct {
        const char16_t* box;
        int filter;
    } filters[] = {{u"执行中", 0}, {u"已完成", 1}, {u"已关闭", 2}, {u"全部", 3}, {u"", 3}, {u"别的", 3}};
    for (const auto& c : filters)
        EXPECT_EQ(orderlist::StateFilterOf(c.box), c.filter) << Utf8(c.box);
}

TEST_F(OrderList, ShippedAndUnshippedQuantities)
{
    // What was shipped is counted in main units and turned into the line's unit by the ratio: 6 /
    // 12 = 0.5 箱, which leaves 2 - 0.5 = 1.5. In the third case 3 - 12 would be -9 and is raised
    // to 0.
    const struct {
        double payMainQty, ratio;
        int unitType;
        double qty, shipped, unshipped;
    } cases[] = {
        {6, 12, 2, 2, 0.5, 1.5},  // six units of boxes of 12
        {6, 12, 1, 10, 6, 4},     // the main unit counts as is
        {12, 0, 2, 3, 12, 0},     // no ratio: taken as main units, nothing left, never below 0
        {0, 12, 2, 2, 0, 2},
    };
    for (const auto& c : cases) {
        // The result is fed into the second rule, so both are checked in the same unit, that of
        // the line.
        const double shipped = orderlist::ShippedQty(c.payMainQty, c.ratio, c.unitType);
        EXPECT_DOUBLE_EQ(shipped, c.shipped);
        EXPECT_DOUBLE_EQ(orderlist::UnshippedQty(c.qty, shipped), c.unshipped);
    }
}

// Any shipped amount refuses, a half unit too: the integer part alone let an
// order with 0.5 shipped be deleted.
TEST_F(OrderList, DeleteRefusedByAnyShippedQuantity)
{
    // An order without lines, or with nothing but zeros, may be deleted. A negative quantity
    // refuses as well as a positive one, and with the first flag set the quantities no longer
    // matter.
    const struct {
        bool sales;
        std::vector<double> shipped;
        bool refused;
    } cases[] = {{false, {}, false},        {false, {0, 0}, false}, {false, {0, 0.5}, true},
                 {false, {0.001}, true},    {false, {-0.5}, true},  {true, {0, 0}, true},
                 {false, {2, 0}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(orderlist::DeleteRefused(c.sales, c.shipped), c.refused);
}

// Typed shipping stays only on the lines of the same order.
TEST_F(OrderList, TypedShippingKeptOnlyForTheSameOrder)
{
    // Three things must hold together: keeping was asked for, the lines shown belong to the active
    // order, and nothing changed in between. The last case has equal ids, but 0 is no order, so
    // nothing is kept.
    const struct {
        int keep, shown, active;
        bool unchanged, kept;
    } cases[] = {{1, 5, 5, true, true},  {1, 5, 6, true, false}, {1, 5, 5, false, false},
                 {0, 5, 5, true, false}, {1, 0, 0, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(orderlist::KeepsTypedShipping(c.keep, c.shown, c.active, c.unchanged), c.kept)
            << c.keep << " " << c.shown << " " << c.active;
}

// ---- the list on a store ----

TEST_F(OrderList, StatesButtonsAndTotals)
{
    // The three orders are made before the list is opened, because opening it runs the query once
    // and later orders would need a reload.
    const int closed = SaveOrder(0, u"关掉的");
    ASSERT_TRUE(client.SetSaleOrderState(closed, 2));
    const int finished = SaveOrder();
    // 34 main units fill the order completely: 10 个 and 2 箱 of 12. That moves it to the finished
    // state without setting the state by hand.
    Deliver(finished, 34);
    const int open = SaveOrder(50, u"有定金");
    OpenList();

    const struct {
        int id;
        const char* state;
        const char* close;
    } rows[] = {{open, "执行中", "关闭"}, {finished, "已完成", "关闭"}, {closed, "已关闭", "启用"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.state);
        const long row = RowOf(r.id);
        ASSERT_GT(row, 0);
        EXPECT_EQ(Utf8(ListCell(lc::kStateText, row)), r.state);
        EXPECT_EQ(Utf8(ListCell(lc::kPartner, row)), "张记便利店");
        // 10 at 10 plus 2 at 100, the rig's standard lines.
        EXPECT_EQ(Utf8(ListCell(lc::kAmount, row)), "300.00");
        EXPECT_EQ(Utf8(ListCell(lc::kPartnerId, row)), Utf8(Num(customer)));
        SS_CELLTYPE type;
        ASSERT_TRUE(SSGetCellType(list->ListGrid(), lc::kClose, row, &type));
        EXPECT_EQ(type.kind, SSCellKind::Button);
        EXPECT_EQ(Utf8(CString(type.caption)), r.close);
        ASSERT_TRUE(SSGetCellType(list->ListGrid(), lc::kDelete, row, &type));
        // Only the closed order has its delete button in grey text. A COLORREF holds blue, green
        // and red from high to low byte, so 0x6F5033 is a dark blue.
        EXPECT_EQ(type.text, r.id == closed ? COLORREF(0x828282) : COLORREF(0x6F5033));
    }
    // The total is 3 * 300, so the closed order is counted too. Only one of the orders has a
    // deposit, hence the 50.00 below.
    EXPECT_EQ(Utf8(CUtils::GetCellText(list->TotalGrid(), lc::kAmount, 1)), "900.00");
    EXPECT_EQ(Utf8(CUtils::GetCellText(list->TotalGrid(), lc::kDeposit, 1)), "50.00");
    EXPECT_TRUE(list->m_btnExport.IsWindowEnabled());

    // The state box filters; the padding rows stay plain cells.
    list->m_editState.SetWindowText(u"已关闭");
    // Changing the text of the state box filters nothing by itself; the query has to run again.
    Reload();
    EXPECT_EQ(RowOf(closed), 1);
    EXPECT_EQ(RowOf(open), 0);
    SS_CELLTYPE type;
    // One order is left in row 1, so row 2 is padding. A button there could be pressed with no
    // order behind it.
    ASSERT_TRUE(SSGetCellType(list->ListGrid(), lc::kDelete, 2, &type));
    EXPECT_NE(type.kind, SSCellKind::Button);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(OrderList, SearchTextsAndAnEmptyResult)
{
    const int id = SaveOrder(0, u"周末送货");
    OpenList();
    // The first two texts occur in neither customer nor remark and still find the order, so they
    // act as no filter. "周末" matches the remark and "张记" the customer. The text that finds nothing
    // must stay last, as the checks after the loop look at the list it leaves behind.
    const struct {
        const char16_t* text;
        bool found;
    } cases[] = {{u"全部客户", true}, {u"全部", true}, {u"周末", true}, {u"张记", true}, {u"没有这个", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        list->m_editSearch.SetWindowText(c.text);
        Reload();
        EXPECT_EQ(RowOf(id) > 0, c.found);
    }
    // Nothing found: padding, zero totals, the output buttons off, no lines.
    EXPECT_GE(SSGetMaxRows(list->ListGrid()), 6);
    EXPECT_EQ(Utf8(CUtils::GetCellText(list->TotalGrid(), lc::kAmount, 1)), "0.00");
    EXPECT_EQ(Utf8(CUtils::GetCellText(list->TotalGrid(), lc::kDeposit, 1)), "0.00");
    // The casts bring controls of different classes to one pointer type, which the braced list
    // needs.
    for (CWnd* button : {static_cast<CWnd*>(&list->m_btnPrint), static_cast<CWnd*>(&list->m_btnPreview),
                         static_cast<CWnd*>(&list->m_btnExport), static_cast<CWnd*>(&list->m_btnExecution)})
        EXPECT_FALSE(button->IsWindowEnabled());
    // The lines below the list must be emptied too, or they would still show the order found
    // before.
    EXPECT_TRUE(LineCell(dc::kName, 1).IsEmpty());
}

TEST_F(OrderList, LinesShowShippedAndWhatIsLeft)
{
    const int id = SaveOrder();
    Deliver(id, 16); // the 10 个 line full, six units of the boxes
    OpenList();
    SelectOrder(id);
    EXPECT_EQ(Utf8(LineCell(dc::kName, 1)), "矿泉水 550ml");
    EXPECT_EQ(Utf8(LineCell(dc::kUnit, 1)), "个");
    EXPECT_EQ(Utf8(LineCell(dc::kUnit, 2)), "箱");
    // A delivery is spread over the lines of the same product in their order: of the 16 units, 10
    // fill the first line and the other 6 go to the second as 6 / 12 = 0.5 箱.
    EXPECT_EQ(Utf8(LineCell(dc::kShipped, 1)), "10.00");
    EXPECT_EQ(Utf8(LineCell(dc::kUnshipped, 1)), "0.00");
    EXPECT_EQ(Utf8(LineCell(dc::kShipped, 2)), "0.50");
    EXPECT_EQ(Utf8(LineCell(dc::kUnshipped, 2)), "1.50");
    EXPECT_EQ(Utf8(LineCell(dc::kPrice, 2)), "100.00");
    EXPECT_EQ(Utf8(LineCell(dc::kBillId, 2)), Utf8(Num(id)));
    EXPECT_EQ(Utf8(LineCell(dc::kProductId, 2)), Utf8(Num(product)));
    // The row after the last line is padding and stays empty, not "0.00", so it can't be taken for
    // a line with nothing shipped.
    EXPECT_TRUE(LineCell(dc::kName, 3).IsEmpty());
    EXPECT_TRUE(LineCell(dc::kShipped, 3).IsEmpty());

    // 本次发货 stays editable only where something is left.
    const HWND hDetail = list->DetailGrid();
    const struct {
        long row;
        long col;
    } expected[] = {{1, 0}, {2, dc::kShipNow}};
    for (const auto& e : expected) {
        // The grid reports a click without a position, so the active cell is set first and the
        // handler reads it from there.
        SSSetActiveCell(hDetail, dc::kShipNow, e.row);
        list->SendMessage(COrderBillListDlg::WM_GRID_CLICK, COrderBillListDlg::IDC_DETAIL_GRID, 0);
        // Started at -1, a value no cell has, so the result must come from the grid.
        long col = -1;
        long row = -1;
        SSGetActiveCell(hDetail, &col, &row);
        EXPECT_EQ(col, e.col) << e.row;
    }

    // A closed order shows nothing left and takes no shipping.
    ASSERT_TRUE(client.SetSaleOrderState(id, 2));
    // The state was changed at the store behind the list's back, so the list shows it only after a
    // new query.
    Reload();
    SelectOrder(id);
    // Empty and not "0.00": a closed order doesn't state a remainder, although 1.5 箱 were never
    // shipped.
    EXPECT_TRUE(LineCell(dc::kUnshipped, 2).IsEmpty());
    SSSetActiveCell(hDetail, dc::kShipNow, 2);
    list->SendMessage(COrderBillListDlg::WM_GRID_CLICK, COrderBillListDlg::IDC_DETAIL_GRID, 0);
    long col = -1;
    long row = -1;
    SSGetActiveCell(hDetail, &col, &row);
    EXPECT_EQ(col, 0);
}

// The tab activation reloads with the typed quantities kept, as long as the
// highlighted row holds the order they were typed for and nothing shipped.
TEST_F(OrderList, TypedShippingSurvivesOnlyOnTheSameOrder)
{
    const int first = SaveOrder();
    OpenList();
    SelectOrder(first);
    // Written as "1" and expected back as "1.00", which shows that the cell was filled again by
    // the reload and not just left alone.
    SSSetData(list->DetailGrid(), dc::kShipNow, 2, u"1");
    list->SendMessage(COrderBillListDlg::WM_TAB_ACTIVATED, 0, 0);
    EXPECT_EQ(Utf8(LineCell(dc::kShipNow, 2)), "1.00") << "nothing changed in between";

    // A shipment in between clears them.
    Deliver(first, 3);
    list->SendMessage(COrderBillListDlg::WM_TAB_ACTIVATED, 0, 0);
    EXPECT_EQ(Utf8(LineCell(dc::kShipped, 1)), "3.00");
    EXPECT_TRUE(LineCell(dc::kShipNow, 2).IsEmpty());

    // A newer order takes the highlighted row position: its lines come without
    // the quantities typed on the other order's lines.
    SSSetData(list->DetailGrid(), dc::kShipNow, 2, u"1");
    const int second = SaveOrder(0, u"", {OrderLine(product, 1, 1, 4, u"7"), OrderLine(product, 1, 1, 5, u"8")});
    list->SendMessage(COrderBillListDlg::WM_TAB_ACTIVATED, 0, 0);
    // The newest order comes on top and takes the highlighted row. The checks below mean nothing
    // unless this holds, so the test stops here otherwise.
    ASSERT_EQ(RowOf(second), 1);
    EXPECT_EQ(Utf8(LineCell(dc::kQty, 2)), "8.00");
    EXPECT_TRUE(LineCell(dc::kShipNow, 2).IsEmpty());
    EXPECT_EQ(Utf8(LineCell(dc::kShipped, 2)), "0.00");
}

TEST_F(OrderList, DeleteRefusedOnceShippedElseAskedAndDone)
{
    // One main unit delivered out of 34 is enough to block the deletion.
    const int shipped = SaveOrder();
    Deliver(shipped, 1);
    const int fresh = SaveOrder();
    OpenList();

    PressRowButton(lc::kDelete, RowOf(shipped));
    // This refusal appears in the tooltip and not in a message box, which is why the list of boxes
    // is expected to be empty.
    EXPECT_GE(list->m_tooltip.GetShownText().Find(u"该单据已经关联生成销售单，不能删除！"), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "refused before any question";
    EXPECT_GT(RowOf(shipped), 0);

    // Answer 2 declines the question and answer 1 accepts it. The setting lasts until it is
    // changed, so it is put back before the second try.
    ClientHarness::AnswerBoxesWith(2);
    PressRowButton(lc::kDelete, RowOf(fresh));
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "删除单据");
    EXPECT_EQ(Utf8(boxes[0].text), "您确认要删除该单据吗?");
    EXPECT_GT(RowOf(fresh), 0) << "cancelled";

    ClientHarness::AnswerBoxesWith(1);
    PressRowButton(lc::kDelete, RowOf(fresh));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    // No Reload is called here: the delete action itself has to bring the list up to date.
    EXPECT_EQ(RowOf(fresh), 0);
    EXPECT_GT(RowOf(shipped), 0);
}

TEST_F(OrderList, CloseReopenAndTheFinishedOrder)
{
    const int finished = SaveOrder();
    // 10 个 and 2 箱 of 12 make 34 main units, so nothing is left to ship.
    Deliver(finished, 34);
    const int open = SaveOrder();
    OpenList();

    PressRowButton(lc::kClose, RowOf(finished));
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "订单已完成，不能关闭！");
    // Mode 0 is a plain notice that leaves nothing to decide, while mode 4 below comes with the
    // question that can be declined.
    EXPECT_EQ(boxes[0].buttonMode, 0);

    PressRowButton(lc::kClose, RowOf(open));
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "是否要关闭订单？");
    EXPECT_EQ(boxes[0].buttonMode, 4);
    // The rig answers boxes with 1, so the question was accepted. The row is looked up again,
    // since the action reloads the list and rows may move.
    EXPECT_EQ(Utf8(ListCell(lc::kStateText, RowOf(open))), "已关闭");

    // Grey buttons of a closed order do nothing.
    PressRowButton(lc::kDelete, RowOf(open));
    PressRowButton(lc::kChange, RowOf(open));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // A grey button stays silent, unlike the refused deletion of a shipped order, which explains
    // itself in the tooltip.
    EXPECT_TRUE(list->m_tooltip.GetShownText().IsEmpty());

    // The same column now reopens the order, because the caption and the action both follow the
    // row's state.
    PressRowButton(lc::kClose, RowOf(open));
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "启用订单");
    EXPECT_EQ(Utf8(ListCell(lc::kStateText, RowOf(open))), "执行中");
}

TEST_F(OrderList, RightsHideColumnsAndButtons)
{
    SaveOrder();
    // Admin status and the list of rights are set before OpenList, so that the page is built for
    // this user.
    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.RemoveAll();
    h.Main().m_arrRights.Add(u"2700");
    OpenList();
    // The columns are hidden by a width of 0 and still exist, so the handlers can be reached and
    // need their own check of the rights.
    for (long col : {lc::kDelete, lc::kChange, lc::kClose})
        EXPECT_EQ(SSGetColWidthInPixels(list->ListGrid(), col), 0) << col;
    for (CWnd* hidden : {static_cast<CWnd*>(&list->m_btnPrint), static_cast<CWnd*>(&list->m_btnPreview),
                         static_cast<CWnd*>(&list->m_btnExport), static_cast<CWnd*>(&list->m_btnExecution),
                         static_cast<CWnd*>(&list->m_btnMakeSale), static_cast<CWnd*>(&list->m_chkShipAll)})
        EXPECT_FALSE(hidden->IsWindowVisible());

    // A press on a hidden column is refused with a note and sends nothing.
    PressRowButton(lc::kDelete, 1);
    // The note about the missing right comes before any question is asked, so no box is recorded
    // for either press.
    EXPECT_GE(list->m_tooltip.GetShownText().Find(u"您没有删除单据的权限!"), 0);
    PressRowButton(lc::kClose, 1);
    EXPECT_GE(list->m_tooltip.GetShownText().Find(u"您没有关闭订单的权限!"), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // The state in the list is still the running one, so the refused close changed nothing.
    EXPECT_EQ(Utf8(ListCell(lc::kStateText, 1)), "执行中");
}

TEST_F(OrderList, DatePickersAreCorrected)
{
    OpenList();
    // Dates are held between 2000-01-01 and 2099-12-31. When the two cross, the picker that was
    // just changed wins and the other follows: moving the end to 03-05 pulls the start back from
    // 03-10, and moving the start to 04-02 pushes the end forward from 03-15.
    const struct {
        const char* name;
        CTime from, to;
        bool changedFrom;
        const char *fromAfter, *toAfter;
    } cases[] = {
        {"from in 1999", CTime(1999, 6, 1, 0, 0, 0), CTime(2024, 3, 15, 0, 0, 0), true, "2000-01-01", "2024-03-15"},
        {"to in 2101", CTime(2024, 3, 1, 0, 0, 0), CTime(2101, 1, 1, 0, 0, 0), false, "2024-03-01", "2099-12-31"},
        {"to before from", CTime(2024, 3, 10, 0, 0, 0), CTime(2024, 3, 5, 0, 0, 0), false, "2024-03-05",
         "2024-03-05"},
        {"from after to", CTime(2024, 4, 2, 0, 0, 0), CTime(2024, 3, 15, 0, 0, 0), true, "2024-04-02", "2024-04-02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A preset period is put in first, so the switch to "自定义" below can be seen in each case.
        list->m_editPeriod.SetWindowText(u"本月");
        list->m_dtFrom.SetTime(c.from);
        list->m_dtTo.SetTime(c.to);
        // Setting a picker's time from code sends no change notice, so the one a user's choice
        // would cause is built and sent by hand.
        NMHDR hdr{};
        // The id tells the page which picker was changed, and with it which of the two dates is to
        // be kept.
        hdr.idFrom = c.changedFrom ? COrderBillListDlg::IDC_FROM : COrderBillListDlg::IDC_TO;
        hdr.hwndFrom = c.changedFrom ? list->m_dtFrom.GetSafeHwnd() : list->m_dtTo.GetSafeHwnd();
        hdr.code = DTN_DATETIMECHANGE;
        list->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
        list->ReadFilters();
        EXPECT_EQ(Utf8(list->m_strFrom), c.fromAfter);
        EXPECT_EQ(Utf8(list->m_strTo), c.toAfter);
        CString period;
        list->m_editPeriod.GetWindowText(period);
        EXPECT_EQ(Utf8(period), "自定义");
    }
}

TEST_F(OrderList, HighlightFollowsTheKeysAndTheListIsPictured)
{
    SaveOrder(50, u"第一张");
    const int second = SaveOrder(0, u"第二张");
    Deliver(second, 5);
    OpenList();
    ClickList(lc::kPartner, 1);
    ASSERT_EQ(list->m_nHighlightRow, 1);
    ::SetFocus(list->ListGrid());
    // The message goes straight to PreTranslateMessage, the step before dispatch where a window
    // can take a key for itself. A true result means the grid won't handle the key a second time.
    MSG down{};
    down.hwnd = list->ListGrid();
    down.message = WM_KEYDOWN;
    down.wParam = VK_DOWN;
    EXPECT_TRUE(list->PreTranslateMessage(&down));
    EXPECT_EQ(list->m_nHighlightRow, 2);
    COLORREF back = 0;
    COLORREF fore = 0;
    SSGetColor(list->ListGrid(), lc::kCode, 2, &back, &fore);
    // The highlight is a light blue: blue FF, green EB, red E1. The row left behind must go back
    // to white, otherwise two rows would look selected.
    EXPECT_EQ(back, COLORREF(0xFFEBE1));
    SSGetColor(list->ListGrid(), lc::kCode, 1, &back, &fore);
    EXPECT_EQ(back, COLORREF(0xFFFFFF));
    MSG up = down;
    up.wParam = VK_UP;
    // The first press goes from row 2 to row 1, the second from row 1 round to the end. That end
    // is the grid's last row, so padding rows count in the wrap.
    list->PreTranslateMessage(&up);
    list->PreTranslateMessage(&up);
    EXPECT_EQ(list->m_nHighlightRow, SSGetMaxRows(list->ListGrid())) << "wraps to the last row";

    // Sets up the picture: a partly delivered order selected, with a shipping quantity typed on
    // its second line.
    ClickList(lc::kPartner, RowOf(second));
    SSSetData(list->DetailGrid(), dc::kShipNow, 2, u"1");
    Settle();
    EXPECT_TRUE(SaveShot(list->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("order-list")));
}

} // namespace
} // namespace oxa::test

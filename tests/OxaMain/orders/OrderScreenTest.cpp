// The order entry screen's frame: set-up, layout by size and rights, loading a
// stored order, the date rule and the bill code, the view-only rule, the deposit
// and account rule, the picked ids, clear, save-and-new's right and the keys.
#include "OrderScreenRig.h"
#include "WindowShots.h"

#include "framework/CompSelectDlg.h"
#include "orders/OrderFrameRules.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using OrderScreen = OrderScreenRig;
using D = COrderBillEditDlg;

CString DateOf(const CTime& time)
{
    return orderframe::DateText(time.GetYear(), time.GetMonth(), time.GetDay());
}

TEST(OrderScreenRules, DateRuleKeepsRestoresOrRenewsTheCode)
{
    using orderframe::CodeStep;
    const struct {
        int y, m, d;
        const char16_t* codeDate;
        const char16_t* baseDate;
        int clamp;
        const char16_t* date;
        CodeStep step;
    } cases[] = {
        {2026, 3, 28, u"2026-03-05", u"2026-03-05", 0, u"2026-03-28", CodeStep::Keep},
        {2026, 4, 1, u"2026-03-05", u"2026-03-05", 0, u"2026-04-01", CodeStep::Renew},
        {2026, 3, 12, u"2026-04-01", u"2026-03-05", 0, u"2026-03-12", CodeStep::RestoreBase},
        {2027, 3, 12, u"2026-04-01", u"2026-03-05", 0, u"2027-03-12", CodeStep::Renew}, // same month, other year
        {1999, 6, 1, u"2026-03-05", u"2026-03-05", -1, u"2000-01-01", CodeStep::Renew},
        {2101, 2, 3, u"2026-03-05", u"2026-03-05", 1, u"2099-12-31", CodeStep::Renew},
        {2100, 5, 5, u"2026-03-05", u"2026-03-05", 0, u"2100-05-05", CodeStep::Renew},
        {2101, 1, 1, u"2099-12-31 00:00:00", u"2026-03-05", 1, u"2099-12-31", CodeStep::Keep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        const orderframe::DateStep step = orderframe::ApplyDateRule(c.y, c.m, c.d, c.codeDate, c.baseDate);
        EXPECT_EQ(step.nClamp, c.clamp);
        EXPECT_EQ(step.strDate, CString(c.date));
        EXPECT_EQ(step.step, c.step);
    }
}

TEST(OrderScreenRules, StoredDatesKeepTheirYear)
{
    const struct {
        const char16_t* text;
        int y, m, d;
    } cases[] = {{u"2040-05-06", 2040, 5, 6},          {u"2026-03-05 10:11:12", 2026, 3, 5},
                 {u"2099-12-31 00:00:00", 2099, 12, 31}, {u"2026-3-5", 2026, 3, 5},
                 {u"", 1970, 1, 1},                     {u"20260305", 1970, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(CString(c.text).str()));
        const CTime time = orderframe::DateFromOrderText(c.text);
        EXPECT_EQ(time.GetYear(), c.y);
        EXPECT_EQ(time.GetMonth(), c.m);
        EXPECT_EQ(time.GetDay(), c.d);
    }
    EXPECT_EQ(orderframe::VisibleRows(600, 26), (600 - 108 - 80 - 26) / 22);
    EXPECT_EQ(orderframe::VisibleRows(300, 26), 11);
}

TEST_F(OrderScreen, SetUpShowsTheHeaderAFreshCodeAndAnEmptyOrder)
{
    D& dlg = OpenScreen();
    for (int id : {2182, 2553, 2084, 2083, 2088, 2089, 2085, 2086, 2087, 2092, 2093, 2201, 2202, 2203, 2095, 2094,
                   2106, 2099, 2105, 2406, 2407, 2101, 2097, 1530, 2415, 2102, 2208, 1587, 2689, 2103})
        EXPECT_NE(::GetDlgItem(dlg.m_hWnd, id), nullptr) << id;
    EXPECT_EQ(Text(2182), CString(u"销售订单"));
    EXPECT_EQ(Text(2085), CString(u"客户名称："));
    EXPECT_EQ(Text(2095), CString(u"说    明："));
    EXPECT_EQ(Text(2106), CString(u"定   金："));
    EXPECT_EQ(Text(2103), CString(u"清空(&C)"));
    EXPECT_EQ(dlg.m_strPartnerCue, CString(u"请输入客户名称"));
    EXPECT_EQ(dlg.m_strAccountCue, CString(u"请输入账户名称"));
    EXPECT_EQ(dlg.m_strRemarkCue, CString(u"在此可录入备注信息，以便查询"));
    EXPECT_TRUE(Visible(2088));
    EXPECT_FALSE(Visible(2553) || Visible(2101) || Visible(2097));
    EXPECT_FALSE(Enabled(2406) || Enabled(2407));
    EXPECT_EQ(dlg.m_nOrderState, 0);
    EXPECT_EQ(dlg.m_strBillCode.Left(4), CString(u"XSDD"));
    EXPECT_EQ(dlg.m_strBaseBillCode, dlg.m_strBillCode);
    EXPECT_EQ(Text(2083), dlg.m_strBillCode);
    EXPECT_EQ(DateOf(dlg.m_tmBillDate), DateOf(CTime::GetCurrentTime()));
    EXPECT_FALSE(dlg.HasLines());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(OrderScreen, LayoutFollowsTheSizeAndThePrintRight)
{
    D& dlg = OpenScreen(960, 600);
    const int R = 960;
    const int B = 600;
    const struct {
        int id;
        CRect rect;
    } placed[] = {
        {2182, {20, 5, 120, 29}},        {2553, {120, 5, 370, 29}},         {2084, {R - 200, 5, R - 130, 29}},
        {2083, {R - 129, 5, R - 29, 29}}, {2088, {R - 200, 44, R - 130, 68}}, {2089, {R - 129, 44, R - 19, 68}},
        {2085, {20, 44, 95, 68}},        {2086, {98, 44, 341, 68}},         {2087, {341, 44, 366, 68}},
        {2095, {5, B - 73, 65, B - 48}}, {2094, {65, B - 73, R - 440, B - 49}},
        {2106, {R - 375, B - 73, R - 315, B - 49}}, {2099, {R - 315, B - 73, R - 210, B - 49}},
        {2105, {R - 195, B - 73, R - 135, B - 49}}, {2406, {R - 135, B - 73, R - 35, B - 49}},
        {2407, {R - 35, B - 73, R - 10, B - 49}},   {1530, {5, B - 25, 125, B}},
        {2415, {135, B - 25, 215, B}},   {2102, {225, B - 25, 320, B}},     {2208, {330, B - 25, 390, B}},
        {1587, {390, B - 25, 430, B}},   {2689, {440, B - 25, 500, B}},     {2103, {510, B - 25, 585, B}},
    };
    for (const auto& p : placed)
        EXPECT_EQ(RectOf(p.id), p.rect) << p.id;
    // The grid from 80 over the rows that fit, the totals row under it, the scroll marks at its right.
    const int header = SSGetRowHeightInPixels(Grid(), 0);
    const int rows = orderframe::VisibleRows(B, header);
    EXPECT_EQ(dlg.m_nVisibleRows, rows);
    EXPECT_GE(SSGetMaxRows(Grid()), rows);
    const int gridBottom = 80 + header + 22 * rows;
    EXPECT_EQ(RectOf(2092), CRect(0, 80, R, gridBottom));
    EXPECT_EQ(RectOf(2093), CRect(0, gridBottom, R, gridBottom + 25));
    EXPECT_EQ(RectOf(2201), CRect(R - 15, 80, R, 98));
    EXPECT_EQ(RectOf(2203), CRect(R - 15, gridBottom - 18, R, gridBottom));
    EXPECT_TRUE(Visible(2201) && Visible(2202) && Visible(2203));
    for (int id : {2415, 2102, 2208, 1587, 2689, 2103, 1530})
        EXPECT_TRUE(Visible(id)) << id;
    EXPECT_TRUE(SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("order-screen-new")));

    // A small screen keeps 11 rows.
    dlg.MoveWindow(CRect(0, 0, 800, 300), TRUE);
    Settle();
    EXPECT_EQ(dlg.m_nVisibleRows, 11);

    // Without "2703" the print buttons go and the save moves left; without "2705" the import goes.
    OperatorWith({u"2700", u"2701"});
    dlg.MoveWindow(CRect(0, 0, R, B), TRUE);
    Settle();
    EXPECT_FALSE(Visible(2208) || Visible(1587) || Visible(2689) || Visible(2415));
    EXPECT_TRUE(Visible(2102) && Visible(2103));
    EXPECT_EQ(RectOf(2102), CRect(335, B - 25, 430, B));
    EXPECT_EQ(RectOf(2103), CRect(440, B - 25, 515, B));
    // Neither "2701" nor "2706": no save button.
    OperatorWith({u"2700", u"2703"});
    dlg.MoveWindow(CRect(0, 0, R, B + 1), TRUE);
    Settle();
    EXPECT_FALSE(Visible(2102));
    EXPECT_TRUE(Visible(2208));
}

TEST_F(OrderScreen, AStoredOrderFillsHeaderLinesShippedQuantitiesAndTotals)
{
    const int orderId = StoreOrder(u"2026-03-05", 50, u"周五送");
    DeliverFromOrder(orderId, 16); // 10 on the first line, 6 个 = 0.5 箱 on the second
    const Json::Value stored = ReadOrder(orderId);
    D& dlg = OpenScreen();
    ShowOrder(orderId);

    EXPECT_EQ(dlg.m_strBillCode, JsonText(JsonMember(JsonMember(stored, "bill"), "code")));
    EXPECT_EQ(dlg.m_strBaseBillCode, dlg.m_strBillCode);
    EXPECT_EQ(Text(2083), dlg.m_strBillCode);
    EXPECT_EQ(dlg.m_strBaseDate.Left(10), CString(u"2026-03-05"));
    EXPECT_EQ(DateOf(PickerDate()), CString(u"2026-03-05"));
    EXPECT_EQ(Text(2086), CString(u"张记便利店"));
    EXPECT_EQ(Text(2094), CString(u"周五送"));
    EXPECT_EQ(Text(2099), CString(u"50.00"));
    EXPECT_EQ(Text(2406), CString(u"现金"));
    EXPECT_EQ(dlg.m_strPartnerId, Num(customer));
    EXPECT_EQ(dlg.m_strAccountId, Num(kCashAccount));
    EXPECT_EQ(Text(2103), CString(u"取消(&C)"));
    EXPECT_EQ(dlg.m_nOrderState, 0);

    const HWND grid = Grid();
    const HWND totals = dlg.TotalGrid();
    using namespace ordercol;
    const struct {
        long row;
        const char16_t* unit;
        const char16_t* qty;
        const char16_t* price;
        const char16_t* amount;
        const char16_t* shipped;
        const char16_t* remark;
    } lines[] = {{1, u"个", u"10.00", u"10.00", u"100.00", u"10.00", u"首行"},
                 {2, u"箱", u"2.00", u"100.00", u"200.00", u"0.50", u""}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.row);
        EXPECT_EQ(Cell(grid, kName, l.row), CString(u"矿泉水 550ml"));
        EXPECT_EQ(Cell(grid, kProductId, l.row), Num(product));
        EXPECT_EQ(Cell(grid, kUnit, l.row), CString(l.unit));
        EXPECT_EQ(Cell(grid, kUnitCopy, l.row), CString(l.unit));
        EXPECT_EQ(CUtils::GetCellNumberText(grid, kQty, l.row), CString(l.qty));
        EXPECT_EQ(CUtils::GetCellNumberText(grid, kPrice, l.row), CString(l.price));
        EXPECT_EQ(CUtils::GetCellNumberText(grid, kAmount, l.row), CString(l.amount));
        EXPECT_EQ(CUtils::GetCellNumberText(grid, kShipped, l.row), CString(l.shipped));
        EXPECT_EQ(Cell(grid, kRemark, l.row), CString(l.remark));
    }
    EXPECT_TRUE(Cell(grid, kName, 3).IsEmpty());
    EXPECT_EQ(CUtils::GetCellNumberText(totals, kQty, 1), CString(u"12.00"));
    EXPECT_EQ(CUtils::GetCellNumberText(totals, kShipped, 1), CString(u"10.50"));
    EXPECT_EQ(CUtils::GetCellNumberText(totals, kAmount, 1), CString(u"300.00"));
    EXPECT_TRUE(dlg.HasLines());
    // Shown as stored: nothing counts as changed.
    EXPECT_EQ(dlg.m_bLinesChanged, 0);
    EXPECT_EQ(dlg.m_bHeaderChanged, 0);
    EXPECT_TRUE(SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("order-screen-stored")));

    // Clear: a new order with a fresh code, no ids, the button back to 清空.
    Click(2103);
    EXPECT_TRUE(dlg.m_strOrderId.IsEmpty());
    EXPECT_TRUE(dlg.m_strPartnerId.IsEmpty());
    EXPECT_TRUE(dlg.m_strAccountId.IsEmpty());
    EXPECT_FALSE(dlg.HasLines());
    EXPECT_TRUE(Cell(totals, kAmount, 1).IsEmpty());
    EXPECT_EQ(Text(2103), CString(u"清空(&C)"));
    EXPECT_EQ(dlg.m_strBillCode.Left(4), CString(u"XSDD"));
    EXPECT_EQ(DateOf(PickerDate()), DateOf(CTime::GetCurrentTime()));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(OrderScreen, DateRuleOnAStoredOrder)
{
    const int orderId = StoreOrder(u"2026-03-05");
    D& dlg = OpenScreen();
    ShowOrder(orderId);
    const CString march = dlg.m_strBillCode;
    CString april;
    ASSERT_TRUE(client.PrepareBillCode(u"XSDD", u"2026-04-01", april));

    // A day of the same month: the code stays, nothing is marked.
    PickDate(2026, 3, 28);
    EXPECT_EQ(dlg.m_strBillCode, march);
    EXPECT_EQ(dlg.m_bHeaderChanged, 0);
    // Another month: the service's code for that month.
    PickDate(2026, 4, 1);
    EXPECT_EQ(dlg.m_strBillCode, april);
    EXPECT_EQ(Text(2083), april);
    EXPECT_EQ(dlg.m_bHeaderChanged, 1);
    // Back in March: the order's own code again.
    PickDate(2026, 3, 12);
    EXPECT_EQ(dlg.m_strBillCode, march);
    EXPECT_EQ(Text(2083), march);

    // Years outside 2000..2100 are pulled back; the upper bound is written as it is, not as 2038.
    const struct {
        int year;
        const char16_t* shown;
    } clamps[] = {{1999, u"2000-01-01"}, {2101, u"2099-12-31"}, {2100, u"2100-07-08"}};
    for (const auto& c : clamps) {
        SCOPED_TRACE(c.year);
        PickDate(c.year, 7, 8);
        EXPECT_EQ(DateOf(PickerDate()), CString(c.shown));
        EXPECT_EQ(DateOf(dlg.m_tmBillDate), CString(c.shown));
        EXPECT_EQ(dlg.m_strBillCode.Left(4), CString(u"XSDD"));
    }
}

TEST_F(OrderScreen, AnOrderPast2038LoadsWithItsOwnDate)
{
    const int orderId = StoreOrder(u"2040-05-06");
    D& dlg = OpenScreen();
    ShowOrder(orderId);
    EXPECT_EQ(DateOf(PickerDate()), CString(u"2040-05-06"));
    EXPECT_EQ(DateOf(dlg.m_tmBillDate), CString(u"2040-05-06"));
    // A day of the same month keeps the order's code.
    const CString code = dlg.m_strBillCode;
    PickDate(2040, 5, 20);
    EXPECT_EQ(dlg.m_strBillCode, code);
    EXPECT_EQ(dlg.m_bHeaderChanged, 0);
}

TEST_F(OrderScreen, FinishedAndClosedOrdersOpenOnlyForViewing)
{
    const int finished = StoreOrder();
    DeliverFromOrder(finished, 34); // everything: 10 + 2 × 12
    const int closed = StoreOrder();
    ASSERT_TRUE(client.SetSaleOrderState(closed, 2));
    const int open = StoreOrder();
    D& dlg = OpenScreen();
    const struct {
        int orderId;
        int state;
        const char16_t* notice;
    } cases[] = {{finished, 1, u"订单已完成，只能以查看状态打开"}, {closed, 2, u"订单已关闭，只能以查看状态打开"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ShowOrder(c.orderId);
        EXPECT_EQ(dlg.m_nOrderState, c.state);
        EXPECT_TRUE(Visible(2553));
        EXPECT_EQ(Text(2553), CString(c.notice));
        for (int id : {2086, 2087, 2094, 2099, 2406, 2407, 2089, 2102, 2103, 2415})
            EXPECT_FALSE(Enabled(id)) << id;
        for (int id : {1530, 2553, 2182, 2208, 1587, 2689})
            EXPECT_TRUE(Enabled(id)) << id;
        EXPECT_TRUE(SSGetLock(Grid(), ordercol::kQty, 1));
        EXPECT_TRUE(SSGetLock(dlg.TotalGrid(), ordercol::kQty, 1));
        // The account rule sleeps: the locked account stays as stored.
        WaitFor([] { return false; }, 250);
        EXPECT_FALSE(Enabled(2406));
        // Leaving a viewed order asks nothing, whatever the flags say.
        dlg.m_bLinesChanged = 1;
        ClientHarness::TakeBoxes();
        Click(1530);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        dlg.m_bLinesChanged = 0;
    }
    EXPECT_TRUE(SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("order-screen-closed")));
    // An order in execution is editable again.
    ShowOrder(open);
    EXPECT_FALSE(Visible(2553));
    for (int id : {2086, 2094, 2099, 2102, 2103})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(SSGetLock(Grid(), ordercol::kQty, 1));
}

TEST_F(OrderScreen, AddRightWithoutChangeRightLooksEditableButCannotSave)
{
    const int orderId = StoreOrder(kBillDate, 0, u"原备注");
    OperatorWith({u"2700", u"2701", u"2703"});
    D& dlg = OpenScreen();
    EXPECT_EQ(dlg.m_nOrderState, 0); // a new order: "2701" is enough
    ShowOrder(orderId);
    EXPECT_EQ(dlg.m_nOrderState, 4);
    EXPECT_FALSE(Visible(2553));
    for (int id : {2086, 2094, 2099, 2102, 2103})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(SSGetLock(Grid(), ordercol::kQty, 1));

    Type(2094, u"改过的备注");
    dlg.m_bLinesChanged = 1;
    ClientHarness::TakeBoxes();
    EXPECT_FALSE(dlg.SaveAndNew());
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"您没有相应的权限！"));
    EXPECT_EQ(JsonText(JsonMember(JsonMember(ReadOrder(orderId), "bill"), "remark")), CString(u"原备注"));
    EXPECT_EQ(dlg.m_strOrderId, Num(orderId));
    // Changes made without the right are dropped without a question.
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(OrderScreen, ADepositBringsTheAccountAndNoDepositTakesItAway)
{
    D& dlg = OpenScreen();
    Type(2099, u"50");
    EXPECT_EQ(dlg.m_bHeaderChanged, 1);
    ASSERT_TRUE(WaitFor([&] { return Enabled(2406) && Text(2406) == u"现金"; }, 3000));
    EXPECT_TRUE(Enabled(2407));
    Type(2099, u"");
    ASSERT_TRUE(WaitFor([&] { return !Enabled(2406); }, 3000));
    EXPECT_FALSE(Enabled(2407));
    EXPECT_TRUE(dlg.AccountText().IsEmpty());
}

TEST_F(OrderScreen, PickedIdsCountOnlyWhileTheirNamesAreShown)
{
    D& dlg = OpenScreen();
    const CString name = u"张记便利店";
    const CString id = Num(customer);
    // What the partner picker does: the name into the edit, then 2327 with name and id.
    ::SetWindowText(::GetDlgItem(dlg.m_hWnd, 2086), name);
    EXPECT_EQ(dlg.SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(name.GetString()),
                              reinterpret_cast<LPARAM>(id.GetString())),
              0);
    EXPECT_EQ(dlg.m_strPartnerId, id);
    EXPECT_EQ(dlg.PickedPartnerId(), id);
    const struct {
        const char16_t* typed;
        bool keepsId;
    } partnerCases[] = {{u"李记", false}, {u"张记便利店 ", true}, {u"张记便利", false}, {u"张记便利店", true}};
    for (const auto& c : partnerCases) {
        SCOPED_TRACE(platform::WideToUtf8(CString(c.typed).str()));
        ::SetWindowText(::GetDlgItem(dlg.m_hWnd, 2086), c.typed);
        EXPECT_EQ(dlg.PickedPartnerId(), c.keepsId ? id : CString());
        EXPECT_EQ(dlg.m_strPartnerId, id); // typing alone never changes the id
    }

    // The account picker: 2331 with the id and the name.
    const int bank = NewAccount(u"工商银行");
    CString bankId = Num(bank);
    CString bankName = u"工商银行";
    ::SetWindowText(::GetDlgItem(dlg.m_hWnd, 2406), bankName);
    EXPECT_EQ(dlg.SendMessage(CCompSelectDlg::WM_ACCOUNT_PICKED, reinterpret_cast<WPARAM>(bankId.GetString()),
                              reinterpret_cast<LPARAM>(&bankName)),
              1);
    EXPECT_EQ(dlg.PickedAccountId(), bankId);
    ::SetWindowText(::GetDlgItem(dlg.m_hWnd, 2406), u"现金");
    EXPECT_TRUE(dlg.PickedAccountId().IsEmpty());
    ::SetWindowText(::GetDlgItem(dlg.m_hWnd, 2406), bankName);
    EXPECT_EQ(dlg.PickedAccountId(), bankId);

    // Clear forgets both.
    Click(2103);
    EXPECT_TRUE(dlg.PickedPartnerId().IsEmpty());
    EXPECT_TRUE(dlg.PickedAccountId().IsEmpty());
    ::SetWindowText(::GetDlgItem(dlg.m_hWnd, 2086), name);
    EXPECT_TRUE(dlg.PickedPartnerId().IsEmpty());
}

TEST_F(OrderScreen, TheCloseQuestionAsksOnlyAboutChangedLinesOfAnOrderInExecution)
{
    const struct {
        bool lines;
        bool changed;
        int state;
        bool asks;
    } cases[] = {{true, true, 0, true}, {false, true, 0, false}, {true, false, 0, false}, {true, true, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << c.changed << c.state);
        D& dlg = OpenScreen();
        if (c.lines)
            WriteLine(1, u"矿泉水 550ml");
        dlg.m_bLinesChanged = c.changed ? 1 : 0;
        dlg.m_nOrderState = c.state;
        ClientHarness::AnswerBoxesWith(8); // the close box keeps a changed order
        const BOOL closed = dlg.DestroyWindow();
        EXPECT_EQ(ClientHarness::TakeBoxes().size(), c.asks ? 1u : 0u);
        EXPECT_EQ(closed != FALSE, !c.asks);
        dlg.m_bLinesChanged = 0;
        if (dlg.GetSafeHwnd() != nullptr)
            dlg.DestroyWindow();
        screen.reset();
    }
}

TEST_F(OrderScreen, KeysWrapRowsAndEnterInTheAccountEditStaysPut)
{
    D& dlg = OpenScreen();
    const HWND grid = Grid();
    const long rows = SSGetMaxRows(grid);
    ASSERT_GE(rows, 11);
    // An arrow reaching the cell editor, as it does while a cell is edited.
    auto arrow = [&](UINT vk) {
        ::SetFocus(grid);
        HWND focus = ::GetFocus();
        if (focus == grid) // no editor yet: one is started by a typed character
            ::SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
        focus = ::GetFocus();
        MSG msg{};
        msg.hwnd = focus;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        return dlg.PreTranslateMessage(&msg);
    };
    auto active = [&] {
        long c = 0, r = 0;
        SSGetActiveCell(grid, &c, &r);
        return std::make_pair(c, r);
    };
    SSSetActiveCell(grid, ordercol::kQty, rows);
    if (!dlg.IsGridFocus(::GetFocus()) && (::SetFocus(grid), !dlg.IsGridFocus(::GetFocus())))
        ::SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
    if (dlg.IsGridFocus(::GetFocus())) {
        EXPECT_TRUE(arrow(VK_DOWN));
        EXPECT_EQ(active(), std::make_pair(long(ordercol::kQty), 1L));
        EXPECT_TRUE(arrow(VK_UP));
        EXPECT_EQ(active(), std::make_pair(long(ordercol::kQty), rows));
    } else {
        ADD_FAILURE() << "no cell editor in the lines grid";
    }

    // Enter in the account edit without a picker does nothing and keeps the focus.
    dlg.m_edAccount.EnableWindow(TRUE);
    dlg.m_edAccount.SetFocus();
    MSG enter{};
    enter.hwnd = dlg.m_edAccount.m_hWnd;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(dlg.PreTranslateMessage(&enter));
    EXPECT_EQ(::GetFocus(), dlg.m_edAccount.m_hWnd);
    // Esc is eaten everywhere.
    MSG esc = enter;
    esc.wParam = VK_ESCAPE;
    EXPECT_TRUE(dlg.PreTranslateMessage(&esc));
    EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
}

} // namespace
} // namespace oxa::test

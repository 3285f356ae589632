// The order page: its two screens over one rectangle, the switch on 2326, the
// tab-activation notice, the way to the list and the close that the entry screen
// may refuse.
#include "OrderScreenRig.h"

#include "orders/OrderBillListDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using OrderPage = OrderScreenRig;

// A null pointer or a screen without a window counts as not shown, so a missing screen fails an
// expectation instead of crashing the test. IsWindowVisible also looks at the parents, so a screen
// reads as shown only while the page itself is visible.
bool Shown(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible();
}

// GetWindowRect answers in screen coordinates; turning them into the parent's client coordinates
// makes the result independent of where the page stands on the desktop.
CRect ClientRectIn(CWnd* pChild, CWnd* pParent)
{
    CRect rect;
    pChild->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    return rect;
}

TEST_F(OrderPage, OpensOnANewOrderWithBothScreensOverThePageLessTenPixels)
{
    COrderBillMainDlg& dlg = OpenPage(900, 610);
    COrderBillEditDlg* pEdit = dlg.EntryScreen();
    COrderBillListDlg* pList = dlg.ListScreen();
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(Shown(pEdit));
    EXPECT_FALSE(Shown(pList));
    EXPECT_EQ(pEdit->m_strBillType, CString(u"销售"));
    EXPECT_EQ(pList->m_strBillType, CString(u"销售"));
    EXPECT_EQ(pEdit->m_strBillCode.Left(4), CString(u"XSDD"));
    EXPECT_TRUE(pEdit->m_strOrderId.IsEmpty());

    // The sizes go from the opening size to a larger and then a smaller one, so both growing and
    // shrinking must lay the screens out again. At 900 x 610 the expected rectangle is 0,0 to
    // 900,600. The hidden list is measured too: it has to follow each resize, not only the first
    // switch to it.
    for (const CSize size : {CSize(900, 610), CSize(1200, 720), CSize(760, 500)}) {
        dlg.MoveWindow(CRect(0, 0, size.cx, size.cy), TRUE);
        Settle();
        const CRect expected(0, 0, size.cx, size.cy - 10);
        EXPECT_EQ(ClientRectIn(pEdit, &dlg), expected) << size.cx;
        EXPECT_EQ(ClientRectIn(pList, &dlg), expected) << size.cx;
    }
}

TEST_F(OrderPage, PageMessageTable)
{
    const int orderId = StoreOrder();
    // The code is read back from the store, so the check below compares the screen with what was
    // really stored.
    const CString storedCode = JsonText(JsonMember(JsonMember(ReadOrder(orderId), "bill"), "code"));
    COrderBillMainDlg& dlg = OpenPage();
    COrderBillEditDlg* pEdit = dlg.EntryScreen();
    CString idText;
    idText.Format(u"%d", orderId);

    enum Shows { kEntry, kList };
    struct Case {
        // The table in short: 1 with an lParam of 0 or less shows the list, while 1 with 5 leaves
        // the entry screen as it was. 2 or 0 with a stored id loads that order, 2 without a
        // positive id starts a new one, and 3 changes nothing.
        WPARAM wParam;
        LPARAM lParam;
        Shows shows;
        const char16_t* orderId; // what the entry screen holds afterwards; nullptr: the stored order's
    };
    // Each case starts from the entry screen with a new order, or from the list.
    const Case cases[] = {
        {1, -1, kList, u""},    {1, 0, kList, u""},      {1, 5, kEntry, u""},     {3, 0, kEntry, u""},
        {2, orderId, kEntry, nullptr}, {0, orderId, kEntry, nullptr}, {2, 0, kEntry, u""}, {2, -1, kEntry, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wParam " << c.wParam << " lParam " << c.lParam);
        // Message 2 with -1 puts a new order on the entry screen before each case. Without it the
        // order loaded by one case would still be there in the next, and an expected empty id
        // could not be told from a leftover.
        dlg.SendMessage(COrderBillMainDlg::WM_PAGE_SWITCH, 2, -1);
        ASSERT_TRUE(Shown(pEdit));
        EXPECT_EQ(dlg.SendMessage(COrderBillMainDlg::WM_PAGE_SWITCH, c.wParam, c.lParam), 0);
        Settle();
        EXPECT_EQ(Shown(pEdit), c.shows == kEntry);
        EXPECT_EQ(Shown(dlg.ListScreen()), c.shows == kList);
        // The stored order's id is known only at run time, so the table marks it with nullptr and
        // it is replaced by idText here.
        EXPECT_EQ(pEdit->m_strOrderId, c.orderId != nullptr ? CString(c.orderId) : idText);
        // The id alone would not prove a load, so the bill code and the first line's name must
        // have come from the store as well.
        if (c.orderId == nullptr) {
            EXPECT_EQ(pEdit->m_strBillCode, storedCode);
            EXPECT_EQ(Cell(pEdit->LineGrid(), ordercol::kName, 1), CString(u"矿泉水 550ml"));
        }
    }
    // From the list, an order id brings the entry screen back; 1 with lParam > 0 changes nothing.
    dlg.SendMessage(COrderBillMainDlg::WM_PAGE_SWITCH, 1, -1);
    dlg.SendMessage(COrderBillMainDlg::WM_PAGE_SWITCH, 1, 7);
    EXPECT_TRUE(Shown(dlg.ListScreen()));
    dlg.SendMessage(COrderBillMainDlg::WM_PAGE_SWITCH, 0, orderId);
    EXPECT_TRUE(Shown(pEdit));
    EXPECT_FALSE(Shown(dlg.ListScreen()));
    EXPECT_EQ(pEdit->m_strOrderId, idText);
    // The tab notice goes on to both screens and is answered 0.
    EXPECT_EQ(dlg.SendMessage(COrderBillMainDlg::WM_TAB_ACTIVATED, 0, 0), 0);
    // The whole run of switches left unchanged lines behind, so none of them may have raised a
    // question.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// Three rounds on one page: refused, accepted, and unchanged. The first must leave the changed
// flag at 1, because the second round relies on the same typed line to be asked about again.
TEST_F(OrderPage, AllOrdersAsksAboutChangedLinesAndOnlyYesLeavesForTheList)
{
    COrderBillMainDlg& dlg = OpenPage();
    COrderBillEditDlg* pEdit = dlg.EntryScreen();
    WriteLine(1, u"矿泉水 550ml");

    ClientHarness::AnswerBoxesWith(2); // 否
    Click(COrderBillEditDlg::IDC_ALL_ORDERS);
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"单据内容已修改，是否放弃编辑？"));
    EXPECT_EQ(boxes[0].buttonMode, 4);
    EXPECT_TRUE(Shown(pEdit));
    EXPECT_EQ(pEdit->m_bLinesChanged, 1);

    ClientHarness::AnswerBoxesWith(1); // 是
    Click(COrderBillEditDlg::IDC_ALL_ORDERS);
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    EXPECT_TRUE(Shown(dlg.ListScreen()));
    EXPECT_FALSE(Shown(pEdit));
    // Both flags are cleared on leaving although the typed line stays in the grid, so the
    // abandoned edit no longer counts as a change.
    EXPECT_EQ(pEdit->m_bLinesChanged, 0);
    EXPECT_EQ(pEdit->m_bHeaderChanged, 0);
    // The screen keeps its lines behind the list; 返回 brings a new order.
    EXPECT_EQ(Cell(pEdit->LineGrid(), ordercol::kName, 1), CString(u"矿泉水 550ml"));
    dlg.SendMessage(COrderBillMainDlg::WM_PAGE_SWITCH, 2, -1);
    EXPECT_TRUE(Cell(pEdit->LineGrid(), ordercol::kName, 1).IsEmpty());

    // Unchanged lines: no question.
    Click(COrderBillEditDlg::IDC_ALL_ORDERS);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_TRUE(Shown(dlg.ListScreen()));
}

TEST_F(OrderPage, ClosingWithChangedLinesGoesOnlyOnOk)
{
    // The answers of the close question: 确 定 1, 取 消 2, the close box 8.
    const struct {
        int answer;
        bool closes;
    } cases[] = {{2, false}, {8, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        COrderBillMainDlg& dlg = OpenPage();
        WriteLine(1, u"矿泉水 550ml");
        ClientHarness::AnswerBoxesWith(c.answer);
        // DestroyWindow runs the close question before it returns, so the answer has to be set
        // beforehand and the boxes are collected afterwards. A refusal comes back as FALSE with
        // the window still alive.
        const BOOL closed = dlg.DestroyWindow();
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, CString(u"关闭窗口"));
        EXPECT_EQ(boxes[0].text, CString(u"当前数据已修改，是否确认关闭窗口！"));
        EXPECT_EQ(boxes[0].iconKind, 32);
        EXPECT_EQ(boxes[0].buttonMode, 1);
        EXPECT_EQ(closed != FALSE, c.closes);
        if (c.closes) {
            EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
            EXPECT_EQ(dlg.EntryScreen(), nullptr);
            EXPECT_EQ(dlg.ListScreen(), nullptr);
        } else {
            // Kept whole: the page, both screens and the typed line.
            ASSERT_NE(dlg.GetSafeHwnd(), nullptr);
            ASSERT_NE(dlg.EntryScreen(), nullptr);
            ASSERT_NE(dlg.ListScreen(), nullptr);
            EXPECT_NE(dlg.EntryScreen()->GetSafeHwnd(), nullptr);
            EXPECT_NE(dlg.ListScreen()->GetSafeHwnd(), nullptr);
            EXPECT_EQ(Cell(Grid(), ordercol::kName, 1), CString(u"矿泉水 550ml"));
        }
        // A page that refused to close still has its changed line. Clearing the flag by hand lets
        // the second DestroyWindow succeed without another question, so that each round ends with
        // the window gone before page is emptied.
        if (!c.closes) {
            dlg.EntryScreen()->m_bLinesChanged = 0;
            EXPECT_TRUE(dlg.DestroyWindow());
        }
        page.reset();
    }
}

TEST_F(OrderPage, TheMainWindowOpensTheOrderTitles)
{
    CMVMainDlg& main = h.Main();
    main.OpenPageByTitle(u"销售订单");
    Settle();
    // The cast checks the class behind the title: a page of another class gives nullptr and stops
    // the test at the next line.
    auto* pOrder = dynamic_cast<COrderBillMainDlg*>(main.FindPage(u"销售订单"));
    ASSERT_NE(pOrder, nullptr);
    EXPECT_TRUE(Shown(pOrder->EntryScreen()));
    EXPECT_EQ(pOrder->EntryScreen()->m_strBillCode.Left(4), CString(u"XSDD"));

    main.OpenPageByTitle(u"销售订单查询");
    Settle();
    auto* pQuery = dynamic_cast<COrderBillMainDlg*>(main.FindPage(u"销售订单查询"));
    ASSERT_NE(pQuery, nullptr);
    // Both titles open the same class, yet each must have a page of its own; the query title
    // differs only in starting on the list.
    EXPECT_NE(pQuery, pOrder);
    EXPECT_TRUE(Shown(pQuery->ListScreen()));
    EXPECT_FALSE(Shown(pQuery->EntryScreen()));
}

} // namespace
} // namespace oxa::test

// The wholesale price screen against a real store: the page switch of message
// 1137, the filter boxes with their cue texts and the picked partner, the
// "删除" and "修改" links of the price list and the add buttons.
#include "../products/PriceEntryRig.h"

#include "framework/CompSelectDlg.h"
#include "partners/ComComPriceDlg.h"
#include "partners/CustPriceMainDlg.h"
#include "partners/CustomerPriceDlg.h"
#include "products/ProdComPriceDlg.h"

#include <gtest/gtest.h>

#include <memory>

using oxa::test::Cell;
using oxa::test::ClientHarness;
using oxa::test::PageOwner;
using oxa::test::PriceStore;
using oxa::test::Settle;
using oxa::test::Utf8;

namespace {

// Makes the two filter boxes reachable for the tests. Button dereferences the result of
// GetDlgItem, so it must be given the id of an existing child.
class PriceScreen : public CCustPriceMainDlg {
  public:
    CSkinEdit& PartnerBox() { return m_edPartner; }
    CSkinEdit& ProductBox() { return m_edProduct; }
    CWnd& Button(int id) { return *GetDlgItem(id); }
};

// Each test starts from the same four prices and an opened screen. The tests drive the screen
// through its window messages and handlers, then read the result from the grid's cells or from the
// store.
class CustPriceScreen : public oxa::test::PriceStoreSuite {
  protected:
    void SetUp() override
    {
        // The prices go in before the page opens. 价测可乐 is priced for one partner in both of its
        // units, and 价测客户甲 is also the beginning of 价测客户甲乙; the filter tests depend on both facts.
        ResetStore();
        store->Price("价测客户甲", "价测可乐", 1, 2.2);
        store->Price("价测客户甲", "价测可乐", 2, 50);
        store->Price("价测供应商乙", "价测矿泉水", 1, 1.2);
        store->Price("价测客户甲乙", "价测饼干", 1, 4.5);
        ASSERT_TRUE(oxa::test::OpenPage(screen, owner, 900, 560));
        // The list page and its grid belong to the screen. The fixture just keeps pointers to
        // them, which are good until ClosePage.
        list = screen.m_pListPage;
        ASSERT_NE(list, nullptr);
        grid = list->Grid();
    }
    void TearDown() override { ClosePage(screen); }
    void Show(int page, const char16_t* text = nullptr)
    {
        // SendMessage returns after the handler has run, so the text needs to live no longer than
        // this call. A null text asks the list page to read the store again.
        screen.SendMessage(CCustPriceMainDlg::WM_SHOW_PAGE, reinterpret_cast<WPARAM>(text), page);
        Settle();
    }
    void Click(int id)
    {
        // The command goes straight to the screen, as a clicked button would send it. Windows does
        // not check here whether the button is enabled, so tests of the enabled state ask
        // IsWindowEnabled instead.
        screen.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(screen.Button(id).m_hWnd));
        Settle();
    }
    // The grid row of a price, 0 when the list does not show it.
    long RowOf(const std::string& partner, const std::string& product, const std::string& unit)
    {
        // Partner, product and unit are all needed to name one price, because a product can have a
        // row for each of its units.
        for (long r = 1; r <= SSGetMaxRows(grid); ++r)
            if (Cell(grid, 1, r) == partner && Cell(grid, 2, r) == product && Cell(grid, 3, r) == unit)
                return r;
        return 0;
    }
    // Gives the number of the last filled row, which equals the number of prices as long as the
    // list is written from row 1 without gaps.
    long ShownRows()
    {
        long n = 0;
        for (long r = 1; r <= SSGetMaxRows(grid); ++r)
            if (!Cell(grid, 1, r).empty())
                n = r;
        return n;
    }
    static std::string Text(CWnd& wnd) { return Utf8(oxa::test::ProdListWindow::Text(wnd)); }

    // The owner is declared before the screen, so it is destroyed after it and outlives the window
    // it holds.
    PageOwner owner{1000, 640};
    PriceScreen screen;
    CCustomerPriceDlg* list = nullptr;
    HWND grid = nullptr;
};

TEST_F(CustPriceScreen, MessageShowPageSwitchesPagesAndRestsTheFiltersOnAnEntryPage)
{
    Show(CCustPriceMainDlg::PAGE_BY_PRODUCT); // as the menu and the home tile open it
    EXPECT_TRUE(screen.m_pProductEntryPage->IsWindowVisible());
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_FALSE(screen.m_pPartnerEntryPage->IsWindowVisible());
    // On the by-product page the filters, the import, the export and the other add button are
    // disabled, while the add button of the open page itself stays enabled.
    for (int id : {CCustPriceMainDlg::IDC_PARTNER, CCustPriceMainDlg::IDC_PRODUCT, CCustPriceMainDlg::IDC_FIND,
                   CCustPriceMainDlg::IDC_IMPORT, CCustPriceMainDlg::IDC_EXPORT, CCustPriceMainDlg::IDC_ADD_BY_PARTNER})
        EXPECT_FALSE(screen.Button(id).IsWindowEnabled()) << id;
    EXPECT_TRUE(screen.Button(CCustPriceMainDlg::IDC_ADD_BY_PRODUCT).IsWindowEnabled());

    // The value 1 is a mark and no address: any handler that read it as text would fault. The list
    // has not been read since the page opened, so showing it after a cancel must still give 0
    // rows.
    Show(CCustPriceMainDlg::PAGE_LIST, reinterpret_cast<const char16_t*>(1)); // cancelled: not read
    EXPECT_TRUE(list->IsWindowVisible());
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_TRUE(screen.Button(CCustPriceMainDlg::IDC_FIND).IsWindowEnabled());

    Show(CCustPriceMainDlg::PAGE_LIST); // saved: read again
    EXPECT_EQ(ShownRows(), 4);
    EXPECT_EQ(Cell(grid, 4, RowOf("价测客户甲", "价测可乐", "箱")), "￥50.00") << "a currency cell";
    EXPECT_EQ(Cell(grid, 4, RowOf("价测客户甲", "价测可乐", "罐")), "￥2.20");
    EXPECT_EQ(Text(screen.PartnerBox()), "全部往来单位") << "the cue text stands for no filter";
    EXPECT_EQ(Text(screen.ProductBox()), "全部货品");
    EXPECT_GE(SSGetMaxRows(grid), 16) << "fewer prices than fit keep the page's rows";

    // The by-partner page mirrors the by-product page: the two add buttons swap their states.
    Show(CCustPriceMainDlg::PAGE_BY_PARTNER);
    EXPECT_TRUE(screen.m_pPartnerEntryPage->IsWindowVisible());
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_FALSE(screen.Button(CCustPriceMainDlg::IDC_ADD_BY_PRODUCT).IsWindowEnabled());
    EXPECT_TRUE(screen.Button(CCustPriceMainDlg::IDC_ADD_BY_PARTNER).IsWindowEnabled());
}

TEST_F(CustPriceScreen, TheBoxesFilterAndAPickedPartnerShowsOnlyItsOwnRows)
{
    Show(CCustPriceMainDlg::PAGE_LIST);
    // The product alone is filtered here, so both units of 价测可乐 match and two rows remain.
    screen.ProductBox().SetWindowText(u"价测可乐");
    screen.OnFind();
    EXPECT_EQ(ShownRows(), 2);
    // Putting the cue text back clears the product filter, since a box showing its cue counts as
    // empty.
    screen.ProductBox().SetWindowText(u"全部货品");
    screen.PartnerBox().SetWindowText(u"价测客户甲");
    screen.OnFind();
    EXPECT_EQ(ShownRows(), 3) << "the text matches 价测客户甲 and 价测客户甲乙";

    // The picker's answer: the name is in the box, the id comes with 2327.
    CString id;
    // The id travels as text. The CString has to stay alive during the message, which it does
    // because SendMessage waits for the handler.
    id.Format(u"%d", store->Partner("价测客户甲"));
    screen.SendMessage(CCompSelectDlg::WM_PARTNER_PICKED, reinterpret_cast<WPARAM>(u"价测客户甲"),
                       reinterpret_cast<LPARAM>(id.GetString()));
    // The box still holds the same text that gave three rows above. The id narrows it to the
    // partner's own two prices and leaves out 价测客户甲乙.
    screen.OnFind();
    EXPECT_EQ(ShownRows(), 2) << "only the picked partner, written from row 1";
    EXPECT_EQ(Cell(grid, 1, 1), "价测客户甲");
    EXPECT_EQ(Cell(grid, 1, 2), "价测客户甲");

    // Typing after the pick drops the id filter.
    screen.PartnerBox().SetFocus();
    Settle();
    // The change alone must drop the id, without a search in between; otherwise the next search
    // would still filter by the partner picked before.
    screen.PartnerBox().SetWindowText(u"价测客户");
    EXPECT_TRUE(screen.m_strPartnerId.IsEmpty());
    // Typing may have opened the picker, so it is hidden before the page is closed.
    if (screen.m_pPartnerPicker != nullptr)
        screen.m_pPartnerPicker->ShowWindow(SW_HIDE);
}

// The box clears its cue when it takes the focus: that is no typing and lists no partners.
TEST_F(CustPriceScreen, FocusingABoxThatShowsItsCueOpensNoPicker)
{
    Show(CCustPriceMainDlg::PAGE_LIST);
    ASSERT_EQ(Text(screen.PartnerBox()), "全部往来单位");
    screen.PartnerBox().SetFocus();
    Settle();
    EXPECT_EQ(Text(screen.PartnerBox()), "") << "the cue goes with the focus";
    // The picker may not have been created yet, so a null pointer and a hidden window are both
    // accepted.
    EXPECT_FALSE(screen.m_pPartnerPicker != nullptr && screen.m_pPartnerPicker->IsWindowVisible());
    screen.PartnerBox().SetWindowText(u"价测");
    Settle();
    ASSERT_NE(screen.m_pPartnerPicker, nullptr);
    EXPECT_TRUE(screen.m_pPartnerPicker->IsWindowVisible()) << "typing still lists the partners";
    screen.m_pPartnerPicker->ShowWindow(SW_HIDE);
}

// The delete works on the row of the active cell, so each step below sets that cell before it
// starts the delete.
TEST_F(CustPriceScreen, DeleteAsksFirstAndKeepsTheHighlightNearTheDeletedRow)
{
    Show(CCustPriceMainDlg::PAGE_LIST);
    const long row = RowOf("价测客户甲", "价测可乐", "箱");
    ASSERT_GT(row, 0);
    SSSetActiveCell(grid, CCustomerPriceDlg::COL_DELETE, row);
    // The answer has to be set before the call, because the box is asked and answered inside
    // DeleteSelectedPrice.
    ClientHarness::AnswerBoxesWith(2);
    list->DeleteSelectedPrice();
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "您确认删除当前选中的客户价格资料吗？");
    EXPECT_EQ(store->Prices().size(), 4u) << "answered no: nothing deleted";

    ClientHarness::AnswerBoxesWith(1);
    SSSetActiveCell(grid, CCustomerPriceDlg::COL_DELETE, row);
    // This time the delete starts from the grid's button notification, the way a clicked link
    // starts it, and not from a direct call.
    list->SendMessage(WM_COMMAND, MAKEWPARAM(CCustomerPriceDlg::IDC_GRID, SSN_BUTTONCLICKED),
                      reinterpret_cast<LPARAM>(grid));
    // Takes the confirmation box away, so that the count of one box further down covers just the
    // message about the missing selection.
    ClientHarness::TakeBoxes();
    EXPECT_EQ(store->Prices().size(), 3u);
    EXPECT_EQ(RowOf("价测客户甲", "价测可乐", "箱"), 0);
    // The highlight moves to the row above the deleted one, for example from 3 to 2. Deleting row
    // 1 leaves it on row 1, as there is no row 0 to go to.
    EXPECT_EQ(list->m_nHighlightRow, row > 1 ? row - 1 : row);

    // Three prices are left and the grid has at least 16 rows, so row 10 exists but is blank.
    SSSetActiveCell(grid, 1, 10); // a row without a price
    list->DeleteSelectedPrice();
    boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "请选择一条货品!");
}

// Follows one price through the whole round: link, entry page, save, and back to a list that has
// been read again.
TEST_F(CustPriceScreen, TheChangeLinkOpensThePriceOnTheByPartnerPageAndASaveShowsItChanged)
{
    Show(CCustPriceMainDlg::PAGE_LIST);
    const long row = RowOf("价测客户甲", "价测可乐", "箱");
    ASSERT_GT(row, 0);
    SSSetActiveCell(grid, CCustomerPriceDlg::COL_EDIT, row);
    list->SendMessage(WM_COMMAND, MAKEWPARAM(CCustomerPriceDlg::IDC_GRID, SSN_BUTTONCLICKED),
                      reinterpret_cast<LPARAM>(grid));
    Settle();
    CComComPriceDlg* entry = screen.m_pPartnerEntryPage;
    ASSERT_TRUE(entry->IsWindowVisible());
    const HWND entryGrid = entry->Grid();
    EXPECT_EQ(Cell(entryGrid, CComComPriceDlg::COL_CODE, 1), "JC001");
    EXPECT_EQ(Cell(entryGrid, CComComPriceDlg::COL_NAME, 1), "价测可乐");
    EXPECT_EQ(Cell(entryGrid, CComComPriceDlg::COL_UNIT, 1), "箱");
    EXPECT_EQ(Cell(entryGrid, CComComPriceDlg::COL_RETAIL, 1), "3.00");
    EXPECT_EQ(Cell(entryGrid, CComComPriceDlg::COL_TRADE, 1), "2.50");
    // The entry grid shows the plain number, while the list shows the same price as a currency
    // cell, "￥50.00".
    EXPECT_EQ(Cell(entryGrid, CComComPriceDlg::COL_PRICE, 1), "50.00");

    // Written into the cell without decimals; the list must still show it as "￥55.00" after the
    // save.
    SSSetData(entryGrid, CComComPriceDlg::COL_PRICE, 1, u"55");
    entry->SendMessage(WM_COMMAND, MAKEWPARAM(CComComPriceDlg::IDC_SAVE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(entry->GetDlgItem(CComComPriceDlg::IDC_SAVE)->m_hWnd));
    Settle();
    EXPECT_TRUE(list->IsWindowVisible()) << "the list shows again after the save";
    // The row is looked up again instead of reusing the old number, because the list has been read
    // anew and its order need not be the same.
    EXPECT_EQ(Cell(grid, 4, RowOf("价测客户甲", "价测可乐", "箱")), "￥55.00");
    EXPECT_EQ(store->Prices().size(), 4u) << "the price was changed, not added";
}

TEST_F(CustPriceScreen, AddByPartnerOpensAnEmptyEntryAndCancelShowsTheListAsItWas)
{
    Show(CCustPriceMainDlg::PAGE_LIST);
    // Counted before the entry opens, as the number that the cancel must bring back.
    const long shown = ShownRows();
    Click(CCustPriceMainDlg::IDC_ADD_BY_PARTNER);
    CComComPriceDlg* entry = screen.m_pPartnerEntryPage;
    ASSERT_TRUE(entry->IsWindowVisible());
    // The box has the focus: its tip gives way to the caret.
    const std::string partner = Text(*entry->GetDlgItem(CComComPriceDlg::IDC_PARTNER));
    EXPECT_TRUE(partner.empty() || partner == "请直接输入或者选择往来单位") << partner;
    long col = 0;
    long row = 0;
    // A new entry starts in the unit column of row 1.
    SSGetActiveCell(entry->Grid(), &col, &row);
    EXPECT_EQ(col, CComComPriceDlg::COL_UNIT);
    EXPECT_EQ(row, 1);
    // The store now holds five prices. If the cancel read the list again, ShownRows would give 5
    // instead of the 4 counted above.
    store->Price("价测供应商乙", "价测饼干", 1, 5.5); // stored meanwhile: a cancel does not read
    entry->SendMessage(WM_COMMAND, MAKEWPARAM(CComComPriceDlg::IDC_CANCEL_BTN, BN_CLICKED),
                       reinterpret_cast<LPARAM>(entry->GetDlgItem(CComComPriceDlg::IDC_CANCEL_BTN)->m_hWnd));
    Settle();
    EXPECT_TRUE(list->IsWindowVisible());
    EXPECT_EQ(ShownRows(), shown);
    // Opening the other entry page next checks that the cancelled one does not stay in front.
    Click(CCustPriceMainDlg::IDC_ADD_BY_PRODUCT);
    EXPECT_TRUE(screen.m_pProductEntryPage->IsWindowVisible());
}

TEST_F(CustPriceScreen, ADoubleClickOnAnEmptyRowOpensANewEntry)
{
    Show(CCustPriceMainDlg::PAGE_LIST);
    // Row 12 lies behind the four prices but within the page's minimum of 16 rows, so it is a
    // blank row that can be selected.
    SSSetActiveCell(grid, 1, 12);
    // The grid reports a double click to its parent with its control id in WPARAM; the row is
    // taken from the active cell set above.
    list->SendMessage(SSM_DBLCLK, CCustomerPriceDlg::IDC_GRID, 0);
    Settle();
    CComComPriceDlg* entry = screen.m_pPartnerEntryPage;
    EXPECT_TRUE(entry->IsWindowVisible());
    EXPECT_EQ(Cell(entry->Grid(), CComComPriceDlg::COL_NAME, 1), "");
}

// A key pressed with the focus on the window, through the pre-translate walk.
bool KeyDown(CWnd& top, HWND target, WPARAM key)
{
    ::SetFocus(target);
    // The message is never posted or dispatched. It goes just through the PreTranslateMessage
    // handlers, from the target up through its parents to the top window, and TRUE means that one
    // of them consumed the key.
    MSG msg{};
    msg.hwnd = target;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return CWnd::WalkPreTranslateTree(top.m_hWnd, &msg) != FALSE;
}

// The list is for reading, so the keys are caught before the grid sees them. The arrows move the
// highlight along with the active cell.
TEST_F(CustPriceScreen, TheListsArrowsWrapAndNoPriceIsTypedIntoIt)
{
    Show(CCustPriceMainDlg::PAGE_LIST);
    SSSetActiveCell(grid, 1, 1);
    // The blank rows take part in the wrap: the target is the grid's last row, not the last row
    // with a price.
    EXPECT_TRUE(KeyDown(screen, grid, VK_UP));
    long col = 0;
    long row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(row, SSGetMaxRows(grid)) << "Up on row 1 goes to the last row";
    EXPECT_EQ(list->m_nHighlightRow, row);
    EXPECT_TRUE(KeyDown(screen, grid, VK_DOWN));
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(row, 1) << "Down on the last row goes to row 1";
    COLORREF back = 0;
    COLORREF fore = 0;
    // Read after the wrap back to row 1, so the highlight colour must have followed the keyboard
    // and not just the active cell.
    SSGetColor(grid, 2, 1, &back, &fore);
    EXPECT_EQ(back, list->m_crHighlightBack);

    // A digit pressed on a price cell is swallowed and the active cell is sent to column 0 of row
    // 1, away from the price column.
    SSSetActiveCell(grid, CCustomerPriceDlg::COL_PRICE, 3);
    EXPECT_TRUE(KeyDown(screen, grid, '7'));
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(KeyDown(screen, grid, VK_RETURN)) << "Enter never reaches the default button";
    EXPECT_TRUE(KeyDown(screen, grid, VK_ESCAPE));
}

TEST_F(CustPriceScreen, EnterOnFindReadsTheListAndMorePricesThanFitHideTheStrip)
{
    Show(CCustPriceMainDlg::PAGE_LIST);
    EXPECT_TRUE(list->GetDlgItem(CCustomerPriceDlg::IDC_BAR)->IsWindowVisible()) << "four prices fit";
    // Twenty more prices, 0 to 19, are written straight into the table for one partner, product
    // and unit. With the four from SetUp that makes 24, more than the page has room for.
    for (int i = 0; i < 20; ++i)
        store->Exec("INSERT INTO comprcs(company_id, product_id, utye, prc) VALUES (" +
                    std::to_string(store->Partner("价测客户甲")) + ", " + std::to_string(store->Product("价测饼干")) +
                    ", 1, " + std::to_string(i) + ")");
    // Enter on the find button has to run the search from the pre-translate step, since no click
    // is sent here.
    EXPECT_TRUE(KeyDown(screen, screen.Button(CCustPriceMainDlg::IDC_FIND).m_hWnd, VK_RETURN));
    Settle();
    EXPECT_EQ(ShownRows(), 24);
    EXPECT_EQ(store->Prices().size(), 24u);
    EXPECT_EQ(SSGetMaxRows(grid), 24) << "one row per price";
    EXPECT_FALSE(list->GetDlgItem(CCustomerPriceDlg::IDC_BAR)->IsWindowVisible())
        << "the grid's own scroll bar shows instead of the drawn one";
    // This also removes the 4.50 price from SetUp, which is for the same product and below 20, so
    // three prices remain.
    store->Exec("DELETE FROM comprcs WHERE prc < 20 AND product_id = " + std::to_string(store->Product("价测饼干")));
    screen.OnFind();
    // A size message makes the list lay itself out after the read. Its LPARAM is 0 and carries no
    // real size.
    list->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
    Settle();
    EXPECT_TRUE(list->GetDlgItem(CCustomerPriceDlg::IDC_BAR)->IsWindowVisible()) << "all rows fit again";
}

} // namespace

// The page that enters one partner's prices for many products, against a real
// store: opening for a new entry and for a stored price, the row filled by a
// picked product or a typed code, the duplicate check, the units saved, the
// rows kept over a resize and the keys that wrap.
#include "../products/PriceEntryRig.h"

#include "partners/ComComPriceDlg.h"

#include <gtest/gtest.h>

#include <memory>

using oxa::test::Cell;
using oxa::test::ClientHarness;
using oxa::test::LeaveCell;
using oxa::test::PageOwner;
using oxa::test::PriceStore;
using oxa::test::Settle;
using oxa::test::Utf8;
using C = CComComPriceDlg;

namespace {

// The using-declarations make these handlers public, so a test can call them directly with the
// parameters a message would carry.
class EntryPage : public CComComPriceDlg {
  public:
    using CComComPriceDlg::OnGridDblClick;
    using CComComPriceDlg::OnPartnerPicked;
    using CComComPriceDlg::OnProductPicked;
    using CComComPriceDlg::OnUnitPicked;
    using CComComPriceDlg::PreTranslateMessage;
    CSkinEdit& PartnerBox() { return m_partnerEdit; }
};

class ComComPrice : public oxa::test::PriceStoreSuite {
  protected:
    // The option is set before the page opens, and the grid handle is taken once and kept for the
    // whole test. Opening with five empty strings starts a new entry; tests of stored prices call
    // OpenForEntry again on the same page.
    void SetUp() override
    {
        ResetStore();
        // The code column shows only with the product-code option on.
        harness->Main().m_nIsProdCode = 1;
        ASSERT_TRUE(oxa::test::OpenPage(page, owner, 900, 450));
        grid = page.Grid();
        page.OpenForEntry(u"", u"", u"", u"", u"");
    }
    // The option belongs to the harness's main window and not to the page, so closing the page
    // would not reset it.
    void TearDown() override
    {
        harness->Main().m_nIsProdCode = 0;
        ClosePage(page);
    }
    // Does what a pick from the partner list does: the name goes into the box, then the handler
    // gets the id as text. The parameter points at the characters of a local string, which is
    // enough because the handler is called directly.
    void ChoosePartner(const std::string& name)
    {
        page.PartnerBox().SetWindowText(CString(platform::Utf8ToWide(name).c_str()));
        CString id;
        id.Format(u"%d", store->Partner(name));
        page.OnPartnerPicked(0, reinterpret_cast<LPARAM>(id.GetString()));
    }
    // Products picked in the picker while the cursor is on the row.
    void PickProducts(long row, std::initializer_list<std::string> names)
    {
        // The active cell tells the handler which row the first product goes to; further products
        // take the rows below.
        SSSetActiveCell(grid, C::COL_NAME, row);
        CString records;
        for (const std::string& name : names) {
            CString one;
            // A record has five comma-separated fields, with the name second and the id last, and
            // ends in "~"; a product with id 7 gives ",name,,,7~". Several picks are simply
            // joined.
            one.Format(u",%s,,,%d~", platform::Utf8ToWide(name).c_str(), store->Product(name));
            records += one;
        }
        // Here the parameter is the address of the CString itself, unlike the partner handler,
        // which gets a pointer to the characters.
        page.OnProductPicked(0, reinterpret_cast<LPARAM>(&records));
    }
    std::string Tip() { return Utf8(page.m_tooltip.GetShownText()); }
    std::pair<long, long> Active()
    {
        long col = 0;
        long row = 0;
        SSGetActiveCell(grid, &col, &row);
        return {col, row};
    }

    // The owner is declared before the page, so the page is destroyed first and its owner window
    // outlives it.
    PageOwner owner{1000, 600};
    EntryPage page;
    HWND grid = nullptr;
};

TEST_F(ComComPrice, ANewEntryShowsTheTipAnEmptyGridAndTheCursorOnTheUnit)
{
    EXPECT_EQ(Utf8(oxa::test::ProdListWindow::Text(page.PartnerBox())), "请直接输入或者选择往来单位");
    EXPECT_EQ(Active(), std::make_pair(long{C::COL_UNIT}, long{1}));
    EXPECT_EQ(Cell(grid, C::COL_NAME_MARK, 1), "…") << "the highlighted row's picker mark";
    COLORREF back = 0;
    COLORREF fore = 0;
    SSGetColor(grid, C::COL_NAME, 1, &back, &fore);
    EXPECT_EQ(back, page.m_selRowBackColor);
}

TEST_F(ComComPrice, OpeningAStoredPriceShowsItAndAMissingUnitKindShowsNoPrice)
{
    // Only the second unit, 箱, has a stored price.
    store->Price("价测客户甲", "价测可乐", 2, 48);
    const std::string id = std::to_string(store->Partner("价测客户甲")) + "~";
    const CString partnerId(platform::Utf8ToWide(id).c_str());
    page.OpenForEntry(u"价测客户甲", u"价测可乐", u"箱", u"0", partnerId);
    EXPECT_EQ(Cell(grid, C::COL_CODE, 1), "JC001");
    EXPECT_EQ(Cell(grid, C::COL_PRICE, 1), "48.00");
    EXPECT_EQ(Cell(grid, C::COL_ID, 1), std::to_string(store->Product("价测可乐")));
    EXPECT_EQ(Utf8(oxa::test::ProdListWindow::Text(page.PartnerBox())), "价测客户甲");
    // Reopening in the main unit must clear the 48.00 left from the first opening, not carry it
    // over to a unit that has no price.
    page.OpenForEntry(u"价测客户甲", u"价测可乐", u"罐", u"0", partnerId);
    EXPECT_EQ(Cell(grid, C::COL_UNIT, 1), "罐");
    EXPECT_EQ(Cell(grid, C::COL_PRICE, 1), "") << "no stored price for the main unit";
}

TEST_F(ComComPrice, PickedProductsGrowTheGridAndBringTheirStoredUnitAndPrice)
{
    ChoosePartner("价测客户甲");
    store->Price("价测客户甲", "价测可乐", 2, 60);
    // Picking starts on the last row, so three products need two more rows. The grid grows by
    // three, which leaves one blank row below: with 10 rows, the products take 10 to 12 and the
    // grid ends at 13.
    const long last = SSGetMaxRows(grid);
    PickProducts(last, {"价测可乐", "价测矿泉水", "价测饼干"});
    EXPECT_EQ(SSGetMaxRows(grid), last + 3);
    EXPECT_EQ(Cell(grid, C::COL_UNIT, last), "箱") << "the stored second unit";
    EXPECT_EQ(Cell(grid, C::COL_PRICE, last), "60.00");
    EXPECT_EQ(Cell(grid, C::COL_UNIT, last + 1), "瓶");
    EXPECT_EQ(Cell(grid, C::COL_PRICE, last + 1), "1.50") << "no stored price: the wholesale price";
    EXPECT_EQ(Cell(grid, C::COL_NAME, last + 2), "价测饼干");
    EXPECT_EQ(Active(), std::make_pair(long{C::COL_PRICE}, last + 2));
}

// Leaving a code cell looks the code up: a known code fills the row, an
// unknown one empties it and says so.
TEST_F(ComComPrice, LeavingACodeCellFillsTheRowOfThatCode)
{
    ChoosePartner("价测客户甲");
    // The stored 4.40 differs from this product's retail price of 6.00 and its wholesale price of
    // 5.00, so the price cell shows which one was used.
    store->Price("价测客户甲", "价测饼干", 1, 4.4);
    SSSetData(grid, C::COL_CODE, 2, u"JC003");
    LeaveCell(page, grid, C::COL_CODE, 2, C::COL_PRICE, 2);
    EXPECT_EQ(Cell(grid, C::COL_NAME, 2), "价测饼干");
    EXPECT_EQ(Cell(grid, C::COL_UNIT, 2), "包");
    EXPECT_EQ(Cell(grid, C::COL_RETAIL, 2), "6.00");
    EXPECT_EQ(Cell(grid, C::COL_PRICE, 2), "4.40");
    EXPECT_EQ(Cell(grid, C::COL_ID, 2), std::to_string(store->Product("价测饼干")));
    EXPECT_EQ(Tip(), "");

    SSSetData(grid, C::COL_PRICE, 2, u"4.1"); // the operator's price stays when the code is left again
    LeaveCell(page, grid, C::COL_CODE, 2, C::COL_PRICE, 2);
    EXPECT_EQ(Cell(grid, C::COL_PRICE, 2), "4.10");

    SSSetData(grid, C::COL_CODE, 3, u"JC999");
    // An old name is planted so that emptying the row is visible; the price goes to 0.00 and not
    // to blank.
    SSSetData(grid, C::COL_NAME, 3, u"价测旧名");
    LeaveCell(page, grid, C::COL_CODE, 3, C::COL_NAME, 3);
    EXPECT_EQ(Cell(grid, C::COL_NAME, 3), "");
    EXPECT_EQ(Cell(grid, C::COL_PRICE, 3), "0.00");
    EXPECT_EQ(Tip(), "该货品代码没有对应的货品，请修改货品代码或在品名规格字段直接录入货品");
}

TEST_F(ComComPrice, TheSameProductInTheSameUnitTwiceIsRefusedAtTheLaterRow)
{
    ChoosePartner("价测客户甲");
    PickProducts(1, {"价测可乐"});
    PickProducts(2, {"价测矿泉水"});
    // Another product sits between the two equal ones, so comparing neighbouring rows alone would
    // not find the duplicate.
    PickProducts(3, {"价测可乐"});
    SSSetData(grid, C::COL_UNIT, 3, u"箱");
    EXPECT_TRUE(page.CheckDuplicateRows()) << "two units of one product are two prices";
    SSSetData(grid, C::COL_UNIT, 3, u"罐");
    // Row 3 is back in the main unit, the same as row 1. The save is refused as a whole: the
    // cursor goes to the later row and no price is written, not even for the valid row 2.
    EXPECT_FALSE(page.SaveCustomerPrices());
    EXPECT_EQ(Tip(), "货品资料不能重复!");
    EXPECT_EQ(Active(), std::make_pair(long{C::COL_NAME}, long{3}));
    EXPECT_TRUE(store->Prices().empty());
}

TEST_F(ComComPrice, SaveWritesEachRowInItsUnitAndAnUnknownUnitAsTheMainUnit)
{
    ChoosePartner("价测供应商乙");
    PickProducts(1, {"价测可乐", "价测矿泉水"});
    SSSetData(grid, C::COL_UNIT, 1, u"箱");
    SSSetData(grid, C::COL_PRICE, 1, u"58");
    // Row 3 is left blank on purpose; the save has to pass over the gap and still reach row 4.
    PickProducts(4, {"价测可乐"});
    SSSetData(grid, C::COL_UNIT, 4, u"打"); // neither unit of the product
    SSSetData(grid, C::COL_PRICE, 4, u"2.4");
    EXPECT_TRUE(page.SaveCustomerPrices()) << Tip();
    // The third field is the unit kind: 箱 is saved as 2, and the unknown 打 as 1, the main unit.
    // Row 2 keeps the wholesale price it was filled with.
    const std::vector<std::string> want = {"价测供应商乙|价测可乐|1|2.40", "价测供应商乙|价测可乐|2|58.00",
                                           "价测供应商乙|价测矿泉水|1|1.50"};
    EXPECT_EQ(store->Prices(), want);
    // A successful save empties the grid for the next entry.
    EXPECT_EQ(Cell(grid, C::COL_NAME, 1), "");
}

TEST_F(ComComPrice, SaveRefusesAMissingOrUnknownPartnerAndEmptyRows)
{
    // Each step mends the fault just reported, so the next save gets as far as the following
    // check: partner missing, partner unknown, no products, product unknown, then success.
    EXPECT_FALSE(page.SaveCustomerPrices());
    EXPECT_EQ(Tip(), "请输入往来单位名称！");
    page.PartnerBox().SetWindowText(u"价测无此单位");
    EXPECT_FALSE(page.SaveCustomerPrices());
    EXPECT_EQ(Tip(), "往来单位不存在！请重新输入！");
    // The save finds the partner by the name in the box, so a pick is not required.
    page.PartnerBox().SetWindowText(u"价测客户甲"); // typed, never picked
    EXPECT_FALSE(page.SaveCustomerPrices());
    EXPECT_EQ(Tip(), "请输入货品资料");
    SSSetData(grid, C::COL_NAME, 2, u"价测没有的货品");
    EXPECT_FALSE(page.SaveCustomerPrices());
    EXPECT_EQ(Tip(), "货品资料不存在！请重新选择！");
    EXPECT_EQ(Active(), std::make_pair(long{C::COL_NAME}, long{2}));
    SSSetData(grid, C::COL_NAME, 2, u"");
    PickProducts(2, {"价测饼干"});
    EXPECT_TRUE(page.SaveCustomerPrices()) << Tip();
    EXPECT_EQ(store->Prices(), std::vector<std::string>{"价测客户甲|价测饼干|1|5.00"});
}

TEST_F(ComComPrice, AUnitFromTheListIsWrittenWithoutRereadingThePrice)
{
    ChoosePartner("价测客户甲");
    PickProducts(1, {"价测可乐"});
    SSSetData(grid, C::COL_PRICE, 1, u"2.6");
    SSSetActiveCell(grid, C::COL_UNIT_MARK, 1);
    // The picked unit arrives with a trailing comma, which must not end up in the cell. The active
    // cell set above decides the row.
    const CString unit = u"箱,";
    page.OnUnitPicked(0, reinterpret_cast<LPARAM>(&unit));
    EXPECT_EQ(Cell(grid, C::COL_UNIT, 1), "箱");
    EXPECT_EQ(Cell(grid, C::COL_PRICE, 1), "2.60");
    EXPECT_TRUE(page.SaveCustomerPrices()) << Tip();
    // The typed 2.60 is saved under unit kind 2, since the kind follows the unit shown at the time
    // of saving.
    EXPECT_EQ(store->Prices(), std::vector<std::string>{"价测客户甲|价测可乐|2|2.60"});
}

TEST_F(ComComPrice, AResizeKeepsEveryFilledRow)
{
    ChoosePartner("价测客户甲");
    const long last = SSGetMaxRows(grid);
    PickProducts(last, {"价测可乐", "价测矿泉水", "价测饼干"});
    page.MoveWindow(0, 0, 900, 200);
    Settle();
    // Picking had left last + 3 rows. The smaller page drops the blank one but stops at the last
    // filled row, even if fewer rows fit.
    EXPECT_EQ(SSGetMaxRows(grid), last + 2);
    EXPECT_EQ(Cell(grid, C::COL_NAME, last + 2), "价测饼干");
    page.MoveWindow(0, 0, 900, 700);
    Settle();
    EXPECT_EQ(SSGetMaxRows(grid), page.m_rowCount) << "a taller page takes the rows that fit";
}

TEST_F(ComComPrice, UpAndDownWrapAndARetailPriceCellSendsTheCursorToTheRowHeader)
{
    SSSetActiveCell(grid, C::COL_UNIT, 1);
    ::SetFocus(grid);
    MSG up{};
    up.hwnd = grid;
    up.message = WM_KEYDOWN;
    up.wParam = VK_UP;
    // A true result means the page has used the key itself, so it does not go on to the grid,
    // which would not wrap.
    EXPECT_TRUE(page.PreTranslateMessage(&up));
    EXPECT_EQ(Active(), std::make_pair(long{C::COL_UNIT}, SSGetMaxRows(grid)));
    MSG down = up;
    down.wParam = VK_DOWN;
    EXPECT_TRUE(page.PreTranslateMessage(&down));
    EXPECT_EQ(Active(), std::make_pair(long{C::COL_UNIT}, long{1}));
    // The retail price is not for editing here: the cursor goes to column 0, but row 3 still
    // becomes the active row.
    oxa::test::ClickCell(page, grid, C::COL_RETAIL, 3);
    EXPECT_EQ(Active(), std::make_pair(long{0}, long{3}));
    EXPECT_EQ(page.m_activeRow, 3);
}

// A double click moves the active row without the name's "…": the next
// highlight still takes the mark off the row that carries it.
TEST_F(ComComPrice, TheNameMarkFollowsTheHighlightOverADoubleClickedRow)
{
    // The mark starts on row 2, and the double click makes row 4 active without moving it.
    // Clicking row 5 must then clear row 2; clearing just the previously active row would leave
    // two marks.
    oxa::test::ClickCell(page, grid, C::COL_NAME, 2);
    SSSetActiveCell(grid, C::COL_NAME, 4);
    page.OnGridDblClick(0, 0);
    oxa::test::ClickCell(page, grid, C::COL_NAME, 5);
    for (long row = 1; row <= 6; ++row)
        EXPECT_EQ(Cell(grid, C::COL_NAME_MARK, row), row == 5 ? "…" : "") << "row " << row;
}

} // namespace

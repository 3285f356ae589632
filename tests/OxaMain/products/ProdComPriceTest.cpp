// The page that enters one product's prices for many partners, against a real
// store: the save's refusals, the rows it writes (a gap between rows is
// skipped), the price a picked partner brings, the picked product's unit, and
// the rows kept over a resize.
#include "PriceEntryRig.h"

#include "products/PriceEntryGrid.h"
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

// The using declarations make the handlers callable from a test body, so a case runs one directly
// and checks its effect on return, with no window message in between. What is named here must stay
// reachable from a derived class: made private in the dialog, it would stop this file from
// compiling.
class ProdComPricePage : public CProdComPriceDlg {
  public:
    using CProdComPriceDlg::FillPickedPartners;
    using CProdComPriceDlg::OnCancelButton;
    using CProdComPriceDlg::OnLeavePartnerCell;
    using CProdComPriceDlg::OnProductPicked;
    using CProdComPriceDlg::OnSaveButton;
    using CProdComPriceDlg::PreTranslateMessage;
    CSkinEdit& ProductBox() { return m_edProduct; }
    CSkinBtn& Info() { return m_btnInfo; }
};

class ProdComPrice : public oxa::test::PriceStoreSuite {
  protected:
    // The grid handle exists only once the page is open. If the open fails, the assert leaves
    // SetUp with grid still null, and gtest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        ResetStore();
        ASSERT_TRUE(oxa::test::OpenPage(page, owner, 800, 450));
        grid = page.Grid();
    }
    void TearDown() override { ClosePage(page); }
    // The product picked from the picker, as its answer names it.
    void PickProduct(const std::string& name, const CString& unit)
    {
        page.ProductBox().SetWindowText(CString(platform::Utf8ToWide(name).c_str()));
        CString records;
        // The answer is one comma-separated record closed by a tilde, with the name second, the
        // unit third and the id fifth. The handler gets the address of this local string, which is
        // valid just for the length of the direct call; a posted message would outlive it.
        records.Format(u"JC,%s,%s,,%d~", platform::Utf8ToWide(name).c_str(), unit.GetString(), store->Product(name));
        page.OnProductPicked(0, reinterpret_cast<LPARAM>(&records));
    }
    void PickPartner(long row, const std::string& name)
    {
        // FillPickedPartners takes no row, so the active cell set here decides which row receives
        // the partner.
        SSSetActiveCell(grid, CProdComPriceDlg::COL_PARTNER, row);
        CString id;
        id.Format(u"%d", store->Partner(name));
        page.FillPickedPartners(CString(platform::Utf8ToWide(name).c_str()), id);
    }
    std::string Tip() { return Utf8(page.m_tooltip.GetShownText()); }

    // Declared before the page it is opened with, so it is destroyed after it.
    PageOwner owner;
    ProdComPricePage page;
    HWND grid = nullptr;
};

// Each step supplies what the last refusal asked for, which pins the order of the checks: product
// text, then product record, then partner rows.
TEST_F(ProdComPrice, SaveRefusesAMissingProductAnUnknownProductAndNoPartnerRows)
{
    EXPECT_FALSE(page.SavePrices());
    EXPECT_EQ(Tip(), "请输入货品名称!");
    page.ProductBox().SetWindowText(u"价测没有的货品");
    EXPECT_FALSE(page.SavePrices());
    EXPECT_EQ(Tip(), "货品资料不存在！请重新选择！");
    PickProduct("价测可乐", u"罐");
    // The cursor is parked away from the first cell so that finding it at column 1, row 1
    // afterwards proves the refused save moved it there.
    SSSetActiveCell(grid, 3, 4);
    EXPECT_FALSE(page.SavePrices());
    EXPECT_EQ(Tip(), "请输入往来单位资料!");
    long col = 0;
    long row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 1);
    EXPECT_TRUE(store->Prices().empty());
}

TEST_F(ProdComPrice, APickedProductShowsItsUnitAndPricesAndAPartnerItsStoredPrice)
{
    // The price must be in the store before the partner is picked, because the pick is what brings
    // it into the row.
    store->Price("价测客户甲", "价测可乐", 1, 2.2);
    PickProduct("价测可乐", u"罐");
    // The answer record carries the unit but no prices, so the two prices in this text come from
    // the page's own lookup of the product.
    EXPECT_EQ(Utf8(oxa::test::ProdListWindow::Text(page.Info())), "单位：罐，零售价：3.00，批发价：2.50");
    PickPartner(1, "价测客户甲");
    EXPECT_EQ(Cell(grid, 3, 1), "2.20");
    // Column 4 holds the partner's id beside the name in column 1.
    EXPECT_EQ(Cell(grid, 4, 1), std::to_string(store->Partner("价测客户甲")));
    PickPartner(2, "价测供应商乙");
    EXPECT_EQ(Cell(grid, 3, 2), "0.00") << "no stored price: 0 in the price decimals";
    long col = 0;
    long row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(col, 3) << "the cursor waits on the price";
    EXPECT_EQ(row, 2);
}

// A row left empty between filled rows is passed over; the rows on both sides are written.
TEST_F(ProdComPrice, RowsAroundAnEmptyPartnerRowAreAllWritten)
{
    PickProduct("价测可乐", u"罐");
    PickPartner(1, "价测客户甲");
    SSSetData(grid, 3, 1, u"2.1");
    SSSetData(grid, 1, 3, u"价测供应商乙"); // typed, not picked: found by its name
    SSSetData(grid, 3, 3, u"2.3");
    EXPECT_TRUE(page.SavePrices()) << Tip();
    // The store lists partner, product, unit and price. The partner of row 3 comes first here, so
    // the order is that of the listing and not that of the grid.
    const std::vector<std::string> want = {"价测供应商乙|价测可乐|1|2.30", "价测客户甲|价测可乐|1|2.10"};
    EXPECT_EQ(store->Prices(), want);
    EXPECT_EQ(Cell(grid, 1, 1), "") << "the page is emptied after the save";
    EXPECT_EQ(Utf8(oxa::test::ProdListWindow::Text(page.Info())), "");
}

// Rows are written one by one from the top. Row 1 is already stored when row 2 fails, and it stays
// stored; its price is 0.00 because nothing was typed and the partner had no stored price.
TEST_F(ProdComPrice, AnUnknownPartnerStopsAtItsRowAfterTheRowsAbove)
{
    PickProduct("价测矿泉水", u"瓶");
    PickPartner(1, "价测客户甲");
    SSSetData(grid, 1, 2, u"价测没有这家");
    EXPECT_FALSE(page.SavePrices());
    EXPECT_EQ(Tip(), "往来单位不存在！请重新输入！");
    long col = 0;
    long row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(store->Prices(), std::vector<std::string>{"价测客户甲|价测矿泉水|1|0.00"});
    EXPECT_EQ(Cell(grid, 1, 2), "价测没有这家") << "a stopped save keeps the rows";
}

TEST_F(ProdComPrice, ThePickedSecondUnitIsStoredAsTheSecondUnitAndAnUnknownUnitAsTheMain)
{
    struct Case {
        const char16_t* unit;
        int utye;
    };
    for (const Case c : {Case{u"箱", 2}, Case{u"罐", 1}, Case{u"盒", 1}}) {
        // Cleared on each pass so that the listing below holds just this case's row, not a price
        // left by the unit before it.
        store->Exec("DELETE FROM comprcs");
        PickProduct("价测可乐", c.unit);
        PickPartner(1, "价测客户甲");
        ASSERT_TRUE(page.SavePrices()) << Tip();
        EXPECT_EQ(store->Prices(), std::vector<std::string>{"价测客户甲|价测可乐|" + std::to_string(c.utye) + "|0.00"})
            << Utf8(c.unit);
    }
}

TEST_F(ProdComPrice, LeavingARetypedPartnerDropsItsIdAndPrice)
{
    PickProduct("价测可乐", u"罐");
    PickPartner(1, "价测客户甲");
    SSSetData(grid, 3, 1, u"2.5");
    // Writing the cell directly changes the name while the picked partner's id and the typed 2.5
    // still stand in the row. Leaving the cell must clear both, or the price would be saved
    // against a partner it was not meant for.
    SSSetData(grid, 1, 1, u"价测供应商乙");
    SSSetActiveCell(grid, 1, 1);
    page.OnLeavePartnerCell();
    EXPECT_EQ(Cell(grid, 3, 1), "0.00");
    EXPECT_EQ(Cell(grid, 4, 1), "");
}

TEST_F(ProdComPrice, ARefusedSaveKeepsThePageAndCancelHandsBack)
{
    page.OnSaveButton(); // refused: no product
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_EQ(Tip(), "请输入货品名称!");
    // Something has to be in the grid for the cancel to be seen emptying it.
    SSSetData(grid, 1, 1, u"价测客户甲");
    page.OnCancelButton();
    EXPECT_EQ(Cell(grid, 1, 1), "");
}

TEST_F(ProdComPrice, AResizeKeepsEveryFilledRow)
{
    const long rows = SSGetMaxRows(grid);
    // Ten rows are added and the eighth of them is filled. Shrinking the page drops the two empty
    // rows below it, but not the filled one, so the count ends at rows + 8.
    SSSetMaxRows(grid, rows + 10);
    SSSetData(grid, 1, rows + 8, u"价测客户甲");
    page.MoveWindow(0, 0, 800, 250);
    Settle();
    EXPECT_EQ(SSGetMaxRows(grid), rows + 8);
    EXPECT_EQ(Cell(grid, 1, rows + 8), "价测客户甲");
}

TEST_F(ProdComPrice, UpAndDownWrapAndMoveTheRowMark)
{
    SSSetActiveCell(grid, CProdComPriceDlg::COL_PRICE, 1);
    ::SetFocus(grid);
    // The message is built by hand and given to the page's filter. A TRUE return means the key is
    // used up there, so the grid does not also move its own cursor.
    MSG key{};
    key.hwnd = grid;
    key.message = WM_KEYDOWN;
    key.wParam = VK_UP;
    EXPECT_TRUE(page.PreTranslateMessage(&key));
    long col = 0;
    long row = 0;
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(row, SSGetMaxRows(grid)) << "Up from row 1 goes to the last row";
    EXPECT_EQ(col, CProdComPriceDlg::COL_PRICE);
    EXPECT_EQ(Cell(grid, CProdComPriceDlg::COL_MARK, row), "…");
    EXPECT_EQ(Cell(grid, CProdComPriceDlg::COL_MARK, 1), "") << "the mark left row 1";
    key.wParam = VK_DOWN;
    EXPECT_TRUE(page.PreTranslateMessage(&key));
    SSGetActiveCell(grid, &col, &row);
    EXPECT_EQ(row, 1) << "Down from the last row goes to row 1";
    key.wParam = VK_ESCAPE;
    EXPECT_TRUE(page.PreTranslateMessage(&key));
}

TEST(ProdComPriceRows, VisibleRowsWrapAndResize)
{
    // Integer division counts: 450 less 117 leaves 333, which is 14 whole rows of 23, and one more
    // makes 15.
    EXPECT_EQ(priceentry::VisibleRows(450), (450 - 57 - 34 - 26) / 23 + 1);
    // The arguments are the rows that fit and the last filled row. The larger one wins, and the
    // result stays at 1 even when both are 0.
    EXPECT_EQ(priceentry::RowsAfterResize(13, 0), 13);
    EXPECT_EQ(priceentry::RowsAfterResize(8, 20), 20) << "never below the last filled row";
    EXPECT_EQ(priceentry::RowsAfterResize(0, 0), 1);
    EXPECT_EQ(priceentry::WrapRow(1, -1, 13), 13);
    EXPECT_EQ(priceentry::WrapRow(13, 1, 13), 1);
    EXPECT_EQ(priceentry::WrapRow(5, 1, 13), 6);
}

} // namespace

// The order lines grid on a real screen against a real service: a line
// recomputed from its amount or quantity, products picked into the middle of
// the lines, fully shipped lines, the line commands, the totals and the stock hint.
#include "OrderLinesRig.h"

#include "orders/OrderBillEditDlg.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using namespace ordercol;

class OrderGrid : public OrderLinesScreen {
  protected:
    // A filled line as a listed product leaves it.
    void Line(long row, const CString& name, const CString& qty, const CString& price, const CString& ratio = u"1")
    {
        Put(kName, row, name);
        Put(kQty, row, qty);
        Put(kPrice, row, price);
        Put(kRatio, row, ratio);
        Put(kProductId, row, u"9");
    }
};

TEST_F(OrderGrid, AmountTypedGivesThePriceBack)
{
    Line(1, u"苏打饼干 400g", u"4", u"1.00");
    Put(kAmount, 1, u"10");
    Activate(kAmount, 1);
    dlg->m_bLinesChanged = 1;
    EXPECT_EQ(Notify(SSM_EDITCHANGE), 1);
    EXPECT_EQ(Text(kPrice, 1), "2.50");
    EXPECT_EQ(Text(kMainPrice, 1), "2.50");
    EXPECT_EQ(Text(kAmount, 1), "10.00");
    EXPECT_EQ(TotalText(kAmount), "10.00");
    // The recomputation is a change of the order, no longer a pending line edit.
    EXPECT_EQ(dlg->m_bLinesChanged, 0);
    EXPECT_EQ(dlg->m_bHeaderChanged, 1);

    // Leaving the amount of a line without a quantity: both prices 0, whatever the flag.
    Line(2, u"绿茶 500ml", u"0", u"3.00");
    Put(kAmount, 2, u"10");
    dlg->m_bLinesChanged = 0;
    Leave(kAmount, 2);
    EXPECT_EQ(Text(kPrice, 2), "0.00");
    EXPECT_EQ(Text(kMainPrice, 2), "0.00");
    EXPECT_EQ(Text(kAmount, 2), "10.00");
    EXPECT_EQ(TotalText(kAmount), "20.00");
}

TEST_F(OrderGrid, QuantityEditTakesTheRatioAtPriceDecimals)
{
    Line(1, u"矿泉水 550ml", u"3", u"9.90", u"0.333333");
    Activate(kQty, 1);
    dlg->m_bLinesChanged = 1;
    EXPECT_EQ(Notify(SSM_EDITCHANGE), 1);
    EXPECT_EQ(Text(kMainQty, 1), "0.99");
    EXPECT_EQ(Text(kMainPrice, 1), "30.00");
    EXPECT_EQ(Text(kAmount, 1), "29.70");
    EXPECT_EQ(TotalText(kQty), "3.00");

    // Without a pending line edit nothing is recomputed; a line without a
    // name neither, and its flags stay.
    Put(kQty, 1, u"5");
    EXPECT_EQ(Notify(SSM_EDITCHANGE), 0);
    EXPECT_EQ(Text(kAmount, 1), "29.70");
    Put(kQty, 3, u"5");
    Activate(kQty, 3);
    dlg->m_bLinesChanged = 1;
    dlg->m_bHeaderChanged = 0;
    EXPECT_EQ(Notify(SSM_EDITCHANGE), 0);
    EXPECT_EQ(dlg->m_bLinesChanged, 1);
    EXPECT_EQ(dlg->m_bHeaderChanged, 0);

    // A negative quantity is taken; its amount is quantity × price.
    Put(kQty, 1, u"-2");
    Activate(kQty, 1);
    EXPECT_EQ(Notify(SSM_EDITCHANGE), 1);
    EXPECT_EQ(Text(kAmount, 1), "-19.80");
}

TEST_F(OrderGrid, ThreeProductsPickedOnLineFiveMoveTheRestDown)
{
    const int cola = MakeProduct("可乐 330ml", "K01", 3, 2.5, 2);
    const int tea = MakeProduct("绿茶 500ml", "K02", 4, 3.5, 2.5);
    const int water = MakeProduct("矿泉水 550ml", "K03", 2, 1.5, 1);
    for (long row = 1; row <= 7; ++row)
        Put(kName, row, CString(u"行") + Num(row));
    Activate(kName, 5);
    PickProducts(Record("K01", "可乐 330ml", cola) + Record("K02", "绿茶 500ml", tea) +
                 Record("K03", "矿泉水 550ml", water));
    EXPECT_EQ(Text(kName, 4), "行4");
    EXPECT_EQ(Text(kName, 5), "可乐 330ml");
    EXPECT_EQ(Text(kName, 6), "绿茶 500ml");
    EXPECT_EQ(Text(kName, 7), "矿泉水 550ml");
    EXPECT_EQ(Text(kName, 8), "行6"); // the former line 5 is replaced
    EXPECT_EQ(Text(kName, 9), "行7");
    EXPECT_GE(SSGetMaxRows(grid), 10);
    EXPECT_EQ(Active(), std::make_pair(static_cast<long>(kQty), 7L));
    // Each line is filled from its product, at the walk-in (retail) price.
    EXPECT_EQ(Text(kProductId, 6), std::to_string(tea));
    EXPECT_EQ(Text(kCode, 6), "K02");
    EXPECT_EQ(Text(kUnit, 6), "个");
    EXPECT_EQ(Text(kPrice, 6), "4.00");
    EXPECT_EQ(Text(kAmount, 7), "2.00");
    EXPECT_EQ(Text(kStock, 5), "40.00");
    EXPECT_EQ(TotalText(kAmount), "9.00");
}

TEST_F(OrderGrid, FullyShippedLineCannotBeEditedFromTheGrid)
{
    // Quantities of 1000 and more show thousands separators.
    Line(1, u"可乐 330ml", u"1000", u"2.00");
    Put(kShipped, 1, u"1000");
    ASSERT_EQ(Text(kQty, 1), "1,000.00");
    Line(2, u"绿茶 500ml", u"12", u"3.00");
    Put(kShipped, 2, u"5");
    // A click parks the cursor on the row header.
    Click(kQty, 1);
    EXPECT_EQ(Active(), std::make_pair(0L, 1L));
    // A right click shows no menu and goes back to the line highlighted last.
    Click(kName, 2);
    Activate(kQty, 1);
    Notify(SSM_RBUTTONUP);
    EXPECT_EQ(Active(), std::make_pair(static_cast<long>(kName), 2L));
    // A line shipped only in part stays editable; its shipped cell is not.
    Click(kShipped, 2);
    EXPECT_EQ(Active(), std::make_pair(0L, 2L));
    Click(kPrice, 2);
    EXPECT_EQ(Active(), std::make_pair(static_cast<long>(kPrice), 2L));
}

TEST_F(OrderGrid, LineCommandsCarryShippedQuantitiesWithTheirLines)
{
    Line(1, u"可乐 330ml", u"10", u"2.00");
    Line(2, u"绿茶 500ml", u"12", u"3.00");
    Put(kShipped, 2, u"5");
    Put(kStock, 2, u"33");
    Put(kInPrice, 2, u"2.50");
    ASSERT_TRUE(dlg->DoRowCommand(2, 1));
    EXPECT_EQ(Text(kName, 2), "");
    EXPECT_EQ(Text(kShipped, 2), "");
    EXPECT_EQ(Text(kName, 3), "绿茶 500ml");
    EXPECT_EQ(Text(kShipped, 3), "5.00");
    EXPECT_EQ(Text(kStock, 3), "33");
    EXPECT_EQ(Text(kInPrice, 3), "2.50");

    // The copy goes below the last filled line, without stock, purchase price and shipped quantity.
    ASSERT_TRUE(dlg->DoRowCommand(3, 2));
    EXPECT_EQ(Text(kName, 4), "绿茶 500ml");
    EXPECT_EQ(Text(kQty, 4), "12.00");
    EXPECT_EQ(Text(kShipped, 4), "");
    EXPECT_EQ(Text(kStock, 4), "");
    EXPECT_EQ(Text(kInPrice, 4), "");

    // Deleting line 2 (empty, above others) moves the rest up.
    ASSERT_TRUE(dlg->DoRowCommand(2, 3));
    EXPECT_EQ(Text(kName, 2), "绿茶 500ml");
    EXPECT_EQ(Text(kShipped, 2), "5.00");
    EXPECT_EQ(Text(kName, 3), "绿茶 500ml");
    EXPECT_EQ(Text(kName, 4), "");
    // The last filled line is only cleared.
    EXPECT_FALSE(dlg->DoRowCommand(3, 3));
    EXPECT_EQ(Text(kName, 3), "");
    EXPECT_EQ(SSGetMaxRows(grid), dlg->m_nVisibleRows);
}

TEST_F(OrderGrid, TotalsRederiveAmountsOnlyWhenAsked)
{
    Line(1, u"可乐 330ml", u"2", u"30.00");
    Put(kAmount, 1, u"59.90");
    Put(kShipped, 1, u"1");
    Line(2, u"绿茶 500ml", u"3", u"2.00");
    Put(kAmount, 2, u"6");
    Put(kQty, 4, u"7"); // no name: its numbers go
    Put(kAmount, 4, u"7");
    dlg->RecalcLineTotals(false);
    EXPECT_EQ(TotalText(kAmount), "65.90");
    EXPECT_EQ(TotalText(kQty), "5.00");
    EXPECT_EQ(TotalText(kShipped), "1.00");
    EXPECT_EQ(Text(kQty, 4), "");
    EXPECT_EQ(Text(kAmount, 4), "");
    dlg->RecalcLineTotals(true);
    EXPECT_EQ(Text(kAmount, 1), "60.00");
    EXPECT_EQ(TotalText(kAmount), "66.00");
}

TEST_F(OrderGrid, NameLeftFillsTheLineAndShowsItsStock)
{
    const int id = MakeProduct("苏打饼干 400g", "S01", 6.5, 5.8, 4.2, 0);
    const long last = SSGetMaxRows(grid);
    Activate(kName, last);
    TypeName(last, u"苏打饼干 400g");
    EXPECT_EQ(Text(kProductId, last), std::to_string(id));
    EXPECT_EQ(Text(kCode, last), "S01");
    EXPECT_EQ(Text(kUnit, last), "个");
    EXPECT_EQ(Text(kQty, last), "1.00");
    EXPECT_EQ(Text(kRatio, last), "1.000000");
    EXPECT_EQ(Text(kPrice, last), "6.50");
    EXPECT_EQ(Text(kAmount, last), "6.50");
    EXPECT_EQ(Text(kRemark, last), "常备");
    EXPECT_EQ(Text(kInPrice, last), "4.20");
    EXPECT_EQ(SSGetMaxRows(grid), last + 1); // the last row was filled
    char16_t hint[256] = {};
    SSGetData(totals, kCode, 1, hint);
    EXPECT_EQ(Utf8(CString(hint)), "[苏打饼干 400g] 的当前库存: [ 0.00 ] ");
    COLORREF back = 0, text = 0;
    SSGetColor(totals, kCode, 1, &back, &text);
    EXPECT_EQ(text, 0x0000FFu); // nothing in stock: red
    EXPECT_EQ(back, 0xFFEBE1u);

    // A name not in the product list is a product the save creates.
    TypeName(2, u"手工月饼");
    EXPECT_EQ(Text(kProductId, 2), "");
    EXPECT_EQ(Text(kQty, 2), "1.00");
}

TEST_F(OrderGrid, ActiveLineIsHighlightedWithItsPickerMarks)
{
    Line(1, u"可乐 330ml", u"1", u"2.00");
    Line(2, u"绿茶 500ml", u"1", u"3.00");
    Click(kQty, 1);
    Click(kQty, 2);
    COLORREF back = 0, text = 0;
    SSGetColor(grid, kRemark, 2, &back, &text);
    EXPECT_EQ(back, 0xFFEBE1u);
    SSGetColor(grid, kRemark, 1, &back, &text);
    EXPECT_EQ(back, 0xFFFFFFu);
    EXPECT_EQ(Text(kNamePick, 2), "…");
    EXPECT_EQ(Text(kUnitPick, 2), "…");
    EXPECT_EQ(Text(kNamePick, 1), ""); // the mark left with the cursor
    EXPECT_EQ(dlg->m_nPrevActiveRow, 2);
}

} // namespace
} // namespace oxa::test

// Products and prices on an order line, on a real screen against a real
// service: the price for each kind of customer (with customer prices on and
// off), a unit change, a code that belongs to no product, new products typed
// again, and that a picked customer or a picked product counts only for
// what it was picked for.
#include "OrderLinesRig.h"

#include "orders/OrderBillEditDlg.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {
namespace {

using namespace ordercol;

class OrderProduct : public OrderLinesScreen {
  protected:
    void SetUp() override
    {
        OrderLinesScreen::SetUp();
        cola = MakeProduct("可乐 330ml", "K01", 3.0, 2.5, 2.0);
        zhang = NewPartner(1, "张记便利店");
        li = NewPartner(1, "李家小卖部");
        CustomerPrice(zhang, cola, 1, 2.2);
        CustomerPrice(zhang, cola, 2, 26);
    }
    void TearDown() override
    {
        h.Main().m_nIsUseCustPrice = 1;
        OrderLinesScreen::TearDown();
    }
    // The price a line gets when the product's name is typed and left.
    std::string PriceFor(long row, const CString& name)
    {
        Activate(kName, row);
        TypeName(row, name);
        return Text(kPrice, row);
    }

    int cola = 0;
    int zhang = 0;
    int li = 0;
};

TEST_F(OrderProduct, PriceByCustomerKindWithCustomerPricesOnAndOff)
{
    struct Case {
        const char16_t* partner;
        bool useCustomerPrices;
        const char* price;
    };
    long row = 1;
    for (const Case& c : {
             Case{u"", true, "3.00"},
             Case{u"请输入客户名称", true, "3.00"},
             Case{u"零售客户", true, "3.00"},
             Case{u"批发客户", true, "2.50"},
             Case{u"张记便利店", true, "2.20"}, // its price of the main unit, not the box's
             Case{u"李家小卖部", true, "2.50"}, // a customer without a customer price
             Case{u"张记便利店", false, "2.50"},
             Case{u"零售客户", false, "3.00"},
             Case{u"批发客户", false, "2.50"},
             Case{u"", false, "3.00"},
         }) {
        SCOPED_TRACE(Utf8(CString(c.partner)) + (c.useCustomerPrices ? " on" : " off"));
        h.Main().m_nIsUseCustPrice = c.useCustomerPrices ? 1 : 0;
        SetPartner(c.partner);
        EXPECT_EQ(PriceFor(row, u"可乐 330ml"), c.price);
        EXPECT_EQ(Text(kAmount, row), c.price);
        EXPECT_EQ(Text(kMainPrice, row), c.price);
        ++row;
    }
}

TEST_F(OrderProduct, UnitChangeRescalesTheLine)
{
    // A walk-in customer: the box of 12 costs 12 × the retail price.
    ASSERT_EQ(PriceFor(1, u"可乐 330ml"), "3.00");
    Put(kQty, 1, u"2");
    Put(kUnit, 1, u"箱");
    Leave(kUnit, 1);
    EXPECT_EQ(Text(kRatio, 1), "12.000000");
    EXPECT_EQ(Text(kPrice, 1), "36.00");
    EXPECT_EQ(Text(kMainPrice, 1), "36.00");
    EXPECT_EQ(Text(kAmount, 1), "72.00");
    EXPECT_EQ(Text(kInPrice, 1), "24.00");
    EXPECT_EQ(Text(kUnitCopy, 1), "箱");
    EXPECT_EQ(dlg->m_bLinesChanged, 1);

    // A unit that is neither of the product's: kept as typed, ratio 1.
    Put(kUnit, 1, u"打");
    Leave(kUnit, 1);
    EXPECT_EQ(Text(kUnit, 1), "打");
    EXPECT_EQ(Text(kRatio, 1), "1.000000");

    // A named customer's own price of the box, through the exact query.
    PickPartner(u"张记便利店", zhang);
    ASSERT_EQ(PriceFor(2, u"可乐 330ml"), "2.20");
    Put(kUnit, 2, u"箱");
    Leave(kUnit, 2);
    EXPECT_EQ(Text(kPrice, 2), "26.00");
    EXPECT_EQ(Text(kAmount, 2), "26.00");
}

TEST_F(OrderProduct, PickedCustomerCountsOnlyWhileItsNameIsShown)
{
    // 张记 picked, then 李家 typed over it: 李家 has no customer price.
    PickPartner(u"张记便利店", zhang);
    SetPartner(u"李家小卖部");
    EXPECT_EQ(PriceFor(1, u"可乐 330ml"), "2.50");
    Put(kUnit, 1, u"箱");
    Leave(kUnit, 1);
    EXPECT_EQ(Text(kPrice, 1), "30.00") << "the wholesale price of the box, not 张记's 26";

    // The picked name shown again counts with its id.
    SetPartner(u"张记便利店");
    EXPECT_EQ(PriceFor(2, u"可乐 330ml"), "2.20");
}

TEST_F(OrderProduct, PickedProductFiltersOnlyItsOwnFill)
{
    const int tea = MakeProduct("绿茶 500ml", "K02", 4.0, 3.5, 2.5);
    CustomerPrice(zhang, tea, 1, 3.1);
    PickPartner(u"张记便利店", zhang);
    Activate(kName, 1);
    PickProducts(Record("K01", "可乐 330ml", cola));
    EXPECT_EQ(Text(kPrice, 1), "2.20");
    EXPECT_EQ(dlg->m_nPickedProductId, 0);
    // Typed after the pick, another product still finds its customer price.
    EXPECT_EQ(PriceFor(2, u"绿茶 500ml"), "3.10");
}

TEST_F(OrderProduct, CodeLookUp)
{
    // A listed code fills name and line.
    Put(kCode, 1, u"K01");
    Leave(kCode, 1);
    EXPECT_EQ(Text(kName, 1), "可乐 330ml");
    EXPECT_EQ(Text(kProductId, 1), std::to_string(cola));
    EXPECT_EQ(Text(kPrice, 1), "3.00");

    // A code of no product on a line naming a listed product: the line is reset.
    Put(kCode, 2, u"NOPE");
    Put(kName, 2, u"可乐 330ml");
    Leave(kCode, 2);
    EXPECT_EQ(Text(kName, 2), "");
    EXPECT_EQ(Text(kProductId, 2), "");
    EXPECT_EQ(Text(kCode, 2), "NOPE");
    EXPECT_EQ(Active(), std::make_pair(static_cast<long>(kCode), 2L));

    // Such a code without a name keeps only the code; with a new name a new product keeps it.
    Put(kCode, 3, u"NEW1");
    Leave(kCode, 3);
    EXPECT_EQ(Text(kName, 3), "");
    EXPECT_EQ(Text(kCode, 3), "NEW1");
    Put(kCode, 4, u"NEW2");
    Put(kName, 4, u"手工月饼");
    Leave(kCode, 4);
    EXPECT_EQ(Text(kName, 4), "手工月饼");
    EXPECT_EQ(Text(kCode, 4), "NEW2");
    EXPECT_EQ(Text(kProductId, 4), "");
}

TEST_F(OrderProduct, NewProductTypedAgainCopiesTheFirstLine)
{
    Put(kCode, 1, u"M01");
    TypeName(1, u"手工月饼");
    Put(kUnit, 1, u"盒");
    Put(kPrice, 1, u"12.50");
    Put(kMainPrice, 1, u"12.50");
    // The same name on another line.
    TypeName(2, u"手工月饼");
    EXPECT_EQ(Text(kCode, 2), "M01");
    EXPECT_EQ(Text(kUnit, 2), "盒");
    EXPECT_EQ(Text(kPrice, 2), "12.50");
    EXPECT_EQ(Text(kQty, 2), "1.00");
    // The same code on another line.
    Put(kCode, 3, u"M01");
    Leave(kCode, 3);
    EXPECT_EQ(Text(kName, 3), "手工月饼");
    EXPECT_EQ(Text(kUnit, 3), "盒");
    EXPECT_EQ(Text(kPrice, 3), "12.50");
}

} // namespace
} // namespace oxa::test

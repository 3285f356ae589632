// Products, units and partners on a bill line, and loading a bill: the rules
// over plain values, then the screen against a real service with the pickers'
// answers sent as the pickers send them.
#include "BillScreenRig.h"

#include "billentry/BillEditDlg.h"
#include "billentry/BillLineCells.h"
#include "billentry/BillLines.h"
#include "billentry/BillPartnerRules.h"
#include "billentry/BillProductRules.h"
#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "products/ProdTypeSelDlg.h"
#include "products/ProdUnitDlg.h"

#include <platform/kits/Grid.h>

#include "HostAccess.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

using billrules::PriceSource;

// ---- the rules over plain values ----

TEST(BillProductRules, PartnerTextGivesNamedPartnerAndPriceClass)
{
    // Both results are checked because they can differ: for 张三 with customer prices off,
    // namedPartner is empty and priceClass is 批发客户.
    struct Case {
        const char16_t* text;
        bool useCustomerPrices;
        const char16_t* named;
        const char16_t* priceClass;
    };
    const CString prompt = u"请输入客户名称";
    // The prompt text counts as no named partner, yet it comes back unchanged as the price class.
    // Code that reads priceClass must therefore cope with the prompt as well as with an empty
    // text.
    for (const Case& c : {
             Case{u"", true, u"", u""},
             Case{u"请输入客户名称", true, u"", u"请输入客户名称"},
             Case{u"零售客户", true, u"", u"零售客户"},
             Case{u"批发客户", true, u"", u"批发客户"},
             Case{u"张三", true, u"张三", u"张三"},
             // Without customer prices every named customer is a wholesale customer.
             Case{u"张三", false, u"", u"批发客户"},
             Case{u"零售客户", false, u"", u"零售客户"},
         }) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(c.text)) + (c.useCustomerPrices ? " on" : " off"));
        const billrules::PartnerPricing pricing = billrules::DerivePartnerPricing(c.text, prompt, c.useCustomerPrices);
        EXPECT_EQ(pricing.namedPartner, CString(c.named));
        EXPECT_EQ(pricing.priceClass, CString(c.priceClass));
    }
}

// Checks the choice in two steps, as text to pricing and then pricing to source, so a change to
// either function can fail here. Purchase mode overrides every partner rule.
TEST(BillProductRules, FillPriceByModeAndPartner)
{
    struct Case {
        const char* name;
        bool purchase;
        bool customerPrice;
        const char16_t* partner;
        bool useCustomerPrices;
        PriceSource expected;
    };
    for (const Case& c : {
             // A customer price on record is not enough to be used. 零售客户 stays on Retail although
             // customerPrice is true, and 张三 with customer prices off falls to Wholesale, because
             // only a named partner reaches the Customer source.
             Case{"retail customer", false, true, u"零售客户", true, PriceSource::Retail},
             Case{"no partner", false, false, u"", true, PriceSource::Retail},
             Case{"wholesale customer", false, false, u"批发客户", true, PriceSource::Wholesale},
             Case{"named with a customer price", false, true, u"张三", true, PriceSource::Customer},
             Case{"named without one", false, false, u"张三", true, PriceSource::Wholesale},
             Case{"named, customer prices off", false, true, u"张三", false, PriceSource::Wholesale},
             Case{"purchase from a supplier", true, true, u"供应商甲", true, PriceSource::Purchase},
             Case{"purchase without partner", true, false, u"", true, PriceSource::Purchase},
         }) {
        SCOPED_TRACE(c.name);
        const billrules::PartnerPricing pricing =
            billrules::DerivePartnerPricing(c.partner, u"请输入客户名称", c.useCustomerPrices);
        const PriceSource source = billrules::ChooseFillPrice(c.purchase, c.customerPrice, pricing);
        EXPECT_EQ(source, c.expected);
        // The customer's price is no part of ProductPrices and goes to PriceOf as its own
        // argument, 1.8. It differs from 5, 2 and 1.5, so a mixed-up source shows as a wrong
        // number.
        const billrules::ProductPrices prices{5, 2, 1.5};
        // Indexed by the numeric value of PriceSource, so reordering that enum means reordering
        // this array too.
        const double expectedPrice[] = {5, 1.8, 1.5, 2};
        EXPECT_DOUBLE_EQ(billrules::PriceOf(source, prices, 1.8), expectedPrice[static_cast<int>(source)]);
    }
}

// The first four rows each miss the wanted one in a single respect, and the right row stands last.
// A match that skips one of the conditions returns an earlier price than 1.8 and names the
// condition by its number.
TEST(BillProductRules, CustomerPriceRowMustFitPartnerProductAndBaseUnit)
{
    // Each row carries the same pair of units, 个 and 箱, so utye alone tells whether its price is
    // for the base unit (1) or the second unit (2).
    auto row = [](int company, int product, int utye, const char16_t* companyName, const char16_t* productName,
                  double prc) {
        billrules::CustomerPriceRow r;
        r.companyId = company;
        r.productId = product;
        r.utye = utye;
        r.unit = u"个";
        r.unit2 = u"箱";
        r.companyName = companyName;
        r.productName = productName;
        r.prc = prc;
        return r;
    };
    const std::vector<billrules::CustomerPriceRow> rows = {
        row(8, 1, 1, u"张三丰", u"可乐", 1.1),   // another customer whose name holds the partner's
        row(7, 2, 1, u"张三", u"可乐", 1.2),     // another product of the same name
        row(7, 1, 2, u"张三", u"可乐", 20),      // the second unit
        row(7, 3, 1, u"张三", u"可乐大瓶", 1.3), // a name that only contains the product's
        row(7, 1, 1, u"张三", u"可乐", 1.8),
    };
    // Traced through the rows: 1.1 fails on partner 8, 1.2 on product 2, 20 on utye 2 while 个 is
    // asked for, and 1.3 on product 3, which leaves 1.8.
    EXPECT_EQ(billrules::MatchCustomerPrice(rows, 7, u"张三", 1, u"个", u"可乐"), std::optional<double>(1.8));
    // Without the partner's id its name decides, exactly.
    EXPECT_EQ(billrules::MatchCustomerPrice(rows, 0, u"张三", 1, u"个", u"可乐"), std::optional<double>(1.8));
    // Without the product id the first row of the product's name counts.
    EXPECT_EQ(billrules::MatchCustomerPrice(rows, 7, u"张三", 0, u"个", u"可乐"), std::optional<double>(1.2));
    // No match gives nullopt and not 0, so a missing customer price stays distinct from a price of
    // zero.
    EXPECT_EQ(billrules::MatchCustomerPrice(rows, 9, u"李四", 1, u"个", u"可乐"), std::nullopt);
}

TEST(BillProductRules, UnitChangeRescalesPrices)
{
    struct Case {
        const char* name;
        PriceSource source;
        double listPrice;
        double oldRatio;
        double newRatio;
        double basePrice;
        double rate;
        bool written;
        double expectBase; // NAN: column 9 not written
        double expectList;
        double expectPrice;
    };
    // NaN marks a base price that must not be written. It equals nothing, itself included, so the
    // loop tests it with isnan and never with ==.
    const double none = NAN;
    // The sources treat the base price differently. Purchase keeps it free of the rate (5.00 stays
    // 5.00 at 0.9), while a customer price is divided by it: 100.00 for the box at 0.5 gives
    // 200.00. With a zero list price the typed base price is scaled instead, 3.00 × 12 = 36.00,
    // and the base price is left alone.
    for (const Case& c : {
             Case{"retail to the second unit of 12", PriceSource::Retail, 2.00, 1, 12, 2.00, 0.5, true, 1.00, 24.00,
                  12.00},
             Case{"retail back to the base unit", PriceSource::Retail, 2.00, 12, 1, 1.00, 1, true, 2.00, 2.00, 2.00},
             Case{"wholesale, unit unchanged", PriceSource::Wholesale, 1.50, 12, 12, 1.50, 1, true, 1.50, 18.00, 18.00},
             // A customer's price for the box is the price after discount, whatever the rate.
             Case{"customer price of a box", PriceSource::Customer, 100.0 / 12, 1, 12, 2.00, 0.5, true, 200.00, 100.00,
                  100.00},
             Case{"customer price, no discount", PriceSource::Customer, 100.0 / 12, 1, 12, 2.00, 1, true, 100.00,
                  100.00, 100.00},
             Case{"purchase", PriceSource::Purchase, 5.00, 1, 12, 5.00, 0.9, true, 5.00, 60.00, 54.00},
             Case{"zero list price keeps the typed price, scaled", PriceSource::Retail, 0, 1, 12, 3.00, 1, true, none,
                  36.00, 36.00},
             Case{"zero list price, purchase", PriceSource::Purchase, 0, 1, 12, 3.00, 0.5, true, none, 36.00, 18.00},
             Case{"zero list price and the same unit", PriceSource::Retail, 0, 1, 1, 3.00, 1, false, none, 0, 0},
             Case{"a free line divides by no zero rate", PriceSource::Retail, 0, 1, 12, 3.00, 0, true, none, 36.00,
                  36.00},
         }) {
        SCOPED_TRACE(c.name);
        billrules::UnitChangeInput in;
        in.source = c.source;
        in.listPrice = c.listPrice;
        in.oldRatio = c.oldRatio;
        in.newRatio = c.newRatio;
        in.basePrice = c.basePrice;
        in.rate = c.rate;
        const billrules::UnitChangeResult out = billrules::ApplyUnitChange(in);
        EXPECT_EQ(out.pricesWritten, c.written);
        // Writing the base price is a decision of its own: with a zero list price the other two
        // prices may be written while this one is not.
        EXPECT_EQ(out.writeBasePrice, !std::isnan(c.expectBase));
        if (out.writeBasePrice) {
            EXPECT_NEAR(out.basePrice, c.expectBase, 1e-9);
        }
        // When nothing is written the expected list price and price of the row mean nothing, so
        // the zeros there are not compared.
        if (c.written) {
            EXPECT_NEAR(out.listPrice, c.expectList, 1e-9);
            EXPECT_NEAR(out.price, c.expectPrice, 1e-9);
            // A rate of 0 must not turn the list price into infinity or NaN, which would then end
            // up in a grid cell.
            EXPECT_TRUE(std::isfinite(out.listPrice));
        }
    }
    // The scale is not simply new ratio over old. From 6 to 12 it is 2, but 12 to 12 gives 12 and
    // 12 to 1 gives 1, because the list price it multiplies is per base unit. That is why an
    // unchanged box at 1.50 still comes to 18.00.
    EXPECT_DOUBLE_EQ(billrules::UnitScale(1, 12), 12);
    EXPECT_DOUBLE_EQ(billrules::UnitScale(12, 1), 1);
    EXPECT_DOUBLE_EQ(billrules::UnitScale(12, 12), 12);
    EXPECT_DOUBLE_EQ(billrules::UnitScale(0, 12), 12); // a line without a ratio yet
    EXPECT_DOUBLE_EQ(billrules::UnitScale(6, 12), 2);
    // Kind 2 takes the product's ratio and kind 1 always counts as 1. A stored ratio of 0 falls
    // back to 1, so prices are never multiplied by zero.
    EXPECT_DOUBLE_EQ(billrules::UnitRatio(2, 12), 12);
    EXPECT_DOUBLE_EQ(billrules::UnitRatio(1, 12), 1);
    EXPECT_DOUBLE_EQ(billrules::UnitRatio(2, 0), 1);
    // A unit is the second one only if it equals the product's second unit. Two empty texts are
    // equal too but must still give 1, or a product without units would be scaled.
    EXPECT_EQ(billrules::UnitKindOf(u"箱", u"箱"), 2);
    EXPECT_EQ(billrules::UnitKindOf(u"个", u"箱"), 1);
    EXPECT_EQ(billrules::UnitKindOf(u"", u""), 1);
}

TEST(BillProductRules, ArrearsCaptions)
{
    struct Case {
        bool sale;
        bool supplier;
        double balance;
        const char16_t* caption;
    };
    for (const Case& c : {
             Case{true, false, 120.5, u"欠款：120.50"},
             Case{true, false, -30, u"欠款：-30.00"},
             Case{true, true, 50, u"欠款：-50.00"},
             Case{true, true, -50, u"欠款：50.00"},
             Case{true, true, 120.5, u"欠款：-120.50"},
             Case{false, true, 120.5, u"欠款：120.50"},
             Case{false, true, -30, u"欠款：-30.00"},
         }) {
        EXPECT_EQ(billrules::ArrearsCaption(c.sale, c.supplier, c.balance), CString(c.caption));
    }
}

// ---- products and units on a line ----

class BillProduct : public BillScreen {
  protected:
    // 张三 has a price for each unit of the cola, 1.80 for unit 1 and 100.00 for unit 2, and 李四 has
    // none. The customer prices differ from retail 2.00, wholesale 1.50 and purchase 1.20, so the
    // number in a cell shows which source was used.
    void SetUp() override
    {
        BillScreen::SetUp();
        drinks = NewCategory("饮料");
        cola = MakeProduct("可乐", "KL01", 2.00, 1.50, 1.20, drinks);
        customer = NewPartner(1, "张三");
        plain = NewPartner(1, "李四");
        // ASSERT and not EXPECT: without these rows the fill would take the wholesale price and
        // the tests would fail far from the cause.
        ASSERT_TRUE(client.WriteCustomerPrice(customer, cola, 1, 1.80, 0));
        ASSERT_TRUE(client.WriteCustomerPrice(customer, cola, 2, 100.00, 0));
    }
    // Ids the set-up receives when it creates the records; tests must use these and not fixed
    // numbers.
    int drinks = 0;
    int cola = 0;
    int customer = 0;
    int plain = 0;
};

// Runs the whole path from the picker's record to the cells, header and cursor, with the same
// sources as the plain rule test: mode, partner text and the customer price setting decide between
// 2.00, 1.80, 1.50 and 1.20.
TEST_F(BillProduct, PickedProductTakesThePriceOfModeAndPartner)
{
    struct Case {
        const char* name;
        const char16_t* mode;
        const char16_t* partner;
        int useCustomerPrices;
        const char16_t* price;
    };
    // The dialog is opened once. Later rounds switch the mode through m_strMode, which LoadBill
    // then works with, so the mode must be set before that call.
    Open(u"销售");
    for (const Case& c : {
             Case{"retail customer", u"销售", u"零售客户", 1, u"2.00"},
             Case{"no partner", u"销售", u"", 1, u"2.00"},
             Case{"wholesale customer", u"销售", u"批发客户", 1, u"1.50"},
             Case{"customer with a price", u"销售", u"张三", 1, u"1.80"},
             Case{"customer without one", u"销售", u"李四", 1, u"1.50"},
             Case{"customer prices off", u"销售", u"张三", 0, u"1.50"},
             Case{"purchase", u"进货", u"张三", 1, u"1.20"},
         }) {
        SCOPED_TRACE(c.name);
        dlg.m_strMode = c.mode;
        h.Main().m_nIsUseCustPrice = c.useCustomerPrices;
        // A new bill each round, so that the header follows the new line (a paid amount typed would stay).
        dlg.LoadBill();
        // The partner and the rate go in after LoadBill, which starts the header anew, and before
        // the pick, because the fill derives the price from them.
        SetItem(CBillEditDlg::IDC_PARTNER, c.partner);
        SetItem(CBillEditDlg::IDC_RATE, u"100.0000");
        SSSetActiveCell(grid, CBillEditDlg::kColName, 1);
        PickProducts(Record(u"KL01", u"可乐", cola));

        // At a rate of 100 and a quantity of 1 the price, list price, base price and amount
        // coincide, so one expected text serves all four cells.
        EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 1), CString(c.price));
        EXPECT_EQ(Cell(CBillEditDlg::kColListPrice, 1), CString(c.price));
        EXPECT_EQ(Cell(CBillEditDlg::kColBasePrice, 1), CString(c.price));
        EXPECT_EQ(Cell(CBillEditDlg::kColAmount, 1), CString(c.price));
        // The fill writes the product id into two cells. Both have to match, since other tests
        // clear one of them to make the line forget its product.
        EXPECT_EQ(Cell(CBillEditDlg::kColProductId, 1), billcells::IdText(cola));
        EXPECT_EQ(Cell(CBillEditDlg::kColCustom1, 1), billcells::IdText(cola));
        EXPECT_EQ(Cell(CBillEditDlg::kColCode, 1), CString(u"KL01"));
        EXPECT_EQ(Cell(CBillEditDlg::kColUnit, 1), CString(u"个"));
        EXPECT_EQ(Cell(CBillEditDlg::kColBaseUnit, 1), CString(u"个"));
        EXPECT_EQ(Cell(CBillEditDlg::kColCategory, 1), CString(u"饮料"));
        EXPECT_EQ(Cell(CBillEditDlg::kColQty, 1), CString(u"1.00"));
        EXPECT_EQ(Cell(CBillEditDlg::kColRatio, 1), CString(u"1.000000"));
        EXPECT_EQ(Cell(CBillEditDlg::kColRate, 1), CString(u"100.0000"));
        EXPECT_EQ(Cell(CBillEditDlg::kColStock, 1), CString(u"40.00"));
        // The purchase price is kept on the line in sales mode too, whichever price was charged.
        EXPECT_EQ(Cell(CBillEditDlg::kColInPrice, 1), CString(u"1.20"));
        EXPECT_EQ(Cell(CBillEditDlg::kColRemark, 1), CString(u"常备"));
        // The due amount follows the new total; a walk-in partner pays it at once, a named one does not.
        const bool walkIn = billlines::IsWalkInPartner(c.partner, dlg.m_strPartnerPrompt, CString());
        // With one line on the bill the due amount equals that line's amount. The paid amount is
        // then either the same figure or 0, depending on the partner.
        EXPECT_EQ(Item(CBillEditDlg::IDC_DUE), CString(c.price));
        EXPECT_EQ(Item(CBillEditDlg::IDC_PAID), CString(walkIn ? c.price : u"0"));
        EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColQty), 1L));
    }
    // Taking the boxes also empties the list, so this one check covers every round of the loop.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// One answer can carry several records joined into one text. They fill rows from the active one
// downwards: starting at row 4, three products take rows 4, 5 and 6.
TEST_F(BillProduct, ThreePickedProductsFillConsecutiveRows)
{
    const int tea = MakeProduct("绿茶", "LC01", 3.00, 2.50, 2.00);
    // This product has no code, so its line can only be filled from the name and id in the record.
    const int water = MakeProduct("矿泉水", "", 1.00, 0.80, 0.50);
    Open(u"销售");
    SSSetActiveCell(grid, CBillEditDlg::kColName, 4);
    PickProducts(Record(u"KL01", u"可乐", cola) + Record(u"LC01", u"绿茶", tea) + Record(u"", u"矿泉水", water));
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 4), CString(u"可乐"));
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 5), CString(u"绿茶"));
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 6), CString(u"矿泉水"));
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 6), CString(u"1.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColProductId, 6), billcells::IdText(water));
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 7).IsEmpty());
    // The cursor ends on the quantity of the last row filled, 4 + 3 - 1 = 6, and not on the row
    // where the pick began.
    EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColQty), 6L));

    // Near the end of the grid the rows grow so that every product has one.
    SSSetActiveCell(grid, CBillEditDlg::kColName, kRows);
    // Two products starting on the last row need one row more than the grid has, so it must grow
    // before the second is written.
    PickProducts(Record(u"KL01", u"可乐", cola) + Record(u"LC01", u"绿茶", tea));
    EXPECT_GE(SSGetMaxRows(grid), kRows + 1);
    EXPECT_EQ(Cell(CBillEditDlg::kColName, kRows + 1), CString(u"绿茶"));
}

// The typed values differ from what a fill writes (9.99 against 2.00, 3 against 1), so a repeated
// fill of the same product would show as lost input.
TEST_F(BillProduct, SameProductAgainLeavesTheLine)
{
    Open(u"销售");
    SSSetActiveCell(grid, CBillEditDlg::kColName, 1);
    PickProducts(Record(u"KL01", u"可乐", cola));
    SetCell(CBillEditDlg::kColPrice, 1, u"9.99");
    SetCell(CBillEditDlg::kColQty, 1, u"3");
    SSSetActiveCell(grid, CBillEditDlg::kColName, 1);
    // False means the line was not filled. For an unchanged product that is the wanted result and
    // no error.
    EXPECT_FALSE(dlg.FillLineProduct(false));
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 1), CString(u"9.99"));
    EXPECT_EQ(Cell(CBillEditDlg::kColQty, 1), CString(u"3.00"));
}

// Chinese typed into 品名规格, as an input method commits it or as characters without keys of their own (a
// driver's Unicode keys), reaches the screen's search on the grid's key-up once: the product picker opens on
// the whole word.
TEST_F(BillProduct, ChineseTypedIntoTheNameOpensThePickerOnIt)
{
    MakeProduct("矿泉水", "", 1.00, 0.80, 0.50);
    Open(u"销售");
    const QString word = QStringLiteral("矿泉水");
    // The two ways take different routes through Qt. A commit brings the whole word in one event,
    // while keys bring it one character at a time and must be gathered into the same word.
    for (bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed by an input method" : "characters without keys");
        // Each round has its own row, so the second starts in an empty cell and the text of the
        // first cannot pass for its own.
        SSSetActiveCell(grid, CBillEditDlg::kColName, committed ? 1 : 2);
        ::SetFocus(grid);
        Settle();
        if (committed) {
            QInputMethodEvent commit;
            commit.setCommitString(word);
            // The commit goes to the grid's own widget and not to whatever holds the focus, so the
            // grid itself must accept input method text.
            QCoreApplication::sendEvent(platform::ui::WidgetOfWindow(grid), &commit);
        } else {
            for (QChar c : word) {
                // The focus is looked up again for each character, because the first one may open
                // a cell editor that takes the focus. A focus proxy, where there is one, is the
                // widget that really receives the keys.
                QWidget* focus = platform::ui::WidgetOfWindow(::GetFocus());
                ASSERT_NE(focus, nullptr);
                QWidget* target = focus->focusProxy() ? focus->focusProxy() : focus;
                // With Key_unknown the event's text is the only thing that carries the character,
                // so code that looks at the key code alone would lose it.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(target, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(target, &release);
            }
        }
        Settle();
        ASSERT_NE(dlg.m_pProductPicker, nullptr) << "no key-up reached the screen";
        // The keyword must be all three characters; a search begun on the first key-up and not
        // renewed would leave only 矿.
        EXPECT_EQ(dlg.m_pProductPicker->m_strKeyword, CString(u"矿泉水"));
        EXPECT_EQ(Cell(CBillEditDlg::kColName, committed ? 1 : 2), CString(u"矿泉水")) << "typed once";
    }
}

// Renaming a filled line to a name no product has must cut it loose from the old product: id,
// code, unit and category go, or the bill would book the new name on the old product.
TEST_F(BillProduct, NewProductNameDropsTheOldProduct)
{
    Open(u"销售");
    SSSetActiveCell(grid, CBillEditDlg::kColName, 2);
    PickProducts(Record(u"KL01", u"可乐", cola));
    SetCell(CBillEditDlg::kColName, 2, u"新品");
    // The second cell that holds the product id is emptied along with the name change, so the line
    // no longer points to the cola through it.
    SetCell(CBillEditDlg::kColCustom1, 2, u"");
    SSSetActiveCell(grid, CBillEditDlg::kColName, 2);
    EXPECT_FALSE(dlg.FillLineProduct(false));
    EXPECT_TRUE(Cell(CBillEditDlg::kColProductId, 2).IsEmpty());
    EXPECT_TRUE(Cell(CBillEditDlg::kColCode, 2).IsEmpty());
    EXPECT_TRUE(Cell(CBillEditDlg::kColUnit, 2).IsEmpty());
    EXPECT_TRUE(Cell(CBillEditDlg::kColCategory, 2).IsEmpty());
    // The numbers return to defaults and are not emptied, since the line still has a name: list
    // price 0.00, rate 100.0000 and purchase price 0.0.
    EXPECT_EQ(Cell(CBillEditDlg::kColListPrice, 2), CString(u"0.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColRate, 2), CString(u"100.0000"));
    EXPECT_EQ(Cell(CBillEditDlg::kColInPrice, 2), CString(u"0.0"));
    // The typed price of the new product stays.
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 2), CString(u"2.00"));

    // An empty name only drops the product id.
    SetCell(CBillEditDlg::kColName, 2, u"");
    // A leftover id on a nameless line; the number itself does not matter, only that it is
    // dropped.
    SetCell(CBillEditDlg::kColProductId, 2, u"5");
    SSSetActiveCell(grid, CBillEditDlg::kColName, 2);
    EXPECT_FALSE(dlg.FillLineProduct(false));
    EXPECT_TRUE(Cell(CBillEditDlg::kColProductId, 2).IsEmpty());
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 2), CString(u"2.00"));
}

// A line of cola in the base unit as the fill leaves it, then the unit picker's answer.
class BillUnit : public BillProduct {
  protected:
    // The message names no row, so the cell is made active first and the handler works on that.
    // The text is a local passed by pointer, which is fine because SendMessageW returns only after
    // the message was handled.
    void PickUnit(int row, const char16_t* unit)
    {
        SSSetActiveCell(grid, CBillEditDlg::kColUnit, row);
        CString text = CString(unit) + u",~";
        SendMessageW(dlg.m_hWnd, CProdUnitDlg::WM_UNIT_PICKED, 0, reinterpret_cast<LPARAM>(&text));
    }
    void FillCola(int row)
    {
        SSSetActiveCell(grid, CBillEditDlg::kColName, row);
        PickProducts(Record(u"KL01", u"可乐", cola));
    }
};

// The numbers: list price 2.00 × 12 = 24.00, price at rate 50 is 12.00, amount for a quantity of 2
// is 24.00, and the purchase price scales as well, 1.20 × 12 = 14.40.
TEST_F(BillUnit, SecondUnitOfRatio12ScalesTheRetailPrice)
{
    Open(u"销售");
    // Set before the fill, so that the line takes the retail price; the unit change then scales
    // from that source.
    SetItem(CBillEditDlg::IDC_PARTNER, u"零售客户");
    FillCola(1);
    SetCell(CBillEditDlg::kColRate, 1, u"50");
    SetCell(CBillEditDlg::kColQty, 1, u"2");
    PickUnit(1, u"箱");
    EXPECT_EQ(Cell(CBillEditDlg::kColUnit, 1), CString(u"箱"));
    // Despite its name this cell follows the chosen unit and does not stay at 个.
    EXPECT_EQ(Cell(CBillEditDlg::kColBaseUnit, 1), CString(u"箱"));
    EXPECT_EQ(Cell(CBillEditDlg::kColRatio, 1), CString(u"12.000000"));
    EXPECT_EQ(Cell(CBillEditDlg::kColListPrice, 1), CString(u"24.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 1), CString(u"12.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColAmount, 1), CString(u"24.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColInPrice, 1), CString(u"14.40"));
    EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColCategory), 1L));

    // And back to the base unit.
    PickUnit(1, u"个");
    // The way back starts again from the product's own 2.00 and is not computed from 24.00, so
    // repeated unit changes gather no rounding error. The rate of 50 still holds: 2.00 × 0.5 =
    // 1.00.
    EXPECT_EQ(Cell(CBillEditDlg::kColRatio, 1), CString(u"1.000000"));
    EXPECT_EQ(Cell(CBillEditDlg::kColListPrice, 1), CString(u"2.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 1), CString(u"1.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColInPrice, 1), CString(u"1.20"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// The box has a customer price of its own, 100.00, which replaces the scaled 1.80 × 12 = 21.60.
// The rate must not touch it, so 50 and 80 give the same price as 100.
TEST_F(BillUnit, CustomerPriceOfTheBoxHoldsWhateverTheRate)
{
    Open(u"销售");
    for (const char16_t* rate : {u"100", u"50", u"80"}) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(rate)));
        SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
        FillCola(2);
        EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 2), CString(u"1.80"));
        SetCell(CBillEditDlg::kColRate, 2, rate);
        PickUnit(2, u"箱");
        EXPECT_EQ(Cell(CBillEditDlg::kColListPrice, 2), CString(u"100.00"));
        EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 2), CString(u"100.00"));
        SetCell(CBillEditDlg::kColProductId, 2, u""); // the next round fills afresh
    }
}

// A product without prices gives nothing to scale from, so the 3.00 typed into the price cells is
// the source: 3.00 × 12 = 36.00.
TEST_F(BillUnit, ZeroListPriceKeepsTheTypedPriceScaled)
{
    const int bulk = MakeProduct("散装米", "MI01", 0, 0, 0);
    Open(u"销售");
    SSSetActiveCell(grid, CBillEditDlg::kColName, 1);
    PickProducts(Record(u"MI01", u"散装米", bulk));
    SetCell(CBillEditDlg::kColBasePrice, 1, u"3.00");
    SetCell(CBillEditDlg::kColPrice, 1, u"3.00");
    PickUnit(1, u"箱");
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 1), CString(u"36.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColListPrice, 1), CString(u"36.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColAmount, 1), CString(u"36.00"));

    // The same unit again changes no price.
    SetCell(CBillEditDlg::kColPrice, 1, u"35.00");
    // Old and new ratio are both 12 now. The edited 35.00 differs from the computed 36.00, which
    // shows that the cell was left alone.
    PickUnit(1, u"箱");
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 1), CString(u"35.00"));
}

// A stale ratio of 12 on a name without a product would multiply prices and stock wrongly, so it
// is put back to 1. The call still returns true, as this is a valid line.
TEST_F(BillUnit, LineWithoutProductGetsRatioOne)
{
    Open(u"销售");
    SetCell(CBillEditDlg::kColName, 3, u"没有的货品");
    SetCell(CBillEditDlg::kColRatio, 3, u"12");
    EXPECT_TRUE(dlg.ApplyLineUnit(3));
    EXPECT_EQ(Cell(CBillEditDlg::kColRatio, 3), CString(u"1.000000"));
}

// The outcome depends on code and name together: a known code fills the line, an unknown one
// empties it if the name is an existing product's, and keeps it if the name is new.
TEST_F(BillProduct, CodeLookupFillsOrRefusesTheLine)
{
    Open(u"销售");
    SetCell(CBillEditDlg::kColCode, 1, u"KL01");
    SSSetActiveCell(grid, CBillEditDlg::kColCode, 1);
    EXPECT_TRUE(dlg.LookupProductByCode());
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 1), CString(u"可乐"));
    EXPECT_EQ(Cell(CBillEditDlg::kColProductId, 1), billcells::IdText(cola));
    // The bill has no partner yet, so the retail price applies.
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 1), CString(u"2.00"));

    // An unknown code on a line named after an existing product empties the line.
    SetCell(CBillEditDlg::kColCode, 2, u"NOPE");
    SetCell(CBillEditDlg::kColName, 2, u"可乐");
    SetCell(CBillEditDlg::kColUnit, 2, u"个");
    SSSetActiveCell(grid, CBillEditDlg::kColCode, 2);
    EXPECT_FALSE(dlg.LookupProductByCode());
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 2).IsEmpty());
    EXPECT_TRUE(Cell(CBillEditDlg::kColUnit, 2).IsEmpty());
    // The emptied line is nameless: the totals that follow empty its numbers.
    EXPECT_TRUE(Cell(CBillEditDlg::kColPrice, 2).IsEmpty());
    EXPECT_TRUE(Cell(CBillEditDlg::kColRate, 2).IsEmpty());
    // The ratio is the number that is not emptied; it stays at 1 so that a later unit or price on
    // this row has a valid factor.
    EXPECT_EQ(Cell(CBillEditDlg::kColRatio, 2), CString(u"1.000000"));
    // Find returns -1 when the text is absent and 0 for a match at the very start, hence the
    // comparison with 0.
    EXPECT_GE(dlg.m_tooltip.GetShownText().Find(u"该货品代码没有对应的货品"), 0);
    EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColCode), 2L));

    // An unknown code on a new product's line keeps it as a new product.
    SetCell(CBillEditDlg::kColCode, 3, u"NEW1");
    SetCell(CBillEditDlg::kColName, 3, u"新品");
    SSSetActiveCell(grid, CBillEditDlg::kColCode, 3);
    EXPECT_FALSE(dlg.LookupProductByCode());
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 3), CString(u"新品"));
    EXPECT_EQ(Cell(CBillEditDlg::kColCode, 3), CString(u"NEW1"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// A new product has no stored record yet, so the only source for its data is another line of the
// same bill that has the same code or name.
TEST_F(BillProduct, LinesOfOneNewProductShareItsData)
{
    Open(u"销售");
    SetCell(CBillEditDlg::kColCode, 1, u"NEW1");
    SetCell(CBillEditDlg::kColName, 1, u"新品");
    SetCell(CBillEditDlg::kColUnit, 1, u"袋");
    SetCell(CBillEditDlg::kColPrice, 1, u"4.50");
    SetCell(CBillEditDlg::kColCode, 3, u"NEW1");
    // Row 3 takes name, unit and price from row 1, matched by the code alone. Row 2 is empty and
    // must not stop the search.
    EXPECT_TRUE(dlg.CopyLineBySameCode(CBillEditDlg::kColCode, 3));
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 3), CString(u"新品"));
    EXPECT_EQ(Cell(CBillEditDlg::kColUnit, 3), CString(u"袋"));
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 3), CString(u"4.50"));
    EXPECT_EQ(Cell(CBillEditDlg::kColQty, 3), CString(u"1.00"));

    SetCell(CBillEditDlg::kColName, 5, u"新品");
    EXPECT_TRUE(dlg.CopyLineBySameName(CBillEditDlg::kColName, 5));
    EXPECT_EQ(Cell(CBillEditDlg::kColCode, 5), CString(u"NEW1"));
    // A code that is another new product's leaves a line of another name.
    SetCell(CBillEditDlg::kColCode, 6, u"NEW1");
    SetCell(CBillEditDlg::kColName, 6, u"别的新品");
    // The names differ, so nothing is copied, and the code goes instead: kept, it would make two
    // different new products share NEW1.
    EXPECT_FALSE(dlg.CopyLineBySameName(CBillEditDlg::kColName, 6));
    EXPECT_TRUE(Cell(CBillEditDlg::kColCode, 6).IsEmpty());
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 6), CString(u"别的新品"));
}

// Each fault is put in alone and mended before the next, so a refusal can only come from the fault
// under test.
TEST_F(BillProduct, CheckBeforeSaving)
{
    MakeProduct("老王's 茶", "LW01", 5, 4, 3);
    Open(u"销售");
    // Known products under their own codes pass, a quote in the name included.
    SetCell(CBillEditDlg::kColCode, 1, u"LW01");
    SetCell(CBillEditDlg::kColName, 1, u"老王's 茶");
    SetCell(CBillEditDlg::kColCode, 2, u"KL01");
    SetCell(CBillEditDlg::kColName, 2, u"可乐");
    EXPECT_TRUE(dlg.CheckLineProducts());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // A code of another product than the name.
    SetCell(CBillEditDlg::kColCode, 2, u"LW01");
    EXPECT_FALSE(dlg.CheckLineProducts());
    EXPECT_GE(dlg.m_tooltip.GetShownText().Find(u"该货品代码和名称不匹配"), 0);
    // Put back so that the next refusal comes from the units and not again from this mismatch.
    SetCell(CBillEditDlg::kColCode, 2, u"KL01");

    // One new product in two units.
    SetCell(CBillEditDlg::kColName, 4, u"新品");
    SetCell(CBillEditDlg::kColUnit, 4, u"袋");
    // The rows are not adjacent, so the check has to compare every line of the same name and not
    // just neighbours.
    SetCell(CBillEditDlg::kColName, 6, u"新品");
    SetCell(CBillEditDlg::kColUnit, 6, u"箱");
    EXPECT_FALSE(dlg.CheckLineProducts());
    EXPECT_GE(dlg.m_tooltip.GetShownText().Find(u"同一货品不能有两个单位"), 0);
    // The cursor goes to the earlier of the two conflicting lines, row 4 and not row 6.
    EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColUnit), 4L));
    SetCell(CBillEditDlg::kColUnit, 6, u"袋");
    EXPECT_TRUE(dlg.CheckLineProducts());
}

// A name typed by hand that the picker never saw (its keys went on while the click meant for the grid was
// lost: "kqs" left in the cell) is asked about before the save makes a product of it; a typed name the picker
// saw, or one the program wrote, is made as before.
TEST_F(BillProduct, AHandTypedNameThePickerNeverSawIsAskedAboutBeforeItBecomesAProduct)
{
    Open(u"销售");
    // Writing the cell alone counts as the program's doing. The edit-change message is what tells
    // the screen that a person typed, and it needs the cell active first to know which one.
    auto typeByHand = [&](long row, const char16_t* name) {
        SetCell(CBillEditDlg::kColName, row, name);
        SSSetActiveCell(grid, CBillEditDlg::kColName, row);
        SendMessageW(dlg.m_hWnd, SSM_EDITCHANGE, CBillEditDlg::IDC_ITEM_GRID, 0);
    };
    typeByHand(1, u"kqs");
    ClientHarness::TakeBoxes();
    // Answer 2 is no and 1 is yes, as the two checks below show.
    ClientHarness::AnswerBoxesWith(2);
    EXPECT_FALSE(dlg.CheckLineProducts()) << "no: the save stops";
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    // ASSERT, because the next line reads the first box and would run past the end of an empty
    // list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].text.Find(u"“kqs”"), 0);
    EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColName), 1L));
    ClientHarness::AnswerBoxesWith(1);
    EXPECT_TRUE(dlg.CheckLineProducts()) << "yes: the save goes on and makes it";
    // The answer yes holds for that one check; the question was still asked exactly once.
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);

    struct Case {
        const char* what;
        std::function<void()> fill;
    } cases[] = {
        {"typed with the picker shown", [&] { typeByHand(1, u"新货"); dlg.ShowProductPicker(u"新货"); }},
        {"written by the program", [&] { SetCell(CBillEditDlg::kColName, 1, u"导入货"); }},
        {"typed, a known product", [&] { typeByHand(1, u"可乐"); }},
    };
    // The answer is set to no on purpose: should a question appear after all, the check would
    // return false and the box would be found as well.
    ClientHarness::AnswerBoxesWith(2);
    // All cases reuse row 1, where a hand-typed name stood before, so what the screen remembers of
    // that name must not carry over to the new one.
    for (const Case& c : cases) {
        c.fill();
        EXPECT_TRUE(dlg.CheckLineProducts()) << c.what;
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << c.what;
    }
}

// The handler receives a bare text pointer and writes to the active row; the cursor then moves on
// to the quantity. The CString has to outlive the call, which it does as SendMessageW waits for
// the handler.
TEST_F(BillProduct, PickedCategoryGoesIntoTheLine)
{
    Open(u"销售");
    SSSetActiveCell(grid, CBillEditDlg::kColCategory, 3);
    const CString name = u"零食";
    EXPECT_EQ(
        SendMessageW(dlg.m_hWnd, CProdTypeSelDlg::WM_CATEGORY_PICKED, reinterpret_cast<WPARAM>(name.GetString()), 0),
        1);
    EXPECT_EQ(Cell(CBillEditDlg::kColCategory, 3), CString(u"零食"));
    EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColQty), 3L));
    // The root comes as an empty text and leaves the cell.
    const CString root;
    SSSetActiveCell(grid, CBillEditDlg::kColCategory, 3);
    // GetString on an empty CString gives a pointer to an empty text and not null, which is the
    // form the handler gets for the root.
    SendMessageW(dlg.m_hWnd, CProdTypeSelDlg::WM_CATEGORY_PICKED, reinterpret_cast<WPARAM>(root.GetString()), 0);
    EXPECT_EQ(Cell(CBillEditDlg::kColCategory, 3), CString(u"零食"));
}

// On a line with a stored product the category belongs to the product, so asking for the picker
// only moves the cursor on to the quantity.
TEST_F(BillProduct, ProductLineSkipsCategoryAndGoesToQuantity)
{
    Open(u"销售");
    SSSetActiveCell(grid, CBillEditDlg::kColName, 2);
    PickProducts(Record(u"KL01", u"可乐", cola));
    SSSetActiveCell(grid, CBillEditDlg::kColCategory, 2);
    dlg.ShowCategoryPicker(u"饮");
    EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColQty), 2L));
    // The search text 饮 must not replace the product's own category.
    EXPECT_EQ(Cell(CBillEditDlg::kColCategory, 2), CString(u"饮料"));
    SSSetActiveCell(grid, CBillEditDlg::kColName, 2);
    dlg.SkipToQuantity();
    EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColQty), 2L));
    // A new product's line stays where it is.
    SetCell(CBillEditDlg::kColName, 3, u"新品");
    SSSetActiveCell(grid, CBillEditDlg::kColName, 3);
    dlg.SkipToQuantity();
    EXPECT_EQ(Active(), std::make_pair(long(CBillEditDlg::kColName), 3L));
}

// ---- partner, account and salesman ----

class BillPartner : public BillScreen {};

// The three fields are filled with leftovers of an earlier partner first, as only then does the
// test show that picking a walk-in customer clears them.
TEST_F(BillPartner, WalkInPartnerResetsTheRate)
{
    Open(u"销售");
    SetItem(CBillEditDlg::IDC_RATE, u"80.0000");
    SetItem(CBillEditDlg::IDC_STATEMENT, u"欠款：5.00");
    SetItem(CBillEditDlg::IDC_PARTNER_HINT, u"[金卡]");
    PickPartner(u"零售客户", u"2");
    EXPECT_EQ(Item(CBillEditDlg::IDC_RATE), CString(u"100.0000"));
    EXPECT_TRUE(Item(CBillEditDlg::IDC_STATEMENT).IsEmpty());
    EXPECT_TRUE(Item(CBillEditDlg::IDC_PARTNER_HINT).IsEmpty());
    // The id is kept even for a walk-in partner, so an id alone does not mean a named customer.
    EXPECT_EQ(dlg.m_strPartnerId, CString(u"2"));
}

// The caption depends on the mode as well as on the partner: the supplier's 50 reads -50.00 on a
// sales bill and 50.00 on a purchase bill.
TEST_F(BillPartner, ArrearsOfTheChosenPartner)
{
    const int customer = NewPartner(1, "欠款客户");
    const int supplier = NewPartner(2, "供货商");
    struct Case {
        const char16_t* mode;
        int id;
        const char16_t* name;
        double balance;
        const char16_t* caption;
    };
    Open(u"销售");
    for (const Case& c : {
             Case{u"销售", customer, u"欠款客户", 120.5, u"欠款：120.50"},
             Case{u"销售", customer, u"欠款客户", -30, u"欠款：-30.00"},
             Case{u"销售", supplier, u"供货商", 50, u"欠款：-50.00"},
             Case{u"销售", supplier, u"供货商", -50, u"欠款：50.00"},
             Case{u"进货", supplier, u"供货商", 50, u"欠款：50.00"},
         }) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(c.caption)));
        dlg.m_strMode = c.mode;
        // The balance has to be stored before the pick, since the pick is what brings the caption
        // up to date.
        SetBalance(c.id, c.balance);
        SetItem(CBillEditDlg::IDC_RATE, u"90.0000");
        PickPartner(c.name, billcells::IdText(c.id));
        EXPECT_EQ(Item(CBillEditDlg::IDC_STATEMENT), CString(c.caption));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg.m_hWnd, CBillEditDlg::IDC_STATEMENT)));
        EXPECT_EQ(dlg.m_nPartnerPriceTerms, 0);
    }
    // A purchase bill leaves the rate to a named supplier; a new sales bill of a
    // customer without level starts at the full rate.
    EXPECT_EQ(Item(CBillEditDlg::IDC_RATE), CString(u"90.0000"));
    // Only the mode differs from the last round as far as the rate goes: the same kind of pick
    // that left 90 now sets 100.
    dlg.m_strMode = u"销售";
    PickPartner(u"欠款客户", billcells::IdText(customer));
    EXPECT_EQ(Item(CBillEditDlg::IDC_RATE), CString(u"100.0000"));
    // On a stored bill the rate stays.
    dlg.m_strBillId = u"7";
    // With a bill id set the bill counts as stored, and its agreed rate must survive picking the
    // partner again.
    SetItem(CBillEditDlg::IDC_RATE, u"90.0000");
    PickPartner(u"欠款客户", billcells::IdText(customer));
    EXPECT_EQ(Item(CBillEditDlg::IDC_RATE), CString(u"90.0000"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// The level's factor 0.95 turns into a rate in percent, 95.0000, and its name into the hint. This
// happens on sales bills only.
TEST_F(BillPartner, MemberDiscountBecomesTheBillRate)
{
    const int member = NewPartner(1, "会员甲");
    MakeMember(member, "金卡", 0.95);
    Open(u"销售");
    SetItem(CBillEditDlg::IDC_PAID, u"20.00");
    PickPartner(u"会员甲", billcells::IdText(member));
    EXPECT_EQ(Item(CBillEditDlg::IDC_RATE), CString(u"95.0000"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_PARTNER_HINT), CString(u"[金卡]"));
    // The amount was typed before the discount was known and would no longer fit the new total, so
    // it is cleared.
    EXPECT_TRUE(Item(CBillEditDlg::IDC_PAID).IsEmpty()); // a new bill
    EXPECT_EQ(dlg.m_nPartnerPriceTerms, 1);
    EXPECT_DOUBLE_EQ(dlg.m_dPartnerDiscount, 0.95);

    // On a stored bill the paid amount stays.
    dlg.m_strBillId = u"7";
    SetItem(CBillEditDlg::IDC_PAID, u"20.00");
    PickPartner(u"会员甲", billcells::IdText(member));
    EXPECT_EQ(Item(CBillEditDlg::IDC_PAID), CString(u"20.00"));

    // A purchase bill asks for no member discount.
    dlg.m_strMode = u"进货";
    // The 95 from the earlier picks is overwritten first, so a discount applied by mistake would
    // be visible.
    SetItem(CBillEditDlg::IDC_RATE, u"100.0000");
    PickPartner(u"会员甲", billcells::IdText(member));
    EXPECT_EQ(Item(CBillEditDlg::IDC_RATE), CString(u"100.0000"));
    EXPECT_TRUE(Item(CBillEditDlg::IDC_PARTNER_HINT).IsEmpty());
    // The price terms of the earlier pick are reset too; left at 1 they would still mark the
    // partner as a discounted member.
    EXPECT_EQ(dlg.m_nPartnerPriceTerms, 0);
}

TEST_F(BillPartner, PromptOrEmptyPartnerShowsNoArrears)
{
    Open(u"销售");
    SetItem(CBillEditDlg::IDC_STATEMENT, u"欠款：5.00");
    PickPartner(u"", u"");
    EXPECT_TRUE(Item(CBillEditDlg::IDC_STATEMENT).IsEmpty());
    // Without a partner there is no statement to open, so the control is disabled as well as
    // emptied.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg.m_hWnd, CBillEditDlg::IDC_STATEMENT)));
}

// These two messages bring only an id as text, and the dialog keeps it in its members. The
// different values, 3 and 12, show that the two are not mixed up.
TEST_F(BillPartner, AccountAndSalesmanKeepTheirIds)
{
    Open(u"销售");
    const CString account = u"3";
    const CString salesman = u"12";
    EXPECT_EQ(
        SendMessageW(dlg.m_hWnd, CCompSelectDlg::WM_ACCOUNT_PICKED, reinterpret_cast<WPARAM>(account.GetString()), 0),
        1);
    EXPECT_EQ(
        SendMessageW(dlg.m_hWnd, CCompSelectDlg::WM_SALESMAN_PICKED, reinterpret_cast<WPARAM>(salesman.GetString()), 0),
        1);
    EXPECT_EQ(dlg.m_strAccountId, CString(u"3"));
    EXPECT_EQ(dlg.m_strSalesmanId, CString(u"12"));
}

} // namespace
} // namespace oxa::test

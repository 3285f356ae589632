// The order lines over plain values: a line recomputed after an edit, the
// totals with and without re-deriving amounts, the fully shipped test, the
// row commands over the rows' texts and the prices for the order's customer.
#include "orders/OrderBillEditDlg.h"
#include "orders/OrderLines.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace orderlines;

namespace {

// Tells a cell that is left alone from one that is written empty: no value gives "<kept>", an
// empty text gives "".
std::string Utf8(const std::optional<CString>& text)
{
    return text ? platform::WideToUtf8(text->str()) : std::string("<kept>");
}

// The price decimals come first, so Dec(6) changes only those and quantities stay at two.
Decimals Dec(int nPrice = 2, int nCount = 2)
{
    Decimals dec;
    dec.nPrice = nPrice;
    dec.nCount = nCount;
    return dec;
}

// Expected texts; nullptr: the cell is kept.
struct Want {
    const char* qty;
    const char* mainQty;
    const char* mainPrice;
    const char* price;
    const char* amount;
};

void ExpectTexts(const LineTexts& got, const Want& want)
{
    // Kept cells are compared as well, so a text written where none is expected fails the check
    // too.
    const auto check = [](const std::optional<CString>& text, const char* expected, const char* what) {
        EXPECT_EQ(Utf8(text), expected ? std::string(expected) : std::string("<kept>")) << what;
    };
    check(got.qty, want.qty, "数量");
    check(got.mainQty, want.mainQty, "main quantity");
    check(got.mainPrice, want.mainPrice, "main price");
    check(got.price, want.price, "单价");
    check(got.amount, want.amount, "金额");
}

} // namespace

TEST(OrderLines, QuantityOrPriceEditedGivesAmountAndMainUnitValues)
{
    struct Case {
        const char* name;
        LineNumbers line; // qty, price, amount, ratio
        Decimals dec;
        bool writeQty;
        Want want;
    };
    // The main quantity is quantity × ratio and the main price is price ÷ ratio. For the second
    // unit of 12 that is 2 × 12 = 24 and 24 ÷ 12 = 2, with an amount of 2 × 24 = 48. The price
    // cell is kept in all these cases.
    for (const Case& c : {
             Case{"plain line", {4, 2.5, 0, 1}, Dec(), true, {"4.00", "4.00", "2.50", nullptr, "10.00"}},
             // The ratio acts at price decimals: 0.333333 counts as 0.33.
             Case{"ratio 0.333333", {3, 9.9, 0, 0.333333}, Dec(), true, {"3.00", "0.99", "30.00", nullptr, "29.70"}},
             Case{"ratio 0.333333 at 6 price decimals", {3, 9.9, 0, 0.333333}, Dec(6), true,
                  {"3.00", "1.00", "29.700030", nullptr, "29.700000"}},
             Case{"second unit of 12", {2, 24, 0, 12}, Dec(), true, {"2.00", "24.00", "2.00", nullptr, "48.00"}},
             Case{"no ratio counts as 1", {2, 3, 0, 0}, Dec(), true, {"2.00", "2.00", "3.00", nullptr, "6.00"}},
             Case{"negative quantity", {-2, 3, 0, 1}, Dec(), true, {"-2.00", "-2.00", "3.00", nullptr, "-6.00"}},
             Case{"rounded first", {1.006, 2.004, 0, 1}, Dec(), true, {"1.01", "1.01", "2.00", nullptr, "2.02"}},
             // While a key is typed the quantity cell keeps its text.
             Case{"typing", {4, 2.5, 0, 1}, Dec(), false, {nullptr, "4.00", "2.50", nullptr, "10.00"}},
         }) {
        SCOPED_TRACE(c.name);
        ExpectTexts(FromQtyOrPrice(c.line, c.dec, c.writeQty), c.want);
    }
}

TEST(OrderLines, AmountEditedGivesPricesBack)
{
    struct Case {
        const char* name;
        LineNumbers line;
        Want want;
    };
    // The price is amount ÷ quantity and the main price is that price ÷ ratio: 50 ÷ 2 = 25.00,
    // then 25 ÷ 12 = 2.08. The old price plays no part, and a quantity of 0 gives prices of 0
    // instead of a division.
    for (const Case& c : {
             Case{"amount 10 on quantity 4", {4, 1, 10, 1}, {nullptr, nullptr, "2.50", "2.50", "10.00"}},
             Case{"no quantity: both prices 0", {0, 3, 10, 1}, {nullptr, nullptr, "0.00", "0.00", "10.00"}},
             Case{"second unit", {2, 0, 50, 12}, {nullptr, nullptr, "2.08", "25.00", "50.00"}},
             Case{"ratio at price decimals", {3, 0, 30, 0.333333}, {nullptr, nullptr, "30.30", "10.00", "30.00"}},
             // A negative amount on a positive quantity turns the quantity.
             Case{"negative amount", {2, 0, -6, 12}, {"-2.00", "-24.00", "0.25", "3.00", "-6.00"}},
             Case{"negative amount and quantity", {-2, 0, -6, 1}, {nullptr, nullptr, "3.00", "3.00", "-6.00"}},
         }) {
        SCOPED_TRACE(c.name);
        ExpectTexts(FromAmount(c.line, Dec()), c.want);
    }
}

TEST(OrderLines, TotalsSumNamedLinesAndRederiveOnlyWhenAsked)
{
    // After the flag for a named line come main quantity, quantity, price, amount and shipped
    // quantity. The three named lines give 24 + 24 + 5 = 53 main units, 24 + 2 + 5 = 31 units and
    // 12 + 1 + 0 = 13 shipped.
    const std::vector<TotalsLine> lines = {
        {true, 24, 24, 1.5, 36, 12},
        {true, 24, 2, 30, 59.9, 1}, // amount no longer quantity × price
        {false, 5, 5, 1, 5, 5},      // an empty line counts for nothing
        {true, 5, 5, 2, 10, 0},
    };
    const Totals kept = orderlines::SumLines(lines, false, Dec());
    EXPECT_DOUBLE_EQ(kept.dMainQty, 53);
    EXPECT_DOUBLE_EQ(kept.dQty, 31);
    EXPECT_DOUBLE_EQ(kept.dShipped, 13);
    // The amounts are summed as they stand: 36 + 59.9 + 10 = 105.9.
    EXPECT_NEAR(kept.dAmount, 105.9, 1e-9);
    for (const auto& fix : kept.amountFixes)
        EXPECT_FALSE(fix.has_value());

    const Totals rederived = orderlines::SumLines(lines, true, Dec());
    // Now 2 × 30 = 60 replaces 59.9, which makes 36 + 60 + 10 = 106.
    EXPECT_NEAR(rederived.dAmount, 106, 1e-9);
    ASSERT_EQ(rederived.amountFixes.size(), lines.size());
    EXPECT_FALSE(rederived.amountFixes[0].has_value());
    EXPECT_EQ(Utf8(rederived.amountFixes[1]), "60.00");
    EXPECT_FALSE(rederived.amountFixes[2].has_value());
    // A line without a quantity keeps its amount.
    const Totals zero = orderlines::SumLines({{true, 0, 0, 3, 7, 0}}, true, Dec());
    // Re-deriving would give 0 × 3 = 0 and lose the amount of 7 that was entered.
    EXPECT_NEAR(zero.dAmount, 7, 1e-9);
}

TEST(OrderLines, FullyShippedNeedsAListedProductAndBothQuantities)
{
    struct Case {
        const char16_t* id;
        const char16_t* qty;
        const char16_t* shipped;
        bool full;
    };
    // The line is full once the shipped quantity reaches or passes the ordered one, and an ordered
    // quantity of 0 is not full. The 1,500 against 1,000 case guards the parsing: a reader
    // stopping at the comma would compare 1 with 1 and call it full.
    for (const Case& c : {
             Case{u"7", u"12.00", u"12.00", true},
             Case{u"7", u"12.00", u"13.00", true},
             Case{u"7", u"12.00", u"11.99", false},
             // Thousands separators are read as the cell shows them.
             Case{u"7", u"1,000.00", u"1,000.00", true},
             Case{u"7", u"1,500.00", u"1,000.00", false},
             Case{u"7", u"0.00", u"0.00", false},
             Case{u"7", u"5.00", u"", false},
             Case{u"", u"5.00", u"5.00", false}, // a product the save creates
             Case{u"0", u"5.00", u"5.00", false},
         }) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(c.qty)) + " / " +
                     platform::WideToUtf8(std::u16string(c.shipped)));
        EXPECT_EQ(IsFullyShipped(c.id, c.qty, c.shipped), c.full);
    }
}

namespace {

// A copy takes columns up to the product id, which leaves out stock, purchase price and shipped
// quantity. The visible rows are the length below which a deletion does not shrink the grid.
RowShape Shape(int nVisible = 4)
{
    RowShape shape;
    shape.nColumns = ordercol::kCount;
    shape.nNameCol = ordercol::kName;
    shape.nLastCopyCol = ordercol::kProductId;
    shape.nVisibleRows = nVisible;
    return shape;
}

// A line named by its name, with a stock, purchase price and shipped quantity.
Row Line(const char16_t* name)
{
    // One element more than there are columns, because the column numbers are used directly as
    // indexes and start at 1.
    Row row(ordercol::kCount + 1);
    // An empty name gives a row that is blank throughout, the way the commands meet an unused
    // line.
    if (*name) {
        row[ordercol::kName] = name;
        row[ordercol::kQty] = u"2";
        row[ordercol::kProductId] = u"9";
        row[ordercol::kStock] = u"40";
        row[ordercol::kInPrice] = u"1.5";
        row[ordercol::kShipped] = u"1";
    }
    return row;
}

std::vector<Row> Rows(std::initializer_list<const char16_t*> names)
{
    std::vector<Row> rows;
    for (const char16_t* name : names)
        rows.push_back(Line(name));
    return rows;
}

std::string Names(const std::vector<Row>& rows)
{
    std::string out;
    // Each row adds its name or "-" and a space, so the expected strings show the number of rows
    // as well as their order, and end with a space.
    for (const Row& row : rows)
        out += (row[ordercol::kName].IsEmpty() ? std::string("-") : platform::WideToUtf8(row[ordercol::kName].str())) +
               " ";
    return out;
}

} // namespace

TEST(OrderLines, RowCommandsMoveWholeLines)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        int row;
        int kind;
        bool done;
        const char* names;
    };
    // Rows count from 1; kind 1 inserts, 2 copies, 3 deletes and 4 clears. The flag is not a sign
    // that nothing changed: deleting the last filled line returns false although the line is
    // cleared, and so does deleting an empty line although a row goes.
    for (const Case& c : {
             Case{"insert above a line", Rows({u"A", u"B", u"", u"", u""}), 2, 1, true, "A - B - - "},
             Case{"insert with the second-to-last row filled", Rows({u"A", u"B", u"C", u""}), 1, 1, true,
                  "- A B C - "},
             Case{"insert before a filled last row keeps it", Rows({u"A", u"", u"", u"D"}), 1, 1, true,
                  "- A - - D "},
             Case{"copy below the last filled line", Rows({u"A", u"B", u"", u"", u""}), 1, 2, true, "A B A - - "},
             Case{"copy of an empty line", Rows({u"A", u"", u"", u""}), 3, 2, false, "A - - - "},
             Case{"copy grows the grid", Rows({u"A", u"B", u"C", u""}), 2, 2, true, "A B C B - "},
             Case{"delete a line above others", Rows({u"A", u"B", u"C", u""}), 1, 3, true, "B C - - "},
             Case{"delete the last filled line only clears it", Rows({u"A", u"B", u"", u""}), 2, 3, false,
                  "A - - - "},
             Case{"delete an empty line in a long grid removes a row", Rows({u"A", u"", u"", u"", u"", u""}), 3, 3,
                  false, "A - - - - "},
             Case{"delete above, more rows than fit", Rows({u"A", u"B", u"C", u"D", u"E", u""}), 2, 3, true,
                  "A C D E - "},
             Case{"delete above, back to the visible rows", Rows({u"A", u"B", u"", u"", u"", u""}), 1, 3, true,
                  "B - - - "},
             Case{"clear", Rows({u"A", u"B", u""}), 1, 4, true, "- B - "},
             Case{"a row outside the grid", Rows({u"A", u""}), 5, 4, false, "A - "},
         }) {
        SCOPED_TRACE(c.name);
        // The command changes the rows in place, so it works on a copy of the constant case.
        std::vector<Row> rows = c.rows;
        EXPECT_EQ(ApplyRowCommand(rows, c.row, c.kind, Shape()), c.done);
        EXPECT_EQ(Names(rows), c.names);
    }
}

TEST(OrderLines, RowCommandsOverShippedLines)
{
    // An inserted line takes the shipped quantity, stock and purchase price
    // down with the line they belong to.
    std::vector<Row> rows = Rows({u"A", u"B", u"", u"", u""});
    // A value other than the "1" that Line gives, so that it can be followed to its new place.
    rows[1][ordercol::kShipped] = u"2";
    // Row 2 for the command is rows[1] here. The new blank line takes that place and B moves to
    // rows[2].
    ASSERT_TRUE(ApplyRowCommand(rows, 2, 1, Shape()));
    EXPECT_TRUE(rows[1][ordercol::kShipped].IsEmpty());
    EXPECT_TRUE(rows[1][ordercol::kStock].IsEmpty());
    EXPECT_EQ(rows[2][ordercol::kShipped], CString(u"2"));
    EXPECT_EQ(rows[2][ordercol::kStock], CString(u"40"));
    EXPECT_EQ(rows[2][ordercol::kInPrice], CString(u"1.5"));

    // A copy carries code to id, never what was shipped of the original.
    rows = Rows({u"A", u"", u"", u""});
    rows[0][ordercol::kCode] = u"A01";
    // The copy of A lands in rows[1], the first row below the last filled line.
    ASSERT_TRUE(ApplyRowCommand(rows, 1, 2, Shape()));
    EXPECT_EQ(rows[1][ordercol::kCode], CString(u"A01"));
    EXPECT_EQ(rows[1][ordercol::kProductId], CString(u"9"));
    EXPECT_EQ(rows[1][ordercol::kQty], CString(u"2"));
    for (int col : {ordercol::kStock, ordercol::kInPrice, ordercol::kShipped})
        EXPECT_TRUE(rows[1][static_cast<std::size_t>(col)].IsEmpty()) << col;

    // Deleting moves the shipped quantities up with their lines.
    rows = Rows({u"A", u"B", u"C", u""});
    rows[2][ordercol::kShipped] = u"3";
    // With A gone, B and C move up one place: C goes from rows[2] to rows[1] with its 3, and
    // rows[2] is left blank.
    ASSERT_TRUE(ApplyRowCommand(rows, 1, 3, Shape()));
    EXPECT_EQ(rows[1][ordercol::kName], CString(u"C"));
    EXPECT_EQ(rows[1][ordercol::kShipped], CString(u"3"));
    EXPECT_TRUE(rows[2][ordercol::kShipped].IsEmpty());
}

TEST(OrderLines, FillPriceByCustomerKind)
{
    // The three prices differ from one another and from the customer's 1.8, so each result tells
    // which price was chosen.
    const ProductPrices prices{1.2, 2.0, 1.5}; // purchase, retail, wholesale
    struct Case {
        const char16_t* partner;
        bool useCustomerPrices;
        std::optional<double> customerPrice;
        double price;
    };
    const CString cue = u"请输入客户名称";
    // No partner, the cue text or "零售客户" gives the retail price, even when a customer price is
    // there. "批发客户" gives the wholesale price. Another name gives the customer's own price if
    // customer prices are on and it is not 0, otherwise the wholesale price.
    for (const Case& c : {
             Case{u"", true, std::nullopt, 2.0},
             Case{u"请输入客户名称", true, std::nullopt, 2.0},
             Case{u"零售客户", true, 1.8, 2.0},
             Case{u"批发客户", true, std::nullopt, 1.5},
             Case{u"张记便利店", true, 1.8, 1.8},
             Case{u"张记便利店", true, std::nullopt, 1.5},
             Case{u"张记便利店", true, 0.0, 1.5}, // a price of 0 is none
             // "cfg.IsUseCustPrice" off: a named customer buys at the wholesale price.
             Case{u"张记便利店", false, 1.8, 1.5},
             Case{u"零售客户", false, std::nullopt, 2.0},
             Case{u"批发客户", false, std::nullopt, 1.5},
             Case{u"", false, std::nullopt, 2.0},
         }) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(c.partner)) + (c.useCustomerPrices ? " on" : " off"));
        // The partner text and the setting are first turned into a kind of pricing, and the price
        // is then picked by that kind. Both steps are tested together.
        const PartnerPricing pricing = billrules::DerivePartnerPricing(c.partner, cue, c.useCustomerPrices);
        EXPECT_DOUBLE_EQ(FillPrice(pricing, c.customerPrice, prices), c.price);
    }
}

TEST(OrderLines, UnitChangeScalesPrices)
{
    const CString cue = u"请输入客户名称";
    struct Case {
        const char* name;
        const char16_t* partner;
        double customerPrice;
        double oldRatio;
        double newRatio;
        double mainPrice;
        double qty;
        const char* mainPriceText;
        const char* priceText;
        const char* amountText;
        double scale;
    };
    // For a walk-in the retail price is scaled by the new ratio: 2.0 × 12 = 24.00, and twice that
    // is 48.00. Going back to the main unit gives 2.0 × 1 = 2.00, whatever the line's main price
    // of 24 says. The scale is the new ratio itself, so it is 1 there and not 1/12.
    for (const Case& c : {
             Case{"walk-in to a box of 12", u"", 0, 1, 12, 2.0, 2, "24.00", "24.00", "48.00", 12},
             Case{"walk-in back to the main unit", u"", 0, 12, 1, 24, 2, "2.00", "2.00", "4.00", 1},
             Case{"wholesale, unit kept", u"批发客户", 0, 1, 1, 1.5, 3, "1.50", "1.50", "4.50", 1},
             // A customer's price of the box is the box's price.
             Case{"customer price of a box", u"张记便利店", 20, 1, 12, 2.0, 2, "20.00", "20.00", "40.00", 12},
             // No customer price for the new unit: the main-unit price scaled.
             Case{"customer without a price, unit changed", u"张记便利店", 0, 1, 12, 1.75, 2, nullptr, "21.00",
                  "42.00", 12},
             Case{"customer without a price, unit kept", u"张记便利店", 0, 1, 1, 1.75, 2, nullptr, nullptr, nullptr,
                  1},
         }) {
        SCOPED_TRACE(c.name);
        UnitChange in;
        in.pricing = billrules::DerivePartnerPricing(c.partner, cue, true);
        // Purchase, retail and wholesale price of the main unit, in the same order as in the test
        // above.
        in.prices = {1.0, 2.0, 1.5};
        in.customerPrice = c.customerPrice;
        in.oldRatio = c.oldRatio;
        in.newRatio = c.newRatio;
        in.mainPrice = c.mainPrice;
        in.qty = c.qty;
        const UnitChangeTexts out = ApplyUnitChange(in, Dec());
        EXPECT_EQ(Utf8(out.mainPrice), c.mainPriceText ? c.mainPriceText : "<kept>");
        EXPECT_EQ(Utf8(out.price), c.priceText ? c.priceText : "<kept>");
        EXPECT_EQ(Utf8(out.amount), c.amountText ? c.amountText : "<kept>");
        EXPECT_DOUBLE_EQ(out.scale, c.scale);
    }
}

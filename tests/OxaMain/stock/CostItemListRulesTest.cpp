// The stock ledger's rules as tables: the reply read by column name, the grid's
// texts of the totals row, the opening line and the movements, stepping, the
// period repair, the rows that fit and the print variables.
#include "stock/CostItemListRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ledger;

// Expected texts are UTF-8 literals, so grid texts are turned into UTF-8 before a comparison; a
// failure then also prints bytes a UTF-8 console can show.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The reply's strings hold code page 936 bytes inside the JSON. Test data must go through here, or
// ReadLedger would decode UTF-8 bytes as 936 and the names would not come back as they were
// written.
std::string Gbk(const char* utf8)
{
    return platform::ToBytes(platform::Utf8ToWide(utf8), 936);
}

// One movement, filled by position in the tests' braces: kind, date, partner, then three triples
// of quantity, price and amount for in, out and the balance after the line. A change of field
// order silently shifts the numbers in every table below.
struct ReplyLine {
    int tye;
    const char* date;
    const char* company;
    double inQty, inPrc, inAmt, outQty, costPrc, costAmt, lastQty, lastPrc, lastAmt;
};

// A ledger reply, its columns in another order than the page reads them.
Json::Value Reply(double initQty, double initPrc, double initAmt, std::initializer_list<ReplyLine> lines)
{
    Json::Value reply;
    reply["init_qty"] = initQty;
    reply["init_prc"] = initPrc;
    reply["init_amt"] = initAmt;
    // The cells appended further down must follow exactly this order: nine numbers from last_amt
    // back to in_qty, then tye, company and date. A name moved here without its cell would put a
    // value under the wrong column.
    for (const char* name : {"last_amt", "last_prc", "last_qty", "cost_amt", "cost_prc", "out_qty", "in_amt", "in_prc",
                             "in_qty", "tye", "company_name", "opt_on"})
        reply["flds"].append(name);
    // Set even without lines, so that a reply with no movements stays an empty array and differs
    // from the null reply, which has no ledger at all.
    reply["rows"] = Json::Value(Json::arrayValue);
    for (const ReplyLine& l : lines) {
        Json::Value row;
        for (double v : {l.lastAmt, l.lastPrc, l.lastQty, l.costAmt, l.costPrc, l.outQty, l.inAmt, l.inPrc, l.inQty})
            row.append(v);
        row.append(l.tye);
        // The partner's name needs the conversion; the date is plain ASCII and has the same bytes
        // in code page 936.
        row.append(Gbk(l.company));
        row.append(l.date);
        reply["rows"].append(row);
    }
    return reply;
}

// The texts of a grid row from column 1 to 12, "|" between.
std::string Joined(const RowTexts& row)
{
    std::string text;
    // COL_ROW lies before COL_KIND and is left out, so tests read it apart. An empty cell still
    // gets its bar: twelve cells give eleven bars, and a text in the wrong column changes the
    // string.
    for (long col = COL_KIND; col <= COL_LAST_AMOUNT; ++col)
        text += (col > COL_KIND ? "|" : "") + Utf8(row[col]);
    return text;
}

// Traces the balance through mixed lines: quantity 10 + 13 - 24 = -1 and amount 50 + 71 - 126.55 =
// -5.55. The figures also match the balance of the last movement.
TEST(CostItemListRules, LinesTotalsAndTheClosingBalance)
{
    // 10 at 5.00 opening; 12 bought at 5.50; 24 (two cases) out at cost; a purchase at 6 without a quantity;
    // a line of an unknown kind after it counts as a purchase.
    const Ledger book =
        ReadLedger(Reply(10, 5, 50,
                         {{2, "2026-03-02", "华联食品批发部", 12, 5.5, 66, 0, 0, 0, 22, 5.2727, 116},
                          {3, "2026-03-05", "张记便利店", 0, 0, 0, 24, 5.2727, 126.55, -2, 5.2727, -10.55},
                          {2, "2026-03-06", "华联食品批发部", 0, 6, 0, 0, 0, 0, -2, 5.2727, -10.55},
                          {7, "2026-03-07", "", 1, 5, 5, 0, 0, 0, -1, 5, -5.55}}));
    ASSERT_FALSE(book.isNull);
    // An assertion that ends the test, because the next line indexes the first movement.
    ASSERT_EQ(book.movements.size(), 4u);
    EXPECT_EQ(Utf8(book.movements[0].company), "华联食品批发部");
    // The grid puts the totals first and the opening second, so movement i stands at index i + 2
    // and four movements make six rows.
    const std::vector<RowTexts> rows = GridRows(book, Formats{});
    ASSERT_EQ(rows.size(), 6u);
    // In a movement row a zero quantity or amount is left blank while a price is kept, as in the
    // purchase with nothing but 6.00. The totals row has no prices and prints its figures in full;
    // 5.2727 shows as 5.27.
    const std::vector<std::string> expected = {
        "|||13.00||71.00|24.00||126.55|-1.00||-5.55",
        "期初|||||||||10.00|5.00|50.00",
        "进货|2026-03-02|华联食品批发部|12.00|5.50|66.00||||22.00|5.27|116.00",
        "出货|2026-03-05|张记便利店||||24.00|5.27|126.55|-2.00|5.27|-10.55",
        "进货|2026-03-06|华联食品批发部||6.00|||||-2.00|5.27|-10.55",
        "进货|2026-03-07||1.00|5.00|5.00||||-1.00|5.00|-5.55",
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Joined(rows[i]), expected[i]);
    }
    EXPECT_EQ(Utf8(rows[0][COL_ROW]), "合计");
    // A "tye" of no kind keeps the kind before: the line above was a purchase, so its out figures are not used.
    EXPECT_EQ(Utf8(rows[5][COL_OUT_QTY]), "");
}

// Each case compares the complete list of rows, so a row too many fails as well as a wrong text.
TEST(CostItemListRules, OpeningLineCasesAsATable)
{
    struct Case {
        const char* what;
        Json::Value reply;
        bool mayShow;
        std::vector<std::string> rows;
    };
    // In the tye 1 case the closing quantity is worked out as 0 + 0 - 3 = -3, although the line's
    // own last_qty is 3, while the closing amount 12.00 equals the line's last_amt. The opening of
    // 0.0000001 counts as zero, so its price 9 shows as 0.00.
    const Case cases[] = {
        {"no movements: closing equals opening",
         Reply(8, 2.5, 20, {}),
         true,
         {"|||0.00||0.00|0.00||0.00|8.00||20.00", "期初|||||||||8.00|2.50|20.00"}},
        {"an opening of nothing has no unit cost",
         Reply(0.0000001, 9, 0, {}),
         true,
         {"|||0.00||0.00|0.00||0.00|0.00||0.00", "期初|||||||||0.00|0.00|0.00"}},
        {"tye 1 is 期初 with the outgoing columns",
         Reply(0, 0, 0, {{1, "2026-03-01", "", 0, 0, 0, 3, 4, 12, 3, 4, 12}}),
         true,
         {"|||0.00||0.00|3.00||12.00|-3.00||12.00", "期初|||||||||0.00|0.00|0.00",
          "期初|2026-03-01|||||3.00|4.00|12.00|3.00|4.00|12.00"}},
        {"without 0100 every price and amount is ***",
         Reply(10, 5, 50, {{2, "2026-03-02", "", 2, 5, 10, 0, 0, 0, 12, 5, 60}}),
         false,
         {"|||2.00||***|0.00||***|12.00||***", "期初|||||||||10.00|***|***",
          "进货|2026-03-02||2.00|***|***||||12.00|***|***"}},
        {"a null reply: the totals of zeros only", Json::Value(), true, {"|||0.00||0.00|0.00||0.00|0.00||0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Formats formats;
        // The right masks prices and amounts at the time the texts are made; quantities stay
        // readable, and the ledger that was read is the same either way.
        formats.mayShowAmounts = c.mayShow;
        const std::vector<RowTexts> rows = GridRows(ReadLedger(c.reply), formats);
        std::vector<std::string> joined;
        for (const RowTexts& row : rows)
            joined.push_back(Joined(row));
        EXPECT_EQ(joined, c.rows);
    }
}

// Stepping stops at both ends and returns the current id there, with the matching button off.
TEST(CostItemListRules, SteppingAndTheProductButtons)
{
    const std::vector<int> ids = {11, 22, 33};
    struct Case {
        std::vector<int> ids;
        int current;
        int prev, next;
        bool prevOn, nextOn;
    };
    // Three edges: 99 is not in the list, and both directions lead to the last id, 33, with both
    // buttons on; an empty list gives back the current 7; with 4 twice the first one is taken as
    // the position, so next finds the second 4 and the id stays 4.
    const Case cases[] = {
        {ids, 11, 11, 22, false, true},    {ids, 22, 11, 33, true, true}, {ids, 33, 22, 33, true, false},
        {ids, 99, 33, 33, true, true},     {{5}, 5, 5, 5, false, false},  {{}, 7, 7, 7, false, false},
        {{4, 4, 9}, 4, 4, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(SteppedId(c.ids, c.current, -1), c.prev);
        EXPECT_EQ(SteppedId(c.ids, c.current, 1), c.next);
        const ProductButtons buttons = ButtonsFor(c.ids, c.current);
        EXPECT_EQ(buttons.prev, c.prevOn);
        EXPECT_EQ(buttons.next, c.nextOn);
    }
}

// RepairFrom and RepairTo change their first argument in place; the other end of the period and
// the present time are only compared or copied.
TEST(CostItemListRules, PeriodRepairAndRowsThatFit)
{
    const CTime now(2026, 3, 20, 12, 0, 0);
    const CTime from(2026, 3, 1, 0, 0, 0), to(2026, 3, 10, 0, 0, 0);
    CTime start = CTime(2026, 3, 15, 0, 0, 0);
    RepairFrom(start, to, now);
    EXPECT_EQ(start, to) << "a start after the end moves to the end";
    // A negative time stands for a date that is not valid. The end is put at 31 December so that
    // the replacement, 20 March, does not lie after it and the second rule stays out of play.
    start = CTime(static_cast<std::time_t>(-5));
    RepairFrom(start, CTime(2026, 12, 31, 0, 0, 0), now);
    EXPECT_EQ(start, now) << "no valid date becomes now";
    CTime end = CTime(2026, 2, 1, 0, 0, 0);
    RepairTo(end, from, now);
    EXPECT_EQ(end, from);
    end = to;
    RepairTo(end, from, now);
    EXPECT_EQ(end, to) << "a sound end stays";

    struct Fit {
        int height;
        long rows;
        int minRows, visible;
    };
    // Height 300 falls back to the minimum of 15 rows, and so does 487 with 30 rows. Height 700
    // holds 24; a grid with more rows than that, here 30, shows 25, while one with 10 rows shows
    // 24.
    for (const Fit& f : {Fit{300, 13, 15, 15}, Fit{700, 10, 24, 24}, Fit{700, 30, 24, 25}, Fit{487, 30, 15, 15}}) {
        SCOPED_TRACE(f.height);
        const RowFit fit = FitRows(f.height, f.rows);
        EXPECT_EQ(fit.minRows, f.minRows);
        EXPECT_EQ(fit.visibleRows, f.visible);
    }
}

// The value and type of a print variable; "" when absent.
std::string Var(const PrintVariableMap& vars, const char* row, const char* name)
{
    // Keys are "row|name", with row -1 for values of the whole print and 1 upwards for lines.
    // Stored values end in "|type", so a variable with an empty text still reads as "|varchar" and
    // cannot be taken for an absent one.
    const auto found = vars.find(platform::Utf8ToWide(std::string(row) + "|" + name));
    return found == vars.end() ? std::string() : Utf8(found->second);
}

// Follows one small ledger into the print: an opening of quantity 0 at price 7, a purchase with a
// price but no quantity, and a sale of 4 at 5. The zeros are there because print and grid treat
// them differently.
TEST(CostItemListRules, PrintVariablesByRightAndSymbolOption)
{
    Json::Value shop;
    shop["name"] = Gbk("好邻居便利店");
    shop["addr"] = Gbk("建设路 1 号");
    shop["contact"] = "13800000000";
    const Ledger book = ReadLedger(Reply(0, 7, 0,
                                         {{2, "2026-03-02", "华联食品批发部", 0, 5, 0, 0, 0, 0, 0, 0, 0},
                                          {3, "2026-03-05", "张记便利店", 0, 0, 0, 4, 5, 20, -4, 5, -20}}));
    struct Case {
        const char* what;
        bool mayShow, useSymbol;
        const char *linePrice, *lineMoney, *sumMoney, *openPrice;
    };
    // Two settings decide the type behind the bar. The symbol option turns prices and amounts of
    // the lines from varchar into number types, the sums are money without it too, and a masked
    // value is varchar whatever the option says.
    const Case cases[] = {
        {"with the symbol option", true, true, "5.00|varPricefloat", "20.00|varMoneyfloat", "20.00|varMoneyfloat",
         "7.00|varPricefloat"},
        {"without it the line values are text, the sums money", true, false, "5.00|varchar", "20.00|varchar",
         "20.00|varMoneyfloat", "7.00|varchar"},
        {"without 0100 all money is ***", false, true, "***|varchar", "***|varchar", "***|varchar", "***|varchar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintFormats formats;
        formats.numbers.mayShowAmounts = c.mayShow;
        formats.useSymbol = c.useSymbol;
        // A new map for each case, so that no variable of the case before can satisfy an
        // expectation.
        PrintVariableMap vars;
        // The result counts printed lines: the opening and two movements make 3, and the opening
        // takes number 1.
        EXPECT_EQ(FillLedgerVariables(shop, u"2026-03-01", u"2026-03-31", u"可乐 330ml", book, formats, vars), 3);
        EXPECT_EQ(Var(vars, "-1", "StoreName"), "好邻居便利店|varchar");
        EXPECT_EQ(Var(vars, "-1", "BillSdt"), "2026-03-01|varchar");
        EXPECT_EQ(Var(vars, "-1", "BillEdt"), "2026-03-31|varchar");
        EXPECT_EQ(Var(vars, "-1", "ProductName"), "可乐 330ml|varchar");
        EXPECT_EQ(Var(vars, "1", "RowNo"), "1|varchar");
        EXPECT_EQ(Var(vars, "1", "BillType"), "期初|varchar");
        // The grid differs here: it shows an opening price of 0.00 when there is no quantity.
        EXPECT_EQ(Var(vars, "1", "LastPrice"), c.openPrice) << "printed as given although the quantity is 0";
        EXPECT_EQ(Var(vars, "2", "BillType"), "进货|varchar");
        // The same zero is a blank cell in a movement row of the grid.
        EXPECT_EQ(Var(vars, "2", "InCount"), "0.00|varCountfloat") << "zero quantities are printed";
        EXPECT_EQ(Var(vars, "2", "InPrice"), c.linePrice);
        EXPECT_EQ(Var(vars, "2", "CompanyName"), "华联食品批发部|varchar");
        EXPECT_EQ(Var(vars, "3", "OutAmount"), c.lineMoney);
        EXPECT_EQ(Var(vars, "3", "OutCount"), "4.00|varCountfloat");
        EXPECT_EQ(Var(vars, "3", "BillDate"), "2026-03-05|varchar");
        EXPECT_EQ(Var(vars, "-1", "SumOutAmount"), c.sumMoney);
        // Worked out from the opening and the sums: 0 + 0 - 4 = -4.
        EXPECT_EQ(Var(vars, "-1", "SumLastCount"), "-4.00|varCountfloat");
        EXPECT_EQ(Var(vars, "-1", "SumInCount"), "0.00|varCountfloat");
    }
}

// A null ledger prints no line, not even the opening, while the period is still filled in. An
// empty list of movements gives the opening line and sums.
TEST(CostItemListRules, PrintOfANullLedgerOrNoMovements)
{
    PrintVariableMap vars;
    EXPECT_EQ(FillLedgerVariables(Json::Value(), u"2026-03-01", u"2026-03-31", u"x", ReadLedger(Json::Value()),
                                  PrintFormats{}, vars),
              0);
    EXPECT_EQ(Var(vars, "-1", "StoreName"), "") << "a null shop leaves the store out";
    EXPECT_EQ(Var(vars, "-1", "BillSdt"), "2026-03-01|varchar");
    EXPECT_EQ(Var(vars, "1", "RowNo"), "");

    vars.clear();
    EXPECT_EQ(
        FillLedgerVariables(Json::Value(), u"a", u"b", u"x", ReadLedger(Reply(6, 2, 12, {})), PrintFormats{}, vars), 1);
    // Without movements the closing sums repeat the opening, 6 and 12.
    EXPECT_EQ(Var(vars, "-1", "SumLastCount"), "6.00|varCountfloat");
    EXPECT_EQ(Var(vars, "-1", "SumLastAmount"), "12.00|varMoneyfloat") << "the sums are money with the right";
}

} // namespace

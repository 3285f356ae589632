// The stock warning report's rules as tables: the warning rule, the reply read
// by column name, the column shares, the print button's place and the print
// variables.
#include "stock/PrewarinListRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace prewarn;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Turns a literal into code page 936 bytes, the form in which the replies below carry their
// Chinese text; the code under test has to turn it back.
std::string Gbk(const char* utf8)
{
    return platform::ToBytes(platform::Utf8ToWide(utf8), 936);
}

TEST(PrewarinListRules, TheWarningRuleAsATable)
{
    // Stock, highest and lowest limit, then the expected kind and quantity. A limit of 0 counts as
    // not set, so 120 against a highest stock of 0 is no excess.
    struct Case {
        double cur, high, low;
        Kind kind;
        double qty;
    };
    const Case cases[] = {
        {5, 0, 0, Kind::None, 0},         // no limits, stock on hand
        {-2, 0, 0, Kind::Shortage, 2},    // below zero without limits
        {0, 0, 0, Kind::None, 0},         // nothing, no limits
        {120, 100, 0, Kind::Excess, 20},  // above the highest stock
        {100, 100, 0, Kind::None, 0},     // at the highest stock
        {120, 0, 10, Kind::None, 0},      // no highest stock set
        {3, 0, 10, Kind::Shortage, 7},    // below the lowest stock
        {3, 0, 0, Kind::None, 0},         // no lowest stock set
        {10, 0, 10, Kind::None, 0},       // at the lowest stock
        {-3, 50, 10, Kind::Shortage, 13}, // below zero and the lowest
        {60, 50, 80, Kind::Excess, 10},   // excess is asked first
    };
    // The last two rows are the ones to watch. Stock -3 with a lowest stock of 10 lacks 10 - (-3)
    // = 13. Stock 60 with limits 50 and 80 would also be short by 20, but the excess of 10 wins.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cur << " " << c.high << " " << c.low);
        const Warning w = Classify(c.cur, c.high, c.low);
        EXPECT_EQ(w.kind, c.kind);
        EXPECT_DOUBLE_EQ(w.qty, c.qty);
    }
    EXPECT_EQ(Utf8(StatusText(Kind::Excess)), "超");
    EXPECT_EQ(Utf8(StatusText(Kind::Shortage)), "短");
    EXPECT_EQ(Utf8(StatusText(Kind::None)), "");
}

TEST(PrewarinListRules, ReplyRowsByNameSkippingNonWarnings)
{
    Json::Value reply;
    // The columns come in another order than the page shows them, with the limits first and the
    // code last, so reading by position would mix them up.
    for (const char* name : {"min_stock", "max_stock", "cur_stock", "unit", "name", "code"})
        reply["flds"].append(name);
    auto add = [&](double min, double max, double cur, const char* unit, const char* name, const char* code) {
        Json::Value row;
        // The values must follow the order of "flds" above, since a row carries no names of its
        // own.
        row.append(min);
        row.append(max);
        row.append(cur);
        row.append(Gbk(unit));
        row.append(Gbk(name));
        // Plain ASCII has the same bytes in code page 936, so the code needs no conversion.
        row.append(code);
        reply["rows"].append(row);
    };
    add(40, 0, 25, "包", "苏打饼干 400g", "6901003");
    add(0, 0, 5, "个", "不预警", "1");
    add(0, 150, 194, "支", "中性笔 0.5mm 黑", "6903001");
    int replyRows = 0;
    const std::vector<Row> rows = ReadWarnings(reply, &replyRows);
    // The count takes in the product without a warning, while the returned list leaves it out: 3
    // against 2.
    EXPECT_EQ(replyRows, 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Utf8(rows[0].name), "苏打饼干 400g");
    EXPECT_EQ(Utf8(rows[0].unit), "包");
    EXPECT_EQ(Utf8(rows[0].code), "6901003");
    EXPECT_EQ(rows[0].warning.kind, Kind::Shortage);
    EXPECT_DOUBLE_EQ(rows[0].warning.qty, 15);
    EXPECT_EQ(rows[1].warning.kind, Kind::Excess);
    EXPECT_DOUBLE_EQ(rows[1].warning.qty, 44);
    // A null reply has neither columns nor rows and must give an empty list. The row count pointer
    // may be left out.
    EXPECT_TRUE(ReadWarnings(Json::Value()).empty());
}

TEST(PrewarinListRules, SharesAndThePrintButton)
{
    // Shares are fractions of the grid width; a negative one marks the column that gets what is
    // left.
    const auto shown = ColumnShares(true);
    const auto hidden = ColumnShares(false);
    EXPECT_DOUBLE_EQ(shown[COL_CODE], 0.12);
    EXPECT_DOUBLE_EQ(shown[COL_STATUS], 0.06);
    EXPECT_LT(shown[COL_NAME], 0) << "the name takes the rest";
    EXPECT_DOUBLE_EQ(hidden[COL_CODE], 0) << "hidden";
    // With the code hidden these five take 5 x 0.14 = 0.70 of the width.
    for (int col : {COL_MAX, COL_MIN, COL_CUR, COL_STATUS, COL_QTY})
        EXPECT_DOUBLE_EQ(hidden[col], 0.14);
    EXPECT_EQ(PrintButtonLeft(true), 93);
    EXPECT_EQ(PrintButtonLeft(false), 15);
}

TEST(PrewarinListRules, FivePrintRowsNumberedInOrder)
{
    std::vector<Row> rows;
    for (int i = 0; i < 5; ++i) {
        Row row;
        row.name = i % 2 ? u"乙" : u"甲";
        row.curStock = i;
        row.minStock = 10;
        // maxStock is left at its default, which must be 0 for a shortage to result; "HighLimit"
        // below checks the same value.
        row.warning = Classify(row.curStock, row.maxStock, row.minStock);
        rows.push_back(row);
    }
    Json::Value shop;
    shop["name"] = Gbk("好邻居便利店");
    PrintVariableMap vars;
    // Returns the number of rows written. The format decides the decimals of the quantities, hence
    // "9.00" below.
    EXPECT_EQ(FillWarningVariables(shop, rows, u"%.02f", vars), 5);
    // Looks up without inserting and gives an empty text for an absent key, which is how the check
    // of a sixth row works.
    auto var = [&](const char* key) {
        const auto found = vars.find(platform::Utf8ToWide(key));
        return found == vars.end() ? std::string() : Utf8(found->second);
    };
    // The shop's own values carry -1 in place of a row number.
    EXPECT_EQ(var("-1|StoreName"), "好邻居便利店|varchar");
    EXPECT_EQ(var("1|RowNo"), "1|varchar");
    EXPECT_EQ(var("5|RowNo"), "5|varchar");
    EXPECT_EQ(var("6|RowNo"), "");
    EXPECT_EQ(var("2|ProductName"), "乙|varchar");
    EXPECT_EQ(var("2|Status"), "短|varchar");
    // Row 2 is i = 1: stock 1 against a lowest stock of 10 lacks 9.
    EXPECT_EQ(var("2|WarningCount"), "9.00|varCountfloat");
    EXPECT_EQ(var("2|LowLimit"), "10.00|varCountfloat");
    EXPECT_EQ(var("2|HighLimit"), "0.00|varCountfloat");
    EXPECT_EQ(var("2|CurCount"), "1.00|varCountfloat");
}

} // namespace

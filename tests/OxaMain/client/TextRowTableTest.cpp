/*
 * Checks a table of text cells in three uses: reading a cell as text or number, growing when a
 * cell outside it is set, and filling a request's "items" with typed values. The tests build small
 * tables from nested braces, one inner list per row, and rows may differ in length. Number cells
 * take their numeric start and ignore the rest, a rule the request lines follow as well. Cells
 * that aren't there read as empty text or 0.
 */
#include "TradeFixture.h"

namespace oxa::test {
namespace {

TEST(TextRowTable, CellsConvertByTheirNumericPrefix)
{
    struct Case {
        const char* name;
        const char16_t* text;
        int asInt;
        double asReal;
    };
    // The int and real readers stop at different places: "1e2" gives 1 as an int, which ends at
    // the e, but 100 as a real.
    for (const Case& c : {
             Case{"number then letters", u"12.5abc", 12, 12.5},
             Case{"empty", u"", 0, 0},
             Case{"leading blanks", u"  7", 7, 7},
             Case{"no number", u"abc", 0, 0},
             Case{"negative", u"-3.5", -3, -3.5},
             Case{"exponent", u"1e2", 1, 100},
         }) {
        SCOPED_TRACE(c.name);
        const TextRowTable table{{c.text}};
        EXPECT_EQ(table.GetIntCell(0, 0), c.asInt);
        EXPECT_DOUBLE_EQ(table.GetRealCell(0, 0), c.asReal);
    }
}

TEST(TextRowTable, CellsOutsideTheTableReadEmpty)
{
    TextRowTable table{{u"1", u"2"}};
    EXPECT_EQ(table.GetCell(0, 2), CString());
    EXPECT_EQ(table.GetCell(1, 0), CString());
    EXPECT_EQ(table.GetCell(-1, 0), CString());
    EXPECT_EQ(table.GetIntCell(0, 8), 0);

    // Setting row 2, column 3 makes 3 rows and gives that row 4 cells; the cells skipped on the
    // way read empty.
    table.SetCell(2, 3, u"x");
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetColumnCount(2), 4);
    EXPECT_EQ(table.GetCell(2, 3), CString(u"x"));
    EXPECT_EQ(table.GetCell(2, 0), CString());
}

TEST(TextRowTable, PutTextRowsSendsOnlyTheRowsAskedForAndThere)
{
    const std::initializer_list<TextColumn> columns{
        {"product_id", TextCellKind::Int}, {"qty", TextCellKind::Real}, {"remark", TextCellKind::Text}};
    const TextRowTable table{{u"7x", u"2.5件", u"整箱"}, {u"8", u"1"}, {u"9", u"3", u"c"}};

    struct Case {
        const char* name;
        int count;
        int sent;  // -1: no "items" member at all
    };
    for (const Case& c : {
             Case{"no lines", 0, -1},
             Case{"negative count", -2, -1},
             Case{"first two", 2, 2},
             Case{"more than there are", 5, 3},
         }) {
        SCOPED_TRACE(c.name);
        Json::Value request(Json::objectValue);
        PutTextRows(request, table, c.count, columns);
        if (c.sent < 0) {
            // isMember() looks without changing anything; request["items"] on a non-const value
            // would itself add the member.
            EXPECT_FALSE(request.isMember("items"));
            continue;
        }
        ASSERT_TRUE(request["items"].isArray());
        EXPECT_EQ(static_cast<int>(request["items"].size()), c.sent);
    }

    Json::Value request(Json::objectValue);
    PutTextRows(request, table, 2, columns);
    const Json::Value& first = request["items"][0];
    EXPECT_TRUE(first["product_id"].isInt());
    EXPECT_EQ(first["product_id"].asInt(), 7);
    EXPECT_TRUE(first["qty"].isDouble());
    // JsonCpp's isDouble() holds for whole numbers too, so the value 2.5 is what shows that the
    // fraction was kept.
    EXPECT_DOUBLE_EQ(first["qty"].asDouble(), 2.5);
    EXPECT_EQ(CMVGetJsonData::FromJsonString(first["remark"].asString()), CString(u"整箱"));
    // The short second row: its missing note goes out as an empty text.
    EXPECT_EQ(request["items"][1]["remark"].asString(), "");
}

} // namespace
} // namespace oxa::test

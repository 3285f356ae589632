// The grid's cells through its calls: types read back as shown, numbers kept
// rounded to their decimals, -1 ranges, sizes, spans, merges, blocks, sorting.
#include "GridTestSupport.h"

#include "../../../../src/platform/kits/grid/GridModel.h"

#include <platform/ui/Gdi.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

using namespace gridtest;

namespace {

// Checks the grid control through its calls: the tests make a grid window, set types, texts,
// colours, sizes and spans, and read back what the cells show and where they lie. Data columns and
// rows count from 1, 0 names the headers, and SS_ALL stands for whole rows or columns. TypeOf
// supplies the cell types several tests share. Many pixel numbers are sums of the default column
// width of 64 and row height of 20. Merging is also checked on a GridModel without a window, and
// number reading by calling ParseCellNumber directly.
class GridCells : public GridTest {};

enum class Kind { Static, Float2, Float3Sep, CurrencySymbol, CurrencyPlain, Percent };

// The struct gets its content only from the call in the matching case, so a new Kind needs a case
// of its own.
SS_CELLTYPE TypeOf(HWND grid, Kind kind)
{
    SS_CELLTYPE t;
    switch (kind) {
    case Kind::Static:
        SSSetTypeStaticText(grid, &t, 73);
        break;
    case Kind::Float2:
        // Two decimals within plus and minus a million. The last argument switches the thousands
        // separator: off here, on for Float3Sep, which shows 1234567.8915 as 1,234,567.892.
        SSSetTypeFloat(grid, &t, 0, 2, -1e6, 1e6, u'.', u',', FALSE);
        break;
    case Kind::Float3Sep:
        SSSetTypeFloat(grid, &t, 0, 3, -1e9, 1e9, u'.', u',', TRUE);
        break;
    case Kind::CurrencySymbol:
        // Both closing flags are on here and off for CurrencyPlain: 1234.5 shows as ￥1,234.50 with
        // them, and 999 as a bare 999.00 without.
        SSSetTypeCurrencyEx(grid, &t, 0x10C20000, 2, -999999999999.0, 999999999999.0, u'.', u',', TRUE, TRUE);
        break;
    case Kind::CurrencyPlain:
        SSSetTypeCurrencyEx(grid, &t, 0x10C20000, 2, -999999999999.0, 999999999999.0, u'.', u',', FALSE, FALSE);
        break;
    case Kind::Percent:
        SSSetTypePercent(grid, &t, 0, 2, 0, 100);
        break;
    }
    return t;
}

} // namespace

TEST_F(GridCells, TypesReadBackWhatTheyShow)
{
    MakeGrid();
    struct Case {
        Kind kind;
        const char16_t* set;
        const char16_t* shown;
        double number; // NAN: none
    };
    // Rounding follows the decimal text: 1.005 gives 1.01 although the nearest double lies just
    // below 1.005. A negative value that rounds to zero loses its sign. What a cell shows can also
    // be set again, as ￥1,234.50 does, and a text that is no number leaves a number cell empty.
    const Case cases[] = {
        {Kind::Static, u"品名 A", u"品名 A", NAN},
        {Kind::Float2, u"3.14159", u"3.14", 3.14},
        {Kind::Float2, u"1.005", u"1.01", 1.01},
        {Kind::Float2, u"-0.004", u"0.00", 0.0},
        {Kind::Float2, u"abc", u"", NAN},
        {Kind::Float3Sep, u"1234567.8915", u"1,234,567.892", 1234567.892},
        {Kind::CurrencySymbol, u"1234.5", u"￥1,234.50", 1234.5},
        {Kind::CurrencySymbol, u"￥1,234.50", u"￥1,234.50", 1234.5},
        {Kind::CurrencySymbol, u"-12", u"-￥12.00", -12},
        {Kind::CurrencyPlain, u"999", u"999.00", 999},
        {Kind::Percent, u"12.5", u"12.50%", 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(QString::fromUtf16(c.set).toStdString()));
        const SS_CELLTYPE t = TypeOf(grid, c.kind);
        // The type goes first because it decides how the text set next is read and shown.
        ASSERT_TRUE(SSSetCellType(grid, 1, 1, &t));
        ASSERT_TRUE(SSSetData(grid, 1, 1, c.set));
        EXPECT_EQ(Text(1, 1), c.shown);
        // A marker that no case expects, so a read that fails but still writes would be noticed.
        double value = 42;
        const BOOL has = SSGetFloat(grid, 1, 1, &value);
        if (std::isnan(c.number)) {
            EXPECT_FALSE(has);
            EXPECT_EQ(value, 42) << "a cell without a number leaves the value alone";
        } else {
            EXPECT_TRUE(has);
            EXPECT_DOUBLE_EQ(value, c.number);
        }
        SS_CELLTYPE back;
        ASSERT_TRUE(SSGetCellType(grid, 1, 1, &back));
        EXPECT_EQ(back.kind, t.kind);
        EXPECT_EQ(back.style, t.style);
        // All cases share cell 1, 1. Clearing it keeps the next type from converting the value of
        // the last case.
        SSClearDataRange(grid, 1, 1, 1, 1);
    }
}

TEST_F(GridCells, NumbersAreKeptRoundedAndATypeChangeKeepsTheValue)
{
    MakeGrid();
    const SS_CELLTYPE money = TypeOf(grid, Kind::CurrencyPlain);
    SSSetCellType(grid, 2, 3, &money);
    // The value is rounded to the type's two decimals when it is stored and not just when shown,
    // so reading gives 2.35 and no longer 2.345.
    SSSetFloat(grid, 2, 3, 2.345);
    double value = 0;
    ASSERT_TRUE(SSGetFloat(grid, 2, 3, &value));
    EXPECT_DOUBLE_EQ(value, 2.35);
    // A plain cell holding a number becomes a number cell with the number.
    SSSetData(grid, 3, 3, u"1234.5678");
    const SS_CELLTYPE three = TypeOf(grid, Kind::Float3Sep);
    // Here the data came before the type: the text 1234.5678 is turned into a number and rounded
    // to three decimals.
    SSSetCellType(grid, 3, 3, &three);
    EXPECT_EQ(Text(3, 3), u"1,234.568");
    // A float set into a plain cell reads as its shortest text.
    SSSetFloat(grid, 4, 3, 0.5);
    EXPECT_EQ(Text(4, 3), u"0.5");
    SSGetFloat(grid, 4, 3, &value);
    EXPECT_DOUBLE_EQ(value, 0.5);
}

TEST_F(GridCells, MinusOneAddressesWholeRowsColumnsAndRanges)
{
    MakeGrid(4, 6);
    // Gives the back colour only; the text colour is read as well because the call returns both.
    auto back = [&](long col, long row) {
        COLORREF b = 0, f = 0;
        EXPECT_TRUE(SSGetColor(grid, col, row, &b, &f));
        return b;
    };
    // The calls overlap on purpose and the later one wins. Cell 4, 2 is coloured by its row and
    // then by its column, and ends as 0x444444, while cell 1, 2 keeps the colour of row 2.
    SSSetColor(grid, SS_ALL, SS_ALL, 0xFFFFFF, 0x3C3C3C);
    SSSetColor(grid, SS_ALL, 2, 0x111111, 0);            // row 2
    SSSetColor(grid, 3, SS_ALL, 0x222222, 0);            // column 3
    // The arguments run first column, first row, last column, last row: columns 1 to 2 and rows 4
    // to 5, so 2, 5 is inside and 2, 6 is not.
    SSSetColorRange(grid, 1, 4, 2, 5, 0x333333, 0);      // a block
    // The last row given as 0 plays no part once the first is SS_ALL: row 6 of the column is
    // coloured too.
    SSSetColorRange(grid, 4, SS_ALL, 4, 0, 0x444444, 0); // -1 first row: all rows of column 4
    EXPECT_EQ(back(1, 2), 0x111111u);
    EXPECT_EQ(back(4, 2), 0x444444u);
    EXPECT_EQ(back(3, 1), 0x222222u);
    EXPECT_EQ(back(3, 6), 0x222222u);
    EXPECT_EQ(back(2, 5), 0x333333u);
    EXPECT_EQ(back(2, 6), 0xFFFFFFu);
    EXPECT_EQ(back(1, 1), 0xFFFFFFu);
    EXPECT_EQ(back(4, 6), 0x444444u);
    EXPECT_NE(back(2, 0), 0x111111u);
    EXPECT_NE(back(0, 2), 0x111111u) << "headers are named by 0, not by -1";
    // Texts and tags take the same addresses.
    SSSetData(grid, SS_ALL, 3, u"x");
    EXPECT_EQ(Text(0, 3), u"") << "-1 leaves the row headers";
    EXPECT_EQ(Text(1, 3), u"x");
    EXPECT_EQ(Text(4, 3), u"x");
    EXPECT_EQ(Text(1, 4), u"");
    SSSetCellTag(grid, 2, SS_ALL, u"t");
    // One more than the longest read, for the closing zero.
    char16_t tag[SS_READ_MAX + 1] = {};
    SSGetCellTag(grid, 2, 6, tag);
    EXPECT_EQ(std::u16string(tag), u"t");
    // Outside the grid nothing is set and nothing is read.
    EXPECT_FALSE(SSSetData(grid, 5, 1, u"no"));
    EXPECT_FALSE(SSSetData(grid, 1, 7, u"no"));
    EXPECT_EQ(Text(1, 7), u"");
}

TEST_F(GridCells, ReadsStopAt254Characters)
{
    MakeGrid();
    const std::u16string longText(300, u'长');
    SSSetData(grid, 1, 1, longText.c_str());
    // Room for 254 characters, the closing zero and one more place that must still hold its #
    // after the read.
    char16_t buffer[SS_READ_MAX + 2];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The result counts the characters without the closing zero, which lands at index SS_READ_MAX.
    EXPECT_EQ(SSGetData(grid, 1, 1, buffer), SS_READ_MAX);
    EXPECT_EQ(buffer[SS_READ_MAX], 0);
    EXPECT_EQ(buffer[SS_READ_MAX + 1], u'#');
    SSSetCellTag(grid, 1, 1, longText.c_str());
    EXPECT_EQ(SSGetCellTag(grid, 1, 1, buffer), SS_READ_MAX);
}

TEST_F(GridCells, ClearingARangeKeepsTheLookAndClearAllKeepsOnlySizes)
{
    MakeGrid();
    const SS_CELLTYPE money = TypeOf(grid, Kind::CurrencySymbol);
    SSSetCellType(grid, 1, 1, &money);
    SSSetFloat(grid, 1, 1, 5);
    SSSetColor(grid, 1, 1, 0x123456, 0x654321);
    SSSetCellTag(grid, 1, 1, u"tag");
    SSSetColWidthInPixels(grid, 1, 90);
    SSSetRowHeightInPixels(grid, 1, 33);
    // Two columns wide, 128 pixels, so that its loss after SSClearAll shows in the cell's width.
    // Column 2 keeps its default width, unlike column 1.
    SSAddCellSpan(grid, 2, 2, 2, 1);

    SSClearDataRange(grid, 1, 1, 1, 1);
    EXPECT_EQ(Text(1, 1), u"");
    // A new text is needed to see the type: the cleared cell is empty with or without one. The
    // same 7 is set after SSClearAll and then shows plain.
    SSSetData(grid, 1, 1, u"7");
    EXPECT_EQ(Text(1, 1), u"￥7.00") << "the type stays";

    SSClearAll(grid);
    EXPECT_EQ(Text(1, 1), u"");
    SSSetData(grid, 1, 1, u"7");
    EXPECT_EQ(Text(1, 1), u"7") << "the type goes";
    COLORREF b = 0, f = 0;
    SSGetColor(grid, 1, 1, &b, &f);
    EXPECT_EQ(b, 0xFFFFFFu);
    char16_t tag[SS_READ_MAX + 1] = {};
    EXPECT_EQ(SSGetCellTag(grid, 1, 1, tag), 0);
    RECT rc{};
    ASSERT_TRUE(SSGetCellRect(grid, 2, 2, &rc));
    EXPECT_EQ(rc.right - rc.left, 64) << "the span goes";
    EXPECT_EQ(SSGetColWidthInPixels(grid, 1), 90);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 1), 33);
    EXPECT_EQ(SSGetMaxCols(grid), 4);
}

TEST_F(GridCells, RowsInsertDeleteAndBlocksCarryAllTheyHold)
{
    MakeGrid(4, 5);
    // Rows 1 to 5 get the letters a to e in column 1, so a row can be known again wherever it
    // goes.
    for (long r = 1; r <= 5; ++r)
        SSSetData(grid, 1, r, std::u16string(1, static_cast<char16_t>(u'a' + r - 1)).c_str());
    // First row and count: one empty row comes in at 2, so b moves from row 2 to row 3.
    ASSERT_TRUE(SSInsRowRange(grid, 2, 1));
    EXPECT_EQ(SSGetMaxRows(grid), 6);
    EXPECT_EQ(Text(1, 2), u"");
    EXPECT_EQ(Text(1, 3), u"b");
    // Takes out a and the empty row, which leaves b, c, d, e in four rows.
    ASSERT_TRUE(SSDelRowRange(grid, 1, 2));
    EXPECT_EQ(SSGetMaxRows(grid), 4);
    EXPECT_EQ(Text(1, 1), u"b");
    EXPECT_FALSE(SSDelRowRange(grid, 0, 1)) << "header rows are not deleted";

    // A line moved down by one over itself (the bill screens' line commands).
    const SS_CELLTYPE money = TypeOf(grid, Kind::CurrencyPlain);
    SSSetCellType(grid, 2, 1, &money);
    SSSetFloat(grid, 2, 1, 3);
    SSSetColor(grid, 2, 1, 0xABCDEF, 0);
    SSSetCellTag(grid, 2, 1, u"id-1");
    // Rows 1 to 2 go to rows 2 to 3, so source and target overlap in row 2. Copying downwards cell
    // by cell would overwrite c before it was read; instead b and c both arrive, d is replaced and
    // row 1 is left empty.
    ASSERT_TRUE(SSMoveRange(grid, 1, 1, 4, 2, 1, 2));
    EXPECT_EQ(Text(1, 1), u"");
    EXPECT_EQ(Text(1, 2), u"b");
    EXPECT_EQ(Text(1, 3), u"c");
    EXPECT_EQ(Text(2, 2), u"3.00");
    COLORREF b = 0;
    SSGetColor(grid, 2, 2, &b, nullptr);
    EXPECT_EQ(b, 0xABCDEFu);
    char16_t tag[SS_READ_MAX + 1] = {};
    SSGetCellTag(grid, 2, 2, tag);
    EXPECT_EQ(std::u16string(tag), u"id-1");

    // A copy leaves its source: b stays in row 2 while row 4 gets the whole row, number type
    // included.
    ASSERT_TRUE(SSCopyRange(grid, 1, 2, 4, 2, 1, 4));
    EXPECT_EQ(Text(1, 2), u"b");
    EXPECT_EQ(Text(2, 4), u"3.00");
    // Two rows placed at row 4 would need a row 5, and the grid has four.
    EXPECT_FALSE(SSCopyRange(grid, 1, 2, 4, 3, 1, 4)) << "a block that does not fit is refused";
}

TEST_F(GridCells, SizesHideAndHeaderRowsCount)
{
    MakeGrid(4, 5);
    RECT rc{};
    SSSetColWidthInPixels(grid, 2, 0);
    EXPECT_FALSE(SSGetCellRect(grid, 2, 1, &rc)) << "width 0 hides the column";
    ASSERT_TRUE(SSGetCellRect(grid, 3, 1, &rc));
    // The row header of 64 and column 1 of 64; the hidden column 2 adds nothing.
    EXPECT_EQ(rc.left, 128);
    SSSetRowHeightInPixels(grid, 0, 0);
    ASSERT_TRUE(SSGetCellRect(grid, 1, 1, &rc));
    EXPECT_EQ(rc.top, 0) << "a header row of height 0 is hidden";
    SSSetRowHeightInPixels(grid, 0, 26);
    // The second header row has no rectangle until the grid is told to have two.
    EXPECT_FALSE(SSGetCellRect(grid, 1, SS_HEADER_ROW2, &rc));
    SSSetColHeaderRows(grid, 2);
    ASSERT_TRUE(SSGetCellRect(grid, 1, SS_HEADER_ROW2, &rc));
    EXPECT_EQ(rc.top, 26);
    ASSERT_TRUE(SSGetCellRect(grid, 1, 1, &rc));
    // 26 for the first header row and the default 20 for the second.
    EXPECT_EQ(rc.top, 46);
    SSSetRowHeightInPixels(grid, SS_ALL, 23);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 3), 23);
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 0), 26) << "-1 sizes the data rows, whatever the order of the calls";
    SSSetColWidthInPixels(grid, SS_ALL, 50);
    EXPECT_EQ(SSGetColWidthInPixels(grid, 4), 50);
    // SS_ALL sizes the data columns only, so the row header column keeps its 64.
    EXPECT_EQ(SSGetColWidthInPixels(grid, 0), 64);

    SSSetUserResizeCol(grid, 1, SS_RESIZE_OFF);
    EXPECT_EQ(SSGetUserResizeCol(grid, 1), SS_RESIZE_OFF);
    EXPECT_EQ(SSGetUserResizeCol(grid, 3), SS_RESIZE_ON);
    // The switch for all columns also reaches column 3, which had no setting of its own and read
    // as on.
    SSSetUserResizeCols(grid, SS_RESIZE_OFF);
    EXPECT_EQ(SSGetUserResizeCol(grid, 3), SS_RESIZE_OFF);
}

TEST_F(GridCells, SpansAndMergedHeadersJoinCells)
{
    MakeGrid(8, 5);
    // Column, row, then the number of columns and rows: three columns in one row.
    ASSERT_TRUE(SSAddCellSpan(grid, 1, 1, 3, 1));
    RECT rc{};
    ASSERT_TRUE(SSGetCellRect(grid, 1, 1, &rc));
    EXPECT_EQ(rc.right - rc.left, 3 * 64);
    ASSERT_TRUE(SSGetCellRect(grid, 2, 1, &rc)) << "a covered cell answers its span";
    EXPECT_EQ(rc.left, 64);
    // A row-number header over both header rows; the data rows stay their own.
    SSSetColHeaderRows(grid, 2);
    SSSetRowHeightInPixels(grid, 0, 26);
    SSSetRowHeightInPixels(grid, SS_HEADER_ROW2, 24);
    // Counted down from row 0, the second row of the span is SS_HEADER_ROW2 and not data row 1.
    // The joined cell is therefore 26 + 24 = 50 high and row 1 starts at 50.
    ASSERT_TRUE(SSAddCellSpan(grid, 0, 0, 1, 2));
    ASSERT_TRUE(SSGetCellRect(grid, 0, SS_HEADER_ROW2, &rc));
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.bottom, 50);
    ASSERT_TRUE(SSGetCellRect(grid, 0, 1, &rc));
    EXPECT_EQ(rc.top, 50);
    // Spans move with inserted rows and go with deleted ones.
    SSInsRowRange(grid, 1, 1);
    // The row put in at 1 pushed the span from row 1 to row 2. Deleting row 2 below takes the span
    // with it, and the row left at 1 has single cells again.
    ASSERT_TRUE(SSGetCellRect(grid, 2, 2, &rc));
    EXPECT_EQ(rc.right - rc.left, 3 * 64);
    SSDelRowRange(grid, 2, 1);
    ASSERT_TRUE(SSGetCellRect(grid, 1, 1, &rc));
    EXPECT_EQ(rc.right - rc.left, 64);

    using platform::kits::grid::GridModel;
    // MergedCols gives the first and last column of the run a cell belongs to, so a cell that
    // stands alone gives its own column twice.
    GridModel m;
    // Eight data columns and the row header make columns 0 to 8, which is why heads has nine
    // texts.
    m.SetCols(8);
    m.SetRows(2);
    const char16_t* heads[] = {u"", u"品名", u"数量", u"", u"", u"单价", u"", u"操作", u"操作"};
    for (long c = 0; c <= 8; ++c)
        GridModel::SetText(*m.At(c, 0), heads[c]);
    GridModel::SetText(*m.At(3, 1), u"x");
    GridModel::SetText(*m.At(4, 1), u"x");
    m.rowMerge[0] = m.rowMerge[1] = SS_MERGE_RESTRICTED;
    EXPECT_EQ(m.MergedCols(7, 0), std::make_pair(7L, 8L)) << "the two 操作 join";
    EXPECT_EQ(m.MergedCols(8, 0), std::make_pair(7L, 8L));
    EXPECT_EQ(m.MergedCols(3, 0), std::make_pair(3L, 3L)) << "empty texts never join";
    EXPECT_EQ(m.MergedCols(2, 0), std::make_pair(2L, 2L));
    // The texts are unchanged, so the two equal headers now stay apart only because the row's mode
    // is off.
    m.rowMerge[0] = SS_MERGE_NONE;
    EXPECT_EQ(m.MergedCols(7, 0), std::make_pair(7L, 7L));
    EXPECT_EQ(m.MergedCols(3, 2), std::make_pair(3L, 3L)) << "rows without a merge mode keep their cells";
}

// Every data row's span of a column goes in one call; other columns and the header rows keep theirs.
TEST_F(GridCells, RemovingTheSpansOfEveryRowOfAColumn)
{
    MakeGrid(8, 6);
    ASSERT_TRUE(SSAddCellSpan(grid, 2, 0, 2, 1));
    // Only rows 1, 3 and 5 get a span, so the removal for the whole column also meets rows that
    // have none.
    for (long row = 1; row <= 6; row += 2)
        ASSERT_TRUE(SSAddCellSpan(grid, 2, row, 3, 1));
    ASSERT_TRUE(SSAddCellSpan(grid, 5, 4, 2, 1));
    // TRUE when at least one span was removed; the second call at the end finds none and gives
    // FALSE.
    EXPECT_TRUE(SSRemoveCellSpan(grid, 2, SS_ALL));
    RECT rc{};
    for (long row = 1; row <= 6; ++row) {
        ASSERT_TRUE(SSGetCellRect(grid, 2, row, &rc));
        EXPECT_EQ(rc.right - rc.left, 64) << row;
    }
    ASSERT_TRUE(SSGetCellRect(grid, 5, 4, &rc));
    EXPECT_EQ(rc.right - rc.left, 2 * 64) << "another column's span stays";
    ASSERT_TRUE(SSGetCellRect(grid, 2, 0, &rc));
    EXPECT_EQ(rc.right - rc.left, 2 * 64) << "the header's span stays";
    EXPECT_FALSE(SSRemoveCellSpan(grid, 2, SS_ALL)) << "nothing left to remove";
}

TEST_F(GridCells, SortingMovesDataRowsAndKeepsRowHeaders)
{
    MakeGrid(2, 6);
    struct Row {
        const char16_t* name;
        const char16_t* count;
    };
    // With the empty row 3 and row 6, which is not filled at all, two empty rows have to end up
    // last.
    const Row rows[] = {{u"上海", u"10"}, {u"北京", u"9"}, {u"", u""}, {u"天津", u"100"}, {u"北京", u"-1"}};
    for (long r = 1; r <= 5; ++r) {
        SSSetData(grid, 0, r, std::u16string(1, static_cast<char16_t>(u'0' + r)).c_str());
        SSSetData(grid, 1, r, rows[r - 1].name);
        SSSetData(grid, 2, r, rows[r - 1].count);
    }
    SS_CELLTYPE number;
    SSSetTypeFloat(grid, &number, 0, 0, -1000, 1000, u'.', u',', FALSE);
    // Without a number type the counts would be texts, and as texts 10 comes before 9.
    SSSetCellTypeRange(grid, 2, 1, 2, 6, &number);

    // TRUE sorts upwards. Column 2 decides the order, and column 1 is checked with it to see that
    // names travel with their counts.
    ASSERT_TRUE(SSSortRows(grid, 2, TRUE));
    const char16_t* byCount[] = {u"-1", u"9", u"10", u"100", u"", u""};
    const char16_t* namesByCount[] = {u"北京", u"北京", u"上海", u"天津", u"", u""};
    for (long r = 1; r <= 6; ++r) {
        EXPECT_EQ(Text(2, r), byCount[r - 1]) << "numbers sort as numbers, empty rows last: row " << r;
        EXPECT_EQ(Text(1, r), namesByCount[r - 1]) << "a row moves whole: row " << r;
    }
    EXPECT_EQ(Text(0, 1), u"1") << "column 0 stays";
    EXPECT_EQ(Text(0, 5), u"5");

    ASSERT_TRUE(SSSortRows(grid, 1, TRUE));
    // By reading, bei comes before shang and tian. By character code 上海 would stand before 北京, so
    // this order shows that codes are not what is compared.
    const char16_t* byName[] = {u"北京", u"北京", u"上海", u"天津", u"", u""};
    for (long r = 1; r <= 6; ++r)
        EXPECT_EQ(Text(1, r), byName[r - 1]) << "Chinese by its reading: row " << r;
    ASSERT_TRUE(SSSortRows(grid, 1, FALSE));
    EXPECT_EQ(Text(1, 1), u"天津");
    EXPECT_EQ(Text(1, 5), u"") << "empty rows stay last when reversed";
}

TEST_F(GridCells, AFontIsCopiedAndTheCallersHandleStaysTheCallers)
{
    MakeGrid();
    LOGFONTW lf{};
    lf.lfHeight = 16;
    lf.lfWeight = 600;
    std::u16string face = u"宋体";
    // Copies no closing zero; the struct was zeroed, so one already follows the two characters.
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_TRUE(SSSetFont(grid, SS_ALL, 1, font, TRUE));
    LOGFONTW after{};
    EXPECT_EQ(GetObjectW(font, sizeof after, &after), static_cast<int>(sizeof after)) << "the grid deleted no handle";
    // Deleted while the cells still use the font, so the painting below can only work from the
    // grid's own copy.
    EXPECT_TRUE(DeleteObject(font));
    SSSetData(grid, 1, 1, u"粗体");
    UpdateWindow(grid); // paints with its copy
    SSClearAll(grid);
    // Paints again after the cells and their font settings have been cleared.
    UpdateWindow(grid);
}

TEST_F(GridCells, TheScrollBarShowsOnlyWhileRowsExceedTheVisibleOnes)
{
    MakeGrid(4, 5, 400, 200); // header 20 + 9 rows of 20 fit
    // Takes the first visible child window of the grid for the scroll bar, so this test must not
    // leave another child, such as an editor, showing.
    auto bar = [&]() -> HWND {
        for (HWND child = GetWindow(grid, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (IsWindowVisible(child))
                return child;
        return nullptr;
    };
    EXPECT_EQ(bar(), nullptr);
    SSSetMaxRows(grid, 9);
    EXPECT_EQ(bar(), nullptr);
    SSSetMaxRows(grid, 10);
    EXPECT_NE(bar(), nullptr);
    SSSetActiveCell(grid, 1, 10);
    EXPECT_GT(SSGetTopRow(grid), 1) << "setting the active cell scrolls it into view";
    RECT rc{};
    EXPECT_TRUE(SSGetCellRect(grid, 1, 10, &rc));
    // The grid is 200 high, so row 10 must be in view down to its bottom edge and not just begin
    // there.
    EXPECT_LE(rc.bottom, 200);
    SSSetMaxRows(grid, 3);
    EXPECT_EQ(bar(), nullptr);
    // Three rows fit without scrolling, so the grid goes back to the first row by itself.
    EXPECT_EQ(SSGetTopRow(grid), 1);
}

TEST_F(GridCells, CallsNeverNotify)
{
    MakeGrid();
    const SS_CELLTYPE t = TypeOf(grid, Kind::Float2);
    SSSetCellType(grid, 1, 1, &t);
    SSSetData(grid, 1, 1, u"1");
    SSSetActiveCell(grid, 2, 2);
    SSSetActiveCell(grid, 1, 1);
    SSSetEditSel(grid, -1, 0);
    SSSetActiveCell(grid, 3, 3);
    SSSortRows(grid, 1, TRUE);
    SSClearAll(grid);
    SSSetMaxRows(grid, 40);
    // Notifications may be posted and not sent, so the queue is emptied before the list is
    // checked.
    coretest::Pump();
    EXPECT_TRUE(notes.empty()) << notes.size() << " notifications, the first " << std::hex
                               << (notes.empty() ? 0 : notes.front().msg);
}

TEST_F(GridCells, TheUserResizesColumnsAndRowsWhereAllowed)
{
    MakeGrid(4, 5);
    // One whole drag: the move carries the left button so that it counts as dragging, and the pump
    // lets the grid finish.
    auto drag = [&](QPoint from, QPoint to) {
        coretest::Press(grid, from);
        coretest::MoveTo(grid, to, Qt::LeftButton);
        coretest::Release(grid, to);
        coretest::Pump();
    };
    // The row header and columns 1 and 2 are 64 each, so the border lies at 192. Moving it 28 to
    // the right makes column 2 64 + 28 = 92 wide.
    drag({192, 10}, {220, 10}); // the right border of column 2, in the header
    EXPECT_EQ(SSGetColWidthInPixels(grid, 2), 92);
    SSSetUserResizeCol(grid, 3, SS_RESIZE_OFF);
    // The border of column 3 has moved along with the wider column 2: 192 + 28 + 64 = 284.
    drag({284, 10}, {300, 10});
    EXPECT_EQ(SSGetColWidthInPixels(grid, 3), 64) << "column 3 may not be resized";
    // The header of 20 and row 1 of 20 put the border at 40, and 10 further down makes the row 30
    // high.
    drag({30, 40}, {30, 50}); // the bottom border of row 1, in the row headers
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 1), 30);
    SSSetUserResizeRows(grid, SS_RESIZE_OFF);
    // Row 2 now runs from 50 to 70, because row 1 has grown by 10.
    drag({30, 70}, {30, 90});
    EXPECT_EQ(SSGetRowHeightInPixels(grid, 2), 20) << "the row axis is switched off";
    EXPECT_TRUE(notes.empty() || Find(SSM_CLICK) == nullptr) << "a drag is no click";
}

// A grid grown a row at a time (as a long report fills it) keeps every cell and span; more
// columns reach every row; a smaller grid drops the spans outside it.
TEST_F(GridCells, GrowingRowByRowKeepsCellsAndSpansAndNewColumnsReachEveryRow)
{
    HWND grid = MakeGrid(3, 2);
    SSSetData(grid, 1, 2, u"first");
    ASSERT_TRUE(SSAddCellSpan(grid, 1, 2, 2, 1));
    // Each step adds one row and fills it at once, so existing cells and the span in row 2 must
    // live through 58 changes of size.
    for (long row = 3; row <= 60; ++row) {
        SSSetMaxRows(grid, row);
        // The text ends in the last digit of the row number, so row 59 holds r9.
        SSSetData(grid, 1, row, (u"r" + std::u16string(1, static_cast<char16_t>(u'0' + row % 10))).c_str());
    }
    char16_t text[256] = {};
    SSGetData(grid, 1, 2, text);
    EXPECT_EQ(std::u16string(text), u"first");
    SSGetData(grid, 1, 59, text);
    EXPECT_EQ(std::u16string(text), u"r9");
    EXPECT_TRUE(SSRemoveCellSpan(grid, 1, 2)) << "the span at row 2 is still there";
    // Put back because the check above worked by removing it; the shrinking below needs a span to
    // drop.
    ASSERT_TRUE(SSAddCellSpan(grid, 1, 2, 2, 1));

    SSSetMaxCols(grid, 5);
    // Writes to the last row and then reads the first: a new column must exist in rows made long
    // before it, and be empty there.
    SSSetData(grid, 5, 60, u"new column");
    SSGetData(grid, 5, 60, text);
    EXPECT_EQ(std::u16string(text), u"new column");
    SSGetData(grid, 5, 1, text);
    EXPECT_EQ(std::u16string(text), u"");

    SSSetMaxRows(grid, 1);
    // Row 2 has to exist again, so that the FALSE below means the span is gone and not that the
    // row is outside the grid.
    SSSetMaxRows(grid, 5);
    EXPECT_FALSE(SSRemoveCellSpan(grid, 1, 2)) << "shrinking dropped the span";
}

// What a typed or written text reads as, in the forms a list meets and past the short-text buffer.
TEST(GridCellNumber, TextsReadAsStrtodReadsTheirPlainForm)
{
    using platform::kits::grid::CellType;
    using platform::kits::grid::ParseCellNumber;
    CellType plain;
    plain.spec.kind = SSCellKind::Number;
    // Swaps the two signs, so the point in 1.234,5 only parts the thousands and the comma starts
    // the decimals.
    CellType comma = plain; // a decimal comma and a point between thousands
    comma.spec.point = u',';
    comma.spec.separator = u'.';
    // Forty digits, too long for the short-text buffer. The expected value comes from strtod on
    // the same digits.
    const std::u16string longDigits(40, u'7');
    // Thousands separators, the currency sign, blanks and the per cent sign are left out before
    // reading, so 15% gives 15 and not 0.15. The last text has a zero character inside: its length
    // 4 is given so that the 3 after the zero counts, and the literal is split so that \0 and 3
    // are not read as one escape.
    const struct {
        const CellType* type;
        std::u16string text;
        // Empty when the text as a whole is no number: 12a does not give 12, a lone sign gives
        // nothing, and 1e999 is refused because it is beyond the range of a double.
        std::optional<double> value;
    } cases[] = {
        {&plain, u"12.50", 12.5},
        {&plain, u"-3", -3.0},
        {&plain, u"1,234.5", 1234.5},
        {&plain, u"￥ 8.00", 8.0},
        {&plain, u"15%", 15.0},
        {&plain, u"1e3", 1000.0},
        {&plain, u".5", 0.5},
        {&plain, u"5.", 5.0},
        {&plain, longDigits + u".25", std::strtod(std::string(40, '7').append(".25").c_str(), nullptr)},
        {&comma, u"1.234,5", 1234.5},
        {&plain, u"", std::nullopt},
        {&plain, u" ", std::nullopt},
        {&plain, u"-", std::nullopt},
        {&plain, u"12a", std::nullopt},
        {&plain, u"1.2.3", std::nullopt},
        {&plain, u"十二", std::nullopt},
        {&plain, u"1e999", std::nullopt},
        {&plain, std::u16string(u"12\0" "3", 4), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Compared without tolerance, so the result must be the very same double.
        EXPECT_EQ(ParseCellNumber(*c.type, c.text), c.value);
    }
}

// Types, colours, fonts and borders given to whole columns, whole rows or all
// cells reach the rows and columns added later; a cell's own setting stays.
#include "GridTestSupport.h"

#include "../../../../src/platform/kits/grid/GridState.h"

#include <platform/ui/Gdi.h>

#include <functional>
#include <vector>

using namespace gridtest;

namespace {

// Gives a look to whole columns, whole rows or all cells, changes the grid's size, and checks what
// the new cells got. In the SS calls -1 stands for all columns or all rows, and a call for all
// cells leaves column 0 and row 0, the headers, alone. The first test runs a table of cases whose
// results KindOf reduces to a Kind; the later ones read colours and tags through the SS calls, and
// fonts and borders from the model through CellOf. The look has to be set before the grid grows,
// or the new cells would show nothing about inheritance.
class GridWholeLooks : public GridTest {};

enum class Kind { Plain, Number, Static };

struct Expect {
    long col, row;
    Kind kind;
};

// The steps get two prepared types, number and text. The expected cells are read once after the
// last step, so nothing is checked in between.
struct Case {
    const char* name;
    std::function<void(HWND, const SS_CELLTYPE& number, const SS_CELLTYPE& text)> steps;
    std::vector<Expect> expect;
};

// Reads the type back and maps Edit, the kind of an untouched cell, to Plain. A Number must also
// have the 3 decimals it was built with, which shows that the type's details arrive and not just
// its kind. A failed check is reported with column and row but doesn't stop the caller.
Kind KindOf(HWND grid, long col, long row)
{
    SS_CELLTYPE t;
    EXPECT_TRUE(SSGetCellType(grid, col, row, &t)) << col << "," << row;
    if (t.kind == SSCellKind::Number) {
        EXPECT_EQ(t.decimals, 3) << col << "," << row;
        return Kind::Number;
    }
    if (t.kind == SSCellKind::Static)
        return Kind::Static;
    EXPECT_EQ(t.kind, SSCellKind::Edit) << col << "," << row;
    return Kind::Plain;
}

const char* Name(Kind kind)
{
    return kind == Kind::Number ? "number" : kind == Kind::Static ? "static" : "plain";
}

// Goes past the SS calls to the stored cell, so that two cells' Font() results can be compared and
// a border looked at one side at a time. BorderAt counts 0 left, 1 top, 2 right, 3 bottom.
const platform::kits::grid::Cell& CellOf(HWND grid, long col, long row)
{
    return *platform::kits::grid::GridOf(grid)->model.At(col, row);
}

} // namespace

TEST_F(GridWholeLooks, TypesOfWholeColumnsRowsAndAllCellsReachCellsMadeLater)
{
    // Each case starts on a fresh 4 x 8 grid.
    const Case cases[] = {
        {"a column's type reaches grown rows",
         [](HWND g, auto& number, auto&) {
             SSSetCellType(g, 2, -1, &number);
             SSSetMaxRows(g, 14);
         },
         {{2, 8, Kind::Number},
          {2, 9, Kind::Number},
          {2, 14, Kind::Number},
          {3, 14, Kind::Plain},
          {0, 14, Kind::Plain}}},
        {"a range of whole columns, to the last with col2 -1",
         [](HWND g, auto& number, auto&) {
             // With four columns the range covers columns 3 and 4, so column 2 has to stay plain
             // in the new rows.
             SSSetCellTypeRange(g, 3, -1, -1, -1, &number);
             SSSetMaxRows(g, 12);
         },
         {{2, 12, Kind::Plain}, {3, 12, Kind::Number}, {4, 12, Kind::Number}}},
        {"inserted rows take their column's type",
         [](HWND g, auto& number, auto&) {
             SSSetCellType(g, 2, -1, &number);
             // Rows 3 and 4 are the new ones, and old row 8 becomes row 10.
             SSInsRowRange(g, 3, 2);
         },
         {{2, 3, Kind::Number}, {2, 4, Kind::Number}, {1, 4, Kind::Plain}, {2, 10, Kind::Number}}},
        {"a cell's own type set later stays, and moves with its row",
         [](HWND g, auto& number, auto& text) {
             SSSetCellType(g, 2, -1, &number);
             SSSetCellType(g, 2, 5, &text);
             // One row goes in above everything, so the text type set at row 5 is looked for at
             // row 6, and row 5 now shows old row 4.
             SSInsRowRange(g, 1, 1);
             SSSetMaxRows(g, 12);
         },
         {{2, 1, Kind::Number}, {2, 5, Kind::Number}, {2, 6, Kind::Static}, {2, 12, Kind::Number}}},
        {"a column's type set later replaces the cells' own",
         [](HWND g, auto& number, auto& text) {
             SSSetCellType(g, 2, 5, &text);
             SSSetCellType(g, 2, -1, &number);
         },
         {{2, 5, Kind::Number}}},
        {"all cells' type, then a column's: the column's in that column",
         [](HWND g, auto& number, auto& text) {
             SSSetCellType(g, -1, -1, &text);
             SSSetCellType(g, 2, -1, &number);
             // Growing both ways tests both sources: cell 2,12 follows its column, while 3,12 and
             // 6,3 fall back to the type for all cells.
             SSSetMaxRows(g, 12);
             SSSetMaxCols(g, 6);
         },
         {{2, 12, Kind::Number},
          {3, 12, Kind::Static},
          {6, 3, Kind::Static},
          {0, 12, Kind::Plain},
          {6, 0, Kind::Plain}}},
        {"a column's type, then all cells': the later call wins in new rows too",
         [](HWND g, auto& number, auto& text) {
             SSSetCellType(g, 2, -1, &number);
             SSSetCellType(g, -1, -1, &text);
             SSSetMaxRows(g, 12);
         },
         {{2, 5, Kind::Static}, {2, 12, Kind::Static}}},
        {"the row-header column keeps its column type past all cells'",
         [](HWND g, auto& number, auto& text) {
             // Column 0 is named outright here. The call for all cells doesn't reach it, so the
             // order of these two calls makes no difference to cell 0,12.
             SSSetCellType(g, 0, -1, &number);
             SSSetCellType(g, -1, -1, &text);
             SSSetMaxRows(g, 12);
         },
         {{0, 12, Kind::Number}, {1, 12, Kind::Static}}},
        {"a whole row's type reaches grown columns",
         [](HWND g, auto&, auto& text) {
             SSSetCellType(g, -1, 3, &text);
             // The new column 7 gets the type in row 3 and nowhere else, and the header cell 0,3
             // isn't part of the whole row.
             SSSetMaxCols(g, 7);
         },
         {{7, 3, Kind::Static}, {7, 4, Kind::Plain}, {0, 3, Kind::Plain}}},
        {"a row's type moves with its row when rows above go",
         [](HWND g, auto&, auto& text) {
             SSSetCellType(g, -1, 6, &text);
             // Rows 2 and 3 go, so old row 6 is now row 4. The new column 6 must find the row's
             // type there and not at the old number.
             SSDelRowRange(g, 2, 2);
             SSSetMaxCols(g, 6);
         },
         {{6, 4, Kind::Static}, {6, 6, Kind::Plain}}},
        {"a row cut away and grown again starts from its column",
         [](HWND g, auto& number, auto& text) {
             SSSetCellType(g, 2, -1, &number);
             SSSetCellType(g, -1, 8, &text);
             // Cutting to 5 rows drops row 8 together with its row type. When row 8 comes back,
             // cell 2,8 takes the column's number and 6,8 has nothing to take.
             SSSetMaxRows(g, 5);
             SSSetMaxRows(g, 8);
             SSSetMaxCols(g, 6);
         },
         {{2, 8, Kind::Number}, {1, 8, Kind::Plain}, {6, 8, Kind::Plain}}},
        {"a part of a column is no whole column",
         [](HWND g, auto& number, auto&) {
             // Rows 1 to 8 are every row the column has at this point, yet naming them sets just
             // those cells. Only -1 makes a type that row 9 would inherit.
             SSSetCellTypeRange(g, 2, 1, 2, 8, &number);
             SSSetMaxRows(g, 12);
         },
         {{2, 8, Kind::Number}, {2, 9, Kind::Plain}}},
        {"clear all forgets the columns' types",
         [](HWND g, auto& number, auto& text) {
             SSSetCellType(g, 2, -1, &number);
             SSSetCellType(g, -1, -1, &text);
             SSSetCellType(g, -1, 2, &number);
             // Types were set at all three levels, column, all cells and row, so the growth below
             // in both directions would show one that survived.
             SSClearAll(g);
             SSSetMaxRows(g, 12);
             SSSetMaxCols(g, 6);
         },
         {{2, 3, Kind::Plain}, {2, 12, Kind::Plain}, {3, 12, Kind::Plain}, {6, 2, Kind::Plain}}},
        {"clearing data keeps them",
         [](HWND g, auto& number, auto&) {
             SSSetCellType(g, 2, -1, &number);
             SSClearDataRange(g, -1, -1, -1, -1);
             SSSetMaxRows(g, 12);
         },
         {{2, 12, Kind::Number}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case has no grid yet. Later ones destroy the parent, which takes its child
        // grid with it, before MakeGrid replaces both handles.
        if (grid)
            DestroyWindow(parent);
        MakeGrid(4, 8);
        SS_CELLTYPE number, text;
        SSSetTypeFloat(grid, &number, 0, 3, -1e6, 1e6, u'.', u',', TRUE);
        SSSetTypeStaticText(grid, &text, 73);
        c.steps(grid, number, text);
        // Comparing names rather than enum values makes a failure print words such as "static" and
        // "plain".
        for (const Expect& e : c.expect)
            EXPECT_STREQ(Name(KindOf(grid, e.col, e.row)), Name(e.kind)) << "cell " << e.col << "," << e.row;
    }
}

TEST_F(GridWholeLooks, AGrownRowOfANumberColumnFormatsAndBoundsLikeTheOthers)
{
    MakeGrid(4, 8);
    SS_CELLTYPE number;
    // SSSetTypeFloat hands back the type it filled in, so it can go straight into the call for the
    // whole column.
    SSSetCellType(grid, 2, -1, SSSetTypeFloat(grid, &number, 0, 3, -1e6, 1e6, u'.', u',', TRUE));
    SSSetMaxRows(grid, 12);
    // Three decimals and the comma separator turn 1234.56789 into 1,234.568, rounded and not cut
    // off.
    ASSERT_TRUE(SSSetData(grid, 2, 12, u"1234.56789"));
    EXPECT_EQ(Text(2, 12), u"1,234.568");
    // The call itself succeeds for letters; it is the cell that ends up empty.
    ASSERT_TRUE(SSSetData(grid, 2, 11, u"abc"));
    EXPECT_EQ(Text(2, 11), u"") << "a number cell takes no letters";
}

// The rows a grid grows by share their columns' font and borders; a cell given its own
// tag, border or font keeps it to itself, and its neighbours keep the columns'.
TEST_F(GridWholeLooks, GrownCellsShareTheirColumnsLookUntilOneIsGivenItsOwn)
{
    MakeGrid(3, 2);
    constexpr COLORREF kLine = RGB(190, 190, 190), kOwn = RGB(200, 0, 0);
    LOGFONTW lf{};
    lf.lfHeight = 14;
    HFONT font = CreateFontIndirectW(&lf);
    SSSetFont(grid, -1, -1, font, FALSE);
    DeleteObject(font);
    SSSetBorder(grid, 2, -1, SS_BORDER_BOTTOM, SS_BORDERSTYLE_SOLID, kLine);
    // Rows 3 to 500 are made in one step after the font and the border are set, so they depend on
    // the columns for both.
    SSSetMaxRows(grid, 500);
    ASSERT_TRUE(SSSetCellTag(grid, 2, 300, u"own tag"));
    ASSERT_TRUE(SSSetBorder(grid, 2, 301, SS_BORDER_BOTTOM, SS_BORDERSTYLE_SOLID, kOwn));
    lf.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectW(&lf);
    ASSERT_TRUE(SSSetFont(grid, 2, 302, bold, FALSE));
    DeleteObject(bold);

    char16_t tag[256] = {};
    // Rows 299 and 301 lie on either side of the tagged row, and 500 is the far end. They are read
    // before row 300, so its text can't be left over in the buffer.
    for (long row : {299L, 301L, 302L, 500L}) {
        SCOPED_TRACE(row);
        SSGetCellTag(grid, 2, row, tag);
        EXPECT_EQ(std::u16string(tag), u"");
    }
    SSGetCellTag(grid, 2, 300, tag);
    EXPECT_EQ(std::u16string(tag), u"own tag");
    EXPECT_EQ(CellOf(grid, 2, 301).BorderAt(3).colour, kOwn);
    // Row 300 was given a tag and row 302 a font, and neither may cost the cell the column's
    // border.
    for (long row : {300L, 302L, 500L})
        EXPECT_EQ(CellOf(grid, 2, row).BorderAt(3).colour, kLine) << row;
    EXPECT_EQ(CellOf(grid, 2, 300).Font(), CellOf(grid, 2, 500).Font()) << "a tag keeps the font";
    EXPECT_NE(CellOf(grid, 2, 500).Font(), nullptr);
    EXPECT_NE(CellOf(grid, 2, 302).Font(), CellOf(grid, 2, 500).Font()) << "the cell's own font, not the column's";
    // The border was given to column 2 alone.
    EXPECT_EQ(CellOf(grid, 3, 300).BorderAt(3).style, SS_BORDERSTYLE_NONE);
}

TEST_F(GridWholeLooks, ColumnColoursFontsAndBordersReachGrownAndInsertedRows)
{
    MakeGrid(4, 8);
    constexpr COLORREF kBack = RGB(1, 2, 3), kFore = RGB(4, 5, 6), kRowBack = RGB(7, 8, 9), kLine = RGB(190, 190, 190);
    SSSetColor(grid, 2, -1, kBack, kFore);
    SSSetBorder(grid, 3, -1, SS_BORDER_TOP | SS_BORDER_BOTTOM, SS_BORDERSTYLE_SOLID, kLine);
    // A second call for another side adds to the column's border; top and bottom must keep their
    // own colour.
    SSSetBorder(grid, 3, -1, SS_BORDER_RIGHT, SS_BORDERSTYLE_SOLID, kBack);
    SSSetBorder(grid, 3, 4, SS_BORDER_TOP, SS_BORDERSTYLE_NONE, 0); // a cell's own, not the column's
    LOGFONTW lf{};
    lf.lfHeight = 16;
    lf.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectW(&lf);
    SSSetFont(grid, 4, -1, font, FALSE);
    DeleteObject(font); // the grid keeps a copy
    SSSetColor(grid, -1, 2, kRowBack, kFore); // a row's colours reach a grown column
    // The new row goes in below row 2, which keeps its number and its colours, while old row 4
    // with the cell's own border moves to row 5.
    SSInsRowRange(grid, 3, 1);
    SSSetMaxRows(grid, 12);
    SSSetMaxCols(grid, 5);

    // Row 3 was inserted and row 12 was grown, and both have to end up with the same look.
    for (long row : {3L, 12L}) {
        SCOPED_TRACE(row);
        COLORREF back = 0, fore = 0;
        ASSERT_TRUE(SSGetColor(grid, 2, row, &back, &fore));
        EXPECT_EQ(back, kBack);
        EXPECT_EQ(fore, kFore);
        const auto& bordered = CellOf(grid, 3, row);
        EXPECT_EQ(bordered.BorderAt(1).style, SS_BORDERSTYLE_SOLID);
        EXPECT_EQ(bordered.BorderAt(1).colour, kLine);
        EXPECT_EQ(bordered.BorderAt(2).colour, kBack);
        EXPECT_EQ(bordered.BorderAt(3).colour, kLine);
        EXPECT_EQ(bordered.BorderAt(0).style, SS_BORDERSTYLE_NONE) << "a side never given stays plain";
        EXPECT_NE(CellOf(grid, 4, row).Font(), nullptr);
        EXPECT_EQ(CellOf(grid, 1, row).Font(), nullptr);
    }
    EXPECT_EQ(CellOf(grid, 3, 5).BorderAt(1).style, SS_BORDERSTYLE_NONE) << "the cell's own side moved down with it";
    COLORREF back = 0;
    ASSERT_TRUE(SSGetColor(grid, 5, 2, &back, nullptr));
    EXPECT_EQ(back, kRowBack);
    ASSERT_TRUE(SSGetColor(grid, 5, 3, &back, nullptr));
    EXPECT_NE(back, kRowBack) << "the inserted row 3 has no row colour";
}

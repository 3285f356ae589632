// What the grid draws: selection colours of the read-only lists, header
// colours, merged headers, and pictures the grid owns.
#include "GridTestSupport.h"

#include "../../../../src/platform/kits/grid/GridState.h"

#include <platform/ui/Gdi.h>

#include <QImage>
#include <QPixmap>

#include <utility>
#include <vector>

using namespace gridtest;

namespace {

// Checks drawing by looking at pixels. A test sets colours that are easy to tell apart, takes a
// picture with Shot and then either probes one spot near a cell's corner for its background, or
// searches the cell for the rows holding a text or mark colour. The comparisons are exact, so they
// suit plain fills and fully covered glyph pixels, not the blended edges of letters.
class GridLook : public GridTest {
  protected:
    // Pending events are handled first so that the picture shows the latest settings. The image is
    // null when the grid has no widget.
    QImage Shot()
    {
        coretest::Pump();
        QWidget* host = platform::ui::WidgetOfWindow(grid);
        return host ? host->grab().toImage() : QImage();
    }
    // The colour a little inside a cell's top-left corner, away from its text.
    static COLORREF At(const QImage& image, int x, int y)
    {
        const QRgb p = image.pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // The first and last pixel rows of a cell that hold a pixel of the colour; -1, -1 when none does.
    std::pair<int, int> RowsOf(const QImage& image, long col, long row, COLORREF colour)
    {
        RECT rc{};
        // A failed lookup is reported but does not stop the test; the rectangle then stays as the
        // call left it.
        EXPECT_TRUE(SSGetCellRect(grid, col, row, &rc));
        int first = -1, last = -1;
        // Goes from top to bottom, so the first hit fixes the first row and each later hit moves
        // the last one down. The outermost pixel columns are left out, which keeps vertical lines
        // between cells from counting.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left + 1; x < rc.right - 1; ++x)
                if (At(image, x, y) == colour) {
                    first = first < 0 ? y : first;
                    last = y;
                }
        return {first, last};
    }
    // Two pixels in and three down lies past the lines around the cell and before its text, so the
    // pixel shows the background.
    COLORREF CellCorner(const QImage& image, long col, long row)
    {
        RECT rc{};
        EXPECT_TRUE(SSGetCellRect(grid, col, row, &rc));
        return At(image, rc.left + 2, rc.top + 3);
    }
};

} // namespace

TEST_F(GridLook, ReadOnlyListsShowTheActiveRowInTheSelectionColours)
{
    MakeGrid();
    SSSetColor(grid, SS_ALL, SS_ALL, RGB(255, 255, 255), RGB(60, 60, 60));
    SSSetShadowColor(grid, RGB(240, 240, 240), RGB(60, 60, 60), RGB(178, 178, 178), RGB(240, 240, 240));
    SSSetOperationMode(grid, SS_OPMODE_READONLY);
    SSSetSelColor(grid, RGB(225, 235, 255), RGB(60, 60, 60));
    // The active cell is in column 2, yet columns 1 and 4 are probed: the selection colour has to
    // cover the data cells of row 3 and leave row 2 and the headers alone.
    SSSetActiveCell(grid, 2, 3);
    const QImage shot = Shot();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(CellCorner(shot, 1, 3), RGB(225, 235, 255));
    EXPECT_EQ(CellCorner(shot, 4, 3), RGB(225, 235, 255));
    EXPECT_EQ(CellCorner(shot, 1, 2), RGB(255, 255, 255));
    EXPECT_EQ(CellCorner(shot, 0, 3), RGB(240, 240, 240)) << "row headers keep the header face";
    EXPECT_EQ(CellCorner(shot, 2, 0), RGB(240, 240, 240));

    // A list does not edit nor toggle.
    SS_CELLTYPE check;
    SSSetTypeCheckBox(grid, &check);
    // Put into row 2, away from the active row, to show that a click does not tick it: the cell's
    // text stays empty.
    SSSetCellType(grid, 4, 2, &check);
    SetFocus(grid);
    Click(4, 2);
    EXPECT_EQ(Text(4, 2), u"");
    DoubleClick(1, 2);
    HWND focus = GetFocus();
    // An open editor would be a child window of the grid holding the focus. The test for null
    // comes first because no window may have the focus at all.
    EXPECT_FALSE(focus && GetParent(focus) == grid);
}

TEST_F(GridLook, RowAndCellColoursShowAndHeadersOfEqualTextJoin)
{
    MakeGrid(8, 4, 600, 200);
    SSSetShadowColor(grid, RGB(240, 240, 240), RGB(60, 60, 60), RGB(178, 178, 178), RGB(240, 240, 240));
    SSSetColor(grid, SS_ALL, 2, RGB(255, 235, 225), 0);
    // Row 2 already has a colour of its own; this cell lies in that row and must show its own
    // colour instead.
    SSSetColor(grid, 3, 2, RGB(10, 20, 30), 0);
    SSSetData(grid, 7, 0, u"操作");
    SSSetData(grid, 8, 0, u"操作");
    RECT seven{};
    ASSERT_TRUE(SSGetCellRect(grid, 7, 0, &seven));
    // The right edge of a rectangle is exclusive, so the dividing line is drawn at right - 1. The
    // spot is worked out before the merge, so both pictures are probed at the same pixel.
    const int boundary = seven.right - 1;

    QImage shot = Shot();
    EXPECT_EQ(CellCorner(shot, 1, 2), RGB(255, 235, 225));
    EXPECT_EQ(CellCorner(shot, 3, 2), RGB(10, 20, 30));
    EXPECT_EQ(At(shot, boundary, seven.top + 3), RGB(178, 178, 178)) << "unmerged: a line between the two";

    // Columns 7 and 8 hold equal header texts and now join, so the line colour at the boundary has
    // to give way to the header face.
    SSSetRowMerge(grid, SS_HEADER_ROWS, SS_MERGE_RESTRICTED);
    shot = Shot();
    EXPECT_EQ(At(shot, boundary, seven.top + 3), RGB(240, 240, 240)) << "merged: one cell";
}

TEST_F(GridLook, ASpanStartingInAHiddenColumnIsDrawnOverItsShownColumns)
{
    MakeGrid(6, 4, 600, 200);
    SSSetColWidthInPixels(grid, 1, 0);
    SSSetData(grid, 1, 2, u"2026-03-05 销售单 XSD1");
    SSSetColor(grid, 1, 2, RGB(255, 255, 218), RGB(40, 55, 100));
    // Spans columns 1 to 3. Since column 1 has no width, the text and colours of its cell have to
    // appear over columns 2 and 3, and column 4 is the first one outside.
    SSAddCellSpan(grid, 1, 2, 3, 1);
    const QImage shot = Shot();
    EXPECT_EQ(CellCorner(shot, 2, 2), RGB(255, 255, 218)) << "the span's own cell fills the shown part";
    // Searches for the text colour in column 2, the first shown column of the span. Finding a row
    // proves that the text is drawn there and not lost with the hidden cell.
    const auto [first, last] = RowsOf(shot, 2, 2, RGB(40, 55, 100));
    EXPECT_GE(first, 0) << "its text is drawn";
    EXPECT_NE(CellCorner(shot, 4, 2), RGB(255, 255, 218)) << "the column after the span is its own";
}

TEST_F(GridLook, TheGridOwnsItsPicturesAndDeletesEachOnce)
{
    MakeGrid();
    const unsigned pixels[24 * 24] = {};
    // The handle is kept only to ask about the bitmap later. Once a cell type with it is set, the
    // grid deletes it, so the test must not call DeleteObject itself.
    HBITMAP picture = CreateBitmap(24, 24, 1, 32, pixels);
    ASSERT_NE(picture, nullptr);
    SS_CELLTYPE type;
    SSSetTypePicture(grid, &type, picture);
    SSSetCellType(grid, 1, 1, &type);
    SSSetCellType(grid, 1, 2, &type); // the same bitmap again
    BITMAP info{};
    // Takes the picture away from row 1 while row 2 still shows it. Deleting the bitmap at this
    // point would leave row 2 with a dead handle.
    SSSetCellType(grid, 1, 1, nullptr);
    SS_CELLTYPE plain;
    SSSetTypeEdit(grid, &plain, 0, 0);
    SSSetCellType(grid, 1, 1, &plain);
    // GetObjectW answers 0 for a handle that no longer exists, so it serves here as the test for
    // whether the bitmap is alive.
    EXPECT_NE(GetObjectW(picture, sizeof info, &info), 0) << "still shown in row 2";
    // Draws the grid once with the shared bitmap still in use by row 2; the picture itself is not
    // looked at.
    Shot();
    SSClearAll(grid);
    EXPECT_EQ(GetObjectW(picture, sizeof info, &info), 0) << "deleted with the last cell showing it";
}

TEST_F(GridLook, ATextTipShowsTheWholeTextOfACellThatDoesNotFit)
{
    MakeGrid();
    SSSetTextTip(grid, 1, 0, nullptr, RGB(250, 253, 255), RGB(0, 0, 165));
    // The characters <, & and > are in the text on purpose: the tip must hold them unchanged and
    // not as markup or escapes.
    SSSetData(grid, 1, 1, u"一个很长很长很长很长的品名 <A&B>");
    SSSetData(grid, 2, 1, u"短");
    // Reads the tip from the grid's internal state, with an empty text standing for no tip. The
    // grid is looked up anew at each call.
    const auto shown = [&] { return platform::kits::grid::ShownTip(*platform::kits::grid::GridOf(grid)); };
    coretest::MoveTo(grid, CenterOf(2, 1));
    coretest::Pump();
    EXPECT_EQ(shown(), u"") << "a text that fits has no tip";
    coretest::MoveTo(grid, CenterOf(1, 1));
    // The tip need not be there as soon as the mouse arrives, so events are run until it shows.
    // The other steps expect no tip and handle the pending events once.
    ASSERT_TRUE(coretest::RunUntil([&] { return !shown().empty(); }));
    EXPECT_EQ(shown(), u"一个很长很长很长很长的品名 <A&B>");
    coretest::MoveTo(grid, CenterOf(2, 1));
    coretest::Pump();
    EXPECT_EQ(shown(), u"") << "it goes when the mouse leaves the cell";

    // Turned off while the mouse is over the short cell. Moving back to the long text, which had a
    // tip before, must now show nothing.
    SSSetTextTip(grid, 0, 0, nullptr, 0, 0);
    coretest::MoveTo(grid, CenterOf(1, 1));
    coretest::Pump();
    EXPECT_EQ(shown(), u"") << "status 0: no tips";
}

TEST_F(GridLook, PointerKindsForCellsAndButtonCells)
{
    MakeGrid();
    SS_CELLTYPE button;
    SSSetTypeButton(grid, &button, SSB_PUSH, u"修改", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0);
    SSSetCellType(grid, 3, 2, &button);
    // System cursors are shared, so loading one gives a handle that can be compared directly and
    // must not be destroyed.
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    SSSetCursor(grid, SS_CURSOR_DEFAULT, arrow);
    SSSetCursor(grid, SS_CURSOR_BUTTON, hand);
    // Puts the pointer on the centre of a cell and returns the cursor the grid chooses.
    // SetCursorPos needs screen coordinates, hence the conversion. WM_SETCURSOR is then sent
    // directly, so the grid has answered before GetCursor is asked and no real mouse movement is
    // needed.
    auto pointerAt = [&](long col, long row) {
        const QPoint c = CenterOf(col, row);
        POINT screen{c.x(), c.y()};
        ClientToScreen(grid, &screen);
        SetCursorPos(screen.x, screen.y);
        SendMessageW(grid, WM_SETCURSOR, reinterpret_cast<WPARAM>(grid), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    EXPECT_EQ(pointerAt(3, 2), hand);
    EXPECT_EQ(pointerAt(2, 2), arrow);
}

TEST_F(GridLook, WrappedTextThatFitsSitsWhereSingleLineTextSits)
{
    MakeGrid(4, 4, 400, 200);
    // Rows of 40 pixels leave space above and below a single line, so a wrong vertical position
    // would show.
    SSSetRowHeightInPixels(grid, SS_ALL, 40);
    SSSetColor(grid, SS_ALL, SS_ALL, RGB(255, 255, 255), RGB(0, 0, 0));
    SS_CELLTYPE wrapped;
    SSSetTypeStaticText(grid, &wrapped, 73); // left, centred, wrapped
    SSSetCellType(grid, 1, 1, &wrapped);
    SSSetCellType(grid, 1, 2, &wrapped);
    SS_CELLTYPE single;
    SSSetTypeStaticText(grid, &single, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellType(grid, 2, 1, &single);
    SSSetData(grid, 1, 1, u"苹果");
    SSSetData(grid, 2, 1, u"苹果");
    // Narrows the column so that the long text of row 2 breaks into more lines than the cell can
    // hold, while the short text of row 1 still fits.
    SSSetColWidthInPixels(grid, 1, 40);
    SSSetData(grid, 1, 2, u"红富士苹果 500g 一箱 十二个装");
    const QImage shot = Shot();
    const auto wrappedRows = RowsOf(shot, 1, 1, RGB(0, 0, 0));
    const auto singleRows = RowsOf(shot, 2, 1, RGB(0, 0, 0));
    ASSERT_GE(singleRows.first, 0) << "no text drawn";
    // Compares the first and the last inked row together, so both the position and the height of
    // the text must agree with the single-line cell.
    EXPECT_EQ(wrappedRows, singleRows);

    RECT tall{};
    ASSERT_TRUE(SSGetCellRect(grid, 1, 2, &tall));
    const auto tallRows = RowsOf(shot, 1, 2, RGB(0, 0, 0));
    // Centring a block that is too tall would push its first line above the cell and cut it off,
    // so the ink has to begin within 4 pixels of the top.
    EXPECT_LE(tallRows.first, tall.top + 4) << "a block taller than its cell starts at the top, its first line whole";
}

TEST_F(GridLook, APictureStaysInsideACellLowerThanItself)
{
    MakeGrid(4, 4, 400, 200);
    SSSetColor(grid, SS_ALL, SS_ALL, RGB(255, 255, 255), RGB(0, 0, 0));
    // The picture is 24 pixels high and the row 16, so when centred it would stick out by 4 pixels
    // above and below. The probes at top - 2 and bottom + 1 lie within that overhang.
    SSSetRowHeightInPixels(grid, SS_ALL, 16);
    std::vector<unsigned> red(24 * 24, 0xFFFF0000u);
    SS_CELLTYPE type;
    // No handle is kept, because the grid takes over the bitmap with the cell type and deletes it.
    SSSetTypePicture(grid, &type, CreateBitmap(24, 24, 1, 32, red.data()));
    SSSetCellType(grid, 2, 2, &type);
    const QImage shot = Shot();
    RECT cell{};
    ASSERT_TRUE(SSGetCellRect(grid, 2, 2, &cell));
    const int x = (cell.left + cell.right) / 2;
    EXPECT_EQ(At(shot, x, (cell.top + cell.bottom) / 2), RGB(255, 0, 0));
    EXPECT_NE(At(shot, x, cell.top - 2), RGB(255, 0, 0)) << "the row above is not covered";
    EXPECT_NE(At(shot, x, cell.bottom + 1), RGB(255, 0, 0)) << "the row below is not covered";
}

TEST_F(GridLook, TheSortMarkStandsInTheHeaderRowThatNamesTheColumn)
{
    MakeGrid(4, 4, 400, 200);
    SSSetShadowColor(grid, RGB(240, 240, 240), RGB(0, 0, 165), RGB(178, 178, 178), RGB(240, 240, 240));
    SSSetUserColAction(grid, 1);
    // Shows the mark without sorting anything, so the test depends on drawing alone.
    SSSetColUserSortIndicator(grid, 1, 1);
    const COLORREF mark = RGB(0, 0, 165); // the header text's colour; the headers hold no text
    QImage shot = Shot();
    EXPECT_GE(RowsOf(shot, 1, 0, mark).first, 0) << "one header row: the mark is in it";

    SSSetColHeaderRows(grid, 2);
    // Gives the second header row a height of its own, so that there is room to find the mark in
    // it.
    SSSetRowHeightInPixels(grid, SS_HEADER_ROW2, 22);
    shot = Shot();
    // RowsOf answers -1 when no pixel has the colour, so the mark must have left the first row and
    // not merely been drawn a second time.
    EXPECT_EQ(RowsOf(shot, 1, 0, mark).first, -1) << "the first row may title several columns";
    EXPECT_GE(RowsOf(shot, 1, SS_HEADER_ROW2, mark).first, 0);
}

// Wrapped cells that fit sit as single-line cells do: centred (73, 76, and
// without a vertical bit), at the bottom with the bottom bit.
TEST_F(GridLook, WrappedCellsHonourTheirVerticalAlignment)
{
    MakeGrid(3, 2, 400, 200);
    SSSetColor(grid, SS_ALL, SS_ALL, RGB(255, 255, 255), RGB(0, 0, 0));
    // At 60 pixels the row is much higher than one line of text, which keeps the middle and bottom
    // positions well apart.
    SSSetRowHeightInPixels(grid, 1, 60);
    enum class Place { Top, Middle, Bottom };
    struct Case {
        long style;
        Place place;
    };
    const Case cases[] = {
        {73, Place::Middle}, // left, centred, wrapped
        {76, Place::Middle}, // centred both ways, wrapped
        {SSS_ALIGN_LEFT | SSS_WORDWRAP, Place::Middle},
        {SSS_ALIGN_LEFT | SSS_ALIGN_BOTTOM | SSS_WORDWRAP, Place::Bottom},
    };
    for (const Case& c : cases) {
        // Adds the style number to the failure messages, since the cases share the same checks.
        SCOPED_TRACE(c.style);
        SS_CELLTYPE type;
        // The setter returns the type it filled, so it can be passed straight on. The type is set
        // anew for each case, and the one cell is used for them all.
        SSSetCellType(grid, 1, 1, SSSetTypeStaticText(grid, &type, c.style));
        SSSetData(grid, 1, 1, u"矿泉水");
        const QImage shot = Shot();
        RECT rc{};
        ASSERT_TRUE(SSGetCellRect(grid, 1, 1, &rc));
        // The rows of the cell with ink, inside its grid lines.
        int first = -1, last = -1;
        // Leaves out the edge pixels, because a dark grid line would otherwise count as ink.
        // Unlike RowsOf, this takes any pixel darker than middle grey, so softened letter edges
        // count too.
        for (int y = rc.top + 1; y < rc.bottom - 1; ++y)
            for (int x = rc.left + 1; x < rc.right - 2; ++x)
                if (qGray(shot.pixel(x, y)) < 128) {
                    first = first < 0 ? y : first;
                    last = y;
                    // One dark pixel is enough for a row, so the rest of it is skipped.
                    break;
                }
        ASSERT_GE(first, 0) << "no text drawn";
        // The number of blank rows over the ink, and below it the number under it. In a 60-pixel
        // cell with ink in rows 23 to 36 these are 23 and 60 - 1 - 36 = 23, which is centred.
        const int above = first - rc.top;
        const int below = rc.bottom - 1 - last;
        switch (c.place) {
        case Place::Top:
            EXPECT_LT(above, 8);
            break;
        case Place::Middle:
            // Letters do not fill their line evenly above and below, so a difference of up to 4
            // pixels still counts as centred.
            EXPECT_LE(std::abs(above - below), 4) << above << " above, " << below << " below";
            break;
        case Place::Bottom:
            EXPECT_LT(below, 8);
            break;
        }
    }
}

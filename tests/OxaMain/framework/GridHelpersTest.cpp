// The grid helpers of CUtils over a real grid window: column widths by shares,
// the standard look with and without its title row, row and cell colours, and
// the cell readers with their stripping, trimming and read bound.
#include "FrameworkTestSupport.h"
#include "GuiWait.h"
#include "HostAccess.h"

#include "../../../src/platform/kits/grid/GridState.h"

#include "framework/PopupSupport.h"
#include "framework/Utils.h"

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using oxa::test::Settle;

namespace {

// Data columns run from 1 to kCols, with column 0 as the header column. The width tests start at
// column 0 instead and cover columns 0 to kCols - 1.
constexpr int kCols = 6;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The parent needs no behaviour of its own, but a window class can't be registered usefully
    // without a procedure.
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Gives each test a fresh grid of kCols columns and 8 rows inside a visible parent, plus readers
// that report what the grid stores and what it actually paints.
class GridHelpers : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A class name can be registered only once per process, while SetUp runs for every test.
        // The static runs the registration the first time and keeps its result for later tests.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = u"GridHelpersParent";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        parent = CreateWindowExW(0, u"GridHelpersParent", u"", WS_POPUP | WS_VISIBLE, 30, 30, 520, 320, nullptr,
                                 nullptr, nullptr, nullptr);
        // For a child window the menu argument carries the control's id, here 77.
        grid = CreateWindowExW(0, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 500, 300, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(77)), nullptr, nullptr);
        ASSERT_TRUE(grid);
        SSSetMaxCols(grid, kCols);
        SSSetMaxRows(grid, 8);
        Settle();
    }
    void TearDown() override
    {
        // One test destroys the parent itself, so the handle may already be dead. Destroying the
        // parent takes its child grids with it.
        if (IsWindow(parent))
            DestroyWindow(parent);
        Settle();
    }

    std::vector<int> Widths() const
    {
        // Index 0 of the result is column 0, matching the order of the shares in the test table.
        std::vector<int> out;
        for (long col = 0; col < kCols; ++col)
            out.push_back(SSGetColWidthInPixels(grid, col));
        return out;
    }
    std::vector<long> ResizeOff() const
    {
        std::vector<long> out;
        for (long col = 0; col < kCols; ++col)
            if (SSGetUserResizeCol(grid, col) == SS_RESIZE_OFF)
                out.push_back(col);
        return out;
    }
    // Background first, text colour second; the expected pairs in the tests follow this order.
    std::pair<COLORREF, COLORREF> Colors(long col, long row) const
    {
        COLORREF back = 0, fore = 0;
        SSGetColor(grid, col, row, &back, &fore);
        return {back, fore};
    }
    LOGFONTW FontOf(long col, long row) const
    {
        LOGFONTW lf{};
        // Looks straight into the grid's model. A missing grid, cell or cell font leaves the
        // structure zeroed, which shows up as weight 0 and an empty face name.
        const auto* state = platform::kits::grid::GridOf(grid);
        const auto* cell = state ? state->model.At(col, row) : nullptr;
        if (cell && cell->Font())
            GetObjectW(cell->Font()->Handle(), sizeof lf, &lf);
        return lf;
    }
    // The colour shown a little inside a cell's top-left corner, away from its text.
    COLORREF ShownAt(long col, long row, HWND which = nullptr) const
    {
        Settle();
        // Without a window argument the fixture's own grid is read; a test with a second grid
        // passes that one.
        which = which ? which : grid;
        RECT rc{};
        QWidget* host = platform::ui::WidgetOfWindow(which);
        // CLR_INVALID equals no colour made by RGB, so a missing widget or cell fails the
        // comparison instead of matching by chance.
        if (!host || !SSGetCellRect(which, col, row, &rc))
            return CLR_INVALID;
        // Grabbing the widget renders it, so this checks the painted result and not just the
        // stored colour. The channels are converted one by one because QRgb and COLORREF hold red
        // and blue in opposite places.
        const QRgb p = host->grab().toImage().pixel(rc.left + 2, rc.top + 3);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }

    HWND parent = nullptr;
    HWND grid = nullptr;
};

} // namespace

// The reserve, 16 in the plain call, comes off the width first. Each share of the remainder is cut
// down to whole pixels, and the column marked -1 gets what the cuts leave. For width 516 that is
// 500: 0.2 gives 100, 0.3 gives 150, and the rest column gets 250.
TEST_F(GridHelpers, ColumnWidthsByShares)
{
    struct Case {
        const char* what;
        // A positive value is a fraction, 0 hides the column and switches off resizing by the
        // user, and -1 marks the rest column. Entry 0 belongs to column 0.
        std::vector<double> shares;
        int width;
        int reserve; // -1: the plain call (16)
        // Columns beyond the end of the shares keep their 64, as does a rest column that is
        // ignored or overruled. In the third case 117 - 16 = 101, each 0.3 gives 30 from 30.3, and
        // the rest column gets 101 - 90 = 11.
        std::vector<int> widths;
        std::vector<long> resizeOff;
    };
    // Every column starts 64 wide.
    const Case cases[] = {
        {"rest column takes what is left", {0.2, 0.3, -1}, 516, -1, {100, 150, 250, 64, 64, 64}, {}},
        {"no rest column: the cuts stay unused", {0.333, 0.333, 0.333}, 316, -1, {99, 99, 99, 64, 64, 64}, {}},
        {"uneven cuts all go to the rest column", {0.3, 0.3, -1, 0.3}, 117, -1, {30, 30, 11, 30, 64, 64}, {}},
        {"share 0 hides and fixes the column", {0.5, 0, -1}, 216, -1, {100, 0, 100, 64, 64, 64}, {1}},
        {"a rest share at column 0 is ignored", {-1, 0.5, 0.25}, 216, -1, {64, 100, 50, 64, 64, 64}, {}},
        {"the later of two rest shares wins", {0.1, -1, 0.2, -1}, 516, -1, {50, 64, 100, 350, 64, 64}, {}},
        {"Ex takes its own reserve", {0.25, -1}, 400, 0, {100, 300, 64, 64, 64, 64}, {}},
        {"Ex reserve larger than 16", {0.5, 0.5}, 240, 40, {100, 100, 64, 64, 64, 64}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one grid, so widths and resize flags are put back first; otherwise the
        // column hidden by one case would still be fixed in the next.
        SSSetColWidthInPixels(grid, SS_ALL, 64);
        // Column 0 is set by itself too, so its starting width doesn't depend on whether SS_ALL
        // reaches the header column.
        SSSetColWidthInPixels(grid, 0, 64);
        for (long col = 0; col < kCols; ++col)
            SSSetUserResizeCol(grid, col, SS_RESIZE_ON);
        const int count = static_cast<int>(c.shares.size());
        // A negative reserve selects the call without that parameter, which applies its built-in
        // 16.
        if (c.reserve < 0)
            CUtils::SetColumnWidthsByShare(grid, c.width, count, c.shares.data());
        else
            CUtils::SetColumnWidthsByShareEx(grid, c.width, count, c.shares.data(), c.reserve);
        EXPECT_EQ(Widths(), c.widths);
        EXPECT_EQ(ResizeOff(), c.resizeOff);
    }
}

TEST_F(GridHelpers, WithoutAGridTheLookWidthAndColourHelpersDoNothing)
{
    const double shares[] = {0.5, -1};
    CUtils::SetGridStandardLook(nullptr, TRUE, TRUE);
    CUtils::SetColumnWidthsByShare(nullptr, 300, 2, shares);
    CUtils::SetColumnWidthsByShareEx(nullptr, 300, 2, shares, 0);
    CUtils::SetGridRowColor(nullptr, 1, RGB(1, 2, 3), RGB(4, 5, 6));
    CUtils::SetGridCellColor(nullptr, 1, 1, RGB(1, 2, 3), RGB(4, 5, 6));
    // No width is set in this test, so 64 is the width the grid was created with.
    EXPECT_EQ(SSGetColWidthInPixels(grid, 1), 64) << "the real grid is left alone";
}

TEST_F(GridHelpers, StandardLookOfEntryGridsAndOfLists)
{
    // The first flag chooses between an entry grid and a read-only list, the second turns the
    // title row on.
    CUtils::SetGridStandardLook(grid, TRUE, FALSE);
    EXPECT_TRUE(SSGetBool(grid, SSB_EDITMODEPERMANENT));
    EXPECT_EQ(SSGetOperationMode(grid), SS_OPMODE_NORMAL);
    for (int option : {15, 32, 33})
        EXPECT_TRUE(SSGetBool(grid, option)) << option;
    // The first and the last data cell are checked, so the colours must reach the whole grid.
    EXPECT_EQ(Colors(1, 1), std::make_pair(RGB(255, 255, 255), RGB(60, 60, 60)));
    EXPECT_EQ(Colors(kCols, 8), std::make_pair(RGB(255, 255, 255), RGB(60, 60, 60)));
    EXPECT_EQ(ShownAt(2, 0), RGB(240, 240, 240)) << "header face";

    // Every cell in the main window's default font, which stays the caller's.
    const LOGFONTW cellFont = FontOf(3, 5);
    EXPECT_EQ(std::u16string(cellFont.lfFaceName), u"宋体");
    EXPECT_EQ(cellFont.lfWeight, FW_NORMAL);

    // The pointers: the arrow on cells, the hand on button cells.
    SS_CELLTYPE button;
    SSSetTypeButton(grid, &button, SSB_PUSH, u"删除", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0);
    SSSetCellType(grid, 3, 2, &button);
    // WM_SETCURSOR carries no coordinates, so the real pointer has to be moved to the middle of
    // the cell before the message is sent. The grid can then choose the cursor by position.
    auto pointerAt = [&](long col, long row) {
        RECT rc{};
        EXPECT_TRUE(SSGetCellRect(grid, col, row, &rc));
        POINT screen{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(grid, &screen);
        SetCursorPos(screen.x, screen.y);
        SendMessageW(grid, WM_SETCURSOR, reinterpret_cast<WPARAM>(grid), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    // Loading a standard cursor again returns the same shared handle, so comparing handles is
    // enough.
    EXPECT_EQ(pointerAt(3, 2), LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(pointerAt(2, 2), LoadCursorW(nullptr, IDC_ARROW));

    // A list: read-only with the selection colours on its active row.
    HWND list =
        CreateWindowExW(0, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 200, parent, nullptr, nullptr, nullptr);
    SSSetMaxCols(list, 3);
    SSSetMaxRows(list, 4);
    CUtils::SetGridStandardLook(list, FALSE, FALSE);
    EXPECT_FALSE(SSGetBool(list, SSB_EDITMODEPERMANENT));
    EXPECT_EQ(SSGetOperationMode(list), SS_OPMODE_READONLY);
    // Cell (1, 2) is active, but the pixel is read in column 2, which shows that the selection
    // colour covers the row and not just the active cell. Row 3 must stay white.
    SSSetActiveCell(list, 1, 2);
    EXPECT_EQ(ShownAt(2, 2, list), RGB(225, 235, 255));
    EXPECT_EQ(ShownAt(2, 3, list), RGB(255, 255, 255));
}

TEST_F(GridHelpers, TitleRowOnlyWithItsFlag)
{
    CUtils::SetGridStandardLook(grid, TRUE, FALSE);
    // Row 1 is compared with row 2 and not with fixed colours, since here only the absence of a
    // difference matters.
    EXPECT_EQ(Colors(2, 1), Colors(2, 2)) << "without the flag row 1 is like every row";
    EXPECT_EQ(FontOf(2, 1).lfWeight, FontOf(2, 2).lfWeight);

    // The look is applied a second time to the same grid, now as a list with a title row, and has
    // to replace the first one.
    CUtils::SetGridStandardLook(grid, FALSE, TRUE);
    for (long col = 1; col <= kCols; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(Colors(col, 1), std::make_pair(RGB(240, 240, 240), RGB(0, 0, 165)));
        // The call's own font is gone by now; the grid shows its copy.
        const LOGFONTW font = FontOf(col, 1);
        EXPECT_EQ(font.lfWeight, FW_SEMIBOLD);
        EXPECT_EQ(std::u16string(font.lfFaceName), u"宋体");
        EXPECT_EQ(Colors(col, 2), std::make_pair(RGB(255, 255, 255), RGB(60, 60, 60)));
        EXPECT_EQ(FontOf(col, 2).lfWeight, FW_NORMAL);
    }
    SSSetActiveCell(grid, 1, 5); // away from the list's selection colours
    EXPECT_EQ(ShownAt(2, 1), RGB(240, 240, 240));
    EXPECT_EQ(ShownAt(2, 2), RGB(255, 255, 255));
}

// The font is shared by its caller, so neither clearing the cells nor destroying the window may
// free it. Both happen here before the handle is tried again.
TEST_F(GridHelpers, TheGridDeletesNoFontItWasGiven)
{
    CFont* shared = popups::ListFont();
    ASSERT_TRUE(shared && shared->GetSafeHandle());
    CUtils::SetGridStandardLook(grid, TRUE, TRUE);
    SSClearAll(grid);
    DestroyWindow(parent);
    Settle();
    LOGFONTW lf{};
    // GetObjectW returns 0 for a handle that is no longer valid.
    EXPECT_NE(GetObjectW(shared->GetSafeHandle(), sizeof lf, &lf), 0) << "the default font is still the caller's";
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"宋体");
}

TEST_F(GridHelpers, RowAndCellColours)
{
    // The colours the standard look gives an ordinary cell, used to show which cells were left
    // alone.
    const auto white = std::make_pair(RGB(255, 255, 255), RGB(60, 60, 60));
    CUtils::SetGridStandardLook(grid, TRUE, FALSE);
    CUtils::SetGridRowColor(grid, 3, RGB(255, 230, 230), RGB(200, 0, 0));
    CUtils::SetGridCellColor(grid, 4, 5, RGB(230, 255, 230), RGB(0, 120, 0));
    // Every data column of row 3 must have the new colours, while the row above keeps the standard
    // ones.
    for (long col = 1; col <= kCols; ++col) {
        EXPECT_EQ(Colors(col, 3), std::make_pair(RGB(255, 230, 230), RGB(200, 0, 0))) << col;
        EXPECT_EQ(Colors(col, 2), white) << col;
    }
    EXPECT_EQ(Colors(4, 5), std::make_pair(RGB(230, 255, 230), RGB(0, 120, 0)));
    // A neighbour in the same row and one in the same column show that only the one cell was
    // coloured.
    EXPECT_EQ(Colors(3, 5), white);
    EXPECT_EQ(Colors(4, 4), white);
    EXPECT_EQ(ShownAt(1, 3), RGB(255, 230, 230));
    EXPECT_EQ(ShownAt(4, 5), RGB(230, 255, 230));

    // Row -1 colours every row.
    CUtils::SetGridRowColor(grid, SS_ALL, RGB(250, 250, 210), RGB(0, 0, 0));
    // Cell (4, 5) had its own colours from above; colouring all rows overwrites them.
    EXPECT_EQ(Colors(4, 5), std::make_pair(RGB(250, 250, 210), RGB(0, 0, 0)));
    EXPECT_EQ(Colors(1, 8), std::make_pair(RGB(250, 250, 210), RGB(0, 0, 0)));
}

TEST_F(GridHelpers, CellReadersStripTrimAndDefault)
{
    SS_CELLTYPE money;
    // With two decimals, a currency sign and separators, 1234.5 is shown as ￥1,234.50, which gives
    // the number reader something to strip.
    SSSetTypeCurrencyEx(grid, &money, 0x10C20000, 2, -1e9, 1e9, u'.', u',', TRUE, TRUE);
    SSSetCellType(grid, 1, 1, &money);
    SSSetFloat(grid, 1, 1, 1234.5);
    SS_CELLTYPE number;
    // Three decimals here, so the number text keeps 1234567.250 while the float text with two
    // decimals ends in .25.
    SSSetTypeFloat(grid, &number, 0x10C20000, 3, -1e9, 1e9, u'.', u',', TRUE);
    SSSetCellType(grid, 1, 2, &number);
    SSSetFloat(grid, 1, 2, -1234567.25);
    SSSetData(grid, 2, 1, u"$12");
    SSSetData(grid, 2, 2, u",,,");
    SSSetData(grid, 2, 3, u"￥-1,000");
    SSSetData(grid, 2, 4, u"  苹果 \t ");
    SSSetFloat(grid, 2, 5, 3.14159);
    SSSetData(grid, 2, 7, u"abc");

    // One cell is read three ways: its text, its text reduced to a number, and its value with two
    // decimals.
    struct Case {
        long col, row;
        const char16_t* text;
        const char16_t* number;
        const char16_t* float2;
    };
    // All three readers drop white space at the end but not at the start. The number text loses ￥
    // and commas but keeps $ and letters, and becomes 0 when nothing is left, as with ",,,". The
    // float text gives 0.00 for text that doesn't start as a number, such as "$12" or "abc".
    const Case cases[] = {
        {1, 1, u"￥1,234.50", u"1234.50", u"1234.50"},
        {1, 2, u"-1,234,567.250", u"-1234567.250", u"-1234567.25"},
        {2, 1, u"$12", u"$12", u"0.00"},
        {2, 2, u",,,", u"0", u"0.00"},
        {2, 3, u"￥-1,000", u"-1000", u"-1000.00"},
        {2, 4, u"  苹果", u"  苹果", u"0.00"},
        {2, 5, u"3.14159", u"3.14159", u"3.14"},
        {2, 7, u"abc", u"abc", u"0.00"},
        {3, 3, u"", u"0", u"0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        EXPECT_EQ(CUtils::GetCellText(grid, c.col, c.row), CString(c.text));
        EXPECT_EQ(CUtils::GetCellNumberText(grid, c.col, c.row), CString(c.number));
        EXPECT_EQ(CUtils::GetCellFloatText(grid, c.col, c.row, 2), CString(c.float2));
    }
    // With no decimals there is no decimal point either.
    EXPECT_EQ(CUtils::GetCellFloatText(grid, 3, 3, 0), CString(u"0"));
    // The last digit is rounded, not cut: 3.14159 becomes 3.1416.
    EXPECT_EQ(CUtils::GetCellFloatText(grid, 2, 5, 4), CString(u"3.1416"));
}

TEST_F(GridHelpers, TextAndTagReadsStopAt254AndTrimTheEnd)
{
    // One unit per character, so 300 characters lie well past the bound and GetLength counts what
    // was really read.
    const std::u16string longText(300, u'货');
    SSSetData(grid, 1, 1, longText.c_str());
    SSSetCellTag(grid, 1, 1, longText.c_str());
    EXPECT_EQ(CUtils::GetCellText(grid, 1, 1).GetLength(), SS_READ_MAX);
    EXPECT_EQ(CUtils::GetCellTag(grid, 1, 1).GetLength(), SS_READ_MAX);

    // 254 characters of text, then white space: the read is trimmed to the text.
    const std::u16string exact = std::u16string(250, u'a') + u"  \t ";
    // 250 letters and four white-space characters make exactly 254, so the bound cuts nothing and
    // the trim alone brings the result to 250.
    SSSetCellTag(grid, 2, 1, exact.c_str());
    EXPECT_EQ(CUtils::GetCellTag(grid, 2, 1), CString(std::u16string(250, u'a').c_str()));

    SSSetCellTag(grid, 3, 1, u"P-0012  ");
    SSSetData(grid, 3, 1, u"shown");
    // Tag and text are stored side by side in one cell, and writing the text afterwards leaves the
    // tag as it was.
    EXPECT_EQ(CUtils::GetCellTag(grid, 3, 1), CString(u"P-0012"));
    EXPECT_EQ(CUtils::GetCellText(grid, 3, 1), CString(u"shown")) << "the tag is not the text";
    // A cell that was never given a tag reads as an empty string.
    EXPECT_EQ(CUtils::GetCellTag(grid, 3, 2), CString(u""));
}

TEST_F(GridHelpers, StandardLookShowsTheWholeTextOfACellThatDoesNotFit)
{
    using platform::kits::grid::GridOf;
    using platform::kits::grid::ShownTip;
    // Asks the grid anew on each call, so the same lambda serves both the check before the look
    // and the wait after it.
    const auto shown = [&] { return ShownTip(*GridOf(grid)); };
    SSSetData(grid, 2, 3, u"一个很长很长很长很长很长的品名");
    auto restOn = [&](long col, long row) {
        RECT rc{};
        EXPECT_TRUE(SSGetCellRect(grid, col, row, &rc));
        // The mouse message is sent straight to the grid with the middle of the cell in client
        // coordinates, so the real pointer doesn't have to move.
        SendMessageW(grid, WM_MOUSEMOVE, 0, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    };
    restOn(2, 3);
    Settle();
    EXPECT_EQ(shown(), u"") << "a bare grid has no tips";

    CUtils::SetGridStandardLook(grid, TRUE, FALSE);
    // The last reported position is already in cell (2, 3), so the pointer goes to a neighbour and
    // back to enter the cell anew under the new look.
    restOn(3, 3);
    restOn(2, 3);
    // The tip need not be there at once, so the test waits for it and stops if it never comes.
    ASSERT_TRUE(oxa::test::WaitFor([&] { return !shown().empty(); }));
    EXPECT_EQ(shown(), u"一个很长很长很长很长很长的品名");
}

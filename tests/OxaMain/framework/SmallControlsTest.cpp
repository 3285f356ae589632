// The small skinned controls: the splitter bar's drag with its track lines and
// notification and the pane helpers, the skinned static's painting, the
// colour button with its palette (cells, colours, placement, when a release
// picks), and the balloon tip pointing at a control.
#include "GuiWait.h"
#include "HostAccess.h"

#include "framework/ColorPalette.h"
#include "framework/ColorPicker.h"
#include "framework/ControlTip.h"
#include "framework/SkinStatic.h"
#include "framework/SplitterControl.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <vector>

using oxa::test::Settle;
using oxa::test::WaitFor;

namespace {

// One message a test parent heard. The values are copied out during the call, because the
// structure behind lParam belongs to the sender and need not outlive the message. delta is only
// meaningful for a splitter move and is 0 for everything else.
struct Note {
    UINT msg;
    WPARAM wParam;
    HWND from;
    int code;
    int delta;
};
// Global because a window procedure is a plain function with no fixture to reach. SetUp empties
// it, so each test counts from zero.
std::vector<Note> g_heard;

// Records WM_NOTIFY and WM_COMMAND for Heard() and Commands(). Returning 0 without calling
// DefWindowProcW ends the message here.
LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Only the kSplitterMoved code promises that the header is the start of a SplitterNotify.
        // Reading delta for another notification would read past what its sender supplied, so the
        // code is checked before the second cast.
        const int delta = header->code == static_cast<int>(kSplitterMoved)
                              ? reinterpret_cast<const SplitterNotify*>(lParam)->delta
                              : 0;
        g_heard.push_back({msg, wParam, header->hwndFrom, header->code, delta});
        return 0;
    }
    if (msg == WM_COMMAND) {
        // For a command the control's handle is lParam and its notification code the high word of
        // wParam. The id stays in the low word of the stored wParam, where the tests read it with
        // LOWORD.
        g_heard.push_back({msg, wParam, reinterpret_cast<HWND>(lParam), HIWORD(wParam), 0});
        return 0;
    }
    // A known white ground is what the pixel checks on the parent count on, such as the 255, 255,
    // 255 beside the track lines. Returning 1 says that the background is done.
    if (msg == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

// Qt keeps a pixel as 0xAARRGGBB and a COLORREF is 0x00BBGGRR, so the channels are moved one by
// one. For example 0xFF000033 becomes 0x00330000, which is RGB(0, 0, 51). Alpha is dropped.
COLORREF Rgb(QRgb p)
{
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Holds the windows and controls a test makes and takes them down in a fixed order. Parent() and
// Child() put plain windows in the windows list; a control under test goes into controls or is
// destroyed by the test itself.
class SmallControls : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The function-local static registers the class once per process. A second RegisterClassW
        // with the same name would fail, so later tests reuse the stored result.
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = u"SmallControlsParent";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        g_heard.clear();
    }
    void TearDown() override
    {
        // Controls go first, while their parent windows still exist. The plain windows are
        // destroyed next, with IsWindow checked because a parent takes its children along and a
        // test may have destroyed a parent already. The wrapper objects are deleted in a loop of
        // their own, once no window is left that refers to them.
        controls.clear();
        for (CWnd* w : windows)
            if (::IsWindow(w->m_hWnd))
                w->DestroyWindow();
        for (CWnd* w : windows)
            delete w;
        Settle();
    }
    CWnd* Parent(int x, int y, int w, int h)
    {
        HWND hwnd = CreateWindowExW(0, u"SmallControlsParent", u"", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr,
                                    nullptr, nullptr);
        auto* wnd = new CWnd;
        wnd->Attach(hwnd);
        windows.push_back(wnd);
        Settle();
        return wnd;
    }
    CWnd* Child(CWnd* parent, int x, int y, int w, int h, int id = 0)
    {
        auto* wnd = new CWnd;
        wnd->Attach(CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, x, y, w, h, parent->m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr));
        // Children go to the front and parents to the back, so TearDown destroys a child before
        // the parent it lies in.
        windows.insert(windows.begin(), wnd);
        return wnd;
    }
    // The window's rectangle in its parent's client coordinates, the same ones CRect arguments to
    // Create use. The window must have a parent, since GetParent() is used unchecked.
    static CRect InParent(CWnd* w)
    {
        CRect r;
        w->GetWindowRect(&r);
        w->GetParent()->ScreenToClient(&r);
        return r;
    }
    // The pointers lead into g_heard itself. Another recorded message or a clear() can leave them
    // dangling, so call this again after either, as the splitter drag test does before its second
    // check.
    std::vector<const Note*> Heard(UINT msg) const
    {
        std::vector<const Note*> out;
        for (const Note& h : g_heard)
            if (h.msg == msg)
                out.push_back(&h);
        return out;
    }
    // Renders the widget behind the window, children included, and reads one pixel. That is why a
    // bar can be seen through its parent's handle. Without a widget the result is CLR_INVALID,
    // which equals no RGB value, so a comparison with a real colour fails instead of crashing.
    static COLORREF Shown(HWND hwnd, int x, int y)
    {
        QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
        return widget ? Rgb(widget->grab().toImage().pixel(x, y)) : CLR_INVALID;
    }

    // Each picker gets a parent of its own, with the button 10 pixels in from its corner. The
    // picker belongs to controls, so callers must not delete it.
    CColorPicker* MakePicker(int x, int y)
    {
        CWnd* parent = Parent(x, y, 80, 40);
        auto* picker = new CColorPicker;
        controls.emplace_back(picker);
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer cannot do.
        EXPECT_TRUE(picker->Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 30), parent, 1711));
        Settle();
        return picker;
    }
    // Sends only the press of the opening click. The button's release is left to the test, since
    // where it arrives matters to the palette. Returns null when no palette opened.
    static HWND Open(CColorPicker* picker)
    {
        picker->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
        Settle();
        HWND palette = picker->GetPaletteWindow();
        // Paints the palette now instead of at the next paint message. The tests expect the
        // current colour to come from the palette's pixels, so these must be drawn before the
        // first mouse move.
        if (palette)
            ::UpdateWindow(palette);
        return palette;
    }
    // In the palette, client coordinates.
    static void Press(HWND palette, int x, int y) { ::SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
    static void Move(HWND palette, int x, int y) { ::SendMessageW(palette, WM_MOUSEMOVE, MK_LBUTTON, At(x, y)); }
    static void Up(HWND palette, int x, int y) { ::SendMessageW(palette, WM_LBUTTONUP, 0, At(x, y)); }
    size_t Commands() const { return Heard(WM_COMMAND).size(); }

    std::vector<std::unique_ptr<CWnd>> controls; // made by the tests, gone before the parents
    std::vector<CWnd*> windows;
};

} // namespace

TEST_F(SmallControls, SplitterShapeFollowsTheRectangle)
{
    CWnd* parent = Parent(20, 20, 300, 300);
    struct Case {
        CRect rect;
        int orientation;
        CRect placed;
    };
    // Left and top stay, the long side stays, and the thickness becomes 5: 10 to 20 across turns
    // into 10 to 15, and 50 to 60 down into 50 to 55. The square has no long side, so there the
    // orientation alone decides which side shrinks.
    const Case cases[] = {
        {CRect(10, 10, 20, 200), CSplitterControl::kVertical, CRect(10, 10, 15, 200)},
        {CRect(10, 50, 250, 60), CSplitterControl::kHorizontal, CRect(10, 50, 250, 55)},
        {CRect(10, 10, 60, 60), CSplitterControl::kHorizontal, CRect(10, 10, 60, 15)},
    };
    for (const Case& c : cases) {
        auto bar = std::make_unique<CSplitterControl>();
        ASSERT_TRUE(bar->CreateBar(WS_CHILD | WS_VISIBLE, c.rect, parent, 2555));
        EXPECT_EQ(bar->SetOrientation(c.orientation), c.orientation);
        EXPECT_EQ(InParent(bar.get()), c.placed);
        EXPECT_EQ(bar->GetStyle() & SS_NOTIFY, static_cast<DWORD>(SS_NOTIFY));
        bar->DestroyWindow();
    }
}

TEST_F(SmallControls, SplitterWithoutARangeStaysAndReportsNoMove)
{
    CWnd* parent = Parent(20, 20, 300, 300);
    auto* bar = new CSplitterControl;
    controls.emplace_back(bar);
    ASSERT_TRUE(bar->CreateBar(WS_CHILD | WS_VISIBLE, CRect(10, 100, 290, 105), parent, 2555));
    const CRect before = InParent(bar);
    // SetDragRange is not called here. The drag asks for 38 pixels down, yet the bar stays, and
    // the release still sends one notification, with delta 0. A parent must therefore be ready for
    // a move of nothing.
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 2));
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(50, 40));
    bar->SendMessage(WM_LBUTTONUP, 0, At(50, 40));
    EXPECT_EQ(InParent(bar), before);
    const auto notes = Heard(WM_NOTIFY);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->delta, 0);
    EXPECT_EQ(notes[0]->code, static_cast<int>(kSplitterMoved));
}

TEST_F(SmallControls, SplitterDragShowsTrackLinesMovesTheBarAndNotifiesTheDelta)
{
    CWnd* parent = Parent(20, 20, 300, 300);
    auto* bar = new CSplitterControl;
    controls.emplace_back(bar);
    ASSERT_TRUE(bar->CreateBar(WS_CHILD | WS_VISIBLE, CRect(10, 100, 290, 120), parent, 2555));
    // Setting the orientation narrows the 20 pixel rectangle to 100 to 105, which puts the centre
    // line at 102.
    bar->SetOrientation(CSplitterControl::kHorizontal);
    // The range limits the centre line, in the parent's client coordinates, not the bar's top
    // edge.
    bar->SetDragRange(50, 160);
    Settle();
    // The centre line is y = 102; the lines lie at 101 and 103 while pressed.
    const COLORREF barRow = Shown(parent->m_hWnd, 150, 101);
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 2));
    Settle();
    EXPECT_TRUE(bar->IsDragging());
    EXPECT_NE(Shown(parent->m_hWnd, 150, 101), barRow) << "a track line over the bar";
    // Down by 30: client y 32 of the bar is parent y 132.
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(50, 32));
    Settle();
    // NOTXOR gives NOT(ground XOR pen). Over white a pen of 0xC8 shows as itself: 0xFF XOR 0xC8 is
    // 0x37, and its inverse is 0xC8. Drawn a second time, 0xC8 XOR 0xC8 is 0, whose inverse is
    // 0xFF, so the white comes back.
    EXPECT_EQ(Shown(parent->m_hWnd, 150, 131), RGB(0xC8, 0xC8, 0xC8)) << "moved with the mouse: white mixed by NOTXOR";
    EXPECT_EQ(Shown(parent->m_hWnd, 150, 101), barRow) << "gone from where it was";
    EXPECT_EQ(Shown(parent->m_hWnd, 150, 140), RGB(255, 255, 255));
    bar->SendMessage(WM_LBUTTONUP, 0, At(50, 32));
    Settle();
    EXPECT_FALSE(bar->IsDragging());
    // The bar now lies under the old line: it shows its own pixels.
    for (int row : {1, 3}) {
        // Column 140 of the bar is column 150 of the parent, the one sampled above, and rows 1 and
        // 3 are the parent's rows 131 and 133, where the lines last lay. The rendered picture has
        // to match what the bar's own device context holds.
        CClientDC own(bar);
        EXPECT_EQ(Shown(bar->m_hWnd, 140, row), own.GetPixel(140, row)) << "the lines are gone";
    }
    EXPECT_EQ(InParent(bar), CRect(10, 130, 290, 135));
    auto notes = Heard(WM_NOTIFY);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->wParam, 2555u);
    EXPECT_EQ(notes[0]->from, bar->m_hWnd);
    // The centre went from 102 to 132, so the delta is 30 and the 5 pixel bar starts at 130.
    EXPECT_EQ(notes[0]->delta, 30);

    // Beyond the range the bar stops at its end: from centre 132 to 160.
    g_heard.clear();
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(50, 2));
    // With the bar's top at 130, client y 200 is parent y 330, far past the limit. The delta
    // reports the 28 pixels really moved, not the 198 the mouse travelled, and the top ends at 160
    // - 2 = 158.
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(50, 200));
    bar->SendMessage(WM_LBUTTONUP, 0, At(50, 200));
    notes = Heard(WM_NOTIFY);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->delta, 28);
    EXPECT_EQ(InParent(bar).top, 158);
}

TEST_F(SmallControls, PaneHelpersMoveAndResizeWithinTheParent)
{
    CWnd* parent = Parent(20, 20, 300, 300);
    struct Case {
        const char* name;
        int mode; // 0: MoveWindowBy
        int dx, dy;
        CRect expected;
    };
    // Every pane starts at 10, 20, 110, 70. Mode 3 adds dy to the bottom edge: 70 + 12 = 82. Mode
    // 4 subtracts it from the top edge: 20 - 8 = 12, and with -8 it is 28. The opposite edge stays
    // put, and an unknown mode changes nothing.
    const Case cases[] = {
        {"move", 0, 0, 15, CRect(10, 35, 110, 85)},
        {"move sideways", 0, 7, -5, CRect(17, 15, 117, 65)},
        {"bottom down", 3, 0, 12, CRect(10, 20, 110, 82)},
        {"top up", 4, 0, 8, CRect(10, 12, 110, 70)},
        {"top down by a negated delta", 4, 0, -8, CRect(10, 28, 110, 70)},
        {"unknown mode", 5, 0, 8, CRect(10, 20, 110, 70)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd* pane = Child(parent, 10, 20, 100, 50);
        if (c.mode == 0)
            CSplitterControl::MoveWindowBy(pane, c.dx, c.dy);
        else
            CSplitterControl::ResizeHeight(pane, c.dy, c.mode);
        EXPECT_EQ(InParent(pane), c.expected);
    }
    // A window without a parent is left alone.
    CRect top;
    parent->GetWindowRect(&top);
    // The parent is a popup without a parent of its own. Both helpers get it, and MoveWindowBy
    // also has to accept a null pointer.
    CSplitterControl::MoveWindowBy(parent, 5, 5);
    CSplitterControl::ResizeHeight(parent, 5, 3);
    CSplitterControl::MoveWindowBy(nullptr, 5, 5);
    CRect after;
    parent->GetWindowRect(&after);
    EXPECT_EQ(after, top);
}

TEST_F(SmallControls, SkinStaticPaintsItsBackgroundAndAlignsItsText)
{
    CWnd* parent = Parent(20, 20, 300, 200);
    struct Case {
        const char* name;
        DWORD style;
        const char16_t* text;
    };
    const Case cases[] = {{"empty", SS_LEFT, u""},
                          {"left", SS_LEFT, u"价格"},
                          {"centre", SS_CENTER, u"价格"},
                          {"right", SS_RIGHT, u"价格"}};
    const COLORREF back = ::GetSysColor(COLOR_WINDOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = std::make_unique<CSkinStatic>();
        ASSERT_TRUE(label->Create(c.text, WS_CHILD | WS_VISIBLE | c.style, CRect(10, 10, 130, 34), parent, 1710));
        label->SetTextColor(RGB(0xC0, 0, 0));
        // Invalidate marks the label and UpdateWindow paints it before returning, so the pixels
        // read below already carry the text colour just set.
        label->Invalidate(FALSE);
        label->UpdateWindow();
        // The columns that hold ink.
        int first = -1;
        int last = -1;
        CClientDC dc(label.get());
        // Columns are the outer loop, so the first inked pixel found gives the leftmost column and
        // the last one found the rightmost. Ink is any pixel that differs from the window colour.
        // If none does, both stay at -1.
        for (int x = 0; x < 120; ++x)
            for (int y = 0; y < 24; ++y)
                if (dc.GetPixel(x, y) != back) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        if (c.text[0] == 0) {
            EXPECT_EQ(first, -1) << "only the background";
        } else {
            ASSERT_GE(first, 0);
            const int leftGap = first;
            // The label is 120 wide, so its last column is 119. Ink from 45 to 73 would leave gaps
            // of 45 and 46, which passes as centred.
            const int rightGap = 119 - last;
            // SS_LEFT is 0, so it can only be recognised by comparing the whole style; a bit test
            // would never match.
            if (c.style == SS_LEFT)
                EXPECT_LT(leftGap, 3);
            else if (c.style == SS_RIGHT)
                EXPECT_LT(rightGap, 3);
            else
                EXPECT_LE(std::abs(leftGap - rightGap), 3);
        }
        label->DestroyWindow();
    }
}

TEST_F(SmallControls, SkinStaticShowsNewTextAtOnce)
{
    CWnd* parent = Parent(20, 20, 300, 200);
    auto* label = new CSkinStatic;
    controls.emplace_back(label);
    ASSERT_TRUE(label->Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 130, 34), parent, 1626));
    label->UpdateWindow();
    CClientDC dc(label);
    const COLORREF back = ::GetSysColor(COLOR_WINDOW);
    // The text is left aligned, so looking at the left half of the label is enough. The lambda
    // reads the device context afresh at each call, before and after the text is set.
    auto inked = [&] {
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 24; ++y)
                if (dc.GetPixel(x, y) != back)
                    return true;
        return false;
    };
    EXPECT_FALSE(inked());
    label->SetWindowText(u"￥12.50");
    CString text;
    label->GetWindowText(text);
    EXPECT_EQ(text, CString(u"￥12.50"));
    // No Invalidate comes before this. UpdateWindow paints only what is already marked, so setting
    // the text must itself have marked the label.
    label->UpdateWindow();
    EXPECT_TRUE(inked());
}

TEST_F(SmallControls, PaletteCellsAreTheGreyColumnAndTheColourCube)
{
    std::set<COLORREF> colours;
    // The grid has 19 columns and 12 rows, 228 cells: 12 greys in column 0 and 216 colours beside
    // them. With white and black shared, 228 - 2 = 226 different values remain.
    for (int cell = 0; cell < ColorPaletteLayout::kColumns * ColorPaletteLayout::kCellRows; ++cell)
        colours.insert(ColorPaletteLayout::CellColour(cell));
    // The grey column's white and black come again among the 216 colours.
    EXPECT_EQ(colours.size(), 226u);
    struct Case {
        int cell;
        COLORREF colour;
    };
    // The number is row * 19 + column. The cube cells listed fit steps of 51: blue follows the row
    // modulo 6, green the column within a group of six, and red the group, with three more steps
    // in the lower six rows. Cell 113 is row 5, column 18: red 2, green 5 and blue 5 steps, so
    // 102, 255, 255.
    const Case cases[] = {{0, RGB(255, 255, 255)},   {19, RGB(232, 232, 232)},
                          {190, RGB(23, 23, 23)},    {209, RGB(0, 0, 0)},
                          {1, RGB(0, 0, 0)},         {20, RGB(0, 0, 51)},
                          {2, RGB(0, 51, 0)},        {115, RGB(153, 0, 0)},
                          {227, RGB(255, 255, 255)}, {18 + 19 * 5, RGB(102, 255, 255)}};
    for (const Case& c : cases)
        EXPECT_EQ(ColorPaletteLayout::CellColour(c.cell), c.colour) << "cell " << c.cell;
}

TEST_F(SmallControls, PalettePointsOnGridLinesSelectNoCell)
{
    struct Case {
        int x, y, cell;
    };
    // Cells repeat every 10 pixels and multiples of 10 are grid lines. Point 11, 11 is column 1,
    // row 1, so 19 + 1 = 20; point 185, 115 is column 18, row 11, so 11 * 19 + 18 = 227. Points
    // left of the grid or below its twelfth row give -1 as well.
    const Case cases[] = {{5, 5, 0},   {15, 5, 1}, {5, 15, 19}, {185, 115, 227}, {10, 5, -1}, {20, 5, -1},
                          {5, 10, -1}, {0, 5, -1}, {5, 0, -1},  {15, 125, -1},   {-1, 5, -1}, {11, 11, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(ColorPaletteLayout::CellAt(c.x, c.y), c.cell) << c.x << ", " << c.y;
}

TEST_F(SmallControls, SetColorPostsAClickAndChoosingTheSameColourDoesNot)
{
    CColorPicker* picker = MakePicker(100, 100);
    EXPECT_EQ(picker->GetColor(), ::GetSysColor(COLOR_BTNFACE));
    picker->SetColor(RGB(0, 0, 51));
    // The click is posted, not sent, so it arrives only once messages are pumped.
    ASSERT_TRUE(WaitFor([&] { return Commands() == 1; }));
    const auto* click = Heard(WM_COMMAND)[0];
    EXPECT_EQ(LOWORD(click->wParam), 1711);
    EXPECT_EQ(click->code, BN_CLICKED);
    EXPECT_EQ(click->from, picker->m_hWnd);

    // Pick the cell that holds the colour already: the palette closes, nothing is posted.
    HWND palette = Open(picker);
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(picker->IsPaletteOpen());
    // Point 15, 15 lies in cell 20, whose colour is the 0, 0, 51 set above.
    Press(palette, 15, 15);
    Move(palette, 15, 15);
    Up(palette, 15, 15);
    ASSERT_TRUE(WaitFor([&] { return !picker->IsPaletteOpen(); }));
    // Gives a command posted by mistake the time to arrive. Without this the count below could
    // pass too early.
    Settle();
    EXPECT_EQ(picker->GetColor(), RGB(0, 0, 51));
    EXPECT_EQ(Commands(), 1u);
    EXPECT_FALSE(::IsWindow(palette));
}

TEST_F(SmallControls, AClickInThePaletteChoosesTheCellUnderTheMouse)
{
    CColorPicker* picker = MakePicker(100, 100);
    HWND palette = Open(picker);
    ASSERT_NE(palette, nullptr);
    // The release of the opening click arrives in palette coordinates: the palette stays.
    Up(palette, 5, 5);
    Settle();
    EXPECT_TRUE(picker->IsPaletteOpen());
    // Column 2 of row 0, since 25 lies between the grid lines at 20 and 30.
    Move(palette, 25, 5); // cell 2
    EXPECT_EQ(GetColorPaletteView().highlighted, 2);
    EXPECT_EQ(GetColorPaletteView().current, RGB(0, 51, 0)) << "read from the palette's pixels";
    // A release picks only after a press inside the palette. The lone release above left it open;
    // this pair closes it and posts the click.
    Press(palette, 25, 5);
    Up(palette, 25, 5);
    ASSERT_TRUE(WaitFor([&] { return Commands() == 1; }));
    EXPECT_EQ(picker->GetColor(), RGB(0, 51, 0));
    EXPECT_FALSE(picker->IsPaletteOpen());

    // Opened again, it shows the cell highlighted last until the mouse moves.
    palette = Open(picker);
    ASSERT_NE(palette, nullptr);
    // The highlight outlives the palette window, while the starting colour is taken from the
    // picker at each opening.
    EXPECT_EQ(GetColorPaletteView().highlighted, 2);
    EXPECT_EQ(GetColorPaletteView().starting, RGB(0, 51, 0));
    // This picks the colour the picker already has, so no command will come and the test waits for
    // the closing instead.
    Press(palette, 25, 5);
    Up(palette, 25, 5);
    ASSERT_TRUE(WaitFor([&] { return !picker->IsPaletteOpen(); }));
}

TEST_F(SmallControls, LeavingThePaletteRestoresTheStartingColour)
{
    CColorPicker* picker = MakePicker(100, 100);
    picker->SetColor(RGB(255, 255, 255));
    ASSERT_TRUE(WaitFor([&] { return Commands() == 1; }));
    HWND palette = Open(picker);
    ASSERT_NE(palette, nullptr);
    Press(palette, 25, 5);
    // The highlight can still be cell 2 from an earlier palette. Passing over cell 1 makes the
    // return to cell 2 a real change of cell.
    Move(palette, 15, 5);
    Move(palette, 25, 5);
    EXPECT_EQ(GetColorPaletteView().current, RGB(0, 51, 0));
    Move(palette, 25, 300); // below the palette
    EXPECT_EQ(GetColorPaletteView().current, RGB(255, 255, 255));
    // A release outside still closes the palette, and the colour in force by then is the starting
    // one.
    Up(palette, 25, 300);
    ASSERT_TRUE(WaitFor([&] { return !picker->IsPaletteOpen(); }));
    Settle();
    EXPECT_EQ(picker->GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(Commands(), 1u) << "the starting colour posts nothing";
}

TEST_F(SmallControls, ThePaletteStaysOnTheScreenNearItsEdges)
{
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* name;
        int x, y;
    };
    // The button starts 10 pixels inside its parent, so at the right edge it is 65 pixels from the
    // end of the screen. The palette's columns alone reach past 185 pixels, so it cannot simply
    // open rightwards from there.
    const Case cases[] = {{"middle", 100, 100},
                          {"right edge", screenWidth - 75, 100},
                          {"bottom edge", 100, screenHeight - 45},
                          {"bottom right", screenWidth - 75, screenHeight - 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColorPicker* picker = MakePicker(c.x, c.y);
        HWND palette = Open(picker);
        ASSERT_NE(palette, nullptr);
        RECT shown;
        ::GetWindowRect(palette, &shown);
        EXPECT_EQ(shown.right - shown.left, ColorPaletteLayout::kWidth);
        EXPECT_EQ(shown.bottom - shown.top, ColorPaletteLayout::kHeight);
        EXPECT_GE(shown.left, 0);
        EXPECT_GE(shown.top, 0);
        EXPECT_LE(shown.right, screenWidth);
        EXPECT_LE(shown.bottom, screenHeight);
        // Each palette must be closed before the next case, because no second one opens while one
        // is up.
        Press(palette, 5, 5);
        Up(palette, 5, 5);
        ASSERT_TRUE(WaitFor([&] { return !picker->IsPaletteOpen(); }));
    }
}

TEST_F(SmallControls, PaletteAndButtonShowTheirColours)
{
    CColorPicker* picker = MakePicker(100, 100);
    picker->SetColor(RGB(0, 51, 0));
    Settle();
    const HWND button = picker->m_hWnd;
    EXPECT_EQ(Shown(button, 20, 10), RGB(0, 51, 0)) << "the swatch";
    EXPECT_EQ(Shown(button, 0, 0), RGB(255, 255, 255)) << "the raised border";

    HWND palette = Open(picker);
    ASSERT_NE(palette, nullptr);
    // The cell is number 137, with colour 153, 153, 51. Highlighting it is what fills the preview
    // swatch checked below.
    Move(palette, 45, 75); // cell 7 * 19 + 4
    ::UpdateWindow(palette);
    QWidget* widget = platform::ui::WidgetOfWindow(palette);
    ASSERT_NE(widget, nullptr);
    const QImage shot = widget->grab().toImage();
    for (int cell = 0; cell < ColorPaletteLayout::kColumns * ColorPaletteLayout::kCellRows; ++cell) {
        // An offset of 4 lands well inside the 10 pixel cell, clear of the grid lines and of the
        // highlight's edge.
        const int x = 10 * (cell % ColorPaletteLayout::kColumns) + 4;
        const int y = 10 * (cell / ColorPaletteLayout::kColumns) + 4;
        ASSERT_EQ(Rgb(shot.pixel(x, y)), ColorPaletteLayout::CellColour(cell)) << "cell " << cell;
    }
    EXPECT_EQ(Rgb(shot.pixel(9, 50)), RGB(0, 0, 0)) << "a grid line";
    EXPECT_EQ(Rgb(shot.pixel(20, 130)), ColorPaletteLayout::CellColour(7 * 19 + 4)) << "the preview swatch";
    EXPECT_EQ(Rgb(shot.pixel(170, 147)), RGB(192, 192, 192)) << "the grey strip";
    // QImage::save does not create directories, so the folder has to exist first.
    QDir().mkpath(QString::fromUtf8(OXA_SHOTS_DIR));
    EXPECT_TRUE(shot.save(QString::fromUtf8(OXA_SHOTS_DIR "/color-palette.png")));
    Press(palette, 45, 75);
    Up(palette, 45, 75);
    ASSERT_TRUE(WaitFor([&] { return !picker->IsPaletteOpen(); }));
}

TEST_F(SmallControls, APaletteThatWentWithItsOwnerLeavesTheNextOneUsable)
{
    CColorPicker* first = MakePicker(100, 100);
    ASSERT_NE(Open(first), nullptr);
    // This takes the button's window down too. The picker object stays in controls and the
    // parent's wrapper in windows, and TearDown copes with both having lost their windows.
    first->GetParent()->DestroyWindow(); // the dialog closes while its palette is open
    Settle();
    CColorPicker* second = MakePicker(300, 100);
    HWND palette = Open(second);
    ASSERT_NE(palette, nullptr) << "the class left registered is taken over";
    Press(palette, 25, 5);
    Up(palette, 25, 5);
    ASSERT_TRUE(WaitFor([&] { return !second->IsPaletteOpen(); }));

    // While one palette is open no second one opens.
    CColorPicker* third = MakePicker(500, 100);
    palette = Open(second);
    ASSERT_NE(palette, nullptr);
    // The refusal leaves the open palette usable: the click that follows still reaches it and
    // closes it for its own picker.
    EXPECT_EQ(Open(third), nullptr);
    EXPECT_FALSE(third->IsPaletteOpen());
    Press(palette, 25, 5);
    Up(palette, 25, 5);
    ASSERT_TRUE(WaitFor([&] { return !second->IsPaletteOpen(); }));
}

TEST_F(SmallControls, AControlTipStandsAtTheControlsCornerMovedByItsOffset)
{
    CWnd* parent = Parent(200, 150, 300, 200);
    CWnd* edit = Child(parent, 40, 30, 100, 20);
    CPPToolTip tip;
    // Before the tip has its window nothing is shown and nothing fails.
    ShowTipAtControl(tip, edit, TipCorner::TopLeft, CPoint(5, 5), u"早了");
    EXPECT_TRUE(tip.GetShownText().IsEmpty());
    ASSERT_TRUE(tip.Create(parent));
    // Nor without the control, or for a control whose window is not made.
    CWnd unmade;
    ShowTipAtControl(tip, nullptr, TipCorner::TopLeft, CPoint(5, 5), u"没有控件");
    ShowTipAtControl(tip, &unmade, TipCorner::BottomLeft, CPoint(10, -10), u"没有窗口");
    EXPECT_TRUE(tip.GetShownText().IsEmpty());

    CRect control;
    edit->GetWindowRect(&control);
    const struct {
        TipCorner corner;
        CPoint offset;
        CPoint expected;
    } cases[] = {
        {TipCorner::TopLeft, CPoint(5, 5), CPoint(control.left + 5, control.top + 5)},
        {TipCorner::TopLeft, CPoint(10, 5), CPoint(control.left + 10, control.top + 5)},
        {TipCorner::BottomLeft, CPoint(10, -10), CPoint(control.left + 10, control.bottom - 10)},
    };
    for (const auto& c : cases) {
        // Packs the offset into one number for the failure message: 505, 1005 and 990 for the
        // three cases.
        SCOPED_TRACE(c.offset.x * 100 + c.offset.y);
        ShowTipAtControl(tip, edit, c.corner, c.offset, u"请输入账号！");
        EXPECT_EQ(tip.GetShownText(), u"请输入账号！");
        CRect shown;
        tip.GetWindowRect(&shown);
        EXPECT_EQ(shown.TopLeft(), c.expected);
    }
    // The tip is a local object and is gone before TearDown destroys the parent, so its window is
    // taken down here.
    tip.DestroyWindow();
}

// The icon panel: the grid it lays out for its size, which presses and
// releases make a click, manage mode with its marks, and the items it keeps.
#include "ButtonTestSupport.h"

#include <Widgetry/CoreListPanel.h>

#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace buttontest;

namespace {

constexpr COLORREF kIconColor = RGB(30, 140, 220);
constexpr int kPitch = 101; // tile 96 + gap 5

struct Posted {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// The host screen: records the panel's notifications.
class Host : public CWnd {
public:
    // A popup without a frame, large enough to hold the 600 x 400 panel of the rig.
    Host() { CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 50, 50, 700, 500, nullptr, nullptr); }
    std::vector<Posted> posted;
    int Count(UINT msg) const
    {
        int n = 0;
        for (const Posted& p : posted)
            n += p.msg == msg ? 1 : 0;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Both notifications stop here and are kept in order of arrival; everything else takes the
        // normal CWnd route.
        if (message == WM_CORELIST_CLICK || message == WM_CORELIST_RESIZED) {
            posted.push_back({message, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The using-declarations make inherited members public, so the tests can read the hover and press
// state and reach the tip.
class ProbePanel : public CCoreListPanel {
public:
    using CCoreListPanel::m_pHoverItem;
    using CCoreListPanel::m_pPressItem;
    using CCoreListPanel::m_ToolTip;
};

// The top-left corner of the n-th tile (1-based) of a five-column grid.
CPoint Corner(int n)
{
    // Tile 7 gives column (6 % 5) = 1 and row 6 / 5 = 1, so its corner is (50 + 101, 30 + 101) =
    // (151, 131). Tile 16 starts row 4 at (50, 333).
    return CPoint(50 + ((n - 1) % 5) * kPitch, 30 + ((n - 1) / 5) * kPitch);
}

struct PanelRig {
    // Painting comes before any click because an item's rectangle is filled in when the item is
    // drawn. The pump and the clear then drop the notifications that creation caused, so each test
    // counts only its own.
    explicit PanelRig(int items = 0)
    {
        CursorAway();
        icon = files.Solid("icon.png", kIconColor, 48, 48);
        panel.Create(CRect(0, 0, 600, 400), &host, 12580);
        for (int i = 1; i <= items; ++i)
            panel.AddItem(CString(QString("应用%1").arg(i).toStdU16String().c_str()), u"code", icon, 0);
        Paint();
        Pump();
        host.posted.clear();
    }
    void Paint() { RepaintNow(panel.m_hWnd); }
    void Send(UINT msg, CPoint at)
    {
        ::SendMessageW(panel.m_hWnd, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(at.x, at.y));
    }
    // The panel posts its click notification instead of sending it, so the host has recorded it
    // only after the pump.
    void Click(CPoint press, CPoint release)
    {
        Send(WM_LBUTTONDOWN, press);
        Send(WM_LBUTTONUP, release);
        Pump();
    }
    void Click(CPoint at) { Click(at, at); }

    // Members are destroyed in reverse order: the panel goes first, while its parent and the
    // picture files still exist.
    Host host;
    PictureFiles files;
    CString icon;
    ProbePanel panel;
};

TEST(CoreListPanelTest, CreateMakesAVisibleChildWithItsText)
{
    PanelRig rig;
    CString text;
    rig.panel.GetWindowText(text);
    EXPECT_TRUE(text == u"CCoreListPanel_vantor");
    const DWORD style = rig.panel.GetStyle();
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    EXPECT_EQ(rig.panel.GetDlgCtrlID(), 12580);
}

// The counts that the panel must hold after being resized to cx by cy.
struct SizeCase {
    const char* name;
    int cx, cy;
    int columns, rows;
};

// Each case resizes the panel made at 600 x 400 (5 columns, 3 rows) and then the one before.
const SizeCase kSizeCases[] = {
    {"just one tile each way", 151, 131, 1, 1},
    {"just short of a second column", 251, 400, 1, 3},
    {"too small keeps what was there", 100, 100, 1, 3},
    {"wide", 1000, 160, 9, 1},
    {"back to 600 x 400", 600, 400, 5, 3},
};

// The expected counts fit (cx - 50) / 101 columns and (cy - 30) / 101 rows, rounded down: 1000 x
// 160 gives 950 / 101 = 9 and 130 / 101 = 1, while 251 wide gives 201 / 101 = 1. At 100 x 100 both
// come to 0 and the panel keeps its former 1 and 3, so the order of the cases matters.
TEST(CoreListPanelTest, EveryResizeCountsTheTilesAndTellsTheHost)
{
    PanelRig rig;
    EXPECT_EQ(rig.panel.m_nColumns, 5);
    EXPECT_EQ(rig.panel.m_nRows, 3);
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        rig.host.posted.clear();
        rig.panel.SetWindowPos(nullptr, 0, 0, c.cx, c.cy, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        EXPECT_EQ(rig.panel.m_nColumns, c.columns);
        EXPECT_EQ(rig.panel.m_nRows, c.rows);
        // Asserted, not just expected, because the next lines index the first entry.
        ASSERT_EQ(rig.host.Count(WM_CORELIST_RESIZED), 1);
        EXPECT_EQ(rig.host.posted[0].wParam, 0u);
        EXPECT_EQ(rig.host.posted[0].lParam, 0);
    }
}

// Positions count from 1, so 0, -1 and one past the end all give null. The refused duplicate
// leaves both the count and the first item's code as they were.
TEST(CoreListPanelTest, ItemsAreKeptByNameInTheirOrder)
{
    PanelRig rig;
    EXPECT_EQ(rig.panel.AddItem(u"收银", u"c1", u"\\a.png", 0), 1);
    EXPECT_EQ(rig.panel.AddItem(u"Stock", u"c2", u"\\b.png", CORELIST_HOT), 1);
    EXPECT_EQ(rig.panel.AddItem(u"收银", u"c3", u"\\c.png", 0), 0) << "a name that is there already";
    EXPECT_EQ(rig.panel.AddItem(u"stock", u"c4", u"\\d.png", 0), 1) << "letter case makes another name";
    EXPECT_EQ(rig.panel.GetItemCount(), 3);

    EXPECT_EQ(rig.panel.GetItem(0), nullptr);
    EXPECT_EQ(rig.panel.GetItem(-1), nullptr);
    EXPECT_EQ(rig.panel.GetItem(4), nullptr);
    const tagCORELISTITEM* first = rig.panel.GetItem(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(std::u16string(first->szCode) == u"c1") << "the first one added keeps its code";
    const tagCORELISTITEM* last = rig.panel.GetItem(3);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(std::u16string(last->szName) == u"stock");
    EXPECT_EQ(last->bMarked, 0);
    EXPECT_EQ(rig.panel.GetItem(2)->dwFlags, CORELIST_HOT);

    rig.panel.RemoveAllItem();
    EXPECT_EQ(rig.panel.GetItemCount(), 0);
    EXPECT_EQ(rig.panel.GetItem(1), nullptr);
}

// The name field holds 511 characters and a terminator, the path field 255 and a terminator.
TEST(CoreListPanelTest, LongTextsAreCutToTheirFields)
{
    PanelRig rig;
    const CString name(std::u16string(600, u'名').c_str());
    const CString path(std::u16string(300, u'p').c_str());
    ASSERT_EQ(rig.panel.AddItem(name, u"", path, 0), 1);
    const tagCORELISTITEM* item = rig.panel.GetItem(1);
    EXPECT_EQ(std::u16string(item->szName).size(), 511u);
    EXPECT_EQ(std::u16string(item->szIconPath).size(), 255u);
    // Names are compared after the cut: 601 characters shorten to the same 511 as before, so the
    // item is refused as a duplicate.
    EXPECT_EQ(rig.panel.AddItem(name + u"x", u"", u"", 0), 0) << "the same once cut";
}

// A 600 x 400 panel has 5 columns and 3 whole rows, so 15 tiles take clicks. The 16th starts at y
// = 333 and is drawn although it runs to 429, past the panel's lower edge; the 17th gets no
// rectangle at all.
TEST(CoreListPanelTest, TilesPastTheLastRowAreDrawnOnceButNeverClicked)
{
    PanelRig rig(17);
    const tagCORELISTITEM* sixteenth = rig.panel.GetItem(16);
    EXPECT_EQ(CRect(sixteenth->rcItem), CRect(50, 333, 146, 429)) << "row 4, column 1";
    EXPECT_EQ(CRect(rig.panel.GetItem(17)->rcItem), CRect()) << "the 17th is not painted";
    EXPECT_EQ(PixelAt(rig.panel.m_hWnd, Corner(1).x + 30, Corner(1).y + 20), kIconColor);

    // This point, (80, 363), is still inside the panel and on the drawn tile, so only the row
    // limit can turn the click down.
    rig.Click(Corner(16) + CPoint(30, 30));
    EXPECT_TRUE(rig.host.posted.empty());
    rig.Click(Corner(15) + CPoint(30, 30));
    ASSERT_EQ(rig.host.Count(WM_CORELIST_CLICK), 1);
    EXPECT_EQ(rig.host.posted[0].wParam, reinterpret_cast<WPARAM>(rig.panel.GetItem(15)));
}

struct ClickCase {
    const char* name;
    CPoint press;   // from the corner of tile 7 (row 2, column 2)
    CPoint release; // likewise
    bool clicks;
};

// The press must fall in the smaller hit rectangle, but the release may fall anywhere in the
// 96-pixel cell. So a release at (90, 90) clicks, while one at x = 100 lies in the 5-pixel gap
// before the next tile and does not.
const ClickCase kClickCases[] = {
    {"inside the hit rectangle", {30, 30}, {30, 30}, true},
    {"the hit rectangle's top left corner", {0, 0}, {0, 0}, true},
    {"pressed right of the hit rectangle (76 wide)", {80, 30}, {80, 30}, false},
    {"pressed below the hit rectangle", {30, 78}, {30, 78}, false},
    {"released in the cell outside the hit rectangle", {30, 30}, {90, 90}, true},
    {"released outside the cell", {30, 30}, {100, 30}, false},
    {"released on the next tile", {30, 30}, {kPitch + 30, 30}, false},
    {"pressed on the next tile, released here", {kPitch + 30, 30}, {30, 30}, false},
};

TEST(CoreListPanelTest, AClickIsAPressAndReleaseOnOneTile)
{
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so no press or hover state carries over from the one before.
        PanelRig rig(10);
        rig.Click(Corner(7) + c.press, Corner(7) + c.release);
        ASSERT_EQ(rig.host.Count(WM_CORELIST_CLICK), c.clicks ? 1 : 0);
        if (c.clicks) {
            EXPECT_EQ(rig.host.posted[0].wParam, reinterpret_cast<WPARAM>(rig.panel.GetItem(7)));
            EXPECT_EQ(rig.host.posted[0].lParam, 0);
        }
        EXPECT_EQ(rig.panel.m_pPressItem, nullptr) << "every release ends the press";
    }
}

TEST(CoreListPanelTest, ManageModeClicksTheMarksOfManageableTiles)
{
    PanelRig rig;
    rig.panel.AddItem(u"库存", u"", rig.icon, 0);
    rig.panel.AddItem(u"设置", u"", rig.icon, CORELIST_SYSTEM);
    // The argument 1 keeps the marks as they are. Entering also gives the ordinary tile the manage
    // flag, and that flag decides which part of the tile takes clicks.
    rig.panel.UserManagerApplicationEnter(1);
    rig.Paint();
    EXPECT_EQ(rig.panel.GetItem(1)->dwFlags, CORELIST_MANAGE);
    EXPECT_EQ(rig.panel.GetItem(1)->bMarked, 0) << "marks kept as they were";

    // The mark lies at the tile's top right: (R - 53, T - 8) to (R - 24, T + 21).
    const CPoint mark(96 - 30, 5);
    // Measured from the tile's corner, the mark runs from 96 - 53 = 43 to 96 - 24 = 72 across and
    // from -8 to 21 down, so (66, 5) lies inside it. The posted lParam is 1 for a click on the
    // mark and 0 for a click on the body.
    rig.Click(Corner(1) + mark);
    ASSERT_EQ(rig.host.Count(WM_CORELIST_CLICK), 1);
    EXPECT_EQ(rig.host.posted[0].wParam, reinterpret_cast<WPARAM>(rig.panel.GetItem(1)));
    EXPECT_EQ(rig.host.posted[0].lParam, 1);
    EXPECT_EQ(rig.panel.GetItem(1)->bMarked, 1) << "toggled after the post";
    rig.Click(Corner(1) + mark);
    EXPECT_EQ(rig.panel.GetItem(1)->bMarked, 0);

    rig.host.posted.clear();
    // (20, 40) is left of the mark and below it, so it hits the body alone.
    rig.Click(Corner(1) + CPoint(20, 40));
    EXPECT_TRUE(rig.host.posted.empty()) << "in manage mode the body takes no click";
    rig.Click(Corner(2) + mark);
    rig.Click(Corner(2) + CPoint(20, 40));
    EXPECT_TRUE(rig.host.posted.empty()) << "a system tile takes no click at all";
    EXPECT_EQ(rig.panel.GetItem(2)->bMarked, 0);

    // Leaving manage mode gives the body its clicks back, with lParam 0 again.
    rig.panel.UserManagerApplicationLeave();
    rig.Click(Corner(1) + CPoint(20, 40));
    ASSERT_EQ(rig.host.Count(WM_CORELIST_CLICK), 1);
    EXPECT_EQ(rig.host.posted[0].lParam, 0);
}

TEST(CoreListPanelTest, EnteringWithoutMarksKeptMarksEveryTileWithTheEmptyImage)
{
    PanelRig rig(3);
    // A point inside the 48 x 48 icon, whose solid colour tells whether the icon or another
    // picture was drawn.
    const CPoint iconPoint = Corner(2) + CPoint(30, 20);
    EXPECT_EQ(PixelAt(rig.panel.m_hWnd, iconPoint.x, iconPoint.y), kIconColor);

    // The argument 0 sets every mark instead of keeping them. Entering and leaving change only the
    // items' state; the pixels follow at the next paint, so each colour check needs Paint first.
    rig.panel.UserManagerApplicationEnter(0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(rig.panel.GetItem(i)->bMarked, 1);
        EXPECT_EQ(rig.panel.GetItem(i)->dwFlags, CORELIST_MANAGE);
    }
    EXPECT_EQ(PixelAt(rig.panel.m_hWnd, iconPoint.x, iconPoint.y), kIconColor) << "no repaint of its own";
    rig.Paint();
    EXPECT_NE(PixelAt(rig.panel.m_hWnd, iconPoint.x, iconPoint.y), kIconColor) << "the empty image instead";

    rig.panel.UserManagerApplicationLeave();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(rig.panel.GetItem(i)->bMarked, 0);
        EXPECT_EQ(rig.panel.GetItem(i)->dwFlags, 0u);
    }
    rig.Paint();
    EXPECT_EQ(PixelAt(rig.panel.m_hWnd, iconPoint.x, iconPoint.y), kIconColor);
}

// Posts a move as the mouse does (through the pre-translation that feeds the tip).
void MoveOver(PanelRig& rig, CPoint at)
{
    // The real cursor moves along with the message, so code that asks for the cursor position gets
    // the same point.
    CPoint screen = at;
    rig.panel.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageW(rig.panel.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    // A sent message would go straight to the window procedure; only one taken from the queue by
    // the pump passes through pre-translation.
    Pump();
}

// The tip shown once its delay ran out (the delay's timer fired at once).
CString TipAfterDelay(PanelRig& rig)
{
    ::SendMessageW(rig.panel.m_ToolTip.m_hWnd, WM_TIMER, 1, 0);
    return rig.panel.m_ToolTip.GetShownText();
}

TEST(CoreListPanelTest, HoverOverASystemTileInManageModeExplains)
{
    PanelRig rig;
    rig.panel.AddItem(u"库存", u"", rig.icon, 0);
    rig.panel.AddItem(u"设置", u"", rig.icon, CORELIST_SYSTEM);
    rig.panel.UserManagerApplicationEnter(1);
    rig.Paint();

    const CPoint system = Corner(2) + CPoint(30, 30);
    // The first move makes the tile the hover item. The second, one pixel further, reaches
    // pre-translation with that hover already set, and the tip is read after it.
    MoveOver(rig, system);
    EXPECT_EQ(rig.panel.m_pHoverItem, rig.panel.GetItem(2));
    MoveOver(rig, system + CPoint(1, 0));
    EXPECT_TRUE(TipAfterDelay(rig) == u"系统应用，不能管理！");

    MoveOver(rig, Corner(1) + CPoint(30, 30));
    EXPECT_EQ(rig.panel.m_pHoverItem, rig.panel.GetItem(1));
    MoveOver(rig, Corner(1) + CPoint(31, 30));
    EXPECT_TRUE(TipAfterDelay(rig).IsEmpty()) << "another tile takes the tip away";

    ::SendMessageW(rig.panel.m_hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(rig.panel.m_hWnd),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND)) << "the hand over a tile";

    // A press is left open on purpose: when the mouse leaves, both the hover and the press must
    // end.
    rig.Send(WM_LBUTTONDOWN, Corner(1) + CPoint(30, 30));
    ::SendMessageW(rig.panel.m_hWnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(rig.panel.m_pHoverItem, nullptr);
    EXPECT_EQ(rig.panel.m_pPressItem, nullptr);
    // Takes the cursor off the panel so that later tests do not start with it over a tile.
    CursorAway();
}

// With a width of 120 only 70 pixels remain after the left margin of 50, fewer than one pitch of
// 101, and no earlier count exists to be kept. The mouse messages at (60, 40) would land on tile
// 1, whose corner is (50, 30), if it were laid out.
TEST(CoreListPanelTest, NoWholeColumnLaysOutNoTile)
{
    // Declared before the panel so that the parent outlives its child.
    Host host;
    ProbePanel panel;
    panel.Create(CRect(0, 0, 120, 100), &host, 1);
    panel.AddItem(u"收银", u"", u"", 0);
    RepaintNow(panel.m_hWnd);
    EXPECT_EQ(panel.m_nColumns, 0);
    EXPECT_EQ(CRect(panel.GetItem(1)->rcItem), CRect());
    ::SendMessageW(panel.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(60, 40));
    ::SendMessageW(panel.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 40));
    ::SendMessageW(panel.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(60, 40));
    Pump();
    EXPECT_EQ(host.Count(WM_CORELIST_CLICK), 0);
}

} // namespace

// The layout and drawing of popup menus: measured owner-drawn items widened by
// the check mark, MF_MENUBREAK columns, the DC WM_DRAWITEM carries, the
// submenu arrow inside the owner's clip, and the menu's own background.
#include "MenuTestSupport.h"

using namespace menutest;

namespace {

// Checks the geometry and drawing of owner-drawn popup menus by looking at them while they are
// open. OwnerDrawnMenu gives each item its index as item data, and OwnerDraw uses that index to
// answer WM_MEASUREITEM and records what WM_DRAWITEM brings. The callback passed to Track finds
// the menu window by its class name, #32768, copies rectangles or pixels into locals and ends the
// menu with EndMenu. The expectations run after Track has returned.
constexpr int kCheck = 15; // SM_CXMENUCHECK
// The menu's border on each side, in pixels. The client area, and with it the first item, starts
// at (3, 3) in window coordinates.
constexpr int kFrame = 3;

struct Answer {
    UINT width;
    UINT height;
};

// Answers WM_MEASUREITEM from the item data (an index into the answers) and
// keeps every WM_DRAWITEM with the DC's clip box at the time.
struct OwnerDraw {
    std::vector<Answer> answers;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<RECT> clips;
    // Optional drawing by the owner. When it is empty, items are recorded but nothing is painted.
    std::function<void(const DRAWITEMSTRUCT&)> paint;

    void Attach(Probe& owner)
    {
        // The handler holds a pointer to this object, so it has to be detached from the probe
        // before the object goes away if the probe is still to be used.
        owner.handle = [this](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
            if (msg == WM_MEASUREITEM) {
                auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
                // at() throws if an item's data has no answer, so answers needs an entry for each
                // item that is measured.
                const Answer& a = answers.at(mi->itemData);
                mi->itemWidth = a.width;
                mi->itemHeight = a.height;
            } else if (msg == WM_DRAWITEM) {
                const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
                drawn.push_back(*di);
                RECT clip{};
                // Taken before paint runs, because paint may change the clip of the same DC.
                GetClipBox(di->hDC, &clip);
                clips.push_back(clip);
                if (paint)
                    paint(*di);
            } else {
                return false;
            }
            *result = TRUE;
            return true;
        };
    }
};

HMENU OwnerDrawnMenu(std::size_t count, const std::vector<std::size_t>& breaks = {})
{
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < count; ++i) {
        const bool brk = std::find(breaks.begin(), breaks.end(), i) != breaks.end();
        // With MF_OWNERDRAW the last argument is the item data and not a text. The ids start at
        // 100, so an id can't be mistaken for an index.
        AppendMenuW(menu, MF_OWNERDRAW | (brk ? MF_MENUBREAK : 0), 100 + i, reinterpret_cast<LPCWSTR>(i));
    }
    return menu;
}

void Fill(const DRAWITEMSTRUCT& di, const RECT& rc, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(di.hDC, &rc, brush);
    DeleteObject(brush);
}

} // namespace

TEST_F(PopupMenu, ItemsAreLaidOutInColumnsFromTheirMeasure)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::vector<std::size_t> breaks;
        // The sizes are the column widths and the tallest column, plus the frame on both sides. In
        // the second row the columns are 60 + 15 and 90 + 15 wide and 20 and 40 high, which gives
        // a window of 186 x 46 whose second column starts at x = 78.
        QSize window;
        std::vector<QPoint> origins; // each item's top-left, relative to the window
    };
    const Case cases[] = {
        {"one column: the widest answer, widened by the check mark",
         {{60, 20}, {90, 18}, {40, 22}},
         {},
         QSize(90 + kCheck + 2 * kFrame, 60 + 2 * kFrame),
         {{3, 3}, {3, 23}, {3, 41}}},
        {"a break starts a column beside the first",
         {{60, 20}, {90, 18}, {40, 22}},
         {1},
         QSize(60 + kCheck + 90 + kCheck + 2 * kFrame, 40 + 2 * kFrame),
         {{3, 3}, {3 + 60 + kCheck, 3}, {3 + 60 + kCheck, 21}}},
        {"a vertical title: as wide as its answer plus the check mark, no height, items beside it",
         {{static_cast<UINT>(20 - kCheck), 0}, {70, 20}, {70, 20}},
         {1},
         QSize(20 + 70 + kCheck + 2 * kFrame, 40 + 2 * kFrame),
         {{3, 3}, {23, 3}, {23, 23}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerDraw draw;
        draw.answers = c.answers;
        draw.Attach(owner);
        HMENU menu = OwnerDrawnMenu(c.answers.size(), c.breaks);
        RECT window{};
        std::vector<RECT> items(c.answers.size());
        Track(menu, TPM_RETURNCMD, [&] {
            // Window and item rectangles are both in screen coordinates, so the wanted origins
            // come from subtracting the window's corner. Both must be read before EndMenu closes
            // the menu.
            GetWindowRect(FindWindowW(u"#32768", nullptr), &window);
            for (std::size_t i = 0; i < items.size(); ++i)
                GetMenuItemRect(Owner(), menu, static_cast<UINT>(i), &items[i]);
            EndMenu();
        });
        EXPECT_EQ(QSize(window.right - window.left, window.bottom - window.top), c.window);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(QPoint(items[i].left - window.left, items[i].top - window.top), c.origins[i]) << "item " << i;
        // Detached here because draw ends with this round of the loop, while owner stays.
        owner.handle = nullptr;
        DestroyMenu(menu);
    }
}

TEST_F(PopupMenu, DrawItemCarriesTheMenuTheStatesAndADcClippedToTheClientArea)
{
    OwnerDraw draw;
    draw.answers = {{static_cast<UINT>(20 - kCheck), 0}, {70, 20}, {70, 20}, {70, 20}};
    // The title (item 0, no height) paints the whole strip, as a vertical title does.
    draw.paint = [](const DRAWITEMSTRUCT& di) {
        RECT clip{};
        GetClipBox(di.hDC, &clip);
        RECT strip = di.rcItem;
        // The title's own rectangle has no height, so filling it would draw nothing. Taking top
        // and bottom from the clip box makes the strip as tall as the client area.
        if (di.itemID == 100) {
            strip.top = clip.top;
            strip.bottom = clip.bottom;
        }
        Fill(di, strip, di.itemID == 100 ? RGB(200, 0, 0) : RGB(0, 0, 200));
    };
    draw.Attach(owner);
    HMENU menu = OwnerDrawnMenu(4, {1});
    // Each of the items 101 to 103 gets a different state, so that the table of expected states
    // below can tell them apart. The title keeps none.
    CheckMenuItem(menu, 101, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(menu, 102, MF_BYCOMMAND | MF_GRAYED);
    EnableMenuItem(menu, 103, MF_BYCOMMAND | MF_DISABLED);
    SetMenuDefaultItem(menu, 101, FALSE);
    RECT window{};
    COLORREF stripBottom = 0;
    COLORREF frame = 0;
    Track(menu, TPM_RETURNCMD, [&] {
        HWND w = FindWindowW(u"#32768", nullptr);
        GetWindowRect(w, &window);
        HDC dc = GetWindowDC(w);
        // The window DC counts from the window's corner, frame included. This point lies in the
        // title's column, 3 to 23, just above the lower frame, and is red only if the strip runs
        // the full height. The next sample lies inside the frame itself.
        stripBottom = GetPixel(dc, kFrame + 5, window.bottom - window.top - kFrame - 2);
        frame = GetPixel(dc, 1, window.bottom - window.top - 2);
        ReleaseDC(w, dc);
        EndMenu();
    });
    // Exactly one WM_DRAWITEM for each item, in menu order, which lets the loop below compare by
    // index.
    ASSERT_EQ(draw.drawn.size(), 4u);
    const UINT states[] = {0, ODS_CHECKED | ODS_DEFAULT, ODS_GRAYED, ODS_DISABLED};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const DRAWITEMSTRUCT& d = draw.drawn[i];
        EXPECT_EQ(d.CtlType, ODT_MENU);
        EXPECT_EQ(d.itemID, 100 + i);
        EXPECT_EQ(d.itemData, i);
        // For a menu, hwndItem carries the menu handle instead of a window.
        EXPECT_EQ(d.hwndItem, reinterpret_cast<HWND>(menu));
        EXPECT_EQ(d.itemState, states[i]);
        // The clip is the whole client area, wherever the item is.
        const RECT& clip = draw.clips[i];
        EXPECT_EQ(clip.right - clip.left, window.right - window.left - 2 * kFrame);
        EXPECT_EQ(clip.bottom - clip.top, window.bottom - window.top - 2 * kFrame);
        // The clip starts where the first item does, so the item rectangles and the clip box share
        // one coordinate system in the DC.
        EXPECT_EQ(clip.left, draw.drawn[0].rcItem.left);
        EXPECT_EQ(clip.top, draw.drawn[0].rcItem.top);
    }
    EXPECT_EQ(draw.drawn[0].rcItem.bottom, draw.drawn[0].rcItem.top) << "the title has no height";
    EXPECT_EQ(stripBottom, RGB(200, 0, 0)) << "the title strip runs down the whole menu";
    EXPECT_NE(frame, RGB(200, 0, 0)) << "but not over the frame";
    DestroyMenu(menu);
}

TEST_F(PopupMenu, TheSubmenuArrowOfAnOwnerDrawnItemKeepsToTheOwnersClip)
{
    for (const bool excluded : {false, true}) {
        SCOPED_TRACE(excluded ? "the owner excludes the arrow" : "the owner leaves the clip");
        OwnerDraw draw;
        draw.answers = {{80, 24}};
        draw.paint = [excluded](const DRAWITEMSTRUCT& di) {
            Fill(di, di.rcItem, RGB(255, 255, 255));
            // Takes the last 20 pixels of the item out of the clip. The exclusion must still hold
            // after the owner returns, as the arrow is drawn later.
            if (excluded)
                ExcludeClipRect(di.hDC, di.rcItem.right - 20, di.rcItem.top, di.rcItem.right, di.rcItem.bottom);
        };
        draw.Attach(owner);
        HMENU menu = CreatePopupMenu();
        HMENU sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, 1, u"子项");
        // The null item data reads as index 0, which picks the only measure answer.
        AppendMenuW(menu, MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(sub), nullptr);
        int dark = 0;
        UINT measuredId = 0;
        Track(menu, TPM_RETURNCMD, [&] {
            HWND w = FindWindowW(u"#32768", nullptr);
            RECT item{};
            RECT win{};
            GetMenuItemRect(Owner(), menu, 0, &item);
            GetWindowRect(w, &win);
            HDC dc = GetWindowDC(w);
            // Counts the pixels in menu text colour in the arrow's strip. The owner fills the item
            // with white first, so such pixels come from the arrow. The item rectangle is in
            // screen coordinates and has to be shifted into the window DC.
            for (int x = item.right - 20; x < item.right; ++x)
                for (int y = item.top; y < item.bottom; ++y)
                    dark += GetPixel(dc, x - win.left, y - win.top) == GetSysColor(COLOR_MENUTEXT);
            ReleaseDC(w, dc);
            EndMenu();
        });
        ASSERT_FALSE(draw.drawn.empty());
        measuredId = draw.drawn[0].itemID;
        EXPECT_EQ(measuredId, static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub))) << "a popup item's id is its submenu";
        if (excluded)
            EXPECT_EQ(dark, 0);
        else
            EXPECT_GT(dark, 0) << "the layer draws the arrow after the owner";
        owner.handle = nullptr;
        DestroyMenu(menu);
    }
}

TEST_F(PopupMenu, TheMenusBackgroundBrushFillsTheClientArea)
{
    OwnerDraw draw; // the owner draws nothing: the background shows
    // The single item covers x 3..78 and y 3..23 of the window, so the sample at (13, 13) lies
    // inside it.
    draw.answers = {{60, 20}};
    draw.Attach(owner);
    HMENU menu = OwnerDrawnMenu(1);
    HBRUSH brush = CreateSolidBrush(RGB(10, 120, 30));
    MENUINFO info{};
    // The mask names the fields that SetMenuInfo reads, here the background brush only.
    info.fMask = MIM_BACKGROUND;
    info.hbrBack = brush;
    SetMenuInfo(menu, &info);
    COLORREF inside = 0;
    Track(menu, TPM_RETURNCMD, [&] {
        HWND w = FindWindowW(u"#32768", nullptr);
        HDC dc = GetWindowDC(w);
        inside = GetPixel(dc, kFrame + 10, kFrame + 10);
        ReleaseDC(w, dc);
        EndMenu();
    });
    EXPECT_EQ(inside, RGB(10, 120, 30));
    DestroyMenu(menu);
    // The brush is deleted only after the menu that refers to it has been destroyed.
    DeleteObject(brush);
}

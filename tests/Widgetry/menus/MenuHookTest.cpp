// The popup window hook: which "#32768" windows are subclassed and skinned,
// their size, frame and shadow, and how hiding gives the window back.
#include <platform/ui/Atoms.h>
#include "MenuColors.h"
#include "MenuTestFixture.h"
#include "MenuTrackSupport.h"
#include "SkinMenuHook.h"

using namespace skinmenu;
using namespace menutest;

namespace {

class MenuHook : public MenuModuleTest {
  protected:
    void TearDown() override
    {
        // The setting is static and one test turns it off, so it is turned on again whatever the
        // test did.
        CSkinMenu::SetNewMenuBorderAllMenu(TRUE);
        // The list can hold handles that were destroyed in the meantime, so each is checked before
        // it is destroyed.
        for (HMENU menu : menus)
            if (IsMenu(menu))
                DestroyMenu(menu);
        MenuModuleTest::TearDown();
    }
    // 打开 (1), 保存 (2), 退出 (3): plain items the layer draws itself.
    HMENU PlainMenu()
    {
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 1, u"打开");
        AppendMenuW(menu, MF_STRING, 2, u"保存");
        AppendMenuW(menu, MF_STRING, 3, u"退出");
        menus.push_back(menu);
        return menu;
    }
    std::vector<HMENU> menus;
};

// Uses the window DC, whose origin is the window's corner and not the client area's, so that the
// frame and the shadow can be read.
COLORREF PixelOf(HWND hwnd, int x, int y)
{
    HDC dc = GetWindowDC(hwnd);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return color;
}

TEST_F(MenuHook, HidingRestoresProcedurePropertyAndAtomOnce)
{
    Host host;
    struct Seen {
        LONG_PTR procedure = 0;
        HANDLE property = nullptr;
        ATOM atom = 0;
        bool data = false;
    } open, hidden, again;
    LONG_PTR original = 0;
    // Takes the four traces of subclassing in one go: the current procedure, the property with the
    // old one, the global atom of that name, and the hook's own record. GlobalFindAtomW gives 0
    // when no such atom exists.
    const auto look = [](HWND window) {
        return Seen{GetWindowLongPtrW(window, GWLP_WNDPROC), GetPropW(window, u"OldMenuProc"),
                    GlobalFindAtomW(u"OldMenuProc"), CSkinMenuHook::FindHookData(window) != nullptr};
    };
    // The callback runs while the popup is open. The results are kept in locals and checked after
    // Track has returned.
    host.Track(PlainMenu(), [&](HWND window) {
        open = look(window);
        original = reinterpret_cast<LONG_PTR>(open.property);
        // Sends the hide message by hand while the window still exists, so its restored state can
        // be looked at; after a real close there would be no window to ask.
        SendMessageW(window, WM_SHOWWINDOW, FALSE, 0);
        hidden = look(window);
        SendMessageW(window, WM_SHOWWINDOW, FALSE, 0);
        again = look(window);
        // Escape closes the menu and so ends the tracking loop.
        SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(open.procedure, reinterpret_cast<LONG_PTR>(&CSkinMenuHook::SubclassMenuProc));
    EXPECT_NE(original, 0);
    EXPECT_NE(open.atom, 0);
    EXPECT_TRUE(open.data);

    EXPECT_EQ(hidden.procedure, original) << "the old procedure is back";
    EXPECT_EQ(hidden.property, nullptr);
    EXPECT_EQ(hidden.atom, 0) << "the one window's atom reference is gone";
    EXPECT_FALSE(hidden.data);

    EXPECT_EQ(again.procedure, original) << "a second hide changes nothing";
    EXPECT_EQ(again.atom, 0);
    EXPECT_TRUE(CSkinMenuHook::m_hookData.IsEmpty()) << "no record outlives its window";
}

// A window of another class, or one whose property someone else set, is left alone.
TEST_F(MenuHook, OnlyFreeMenuWindowsAreSubclassed)
{
    // A window of class STATIC: the refusal must come from the class check, and no record may be
    // left behind.
    HWND other = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(CSkinMenuHook::SubclassMenuWindow(other, FALSE));
    EXPECT_EQ(CSkinMenuHook::FindHookData(other), nullptr);
    DestroyWindow(other);

    Host host;
    // Starts as TRUE, so the test fails if the callback never runs.
    BOOL taken = TRUE;
    host.Track(PlainMenu(), [&](HWND window) {
        // Already subclassed: a second call takes nothing.
        taken = CSkinMenuHook::SubclassMenuWindow(window, TRUE);
        SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_FALSE(taken);
}

struct SkinCase {
    const char* name;
    BOOL allMenus;
    bool skinMenu; // the popup is a CSkinMenu that the host announces
    int dropShadow;
    BOOL skinned;
    // The same amount applies to both directions: if the layer asked for 100 by 60, grow 2 must
    // show 102 by 62 and grow -2 must show 98 by 58.
    int grow; // width and height against what the layer asked
    // How many pixels the window's top lies above the y that was asked for.
    int up;
};

// Skinned or not, and the size the theme gives the window.
TEST_F(MenuHook, SkinnedWindowsChangeTheirSizeOthersStayAsAsked)
{
    const SkinCase cases[] = {
        {"every menu, painted shadow", TRUE, false, 0, TRUE, 2, 1},
        {"every menu, system shadows", TRUE, false, 1, TRUE, -2, 1},
        {"only skin menus, a plain one", FALSE, false, 0, FALSE, 0, 0},
        {"only skin menus, a skin menu", FALSE, true, 0, TRUE, 2, 1},
    };
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerDesktop(c.dropShadow != 0, false);
        Restart({});
        CSkinMenu skin; // selects mode 8
        CSkinMenu::SetNewMenuBorderAllMenu(c.allMenus);
        HMENU menu = PlainMenu();
        if (c.skinMenu) {
            // Ownership passes from the fixture's list to skin; left in the list, the handle would
            // have two owners.
            menus.pop_back();
            skin.Attach(menu);
        }
        Host host;
        AskedSizes asked;
        // Neither TRUE nor FALSE, so a window without a hook record fails in each row, including
        // the one that expects FALSE.
        BOOL skinned = -1;
        DWORD style = 0;
        DWORD saved = 0;
        RECT shown{};
        host.Track(menu, [&](HWND window) {
            if (CSkinMenuHook::CMenuHookData* data = CSkinMenuHook::FindHookData(window)) {
                skinned = data->m_bSkin;
                saved = data->m_dwSavedStyle;
            }
            style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
            shown = WindowRectOf(window);
            SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        EXPECT_EQ(skinned, c.skinned) << "every menu window is subclassed, skinned or not";
        // Moves without a new size are skipped and later entries overwrite earlier ones, so this
        // ends at the last size asked for.
        const WINDOWPOS* sized = nullptr;
        for (const WINDOWPOS& pos : asked.Asked())
            if ((pos.flags & SWP_NOSIZE) == 0)
                sized = &pos;
        ASSERT_NE(sized, nullptr);
        EXPECT_EQ(shown.right - shown.left, sized->cx + c.grow);
        EXPECT_EQ(shown.bottom - shown.top, sized->cy + c.grow);
        EXPECT_EQ(shown.top, sized->y - c.up);
        // For a skinned window the border bit must be clear. For the others it must equal the bit
        // in the style the hook saved.
        EXPECT_EQ((style & WS_BORDER) != 0, !c.skinned && (saved & WS_BORDER) != 0)
            << "a skinned window loses its border style while shown";
    }
}

struct ShadowCase {
    const char* name;
    UINT mode;
    int colors;
    int highContrast;
};

// The frame's colour and the shadow over what lies under the popup.
TEST_F(MenuHook, FrameAndShadowOverTheScreenBehind)
{
    const ShadowCase cases[] = {
        {"XP frame, true colour", 2, 0, 0},
        {"classic frame, true colour", 0, 0, 0},
        {"XP frame, 256 colours", 2, 256, 0},
        {"classic frame, high contrast", 0, 0, 1},
        {"XP frame, high contrast", 2, 0, 1},
    };
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerDesktop(false, c.highContrast != 0);
        Restart({}, -1, c.colors);
        CSkinMenu::SetMenuDrawMode(c.mode);
        // The host fills the ground with a known colour. The shadow is computed from what lies
        // under the popup, so the expected values below start from this one.
        Host host(RGB(200, 120, 40));
        const COLORREF under = host.Fill();
        COLORREF corner = 0, edge = 0, inner = 0, top = 0, bottom = 0, bottomInner = 0, bottomStart = 0;
        host.Track(PlainMenu(), [&](HWND window) {
            // Forces the pending paint now; otherwise the pixels could be read before the frame is
            // drawn.
            UpdateWindow(window);
            const RECT rc = WindowRectOf(window);
            const int w = rc.right - rc.left;
            const int h = rc.bottom - rc.top;
            // The samples are the frame's corner, the outermost and the third column from the
            // right, the same two depths at the bottom, and the two ends where the shadow has not
            // begun: row 2 on the right and column 2 at the bottom.
            corner = PixelOf(window, 0, 0);
            edge = PixelOf(window, w - 1, 10);
            inner = PixelOf(window, w - 3, 10);
            top = PixelOf(window, w - 1, 2);
            bottom = PixelOf(window, 20, h - 1);
            bottomInner = PixelOf(window, 20, h - 3);
            bottomStart = PixelOf(window, 2, h - 1);
            SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        // High contrast is decided before the mode, so both high contrast rows expect the button
        // text colour.
        const COLORREF frame = c.highContrast ? GetSysColor(COLOR_BTNTEXT)
                               : c.mode == 0  ? GetSysColor(COLOR_HIGHLIGHT)
                                              : DarkenColor(128, CSkinMenu::GetMenuColor(nullptr));
        EXPECT_EQ(corner, frame);
        if (c.highContrast) {
            EXPECT_NE(edge, DarkenColor(30, under)) << "no shadow";
            EXPECT_NE(edge, GetSysColor(COLOR_BTNSHADOW)) << "no shadow";
        } else if (c.colors == 256) {
            // With 256 colours the shadow is one solid system colour and starts further in,
            // instead of being blended in steps out to the edge.
            EXPECT_EQ(edge, under) << "the two outer columns show the screen";
            EXPECT_EQ(inner, GetSysColor(COLOR_BTNSHADOW));
            EXPECT_EQ(top, under);
            EXPECT_EQ(bottom, under);
            EXPECT_EQ(bottomInner, GetSysColor(COLOR_BTNSHADOW));
            EXPECT_EQ(bottomStart, under);
        } else {
            // The shadow grows darker towards the popup. Over RGB(200, 120, 40), darkening by 30
            // gives RGB(176, 106, 35) at the edge and by 90 gives RGB(129, 78, 26) two pixels
            // further in.
            EXPECT_EQ(edge, DarkenColor(30, under));
            EXPECT_EQ(inner, DarkenColor(90, under));
            EXPECT_EQ(top, under) << "the first four rows show the screen";
            EXPECT_EQ(bottom, DarkenColor(30, under));
            EXPECT_EQ(bottomInner, DarkenColor(90, under));
            EXPECT_EQ(bottomStart, under);
        }
    }
}

} // namespace

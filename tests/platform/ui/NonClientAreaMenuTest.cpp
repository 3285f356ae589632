// The menu window's non-client part: its styles, the 3-pixel frame while
// WS_BORDER is set, and WM_PRINT into a memory DC.
#include "MenuTestSupport.h"

#include <platform/ui/Gdi.h>

#include <array>
#include <vector>

using namespace menutest;

namespace {

// Opens a three-item popup menu and examines its window from a callback that runs while the menu
// is tracked. The callback copies rectangles, styles and pixels out, then calls EndMenu so that
// Track returns, and the checks run afterwards on the copies. A thread hook can strip WS_BORDER
// from the menu window as it is created, which lets the same menu be measured with its 3-pixel
// band and without it. The print test compares a WM_PRINT into a memory DC with what the window DC
// shows.
struct ThreeItems {
    HMENU menu = CreatePopupMenu();
    ThreeItems()
    {
        AppendMenuW(menu, MF_STRING, 1, u"新建");
        AppendMenuW(menu, MF_STRING, 2, u"打开");
        AppendMenuW(menu, MF_STRING, 3, u"保存");
    }
    ~ThreeItems() { DestroyMenu(menu); }
};

// A call hook that takes WS_BORDER off each new menu window at WM_CREATE, as a skin does.
HHOOK g_borderHook = nullptr;
// Runs before the window procedure gets each sent message. Menu windows are known by their system
// class name "#32768"; windows of other classes pass through unchanged.
LRESULT TakeBorderOff(int code, WPARAM wp, LPARAM lp)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lp);
    char16_t name[16] = {};
    GetClassNameW(cwp->hwnd, name, 16);
    if (cwp->message == WM_CREATE && std::u16string_view(name) == u"#32768")
        SetWindowLongPtrW(cwp->hwnd, GWL_STYLE, GetWindowLongPtrW(cwp->hwnd, GWL_STYLE) & ~WS_BORDER);
    return CallNextHookEx(g_borderHook, code, wp, lp);
}

// What Read copies from an open menu window. The window and firstItem rectangles are in screen
// coordinates, while client starts at 0, 0, so its right and bottom are the client size. A Frame
// left at its zero defaults means that no menu window was found.
struct Frame {
    RECT window{};
    RECT client{};
    RECT firstItem{};
    COLORREF corner = 0;
    COLORREF inside = 0;
    LONG_PTR style = 0;
    LONG_PTR exStyle = 0;
};

// The pixels of a window through its window DC, top-down.
std::vector<COLORREF> WindowPixels(HWND hwnd, int w, int h)
{
    std::vector<COLORREF> out;
    HDC dc = GetWindowDC(hwnd);
    // Row by row, so the pixel at x, y lands at index y * w + x, which is how the print test looks
    // it up.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(GetPixel(dc, x, y));
    ReleaseDC(hwnd, dc);
    return out;
}

class NonClientAreaMenu : public MenuTest {
protected:
    // Works only while the menu is open, since the window is looked up from the menu handle. The
    // pixels come from the window DC, whose origin is the outer corner: 0, 0 lies on the frame's
    // outer line and 1, 1 just inside it.
    Frame Read(HMENU menu)
    {
        Frame f;
        HWND w = WindowOfMenu(Owner(), menu);
        if (!w)
            return f;
        GetWindowRect(w, &f.window);
        GetClientRect(w, &f.client);
        GetMenuItemRect(Owner(), menu, 0, &f.firstItem);
        f.style = GetWindowLongPtrW(w, GWL_STYLE);
        f.exStyle = GetWindowLongPtrW(w, GWL_EXSTYLE);
        HDC dc = GetWindowDC(w);
        f.corner = GetPixel(dc, 0, 0);
        f.inside = GetPixel(dc, 1, 1);
        ReleaseDC(w, dc);
        return f;
    }
};

TEST_F(NonClientAreaMenu, TheFrameIsABandWhileTheBorderStyleIsSet)
{
    ThreeItems m;
    Frame bordered;
    Track(m.menu, TPM_RETURNCMD, [&] {
        bordered = Read(m.menu);
        EndMenu();
    });
    EXPECT_EQ(bordered.style & (WS_POPUP | WS_BORDER), static_cast<LONG_PTR>(WS_POPUP | WS_BORDER));
    EXPECT_EQ(bordered.exStyle & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE),
              static_cast<LONG_PTR>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
    const int width = bordered.window.right - bordered.window.left;
    const int height = bordered.window.bottom - bordered.window.top;
    // The band takes 3 pixels on each side, so 6 from the width and 6 from the height.
    EXPECT_EQ(bordered.client.right, width - 6);
    EXPECT_EQ(bordered.client.bottom, height - 6);
    EXPECT_EQ(bordered.firstItem.left - bordered.window.left, 3) << "the items start inside the band";
    EXPECT_EQ(bordered.firstItem.top - bordered.window.top, 3);
    EXPECT_EQ(bordered.corner, GetSysColor(COLOR_BTNSHADOW)) << "the frame's outer line";
    EXPECT_EQ(bordered.inside, GetSysColor(COLOR_MENU));

    // Taken off at creation: no band, and the window keeps its outer size.
    g_borderHook = SetWindowsHookExW(WH_CALLWNDPROC, TakeBorderOff, nullptr, GetCurrentThreadId());
    Frame bare;
    Track(m.menu, TPM_RETURNCMD, [&] {
        bare = Read(m.menu);
        EndMenu();
    });
    // The hook is for the second Track alone; left installed, it would go on stripping the border
    // from menus opened later on this thread.
    UnhookWindowsHookEx(g_borderHook);
    EXPECT_EQ(bare.style & WS_BORDER, 0);
    // The outer size must equal that of the bordered menu, so the 6 pixels of the band go to the
    // client area instead of shrinking the window.
    EXPECT_EQ(bare.window.right - bare.window.left, width);
    EXPECT_EQ(bare.window.bottom - bare.window.top, height);
    EXPECT_EQ(bare.client.right, width);
    EXPECT_EQ(bare.client.bottom, height);
    EXPECT_EQ(bare.firstItem.left, bare.window.left);
    EXPECT_NE(bare.corner, GetSysColor(COLOR_BTNSHADOW)) << "no frame drawn";
}

TEST_F(NonClientAreaMenu, TakingTheBorderOffWhileOpenTakesEffectWithTheNextCalculation)
{
    ThreeItems m;
    Frame before;
    Frame styleOnly;
    Frame after;
    Track(m.menu, TPM_RETURNCMD, [&] {
        HWND w = WindowOfMenu(Owner(), m.menu);
        before = Read(m.menu);
        SetWindowLongPtrW(w, GWL_STYLE, GetWindowLongPtrW(w, GWL_STYLE) & ~WS_BORDER);
        styleOnly = Read(m.menu);
        // The zero position and size are ignored because of the SWP_NOMOVE and SWP_NOSIZE flags.
        // SWP_FRAMECHANGED is what makes the window calculate its client area again, now without
        // WS_BORDER.
        SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
        after = Read(m.menu);
        EndMenu();
    });
    EXPECT_EQ(before.client.right, before.window.right - before.window.left - 6);
    EXPECT_EQ(styleOnly.client.right, before.client.right) << "the style alone changes no frame";
    EXPECT_EQ(after.client.right, after.window.right - after.window.left);
    EXPECT_EQ(after.firstItem.left, after.window.left);
}

TEST_F(NonClientAreaMenu, PrintDrawsTheWindowIntoAGivenDc)
{
    ThreeItems m;
    // Fills the bitmap before printing, so that a pixel WM_PRINT left alone can be told from one
    // it drew.
    constexpr COLORREF kUntouched = RGB(255, 0, 255);
    struct Case {
        const char* name;
        LPARAM parts;
    };
    const Case cases[] = {
        {"frame and client", PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT},
        {"client only", PRF_ERASEBKGND | PRF_CLIENT},
        {"frame only", PRF_NONCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<COLORREF> shown;
        std::vector<COLORREF> printed;
        int w = 0;
        int h = 0;
        Track(m.menu, TPM_RETURNCMD, [&] {
            HWND window = WindowOfMenu(Owner(), m.menu);
            RECT rc{};
            GetWindowRect(window, &rc);
            w = rc.right - rc.left;
            h = rc.bottom - rc.top;
            RunUntil([&] { return false; }, 50);  // let it paint
            shown = WindowPixels(window, w, h);
            HDC screen = GetDC(nullptr);
            HDC memory = CreateCompatibleDC(screen);
            // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one
            // compatible with it would lose the colours.
            HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(memory, bitmap);
            HBRUSH key = CreateSolidBrush(kUntouched);
            const RECT all{0, 0, w, h};
            FillRect(memory, &all, key);
            DeleteObject(key);
            SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(memory), c.parts);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    printed.push_back(GetPixel(memory, x, y));
            // The bitmap has to leave the DC before it can be deleted.
            SelectObject(memory, old);
            DeleteObject(bitmap);
            DeleteDC(memory);
            EndMenu();
        });
        // Stops when no window was found, which leaves w at 0, and ensures that there are columns
        // between the two side bands.
        ASSERT_GT(w, 6);
        ASSERT_EQ(printed.size(), shown.size());
        // Differing pixels are counted, so a bad print gives one failure and not one for every
        // pixel.
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // With w = 100 the band holds the columns 0 to 2 and 97 to 99; rows work the same
                // way.
                const bool band = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
                COLORREF expected = shown[static_cast<std::size_t>(y * w + x)];
                if (c.parts == PRF_NONCLIENT && !band)
                    expected = kUntouched;
                // Without PRF_NONCLIENT the client area is printed at the DC's origin, so printed
                // 0, 0 matches shown 3, 3. With w = 100 the columns 0 to 93 come from shown 3 to
                // 96, and the last six keep the fill colour.
                if (!(c.parts & PRF_NONCLIENT))
                    expected = x < w - 6 && y < h - 6 ? shown[static_cast<std::size_t>((y + 3) * w + x + 3)]
                                                      : kUntouched;
                wrong += printed[static_cast<std::size_t>(y * w + x)] != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace

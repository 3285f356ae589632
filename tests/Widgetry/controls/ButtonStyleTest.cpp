// The style button: its three mouse states and their frames, the background cut
// at the button's place, and a double click counted as a press.
#include "ButtonTestSupport.h"

#include <Widgetry/ButtonStyle.h>

#include <platform/ui/IconResources.h>

#include <gtest/gtest.h>

using namespace buttontest;

namespace {

constexpr int kId = 1402;
// Right and bottom are exclusive, so the button's last pixel is its own (99, 29), which lies at
// (129, 49) in the parent.
constexpr RECT kButtonRect{30, 20, 130, 50}; // 100 x 30

// A background whose pixel at (x, y) tells where it was taken: red = x, green = y.
HBITMAP PositionBitmap(int w, int h)
{
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // The bitmap takes its format from the screen DC, because a new memory DC holds a monochrome
    // bitmap and would lose the position colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ::SetPixel(dc, x, y, RGB(x, y, 77));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bitmap;
}

// The parent is declared before the button, so it exists when the child window is made and is
// destroyed after the button object.
struct StyleRig {
    StyleRig()
    {
        // The cursor goes away before the first paint, so a pointer resting over the button cannot
        // make it start out hovered.
        CursorAway();
        hwnd = parent.AddButton(kId, kButtonRect, u"确定", BS_OWNERDRAW);
        button.SubclassWindow(hwnd);
        RepaintNow(hwnd);
    }
    // The point (10, 10) lies inside the button, and only WM_LBUTTONDOWN carries MK_LBUTTON.
    void Send(UINT msg) { ::SendMessageW(hwnd, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(10, 10)); }
    COLORREF TopLeft() const { return PixelAt(hwnd, 0, 0); }
    COLORREF BottomRight() const { return PixelAt(hwnd, 99, 29); }

    ParentWindow parent;
    CButtonStyle button;
    HWND hwnd = nullptr;
};

TEST(ButtonStyle, HoverRaisesPressSinksAndLeavingDropsTheFrame)
{
    StyleRig rig;
    HBITMAP back = PositionBitmap(200, 100);
    rig.button.SetTransparent(back);
    RepaintNow(rig.hwnd);
    const COLORREF plain = rig.TopLeft();
    EXPECT_EQ(plain, RGB(30, 20, 77)) << "the background is cut at the button's place in its parent";
    EXPECT_EQ(rig.button.MouseState(), 1);

    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    struct Step {
        UINT msg;
        int state;
        COLORREF topLeft;
        COLORREF bottomRight;
    };
    // The order matters, because each message starts from the state the previous one left. After
    // the leave, the far corner shows the bitmap's pixel at 30 + 99 and 20 + 29, hence RGB(129,
    // 49, 77).
    const Step steps[] = {
        {WM_MOUSEMOVE, 2, light, shadow},
        {WM_LBUTTONDOWN, 3, shadow, light},
        {WM_LBUTTONUP, 2, light, shadow},
        {WM_MOUSELEAVE, 1, plain, RGB(129, 49, 77)},
        {WM_LBUTTONDBLCLK, 3, shadow, light}, // a double click is a second press
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.msg);
        rig.Send(step.msg);
        RepaintNow(rig.hwnd);
        EXPECT_EQ(rig.button.MouseState(), step.state);
        EXPECT_EQ(rig.TopLeft(), step.topLeft);
        EXPECT_EQ(rig.BottomRight(), step.bottomRight);
    }
    // The table ends with the button pressed, so it is released here and left again below. Without
    // that, a frame would cover the corner that has to show the new background.
    rig.Send(WM_LBUTTONUP);
    // Replacing the background frees the old copy; the new one is cut the same way.
    HBITMAP other = PositionBitmap(200, 100);
    rig.button.SetTransparent(other);
    rig.Send(WM_MOUSELEAVE);
    RepaintNow(rig.hwnd);
    EXPECT_EQ(rig.TopLeft(), RGB(30, 20, 77));
    ::DeleteObject(back);
}

TEST(ButtonStyle, TheNormalIconShowsUntilHoverAndThePressMovesTheHotOne)
{
    // The folder is declared before the rig and so outlives it; its pictures stay on disk while
    // the button is in use.
    SkinFolder skin;
    platform::RegisterIconResource(9101, skin.Solid("style_normal.png", RGB(250, 0, 0), 32, 32).str());
    platform::RegisterIconResource(9102, skin.Solid("style_hot.png", RGB(0, 0, 250), 32, 32).str());
    StyleRig rig;
    rig.button.SetIcons(9101, 9102);
    RepaintNow(rig.hwnd);
    // The point (5, 8) tells the two pictures apart: red before the hover, blue after it.
    EXPECT_EQ(PixelAt(rig.hwnd, 5, 8), RGB(250, 0, 0));
    rig.Send(WM_MOUSEMOVE);
    RepaintNow(rig.hwnd);
    EXPECT_EQ(PixelAt(rig.hwnd, 5, 8), RGB(0, 0, 250));
    EXPECT_NE(PixelAt(rig.hwnd, 0, 3), RGB(0, 0, 250)) << "hovered, the frame lies over the icon's corner";
    rig.Send(WM_LBUTTONDOWN);
    RepaintNow(rig.hwnd);
    // This is (0, 3) shifted by one pixel each way.
    EXPECT_EQ(PixelAt(rig.hwnd, 1, 4), RGB(0, 0, 250)) << "pressed, the icon moves one pixel right and down";
    EXPECT_NE(PixelAt(rig.hwnd, 0, 3), RGB(0, 0, 250));
}

TEST(ButtonStyle, TextColoursAnswerTheNormalOne)
{
    // No window is attached here, so the calls below have to work on a bare object.
    CButtonStyle button;
    EXPECT_EQ(button.SetTextColor(RGB(1, 2, 3), RGB(4, 5, 6)), RGB(1, 2, 3));
    button.SetTransparent(nullptr); // no bitmap: nothing to keep
    button.PaintBG(nullptr);
}

} // namespace

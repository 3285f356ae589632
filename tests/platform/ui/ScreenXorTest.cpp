// Mix modes of one-pixel lines, the screen DC's XOR lines over the windows
// (a splitter's track), and the queries the colour palette makes: the window
// under a screen point and the colour of a pixel in its window DC.
#include "CoreTestSupport.h"
#include "GdiTestSupport.h"

#include <platform/ui/Gdi.h>

#include <QImage>

using namespace coretest;
using gditest::Hex;

namespace {

// Checks how a pen colour mixes with the pixels already there, first in a memory bitmap and then
// for lines drawn on the screen DC across real windows. Painted makes windows that fill themselves
// with one colour, and ScreenLine draws over them in screen coordinates. Two readers then look at
// the result: Shown grabs what the widget displays, while WindowPixel reads the window's own DC. A
// NOTXOR line has to appear in the first and stay out of the second. The last test uses the same
// windows to look up the window under a screen point.
COLORREF Rgb(QRgb pixel)
{
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// What the widget of a window shows, children included.
COLORREF Shown(HWND hwnd, int x, int y)
{
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    // CLR_INVALID has its top byte set, so it equals no colour made with RGB and a missing widget
    // fails the comparison.
    return widget ? Rgb(widget->grab().toImage().pixel(x, y)) : CLR_INVALID;
}

COLORREF WindowPixel(HWND hwnd, int x, int y)
{
    // A window DC counts from the window's top-left corner, not from the client area's. For the
    // frameless windows made here the two are the same point.
    HDC dc = GetWindowDC(hwnd);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}

void ScreenLine(int rop2, COLORREF colour, POINT from, POINT to)
{
    HDC screen = GetDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(screen, pen);
    const int oldRop = SetROP2(screen, rop2);
    MoveToEx(screen, from.x, from.y, nullptr);
    LineTo(screen, to.x, to.y);
    SetROP2(screen, oldRop);
    // The pen has to leave the DC before it is deleted, and the mix mode is put back so that later
    // drawing on the screen DC is not affected.
    SelectObject(screen, old);
    DeleteObject(pen);
    ReleaseDC(nullptr, screen);
}

COLORREF NotXor(COLORREF target, COLORREF pen)
{
    // The complement also sets the unused top byte, which the mask clears again. For target 0x20
    // and pen 0xC8 the XOR is 0xE8 and the result 0x17; applying the pen again gives 0xDF and then
    // 0x20, the original value.
    return ~(target ^ pen) & 0x00FFFFFFu;
}

class ScreenXor : public WindowTest {
  protected:
    // A window filled with one colour.
    HWND Painted(COLORREF colour, int x, int y, int w, int h, HWND parent = nullptr)
    {
        Probe& probe = NewProbe();
        // The colour is captured by value because paint messages keep arriving after Painted has
        // returned.
        probe.handle = [colour](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg == WM_ERASEBKGND) {
                *result = 1;
                return true;
            }
            if (msg != WM_PAINT)
                return false;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HBRUSH brush = CreateSolidBrush(colour);
            RECT client;
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return true;
        };
        // Neither style adds a frame, so client and window coordinates agree; the tests count on
        // this when they convert screen points by plain subtraction.
        HWND hwnd = Make(&probe, (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE, x, y, w, h, parent);
        Pump();
        // Forces any paint still due, so the colour is in place before the caller reads pixels.
        UpdateWindow(hwnd);
        return hwnd;
    }
};

} // namespace

TEST(LineMix, EachModeMixesThePenIntoTheTarget)
{
    // The blue byte is what separates XOR from OR: 0x56 and 0xC8 share the bit 0x40, giving 0x9E
    // and 0xDE. Red and green share no bits with the pen, so there both modes give the same value.
    const COLORREF target = RGB(0x12, 0x34, 0x56);
    const COLORREF pen = RGB(0xC8, 0xC8, 0xC8);
    struct Case {
        int rop2;
        COLORREF expected;
    };
    const Case cases[] = {
        {R2_COPYPEN, pen},
        {R2_NOTXORPEN, NotXor(target, pen)},
        {R2_XORPEN, target ^ pen},
        {R2_NOT, ~target & 0x00FFFFFFu},
        {R2_NOP, target},
        {R2_BLACK, RGB(0, 0, 0)},
        {R2_WHITE, RGB(255, 255, 255)},
        {R2_MASKPEN, target & pen},
        {R2_MERGEPEN, target | pen},
        {R2_NOTCOPYPEN, ~pen & 0x00FFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop2);
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 8, 4);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HBRUSH fill = CreateSolidBrush(target);
        const RECT all{0, 0, 8, 4};
        FillRect(dc, &all, fill);
        HPEN line = CreatePen(PS_SOLID, 1, pen);
        HGDIOBJ oldPen = SelectObject(dc, line);
        SetROP2(dc, c.rop2);
        // The line covers x = 1 to 5 on row 2, so (3, 2) lies on it, (6, 2) is its left-out end
        // and (3, 1) is the row above.
        MoveToEx(dc, 1, 2, nullptr);
        LineTo(dc, 6, 2);
        EXPECT_EQ(Hex(GetPixel(dc, 3, 2)), Hex(c.expected));
        EXPECT_EQ(GetPixel(dc, 6, 2), target) << "the end point is not drawn";
        EXPECT_EQ(GetPixel(dc, 3, 1), target);
        if (c.rop2 == R2_NOTXORPEN || c.rop2 == R2_XORPEN || c.rop2 == R2_NOT) {
            // The first LineTo moved the current position to (6, 2), so the start has to be set
            // again to cover the same pixels.
            MoveToEx(dc, 1, 2, nullptr);
            LineTo(dc, 6, 2);
            EXPECT_EQ(GetPixel(dc, 3, 2), target) << "drawn twice it is gone";
        }
        // The old objects go back first, because the pen and bitmap should not be deleted while
        // the DC still holds them.
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBitmap);
        DeleteObject(line);
        DeleteObject(fill);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

TEST_F(ScreenXor, NotXorLinesShowOverEveryWindowAndVanishWhenDrawnTwice)
{
    const COLORREF back = RGB(0x20, 0x40, 0x60);
    const COLORREF front = RGB(0xF0, 0x10, 0x80);
    const COLORREF pen = RGB(0xC8, 0xC8, 0xC8);
    HWND top = Painted(back, 40, 40, 60, 40);
    // The child starts at screen (60, 50), so the parent's pixel (25, 15) and the child's (5, 5)
    // are the same spot, on screen row 55.
    HWND child = Painted(front, 20, 10, 20, 20, top);
    ASSERT_EQ(Shown(top, 5, 15), back);
    ASSERT_EQ(Shown(top, 25, 15), front);

    // Across the parent and its child, on screen row 55 (client row 15).
    ScreenLine(R2_NOTXORPEN, pen, {30, 55}, {120, 55});
    Pump();
    EXPECT_EQ(Shown(top, 5, 15), NotXor(back, pen));
    EXPECT_EQ(Shown(top, 25, 15), NotXor(front, pen));
    EXPECT_EQ(Shown(child, 5, 5), NotXor(front, pen));
    EXPECT_EQ(Shown(top, 5, 14), back) << "one pixel thick";
    // The windows' own pixels stay: nothing under the line needs repainting.
    EXPECT_EQ(WindowPixel(top, 5, 15), back);
    EXPECT_EQ(WindowPixel(child, 5, 5), front);

    ScreenLine(R2_NOTXORPEN, pen, {30, 55}, {120, 55});
    Pump();
    EXPECT_EQ(Shown(top, 5, 15), back);
    EXPECT_EQ(Shown(top, 25, 15), front);
}

TEST_F(ScreenXor, OtherDrawingOnTheScreenShowsNothing)
{
    const COLORREF back = RGB(0x20, 0x40, 0x60);
    HWND top = Painted(back, 40, 40, 60, 40);
    ScreenLine(R2_COPYPEN, RGB(255, 0, 0), {30, 55}, {120, 55});
    HDC screen = GetDC(nullptr);
    // Exactly the window's area on the screen, so a fill that took effect would also cover the
    // pixel checked below.
    const RECT r{40, 40, 100, 80};
    FillRect(screen, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(nullptr, screen);
    Pump();
    EXPECT_EQ(Shown(top, 5, 15), back);
}

TEST_F(ScreenXor, WindowFromPointFindsTheDeepestWindowAndItsPixel)
{
    const COLORREF back = RGB(0x20, 0x40, 0x60);
    const COLORREF front = RGB(0xF0, 0x10, 0x80);
    HWND top = Painted(back, 200, 150, 80, 60);
    HWND child = Painted(front, 30, 20, 20, 20, top);
    struct Case {
        const char* name;
        POINT screen;
        HWND expected;
        COLORREF colour;
    };
    // The child covers screen x 230 to 249 and y 170 to 189: its origin is 200 + 30 and 150 + 20,
    // and the far edges at 250 and 190 already belong to the parent.
    const Case cases[] = {
        {"on the parent", {205, 155}, top, back},
        {"on the child", {235, 175}, child, front},
        {"the child's last pixel", {249, 189}, child, front},
        {"just past the child", {250, 190}, top, back},
        {"outside every window", {5000, 5000}, nullptr, CLR_INVALID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND found = WindowFromPoint(c.screen);
        EXPECT_EQ(found, c.expected);
        if (!found)
            continue;
        RECT rect;
        GetWindowRect(found, &rect);
        // Screen point less window origin: (235, 175) on the child at (230, 170) reads its pixel
        // (5, 5).
        EXPECT_EQ(WindowPixel(found, c.screen.x - rect.left, c.screen.y - rect.top), c.colour);
    }
}

// The screen DC reads what the program's windows have painted, in z-order,
// over the desktop colour; a window shown but not yet painted adds nothing.
#include "CoreTestSupport.h"

#include <platform/ui/Gdi.h>

using namespace coretest;

namespace {

// Paints its client area one colour.
void PaintsIn(Probe& probe, COLORREF colour)
{
    // The colour is captured by value because the handler runs long after PaintsIn has returned.
    // WM_ERASEBKGND carries the DC in wParam, and a result of 1 says that the background has been
    // erased.
    probe.handle = [colour](HWND hwnd, UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
        if (msg != WM_ERASEBKGND)
            return false;
        RECT rc{};
        GetClientRect(hwnd, &rc);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        DeleteObject(brush);
        *result = 1;
        return true;
    };
}

// The screen's pixel through a blit into a memory DC, as a snapshot takes it.
COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // One pixel is enough, as the blit moves the wanted screen position to 0, 0. The bitmap is
    // made from the screen DC to get its colour format.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1, 1);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, 1, 1, screen, x, y, SRCCOPY);
    const COLORREF pixel = GetPixel(memory, 0, 0);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixel;
}

using ScreenDcReads = WindowTest;

TEST_F(ScreenDcReads, OverlappingWindowsInZOrderAndTheDesktopElsewhere)
{
    Probe& lowerProbe = NewProbe();
    Probe& upperProbe = NewProbe();
    PaintsIn(lowerProbe, RGB(200, 0, 0));
    PaintsIn(upperProbe, RGB(0, 0, 200));
    // This window covers x 100 to 299 and y 100 to 199, the next one x 150 to 349 and y 150 to
    // 249. They overlap in x 150 to 299 and y 150 to 199.
    HWND lower = Make(&lowerProbe, WS_POPUP | WS_VISIBLE, 100, 100, 200, 100);
    HWND upper = Make(&upperProbe, WS_POPUP | WS_VISIBLE, 150, 150, 200, 100);
    // Both must have painted first, because a window without painted content adds nothing to the
    // screen.
    ASSERT_TRUE(RunUntil([&] { return lowerProbe.Count(WM_PAINT) > 0 && upperProbe.Count(WM_PAINT) > 0; }));

    struct Point {
        int x, y;
        COLORREF expected;
    };
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    // 160, 160 and 299, 199 lie in the overlap, the second on the lower window's last pixel. 320,
    // 120 is right of the lower window and above the upper one, and 99, 99 is just outside the
    // lower one's corner.
    for (const Point& p : {Point{120, 120, RGB(200, 0, 0)}, Point{160, 160, RGB(0, 0, 200)},
                           Point{299, 199, RGB(0, 0, 200)}, Point{320, 120, desktop}, Point{99, 99, desktop}})
        EXPECT_EQ(ScreenPixel(p.x, p.y), p.expected) << p.x << ", " << p.y;

    // Raised, the lower window shows over the other.
    SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Read without waiting for messages: the new order alone has to change what the screen DC
    // gives.
    EXPECT_EQ(ScreenPixel(160, 160), RGB(200, 0, 0));
    ShowWindow(lower, SW_HIDE);
    EXPECT_EQ(ScreenPixel(160, 160), RGB(0, 0, 200)) << "a hidden window adds nothing";
    EXPECT_EQ(ScreenPixel(120, 120), desktop);
    (void)upper;
}

TEST_F(ScreenDcReads, AWindowNotYetPaintedShowsWhatLiesUnderIt)
{
    Probe& underProbe = NewProbe();
    PaintsIn(underProbe, RGB(200, 0, 0));
    Make(&underProbe, WS_POPUP | WS_VISIBLE, 100, 100, 200, 100);
    ASSERT_TRUE(RunUntil([&] { return underProbe.Count(WM_PAINT) > 0; }));

    // The popup takes its snapshot at its first WM_NCPAINT, before anything of it is painted.
    Probe& popupProbe = NewProbe();
    COLORREF snapshot = 0;
    bool snapped = false;
    popupProbe.handle = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        if (msg == WM_NCCALCSIZE) {
            auto* rc = reinterpret_cast<RECT*>(lParam);
            // A window without a band gets no WM_NCPAINT, and then the snapshot would not be
            // taken.
            rc->right -= 4;  // a band for a shadow
            *result = 0;
            return true;
        }
        // Only the first WM_NCPAINT counts; a later one could find the popup already painted and
        // overwrite the snapshot.
        if (msg == WM_NCPAINT && !snapped) {
            snapped = true;
            // The point is 10, 10 inside the popup and also inside the red window below it.
            snapshot = ScreenPixel(130, 130);
        }
        if (msg == WM_ERASEBKGND) {
            RECT rc{};
            GetClientRect(hwnd, &rc);
            HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
            FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
            DeleteObject(brush);
            *result = 1;
            return true;
        }
        (void)wParam;
        return false;
    };
    // Created hidden, so that showing it is a step of its own and the screen can be read between
    // that and the first paint.
    HWND popup = Make(&popupProbe, WS_POPUP, 120, 120, 60, 40);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    // No messages are pumped between ShowWindow and this read, so the green erase has not reached
    // the screen.
    EXPECT_EQ(ScreenPixel(130, 130), RGB(200, 0, 0)) << "shown, not painted yet";
    ASSERT_TRUE(RunUntil([&] { return popupProbe.Count(WM_PAINT) > 0; }));
    EXPECT_TRUE(snapped);
    EXPECT_EQ(snapshot, RGB(200, 0, 0)) << "the first WM_NCPAINT sees the window below";
    EXPECT_EQ(ScreenPixel(130, 130), RGB(0, 200, 0)) << "painted, it shows";
}

} // namespace

// Window DCs: GetDC draws into the window's pixels, BeginPaint only where the
// window was invalid.
#include "GdiTestSupport.h"

#include "Surface.h"

#include <platform/ui/Window.h>

using gditest::Hex;

namespace {

// Draws into a small popup window and compares single pixels, read from the DC or from the
// window's backing image, with the expected colours. Each test gets its own 20 x 10 window from
// the fixture, already validated, so only what a test invalidates itself is painted later.
// PaintingProc takes its colour from this global, which a test must set before it forces a paint.
COLORREF g_paintColor = 0;

LRESULT PaintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        HBRUSH brush = CreateSolidBrush(g_paintColor);
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, brush);  // the whole client area: the DC keeps to the invalid part
        DeleteObject(brush);
        EndPaint(hwnd, &paint);
        return 0;
    }
    // Claims the background as erased, so DefWindowProcW does not fill it.
    if (msg == WM_ERASEBKGND)
        return 1;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class WindowDc : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS cls{};
        cls.lpfnWndProc = PaintingProc;
        cls.lpszClassName = u"GdiTestPainter";
        // The class is never unregistered here, so when a later test of the same run registers it
        // again the call fails and the existing class serves.
        RegisterClassW(&cls);
        hwnd = CreateWindowExW(0, u"GdiTestPainter", u"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 10, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(hwnd, nullptr);
        // Drops the area left invalid by creation; otherwise UpdateWindow could paint more than a
        // test's own rectangle.
        ValidateRect(hwnd, nullptr);
    }
    void TearDown() override { DestroyWindow(hwnd); }

    // Reads the window's pixels without going through a DC. RGB() rebuilds the value because QRgb
    // and COLORREF order red and blue differently. A window with no image gives CLR_INVALID, which
    // equals no real colour.
    COLORREF At(int x, int y) const
    {
        const QImage* image = platform::ui::WindowBackingImage(hwnd);
        return image ? static_cast<COLORREF>(RGB(qRed(image->pixel(x, y)), qGreen(image->pixel(x, y)),
                                                 qBlue(image->pixel(x, y))))
                     : CLR_INVALID;
    }

    HWND hwnd = nullptr;
};

} // namespace

TEST_F(WindowDc, GetDcDrawsIntoTheWindowsPixels)
{
    HDC dc = GetDC(hwnd);
    ASSERT_NE(dc, nullptr);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT part{2, 2, 6, 6};
    FillRect(dc, &part, red);
    DeleteObject(red);
    EXPECT_EQ(Hex(GetPixel(dc, 3, 3)), Hex(RGB(255, 0, 0)));
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    EXPECT_EQ(Hex(At(3, 3)), Hex(RGB(255, 0, 0)));
    // Right and bottom are exclusive: the fill covers 2 to 5 both ways, so (6, 6) is the first
    // untouched pixel on the diagonal.
    EXPECT_EQ(Hex(At(6, 6)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(ReleaseDC(hwnd, dc), 0) << "released once";
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x4321)), nullptr) << "no such window";
}

TEST_F(WindowDc, BeginPaintKeepsToTheInvalidRegion)
{
    g_paintColor = RGB(0, 0, 255);
    const RECT dirty{5, 0, 10, 5};
    InvalidateRect(hwnd, &dirty, FALSE);
    // Sends WM_PAINT at once, so PaintingProc has finished before the pixels are read.
    UpdateWindow(hwnd);
    EXPECT_EQ(Hex(At(5, 0)), Hex(RGB(0, 0, 255)));
    EXPECT_EQ(Hex(At(9, 4)), Hex(RGB(0, 0, 255)));
    // The dirty rectangle covers x 5 to 9 and y 0 to 4; this pixel and the next lie just past its
    // right and bottom edges.
    EXPECT_EQ(Hex(At(10, 4)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(Hex(At(5, 5)), Hex(RGB(255, 255, 255)));
}

TEST_F(WindowDc, ANotOutlineOnTheWindowShowsAndGoesAgain)
{
    HDC dc = GetDC(hwnd);
    ASSERT_NE(dc, nullptr);
    HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // R2_NOT inverts what is there and ignores the pen's colour: white turns black, and the same
    // outline drawn again turns it back.
    SetROP2(dc, R2_NOT);
    Rectangle(dc, 2, 2, 12, 8);
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(Hex(At(2, 2)), Hex(RGB(0, 0, 0)));
    // Rectangle leaves out its right and bottom edge, so the outline of 2, 2, 12, 8 ends at (11,
    // 7).
    EXPECT_EQ(Hex(At(11, 7)), Hex(RGB(0, 0, 0)));
    EXPECT_EQ(Hex(At(5, 5)), Hex(RGB(255, 255, 255)));

    dc = GetDC(hwnd);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_NOT);
    Rectangle(dc, 2, 2, 12, 8);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    ReleaseDC(hwnd, dc);
    DeleteObject(pen);
    EXPECT_EQ(Hex(At(2, 2)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(Hex(At(11, 7)), Hex(RGB(255, 255, 255)));
}

// Device contexts: memory DCs, selection, saved states, origins, clipping and
// what happens to deleted handles.
#include "GdiTestSupport.h"

using gditest::Canvas;
using gditest::Hex;

// SelectObject returns the object it replaces, so each expectation also proves that the selection
// before it took effect.
TEST(MemoryDc, StartsWithAOneByOneBitmapAndSwapsSelections)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    BITMAP info{};
    HGDIOBJ initial = GetCurrentObject(dc, OBJ_BITMAP);
    ASSERT_EQ(GetObjectW(initial, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);

    HBITMAP bitmap = CreateCompatibleBitmap(dc, 5, 4);
    EXPECT_EQ(SelectObject(dc, bitmap), initial);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    // Takes the pen out of the DC so that it is not selected when it is deleted; the next line
    // does the same for the bitmap.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, initial), bitmap);
    // A null object is refused and gives null, not the current object.
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    DeleteObject(pen);
    DeleteObject(bitmap);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc)) << "a deleted DC is refused";
}

// Two states are stacked. Level 1 holds text colour (1,1,1) and the defaults; level 2 adds the red
// brush, colour (2,2,2), the moved origin and the 1 x 1 clip. They are then undone once by a
// relative and once by an absolute level.
TEST(MemoryDc, SaveAndRestoreBringBackObjectsColoursAndOrigins)
{
    Canvas canvas(4, 4);
    HDC dc = canvas.Dc();
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SetTextColor(dc, RGB(1, 1, 1));
    const int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SelectObject(dc, red);
    SetTextColor(dc, RGB(2, 2, 2));
    SetWindowOrgEx(dc, 7, 8, nullptr);
    IntersectClipRect(dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(dc), 2);
    SetBkMode(dc, TRANSPARENT);
    // A negative level counts back from the newest state, so -1 restores level 2. The background
    // mode changed after that save and goes back, while colour (2,2,2) was set before it and
    // stays.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetTextColor(dc), RGB(2, 2, 2));
    // A positive level names the state itself: this goes back to what the first SaveDC stored.
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // The clip is the full 4 pixel width of the canvas again, not the 1 pixel set after the first
    // save.
    EXPECT_EQ(box.right, 4);
    // Restoring a level also removes it from the stack, so level 1 cannot be restored twice.
    EXPECT_FALSE(RestoreDC(dc, 1)) << "nothing saved any more";
    // The restore has already put the white brush back, so the red one is no longer selected.
    DeleteObject(red);
}

// A device point is the logical point minus the window origin plus the viewport origin. In the
// first case (12,21) minus (10,20) gives (2,1); in the last 5 - 5 + 1 gives 1 on both axes.
TEST(MemoryDc, WindowAndViewportOriginsMoveTheDrawing)
{
    struct Case {
        const char* name;
        POINT window, viewport;
        RECT logical;
        // Given as position and size, while the logical rectangle is given by its edges: 12 to 14
        // is a width of 2.
        QRect expected;  // device pixels
    };
    const Case cases[] = {
        {"window origin shifts left and up", {10, 20}, {0, 0}, {12, 21, 14, 23}, QRect(2, 1, 2, 2)},
        {"viewport origin shifts right and down", {0, 0}, {3, 1}, {0, 0, 2, 2}, QRect(3, 1, 2, 2)},
        {"both", {5, 5}, {1, 1}, {5, 5, 6, 6}, QRect(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas for each case, so neither origins nor pixels carry over.
        Canvas canvas(8, 8, RGB(0, 0, 0));
        SetWindowOrgEx(canvas.Dc(), c.window.x, c.window.y, nullptr);
        SetViewportOrgEx(canvas.Dc(), c.viewport.x, c.viewport.y, nullptr);
        HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(canvas.Dc(), &c.logical, brush);
        DeleteObject(brush);
        EXPECT_EQ(canvas.InkBounds(RGB(0, 0, 0)), c.expected);
        POINT p{c.logical.left, c.logical.top};
        // The conversion function must agree with where the fill really landed.
        LPtoDP(canvas.Dc(), &p, 1);
        EXPECT_EQ(p.x, c.expected.left());
        EXPECT_EQ(p.y, c.expected.top());
    }
}

TEST(MemoryDc, ClipRegionsLimitDrawingAndTheClipBoxIsLogical)
{
    Canvas canvas(10, 10, RGB(0, 0, 0));
    HDC dc = canvas.Dc();
    EXPECT_EQ(IntersectClipRect(dc, 2, 2, 8, 8), SIMPLEREGION);
    // Cutting the 2 x 2 hole out of the middle leaves a shape that one rectangle cannot describe,
    // hence the complex result.
    EXPECT_EQ(ExcludeClipRect(dc, 4, 4, 6, 6), COMPLEXREGION);
    // The clip was set in device pixels and does not move with the origin; its box is merely
    // reported in the new coordinates, so 2 to 8 reads as 3 to 9.
    SetWindowOrgEx(dc, 1, 0, nullptr);
    RECT box{};
    EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 3) << "device 2 is logical 3";
    EXPECT_EQ(box.right, 9);
    EXPECT_FALSE(PtVisible(dc, 5, 5)) << "device (4,5) is in the hole";
    // With the origin back at zero, logical and device coordinates agree for the fill and the
    // pixel checks below.
    SetWindowOrgEx(dc, 0, 0, nullptr);

    const RECT all{0, 0, 10, 10};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    // The samples sit on both sides of the borders: right and bottom edges are exclusive, so (7,7)
    // is the last pixel inside and (8,8) the first outside.
    EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(RGB(0, 0, 0)));
    EXPECT_EQ(Hex(canvas.At(2, 2)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(Hex(canvas.At(4, 4)), Hex(RGB(0, 0, 0)));
    EXPECT_EQ(Hex(canvas.At(7, 7)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(Hex(canvas.At(8, 8)), Hex(RGB(0, 0, 0)));
    // The 6 x 6 square less the 2 x 2 hole leaves 32 pixels.
    EXPECT_EQ(canvas.Count(RGB(255, 255, 255)), 36 - 4);

    // A selected region is device coordinates, whatever the origin; null removes it.
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    SetWindowOrgEx(dc, 5, 5, nullptr);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // The region begins at device 0, which is logical 5 with the origin at 5.
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right - box.left, 10);
    DeleteObject(region);
    DeleteObject(white);
}

TEST(Handles, DeadHandlesAreRefusedAndASelectedObjectOutlivesItsHandle)
{
    Canvas canvas(4, 4, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    SelectObject(canvas.Dc(), brush);
    // The brush is still selected here. Its handle dies at once, but the DC keeps the brush
    // itself, as the PatBlt further down shows.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_FALSE(DeleteObject(brush)) << "a second delete";
    EXPECT_EQ(SelectObject(canvas.Dc(), brush), nullptr) << "a deleted object cannot be selected";
    LOGBRUSH log{};
    EXPECT_EQ(GetObjectW(brush, sizeof log, &log), 0);
    EXPECT_EQ(FillRect(canvas.Dc(), nullptr, brush), 0);
    const RECT one{0, 0, 1, 1};
    // With a valid rectangle the dead brush is the one reason left for the refusal; the call above
    // also had no rectangle.
    EXPECT_EQ(FillRect(canvas.Dc(), &one, brush), 0);
    // The DC still draws with the brush it holds.
    EXPECT_TRUE(PatBlt(canvas.Dc(), 1, 1, 1, 1, PATCOPY));
    EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(RGB(0, 255, 0)));

    // Deleting a stock object reports success and does nothing, so the handle must still name a
    // brush afterwards.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "stock objects stay";
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(0x12345678)), 0u) << "a made-up handle";
    // CLR_INVALID marks the failure, as 0 would be a valid previous colour (black).
    EXPECT_EQ(SetTextColor(reinterpret_cast<HDC>(0x12345678), 0), CLR_INVALID);
}

TEST(ScreenDc, AnswersMetricsButDrawsNowhere)
{
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    // Both ways of asking for the screen width must agree.
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    const RECT r{0, 0, 10, 10};
    const COLORREF before = GetPixel(screen, 0, 0);
    // The fill reports success although no pixel changes, so callers that check the result carry
    // on.
    EXPECT_EQ(FillRect(screen, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
    EXPECT_EQ(GetPixel(screen, 0, 0), before) << "a fill on the screen shows nowhere";
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(screen, u"中文", 2, &size)) << "the default font measures";
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST(DibSection, BitsPointerSeesDrawingInEitherRowOrder)
{
    struct Case {
        const char* name;
        LONG height;  // negative: top-down
        // Which row in memory holds the top line of the picture: row 0 when top-down, the last of
        // three rows when bottom-up.
        int rowOfTopPixel;
    };
    const Case cases[] = {{"top-down", -3, 0}, {"bottom-up", 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BITMAPINFO info{};
        info.bmiHeader.biWidth = 4;
        info.bmiHeader.biHeight = c.height;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bits, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, dib);
        SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));
        // A row is 4 pixels of 4 bytes, so 16 bytes, and x = 1 adds 4. Top-down the pixel is at
        // byte 4, bottom-up at 2 * 16 + 4 = 36.
        const auto* bytes = static_cast<const unsigned char*>(bits) + c.rowOfTopPixel * 16 + 4;
        EXPECT_EQ(bytes[0], 0x33) << "blue first";
        EXPECT_EQ(bytes[1], 0x22);
        EXPECT_EQ(bytes[2], 0x11);
        // Writing through the pointer shows in the DC.
        auto* pixels = static_cast<std::uint32_t*>(bits);
        // Counted in whole pixels this time: x = 3 in the same row. The low byte of the word is
        // blue, so the value reads back as RGB(0,0,255).
        pixels[c.rowOfTopPixel * 4 + 3] = 0xFF0000FFu;
        EXPECT_EQ(Hex(GetPixel(dc, 3, 0)), Hex(RGB(0, 0, 255)));
        DIBSECTION section{};
        ASSERT_EQ(GetObjectW(dib, sizeof section, &section), static_cast<int>(sizeof section));
        EXPECT_EQ(section.dsBm.bmBits, bits);
        // The sign of the height survives, so the row order can be read back from the section.
        EXPECT_EQ(section.dsBmih.biHeight, c.height);
        // The DIB has to leave the DC before either of them is deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(dib);
    }
    BITMAPINFO unsupported{};
    unsupported.bmiHeader.biWidth = 4;
    unsupported.bmiHeader.biHeight = 4;
    unsupported.bmiHeader.biBitCount = 24;
    // Starts as something other than null to prove that the failing call resets it.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, &unsupported, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
    EXPECT_EQ(bits, nullptr);
}

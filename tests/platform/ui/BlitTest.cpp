// Block transfers: exact copies, raster operations, stretching, key colours,
// alpha blending and gradients.
#include "GdiTestSupport.h"

using gditest::Canvas;
using gditest::Hex;

namespace {

// A canvas whose every pixel has its own colour: RGB(x * 16, y * 16, 99).
void Paint(Canvas& canvas)
{
    // Coordinates must stay below 16, because RGB keeps one byte per channel and 16 * 16 would
    // wrap to 0.
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            SetPixel(canvas.Dc(), x, y, RGB(x * 16, y * 16, 99));
}

// Must use the same formula as Paint, since the tests look up here the colour a source pixel was
// given.
COLORREF Unique(int x, int y) { return RGB(x * 16, y * 16, 99); }

} // namespace

TEST(BitBlt, RasterOperationsCombineSourceDestinationAndBrush)
{
    // The three colours differ from one another in every channel, so a swapped operand or channel
    // shows in the result.
    const COLORREF s = RGB(0x12, 0x34, 0x56);
    const COLORREF d = RGB(0xF0, 0x0F, 0xAA);
    const COLORREF p = RGB(0x01, 0x82, 0x43);
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF expected;
    };
    // The operations work bit by bit, so they can be computed on COLORREFs whatever the channel
    // order of the stored pixels. Masking clears the top byte that ~ would set. For SRCINVERT red
    // is 0x12 ^ 0xF0 = 0xE2.
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, s},
        {"SRCAND", SRCAND, s & d},
        {"SRCPAINT", SRCPAINT, s | d},
        {"SRCINVERT", SRCINVERT, s ^ d},
        {"SRCERASE", SRCERASE, s & ~d & 0xFFFFFF},
        {"NOTSRCCOPY", NOTSRCCOPY, ~s & 0xFFFFFF},
        {"MERGEPAINT", MERGEPAINT, (~s | d) & 0xFFFFFF},
        {"MERGECOPY", MERGECOPY, s & p},
        {"DSTINVERT", DSTINVERT, ~d & 0xFFFFFF},
        {"PATCOPY", PATCOPY, p},
        {"PATINVERT", PATINVERT, p ^ d},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, 0xFFFFFF},
    };
    Canvas source(4, 4, s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas target(4, 4, d);
        // The brush is selected for every operation, so those without a pattern are also shown to
        // ignore it.
        HBRUSH brush = CreateSolidBrush(p);
        HGDIOBJ old = SelectObject(target.Dc(), brush);
        // The block covers pixels 1 and 2 on both axes, leaving a one-pixel frame in the 4 by 4
        // target to check for overrun.
        ASSERT_TRUE(BitBlt(target.Dc(), 1, 1, 2, 2, source.Dc(), 0, 0, c.rop));
        EXPECT_EQ(Hex(target.At(1, 1)), Hex(c.expected));
        EXPECT_EQ(Hex(target.At(2, 2)), Hex(c.expected));
        EXPECT_EQ(Hex(target.At(0, 0)), Hex(d)) << "outside the block";
        EXPECT_EQ(Hex(target.At(3, 3)), Hex(d)) << "right and bottom edges are outside";
        // The brush is taken out of the DC before it is deleted.
        SelectObject(target.Dc(), old);
        DeleteObject(brush);
    }
}

TEST(BitBlt, CopiesEveryPixelExactlyFromTheSourceOffset)
{
    Canvas source(8, 8);
    Paint(source);
    Canvas target(10, 10, RGB(1, 2, 3));
    ASSERT_TRUE(BitBlt(target.Dc(), 5, 4, 3, 2, source.Dc(), 2, 1, SRCCOPY));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 5 && x < 8 && y >= 4 && y < 6;
            // Target (5, 4) reads source (2, 1), so the source position is 3 less on both axes.
            // Checking the whole canvas also catches writes outside the block.
            EXPECT_EQ(Hex(target.At(x, y)), Hex(inside ? Unique(x - 3, y - 3) : RGB(1, 2, 3))) << x << "," << y;
        }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsTheOldPixels)
{
    Canvas canvas(8, 1);
    Paint(canvas);
    // Each pixel moves one place right. A plain left-to-right copy in place would read its own
    // output and spread the first colour along the row.
    ASSERT_TRUE(BitBlt(canvas.Dc(), 1, 0, 7, 1, canvas.Dc(), 0, 0, SRCCOPY));
    // Column 0 is read but lies outside the destination, so it keeps its colour.
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(Unique(0, 0)));
    for (int x = 1; x < 8; ++x)
        EXPECT_EQ(Hex(canvas.At(x, 0)), Hex(Unique(x - 1, 0))) << x;
}

TEST(BitBlt, PixelsFromOutsideTheSourceLeaveTheTargetAlone)
{
    Canvas source(2, 2, RGB(255, 0, 0));
    Canvas target(4, 4, RGB(0, 0, 255));
    // Target (1, 1) reads source (0, 0). Target (0, 0) would read (-1, -1) and (3, 3) would read
    // (2, 2), both outside the 2 by 2 source.
    ASSERT_TRUE(BitBlt(target.Dc(), 0, 0, 4, 4, source.Dc(), -1, -1, SRCCOPY));
    EXPECT_EQ(Hex(target.At(0, 0)), Hex(RGB(0, 0, 255)));
    EXPECT_EQ(Hex(target.At(1, 1)), Hex(RGB(255, 0, 0)));
    EXPECT_EQ(Hex(target.At(2, 2)), Hex(RGB(255, 0, 0)));
    EXPECT_EQ(Hex(target.At(3, 3)), Hex(RGB(0, 0, 255)));
}

TEST(StretchBlt, NearestPixelGrowsShrinksAndMirrors)
{
    Canvas source(2, 2);
    SetPixel(source.Dc(), 0, 0, RGB(255, 0, 0));
    SetPixel(source.Dc(), 1, 0, RGB(0, 255, 0));
    SetPixel(source.Dc(), 0, 1, RGB(0, 0, 255));
    SetPixel(source.Dc(), 1, 1, RGB(0, 0, 0));

    Canvas grown(4, 4);
    SetStretchBltMode(grown.Dc(), COLORONCOLOR);
    // Doubling gives each source pixel a 2 by 2 block, hence the halved coordinates in the check.
    ASSERT_TRUE(StretchBlt(grown.Dc(), 0, 0, 4, 4, source.Dc(), 0, 0, 2, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Hex(grown.At(x, y)), Hex(source.At(x / 2, y / 2))) << x << "," << y;

    Canvas mirrored(2, 2);
    // A width of -2 from column 1 covers columns 1 and 0. The source width is positive, so the
    // signs differ and the picture is mirrored.
    ASSERT_TRUE(StretchBlt(mirrored.Dc(), 1, 0, -2, 2, source.Dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(Hex(mirrored.At(0, 0)), Hex(RGB(0, 255, 0)));
    EXPECT_EQ(Hex(mirrored.At(1, 0)), Hex(RGB(255, 0, 0)));

    Canvas wide(8, 1);
    Paint(wide);
    Canvas shrunk(4, 1);
    ASSERT_TRUE(StretchBlt(shrunk.Dc(), 0, 0, 4, 1, wide.Dc(), 0, 0, 8, 1, SRCCOPY));
    // The pixel is chosen at the centre of the span it stands for: target x covers source columns
    // 2x and 2x + 1, its centre is at 2x + 1, and that column is taken.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Hex(shrunk.At(x, 0)), Hex(Unique(2 * x + 1, 0))) << x;
}

TEST(StretchBlt, HalftoneSmoothsWhereColourOnColourPicksPixels)
{
    Canvas source(2, 1);
    SetPixel(source.Dc(), 0, 0, RGB(0, 0, 0));
    SetPixel(source.Dc(), 1, 0, RGB(255, 255, 255));
    // Counts the pixels that are neither black nor white, which only blending can produce. The
    // target starts red, so a pixel left unwritten fails the check that red equals blue.
    auto greys = [&](int mode) {
        Canvas target(16, 1, RGB(255, 0, 0));
        SetStretchBltMode(target.Dc(), mode);
        StretchBlt(target.Dc(), 0, 0, 16, 1, source.Dc(), 0, 0, 2, 1, SRCCOPY);
        int between = 0;
        for (int x = 0; x < 16; ++x) {
            const COLORREF c = target.At(x, 0);
            EXPECT_EQ(GetRValue(c), GetBValue(c)) << "grey at " << x;
            between += (c != 0 && c != 0xFFFFFF) ? 1 : 0;
        }
        return between;
    };
    EXPECT_EQ(greys(COLORONCOLOR), 0);
    // Only the presence of blended greys is required, not their number or values.
    EXPECT_GT(greys(HALFTONE), 0);
}

TEST(StretchBlt, AnEnormousTargetOnlyTouchesTheSurface)
{
    Canvas source(2, 2, RGB(10, 20, 30));
    Canvas target(4, 4, RGB(0, 0, 0));
    SetStretchBltMode(target.Dc(), HALFTONE);
    // The block has 2^40 pixels, so the call can only finish if the work is limited to the 4 by 4
    // surface and no image of the full size is made. One source colour makes the result the same
    // with or without smoothing.
    EXPECT_TRUE(StretchBlt(target.Dc(), 0, 0, 1 << 20, 1 << 20, source.Dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(target.Count(RGB(10, 20, 30)), 16);
    // The same limit for a copy within one surface, where overlap calls for a copy of the source.
    // Only success is checked.
    EXPECT_TRUE(BitBlt(target.Dc(), -(1 << 20), 0, 1 << 21, 1 << 20, target.Dc(), 0, 0, SRCCOPY));
}

TEST(TransparentBlt, KeyColourLeavesTheTargetAndOnlyTheExactKey)
{
    const COLORREF magenta = RGB(255, 0, 255);
    // One step of red away from the key, so a comparison with any tolerance would wrongly drop it.
    const COLORREF nearMagenta = RGB(254, 0, 255);
    Canvas source(3, 1);
    SetPixel(source.Dc(), 0, 0, magenta);
    SetPixel(source.Dc(), 1, 0, RGB(200, 10, 10));
    SetPixel(source.Dc(), 2, 0, nearMagenta);

    Canvas target(6, 1, RGB(0, 0, 255));
    ASSERT_TRUE(TransparentBlt(target.Dc(), 0, 0, 6, 1, source.Dc(), 0, 0, 3, 1, magenta));
    // Each source pixel fills two target pixels. The first pair keeps the blue target, and no
    // colour between neighbours may appear, as a blend with the key would no longer match it.
    const COLORREF expected[] = {RGB(0, 0, 255), RGB(0, 0, 255), RGB(200, 10, 10),
                                 RGB(200, 10, 10), nearMagenta, nearMagenta};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(Hex(target.At(x, 0)), Hex(expected[x])) << x;
}

TEST(AlphaBlend, ConstantAlphaMixesEachChannel)
{
    struct Case {
        const char* name;
        COLORREF source, target;
        BYTE alpha;
        COLORREF expected;
    };
    // Results are rounded to the nearest value. In the three-channel case red is 200 * 128 / 255 =
    // 100.39 and blue is 200 * 127 / 255 = 99.6, so both give 100; cutting off the fraction would
    // make blue 99.
    const Case cases[] = {
        {"white over black at 128", RGB(255, 255, 255), RGB(0, 0, 0), 128, RGB(128, 128, 128)},
        {"three channels", RGB(200, 100, 0), RGB(0, 100, 200), 128, RGB(100, 100, 100)},
        {"opaque", RGB(10, 20, 30), RGB(200, 200, 200), 255, RGB(10, 20, 30)},
        {"invisible", RGB(10, 20, 30), RGB(200, 200, 200), 0, RGB(200, 200, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas source(2, 2, c.source);
        Canvas target(2, 2, c.target);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, c.alpha, 0};
        ASSERT_TRUE(AlphaBlend(target.Dc(), 0, 0, 2, 2, source.Dc(), 0, 0, 2, 2, blend));
        EXPECT_EQ(Hex(target.At(1, 1)), Hex(c.expected));
    }
}

TEST(AlphaBlend, PerPixelAlphaTakesThePremultipliedSource)
{
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The pixels are written through bits next, so the test must stop if there is no bitmap.
    ASSERT_NE(dib, nullptr);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    pixels[0] = 0x80800000u;  // half-covered red, premultiplied
    pixels[1] = 0x00000000u;  // fully transparent
    pixels[2] = 0xFF102030u;  // opaque
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, dib);

    Canvas target(3, 1, RGB(255, 255, 255));
    // A constant alpha of 255 leaves the pixels' own alpha as the only factor.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(target.Dc(), 0, 0, 3, 1, source, 0, 0, 3, 1, blend));
    // Red is 128 + 255 * 127 / 255 = 255, and green and blue are 0 + 127. Multiplying the source
    // by its alpha a second time would give a red of 191.
    EXPECT_EQ(Hex(target.At(0, 0)), Hex(RGB(255, 127, 127)));
    EXPECT_EQ(Hex(target.At(1, 0)), Hex(RGB(255, 255, 255)));
    EXPECT_EQ(Hex(target.At(2, 0)), Hex(RGB(0x10, 0x20, 0x30)));

    // Windows refuses a source rectangle that leaves the source.
    EXPECT_FALSE(AlphaBlend(target.Dc(), 0, 0, 3, 1, source, 1, 0, 3, 1, blend));

    // The DC gets its first bitmap back so that the DIB can be deleted.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(dib);
}

TEST(GradientFill, RunsFromTheFirstColourToTheLast)
{
    struct Case {
        const char* name;
        ULONG mode;
        int width, height;
    };
    const Case cases[] = {{"horizontal", GRADIENT_FILL_RECT_H, 10, 3}, {"vertical", GRADIENT_FILL_RECT_V, 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(c.width + 2, c.height + 2, RGB(0, 255, 0));
        // Vertex colours are 16 bits wide, so 0xFF00 stands for 255. The second vertex is the
        // excluded corner: the last pixel painted is at (width, height), inside the one-pixel
        // border.
        TRIVERTEX vertices[2] = {{1, 1, 0xFF00, 0x0000, 0x0000, 0}, {1 + c.width, 1 + c.height, 0x0000, 0x0000, 0xFF00, 0}};
        GRADIENT_RECT mesh{0, 1};
        ASSERT_TRUE(GradientFill(canvas.Dc(), vertices, 2, &mesh, 1, c.mode));
        const bool horizontal = c.mode == GRADIENT_FILL_RECT_H;
        EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(RGB(255, 0, 0)));
        // The last painted pixel has the full end colour, although the vertex itself lies one
        // pixel further on.
        EXPECT_EQ(Hex(canvas.At(c.width, c.height)), Hex(RGB(0, 0, 255)));
        EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(RGB(0, 255, 0))) << "outside";
        // One above the largest channel value, so the strict comparison also holds for the first
        // pixel's 255.
        int previous = 256;
        for (int i = 0; i < (horizontal ? c.width : c.height); ++i) {
            // Samples the middle line of the three that run along the gradient.
            const COLORREF along = horizontal ? canvas.At(1 + i, 2) : canvas.At(2, 1 + i);
            EXPECT_LT(GetRValue(along), previous) << i;
            // Red falls as blue rises; the tolerance of 1 allows for rounding in the two channels.
            EXPECT_NEAR(GetRValue(along) + GetBValue(along), 255, 1) << i;
            previous = GetRValue(along);
        }
    }
}

TEST(GradientFill, BadMeshesAndModesDrawNothing)
{
    Canvas canvas(6, 6, RGB(0, 255, 0));
    // The vertices span the whole canvas, so a fill that went ahead would change the pixel checked
    // below.
    TRIVERTEX vertices[2] = {{0, 0, 0xFF00, 0, 0, 0}, {6, 6, 0, 0, 0xFF00, 0}};
    // Index 2 is one past the end of the two vertices.
    GRADIENT_RECT beyond{0, 2};
    GRADIENT_RECT good{0, 1};
    struct Case {
        const char* name;
        HDC dc;
        GRADIENT_RECT* mesh;
        ULONG mode;
    };
    const Case cases[] = {
        {"vertex out of range", canvas.Dc(), &beyond, GRADIENT_FILL_RECT_H},
        {"triangles", canvas.Dc(), &good, GRADIENT_FILL_TRIANGLE},
        {"no mesh", canvas.Dc(), nullptr, GRADIENT_FILL_RECT_V},
        {"no DC", nullptr, &good, GRADIENT_FILL_RECT_H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(GradientFill(c.dc, vertices, 2, c.mesh, 1, c.mode));
        EXPECT_EQ(Hex(canvas.At(3, 3)), Hex(RGB(0, 255, 0)));
    }
}

TEST(PatBlt, FillsWithTheBrushInsideTheClip)
{
    Canvas canvas(6, 6, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
    HGDIOBJ old = SelectObject(canvas.Dc(), brush);
    // The clip starts at column 2 and the block ends before column 4, so only columns 2 and 3 may
    // be filled.
    IntersectClipRect(canvas.Dc(), 2, 0, 6, 6);
    ASSERT_TRUE(PatBlt(canvas.Dc(), 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(RGB(0, 0, 0)));
    EXPECT_EQ(Hex(canvas.At(2, 1)), Hex(RGB(9, 8, 7)));
    EXPECT_EQ(Hex(canvas.At(3, 3)), Hex(RGB(9, 8, 7)));
    // Inside the clip but outside the block, the reverse of (1, 1).
    EXPECT_EQ(Hex(canvas.At(4, 3)), Hex(RGB(0, 0, 0)));
    EXPECT_FALSE(PatBlt(canvas.Dc(), 0, 0, 1, 1, SRCCOPY)) << "a source operation needs a source";
    SelectObject(canvas.Dc(), old);
    DeleteObject(brush);
}

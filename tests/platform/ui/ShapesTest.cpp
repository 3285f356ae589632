// Shapes, lines, fills and edges with Win32's pixel rules.
#include "GdiTestSupport.h"

#include <platform/afxgdi.h>

using gditest::Canvas;
using gditest::Hex;

namespace {

// Draws into small bitmaps and checks single pixels, pixel counts and the bounds of what was
// drawn. On a ShapeCanvas the outline is red, the fill blue and the untouched ground black, so a
// pixel's colour tells which part of a shape reached it. The recurring rule is that right and
// bottom edges and a line's end point are left out. Inverting operations are checked by drawing
// twice and comparing with a copy of the pixels taken beforehand.
const COLORREF kBack = RGB(0, 0, 0);
const COLORREF kPen = RGB(255, 0, 0);
const COLORREF kBrush = RGB(0, 0, 255);

// A canvas with a red one-pixel pen and a blue brush selected.
struct ShapeCanvas : Canvas {
    ShapeCanvas() : Canvas(12, 12, kBack)
    {
        pen = CreatePen(PS_SOLID, 1, kPen);
        brush = CreateSolidBrush(kBrush);
        SelectObject(Dc(), pen);
        SelectObject(Dc(), brush);
    }
    // Runs before the base Canvas is destroyed, so the DC is still usable. The stock objects take
    // the places of pen and brush, which are then no longer selected when they are deleted.
    ~ShapeCanvas()
    {
        SelectObject(Dc(), GetStockObject(BLACK_PEN));
        SelectObject(Dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(pen);
        DeleteObject(brush);
    }
    HPEN pen;
    HBRUSH brush;
};

} // namespace

TEST(Shapes, RectangleOutlinesInsideItsRightAndBottomEdges)
{
    ShapeCanvas canvas;
    ASSERT_TRUE(Rectangle(canvas.Dc(), 2, 2, 7, 6));
    // The box 2,2 to 7,6 covers columns 2 to 6 and rows 2 to 5, so 5 by 4 pixels. Its outline has
    // 2 * 5 + 2 * 4 - 4 = 14 pixels, as the four corners belong to two sides each.
    EXPECT_EQ(canvas.InkBounds(kBack), QRect(2, 2, 5, 4));
    EXPECT_EQ(Hex(canvas.At(2, 2)), Hex(kPen));
    EXPECT_EQ(Hex(canvas.At(6, 5)), Hex(kPen)) << "the last pixel of the frame";
    EXPECT_EQ(Hex(canvas.At(3, 3)), Hex(kBrush));
    EXPECT_EQ(Hex(canvas.At(5, 4)), Hex(kBrush));
    EXPECT_EQ(canvas.Count(kPen), 14);

    // Without a pen the fill is one pixel narrower and lower.
    ShapeCanvas hollow;
    SelectObject(hollow.Dc(), GetStockObject(NULL_PEN));
    Rectangle(hollow.Dc(), 2, 2, 7, 6);
    // The fill now ends at column 5 and row 4.
    EXPECT_EQ(hollow.InkBounds(kBack), QRect(2, 2, 4, 3));
}

TEST(Shapes, LinesLeaveOutTheirLastPixel)
{
    struct Case {
        const char* name;
        POINT from, to;
        int pixels;
    };
    // The count is the larger of the two distances: 8 - 2 = 6 for the vertical line, and 4 for the
    // diagonal, which takes one pixel per step.
    const Case cases[] = {
        {"horizontal", {1, 1}, {6, 1}, 5},
        {"vertical up", {3, 8}, {3, 2}, 6},
        {"diagonal", {0, 0}, {4, 4}, 4},
        {"zero length", {5, 5}, {5, 5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas for each case keeps the pixel counts from adding up.
        ShapeCanvas canvas;
        MoveToEx(canvas.Dc(), c.from.x, c.from.y, nullptr);
        ASSERT_TRUE(LineTo(canvas.Dc(), c.to.x, c.to.y));
        EXPECT_EQ(canvas.Count(kPen), c.pixels);
        EXPECT_EQ(Hex(canvas.At(c.to.x, c.to.y)), Hex(kBack));
        // With zero length the start is also the left-out end, so nothing is drawn there.
        if (c.pixels > 0) {
            EXPECT_EQ(Hex(canvas.At(c.from.x, c.from.y)), Hex(kPen));
        }
        POINT at{};
        // The current position moves to the end point even though that pixel is not drawn, so a
        // following LineTo would begin with it and leave no gap.
        GetCurrentPositionEx(canvas.Dc(), &at);
        EXPECT_EQ(at.x, c.to.x);
        EXPECT_EQ(at.y, c.to.y);
    }
    // A polyline leaves out only its final point.
    ShapeCanvas canvas;
    const POINT points[] = {{1, 1}, {5, 1}, {5, 5}};
    Polyline(canvas.Dc(), points, 3);
    // Four pixels for each of the two segments; the corner (5, 1) is left out by the first and
    // drawn as the start of the second.
    EXPECT_EQ(canvas.Count(kPen), 8);
    EXPECT_EQ(Hex(canvas.At(5, 1)), Hex(kPen));
    EXPECT_EQ(Hex(canvas.At(5, 5)), Hex(kBack));
}

TEST(Shapes, RoundRectAndEllipseStayInsideTheirBox)
{
    ShapeCanvas canvas;
    ASSERT_TRUE(RoundRect(canvas.Dc(), 1, 1, 11, 9, 4, 4));
    EXPECT_EQ(canvas.InkBounds(kBack), QRect(1, 1, 10, 8));
    EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(kBack)) << "the corner is cut";
    EXPECT_EQ(Hex(canvas.At(6, 1)), Hex(kPen));
    EXPECT_EQ(Hex(canvas.At(6, 5)), Hex(kBrush));

    ShapeCanvas round;
    ASSERT_TRUE(Ellipse(round.Dc(), 0, 0, 12, 12));
    // The ellipse touches all four sides of its box, here the whole bitmap, while the corners stay
    // empty.
    EXPECT_EQ(round.InkBounds(kBack), QRect(0, 0, 12, 12));
    EXPECT_EQ(Hex(round.At(0, 0)), Hex(kBack));
    EXPECT_EQ(Hex(round.At(6, 6)), Hex(kBrush));
}

TEST(Fills, SystemColourBrushesFramesAndInversions)
{
    Canvas canvas(6, 6, kBack);
    const RECT all{0, 0, 6, 6};
    // A system colour index plus one may stand in for a brush handle; the one keeps index 0 from
    // looking like a null handle. No brush is created, so there is none to delete.
    EXPECT_EQ(FillRect(canvas.Dc(), &all, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), 1);
    EXPECT_EQ(Hex(canvas.At(3, 3)), Hex(GetSysColor(COLOR_BTNFACE)));

    HBRUSH red = CreateSolidBrush(kPen);
    const RECT inner{1, 1, 5, 5};
    // The frame is one pixel wide and lies inside the rectangle, on columns and rows 1 to 4. So
    // (4, 4) is its last pixel, (2, 2) is inside it and (5, 5) outside.
    FrameRect(canvas.Dc(), &inner, red);
    EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(kPen));
    EXPECT_EQ(Hex(canvas.At(4, 4)), Hex(kPen));
    EXPECT_EQ(Hex(canvas.At(2, 2)), Hex(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(Hex(canvas.At(5, 5)), Hex(GetSysColor(COLOR_BTNFACE)));
    DeleteObject(red);

    const COLORREF before = canvas.At(0, 0);
    InvertRect(canvas.Dc(), &all);
    // The mask drops the top byte that the complement sets, since a COLORREF keeps it at zero.
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(~before & 0xFFFFFF));

    // A focus rectangle drawn twice leaves nothing behind.
    const std::vector<COLORREF> plain = canvas.Pixels();
    // The focus rectangle is mixed in by XOR, so only a second call with the same rectangle
    // restores the pixels.
    DrawFocusRect(canvas.Dc(), &inner);
    EXPECT_NE(canvas.Pixels(), plain);
    DrawFocusRect(canvas.Dc(), &inner);
    EXPECT_EQ(canvas.Pixels(), plain);
}

TEST(Fills, EdgesAndThreeDeeFramesPutTheDarkColourOnTheCorners)
{
    Canvas canvas(6, 5, kBack);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    ASSERT_NE(dc, nullptr);
    const COLORREF light = RGB(250, 250, 250);
    const COLORREF dark = RGB(50, 50, 50);
    // Light goes along the top and left, dark along the right and bottom. The light top side ends
    // at column 4, because the corner at column 5 is given to the dark side.
    dc->Draw3dRect(0, 0, 6, 5, light, dark);
    EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(light));
    EXPECT_EQ(Hex(canvas.At(4, 0)), Hex(light));
    EXPECT_EQ(Hex(canvas.At(5, 0)), Hex(dark)) << "top-right corner";
    EXPECT_EQ(Hex(canvas.At(0, 4)), Hex(dark)) << "bottom-left corner";
    EXPECT_EQ(Hex(canvas.At(2, 2)), Hex(kBack));

    RECT box{0, 0, 6, 5};
    Canvas edge(6, 5, kBack);
    ASSERT_TRUE(DrawEdge(edge.Dc(), &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(Hex(edge.At(0, 0)), Hex(GetSysColor(COLOR_3DSHADOW)));
    EXPECT_EQ(Hex(edge.At(5, 4)), Hex(GetSysColor(COLOR_3DHILIGHT)));
    EXPECT_EQ(Hex(edge.At(1, 1)), Hex(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(Hex(edge.At(4, 3)), Hex(GetSysColor(COLOR_3DLIGHT)));
    EXPECT_EQ(Hex(edge.At(2, 2)), Hex(GetSysColor(COLOR_3DFACE)));
    // A sunken edge is two rings thick, and BF_ADJUST takes both off every side: 0,0,6,5 becomes
    // 2,2,4,3. That leaves two pixels in the middle, which BF_MIDDLE has filled.
    EXPECT_TRUE(EqualRect(&box, CRect(2, 2, 4, 3)));
}

// The rubber band of a crop frame: a NOT outline with a hollow brush, solid or
// styled, is gone again when it is drawn a second time.
TEST(Shapes, ANotOutlineDrawnTwiceLeavesThePixelsAsTheyWere)
{
    struct Case {
        const char* name;
        int style;
        int outlinePixels; // inverted by the first drawing
    };
    // The frame (1, 1)-(11, 11) has 36 outline pixels; dots are 3 on and 3 off,
    // dashes 18 on and 6 off.
    const Case cases[] = {{"solid", PS_SOLID, 36}, {"dotted", PS_DOT, 18}, {"dashed", PS_DASH, 30}};
    // The pattern runs on round the corners. Dots fit 36 / 6 = 6 times with 3 pixels each, so 18;
    // dashes take one full period of 24 with 18 on, then the remaining 12 are all on, so 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(12, 12, RGB(255, 255, 255));
        canvas.Fill(RGB(255, 255, 255));
        const RECT inside{4, 4, 8, 8};
        HBRUSH grey = CreateSolidBrush(RGB(10, 20, 30));
        // The grey block covers 4 to 7 while the frame runs along 1 and 10, so a change to the
        // block could only come from a filled inside.
        FillRect(canvas.Dc(), &inside, grey);
        DeleteObject(grey);
        const std::vector<COLORREF> before = canvas.Pixels();

        HPEN pen = CreatePen(c.style, 1, RGB(255, 0, 0));
        HGDIOBJ oldPen = SelectObject(canvas.Dc(), pen);
        HGDIOBJ oldBrush = SelectObject(canvas.Dc(), GetStockObject(NULL_BRUSH));
        // SetROP2 returns the mode it replaces, which shows that a new canvas starts with plain
        // pen copying.
        EXPECT_EQ(SetROP2(canvas.Dc(), R2_NOT), R2_COPYPEN);
        ASSERT_TRUE(Rectangle(canvas.Dc(), 1, 1, 11, 11));
        EXPECT_EQ(canvas.Count(RGB(0, 0, 0)), c.outlinePixels) << "white turns black whatever the pen's colour";
        EXPECT_EQ(Hex(canvas.At(1, 1)), Hex(RGB(0, 0, 0))) << "the pattern starts at the top-left corner";
        EXPECT_EQ(Hex(canvas.At(5, 5)), Hex(RGB(10, 20, 30))) << "the hollow brush leaves the inside";
        ASSERT_TRUE(Rectangle(canvas.Dc(), 1, 1, 11, 11));
        // This holds only if one drawing touches each outline pixel once; a corner inverted by two
        // sides would already be white again after the first pass and missing from the count
        // above.
        EXPECT_EQ(canvas.Pixels(), before);

        // Lines under the same mix invert too.
        MoveToEx(canvas.Dc(), 0, 0, nullptr);
        // Column 0 lies outside the frame and is still white, so the inverted pixel turns black
        // here too.
        LineTo(canvas.Dc(), 0, 6);
        EXPECT_EQ(Hex(canvas.At(0, 0)), Hex(RGB(0, 0, 0)));
        EXPECT_EQ(Hex(canvas.At(0, 6)), Hex(RGB(255, 255, 255))) << "the last pixel is left out";

        SetROP2(canvas.Dc(), R2_COPYPEN);
        SelectObject(canvas.Dc(), oldBrush);
        SelectObject(canvas.Dc(), oldPen);
        DeleteObject(pen);
    }
}

/*
 * Checks rectangle, point, size and colour arithmetic, both through the C++ classes and through
 * the free functions on plain structs. Rectangles are half-open: left and top belong to them,
 * right and bottom do not, and one with no positive width or height counts as empty. The two
 * helpers at the top let the test macros print and compare a plain RECT.
 */
#include <platform/Geometry.h>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of RECT.
// It makes failures show coordinates instead of raw bytes.
static void PrintTo(const RECT& r, std::ostream* os)
{
    *os << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}
static bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST(CRect, IntersectAndUnion)
{
    struct Case {
        const char* name;
        RECT a, b;
        RECT intersection;
        bool intersects;
        RECT unionRect;
        bool unionNonEmpty;
    };
    // An empty {} stands for the all-zero rectangle expected whenever there is no overlap. In a
    // union an empty operand is ignored, whatever its position: {3, 3, 3, 8} has width 0 and adds
    // nothing.
    const Case cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, true, {0, 0, 15, 15}, true},
        {"touching edges share no point", {0, 0, 10, 10}, {10, 0, 20, 10}, {}, false, {0, 0, 20, 10}, true},
        {"disjoint", {0, 0, 5, 5}, {10, 10, 20, 20}, {}, false, {0, 0, 20, 20}, true},
        {"contained", {0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, true, {0, 0, 10, 10}, true},
        {"empty one is left out of the union", {0, 0, 10, 10}, {3, 3, 3, 8}, {}, false, {0, 0, 10, 10}, true},
        {"both empty", {1, 1, 1, 1}, {2, 2, 2, 5}, {}, false, {}, false},
        {"inverted rectangle counts as empty", {10, 10, 0, 0}, {2, 2, 4, 4}, {}, false, {2, 2, 4, 4}, true},
        {"negative coordinates", {-10, -10, 0, 0}, {-5, -20, 5, -5}, {-5, -10, 0, -5}, true, {-10, -20, 5, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nonzero starting coordinates prove that a failing IntersectRect still writes the zero
        // rectangle to its destination.
        CRect r(1, 2, 3, 4);
        EXPECT_EQ(r.IntersectRect(&c.a, &c.b) != FALSE, c.intersects);
        EXPECT_EQ(static_cast<RECT>(r), c.intersection);
        EXPECT_EQ(r.UnionRect(&c.a, &c.b) != FALSE, c.unionNonEmpty);
        EXPECT_EQ(static_cast<RECT>(r), c.unionRect);
        EXPECT_EQ(static_cast<RECT>(CRect(c.a) & c.b), c.intersection);
        EXPECT_EQ(static_cast<RECT>(CRect(c.a) | c.b), c.unionRect);
        // The destination may be one of the sources.
        CRect a(c.a);
        a &= c.b;
        EXPECT_EQ(static_cast<RECT>(a), c.intersection);
    }
}

TEST(CRect, PointsInsideExcludeRightAndBottom)
{
    const CRect r(0, 0, 10, 10);
    struct Case {
        const char* name;
        POINT pt;
        bool inside;
    };
    const Case cases[] = {
        {"top left", {0, 0}, true},       {"last pixel", {9, 9}, true},   {"right edge", {10, 5}, false},
        {"bottom edge", {5, 10}, false},  {"left of it", {-1, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(c.pt) != FALSE, c.inside) << c.name;
    EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 6))) << "empty rectangle";
}

TEST(CRect, MeasuresMovesAndResizes)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), CSize(100, 50));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(110, 70));
    // The centre is the mean of opposite edges: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));

    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 100, 50));
    // Moving keeps the size, so the 100 by 50 rectangle ends at 105 and 45.
    r.MoveToX(5);
    r.MoveToY(-5);
    EXPECT_EQ(r, CRect(5, -5, 105, 45));
    r.OffsetRect(-5, 5);
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(-2, -3, 102, 53));
    // Each side moves inward by its own amount: -2 + 1, -3 + 2, 102 - 3 and 53 - 4.
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(-1, -1, 99, 49));
    const CRect border(1, 1, 1, 1);
    // With a rectangle pointer, minus shrinks and plus grows each side by the matching field. With
    // a point or size the same operators shift the rectangle. None of them changes r.
    EXPECT_EQ(r - &border, CRect(0, 0, 98, 48));
    EXPECT_EQ(r + &border, CRect(-2, -2, 100, 50));
    EXPECT_EQ(r + CPoint(1, 1), CRect(0, 0, 100, 50));
    EXPECT_EQ(r - CSize(1, 1), CRect(-2, -2, 98, 48));
    EXPECT_NE(r, CRect());

    CRect inverted(10, 10, 0, 0);
    EXPECT_TRUE(inverted.IsRectEmpty());
    // Width is a signed difference, so an inverted rectangle gives a negative one until
    // NormalizeRect swaps its edges.
    EXPECT_EQ(inverted.Width(), -10);
    inverted.NormalizeRect();
    EXPECT_EQ(inverted, CRect(0, 0, 10, 10));

    CRect empty;
    EXPECT_TRUE(empty.IsRectNull());
    EXPECT_TRUE(empty.IsRectEmpty());
    // Null means that all four coordinates are zero, which is stricter than empty: this rectangle
    // has no area but does have a position.
    EXPECT_FALSE(CRect(5, 5, 5, 5).IsRectNull());
    empty.CopyRect(&inverted);
    EXPECT_TRUE(empty.EqualRect(&inverted));
    empty.SetRectEmpty();
    EXPECT_TRUE(empty.IsRectNull());

    LPRECT asPointer = r;  // the conversion Win32-style calls rely on
    EXPECT_EQ(asPointer->left, -1);
}

TEST(Geometry, FreeFunctionsRefuseNullRectangles)
{
    RECT r{};
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(CopyRect(&r, nullptr));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(IntersectRect(nullptr, &r, &r));
    EXPECT_FALSE(UnionRect(&r, nullptr, &r));
    EXPECT_FALSE(PtInRect(nullptr, POINT{}));
    // A null rectangle counts as empty, so this is the one query on null that answers true.
    EXPECT_TRUE(IsRectEmpty(nullptr));
    EXPECT_FALSE(EqualRect(&r, nullptr));
    EXPECT_TRUE(SetRect(&r, 1, 2, 3, 4));
    EXPECT_EQ(r.bottom, 4);
}

TEST(Geometry, PointsSizesAndColours)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_EQ(p, CPoint(4, 5));
    EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
    EXPECT_EQ(-p, CPoint(-4, -5));
    EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));

    // Red takes the lowest byte and blue the third, so the arguments appear in reverse order in
    // the hex value.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(RGB(256 + 1, 0, 0), 0x00000001u) << "each part keeps its low byte";
    const COLORREF c = RGB(200, 100, 50);
    EXPECT_EQ(GetRValue(c), 200);
    EXPECT_EQ(GetGValue(c), 100);
    EXPECT_EQ(GetBValue(c), 50);
}

// Regions: combination kinds, hit tests and the rounded shapes.
#include "GdiTestSupport.h"

TEST(Regions, CombineAnswersTheKindOfTheResult)
{
    struct Case {
        const char* name;
        RECT a, b;
        int mode;
        int kind;
        RECT box;
    };
    // Rectangles leave out their right and bottom edges. The stacked pair meets at y 5 and merges
    // into one rectangle, while the overlapping pair makes a stepped outline and is complex. In
    // "diff cuts a side" the second rectangle spans the full height from x 5 on, leaving the plain
    // rectangle 0 to 5; cutting only a corner leaves the bounding box unchanged.
    const Case cases[] = {
        {"and of overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
        {"and of disjoint", {0, 0, 5, 5}, {6, 6, 9, 9}, RGN_AND, NULLREGION, {0, 0, 0, 0}},
        {"or of overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
        {"or of stacked", {0, 0, 10, 5}, {0, 5, 10, 10}, RGN_OR, SIMPLEREGION, {0, 0, 10, 10}},
        {"xor of equal", {0, 0, 4, 4}, {0, 0, 4, 4}, RGN_XOR, NULLREGION, {0, 0, 0, 0}},
        {"diff cuts a corner", {0, 0, 10, 10}, {5, 5, 15, 15}, RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
        {"diff cuts a side", {0, 0, 10, 10}, {5, -1, 15, 15}, RGN_DIFF, SIMPLEREGION, {0, 0, 5, 10}},
        {"copy", {1, 2, 3, 4}, {0, 0, 0, 0}, RGN_COPY, SIMPLEREGION, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HRGN a = CreateRectRgnIndirect(&c.a);
        HRGN b = CreateRectRgnIndirect(&c.b);
        // CombineRgn writes into an existing region, so an empty one is created to receive the
        // result.
        HRGN result = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(result, a, b, c.mode), c.kind);
        RECT box{};
        // The stored result must report the same kind as the call that made it.
        EXPECT_EQ(GetRgnBox(result, &box), c.kind);
        EXPECT_TRUE(EqualRect(&box, &c.box)) << box.left << "," << box.top << "," << box.right << "," << box.bottom;
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(result);
    }
    HRGN live = CreateRectRgn(0, 0, 1, 1);
    // 0x99 stands for a handle that is no region; the call must answer ERROR, which differs from
    // the kind NULLREGION.
    EXPECT_EQ(CombineRgn(live, live, reinterpret_cast<HRGN>(0x99), RGN_OR), ERROR);
    DeleteObject(live);
}

TEST(Regions, PointsAndOffsets)
{
    HRGN region = CreateRectRgn(10, 10, 20, 20);
    EXPECT_TRUE(PtInRegion(region, 10, 10));
    EXPECT_TRUE(PtInRegion(region, 19, 19));
    EXPECT_FALSE(PtInRegion(region, 20, 15)) << "the right edge is outside";
    // The square from 10 to 20 moves to x 0 to 10 and y 15 to 25, so (0, 15) becomes its first
    // point and (0, 14) lies just above.
    EXPECT_EQ(OffsetRgn(region, -10, 5), SIMPLEREGION);
    EXPECT_TRUE(PtInRegion(region, 0, 15));
    EXPECT_FALSE(PtInRegion(region, 0, 14));
    // Reuses the same handle for a new rectangle and drops the moved square.
    EXPECT_TRUE(SetRectRgn(region, 0, 0, 2, 2));
    EXPECT_FALSE(PtInRegion(region, 2, 0));
    DeleteObject(region);
    EXPECT_FALSE(PtInRegion(region, 0, 0)) << "a deleted region holds nothing";
}

TEST(Regions, RoundedShapesCutTheCornersAndLeaveOutTheLastRowAndColumn)
{
    // The window-shaping call: the client size plus one.
    HRGN round = CreateRoundRectRgn(0, 0, 41, 31, 10, 10);
    struct Case {
        const char* name;
        POINT p;
        bool inside;
    };
    // Width 41 and height 31 give columns 0 to 39 and rows 0 to 29: the last column and row fall
    // away on top of the usual excluded edge. The rounding removes the outermost corner pixels but
    // not (2, 2).
    const Case cases[] = {
        {"top-left corner pixel", {0, 0}, false},    {"top-right corner pixel", {39, 0}, false},
        {"bottom-left corner pixel", {0, 29}, false}, {"bottom-right corner pixel", {39, 29}, false},
        {"middle of the top edge", {20, 0}, true},   {"middle of the left edge", {0, 15}, true},
        {"last column", {39, 15}, true},             {"beyond the last column", {40, 15}, false},
        {"last row", {20, 29}, true},                {"beyond the last row", {20, 30}, false},
        {"inside the corner curve", {2, 2}, true},   {"centre", {20, 15}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PtInRegion(round, c.p.x, c.p.y) != FALSE, c.inside) << c.name;
    RECT box{};
    EXPECT_EQ(GetRgnBox(round, &box), COMPLEXREGION);
    // The box's right edge is exclusive, so 40 matches a last column of 39, and 30 likewise a last
    // row of 29.
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(box.bottom, 30);
    DeleteObject(round);

    HRGN ellipse = CreateEllipticRgn(0, 0, 21, 11);
    EXPECT_TRUE(PtInRegion(ellipse, 10, 5));
    EXPECT_TRUE(PtInRegion(ellipse, 0, 5));
    EXPECT_FALSE(PtInRegion(ellipse, 0, 0));
    // On the top row the curve has not come out as far as x 3, while x 10 in the middle touches
    // the top.
    EXPECT_FALSE(PtInRegion(ellipse, 3, 0));
    EXPECT_TRUE(PtInRegion(ellipse, 10, 0));
    DeleteObject(ellipse);
}

TEST(Regions, APolygonJoinedWithARoundedBoxMakesTheBalloon)
{
    // The picture popup's shape: an arrow on the left of a rounded box.
    const POINT arrow[] = {{17, 10}, {1, 20}, {17, 30}};
    // The triangle's tip is at x 1 and its upright side at x 17, exactly where the box begins, so
    // the two shapes join without a gap.
    HRGN balloon = CreatePolygonRgn(arrow, 3, ALTERNATE);
    ASSERT_NE(balloon, nullptr);
    HRGN box = CreateRoundRectRgn(17, 1, 189, 133, 5, 5);
    // The polygon is both a source and the destination, so the balloon keeps its handle. The
    // result holds its own copy of the area, and the box can be deleted right after.
    EXPECT_EQ(CombineRgn(balloon, balloon, box, RGN_OR), COMPLEXREGION);
    DeleteObject(box);
    struct Case {
        const char* name;
        POINT p;
        bool inside;
    };
    // At x 5 the arrow reaches only 4 * 10 / 16 = 2.5 above and below its centre line at y 20, so
    // 12 and 28 are outside. The box, made to 189 by 133, ends at column 187 and row 131.
    const Case cases[] = {
        {"near the arrow's tip", {3, 20}, true},
        {"in the arrow", {12, 20}, true},
        {"above the arrow", {5, 12}, false},
        {"below the arrow", {5, 28}, false},
        {"left of the box above the arrow", {10, 5}, false},
        {"in the box", {100, 60}, true},
        {"the box's cut corner", {17, 1}, false},
        {"the box's last column", {187, 60}, true},
        {"beyond the box", {188, 60}, false},
        {"the last row", {100, 131}, true},
        {"beyond the last row", {100, 132}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PtInRegion(balloon, c.p.x, c.p.y) != FALSE, c.inside) << c.name;
    RECT bounds{};
    EXPECT_EQ(GetRgnBox(balloon, &bounds), COMPLEXREGION);
    // The tip narrows to a point, so the leftmost column it fills is only bounded, while the box's
    // other three edges are checked exactly.
    EXPECT_LE(bounds.left, 3) << "the arrow reaches out to the left";
    EXPECT_EQ(bounds.top, 1);
    EXPECT_EQ(bounds.right, 188);
    EXPECT_EQ(bounds.bottom, 132);
    DeleteObject(balloon);

    const POINT line[] = {{0, 0}, {5, 5}};
    EXPECT_EQ(CreatePolygonRgn(line, 2, ALTERNATE), nullptr) << "two points make no area";
}

// Anchor layout: children follow their parent's edges on every WM_SIZE.
#include "ControlsTestSupport.h"

#include <Widgetry/LayoutWindow.h>

#include <gtest/gtest.h>

#include <ostream>

using namespace controlstest;

// Checks how a parent window places its registered children by comparing each child's rectangle,
// in parent coordinates, with edges worked out by hand. The fixture gives each test a fresh
// 200x100 popup parent and an emptied message log; a test then registers children, asks for a
// layout or resizes the parent, and reads positions or logged messages. Registration alone moves
// nothing: a child is placed by an explicit LayoutWindow call or by a later WM_SIZE. The remaining
// tests cover the subclassing of the parent, the order of messages and the destruction of a child
// or the parent.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Both operators stay in the global namespace beside RECT, because gtest's templates find them by
// argument-dependent lookup, which does not search the unnamed namespace below.
static std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

constexpr RECT kParentRect{0, 0, 200, 100};

class LayoutWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log().clear();
        parent = CreateRecorder(WS_POPUP, kParentRect);
        // A fatal failure here makes gtest skip the test body; TearDown still runs, and
        // IsWindow(nullptr) is false there.
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override
    {
        // The destruction test has already destroyed the parent by now. Destroying it here takes
        // its children along, so Child() needs no cleanup of its own.
        if (IsWindow(parent))
            DestroyWindow(parent);
    }

    HWND Child(const RECT& rect = RECT{1, 1, 5, 5})
    {
        return CreateRecorder(WS_CHILD | WS_VISIBLE, rect, parent);
    }
    void ResizeParent(int width, int height)
    {
        // SWP_NOMOVE makes the zero position ignored. WM_SIZE is handled before SetWindowPos
        // returns, so the children can be checked right after.
        SetWindowPos(parent, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND parent = nullptr;
};

struct AnchorCase {
    const char* name;
    bool ex;  // AddLayoutItemEx (x, y, width, height) or AddLayoutItem (left, top, right, bottom)
    int a, b, c, d;
    RECT at200x100;
    RECT at300x160;
};

// A zero right or bottom means the parent's own edge, and a negative value counts back from that
// edge. In the second row, -95 gives left 200 - 95 = 105 and, with width 80, right 185; a parent
// 100 wider shifts both by 100. In the last row top is 100 - 10 = 90, and bottom 10 would lie
// above it, so bottom becomes 90 too.
const AnchorCase kAnchorCases[] = {
    {"positive_xy_keep_size_and_top_left_distance", true, 10, 20, 50, 30, {10, 20, 60, 50}, {10, 20, 60, 50}},
    {"negative_xy_keep_size_and_bottom_right_distance", true, -95, -34, 80, 24, {105, 66, 185, 90},
     {205, 126, 285, 150}},
    {"zero_right_and_bottom_reach_the_edges", false, 10, 10, 0, 0, {10, 10, 200, 100}, {10, 10, 300, 160}},
    {"zero_right_with_fixed_height", false, 10, 5, 0, 25, {10, 5, 200, 25}, {10, 5, 300, 25}},
    {"negative_right_and_bottom_keep_margins", false, 5, 5, -5, -5, {5, 5, 195, 95}, {5, 5, 295, 155}},
    {"negative_left_zero_right_hugs_the_right_edge", false, -40, 0, 0, 20, {160, 0, 200, 20}, {260, 0, 300, 20}},
    {"negative_top_positive_bottom_is_an_empty_strip", false, 0, -10, 30, 10, {0, 90, 30, 90}, {0, 150, 30, 150}},
};

} // namespace

TEST_F(LayoutWindowTest, AnchorsFollowTheParentsEdges)
{
    for (const AnchorCase& row : kAnchorCases) {
        SCOPED_TRACE(row.name);
        // Children of earlier rows stay registered with the same parent, so later layouts run over
        // them as well.
        HWND child = Child();
        const int added = row.ex ? CLayoutWindow::AddLayoutItemEx(parent, child, row.a, row.b, row.c, row.d)
                                 : CLayoutWindow::AddLayoutItem(parent, child, row.a, row.b, row.c, row.d);
        EXPECT_EQ(added, 1);
        EXPECT_EQ(RectInParent(child), (RECT{1, 1, 5, 5})) << "nothing moves before a layout";
        EXPECT_EQ(CLayoutWindow::LayoutWindow(parent), 1);
        EXPECT_EQ(RectInParent(child), row.at200x100);
        ResizeParent(300, 160);
        EXPECT_EQ(RectInParent(child), row.at300x160) << "WM_SIZE lays out again";
        ResizeParent(200, 100);
        EXPECT_EQ(RectInParent(child), row.at200x100);
    }
}

TEST_F(LayoutWindowTest, ParentWithoutItemsHasNoLayout)
{
    const LONG_PTR ownProc = GetWindowLongPtrW(parent, GWL_WNDPROC);
    EXPECT_EQ(CLayoutWindow::LayoutWindow(parent), 0);
    EXPECT_EQ(GetPropW(parent, u"prop_layout"), nullptr);
    // An unchanged window procedure, together with the missing property, shows that a refused
    // layout leaves the parent as it was.
    EXPECT_EQ(GetWindowLongPtrW(parent, GWL_WNDPROC), ownProc);
    EXPECT_EQ(CLayoutWindow::AddLayoutItem(nullptr, Child(), 0, 0, 0, 0), 0) << "no parent window";
}

TEST_F(LayoutWindowTest, OnlyTheFirstItemSubclassesTheParent)
{
    const LONG_PTR ownProc = GetWindowLongPtrW(parent, GWL_WNDPROC);
    CLayoutWindow::AddLayoutItem(parent, Child(), 0, 0, 10, 10);
    const LONG_PTR layoutProc = GetWindowLongPtrW(parent, GWL_WNDPROC);
    EXPECT_NE(layoutProc, ownProc);
    EXPECT_NE(GetPropW(parent, u"prop_layout"), nullptr);
    CLayoutWindow::AddLayoutItem(parent, Child(), 0, 0, 20, 20);
    EXPECT_EQ(GetWindowLongPtrW(parent, GWL_WNDPROC), layoutProc);
}

TEST_F(LayoutWindowTest, LaterItemOfTheSameChildWins)
{
    HWND child = Child();
    CLayoutWindow::AddLayoutItemEx(parent, child, 10, 10, 40, 40);
    CLayoutWindow::AddLayoutItemEx(parent, child, -50, 0, 50, 20);
    CLayoutWindow::LayoutWindow(parent);
    // Left is 200 - 50 = 150; the first registration would have given (10,10)-(50,50).
    EXPECT_EQ(RectInParent(child), (RECT{150, 0, 200, 20}));
}

TEST_F(LayoutWindowTest, ParentSeesWmSizeBeforeTheChildrenMove)
{
    HWND child = Child();
    CLayoutWindow::AddLayoutItem(parent, child, 10, 10, 0, 0);
    CLayoutWindow::LayoutWindow(parent);
    // Marks the end of the log so that messages from creation and from the first layout are not
    // found by the searches below.
    const int start = static_cast<int>(Log().size());
    ResizeParent(300, 160);
    const int parentSize = Find(parent, WM_SIZE, start);
    const int childMoves = Find(child, WM_WINDOWPOSCHANGING, start);
    ASSERT_GE(parentSize, 0);
    ASSERT_GE(childMoves, 0);
    EXPECT_LT(parentSize, childMoves);
    EXPECT_EQ(Log()[parentSize].lParam, MAKELPARAM(300, 160)) << "the message reaches the own procedure unchanged";
}

TEST_F(LayoutWindowTest, DestroyedChildDoesNotStopTheOthers)
{
    HWND gone = Child();
    HWND kept = Child();
    CLayoutWindow::AddLayoutItem(parent, gone, 0, 0, 10, 10);
    CLayoutWindow::AddLayoutItem(parent, kept, 20, 20, 0, 0);
    DestroyWindow(gone);
    // The layout still reports success although one registered handle no longer names a window.
    EXPECT_EQ(CLayoutWindow::LayoutWindow(parent), 1);
    EXPECT_EQ(RectInParent(kept), (RECT{20, 20, 200, 100}));
}

TEST_F(LayoutWindowTest, DestructionPassesWmNcDestroyOnAndDropsTheLayout)
{
    HWND child = Child();
    CLayoutWindow::AddLayoutItem(parent, child, 0, 0, 0, 0);
    DestroyWindow(parent);
    EXPECT_EQ(Count(parent, WM_NCDESTROY), 1) << "the own procedure gets WM_NCDESTROY once";
    EXPECT_EQ(GetPropW(parent, u"prop_layout"), nullptr);
    EXPECT_EQ(CLayoutWindow::LayoutWindow(parent), 0);
}

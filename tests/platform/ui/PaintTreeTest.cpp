// Painting across the window tree: which children a parent's invalidation
// reaches, children painting over their parent, hidden windows keeping their
// invalid region until shown, and paints that ask for another paint.
#include "CoreTestSupport.h"
#include "Surface.h"

#include <platform/ui/Gdi.h>

using namespace coretest;

namespace {

// Checks how invalid regions and pixels pass through a tree of windows. Parents fill their area
// with a colour while see-through children paint only a small blue square, so pixel (50, 50) of a
// child shows what it took from its parent and (1, 1) shows its own drawing. The handlers append
// their window to paintOrder, which tests clear before a step and then read through Painted and
// PaintedBefore. Pending regions are read with GetUpdateRect before messages are pumped, since
// painting empties them.
constexpr COLORREF kBlue = RGB(0, 0, 255);

QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Gives an invalid QColor while there is no image. That equals none of the expected colours, so a
// RunUntil waiting on a pixel simply goes on waiting.
QColor BackingPixel(HWND hwnd, int x, int y)
{
    QImage* image = platform::ui::WindowBackingImage(hwnd);
    return image && !image->isNull() ? image->pixelColor(x, y) : QColor();
}

// The brush lives for this call only, so callers have nothing to free.
void Fill(HDC dc, const RECT& rc, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

class PaintTree : public WindowTest {
protected:
    // Every WM_PAINT of the windows below, in the order they came.
    std::vector<HWND> paintOrder;

    // Paints its whole client area in *color.
    void MakeFiller(Probe& probe, const COLORREF* color)
    {
        // The colour is read through the pointer at paint time. A test can change its variable and
        // invalidate, and the next WM_PAINT uses the new value without a new handler.
        probe.handle = [this, color](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg == WM_ERASEBKGND) {
                *result = 1;
                // Claims the erase without drawing, so that no default background gets between the
                // old pixels and the fill.
                return true;
            }
            if (msg != WM_PAINT)
                return false;
            paintOrder.push_back(hwnd);
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT all{};
            GetClientRect(hwnd, &all);
            Fill(dc, all, *color);
            EndPaint(hwnd, &ps);
            *result = 0;
            return true;
        };
    }
    // Erases nothing and paints a blue square at its top left: the rest shows what lies under it.
    void MakeSeeThrough(Probe& probe)
    {
        probe.handle = [this](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg == WM_ERASEBKGND) {
                *result = 1;
                return true;
            }
            if (msg != WM_PAINT)
                return false;
            paintOrder.push_back(hwnd);
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            Fill(dc, RECT{0, 0, 4, 4}, kBlue);
            EndPaint(hwnd, &ps);
            *result = 0;
            return true;
        };
    }
    bool Painted(HWND hwnd) const { return std::find(paintOrder.begin(), paintOrder.end(), hwnd) != paintOrder.end(); }
    // Compares the first paint of each window and is false when either has not painted. For the
    // order {child, top, child}, PaintedBefore(top, child) is false, because the child's first
    // paint came too early.
    bool PaintedBefore(HWND first, HWND second) const
    {
        const auto a = std::find(paintOrder.begin(), paintOrder.end(), first);
        const auto b = std::find(paintOrder.begin(), paintOrder.end(), second);
        return a != paintOrder.end() && b != paintOrder.end() && a < b;
    }
};

} // namespace

TEST_F(PaintTree, AParentsInvalidationReachesTheVisibleChildrenUnderItUnlessItClipsThem)
{
    struct Row {
        const char* name;
        DWORD parentStyle;
        bool redraw;  // RedrawWindow with extra, else InvalidateRect
        UINT extra;
        BOOL erase;
        // Whether the child and its own child are expected to become invalid. The windows away and
        // unseen must stay valid in every row.
        bool reached;
    };
    const Row rows[] = {
        {"InvalidateRect, parent draws under its children", 0, false, 0, TRUE, true},
        {"InvalidateRect without erase", 0, false, 0, FALSE, true},
        {"InvalidateRect, parent clips its children", WS_CLIPCHILDREN, false, 0, TRUE, false},
        {"RDW_INVALIDATE, parent draws under its children", 0, true, 0, TRUE, true},
        {"RDW_INVALIDATE, parent clips its children", WS_CLIPCHILDREN, true, 0, TRUE, false},
        {"RDW_ALLCHILDREN, parent clips its children", WS_CLIPCHILDREN, true, RDW_ALLCHILDREN, TRUE, true},
        {"RDW_NOCHILDREN", 0, true, RDW_NOCHILDREN, TRUE, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND top = MakeTop(nullptr, 300, 200, WS_POPUP | WS_VISIBLE | row.parentStyle);
        Probe& under = NewProbe();
        Probe& beside = NewProbe();
        Probe& hidden = NewProbe();
        // The numbers expected below follow from this layout. The rectangle 0..30 of the top
        // window covers 0..20 of a child standing at 10, and 0..15 of a grandchild standing at 5
        // inside that child.
        HWND child = Make(&under, WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, top, 1);
        HWND grandchild = Make(nullptr, WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, child, 2, PlainClass());
        HWND away = Make(&beside, WS_CHILD | WS_VISIBLE, 200, 150, 50, 40, top, 3);
        // Overlaps the invalidated rectangle, so being hidden is the only thing that keeps this
        // window out.
        HWND unseen = Make(&hidden, WS_CHILD, 0, 0, 50, 50, top, 4);
        Pump();
        // Starts each row from empty regions. The pump is not enough for the hidden window, which
        // does not paint and so keeps its region.
        for (HWND w : {child, grandchild, away, unseen})
            ValidateRect(w, nullptr);
        // Drops the messages from creation, which would otherwise spoil the erase count below.
        under.Clear();

        RECT rc{0, 0, 30, 30};
        if (row.redraw)
            RedrawWindow(top, &rc, nullptr, RDW_INVALIDATE | (row.erase ? RDW_ERASE : 0) | row.extra);
        else
            InvalidateRect(top, &rc, row.erase);

        RECT update{};
        // Passing TRUE makes GetUpdateRect send a pending WM_ERASEBKGND to the child at once. The
        // erase count below relies on that, as no messages are pumped in between.
        ASSERT_EQ(GetUpdateRect(child, &update, TRUE) != FALSE, row.reached);
        if (row.reached) {
            // The part under the rectangle, in the child's coordinates; the erase came along.
            EXPECT_EQ(update.left, 0);
            EXPECT_EQ(update.top, 0);
            EXPECT_EQ(update.right, 20);
            EXPECT_EQ(update.bottom, 20);
            EXPECT_EQ(under.Count(WM_ERASEBKGND), row.erase ? 1 : 0);
            EXPECT_TRUE(GetUpdateRect(grandchild, &update, FALSE)) << "and on into its own children";
            EXPECT_EQ(update.right, 15);
        }
        EXPECT_FALSE(GetUpdateRect(away, &update, FALSE)) << "a child outside the rectangle";
        EXPECT_FALSE(GetUpdateRect(unseen, &update, FALSE)) << "a hidden child";
    }
}

TEST_F(PaintTree, ChildrenRepaintOverWhatTheirParentJustPainted)
{
    COLORREF parentColor = RGB(200, 30, 30);
    Probe& parentProbe = NewProbe();
    Probe& childProbe = NewProbe();
    MakeFiller(parentProbe, &parentColor);
    MakeSeeThrough(childProbe);
    HWND top = MakeTop(&parentProbe);
    HWND child = Make(&childProbe, WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, top, 1);
    // At (50, 50) the child draws nothing itself, so this colour appears only once the parent has
    // painted and the child has taken over its pixels.
    ASSERT_TRUE(RunUntil([&] { return BackingPixel(child, 50, 50) == ColorOf(parentColor); }));

    // Only the parent is asked; the child over it follows, after it.
    parentColor = RGB(30, 160, 30);
    // Cleared after the first paints, so that the order read below belongs to this invalidation
    // alone.
    paintOrder.clear();
    InvalidateRect(top, nullptr, TRUE);
    ASSERT_TRUE(RunUntil([&] { return Painted(child); }));
    EXPECT_TRUE(PaintedBefore(top, child));
    // A child that kept its old background would still show the previous red here.
    EXPECT_EQ(BackingPixel(child, 50, 50), ColorOf(parentColor));
    EXPECT_EQ(BackingPixel(child, 1, 1), ColorOf(kBlue));

    // RDW_UPDATENOW paints the same windows before it returns, the parent first.
    parentColor = RGB(30, 30, 160);
    paintOrder.clear();
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Comparing the whole vector also proves that each window painted exactly once. No messages
    // are pumped before the check, so both paints happened inside the call.
    EXPECT_EQ(paintOrder, (std::vector<HWND>{top, child}));
    EXPECT_EQ(BackingPixel(child, 50, 50), ColorOf(parentColor));
}

TEST_F(PaintTree, AHiddenWindowPaintsOnlyOnceItIsShown)
{
    struct Row {
        const char* name;
        bool parentHidden;  // else the child itself is hidden
    };
    const Row rows[] = {{"inside a hidden parent", true}, {"hidden itself", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const COLORREF parentColor = RGB(90, 140, 200);
        Probe& parentProbe = NewProbe();
        Probe& childProbe = NewProbe();
        MakeFiller(parentProbe, &parentColor);
        MakeSeeThrough(childProbe);
        // The rows share the fixture, so the entries of the row before must go.
        paintOrder.clear();
        // A dialog's control set up before the dialog is shown.
        HWND top = Make(&parentProbe, WS_POPUP | (row.parentHidden ? 0 : WS_VISIBLE), 40, 40, 300, 200);
        HWND child = Make(&childProbe, WS_CHILD | (row.parentHidden ? WS_VISIBLE : 0), 10, 10, 100, 80, top, 1);
        Pump();
        // Three ways to ask for a paint are tried on the hidden child: a plain invalidation,
        // UpdateWindow, and a redraw with RDW_UPDATENOW. None may reach its handler, and none may
        // use up the region.
        InvalidateRect(child, nullptr, TRUE);
        UpdateWindow(child);
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        Pump();
        EXPECT_FALSE(Painted(child));
        RECT update{};
        EXPECT_TRUE(GetUpdateRect(child, &update, FALSE)) << "the invalid region stays";
        EXPECT_EQ(update.right, 100);

        // Shows the window that was actually hidden. In the first row the child already has
        // WS_VISIBLE and only waits for its parent.
        ShowWindow(row.parentHidden ? top : child, SW_SHOW);
        ASSERT_TRUE(RunUntil([&] { return BackingPixel(child, 50, 50) == ColorOf(parentColor); }))
            << "the child shows its parent's colour, not a background taken before the parent painted";
        EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
        // Only in this row do both windows wait for the same ShowWindow, so only here does their
        // order say something.
        if (row.parentHidden) {
            EXPECT_TRUE(PaintedBefore(top, child));
        }
    }
}

TEST_F(PaintTree, WhatAnUnvalidatedPaintInvalidatesIsPaintedNext)
{
    struct Row {
        const char* name;
        // What the first paint does in place of BeginPaint. Both rows end with the whole 40 x 30
        // window invalid.
        std::function<void(HWND)> ask;
    };
    const Row rows[] = {
        {"InvalidateRect", [](HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }},
        {"SetWindowRgn with redraw", [](HWND hwnd) { SetWindowRgn(hwnd, CreateRectRgn(0, 0, 40, 30), TRUE); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe& probe = NewProbe();
        int paints = 0;
        probe.handle = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg != WM_PAINT)
                return false;
            if (++paints == 1) {
                row.ask(hwnd);  // and no BeginPaint
            } else {
                PAINTSTRUCT ps;
                BeginPaint(hwnd, &ps);
                EndPaint(hwnd, &ps);
            }
            *result = 0;
            return true;
        };
        HWND top = MakeTop(nullptr);
        HWND child = Make(&probe, WS_CHILD | WS_VISIBLE, 10, 10, 40, 30, top, 1);
        // Removes the region left by creation, so that the first UpdateWindow paints for the small
        // rectangle alone.
        ValidateRect(child, nullptr);
        RECT part{0, 0, 10, 10};
        InvalidateRect(child, &part, FALSE);
        // UpdateWindow is used instead of a pump because it stops after one paint. The region can
        // then be examined between the first paint and the second.
        UpdateWindow(child);
        ASSERT_EQ(paints, 1);
        RECT update{};
        ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
        // A width of 40 tells the new request from the old one: if only the region that caused the
        // paint had been left over, this would be 10.
        EXPECT_EQ(update.right, 40) << "the whole window, as the paint asked";
        EXPECT_EQ(update.bottom, 30);
        // The second paint calls BeginPaint and EndPaint, which validate the window, so no region
        // remains.
        UpdateWindow(child);
        EXPECT_EQ(paints, 2);
        EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
    }
}

// A child moved without a new size: it shows what now lies under it, and its parent paints where it left and
// where it came to (a layout after a maximise moves most controls without sizing them).
TEST_F(PaintTree, AMovedChildPaintsAgainWithWhatItLeftAndWhatItCovers)
{
    const COLORREF left = RGB(200, 40, 40);
    const COLORREF right = RGB(40, 160, 40);
    Probe& parentProbe = NewProbe();
    // The parent's two halves meet at x = 150. The child covers 10..110 before the move and
    // 180..280 after it, so it lies entirely over one colour each time.
    parentProbe.handle = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg == WM_ERASEBKGND) {
            *result = 1;
            return true;
        }
        if (msg != WM_PAINT)
            return false;
        paintOrder.push_back(hwnd);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Fill(dc, RECT{0, 0, 150, 200}, left);
        Fill(dc, RECT{150, 0, 300, 200}, right);
        EndPaint(hwnd, &ps);
        *result = 0;
        return true;
    };
    Probe& childProbe = NewProbe();
    MakeSeeThrough(childProbe);
    struct Row {
        const char* name;
        UINT flags;
        bool repainted;
    };
    const Row rows[] = {{"moved", 0, true}, {"moved with SWP_NOREDRAW", SWP_NOREDRAW, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND top = MakeTop(&parentProbe, 300, 200);
        HWND child = Make(&childProbe, WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, top, 1);
        // Stands at 60..80 by 40..60 inside the child, which keeps it clear of the two pixels
        // sampled there, (50, 50) and (1, 1).
        HWND inner = Make(nullptr, WS_CHILD | WS_VISIBLE, 60, 40, 20, 20, child, 2, PlainClass());
        ASSERT_TRUE(RunUntil([&] { return BackingPixel(child, 50, 50) == ColorOf(left); }));
        Pump();
        // Empties the regions of all three windows, so that whatever is invalid afterwards was
        // caused by the move.
        for (HWND w : {top, child, inner})
            ValidateRect(w, nullptr);
        paintOrder.clear();

        // SWP_NOSIZE makes the two zeros for width and height meaningless, so the child keeps its
        // 100 x 80 size and only its place changes.
        SetWindowPos(child, nullptr, 180, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | row.flags);
        RECT update{};
        ASSERT_EQ(GetUpdateRect(top, &update, FALSE) != FALSE, row.repainted);
        if (row.repainted) {
            // The update rectangle is the bounding box of the old place, (10, 10) to (110, 90),
            // and the new one, (180, 100) to (280, 180).
            EXPECT_EQ(update.left, 10) << "where the child stood";
            EXPECT_EQ(update.top, 10);
            EXPECT_EQ(update.right, 280) << "and where it stands now";
            EXPECT_EQ(update.bottom, 180);
            // The child is invalid as a whole even though its size is unchanged, because its
            // see-through part still holds pixels from the old place.
            ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
            EXPECT_EQ(update.right, 100);
            EXPECT_EQ(update.bottom, 80);
            EXPECT_TRUE(GetUpdateRect(inner, &update, FALSE)) << "its children move with it";
            // Pixel (50, 50) of the child now lies at (230, 150) in the parent, which is in the
            // right half.
            ASSERT_TRUE(RunUntil([&] { return BackingPixel(child, 50, 50) == ColorOf(right); }))
                << "the child shows the parent's part it now covers";
            EXPECT_EQ(BackingPixel(child, 1, 1), ColorOf(kBlue));
            EXPECT_TRUE(PaintedBefore(top, child));
        } else {
            EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
        }
        // The next row uses the same two probes with new windows, so the windows of this row go
        // first.
        DestroyWindow(top);
    }
}

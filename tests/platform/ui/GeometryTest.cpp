// Moving and sizing: WM_WINDOWPOSCHANGING/CHANGED, WM_MOVE and WM_SIZE,
// deferred positions and coordinate mapping.
#include "CoreTestSupport.h"

#include <platform/LastError.h>

using namespace coretest;

namespace {

// Moves and sizes real windows, records the messages they get in a Probe, and compares these with
// the rectangles the API then reports. Where messages are counted, what creation recorded is
// dropped first, so that the action alone is judged. The tests go from single moves to a procedure
// that amends its new position, a resize that starts in Qt, and deferred batches. The last ones
// map points between nested windows and the screen, and check how null and destroyed handles are
// treated.
class Geometry : public WindowTest {};

// One action on a child that starts at (10, 10), 50 x 30, with the WM_MOVE and WM_SIZE counts it
// should cause and the size it should leave.
struct SizeCase {
    const char* name;
    std::function<void(HWND)> act;
    int moves;
    int sizes;
    QSize size;
};

} // namespace

TEST_F(Geometry, SizeAndMoveMessagesFollowWhatChanged)
{
    // The counts follow the outcome, not the arguments: 99, 99 is ignored under SWP_NOMOVE and 1 x
    // 1 under SWP_NOSIZE. A width of -5 becomes 0, which is still a change from 50.
    const SizeCase cases[] = {
        {"MoveWindow to a new size", [](HWND h) { MoveWindow(h, 10, 10, 60, 40, TRUE); }, 0, 1, {60, 40}},
        {"MoveWindow to a new place", [](HWND h) { MoveWindow(h, 15, 12, 50, 30, TRUE); }, 1, 0, {50, 30}},
        {"SetWindowPos without moving", [](HWND h) { SetWindowPos(h, nullptr, 99, 99, 70, 20, SWP_NOMOVE | SWP_NOZORDER); }, 0, 1, {70, 20}},
        {"SetWindowPos without sizing", [](HWND h) { SetWindowPos(h, nullptr, 3, 4, 1, 1, SWP_NOSIZE | SWP_NOZORDER); }, 1, 0, {50, 30}},
        {"the same place and size", [](HWND h) { MoveWindow(h, 10, 10, 50, 30, TRUE); }, 0, 0, {50, 30}},
        {"a negative size", [](HWND h) { MoveWindow(h, 10, 10, -5, 30, TRUE); }, 0, 1, {0, 30}},
    };
    Probe& topProbe = NewProbe();
    HWND top = MakeTop(&topProbe);
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Probe& probe = NewProbe();
        // A new child for each case restores the same start; otherwise one case's outcome would
        // decide whether the next counts as a move.
        HWND child = Make(&probe, WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, top, 1);
        probe.Clear();
        c.act(child);
        EXPECT_EQ(probe.Count(WM_MOVE), c.moves);
        EXPECT_EQ(probe.Count(WM_SIZE), c.sizes);
        // Both position messages are expected even when nothing changes, unlike WM_MOVE and
        // WM_SIZE.
        EXPECT_EQ(probe.Order({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
                  (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
        // Null when the case only moves or changes nothing, so the parameters are checked only
        // where a WM_SIZE came.
        if (const Seen* size = probe.Last(WM_SIZE)) {
            EXPECT_EQ(size->wParam, SIZE_RESTORED);
            EXPECT_EQ(LOWORD(size->lParam), c.size.width());
            EXPECT_EQ(HIWORD(size->lParam), c.size.height());
        }
        RECT rc{};
        GetClientRect(child, &rc);
        EXPECT_EQ(rc.left, 0);
        EXPECT_EQ(rc.right, c.size.width());
        EXPECT_EQ(rc.bottom, c.size.height());
        DestroyWindow(child);
    }
}

TEST_F(Geometry, ThePositionBeingChangedCanBeAmended)
{
    Probe& probe = NewProbe();
    probe.handle = [](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
        if (msg == WM_WINDOWPOSCHANGING) {
            auto* wp = reinterpret_cast<WINDOWPOS*>(lp);
            // Writing to the WINDOWPOS changes what is about to be applied: the 400 asked for
            // becomes 100, while the initial 50 is under the limit and stays.
            wp->cx = std::min(wp->cx, 100);  // a window that keeps itself narrow
        }
        return false;
    };
    HWND top = MakeTop(nullptr);
    HWND child = Make(&probe, WS_CHILD | WS_VISIBLE, 0, 0, 50, 30, top, 1);
    MoveWindow(child, 0, 0, 400, 30, TRUE);
    RECT rc{};
    GetClientRect(child, &rc);
    EXPECT_EQ(rc.right, 100);
    EXPECT_EQ(LOWORD(probe.Last(WM_SIZE)->lParam), 100);
}

TEST_F(Geometry, SizeReachesTheProcedureWhenQtResizesTheWidget)
{
    Probe& probe = NewProbe();
    HWND top = MakeTop(&probe, 200, 100);
    probe.Clear();
    // Goes in through the Qt widget instead of a window call, so it tests the other direction:
    // Qt's resize must come out as WM_SIZE.
    platform::ui::WidgetOfWindow(top)->resize(260, 120);
    Pump();
    ASSERT_NE(probe.Last(WM_SIZE), nullptr);
    EXPECT_EQ(LOWORD(probe.Last(WM_SIZE)->lParam), 260);
    EXPECT_EQ(HIWORD(probe.Last(WM_SIZE)->lParam), 120);
}

TEST_F(Geometry, DeferredPositionsAreAppliedTogether)
{
    HWND top = MakeTop(nullptr);
    std::vector<std::string> events;
    std::vector<HWND> children;
    std::vector<RECT> seenAtFirstSize;
    for (int i = 0; i < 3; ++i) {
        Probe& probe = NewProbe();
        // The number i is copied into each handler but the vectors are shared, so events of all
        // three windows land in one list in the order they happen.
        probe.handle = [&, i](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
            if (msg == WM_WINDOWPOSCHANGING)
                events.push_back("changing" + std::to_string(i));
            if (msg == WM_WINDOWPOSCHANGED)
                events.push_back("changed" + std::to_string(i));
            // The first WM_SIZE takes a snapshot of all the children; later ones find the vector
            // filled and leave it.
            if (msg == WM_SIZE && seenAtFirstSize.empty())
                for (HWND h : children) {
                    RECT rc{};
                    GetWindowRect(h, &rc);
                    seenAtFirstSize.push_back(rc);
                }
            return false;
        };
        children.push_back(Make(&probe, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, i + 1));
    }
    // Creating the children runs these handlers too, so both lists are emptied to describe the
    // batch alone.
    seenAtFirstSize.clear();
    events.clear();
    HDWP batch = BeginDeferWindowPos(3);
    for (int i = 0; i < 3; ++i)
        batch = DeferWindowPos(batch, children[i], nullptr, 10 * i, 0, 20 + i, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    batch = DeferWindowPos(batch, children[0], nullptr, 5, 5, 30, 30, SWP_NOZORDER);  // the later one wins
    ASSERT_NE(batch, nullptr);
    // Deferring only records the positions; no window hears of them before EndDeferWindowPos.
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(EndDeferWindowPos(batch));

    // Two passes: each window is asked before the first is told. Child 0, entered twice, still
    // appears once in each pass.
    EXPECT_EQ(events, (std::vector<std::string>{"changing0", "changing1", "changing2", "changed0", "changed1",
                                                "changed2"}));
    // When the first window hears of its size, every window stands where it is going.
    ASSERT_EQ(seenAtFirstSize.size(), 3u);
    // Child 0 has the 30 of its later entry, and child 2 already has 20 + 2 = 22 although its own
    // changed message comes last.
    EXPECT_EQ(seenAtFirstSize[0].right - seenAtFirstSize[0].left, 30);
    EXPECT_EQ(seenAtFirstSize[2].right - seenAtFirstSize[2].left, 22);
    EXPECT_FALSE(EndDeferWindowPos(batch));  // used up
}

TEST_F(Geometry, ABadWindowSpoilsADeferredBatch)
{
    HWND top = MakeTop(nullptr);
    HWND child = Make(nullptr, WS_CHILD, 0, 0, 10, 10, top, 1);
    HWND gone = Make(nullptr, WS_CHILD, 0, 0, 10, 10, top, 2);
    DestroyWindow(gone);
    HDWP batch = BeginDeferWindowPos(2);
    batch = DeferWindowPos(batch, child, nullptr, 0, 0, 50, 50, SWP_NOZORDER);
    // The null result drops the whole batch, so the entry queued for the good child is lost and it
    // stays 10 wide.
    EXPECT_EQ(DeferWindowPos(batch, gone, nullptr, 0, 0, 50, 50, SWP_NOZORDER), nullptr);
    RECT rc{};
    GetClientRect(child, &rc);
    EXPECT_EQ(rc.right, 10);
}

TEST_F(Geometry, PointsMapBetweenClientAndScreen)
{
    HWND top = Make(nullptr, WS_POPUP, 100, 50, 300, 200);
    HWND outer = Make(nullptr, WS_CHILD, 10, 20, 200, 100, top, 1);
    HWND inner = Make(nullptr, WS_CHILD, 5, 6, 50, 50, outer, 2);
    RECT rc{};
    // Origins add up through the parents: 100 + 10 + 5 = 115 across and 50 + 20 + 6 = 76 down.
    GetWindowRect(inner, &rc);
    EXPECT_EQ(rc.left, 115);
    EXPECT_EQ(rc.top, 76);
    EXPECT_EQ(rc.right, 165);

    POINT pt{1, 2};
    ClientToScreen(inner, &pt);
    EXPECT_EQ(pt.x, 116);
    EXPECT_EQ(pt.y, 78);
    // Goes on from the screen point (116, 78); outer starts at (110, 70), which leaves (6, 8).
    ScreenToClient(outer, &pt);
    EXPECT_EQ(pt.x, 6);
    EXPECT_EQ(pt.y, 8);

    POINT pts[2] = {{0, 0}, {3, 3}};
    // The shift is (10 + 5, 20 + 6) = (15, 26), so (3, 3) becomes (18, 29). The result packs the
    // same shift, across in the low word and down in the high one.
    const int delta = MapWindowPoints(inner, top, pts, 2);
    EXPECT_EQ(pts[0].x, 15);
    EXPECT_EQ(pts[1].y, 29);
    EXPECT_EQ(static_cast<short>(LOWORD(delta)), 15);
    EXPECT_EQ(static_cast<short>(HIWORD(delta)), 26);
    MapWindowPoints(top, inner, pts, 1);
    EXPECT_EQ(pts[0].x, 0);
}

TEST_F(Geometry, ANullWindowStandsForTheScreenAndAGoneOneIsRefused)
{
    RECT window{};
    ASSERT_TRUE(GetWindowRect(nullptr, &window));
    RECT client{};
    ASSERT_TRUE(GetClientRect(nullptr, &client));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    EXPECT_GT(client.right, 0);
    EXPECT_FALSE(GetWindowRect(nullptr, nullptr));
    EXPECT_FALSE(GetClientRect(nullptr, nullptr));

    POINT pt{7, 9};
    EXPECT_TRUE(ClientToScreen(nullptr, &pt));
    EXPECT_TRUE(ScreenToClient(nullptr, &pt));
    EXPECT_EQ(pt.x, 7);
    EXPECT_EQ(pt.y, 9);

    HWND gone = Make(nullptr, WS_POPUP, 100, 50, 30, 20);
    ASSERT_TRUE(DestroyWindow(gone));
    // Recognisable values, so that a refused call which wrote to the rectangle would show.
    const RECT untouched{1, 2, 3, 4};
    for (BOOL (*read)(HWND, RECT*) : {&GetWindowRect, &GetClientRect}) {
        RECT rc = untouched;
        SetLastError(0);
        EXPECT_FALSE(read(gone, &rc));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_EQ(rc.left, 1);
    }
    for (BOOL (*shift)(HWND, POINT*) : {&ClientToScreen, &ScreenToClient}) {
        POINT p{7, 9};
        EXPECT_FALSE(shift(gone, &p));
        EXPECT_EQ(p.x, 7);
        // A null window is accepted above, so here only the null point can be the reason for
        // refusal.
        EXPECT_FALSE(shift(nullptr, nullptr));
    }
}

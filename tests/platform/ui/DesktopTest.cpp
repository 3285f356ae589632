// The desktop services of the windows: sizing by the frame, the work area,
// locked window updates and the last active popup.
#include "CoreTestSupport.h"

#include <platform/ui/Desktop.h>
#include <platform/ui/SysMetrics.h>

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace coretest;

namespace {

class Desktop : public WindowTest {};

// A press on a frame part (as the window's own hit test answers it) and a drag.
struct FrameDrag {
    // Also serves as the test's name suffix, so it must be unique in the list and hold letters and
    // digits without spaces, as GoogleTest demands.
    const char* name;
    LRESULT hit;
    QPoint press; // client point of the 300 x 200 window
    QPoint delta; // how far the mouse goes
    RECT change;  // what that does to left, top, right, bottom
};

class FrameDrags : public Desktop, public ::testing::WithParamInterface<FrameDrag> {};

// The probe decides what the press lands on, so the frame part comes from the case and not from
// the window's real borders. Results are compared as differences from the rectangle before the
// drag, which keeps the test free of where the window was first placed.
TEST_P(FrameDrags, TheWindowFollowsTheMouseUntilTheButtonComesUp)
{
    const FrameDrag& c = GetParam();
    Probe& top = NewProbe();
    // Returns true for the hit test and false for every other message. Capturing the parameter by
    // reference works because GoogleTest keeps it alive for the whole test.
    top.handle = [&c](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = c.hit;
        return msg == WM_NCHITTEST;
    };
    HWND hwnd = MakeTop(&top, 300, 200);
    // Drops what creation recorded, so the counts at the end belong to the drag.
    top.Clear();
    RECT before{};
    GetWindowRect(hwnd, &before);

    // One move: its screen point is taken before the window has changed.
    Press(hwnd, c.press);
    MoveTo(hwnd, c.press + c.delta, Qt::LeftButton);
    // The button comes up at the press point, not at the last move. For "Right" that is 25 pixels
    // further left, and the expected right edge is still +25, so the release must not size the
    // window again.
    Release(hwnd, c.press);
    MoveTo(hwnd, c.press + QPoint(40, 40)); // after the release nothing follows

    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.left - before.left, c.change.left);
    EXPECT_EQ(after.top - before.top, c.change.top);
    EXPECT_EQ(after.right - before.right, c.change.right);
    EXPECT_EQ(after.bottom - before.bottom, c.change.bottom);
    // The pair must come once for the drag as a whole; the mouse move after the release must not
    // open a second one.
    EXPECT_EQ(top.Count(WM_ENTERSIZEMOVE), 1);
    EXPECT_EQ(top.Count(WM_EXITSIZEMOVE), 1);
}

// The edge cases carry a small movement across their own axis, such as 7 down for "Left", which
// must have no effect. The minimum cases come from the 300 x 200 start: dragging by -290 and -190
// would leave 10 x 10, so the far edges stop at 136 - 300 = -164 and 39 - 200 = -161. Dragging the
// left edge by 250 would leave 50, so it stops at 300 - 136 = 164 while the right edge stays put.
INSTANTIATE_TEST_SUITE_P(
    Parts, FrameDrags,
    ::testing::Values(FrameDrag{"Caption", HTCAPTION, {100, 5}, {30, 15}, {30, 15, 30, 15}},
                      FrameDrag{"Left", HTLEFT, {1, 100}, {-20, 7}, {-20, 0, 0, 0}},
                      FrameDrag{"Right", HTRIGHT, {298, 100}, {25, 7}, {0, 0, 25, 0}},
                      FrameDrag{"Top", HTTOP, {150, 1}, {9, -12}, {0, -12, 0, 0}},
                      FrameDrag{"Bottom", HTBOTTOM, {150, 198}, {9, 14}, {0, 0, 0, 14}},
                      FrameDrag{"TopLeft", HTTOPLEFT, {1, 1}, {10, 12}, {10, 12, 0, 0}},
                      FrameDrag{"TopRight", HTTOPRIGHT, {298, 1}, {-10, -12}, {0, -12, -10, 0}},
                      FrameDrag{"BottomLeft", HTBOTTOMLEFT, {1, 198}, {-5, 6}, {-5, 0, 0, 6}},
                      FrameDrag{"BottomRight", HTBOTTOMRIGHT, {298, 198}, {30, 40}, {0, 0, 30, 40}},
                      // The window keeps the minimum tracking size (136 x 39).
                      FrameDrag{"NotBelowTheMinimum", HTBOTTOMRIGHT, {298, 198}, {-290, -190}, {0, 0, -164, -161}},
                      FrameDrag{"LeftEdgeStopsAtTheMinimum", HTLEFT, {1, 100}, {250, 0}, {164, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<FrameDrag>& info) { return std::string(info.param.name); });

TEST_F(Desktop, OtherNonClientPartsNeitherMoveNorSize)
{
    Probe& top = NewProbe();
    HWND hwnd = MakeTop(&top, 300, 200);
    RECT before{};
    GetWindowRect(hwnd, &before);
    // The button message is sent directly, without a hit test before it. 999 stands for a code
    // outside the defined hit values.
    for (WPARAM hit : {WPARAM(HTNOWHERE), WPARAM(HTCLIENT), WPARAM(HTCLOSE), WPARAM(HTBORDER), WPARAM(999)})
        SendMessageW(hwnd, WM_NCLBUTTONDOWN, hit, 0);
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    // An unchanged rectangle alone could hide a sizing loop that started and ended without a move.
    EXPECT_EQ(top.Count(WM_ENTERSIZEMOVE), 0);
}

TEST_F(Desktop, TheWorkAreaIsThePrimaryScreensAvailableRectangle)
{
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    const QRect expected = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(area.left, expected.left());
    EXPECT_EQ(area.top, expected.top());
    // Compared by size because a RECT's right edge is exclusive, while QRect::right() is left +
    // width - 1.
    EXPECT_EQ(area.right - area.left, expected.width());
    EXPECT_EQ(area.bottom - area.top, expected.height());
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, nullptr, 0));
}

TEST_F(Desktop, ALockedWindowPaintsOnlyOnceUnlocked)
{
    Probe& top = NewProbe();
    HWND hwnd = MakeTop(&top);
    HWND child = Make(&top, WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, hwnd, 7);
    // The first paint has to be over before the lock, or it could not be told apart from the
    // paints asked for below.
    ASSERT_TRUE(RunUntil([&] { return top.Count(WM_PAINT) > 0; }));

    ASSERT_TRUE(LockWindowUpdate(hwnd));
    top.Clear();
    InvalidateRect(hwnd, nullptr, TRUE);
    InvalidateRect(child, nullptr, TRUE);
    // The condition never holds, so the loop runs to its limit of 200.
    RunUntil([] { return false; }, 200); // give a paint every chance to come
    // Parent and child report to the same probe, so zero here covers both.
    EXPECT_EQ(top.Count(WM_PAINT), 0);

    ASSERT_TRUE(LockWindowUpdate(nullptr));
    // Nothing is invalidated again after the unlock, so these paints must come from the areas
    // marked while the lock was held. The window handle separates parent from child in the shared
    // record.
    ASSERT_TRUE(RunUntil([&] {
        int parent = 0, kid = 0;
        for (const Seen& s : top.seen) {
            parent += s.msg == WM_PAINT && s.hwnd == hwnd;
            kid += s.msg == WM_PAINT && s.hwnd == child;
        }
        return parent > 0 && kid > 0;
    })) << "both the window and its child catch up";
}

TEST_F(Desktop, OnlyOneWindowIsLockedAtATime)
{
    Probe& p = NewProbe();
    HWND first = MakeTop(&p);
    HWND second = MakeTop(&p);
    // A handle that is no window is refused, and it must not take the lock either, since the next
    // call has to succeed.
    EXPECT_FALSE(LockWindowUpdate(reinterpret_cast<HWND>(0x4321)));
    ASSERT_TRUE(LockWindowUpdate(first));
    EXPECT_TRUE(LockWindowUpdate(first)) << "the same window again";
    EXPECT_FALSE(LockWindowUpdate(second));
    ASSERT_TRUE(LockWindowUpdate(nullptr));
    EXPECT_TRUE(LockWindowUpdate(second));
    // The second window is destroyed while it still holds the lock; no unlocking call comes before
    // the first window asks for it.
    DestroyWindow(second);
    EXPECT_TRUE(LockWindowUpdate(first)) << "a lock dies with its window";
    // Leaves no window locked for the tests that follow.
    EXPECT_TRUE(LockWindowUpdate(nullptr));
}

TEST_F(Desktop, TheLastActivePopupIsTheOwnedWindowActiveLast)
{
    Probe& p = NewProbe();
    HWND owner = MakeTop(&p);
    EXPECT_EQ(GetLastActivePopup(owner), owner) << "it owns nothing";
    // An invalid owner gives null, unlike an owner without popups, which gives itself.
    EXPECT_EQ(GetLastActivePopup(reinterpret_cast<HWND>(0x4321)), nullptr);

    HWND popup = Make(&p, WS_POPUP | WS_VISIBLE, 60, 60, 100, 80, owner);
    ASSERT_NE(popup, nullptr);
    SetForegroundWindow(popup);
    // The activation is waited for, because it need not have taken effect when SetForegroundWindow
    // returns.
    ASSERT_TRUE(RunUntil([&] { return GetLastActivePopup(owner) == popup; }));
    EXPECT_EQ(GetParent(GetLastActivePopup(owner)), owner);
    EXPECT_EQ(GetLastActivePopup(popup), popup) << "the popup owns nothing itself";

    EnableWindow(popup, FALSE);
    EXPECT_EQ(GetLastActivePopup(owner), owner) << "a disabled popup is passed over";
    EnableWindow(popup, TRUE);
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetLastActivePopup(owner), owner) << "so is a hidden one";
    // SW_SHOWNA shows without activating, so the popup can be the answer again only if its earlier
    // activation is still remembered.
    ShowWindow(popup, SW_SHOWNA);
    EXPECT_EQ(GetLastActivePopup(owner), popup);
    DestroyWindow(popup);
    EXPECT_EQ(GetLastActivePopup(owner), owner);
}

// Ownership is a chain here, owner to dialog to inner, so finding the inner window from the first
// owner takes more than a look at its direct popups.
TEST_F(Desktop, APopupOfAPopupCountsForTheFirstOwner)
{
    Probe& p = NewProbe();
    HWND owner = MakeTop(&p);
    HWND dialog = Make(&p, WS_POPUP | WS_VISIBLE, 60, 60, 100, 80, owner);
    HWND inner = Make(&p, WS_POPUP | WS_VISIBLE, 80, 80, 60, 40, dialog);
    SetForegroundWindow(inner);
    ASSERT_TRUE(RunUntil([&] { return GetLastActivePopup(owner) == inner; }));
    EXPECT_EQ(GetLastActivePopup(dialog), inner);

    SetForegroundWindow(owner);
    // Both popups are still visible and enabled at this point; the owner's own activation is what
    // changes the answer.
    EXPECT_TRUE(RunUntil([&] { return GetLastActivePopup(owner) == owner; }))
        << "once the owner is active again it stands for itself";
}

} // namespace

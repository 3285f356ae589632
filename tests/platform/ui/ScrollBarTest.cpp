// The "ScrollBar" class: its range, page and position, and the requests a
// click sends to the parent, which decides where the bar goes.
#include "CoreTestSupport.h"

using namespace coretest;

namespace {

// Drives the ScrollBar control from both sides: through the scroll functions, which store a
// limited range, page and position, and through clicks, which only send requests to the parent.
// The parent made by MakeParent records those requests in the fixture, and Codes reduces them to
// their order. The recording parent never moves the bar, so a test has to call SetScrollPos itself
// to play the parent's answer.
constexpr int kBarId = 420;

struct Scroll {
    UINT code;
    int pos;
    HWND bar;
};

class ScrollBar : public WindowTest {
protected:
    HWND MakeParent()
    {
        Probe& probe = NewProbe();
        probe.handle = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
            if (msg == WM_VSCROLL || msg == WM_HSCROLL)
                requests.push_back({LOWORD(wp), static_cast<short>(HIWORD(wp)), reinterpret_cast<HWND>(lp)});
            if (msg == WM_HSCROLL)
                ++horizontal;
            return false;
        };
        return MakeTop(&probe, 200, 300);
    }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Scroll& r : requests)
            codes.push_back(r.code);
        return codes;
    }
    std::vector<Scroll> requests;
    int horizontal = 0;
};

SCROLLINFO Info(UINT mask, int min, int max, UINT page, int pos)
{
    SCROLLINFO info;
    info.fMask = mask;
    info.nMin = min;
    info.nMax = max;
    info.nPage = page;
    info.nPos = pos;
    return info;
}

} // namespace

TEST_F(ScrollBar, ThePositionStaysWithinTheRangeLessThePage)
{
    HWND parent = MakeParent();
    HWND bar = MakeControl(u"ScrollBar", u"", SBS_VERT, 10, 10, 20, 200, parent, kBarId);
    SCROLLINFO set = Info(SIF_RANGE | SIF_PAGE, 0, 19, 5, 0);
    SetScrollInfo(bar, SB_CTL, &set, TRUE);

    struct Row {
        const char* name;
        int asked;
        int kept;
    };
    // The highest position is max - page + 1, here 19 - 5 + 1 = 15, where the last page just fits;
    // 18 is pulled back to 15 and -3 up to 0.
    const Row rows[] = {{"inside", 7, 7}, {"last full page", 15, 15}, {"past the last page", 18, 15}, {"below", -3, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetScrollPos(bar, SB_CTL, row.asked, TRUE);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), row.kept);
    }
    SCROLLINFO got;
    got.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ(got.nMin, 0);
    EXPECT_EQ(got.nMax, 19);
    EXPECT_EQ(got.nPage, 5u);
    // A range smaller than the page leaves nothing to scroll.
    set = Info(SIF_RANGE | SIF_POS, 0, 3, 0, 2);
    SetScrollInfo(bar, SB_CTL, &set, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    // Windows have no bars of their own here.
    EXPECT_EQ(GetScrollPos(parent, SB_VERT), 0);
    EXPECT_FALSE(GetScrollInfo(parent, SB_VERT, &got));
}

TEST_F(ScrollBar, AClickAsksTheParentAndTheBarWaitsForItsAnswer)
{
    HWND parent = MakeParent();
    HWND bar = MakeControl(u"ScrollBar", u"", SBS_VERT, 10, 10, 20, 200, parent, kBarId);
    SCROLLINFO set = Info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0);
    SetScrollInfo(bar, SB_CTL, &set, TRUE);
    Pump();

    // At position 0 the thumb sits at the top of the 200-pixel bar, so y = 150 falls on the track
    // beneath it.
    Click(bar, {10, 150});  // below the thumb
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL}));
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].bar, bar);
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "only the parent moves the bar";

    // Drops the first click's requests, so that Codes shows the second click alone.
    requests.clear();
    Click(bar, {10, 197});  // the arrow at the bottom
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
    SetScrollPos(bar, SB_CTL, 40, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
}

TEST_F(ScrollBar, AHorizontalBarSendsWmHScroll)
{
    HWND parent = MakeParent();
    HWND bar = MakeControl(u"ScrollBar", u"", SBS_HORZ, 10, 10, 180, 20, parent, kBarId);
    SCROLLINFO set = Info(SIF_RANGE | SIF_PAGE, 0, 99, 10, 0);
    SetScrollInfo(bar, SB_CTL, &set, TRUE);
    Pump();
    Click(bar, {140, 10});
    EXPECT_EQ(horizontal, 2);
    // SB_PAGERIGHT has the same value as SB_PAGEDOWN, so the codes cannot tell the direction; the
    // message count above does.
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_PAGERIGHT, SB_ENDSCROLL}));
}

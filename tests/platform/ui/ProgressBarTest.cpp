// The "msctls_progress32" class: its range and position, the steps, the MFC
// wrapper, and the band it paints for the part done.
#include "CoreTestSupport.h"

#include <platform/afxwin.h>
#include <platform/ui/ProgressBar.h>

using namespace coretest;

namespace {

class ProgressBar : public WindowTest {
protected:
    // Makes a bar in a new top-level window and pumps, so that messages pending from its creation
    // are handled before a test uses it.
    HWND MakeBar(DWORD style = 0, int w = 200, int h = 20)
    {
        HWND top = MakeTop(&NewProbe());
        HWND bar = MakeControl(PROGRESS_CLASSW, u"", style, 10, 10, w, h, top, 2719);
        Pump();
        return bar;
    }
    static int Pos(HWND bar) { return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)); }
    static COLORREF PixelAt(HWND bar, int x, int y)
    {
        // Paints whatever is still invalid first; otherwise the pixel could show the state before
        // the last change.
        UpdateWindow(bar);
        HDC dc = GetDC(bar);
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(bar, dc);
        return colour;
    }
};

TEST_F(ProgressBar, PositionStaysInsideTheRange)
{
    HWND bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // Starts at -1 so that the 0 below must have been written by the call.
    PBRANGE range{-1, -1};
    // With wParam TRUE the message answers the low limit, with FALSE the high one, as the 3
    // further down shows.
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 0);
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 100) << "a new bar runs 0 to 100";

    struct Case {
        int set;
        int held;
    };
    // 150 is held at 100 and -5 at 0; the negative value travels through the unsigned WPARAM and
    // must still count as below the range. The last row leaves the bar at 100 for the check that
    // follows.
    for (const Case& c : {Case{40, 40}, Case{150, 100}, Case{-5, 0}, Case{100, 100}}) {
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(c.set), 0);
        EXPECT_EQ(Pos(bar), c.held) << "set " << c.set;
    }
    EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 7, 0), 100) << "answers the previous position";

    // The answer is the old range, low limit in the low word and high limit in the high word.
    EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE32, 0, 3), MAKELPARAM(0, 100));
    EXPECT_EQ(Pos(bar), 3) << "a smaller range pulls the position in";
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 3);
    SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(10, 20));
    // The position was 3, below the new low limit of 10, so it was raised to it.
    EXPECT_EQ(Pos(bar), 10);
    // Like PBM_SETPOS, a relative move answers the position before it: 10, then 10 + 4 = 14.
    EXPECT_EQ(SendMessageW(bar, PBM_DELTAPOS, 4, 0), 10);
    EXPECT_EQ(Pos(bar), 14);
}

TEST_F(ProgressBar, StepsWrapToTheLowEnd)
{
    HWND bar = MakeBar();
    EXPECT_EQ(SendMessageW(bar, PBM_SETSTEP, 30, 0), 10) << "the default step is 10";
    // From 90 a step of 30 gives 120, which is 20 past the high limit of 100. The overshoot is
    // carried on from the low end, so the bar shows 20 and not 0.
    for (int expected : {30, 60, 90, 20}) {
        SendMessageW(bar, PBM_STEPIT, 0, 0);
        EXPECT_EQ(Pos(bar), expected);
    }
}

TEST_F(ProgressBar, MfcWrapperAndPaintedBand)
{
    HWND top = MakeTop(&NewProbe());
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 30), CWnd::FromHandle(top), 2719));
    // With a range of 0 to 4 each position is a quarter of the bar.
    bar.SetRange32(0, 4);
    int low = -1, high = -1;
    bar.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 4);
    EXPECT_EQ(bar.SetPos(1), 0);
    EXPECT_EQ(bar.GetPos(), 1);
    Pump();
    // A quarter done: the band covers the first quarter of the inside (x 1 to 50).
    const COLORREF done = PixelAt(bar.m_hWnd, 20, 10);
    // At position 1 the band ends near x 50, so x 150 still shows the background.
    const COLORREF rest = PixelAt(bar.m_hWnd, 150, 10);
    EXPECT_NE(done, rest);
    bar.SetPos(4);
    Pump();
    // The same point that was background now has the band's colour, compared with the earlier
    // sample so that no particular colour is assumed.
    EXPECT_EQ(PixelAt(bar.m_hWnd, 150, 10), done) << "all done fills the bar";
    EXPECT_NE(PixelAt(bar.m_hWnd, 0, 0), done) << "the frame stays";
    bar.DestroyWindow();
}

} // namespace

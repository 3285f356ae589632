// The Cool Scrollbar kit: the band it takes off a window's client area, the
// bar's scroll information, its parts, the custom-draw notification with each
// part's stage, DC, rectangle, code, state and bar, and presses on the bar.
#include "CoreTestSupport.h"

#include <platform/kits/CoolScrollBar.h>
#include <platform/ui/Gdi.h>

#include <QImage>

#include <utility>
#include <vector>

using namespace coretest;

namespace {

// Puts the kit's scroll bars on a test window and checks the space they take from the client area,
// the scroll values they keep, where their parts lie and what the window hears about them. Attach
// hooks a probe window so that custom-draw notices become Drawn records and scroll messages
// Scrolled records in a BarWindow; the tests then redraw or press and read these records. The hook
// also answers, painting parts itself or leaving them to the kit, and moving the position on
// request. MakeBarWindow enables the kit before it sets the bar, and its fixed sizes are the base
// of the pixel numbers in the tests that use it.
struct Drawn {
    DWORD stage;
    bool hasDc;
    RECT rect;
    UINT item;
    UINT state;
    UINT bar;
};

// One WM_VSCROLL or WM_HSCROLL message: the code is the low word of wParam, the position its high
// word read as signed.
struct Scrolled {
    UINT msg;
    UINT code;
    int pos;
};

// A window that keeps the kit's notifications and the scroll requests; it draws
// the parts it is asked to in one colour unless told to leave them to the kit.
struct BarWindow {
    std::vector<Drawn> drawn;
    std::vector<Scrolled> scrolled;
    bool skip = true;
    // Where each request leaves the position, as a window does.
    bool follow = true;
};

// The drawing test tells the window's paint from the kit's by this colour alone, so it must differ
// from the kit's own thumb.
constexpr COLORREF kDrawnColour = RGB(10, 200, 30);

// The handler returns true with a result set for the messages it answers, and false with the
// result untouched for the rest, other notifications included.
void Attach(Probe& probe, BarWindow& bar)
{
    probe.handle = [&bar](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        if (msg == WM_NOTIFY) {
            const auto* nm = reinterpret_cast<const NMCSBCUSTOMDRAW*>(lParam);
            if (nm->hdr.code != NM_COOLSB_CUSTOMDRAW)
                return false;
            // Recorded before the choice to paint, so the tests see the notice in both modes. Of
            // the DC only its presence is kept.
            bar.drawn.push_back({nm->dwDrawStage, nm->hdc != nullptr, nm->rect, nm->uItem, nm->uState, nm->nBar});
            // Only the item stage is filled, but the answer below is the same for each stage. The
            // parts are still offered after CDRF_SKIPDEFAULT to CDDS_PREPAINT, and the part test
            // relies on that.
            if (bar.skip && nm->dwDrawStage == CDDS_ITEMPREPAINT) {
                HBRUSH brush = CreateSolidBrush(kDrawnColour);
                FillRect(nm->hdc, &nm->rect, brush);
                // A brush is made for each part, so leaving this out would leak a GDI handle with
                // every part drawn.
                DeleteObject(brush);
            }
            *result = bar.skip ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
            return true;
        }
        if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
            // The high word holds 16 bits without a sign; the cast to short turns 0xFFFF back into
            // -1.
            bar.scrolled.push_back({msg, LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
            const int nBar = msg == WM_VSCROLL ? SB_VERT : SB_HORZ;
            const int pos = CoolSB_GetScrollPos(hwnd, nBar);
            if (bar.follow) {
                // A page moves by one, just as a line does. SB_THUMBPOSITION and SB_ENDSCROLL move
                // nothing here, as the last SB_THUMBTRACK has already set the position.
                if (LOWORD(wParam) == SB_LINEDOWN || LOWORD(wParam) == SB_PAGEDOWN)
                    CoolSB_SetScrollPos(hwnd, nBar, pos + 1, TRUE);
                else if (LOWORD(wParam) == SB_LINEUP || LOWORD(wParam) == SB_PAGEUP)
                    CoolSB_SetScrollPos(hwnd, nBar, pos - 1, TRUE);
                else if (LOWORD(wParam) == SB_THUMBTRACK)
                    CoolSB_SetScrollPos(hwnd, nBar, static_cast<short>(HIWORD(wParam)), TRUE);
            }
            *result = 0;
            return true;
        }
        return false;
    };
}

// The mask names the fields that count. With SIF_POS alone the range and page in the struct are
// passed along but are not meant to be taken.
SCROLLINFO Info(int nMin, int nMax, UINT nPage, int nPos, UINT mask = SIF_RANGE | SIF_PAGE | SIF_POS)
{
    SCROLLINFO si{};
    si.fMask = mask;
    si.nMin = nMin;
    si.nMax = nMax;
    si.nPage = nPage;
    si.nPos = nPos;
    return si;
}

QPoint Centre(const RECT& r)
{
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The grab covers the whole widget with its bar band, so part rectangles can be used as they are.
// The colour is rebuilt with RGB because COLORREF and QRgb hold red and blue in opposite order.
COLORREF ShownPixel(HWND hwnd, QPoint at)
{
    const QRgb p = platform::ui::WidgetOfWindow(hwnd)->grab().toImage().pixel(at);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

class CoolScrollbar : public WindowTest {
  protected:
    // A shown 200 × 150 window with the kit and a vertical bar over 0..9, a page of 2.
    HWND MakeBarWindow(BarWindow& bar, Probe*& probeOut)
    {
        Probe& probe = NewProbe();
        // Hooked up before the window is made, so that its first messages already pass through the
        // handler.
        Attach(probe, bar);
        probeOut = &probe;
        HWND hwnd = MakeTop(&probe, 200, 150);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns HWND.
        EXPECT_TRUE(InitializeCoolSB(hwnd));
        const SCROLLINFO si = Info(0, 9, 2, 0);
        CoolSB_SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
        // Arrows 15 long and a bar 15 wide, set here so that the geometry does not hang on
        // defaults: 150 less two arrows leaves a track of 120.
        CoolSB_SetSize(hwnd, SB_VERT, 15, 15);
        CoolSB_SetMinThumbSize(hwnd, SB_VERT, 15);
        Pump();
        return hwnd;
    }
};

TEST_F(CoolScrollbar, TheBandComesWithABarThatShowsAndGoesWithTheKit)
{
    Probe& probe = NewProbe();
    HWND hwnd = MakeTop(&probe, 200, 150);
    RECT client{};
    ASSERT_TRUE(InitializeCoolSB(hwnd));
    EXPECT_FALSE(InitializeCoolSB(hwnd)) << "once per window";
    EXPECT_TRUE(CoolSB_IsCoolScrollEnabled(hwnd));
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200) << "no bar before it has something to show";

    // Nothing to scroll: only SIF_DISABLENOSCROLL keeps the (disabled) bar.
    SCROLLINFO none = Info(0, 0, 1, 0);
    CoolSB_SetScrollInfo(hwnd, SB_VERT, &none, TRUE);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200);
    // Range, page and position stay the same, so the 15 pixels lost below come from this flag
    // alone.
    none.fMask |= SIF_DISABLENOSCROLL;
    CoolSB_SetScrollInfo(hwnd, SB_VERT, &none, TRUE);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200 - 15) << "the bar's default width";
    CoolSB_SetSize(hwnd, SB_VERT, 15, 20);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 180) << "the band follows the bar's width";

    // Range 0..9 with a page of 2 really scrolls, so this bar shows without the flag.
    const SCROLLINFO both = Info(0, 9, 2, 0);
    CoolSB_SetScrollInfo(hwnd, SB_HORZ, &both, TRUE);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.bottom, 150 - 15);

    // Removal works once, as enabling does, and gives back both bands: the client is 200 by 150
    // again.
    EXPECT_EQ(UninitializeCoolSB(hwnd), S_OK);
    EXPECT_EQ(UninitializeCoolSB(hwnd), E_FAIL);
    EXPECT_FALSE(CoolSB_IsCoolScrollEnabled(hwnd));
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 150);
}

TEST_F(CoolScrollbar, ScrollInformationIsKeptAndThePositionStaysInTheRange)
{
    BarWindow bar;
    Probe* probe = nullptr;
    HWND hwnd = MakeBarWindow(bar, probe);
    struct Case {
        int pos;
        int kept;
    };
    // Range 0..9 with a page of 2: the last position is 8.
    for (const Case& c : {Case{3, 3}, Case{-4, 0}, Case{8, 8}, Case{12, 8}}) {
        // The mask leaves range and page as MakeBarWindow set them, and the position is held
        // against those: 9 - 2 + 1 = 8 is the last one, so 12 is kept as 8 and -4 as 0.
        const SCROLLINFO si = Info(0, 9, 2, c.pos, SIF_POS);
        EXPECT_EQ(CoolSB_SetScrollInfo(hwnd, SB_VERT, &si, TRUE), c.kept) << c.pos;
    }
    // The loop ended with 12 kept as 8. This call returns the position before the change, while
    // CoolSB_SetScrollInfo returned the one after it.
    EXPECT_EQ(CoolSB_SetScrollPos(hwnd, SB_VERT, 2, TRUE), 8) << "the previous position";
    EXPECT_EQ(CoolSB_GetScrollPos(hwnd, SB_VERT), 2);
    SCROLLINFO read{};
    read.fMask = SIF_ALL;
    ASSERT_TRUE(CoolSB_GetScrollInfo(hwnd, SB_VERT, &read));
    EXPECT_EQ(read.nMin, 0);
    EXPECT_EQ(read.nMax, 9);
    EXPECT_EQ(read.nPage, 2u);
    EXPECT_EQ(read.nPos, 2);
    EXPECT_FALSE(CoolSB_GetScrollInfo(hwnd, SB_CTL, &read));
    EXPECT_FALSE(CoolSB_SetStyle(nullptr, SB_VERT, CSBS_NORMAL));
    // SB_BOTH is accepted although only the vertical bar has been set up.
    EXPECT_TRUE(CoolSB_SetStyle(hwnd, SB_BOTH, CSBS_NORMAL));
}

TEST_F(CoolScrollbar, PartsLieAlongTheBarWithTheThumbWhereThePositionIs)
{
    BarWindow bar;
    Probe* probe = nullptr;
    HWND hwnd = MakeBarWindow(bar, probe);
    // The bar runs down the right 15 pixels: arrows of 15, a track of 120.
    const RECT whole = coolsb::BarRect(hwnd, SB_VERT);
    EXPECT_EQ(whole.left, 185);
    EXPECT_EQ(whole.right, 200);
    EXPECT_EQ(whole.bottom - whole.top, 150);
    const RECT up = coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_UP);
    const RECT down = coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_DOWN);
    EXPECT_EQ(up.bottom - up.top, 15);
    EXPECT_EQ(down.top, 135);
    RECT thumb = coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_THUMB);
    EXPECT_EQ(thumb.top, 15) << "position 0: the thumb at the track's start";
    EXPECT_EQ(thumb.bottom - thumb.top, 24) << "a page of 2 in 10: a fifth of the track";
    // The thumb of 24 has 120 - 24 = 96 pixels to travel, so at the last position it lies from 111
    // to 135.
    CoolSB_SetScrollPos(hwnd, SB_VERT, 8, TRUE);
    thumb = coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_THUMB);
    EXPECT_EQ(thumb.bottom, 135) << "the last position: the thumb at the track's end";
    // The page-up part fills the gap between the up arrow and the thumb, so the two share an edge.
    EXPECT_EQ(coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_PAGEUP).bottom, thumb.top);
    // A page of 1 in 100 still gets the smallest thumb.
    const SCROLLINFO many = Info(0, 99, 1, 0);
    // A hundredth of the 120 pixel track would be about one pixel, so the minimum of 15 set in
    // MakeBarWindow decides.
    CoolSB_SetScrollInfo(hwnd, SB_VERT, &many, TRUE);
    thumb = coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_THUMB);
    EXPECT_EQ(thumb.bottom - thumb.top, 15);
    // Nothing to scroll: no thumb, the track one part.
    const SCROLLINFO none = Info(0, 0, 1, 0, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL);
    CoolSB_SetScrollInfo(hwnd, SB_VERT, &none, TRUE);
    thumb = coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_THUMB);
    EXPECT_EQ(thumb.bottom - thumb.top, 0);
    const RECT track = coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_PAGEUP);
    EXPECT_EQ(track.top, 15);
    EXPECT_EQ(track.bottom, 135);
}

TEST_F(CoolScrollbar, EachPartIsOfferedToTheWindowWithItsStageDcRectangleCodeStateAndBar)
{
    BarWindow bar;
    Probe* probe = nullptr;
    HWND hwnd = MakeBarWindow(bar, probe);
    // Making the window may have drawn the bar already; only the records of the redraw below are
    // wanted.
    bar.drawn.clear();
    // The bar lies outside the client area, so RDW_FRAME is needed to have it drawn again.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    // The opening CDDS_PREPAINT and the four parts make five, so at least one more notice outside
    // the item stage is expected.
    ASSERT_GE(bar.drawn.size(), 6u);
    EXPECT_EQ(bar.drawn.front().stage, CDDS_PREPAINT);
    EXPECT_EQ(bar.drawn.front().bar, static_cast<UINT>(SB_VERT));
    std::vector<UINT> items;
    for (const Drawn& d : bar.drawn) {
        EXPECT_TRUE(d.hasDc);
        if (d.stage == CDDS_ITEMPREPAINT) {
            items.push_back(d.item);
            EXPECT_EQ(d.bar, static_cast<UINT>(SB_VERT));
            EXPECT_EQ(d.state, 0u);
        }
    }
    EXPECT_EQ(items, (std::vector<UINT>{HTSCROLL_UP, HTSCROLL_THUMB, HTSCROLL_PAGEDOWN, HTSCROLL_DOWN}))
        << "position 0: the page-up part is empty and not offered";
    // What the window drew stands on the band; a part left to the kit gets its own look.
    const RECT thumb = coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_THUMB);
    EXPECT_EQ(ShownPixel(hwnd, Centre(thumb)), kDrawnColour);
    // The handler now answers CDRF_DODEFAULT and paints nothing, so the same pixel has to come
    // from the kit.
    bar.skip = false;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    EXPECT_NE(ShownPixel(hwnd, Centre(thumb)), kDrawnColour);

    // Both bars: the size box where they meet is offered as bar SB_BOTH.
    bar.drawn.clear();
    const SCROLLINFO across = Info(0, 9, 2, 0);
    CoolSB_SetScrollInfo(hwnd, SB_HORZ, &across, TRUE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    bool box = false;
    bool horizontal = false;
    for (const Drawn& d : bar.drawn) {
        // The corner lies right of the horizontal bar and below the vertical one: 185 is 200 - 15
        // and 135 is 150 - 15.
        box = box || (d.bar == SB_BOTH && d.rect.left == 185 && d.rect.top == 135 && d.rect.right == 200);
        horizontal = horizontal || (d.bar == SB_HORZ && d.item == HTSCROLL_LEFT && d.rect.top == 135);
    }
    EXPECT_TRUE(box);
    EXPECT_TRUE(horizontal);
}

TEST_F(CoolScrollbar, PressesReachTheWindowAsScrollRequestsAndShowAsStates)
{
    BarWindow bar;
    Probe* probe = nullptr;
    HWND hwnd = MakeBarWindow(bar, probe);
    const QPoint downArrow = Centre(coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_DOWN));

    // The pointer over the arrow makes it hot; a press makes it pressed and asks a line down.
    MoveTo(hwnd, downArrow);
    bar.drawn.clear();
    Pump();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    bool hot = false;
    // The hot state is tested as a bit, since other state bits may be set with it.
    for (const Drawn& d : bar.drawn)
        hot = hot || (d.item == HTSCROLL_DOWN && d.stage == CDDS_ITEMPREPAINT && (d.state & CDIS_HOT));
    EXPECT_TRUE(hot);

    Press(hwnd, downArrow);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(bar.scrolled.empty());
    EXPECT_EQ(bar.scrolled.front().msg, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(bar.scrolled.front().code, static_cast<UINT>(SB_LINEDOWN));
    bar.drawn.clear();
    // Redrawn between Press and Release, while the button is still down, so the arrow is drawn in
    // its pressed state.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    bool pressed = false;
    for (const Drawn& d : bar.drawn)
        pressed = pressed || (d.item == HTSCROLL_DOWN && (d.state & CDIS_SELECTED));
    EXPECT_TRUE(pressed);
    Release(hwnd, downArrow);
    EXPECT_EQ(bar.scrolled.back().code, static_cast<UINT>(SB_ENDSCROLL));
    // The handler moved the position by one for SB_LINEDOWN, so one line was asked for. The drag
    // below starts from this 1.
    EXPECT_EQ(CoolSB_GetScrollPos(hwnd, SB_VERT), 1);

    // The thumb dragged down by half the track: tracking positions, then the one it ends at.
    bar.scrolled.clear();
    // Read only now, because the thumb has moved with the position: 96 pixels for 8 positions make
    // 12 a step, so it starts at 27.
    const RECT thumb = coolsb::PartRect(hwnd, SB_VERT, HTSCROLL_THUMB);
    const QPoint from = Centre(thumb);
    // 48 pixels at 12 a position are 4 positions on from 1.
    const QPoint to = from + QPoint(0, 48);
    Press(hwnd, from);
    MoveTo(hwnd, from + QPoint(0, 24), Qt::LeftButton);
    MoveTo(hwnd, to, Qt::LeftButton);
    Release(hwnd, to);
    // At least one tracking request, the final position and SB_ENDSCROLL; the size also keeps the
    // index size() - 2 below valid.
    ASSERT_GE(bar.scrolled.size(), 3u);
    EXPECT_EQ(bar.scrolled[0].code, static_cast<UINT>(SB_THUMBTRACK));
    const Scrolled& last = bar.scrolled[bar.scrolled.size() - 2];
    EXPECT_EQ(last.code, static_cast<UINT>(SB_THUMBPOSITION));
    EXPECT_EQ(last.pos, 5) << "48 of the thumb's 96 pixels of travel from position 1: 1 + 4";
    EXPECT_EQ(bar.scrolled.back().code, static_cast<UINT>(SB_ENDSCROLL));

    // A bar with nothing to scroll takes no press.
    bar.scrolled.clear();
    const SCROLLINFO none = Info(0, 0, 1, 0, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL);
    CoolSB_SetScrollInfo(hwnd, SB_VERT, &none, TRUE);
    // The bar keeps its size with the empty range, so the old point still lies on the down arrow.
    Click(hwnd, downArrow);
    EXPECT_TRUE(bar.scrolled.empty());
}

} // namespace

// The non-client band: a procedure that shrinks WM_NCCALCSIZE gets a band
// that the window rectangle and the window DC cover and the client area does not.
#include "CoreTestSupport.h"

#include <platform/ui/Gdi.h>

#include <QImage>

#include <array>
#include <functional>
#include <memory>

using namespace coretest;

namespace {

// Checks the band between a window's outer rectangle and its client area: its geometry, its
// painting, its hit tests and its effect on children. ShrinkAndPaint gives a probe a handler that
// cuts an Inset off the rectangle in WM_NCCALCSIZE and paints band and client in different
// colours, so one pixel tells which area it belongs to. Test and handler share the Inset, but a
// change to it takes effect only when the window is next asked for its client area. With the
// default Inset, a 300 x 200 window has a client area of 293 x 192.
constexpr COLORREF kBand = RGB(200, 0, 0);
constexpr COLORREF kClient = RGB(0, 0, 200);

// The band's widths, changeable while the window lives.
struct Inset {
    // Right and bottom differ from each other and from left and top, so swapped sides or axes show
    // up in the sizes: 300 - 2 - 5 = 293 and 200 - 2 - 6 = 192.
    int left = 2, top = 2, right = 5, bottom = 6;
};

void FillDc(HDC dc, const RECT& rc, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
}

// The probe answers WM_NCCALCSIZE with the inset (either form: the rectangle
// comes first), paints the band red in WM_NCPAINT and erases the client blue.
void ShrinkAndPaint(Probe& probe, std::shared_ptr<Inset> inset)
{
    // The handler holds its own share of the inset, so the widths live as long as the handler does
    // and follow later changes made by the test.
    probe.handle = [inset](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        if (msg == WM_NCCALCSIZE) {
            auto* rc = reinterpret_cast<RECT*>(lParam);
            // The edges move inwards in place: a window at 40, 40, 340, 240 is left with the
            // client area 42, 42, 335, 234 in screen coordinates.
            rc->left += inset->left;
            rc->top += inset->top;
            rc->right -= inset->right;
            rc->bottom -= inset->bottom;
            *result = 0;
            return true;
        }
        if (msg == WM_NCPAINT) {
            RECT window{};
            GetWindowRect(hwnd, &window);
            HDC dc = GetWindowDC(hwnd);
            // Window DC coordinates start at the outer corner, hence the rectangle from 0, 0. It
            // takes in the client area too, which gets its own colour when WM_ERASEBKGND follows;
            // this is why the order of the two messages matters.
            FillDc(dc, RECT{0, 0, window.right - window.left, window.bottom - window.top}, kBand);
            ReleaseDC(hwnd, dc);
            *result = 0;
            return true;
        }
        if (msg == WM_ERASEBKGND) {
            RECT client{};
            GetClientRect(hwnd, &client);
            FillDc(reinterpret_cast<HDC>(wParam), client, kClient);
            *result = 1;
            return true;
        }
        return false;
    };
}

using Edges = std::array<LONG, 4>;
// An array can be compared in a single EXPECT_EQ, which then prints all four edges on failure; a
// RECT has no comparison of its own.
Edges EdgesOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

COLORREF PixelOf(HDC dc, int x, int y) { return GetPixel(dc, x, y); }

// Renders the widget behind the window instead of reading a DC, so it tells whether drawing gets
// as far as the widget. The coordinates count from the outer corner, band included.
COLORREF ShownPixel(HWND hwnd, int x, int y)
{
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    if (!widget)
        return CLR_INVALID;
    const QRgb p = widget->grab().toImage().pixel(x, y);
    // QRgb and COLORREF keep red and blue in opposite places, so the colour is rebuilt from its
    // components.
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

class NonClientArea : public WindowTest {
protected:
    // A shown top-level window at (40, 40), 300 × 200, with the band of inset.
    HWND MakeBanded(Probe& probe, std::shared_ptr<Inset> inset = std::make_shared<Inset>())
    {
        // The handler must be in place before the window is made, because creation already sends
        // WM_NCCALCSIZE.
        ShrinkAndPaint(probe, std::move(inset));
        return MakeTop(&probe, 300, 200);
    }
};

TEST_F(NonClientArea, TheBandIsInTheWindowRectangleButNotInTheClientArea)
{
    Probe& probe = NewProbe();
    HWND hwnd = MakeBanded(probe);
    ASSERT_NE(hwnd, nullptr);

    RECT window{};
    RECT client{};
    ASSERT_TRUE(GetWindowRect(hwnd, &window));
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    EXPECT_EQ((Edges{40, 40, 340, 240}), EdgesOf(window));
    // 7 is left plus right, 2 + 5, and 8 is top plus bottom, 2 + 6.
    EXPECT_EQ((Edges{0, 0, 300 - 7, 200 - 8}), EdgesOf(client));

    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    // The window's 40 plus the 2 pixels of the left band; the top works the same way.
    EXPECT_EQ(origin.x, 42);
    EXPECT_EQ(origin.y, 42);
    POINT back{42, 42};
    ScreenToClient(hwnd, &back);
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 0);

    const Seen* size = probe.Last(WM_SIZE);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(LOWORD(size->lParam), 293) << "WM_SIZE carries the client size";
    EXPECT_EQ(HIWORD(size->lParam), 192);

    // Creation asks the FALSE form between WM_NCCREATE and WM_CREATE.
    const std::vector<UINT> order = probe.Order({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE});
    // The entries are read by index next, so the test stops here if one is absent.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(order[1], static_cast<UINT>(WM_NCCALCSIZE));
    EXPECT_EQ(order[2], static_cast<UINT>(WM_CREATE));
    const auto first = std::find_if(probe.seen.begin(), probe.seen.end(),
                                    [](const Seen& s) { return s.msg == WM_NCCALCSIZE; });
    EXPECT_EQ(first->wParam, static_cast<WPARAM>(FALSE));

    struct Hit {
        POINT at;
        LRESULT expected;
    };
    // The points are screen coordinates. The window covers x 40 to 339 and the client x 42 to 334
    // and y 42 to 233, so 334, 233 is the last client pixel, 335 the first column of the right
    // band, and 341 is outside the window.
    for (const Hit& hit : {Hit{{40, 40}, HTBORDER}, Hit{{339, 239}, HTBORDER}, Hit{{42, 42}, HTCLIENT},
                           Hit{{334, 233}, HTCLIENT}, Hit{{335, 100}, HTBORDER}, Hit{{341, 100}, HTNOWHERE}})
        EXPECT_EQ(DefWindowProcW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(hit.at.x, hit.at.y)), hit.expected)
            << hit.at.x << ", " << hit.at.y;
}

TEST_F(NonClientArea, AWindowWhoseProcedureKeepsTheRectangleHasNoBand)
{
    Probe& probe = NewProbe();
    HWND hwnd = MakeTop(&probe, 120, 80);
    RECT window{};
    RECT client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    EXPECT_GE(probe.Count(WM_NCCALCSIZE), 1) << "asked all the same";
    EXPECT_EQ(probe.Count(WM_NCPAINT), 0) << "no band, no frame to paint";
}

TEST_F(NonClientArea, WindowDcCoversTheBandAndClientDcStartsInsideIt)
{
    Probe& probe = NewProbe();
    HWND hwnd = MakeBanded(probe);
    // The colours exist only after the first painting.
    ASSERT_TRUE(RunUntil([&] { return probe.Count(WM_PAINT) > 0; }));

    HDC window = GetWindowDC(hwnd);
    HDC client = GetDC(hwnd);
    EXPECT_EQ(PixelOf(window, 0, 0), kBand);
    EXPECT_EQ(PixelOf(window, 299, 199), kBand);
    // The same pixel as 0, 0 of the client DC, seen from the outer corner.
    EXPECT_EQ(PixelOf(window, 2, 2), kClient);
    EXPECT_EQ(PixelOf(client, 0, 0), kClient);
    // The last client pixel, as the client area is 293 x 192.
    EXPECT_EQ(PixelOf(client, 292, 191), kClient);
    EXPECT_EQ(PixelOf(client, 293, 0), CLR_INVALID) << "the client DC ends with the client area";

    // What the client DC draws lands inside the band, and shows on the screen.
    SetPixel(client, 0, 0, RGB(0, 200, 0));
    EXPECT_EQ(PixelOf(window, 2, 2), RGB(0, 200, 0));
    EXPECT_EQ(PixelOf(window, 0, 0), kBand);
    // Larger than the window in both directions, so the fill has to be clipped at the client's
    // edges.
    const RECT all{0, 0, 400, 400};
    FillDc(client, all, RGB(0, 200, 0));
    EXPECT_EQ(PixelOf(window, 1, 1), kBand) << "a client fill stays out of the band";
    // The client occupies the columns 2 to 294 of the window DC, so 295 is the first column of the
    // right band.
    EXPECT_EQ(PixelOf(window, 295, 100), kBand);
    ReleaseDC(hwnd, client);
    ReleaseDC(hwnd, window);
    Pump();
    EXPECT_EQ(ShownPixel(hwnd, 0, 0), kBand);
    EXPECT_EQ(ShownPixel(hwnd, 2, 2), RGB(0, 200, 0));

    // BeginPaint's DC is a client DC too.
    probe.handle = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != WM_PAINT)
            return false;
        // BeginPaint and EndPaint also validate the window; without them WM_PAINT would keep
        // coming.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        SetPixel(dc, 0, 0, RGB(9, 9, 9));
        EndPaint(h, &ps);
        *result = 0;
        return true;
    };
    // The new handler no longer answers WM_NCCALCSIZE, but invalidating the client asks for no new
    // frame, so the band and its colour stay as they were.
    InvalidateRect(hwnd, nullptr, FALSE);
    // Sends WM_PAINT at once, so the pixels can be read without pumping messages.
    UpdateWindow(hwnd);
    window = GetWindowDC(hwnd);
    EXPECT_EQ(PixelOf(window, 2, 2), RGB(9, 9, 9));
    EXPECT_EQ(PixelOf(window, 0, 0), kBand);
    ReleaseDC(hwnd, window);
}

// Each way of making the frame invalid paints it with WM_NCPAINT (wParam 1)
// before the client is erased.
TEST_F(NonClientArea, TheFrameIsPaintedBeforeTheClientIsErased)
{
    // The field erases tells whether the act invalidates the client area as well as the frame.
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        bool erases;
    };
    const Case cases[] = {
        {"shown", [](HWND h) { ShowWindow(h, SW_SHOW); }, true},
        {"resized", [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 360, 260, SWP_NOMOVE | SWP_NOZORDER); }, true},
        {"frame changed",
         [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED); },
         false},
        {"redrawn with the frame",
         [](HWND h) { RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe& probe = NewProbe();
        ShrinkAndPaint(probe, std::make_shared<Inset>());
        HWND hwnd = Make(&probe, WS_POPUP, 40, 40, 300, 200);
        // The "shown" case needs a window that is still hidden, as showing it is the act under
        // test. The other windows are shown and painted first, so that their first painting is not
        // counted.
        if (std::string_view(c.name) != "shown") {
            ShowWindow(hwnd, SW_SHOW);
            ASSERT_TRUE(RunUntil([&] { return probe.Count(WM_PAINT) > 0; }));
        }
        probe.Clear();
        c.act(hwnd);
        // Where the client stays valid no WM_PAINT is due, and waiting for one would fail.
        ASSERT_TRUE(RunUntil([&] { return probe.Count(WM_NCPAINT) > 0 && (!c.erases || probe.Count(WM_PAINT) > 0); }));
        // Gives a surplus message the chance to arrive before the exact counts are checked.
        Pump();
        const std::vector<UINT> order = probe.Order({WM_NCPAINT, WM_ERASEBKGND, WM_PAINT});
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front(), static_cast<UINT>(WM_NCPAINT));
        EXPECT_EQ(probe.Count(WM_NCPAINT), 1);
        EXPECT_EQ(probe.Last(WM_NCPAINT)->wParam, 1u);
        if (c.erases)
            EXPECT_EQ(probe.Count(WM_ERASEBKGND), 1);
        else
            EXPECT_EQ(probe.Count(WM_ERASEBKGND), 0) << "only the frame was invalid";
    }
}

TEST_F(NonClientArea, FrameChangedAsksAgainAndTheClientAreaFollows)
{
    Probe& probe = NewProbe();
    auto inset = std::make_shared<Inset>();
    HWND hwnd = MakeBanded(probe, inset);
    *inset = Inset{10, 20, 10, 0};
    // The new widths are set but not yet in force: the window keeps its old band until it is asked
    // again, as the 293 below shows.
    probe.Clear();

    // Without SWP_FRAMECHANGED a move asks nothing.
    SetWindowPos(hwnd, nullptr, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(probe.Count(WM_NCCALCSIZE), 0);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 293);

    // The TRUE form: the rectangles of the new and old window and the old client area.
    RECT proposed{};
    RECT oldClient{};
    // The capture copies the old handler before the assignment replaces it, so inner is the
    // shrinking handler and not this one.
    probe.handle = [inner = probe.handle, &proposed, &oldClient](HWND h, UINT msg, WPARAM wp, LPARAM lp,
                                                                 LRESULT* result) {
        if (msg == WM_NCCALCSIZE && wp) {
            const auto* params = reinterpret_cast<const NCCALCSIZE_PARAMS*>(lp);
            // Copied before inner runs, because inner shrinks this same rectangle in place.
            proposed = params->rgrc[0];
            oldClient = params->rgrc[2];
            EXPECT_NE(params->lppos, nullptr);
        }
        return inner(h, msg, wp, lp, result);
    };
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    ASSERT_EQ(probe.Count(WM_NCCALCSIZE), 1);
    EXPECT_EQ(probe.Last(WM_NCCALCSIZE)->wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ((Edges{50, 50, 350, 250}), EdgesOf(proposed));
    // The old client area in screen coordinates, still with the first band: 50 + 2, 50 + 2, 350 -
    // 5 and 250 - 6.
    EXPECT_EQ((Edges{52, 52, 345, 244}), EdgesOf(oldClient));

    RECT window{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    EXPECT_EQ((Edges{50, 50, 350, 250}), EdgesOf(window)) << "the window keeps its rectangle";
    // The new band takes 10 + 10 from 300 and 20 + 0 from 200, and the client origin moves to 50 +
    // 10, 50 + 20.
    EXPECT_EQ((Edges{0, 0, 280, 180}), EdgesOf(client));
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x, 60);
    EXPECT_EQ(origin.y, 70);

    // A resize asks too, for the new rectangle.
    SetWindowPos(hwnd, nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ((Edges{50, 50, 250, 150}), EdgesOf(proposed));
    GetClientRect(hwnd, &client);
    // 200 - 20 = 180 and 100 - 20 = 80, with the same band as before the resize.
    EXPECT_EQ((Edges{0, 0, 180, 80}), EdgesOf(client));
}

TEST_F(NonClientArea, ChildrenAndTheMouseLiveInTheClientArea)
{
    Probe& parentProbe = NewProbe();
    HWND parent = MakeBanded(parentProbe);
    Probe& childProbe = NewProbe();
    HWND child = Make(&childProbe, WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, parent);
    ASSERT_NE(child, nullptr);
    Pump();

    RECT rc{};
    GetWindowRect(child, &rc);
    // 40 for the parent, 2 for its band and 10 for the child's own position make 52; the size of
    // 50 x 40 then gives 102 and 92.
    EXPECT_EQ((Edges{52, 52, 102, 92}), EdgesOf(rc)) << "placed from the client origin";
    // A widget's position counts from the parent widget's outer corner, so the band is part of it:
    // 2 + 10 = 12.
    EXPECT_EQ(platform::ui::WidgetOfWindow(child)->pos(), QPoint(12, 12));

    // Moving the band moves the child with the client area.
    SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(platform::ui::WidgetOfWindow(child)->pos(), QPoint(12, 12)) << "same band, same place";

    // The mouse: client messages in client coordinates, the band a border.
    parentProbe.Clear();
    // Click takes positions from the outer corner, while the message carries client coordinates:
    // 100 - 2 = 98.
    Click(parent, QPoint(100, 100));
    const Seen* down = parentProbe.Last(WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 98);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 98);
    parentProbe.Clear();
    // Column 1 is within the 2-pixel left band.
    Click(parent, QPoint(1, 100));
    EXPECT_EQ(parentProbe.Count(WM_LBUTTONDOWN), 0);
    const Seen* border = parentProbe.Last(WM_NCLBUTTONDOWN);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->wParam, static_cast<WPARAM>(HTBORDER));
    childProbe.Clear();
    // The child starts at 12, 12 in the parent's widget, so this is 5, 5 in the child.
    Click(parent, QPoint(12 + 5, 12 + 5));
    const Seen* inChild = childProbe.Last(WM_LBUTTONDOWN);
    ASSERT_NE(inChild, nullptr);
    EXPECT_EQ(GET_X_LPARAM(inChild->lParam), 5);
}

} // namespace

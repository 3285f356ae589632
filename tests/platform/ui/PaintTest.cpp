// The paint flow: invalid region, WM_ERASEBKGND, WM_PAINT and BeginPaint.
#include "CoreTestSupport.h"
#include "Surface.h"

#include <platform/ui/Gdi.h>

using namespace coretest;

namespace {

// Checks the paint flow of a window: which messages an invalidation leads to, what BeginPaint
// reports in its PAINTSTRUCT, and when no further paint may come. The tests give a window a Probe
// as its handler, invalidate it, let messages run through Pump, RunUntil or UpdateWindow, and
// compare the probe's record with the stored PAINTSTRUCTs. MakePainter returns only after the
// paint caused by creation has run and both records are cleared, so later entries come from the
// test's own calls. Its handler writes through the vector pointer, so the vector must stay in
// place while paints can still come.
class Paint : public WindowTest {
protected:
    // A child that paints through BeginPaint and keeps what BeginPaint said.
    HWND MakePainter(Probe& probe, std::vector<PAINTSTRUCT>* paints, LRESULT eraseAnswer = 1)
    {
        probe.handle = [paints, eraseAnswer](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg == WM_ERASEBKGND) {
                *result = eraseAnswer;
                return true;
            }
            if (msg != WM_PAINT)
                return false;
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            // Copied before EndPaint. The hdc in the copy is good for a null check only, because
            // the DC's use ends with EndPaint.
            paints->push_back(ps);
            EndPaint(hwnd, &ps);
            *result = 0;
            return true;
        };
        HWND top = MakeTop(nullptr);
        HWND child = Make(&probe, WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, top, 1);
        // A new visible window starts out invalid over its whole 100 x 80 area. Without waiting
        // for that paint here, it would merge with the first rectangle a test invalidates.
        EXPECT_TRUE(RunUntil([&] { return probe.Count(WM_PAINT) > 0; }));
        Pump();
        probe.Clear();
        paints->clear();
        return child;
    }
};

} // namespace

TEST_F(Paint, InvalidatingWithEraseGivesEraseThenPaintOverTheInvalidRectangles)
{
    Probe& probe = NewProbe();
    std::vector<PAINTSTRUCT> paints;
    HWND child = MakePainter(probe, &paints);
    RECT a{5, 5, 20, 15};
    RECT b{30, 40, 50, 60};
    // The paint rectangle is the bounding box of both requests: left and top 5 come from a, right
    // 50 and bottom 60 from b. The erase asked for by the first call must survive the second call,
    // which asks for none.
    InvalidateRect(child, &a, TRUE);
    InvalidateRect(child, &b, FALSE);
    ASSERT_TRUE(RunUntil([&] { return !paints.empty(); }));
    Pump();
    EXPECT_EQ(probe.Order({WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
    ASSERT_EQ(paints.size(), 1u);  // both requests in one paint
    EXPECT_EQ(paints[0].rcPaint.left, 5);
    EXPECT_EQ(paints[0].rcPaint.top, 5);
    EXPECT_EQ(paints[0].rcPaint.right, 50);
    EXPECT_EQ(paints[0].rcPaint.bottom, 60);
    EXPECT_FALSE(paints[0].fErase);  // the erase answered that it erased
    EXPECT_NE(paints[0].hdc, nullptr);
}

TEST_F(Paint, WithoutEraseThereIsNoEraseAndAnUnansweredEraseIsOwed)
{
    struct Row {
        const char* name;
        BOOL erase;
        // The handler's answer to WM_ERASEBKGND: nonzero says the background is done, while 0
        // leaves it to the painter, which BeginPaint reports through fErase.
        LRESULT eraseAnswer;
        int erases;
        BOOL fErase;
    };
    const Row rows[] = {
        {"no erase asked", FALSE, 1, 0, FALSE},
        {"erase done", TRUE, 1, 1, FALSE},
        {"erase not done", TRUE, 0, 1, TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe& probe = NewProbe();
        std::vector<PAINTSTRUCT> paints;
        HWND child = MakePainter(probe, &paints, row.eraseAnswer);
        InvalidateRect(child, nullptr, row.erase);
        ASSERT_TRUE(RunUntil([&] { return !paints.empty(); }));
        EXPECT_EQ(probe.Count(WM_ERASEBKGND), row.erases);
        EXPECT_EQ(paints[0].fErase, row.fErase);
        // A null rectangle invalidates the whole client area, so the paint is as wide as the
        // child.
        EXPECT_EQ(paints[0].rcPaint.right, 100);
    }
}

TEST_F(Paint, UpdateWindowPaintsBeforeItReturnsAndOnlyWhatIsInvalid)
{
    Probe& probe = NewProbe();
    std::vector<PAINTSTRUCT> paints;
    HWND child = MakePainter(probe, &paints);
    // UpdateWindow sends WM_PAINT only when there is an invalid region, and MakePainter left none.
    UpdateWindow(child);
    EXPECT_TRUE(paints.empty());  // nothing was invalid
    RECT rc{0, 0, 10, 10};
    InvalidateRect(child, &rc, TRUE);
    // No messages are pumped between this call and the check, so an entry in paints proves that
    // the window was painted inside UpdateWindow.
    UpdateWindow(child);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].rcPaint.right, 10);
    Pump();
    EXPECT_EQ(paints.size(), 1u);  // validated: no second paint

    InvalidateRect(child, &rc, FALSE);
    // A null rectangle validates the whole window. The request is withdrawn before any messages
    // run, so the pump below finds nothing to paint.
    ValidateRect(child, nullptr);
    Pump();
    EXPECT_EQ(paints.size(), 1u);
}

TEST_F(Paint, AWindowThatNeverValidatesIsNotAskedForever)
{
    Probe& probe = NewProbe();
    probe.handle = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = 0;
        // Only WM_PAINT counts as handled. As BeginPaint is never called, the handler leaves the
        // region invalid, and the single count below shows that the window is still asked just
        // once per invalidation.
        return msg == WM_PAINT;  // answers without BeginPaint
    };
    HWND top = MakeTop(nullptr);
    HWND child = Make(&probe, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top, 1);
    Pump();
    probe.Clear();
    InvalidateRect(child, nullptr, FALSE);
    Pump();
    // The second pump gives a repeated WM_PAINT a further chance to show up.
    Pump();
    EXPECT_EQ(probe.Count(WM_PAINT), 1);
}

TEST_F(Paint, TheClassBrushErasesTheBackground)
{
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    WNDCLASS wc{};
    // With no probe attached, the erase goes to DefWindowProcW, which fills the background with
    // the class brush. Nothing else draws in this window, so the pixel can only get its colour
    // that way.
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = brush;
    wc.lpszClassName = u"CoreTestBrushed";
    RegisterClassW(&wc);
    HWND top = MakeTop(nullptr);
    HWND child = Make(nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top, 1, u"CoreTestBrushed");
    ASSERT_TRUE(RunUntil([&] {
        // The image may still be null before the first paint, so the condition is tried again
        // until the colour appears.
        QImage* image = platform::ui::WindowBackingImage(child);
        return image && image->pixelColor(10, 10) == QColor(10, 200, 30);
    }));
}

TEST_F(Paint, AWindowRegionMasksTheWidgetAndBelongsToTheWindow)
{
    Probe& probe = NewProbe();
    HWND top = MakeTop(&probe, 100, 80);
    // SetWindowRgn takes ownership of the region it is given. The test therefore never deletes
    // first or second and frees only copy.
    HRGN first = CreateRoundRectRgn(0, 0, 100, 80, 10, 10);
    probe.Clear();
    EXPECT_NE(SetWindowRgn(top, first, TRUE), 0);
    QWidget* widget = platform::ui::WidgetOfWindow(top);
    EXPECT_FALSE(widget->mask().contains(QPoint(0, 0)));  // the corner is cut away
    EXPECT_TRUE(widget->mask().contains(QPoint(50, 40)));
    ASSERT_TRUE(RunUntil([&] { return probe.Count(WM_PAINT) > 0; }));  // redrawn

    // GetWindowRgn copies into a region that must already exist, so an empty one is made to
    // receive the shape. It stays the caller's to delete.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(top, copy), COMPLEXREGION);
    HRGN second = CreateRectRgn(0, 0, 50, 50);
    SetWindowRgn(top, second, FALSE);
    // GetObjectType returns 0 for a handle that no longer names an object, which is how the
    // deletion is observed.
    EXPECT_EQ(GetObjectType(first), 0u);  // the replaced region was deleted
    EXPECT_TRUE(widget->mask().contains(QPoint(10, 10)));
    EXPECT_FALSE(widget->mask().contains(QPoint(60, 60)));
    // A null region removes the shape, and an empty mask on a QWidget means that it is not masked
    // at all.
    SetWindowRgn(top, nullptr, FALSE);
    EXPECT_TRUE(widget->mask().isEmpty());
    EXPECT_EQ(GetObjectType(second), 0u);
    DeleteObject(copy);
}

// A window that sets its shape in every paint, as skinned pages do, is not painted again for the same shape.
TEST_F(Paint, TheSameWindowRegionAgainDoesNotRedraw)
{
    Probe& probe = NewProbe();
    probe.handle = [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != WM_PAINT)
            return false;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        // Each paint makes a new region handle with the same shape, so the comparison has to be by
        // shape. If the handles were compared, this redraw request would cause the next paint,
        // which would ask again without end.
        SetWindowRgn(hwnd, CreateRoundRectRgn(0, 0, 101, 81, 10, 10), TRUE);
        EndPaint(hwnd, &ps);
        *result = 0;
        return true;
    };
    HWND top = MakeTop(&probe, 100, 80);
    ASSERT_TRUE(RunUntil([&] { return probe.Count(WM_PAINT) > 0; }));
    // Enough rounds for an endless repaint to push the count past the limit of 2: the paint after
    // creation plus one for the first shape.
    for (int i = 0; i < 20; ++i)
        Pump();
    const int settled = probe.Count(WM_PAINT);
    EXPECT_LE(settled, 2) << "the first shape repaints once at most";
    for (int i = 0; i < 20; ++i)
        Pump();
    EXPECT_EQ(probe.Count(WM_PAINT), settled) << "painted again for the same shape";

    // Another shape still redraws.
    SetWindowRgn(top, CreateRectRgn(0, 0, 50, 50), TRUE);
    EXPECT_TRUE(RunUntil([&] { return probe.Count(WM_PAINT) > settled; }));
}

TEST_F(Paint, RedrawWindowWithUpdateNowPaintsAtOnce)
{
    Probe& probe = NewProbe();
    std::vector<PAINTSTRUCT> paints;
    HWND child = MakePainter(probe, &paints);
    HWND inner = Make(nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, child, 1, PlainClass());
    // Lets the inner window finish its own first paint, so that an update region found later can
    // only come from RedrawWindow.
    Pump();
    probe.Clear();
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Checked without pumping: both messages were delivered before RedrawWindow returned.
    EXPECT_EQ(probe.Order({WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].rcPaint.right, 100);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(inner, &update, FALSE));  // children only with RDW_ALLCHILDREN
    // Without RDW_UPDATENOW the region stays pending, so GetUpdateRect can read it. It spans the
    // inner window's own width of 10.
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    EXPECT_TRUE(GetUpdateRect(inner, &update, FALSE));
    EXPECT_EQ(update.right, 10);
}

TEST_F(Paint, APaintThatAsksForAnotherPaintGetsIt)
{
    // The skinned frames answer a size change by setting a region and painting next time.
    Probe& probe = NewProbe();
    int paints = 0;
    probe.handle = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != WM_PAINT)
            return false;
        // The first paint invalidates the window without validating anything, and that request
        // must outlive the handler. The second paint goes through BeginPaint, which empties the
        // region, so the count stops at 2.
        if (++paints == 1) {
            InvalidateRect(hwnd, nullptr, TRUE);  // no BeginPaint this time
        } else {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
        }
        *result = 1;
        return true;
    };
    HWND top = MakeTop(nullptr);
    Make(&probe, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top, 1);
    ASSERT_TRUE(RunUntil([&] { return paints == 2; }));
    Pump();
    EXPECT_EQ(paints, 2);
}

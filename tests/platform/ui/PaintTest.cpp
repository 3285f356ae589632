// The paint flow: invalid region, WM_ERASEBKGND, WM_PAINT and BeginPaint.
#include "CoreTestSupport.h"
#include "Surface.h"

#include <platform/ui/Gdi.h>

using namespace coretest;

namespace {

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
            paints->push_back(ps);
            EndPaint(hwnd, &ps);
            *result = 0;
            return true;
        };
        HWND top = MakeTop(nullptr);
        HWND child = Make(&probe, WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, top, 1);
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
        EXPECT_EQ(paints[0].rcPaint.right, 100);
    }
}

TEST_F(Paint, UpdateWindowPaintsBeforeItReturnsAndOnlyWhatIsInvalid)
{
    Probe& probe = NewProbe();
    std::vector<PAINTSTRUCT> paints;
    HWND child = MakePainter(probe, &paints);
    UpdateWindow(child);
    EXPECT_TRUE(paints.empty());  // nothing was invalid
    RECT rc{0, 0, 10, 10};
    InvalidateRect(child, &rc, TRUE);
    UpdateWindow(child);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].rcPaint.right, 10);
    Pump();
    EXPECT_EQ(paints.size(), 1u);  // validated: no second paint

    InvalidateRect(child, &rc, FALSE);
    ValidateRect(child, nullptr);
    Pump();
    EXPECT_EQ(paints.size(), 1u);
}

TEST_F(Paint, AWindowThatNeverValidatesIsNotAskedForever)
{
    Probe& probe = NewProbe();
    probe.handle = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = 0;
        return msg == WM_PAINT;  // answers without BeginPaint
    };
    HWND top = MakeTop(nullptr);
    HWND child = Make(&probe, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top, 1);
    Pump();
    probe.Clear();
    InvalidateRect(child, nullptr, FALSE);
    Pump();
    Pump();
    EXPECT_EQ(probe.Count(WM_PAINT), 1);
}

TEST_F(Paint, TheClassBrushErasesTheBackground)
{
    HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = brush;
    wc.lpszClassName = u"CoreTestBrushed";
    RegisterClassW(&wc);
    HWND top = MakeTop(nullptr);
    HWND child = Make(nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, top, 1, u"CoreTestBrushed");
    ASSERT_TRUE(RunUntil([&] {
        QImage* image = platform::ui::WindowBackingImage(child);
        return image && image->pixelColor(10, 10) == QColor(10, 200, 30);
    }));
}

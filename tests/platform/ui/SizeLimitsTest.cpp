// A top-level window's minimum tracking size: asked with WM_GETMINMAXINFO when
// the window is made and when sizing by the frame begins, kept by the core as
// Qt's minimum of the top-level for the frame, while sizes the program sets stand.
#include "CoreTestSupport.h"

#include "HostWidget.h"
#include "WindowRecord.h"

#include <platform/ui/SysMetrics.h>

#include <gtest/gtest.h>

using namespace coretest;

namespace {

class SizeLimits : public WindowTest {
  protected:
    // A probe whose window asks for `minimum` and answers `hit` to hit tests.
    Probe& Limited(const QSize* minimum, LRESULT hit = HTCLIENT)
    {
        Probe& probe = NewProbe();
        probe.handle = [minimum, hit](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
            if (msg == WM_GETMINMAXINFO) {
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMinTrackSize = {minimum->width(), minimum->height()};
                *result = 0;
                return true;
            }
            if (msg == WM_NCHITTEST) {
                *result = hit;
                return true;
            }
            return false;
        };
        return probe;
    }
    static QSize SizeOf(HWND hwnd)
    {
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        return QSize(rc.right - rc.left, rc.bottom - rc.top);
    }
    static QSize QtMinimum(HWND hwnd) { return platform::ui::HostOf(hwnd)->minimumSize(); }
    // Presses the bottom right corner and drags it by delta.
    static void DragCorner(HWND hwnd, QPoint delta)
    {
        const QSize size = SizeOf(hwnd);
        const QPoint corner(size.width() - 2, size.height() - 2);
        Press(hwnd, corner);
        MoveTo(hwnd, corner + delta, Qt::LeftButton);
        Release(hwnd, corner);
    }
};

TEST_F(SizeLimits, TheWindowIsAskedOnceAtItsMakingWithTheDesktopsDefaultsFilledIn)
{
    MINMAXINFO asked{};
    Probe& probe = NewProbe();
    probe.handle = [&asked](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
        if (msg == WM_GETMINMAXINFO)
            asked = *reinterpret_cast<MINMAXINFO*>(lParam);
        return false;
    };
    HWND hwnd = MakeTop(&probe, 300, 200);
    EXPECT_EQ(probe.Count(WM_GETMINMAXINFO), 1);
    EXPECT_EQ(asked.ptMinTrackSize.x, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(asked.ptMinTrackSize.y, GetSystemMetrics(SM_CYMINTRACK));
    EXPECT_EQ(asked.ptMaxTrackSize.x, GetSystemMetrics(SM_CXMAXTRACK));
    EXPECT_EQ(asked.ptMaxSize.x, GetSystemMetrics(SM_CXSCREEN));
    // It asked for nothing more than the desktop's minimum: Qt's stays untouched.
    EXPECT_EQ(QtMinimum(hwnd), QSize(0, 0));
    // Children are never asked.
    Probe& child = NewProbe();
    Make(&child, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, hwnd, 5);
    EXPECT_EQ(child.Count(WM_GETMINMAXINFO), 0);
}

TEST_F(SizeLimits, SizesTheProgramSetsStandBelowTheMinimum)
{
    const QSize minimum(400, 300);
    Probe& probe = Limited(&minimum);
    HWND hwnd = MakeTop(&probe, 300, 200);
    EXPECT_EQ(platform::ui::Record(hwnd)->minTrack, minimum);
    EXPECT_EQ(SizeOf(hwnd), QSize(300, 200));
    SetWindowPos(hwnd, nullptr, 0, 0, 250, 150, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(SizeOf(hwnd), QSize(250, 150));
    // Larger sizes are Qt's minimum up to the kept one.
    SetWindowPos(hwnd, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(SizeOf(hwnd), QSize(700, 500));
    EXPECT_EQ(QtMinimum(hwnd), minimum);
}

TEST_F(SizeLimits, SizingByTheFrameStopsAtTheMinimum)
{
    const QSize minimum(400, 300);
    Probe& probe = Limited(&minimum, HTBOTTOMRIGHT);
    HWND hwnd = MakeTop(&probe, 500, 400);
    DragCorner(hwnd, QPoint(-300, -250));
    EXPECT_EQ(SizeOf(hwnd), minimum);
    EXPECT_EQ(QtMinimum(hwnd), minimum);
}

TEST_F(SizeLimits, AWindowBelowItsMinimumGrowsToItAsTheFrameSizingBegins)
{
    QSize minimum(400, 300);
    Probe& probe = Limited(&minimum, HTBOTTOMRIGHT);
    HWND hwnd = MakeTop(&probe, 300, 200);
    // The answer at the start of the sizing counts, not the one of the making.
    minimum = QSize(450, 320);
    probe.Clear();
    DragCorner(hwnd, QPoint(5, 5));
    EXPECT_EQ(probe.Count(WM_GETMINMAXINFO), 1);
    const QSize after = SizeOf(hwnd);
    EXPECT_GE(after.width(), 450);
    EXPECT_GE(after.height(), 320);
    EXPECT_EQ(platform::ui::Record(hwnd)->minTrack, minimum);
}

} // namespace

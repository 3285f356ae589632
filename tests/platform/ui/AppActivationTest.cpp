// The program gaining and losing the activation as Qt reports it: every
// top-level window, and every window inside it, hears WM_ACTIVATEAPP once per
// change.
#include "CoreTestSupport.h"

#include "AppActivation.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace coretest;

namespace {

class AppActivation : public WindowTest {
  protected:
    static void Report(Qt::ApplicationState state) { emit qApp->applicationStateChanged(state); }
};

TEST_F(AppActivation, EveryWindowHearsEachChangeOnce)
{
    Probe& top = NewProbe();
    Probe& child = NewProbe();
    Probe& grandchild = NewProbe();
    Probe& hidden = NewProbe();
    HWND a = MakeTop(&top);
    HWND inner = Make(&child, WS_CHILD | WS_VISIBLE, 0, 0, 100, 80, a);
    Make(&grandchild, WS_CHILD, 0, 0, 50, 40, inner);  // hidden ones are told as well
    Make(&hidden, WS_POPUP, 0, 0, 50, 40);
    Report(Qt::ApplicationActive);  // whatever the program was before
    const Probe* probes[] = {&top, &child, &grandchild, &hidden};
    for (Probe* probe : {&top, &child, &grandchild, &hidden})
        probe->Clear();

    Report(Qt::ApplicationInactive);
    Report(Qt::ApplicationHidden);  // still not active: nothing more is told
    for (const Probe* probe : probes) {
        ASSERT_EQ(probe->Count(WM_ACTIVATEAPP), 1);
        EXPECT_EQ(probe->Last(WM_ACTIVATEAPP)->wParam, static_cast<WPARAM>(FALSE));
        EXPECT_EQ(probe->Last(WM_ACTIVATEAPP)->lParam, 0);
    }
    Report(Qt::ApplicationActive);
    Report(Qt::ApplicationActive);
    for (const Probe* probe : probes) {
        EXPECT_EQ(probe->Count(WM_ACTIVATEAPP), 2);
        EXPECT_EQ(probe->Last(WM_ACTIVATEAPP)->wParam, static_cast<WPARAM>(TRUE));
    }
}

TEST_F(AppActivation, AWindowDestroyedWhileTheOthersAreToldIsSkipped)
{
    Probe& first = NewProbe();
    Probe& second = NewProbe();
    HWND one = MakeTop(&first);
    HWND two = MakeTop(&second);
    platform::ui::RunAppActivation(true);  // whatever the program was before
    first.Clear();
    second.Clear();
    // Whichever hears it first destroys the other.
    first.handle = [two](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_ACTIVATEAPP && IsWindow(two))
            DestroyWindow(two);
        return false;
    };
    second.handle = [one](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_ACTIVATEAPP && IsWindow(one))
            DestroyWindow(one);
        return false;
    };
    EXPECT_TRUE(platform::ui::RunAppActivation(false));
    EXPECT_EQ(first.Count(WM_ACTIVATEAPP) + second.Count(WM_ACTIVATEAPP), 1);
    EXPECT_FALSE(platform::ui::RunAppActivation(false));
}

} // namespace

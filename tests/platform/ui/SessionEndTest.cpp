// The desktop session's end: every top-level window is asked with
// WM_QUERYENDSESSION, and the windows asked learn with WM_ENDSESSION whether the
// session ends.
#include "CoreTestSupport.h"

#include "SessionEnd.h"

#include <gtest/gtest.h>

#include <vector>

using namespace coretest;

namespace {

class SessionEnd : public WindowTest {
  protected:
    // A window that answers the query with `agree` (and may destroy itself first).
    HWND Top(Probe& probe, bool agree, bool destroyWhenAsked = false)
    {
        probe.handle = [agree, destroyWhenAsked](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
            if (msg != WM_QUERYENDSESSION)
                return false;
            if (destroyWhenAsked)
                DestroyWindow(hwnd);
            *result = agree ? TRUE : FALSE;
            return true;
        };
        return MakeTop(&probe, 100, 80);
    }
    // WM_ENDSESSION's wParam of each window, -1 when it got none.
    static int Ended(const Probe& probe)
    {
        const Seen* seen = probe.Last(WM_ENDSESSION);
        return seen ? static_cast<int>(seen->wParam) : -1;
    }
};

TEST_F(SessionEnd, WhenEveryWindowAgreesEachOneIsToldTheSessionEnds)
{
    Probe& a = NewProbe();
    Probe& b = NewProbe();
    HWND hidden = Top(a, true);
    Top(b, true);
    ShowWindow(hidden, SW_HIDE); // hidden windows are asked as well
    EXPECT_TRUE(platform::ui::RunSessionEnd(true));
    for (const Probe* probe : {&a, &b}) {
        EXPECT_EQ(probe->Count(WM_QUERYENDSESSION), 1);
        EXPECT_EQ(probe->Count(WM_ENDSESSION), 1);
        EXPECT_EQ(Ended(*probe), TRUE);
        // The query comes first.
        EXPECT_EQ(probe->Order({WM_QUERYENDSESSION, WM_ENDSESSION}),
                  (std::vector<UINT>{WM_QUERYENDSESSION, WM_ENDSESSION}));
    }
}

TEST_F(SessionEnd, ARefusalKeepsTheSessionWhereTheDesktopLetsItBeCancelled)
{
    Probe& a = NewProbe();
    Probe& refusing = NewProbe();
    Probe& c = NewProbe();
    Top(a, true);
    Top(refusing, false);
    Top(c, true);
    EXPECT_FALSE(platform::ui::RunSessionEnd(true));
    EXPECT_EQ(refusing.Count(WM_QUERYENDSESSION), 1);
    // After the refusal no one else is asked; every window asked hears that it goes on.
    for (const Probe* probe : {&a, &refusing, &c}) {
        if (probe->Count(WM_QUERYENDSESSION) == 1)
            EXPECT_EQ(Ended(*probe), FALSE);
        else
            EXPECT_EQ(Ended(*probe), -1);
    }

    for (Probe* probe : {&a, &refusing, &c})
        probe->Clear();
    // A desktop that cannot wait ends the session all the same.
    EXPECT_TRUE(platform::ui::RunSessionEnd(false));
    EXPECT_EQ(Ended(refusing), TRUE);
}

TEST_F(SessionEnd, AWindowThatEndsWhileAskedIsNotToldAgain)
{
    // The program's main window runs its exit when asked, and is gone afterwards.
    Probe& leaving = NewProbe();
    Probe& staying = NewProbe();
    HWND gone = Top(leaving, true, true);
    Top(staying, true);
    EXPECT_TRUE(platform::ui::RunSessionEnd(true));
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(leaving.Count(WM_ENDSESSION), 0);
    EXPECT_EQ(Ended(staying), TRUE);
}

} // namespace

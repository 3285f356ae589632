// Drop-downs and pickers: what a click, a show and a hide do to the activation and
// the keyboard focus of the window that owns them.
#include "CoreTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>


using namespace coretest;

namespace {

class DropDown : public WindowTest {
  protected:
    void SetUp() override
    {
        Probe& probe = NewProbe();
        owner = MakeTop(&probe);
        ownerEdit = MakeControl(u"Edit", u"owner", WS_BORDER, 10, 10, 200, 24, owner, 1);
        popup = Make(&probe, WS_POPUP, 60, 80, 160, 90, owner);
        popupEdit = MakeControl(u"Edit", u"popup", WS_BORDER, 5, 5, 140, 24, popup, 2);
        SetForegroundWindow(owner);
        SetFocus(ownerEdit);
        ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == owner; }));
    }
    static bool TakesWindowSystemFocus(HWND hwnd)
    {
        const QWindow* window = platform::ui::WidgetOfWindow(hwnd)->windowHandle();
        return window && !window->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
    }

    HWND owner = nullptr;
    HWND ownerEdit = nullptr;
    HWND popup = nullptr;
    HWND popupEdit = nullptr;
};

// The window system activates a window on a click unless it takes no focus: a drop-down
// shown without the activation says so until the program activates it.
TEST_F(DropDown, OneShownWithoutTheActivationTakesNoneFromAClick)
{
    for (const bool byPosition : {false, true}) {
        SCOPED_TRACE(byPosition ? "SWP_SHOWWINDOW | SWP_NOACTIVATE" : "SW_SHOWNA");
        if (byPosition)
            SetWindowPos(popup, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        else
            ShowWindow(popup, SW_SHOWNA);
        EXPECT_FALSE(TakesWindowSystemFocus(popup));
        EXPECT_EQ(GetActiveWindow(), owner);
        EXPECT_EQ(GetFocus(), ownerEdit);
        ShowWindow(popup, SW_HIDE);
    }
    ShowWindow(popup, SW_SHOWNA);
    SetForegroundWindow(popup);
    EXPECT_TRUE(TakesWindowSystemFocus(popup)) << "activated by the program, it takes the focus again";
    EXPECT_TRUE(RunUntil([&] { return GetActiveWindow() == popup; }));
    EXPECT_TRUE(TakesWindowSystemFocus(owner)) << "a window shown as it is made is no drop-down";
}

// Hiding a drop-down that holds the focus gives its owner the focus back at once, in the
// control that had it, and the activation: the next key or click is the owner's.
TEST_F(DropDown, HidingOneThatHoldsTheFocusGivesItBackToTheOwnerAtOnce)
{
    for (const int show : {SW_SHOW, SW_SHOWNA}) {
        SCOPED_TRACE(show == SW_SHOW ? "shown activating" : "shown without the activation");
        ShowWindow(popup, show);
        if (show == SW_SHOW) {
            ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == popup; }));
        }
        SetFocus(popupEdit);
        ShowWindow(popup, SW_HIDE);
        EXPECT_EQ(GetFocus(), ownerEdit) << "at once, before any event";
        EXPECT_TRUE(RunUntil([&] { return GetActiveWindow() == owner; }));
        Pump();
        EXPECT_EQ(GetFocus(), ownerEdit) << "and it stays when the window system has caught up";
        // A key goes where Qt's focus is, as the window system's keys do.
        QWidget* keys = QApplication::focusWidget();
        ASSERT_NE(keys, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Exclam, Qt::NoModifier, QStringLiteral("!"));
        QCoreApplication::sendEvent(keys, &press);
        EXPECT_EQ(TextOf(ownerEdit), u"!owner") << "typing goes on in the owner, at its caret";
        SetWindowTextW(ownerEdit, u"owner");
    }
}

// Keys go to the focus window, as on Windows, also while the window system still hands them
// to another of the program's windows (one shown activating, the focus handed back at once).
TEST_F(DropDown, KeysHandedToAnotherWindowGoToTheFocus)
{
    ShowWindow(popup, SW_SHOW);
    SetFocus(ownerEdit);
    for (HWND receiver : {popup, popupEdit}) {
        SCOPED_TRACE(receiver == popup ? "the popup itself" : "the popup's edit");
        SetWindowTextW(ownerEdit, u"");
        TypeText(receiver, QStringLiteral("x"));
        EXPECT_EQ(TextOf(ownerEdit), u"x");
        EXPECT_EQ(TextOf(popupEdit), u"popup");
    }
}

// A popup hidden while the focus is elsewhere leaves the focus alone.
TEST_F(DropDown, HidingOneWithoutTheFocusMovesNothing)
{
    HWND other = MakeControl(u"Edit", u"other", WS_BORDER, 10, 40, 200, 24, owner, 3);
    ShowWindow(popup, SW_SHOWNA);
    SetFocus(other);
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetFocus(), other);
    Pump();
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(GetActiveWindow(), owner);
}

// The focus moved into a drop-down (a click into its list) makes it the active window at
// once, as the click's activation does on Windows, also for one that takes no window-system
// focus: the window losing the focus already finds the drop-down active, so a screen that
// hides its picker on a focus loss unless the picker is active keeps it open.
TEST_F(DropDown, TheFocusMovedIntoOneMakesItActiveAtOnce)
{
    Probe& holderProbe = NewProbe();
    HWND holder = Make(&holderProbe, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 40, 100, 24, owner, 4);
    HWND activeAtLoss = nullptr;
    holderProbe.handle = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_KILLFOCUS)
            activeAtLoss = GetActiveWindow();
        return false;
    };
    SetFocus(holder);
    ShowWindow(popup, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), owner);
    SetFocus(popupEdit);
    EXPECT_EQ(activeAtLoss, popup);
    EXPECT_EQ(GetActiveWindow(), popup);
    Pump();
    EXPECT_EQ(GetActiveWindow(), popup) << "and it stays so when the window system has caught up";
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), owner);
}

} // namespace

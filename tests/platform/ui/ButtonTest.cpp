// The Button and Static classes.
#include "CoreTestSupport.h"

#include <platform/ui/Gdi.h>

using namespace coretest;

namespace {

// Drives push, check, radio, owner-drawn and static controls with synthetic mouse and key events
// and checks what their parent is told. A test first builds a probe parent, then creates the
// controls as its children. What they send up is collected in two shared vectors in arrival order,
// so a test can compare whole sequences or clear a vector before the step it wants to watch.
// Control state is read back with messages such as BM_GETCHECK and BM_GETSTATE.
class Buttons : public WindowTest {
protected:
    // A parent that records the commands and owner-draw requests of its children.
    HWND MakeParent()
    {
        // The probe lives in a deque of the base class, so this reference stays good when further
        // probes are added. TearDown destroys the windows before the fixture's members go, so
        // messages sent during destruction still find both vectors.
        Probe& probe = NewProbe();
        probe.handle = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
            if (msg == WM_COMMAND)
                commands.push_back(wp);
            // The structure is copied because lp points at data that is only good during the
            // message. The copied hDC is just a handle value: test it for null, but do not draw
            // with it later.
            if (msg == WM_DRAWITEM)
                draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
            // Answering false lets DefWindowProcW handle the message as well; the probe only
            // listens.
            return false;
        };
        return MakeTop(&probe, 300, 200);
    }
    // The low word is the control id and the high word the notification code. BN_CLICKED is 0, so
    // a click on control 55 is recorded as plain 55.
    std::vector<WPARAM> commands;
    std::vector<DRAWITEMSTRUCT> draws;
};

} // namespace

TEST_F(Buttons, AClickReleasedInsideNotifiesTheParent)
{
    HWND parent = MakeParent();
    HWND button = MakeControl(u"Button", u"按钮", BS_PUSHBUTTON, 10, 10, 80, 24, parent, 55);
    Press(button, {5, 5});
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(GetFocus(), button);
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(commands.empty());  // nothing until the release
    Release(button, {6, 6});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(55, BN_CLICKED)}));
}

TEST_F(Buttons, ReleasedOutsideIsNoClickAndComingBackPressesAgain)
{
    HWND parent = MakeParent();
    HWND button = MakeControl(u"Button", u"按钮", BS_PUSHBUTTON, 10, 10, 80, 24, parent, 55);
    Press(button, {5, 5});
    // The button covers x 10 to 90 and y 10 to 34 of the parent, so (200, 150) is well outside.
    // The event goes to the parent's widget, and the button can only react to it through the
    // capture it took on the press.
    MoveTo(parent, {200, 150}, Qt::LeftButton);
    EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    MoveTo(button, {5, 5}, Qt::LeftButton);
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // Leaving a second time matters: the move before it pressed the button again, and a release in
    // that state would count as a click.
    MoveTo(parent, {200, 150}, Qt::LeftButton);
    SendMouse(parent, QEvent::MouseButtonRelease, {200, 150});
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Buttons, CheckBoxesAndTheSpaceBar)
{
    HWND parent = MakeParent();
    HWND check = MakeControl(u"Button", u"选择", BS_AUTOCHECKBOX, 10, 10, 80, 20, parent, 60);
    HWND plain = MakeControl(u"Button", u"手动", BS_CHECKBOX, 10, 40, 80, 20, parent, 61);
    HWND three = MakeControl(u"Button", u"三态", BS_AUTO3STATE, 10, 70, 80, 20, parent, 62);
    Click(check, {3, 3});
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    SetFocus(check);
    // The click above left the box checked, so one press and release of the space bar must toggle
    // it back.
    Type(check, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Click(plain, {3, 3});
    EXPECT_EQ(SendMessageW(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // the owner checks a plain one
    for (int i = 0; i < 3; ++i)
        SendMessageW(three, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(three, BM_GETCHECK, 0, 0), BST_UNCHECKED);  // checked, grey, unchecked
    // One command from the click on the box, one from the space bar, one from the manual box and
    // three from BM_CLICK. Index 2 is therefore the manual box, which notifies although its check
    // does not change.
    EXPECT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[2], MAKEWPARAM(61, BN_CLICKED));
}

TEST_F(Buttons, AutoRadioButtonsUncheckTheirGroupOnly)
{
    HWND parent = MakeParent();
    // WS_GROUP starts a group that runs in creation order up to the next control with that style:
    // a, b and c belong together, and d begins a new one. Creating them in another order would
    // change the groups.
    HWND a = MakeControl(u"Button", u"a", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 60, 20, parent, 1);
    HWND b = MakeControl(u"Button", u"b", BS_AUTORADIOBUTTON, 10, 30, 60, 20, parent, 2);
    HWND c = MakeControl(u"Button", u"c", BS_AUTORADIOBUTTON, 10, 50, 60, 20, parent, 3);
    HWND d = MakeControl(u"Button", u"d", BS_AUTORADIOBUTTON | WS_GROUP, 100, 10, 60, 20, parent, 4);
    SendMessageW(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(d, BM_SETCHECK, BST_CHECKED, 0);
    Click(c, {3, 3});
    EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(d, BM_GETCHECK, 0, 0), BST_CHECKED);  // another group
    // A single entry shows that neither BM_SETCHECK nor the unchecking of a sends a click
    // notification.
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(3, BN_CLICKED)}));
}

TEST_F(Buttons, TheCheckStateOnlyShowsForCheckKinds)
{
    // The owner-drawn buttons that keep a check borrow BS_AUTORADIOBUTTON for a moment.
    HWND parent = MakeParent();
    HWND button = MakeControl(u"Button", u"", BS_OWNERDRAW, 10, 10, 60, 20, parent, 9);
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    // BS_OWNERDRAW is 0xB and BS_AUTORADIOBUTTON is 0x9, so clearing bit 0x2 turns one into the
    // other. The new value is built from the style read before, because the call replaces the
    // whole style, WS_CHILD and WS_VISIBLE included.
    SetWindowLongPtrW(button, GWL_STYLE, style & ~0x2);
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
    SetWindowLongPtrW(button, GWL_STYLE, style | 0x10002);
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SetWindowLongPtrW(button, GWL_STYLE, style & ~0x2);
    // The check set under the radio type outlived the change back to owner-drawn: BM_GETCHECK hid
    // it there but did not clear it.
    EXPECT_EQ(SendMessageW(button, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Buttons, OwnerDrawnButtonsAskTheParentToDraw)
{
    HWND parent = MakeParent();
    HWND button = MakeControl(u"Button", u"", BS_OWNERDRAW, 10, 10, 60, 20, parent, 9);
    // The first paint comes from the event loop, so the test waits for it; the assertion also
    // guards the access to draws[0].
    ASSERT_TRUE(RunUntil([&] { return !draws.empty(); }));
    EXPECT_EQ(draws[0].CtlType, ODT_BUTTON);
    EXPECT_EQ(draws[0].CtlID, 9u);
    EXPECT_EQ(draws[0].itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(draws[0].hwndItem, button);
    EXPECT_NE(draws[0].hDC, nullptr);
    EXPECT_EQ(draws[0].rcItem.right, 60);

    draws.clear();
    Press(button, {3, 3});
    bool selected = false;
    bool focused = false;
    // No events are pumped between the press and this loop, so the requests for selection and
    // focus must be sent during the press itself. They may come in either order and among others,
    // hence the search instead of fixed indexes.
    for (const DRAWITEMSTRUCT& d : draws) {
        selected |= d.itemAction == ODA_SELECT && (d.itemState & ODS_SELECTED);
        focused |= d.itemAction == ODA_FOCUS && (d.itemState & ODS_FOCUS);
    }
    EXPECT_TRUE(selected);
    EXPECT_TRUE(focused);
    Release(button, {3, 3});
    EnableWindow(button, FALSE);
    draws.clear();
    // Invalidating after the clear guarantees a fresh request, and the last one recorded reflects
    // the disabled state.
    InvalidateRect(button, nullptr, TRUE);
    ASSERT_TRUE(RunUntil([&] { return !draws.empty(); }));
    EXPECT_TRUE(draws.back().itemState & ODS_DISABLED);
}

TEST_F(Buttons, ButtonStyleAndDialogCodes)
{
    struct Row {
        const char* name;
        DWORD style;
        LRESULT code;
    };
    const Row rows[] = {
        {"push", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"default push", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {"owner-drawn", BS_OWNERDRAW, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {"radio", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {"check", BS_AUTOCHECKBOX, DLGC_BUTTON},
        {"group", BS_GROUPBOX, DLGC_STATIC},
    };
    HWND parent = MakeParent();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND b = MakeControl(u"Button", u"x", row.style, 0, 0, 50, 20, parent, 1);
        EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0), row.code);
        // Each row's control goes before the next is made, so id 1 is never held twice. TearDown
        // skips handles that are no longer windows.
        DestroyWindow(b);
    }
    HWND b = MakeControl(u"Button", u"x", BS_PUSHBUTTON, 0, 0, 50, 20, parent, 1);
    // BM_SETSTYLE may replace the button type only; window styles such as WS_CHILD have to survive
    // it.
    SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLongPtrW(b, GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
    EXPECT_TRUE(GetWindowLongPtrW(b, GWL_STYLE) & WS_CHILD);
}

TEST_F(Buttons, StaticsNotifyOnlyWithSsNotifyAndTakePictures)
{
    HWND parent = MakeParent();
    HWND quiet = MakeControl(u"Static", u"安静", SS_LEFT, 10, 10, 60, 20, parent, 1);
    HWND notify = MakeControl(u"Static", u"通知", SS_NOTIFY, 10, 40, 60, 20, parent, 2);
    Click(quiet, {3, 3});
    Click(notify, {3, 3});
    EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(2, STN_CLICKED)}));
    EXPECT_EQ(SendMessageW(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);

    HWND picture = MakeControl(u"Static", u"", SS_BITMAP, 10, 70, 5, 5, parent, 3);
    // No pixel data is given, as the test relies on the size and the handle alone.
    HBITMAP bitmap = CreateBitmap(24, 16, 1, 32, nullptr);
    // STM_SETIMAGE answers the picture held before, which is 0 the first time.
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(bitmap));
    RECT rc{};
    GetClientRect(picture, &rc);
    EXPECT_EQ(rc.right, 24);  // a bitmap static takes its picture's size
    EXPECT_EQ(rc.bottom, 16);
    // The control goes first, so that it never refers to a deleted bitmap. The bitmap stays the
    // caller's to delete.
    DestroyWindow(picture);
    DeleteObject(bitmap);
}

TEST_F(Buttons, ANewTextOrEnabledStateRepaintsButtonsAndStatics)
{
    HWND parent = MakeParent();
    struct Row {
        const char* name;
        // The rows build on each other. EnableWindow answers whether the window was disabled
        // before the call: FALSE when disabling an enabled control, then TRUE when enabling it
        // again.
        std::function<LRESULT(HWND)> act;
        LRESULT answer;
    };
    const Row rows[] = {
        {"WM_SETTEXT", [](HWND h) { return SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"新的")); }, TRUE},
        {"disabled", [](HWND h) { return static_cast<LRESULT>(EnableWindow(h, FALSE)); }, FALSE},
        {"enabled again", [](HWND h) { return static_cast<LRESULT>(EnableWindow(h, TRUE)); }, TRUE},
    };
    for (const char16_t* cls : {u"Button", u"Static"}) {
        HWND control = MakeControl(cls, u"旧的", 0, 10, 10, 80, 24, parent, 56);
        Pump();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // Emptying the update region first ties whatever is pending afterwards to this row's
            // action. Pumping events before GetUpdateRect could paint the control and lose that
            // evidence.
            ValidateRect(control, nullptr);
            EXPECT_EQ(row.act(control), row.answer);
            RECT update{};
            EXPECT_TRUE(GetUpdateRect(control, &update, FALSE));
        }
        char16_t text[8] = {};
        GetWindowTextW(control, text, 8);
        EXPECT_EQ(std::u16string(text), u"新的");
        DestroyWindow(control);
    }
}

// Qt input turned into messages: mouse, keys, the pre-translate hook, capture,
// focus and TrackMouseEvent.
#include "CoreTestSupport.h"

#include <QCursor>
#include <QInputMethodEvent>

using namespace coretest;

namespace {

// Sends synthetic Qt mouse, key, input-method and leave events to windows and checks the window
// messages that come out: their order, wParam and lParam. A test builds its windows with a Probe
// on those it watches, sends input, and reads back what was recorded; a probe's handler may answer
// a message itself by setting the result and returning true. Messages that arrive through the
// event loop need Pump or RunUntil before they are counted. The pre-translate hook and the mouse
// capture are not tied to one window of a test, so teardown clears both.
class Input : public WindowTest {
protected:
    void TearDown() override
    {
        // The tests that install the hook leave its removal to this line; otherwise later tests
        // would still run their keys through it.
        platform::ui::SetPreTranslateHook(nullptr);
        ReleaseCapture();
        WindowTest::TearDown();
    }

    // In the client area of top, left spans x 10 to 110 and right x 150 to 250, both from y 10. A
    // point (10, 10) in right is therefore (150, 10) in left.
    struct Scene {
        HWND top;
        HWND left;
        HWND right;
    };
    // Two children side by side in a shown window.
    Scene MakeScene(Probe* top, Probe* left, Probe* right, const char16_t* cls = nullptr)
    {
        Scene s;
        s.top = MakeTop(top, 300, 200);
        s.left = Make(left, WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, s.top, 1, cls);
        s.right = Make(right, WS_CHILD | WS_VISIBLE, 150, 10, 100, 100, s.top, 2, cls);
        // Creation and showing produce messages of their own. They are let through first and then
        // cleared, so a test counts only what its own input causes.
        Pump();
        // A scene may leave out probes for windows it does not watch, so null entries are skipped.
        for (Probe* p : {top, left, right})
            if (p)
                p->Clear();
        return s;
    }
};

// Switches the effect of the hook on and off while it stays installed.
bool g_swallowKeys = false;
// Returning true keeps the message from its window. Only WM_KEYDOWN is taken, so the key-up still
// gets through.
bool SwallowKeyDowns(MSG* msg) { return g_swallowKeys && msg->message == WM_KEYDOWN; }

} // namespace

TEST_F(Input, MouseMessagesCarryClientPointsAndButtonState)
{
    Probe& left = NewProbe();
    Scene s = MakeScene(nullptr, &left, nullptr);
    SendMouse(s.left, QEvent::MouseButtonPress, {7, 9}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    // The move names no button that changed, only the left one as still held, and carries no
    // Shift. That is why its wParam is MK_LBUTTON alone.
    SendMouse(s.left, QEvent::MouseMove, {8, 9}, Qt::NoButton, Qt::LeftButton);
    SendMouse(s.left, QEvent::MouseButtonRelease, {8, 10}, Qt::LeftButton, Qt::NoButton);
    SendMouse(s.left, QEvent::MouseButtonPress, {1, 1}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(left.Order({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONDOWN}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONDOWN}));
    const Seen* down = &*std::find_if(left.seen.begin(), left.seen.end(), [](const Seen& x) { return x.msg == WM_LBUTTONDOWN; });
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 7);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 9);
    EXPECT_EQ(down->wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(left.Last(WM_MOUSEMOVE)->wParam, MK_LBUTTON);
    // The button being released no longer counts as held, so no flag is left.
    EXPECT_EQ(left.Last(WM_LBUTTONUP)->wParam, 0u);
    EXPECT_EQ(left.Last(WM_RBUTTONDOWN)->wParam, MK_RBUTTON);
}

TEST_F(Input, HitTestAndCursorComeBeforeEachMouseMessage)
{
    Probe& left = NewProbe();
    Probe& top = NewProbe();
    Scene s = MakeScene(&top, &left, nullptr);
    Press(s.left, {5, 5});
    EXPECT_EQ(left.Order({WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN}),
              (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN}));
    const Seen* cursor = left.Last(WM_SETCURSOR);
    // wParam names the window under the mouse, while lParam packs the hit-test code in its low
    // word and the mouse message that caused it in its high word.
    EXPECT_EQ(cursor->wParam, reinterpret_cast<WPARAM>(s.left));
    EXPECT_EQ(LOWORD(cursor->lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(cursor->lParam), WM_LBUTTONDOWN);
    EXPECT_EQ(top.Count(WM_SETCURSOR), 1);  // the default asks the parent first
}

TEST_F(Input, DoubleClicksNeedTheClassStyle)
{
    struct Row {
        const char* name;
        bool doubleClicks;
        // The message expected for the second press of the pair.
        UINT second;
    };
    const Row rows[] = {{"CS_DBLCLKS", true, WM_LBUTTONDBLCLK}, {"no CS_DBLCLKS", false, WM_LBUTTONDOWN}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe& probe = NewProbe();
        Scene s = MakeScene(nullptr, &probe, nullptr, ProbeClass(row.doubleClicks));
        Click(s.left, {5, 5});
        // Qt reports the second press as a double-click event whatever the window class is.
        // Without CS_DBLCLKS it has to be turned back into a plain WM_LBUTTONDOWN.
        SendMouse(s.left, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
        Release(s.left, {5, 5});
        EXPECT_EQ(probe.Order({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
                  (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, row.second, WM_LBUTTONUP}));
        // Each row makes its own top-level window, so the old one goes before the next is shown.
        DestroyWindow(s.top);
    }
}

TEST_F(Input, ACaptionHitGivesNonClientMessagesWithScreenPoints)
{
    Probe& top = NewProbe();
    // The result is written for every message but matters only for WM_NCHITTEST, the one message
    // for which the handler returns true.
    top.handle = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = HTCAPTION;
        return msg == WM_NCHITTEST;
    };
    HWND hwnd = MakeTop(&top);
    top.Clear();
    Press(hwnd, {20, 5});
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 0);
    const Seen* nc = top.Last(WM_NCLBUTTONDOWN);
    ASSERT_NE(nc, nullptr);
    EXPECT_EQ(nc->wParam, static_cast<WPARAM>(HTCAPTION));
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    // The press was at client point (20, 5). The expected screen point adds the window's corner,
    // which takes the client area to begin at that corner.
    EXPECT_EQ(GET_X_LPARAM(nc->lParam), rc.left + 20);
    EXPECT_EQ(GET_Y_LPARAM(nc->lParam), rc.top + 5);
    Release(hwnd, {20, 5});
}

TEST_F(Input, ATransparentHitPassesTheClickToTheParent)
{
    Probe& top = NewProbe();
    Scene s = MakeScene(&top, nullptr, nullptr);
    // A static control without SS_NOTIFY answers the hit test as transparent, so the click falls
    // through to its parent; the one with SS_NOTIFY keeps the click and reports it.
    HWND label = MakeControl(u"Static", u"label", SS_LEFT, 200, 150, 60, 20, s.top, 5);
    HWND link = MakeControl(u"Static", u"link", SS_NOTIFY, 200, 175, 60, 20, s.top, 6);
    Pump();
    top.Clear();
    Click(label, {3, 3});
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 1);
    // The point is converted to the parent's client area: the label stands at x 200 and was
    // clicked at 3, which gives 203.
    EXPECT_EQ(GET_X_LPARAM(top.Last(WM_LBUTTONDOWN)->lParam), 203);
    top.Clear();
    Click(link, {3, 3});
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 0);
    ASSERT_NE(top.Last(WM_COMMAND), nullptr);
    // The control id is in the low word and the notification code in the high word.
    EXPECT_EQ(top.Last(WM_COMMAND)->wParam, MAKEWPARAM(6, STN_CLICKED));
}

TEST_F(Input, KeysComeAsKeyDownCharAndKeyUp)
{
    Probe& probe = NewProbe();
    Scene s = MakeScene(nullptr, &probe, nullptr);
    Type(s.left, Qt::Key_A, QStringLiteral("a"));
    Type(s.left, Qt::Key_Left);
    SendKey(s.left, QEvent::KeyPress, Qt::Key_X, QStringLiteral("x"), Qt::AltModifier);
    SendKey(s.left, QEvent::KeyRelease, Qt::Key_X, QStringLiteral("x"), Qt::AltModifier);
    Type(s.left, Qt::Key_C, QString(), Qt::ControlModifier);
    // A gives down, character and up; Left has no character; Alt+X gives the three WM_SYS
    // messages; Ctrl+C gives a character although its event carried no text.
    EXPECT_EQ(probe.Order({WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSCHAR,
                                 WM_SYSKEYUP, WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    std::vector<WPARAM> keys;
    std::vector<WPARAM> chars;
    for (const Seen& x : probe.seen) {
        if (x.msg == WM_KEYDOWN || x.msg == WM_SYSKEYDOWN)
            keys.push_back(x.wParam);
        if (x.msg == WM_CHAR || x.msg == WM_SYSCHAR)
            chars.push_back(x.wParam);
    }
    // Key messages carry virtual-key codes, so the letter typed as a small a shows up here as 'A'.
    EXPECT_EQ(keys, (std::vector<WPARAM>{'A', VK_LEFT, 'X', 'C'}));
    EXPECT_EQ(chars, (std::vector<WPARAM>{u'a', u'x', 3}));  // Ctrl+C is character 3
    // Bit 31 of lParam is the transition bit, set when the key is going up.
    EXPECT_TRUE(probe.Last(WM_KEYUP)->lParam & (LPARAM(1) << 31));
}

// Text that comes without keys of its own, from an input method or as characters the keymap lacks (a
// driver's Unicode keys), is framed by a key-down and a key-up, as on Windows (VK_PROCESSKEY, VK_PACKET), so
// controls that act on a key see it; every character arrives once.
TEST_F(Input, TextWithoutKeysComesBetweenAKeyDownAndAKeyUp)
{
    auto commit = [](HWND hwnd, const QString& text) {
        QWidget* host = platform::ui::WidgetOfWindow(hwnd);
        ASSERT_NE(host, nullptr);
        QInputMethodEvent e;
        e.setCommitString(text);
        // The event goes to the widget that really takes the keyboard input, which is the focus
        // proxy where the host has one.
        QCoreApplication::sendEvent(host->focusProxy() ? host->focusProxy() : host, &e);
    };
    struct Row {
        const char* name;
        std::function<void(HWND)> type;
        std::vector<UINT> messages;
        // The wParam of the key-down and then of the key-up, so each row names its key twice.
        std::vector<WPARAM> keys;
    };
    const std::vector<UINT> packet{WM_KEYDOWN, WM_CHAR, WM_KEYUP};
    const Row rows[] = {
        {"a character without a key",
         [](HWND h) { Type(h, Qt::Key_unknown, QStringLiteral("矿")); },
         packet,
         {VK_PACKET, VK_PACKET}},
        {"its release without text",
         [](HWND h) {
             SendKey(h, QEvent::KeyPress, 0x77FF, QStringLiteral("矿"));
             // The release has no text of its own, so it must be matched to the press before it to
             // come out as VK_PACKET again.
             SendKey(h, QEvent::KeyRelease, 0x77FF);
         },
         packet,
         {VK_PACKET, VK_PACKET}},
        {"its release naming no key, the driver having unbound the key it lent (xdotool)",
         [](HWND h) {
             QWidget* host = platform::ui::WidgetOfWindow(h);
             QWidget* target = host->focusProxy() ? host->focusProxy() : host;
             QKeyEvent press(QEvent::KeyPress, 0x77FF, Qt::NoModifier, 8, 0, 0, QStringLiteral("矿"));
             // The key code is 0 here, unlike that of the press, so the two cannot be paired by
             // key code. Both events carry the native scan code 8.
             QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, 8, 0, 0);
             QCoreApplication::sendEvent(target, &press);
             QCoreApplication::sendEvent(target, &release);
         },
         packet,
         {VK_PACKET, VK_PACKET}},
        {"a committed word",
         [&](HWND h) { commit(h, QStringLiteral("矿泉水")); },
         {WM_KEYDOWN, WM_CHAR, WM_CHAR, WM_CHAR, WM_KEYUP},
         {VK_PROCESSKEY, VK_PROCESSKEY}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe& probe = NewProbe();
        Scene s = MakeScene(nullptr, &probe, nullptr);
        row.type(s.left);
        EXPECT_EQ(probe.Order({WM_KEYDOWN, WM_CHAR, WM_KEYUP}), row.messages);
        std::vector<WPARAM> keys;
        std::u16string chars;
        for (const Seen& x : probe.seen) {
            if (x.msg == WM_KEYDOWN || x.msg == WM_KEYUP)
                keys.push_back(x.wParam);
            if (x.msg == WM_CHAR)
                chars += static_cast<char16_t>(x.wParam);
        }
        EXPECT_EQ(keys, row.keys);
        // The rows for a single character expect three messages and the word expects five, so the
        // number of messages tells which text should have arrived.
        EXPECT_EQ(chars, row.messages.size() == 3 ? u"矿" : u"矿泉水");
        // If the key-up were lost, as could happen with the release that names no key, VK_PACKET
        // would still read as held.
        EXPECT_EQ(GetKeyState(VK_PACKET), 0) << "no key stays down";
    }

    // An edit types each character once, whichever way it came.
    HWND top = MakeTop(nullptr);
    HWND edit = MakeControl(u"Edit", u"", ES_AUTOHSCROLL, 10, 10, 200, 24, top, 5);
    SetFocus(edit);
    // One character comes as a key event and the next two as a commit. A control that took both
    // the Qt text and the WM_CHAR would show them twice.
    Type(edit, Qt::Key_unknown, QStringLiteral("矿"));
    commit(edit, QStringLiteral("泉水"));
    EXPECT_EQ(TextOf(edit), u"矿泉水");
}

TEST_F(Input, ThePreTranslateHookKeepsAKeyAndItsCharacterAway)
{
    Probe& probe = NewProbe();
    Scene s = MakeScene(nullptr, &probe, nullptr);
    platform::ui::SetPreTranslateHook(&SwallowKeyDowns);
    g_swallowKeys = true;
    Type(s.left, Qt::Key_B, QStringLiteral("b"));
    g_swallowKeys = false;
    EXPECT_EQ(probe.Count(WM_KEYDOWN), 0);
    // The character follows from the key-down, so swallowing the key-down takes WM_CHAR away with
    // it.
    EXPECT_EQ(probe.Count(WM_CHAR), 0);
    EXPECT_EQ(probe.Count(WM_KEYUP), 1);
    // The hook is still installed but now lets the message pass, so the same key gives its
    // character again.
    Type(s.left, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(probe.Count(WM_CHAR), 1);
}

TEST_F(Input, F1AsksForHelpFromTheFocusWindowUpToItsParents)
{
    Probe& top = NewProbe();
    Probe& left = NewProbe();
    Probe& right = NewProbe();
    // The right child handles its key-downs itself (as an edit does): F1 still asks for help.
    right.handle = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = 0;
        return msg == WM_KEYDOWN;
    };
    std::vector<HWND> asked;
    std::vector<int> askedIds;
    // Collects every request for help that reaches the top window and stops it there by answering
    // TRUE.
    top.handle = [&](HWND, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
        if (msg != WM_HELP)
            return false;
        // lParam points to the sender's HELPINFO, so the handle and id are copied out while the
        // message is being handled.
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        asked.push_back(info->hItemHandle);
        askedIds.push_back(info->iCtrlId);
        *result = TRUE;
        return true;
    };
    Scene s = MakeScene(&top, &left, &right);
    SetFocus(s.left);
    Type(s.left, Qt::Key_F1);
    SetFocus(s.right);
    Type(s.right, Qt::Key_F1);
    // The left child does not answer WM_HELP, so it sees the message first and the default
    // handling passes it on to the parent.
    EXPECT_EQ(left.Count(WM_HELP), 1);
    // The item handle still names the child that had the focus, not the window that finally
    // answers. The ids 1 and 2 are those MakeScene gave the children.
    EXPECT_EQ(asked, (std::vector<HWND>{s.left, s.right}));
    EXPECT_EQ(askedIds, (std::vector<int>{1, 2}));

    // Ctrl+F1, and an F1 kept away by the pre-translate hook, ask nothing.
    asked.clear();
    Type(s.right, Qt::Key_F1, QString(), Qt::ControlModifier);
    platform::ui::SetPreTranslateHook(&SwallowKeyDowns);
    g_swallowKeys = true;
    Type(s.right, Qt::Key_F1);
    g_swallowKeys = false;
    EXPECT_TRUE(asked.empty());
}

TEST_F(Input, ADisabledWindowAndItsChildrenGetNoInput)
{
    Probe& top = NewProbe();
    Probe& left = NewProbe();
    Scene s = MakeScene(&top, &left, nullptr);
    EnableWindow(s.left, FALSE);
    Click(s.left, {5, 5});
    // Unlike the click, this key must not reach the disabled window in any form.
    Type(s.left, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(left.Count(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(left.Count(WM_KEYDOWN), 0);
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 1);  // the click goes to the enabled parent
    EXPECT_EQ(left.Count(WM_ENABLE), 1);

    EnableWindow(s.left, TRUE);
    // The child is enabled again, but a disabled ancestor is enough to block its input. The top
    // window gets nothing either, having no enabled parent to pass the click to.
    EnableWindow(s.top, FALSE);
    top.Clear();
    Click(s.left, {5, 5});
    EXPECT_EQ(left.Count(WM_LBUTTONDOWN), 0);
    EXPECT_EQ(top.Count(WM_LBUTTONDOWN), 0);
    EXPECT_TRUE(IsWindowEnabled(s.left));  // the child's own state is untouched
}

TEST_F(Input, CaptureTakesEveryMouseMessage)
{
    Probe& left = NewProbe();
    Probe& right = NewProbe();
    Scene s = MakeScene(nullptr, &left, &right);
    // SetCapture returns the previous holder, which is null here and the left child at the second
    // call.
    EXPECT_EQ(SetCapture(s.left), nullptr);
    EXPECT_EQ(GetCapture(), s.left);
    MoveTo(s.right, {10, 10});
    EXPECT_EQ(right.Count(WM_MOUSEMOVE), 0);
    ASSERT_NE(left.Last(WM_MOUSEMOVE), nullptr);
    // The mouse is at (10, 10) in the right child, which starts at x 150, while the left one
    // starts at 10: 150 + 10 - 10 = 150.
    EXPECT_EQ(GET_X_LPARAM(left.Last(WM_MOUSEMOVE)->lParam), 150);  // in the capturing window's coordinates
    // While the mouse is captured its target is already settled, so no window is asked for a hit
    // test.
    EXPECT_EQ(left.Count(WM_NCHITTEST), 0);

    EXPECT_EQ(SetCapture(s.right), s.left);
    ASSERT_NE(left.Last(WM_CAPTURECHANGED), nullptr);
    // The window losing the capture is told who takes it; after ReleaseCapture nobody does, and
    // lParam is 0.
    EXPECT_EQ(left.Last(WM_CAPTURECHANGED)->lParam, reinterpret_cast<LPARAM>(s.right));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(right.Last(WM_CAPTURECHANGED)->lParam, 0);

    SetCapture(s.left);
    // Destroying the holder must drop the capture, or later mouse messages would go to a dead
    // handle.
    DestroyWindow(s.left);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, FocusMovesWithKillAndSetFocusNamingEachOther)
{
    Probe& left = NewProbe();
    Probe& right = NewProbe();
    Scene s = MakeScene(nullptr, &left, &right);
    SetFocus(s.left);
    // Drops the messages of gaining the focus, so that what follows comes from the change to the
    // right child.
    left.Clear();
    EXPECT_EQ(SetFocus(s.right), s.left);
    EXPECT_EQ(GetFocus(), s.right);
    ASSERT_NE(left.Last(WM_KILLFOCUS), nullptr);
    // WM_KILLFOCUS names the window that gets the focus, and WM_SETFOCUS the one that had it.
    EXPECT_EQ(left.Last(WM_KILLFOCUS)->wParam, reinterpret_cast<WPARAM>(s.right));
    EXPECT_EQ(right.Last(WM_SETFOCUS)->wParam, reinterpret_cast<WPARAM>(s.left));
    right.Clear();
    SetFocus(s.right);
    EXPECT_EQ(right.Count(WM_SETFOCUS), 0);  // already there

    // Keys go where the focus is.
    Type(s.right, Qt::Key_Z, QStringLiteral("z"));
    EXPECT_EQ(right.Count(WM_CHAR), 1);

    DestroyWindow(s.right);
    // The focus does not pass to another window when its holder is destroyed.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Input, LeaveTrackingSendsOneLeaveWhenTheMouseGoesElsewhere)
{
    Probe& left = NewProbe();
    Probe& right = NewProbe();
    // Asks for the leave again on each move, as controls usually do, since a request ends once its
    // leave has been sent. Repeated requests must still lead to a single leave.
    left.handle = [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, hwnd, HOVER_DEFAULT};
            TrackMouseEvent(&tme);
        }
        return false;
    };
    Scene s = MakeScene(nullptr, &left, &right);
    MoveTo(s.left, {5, 5});
    MoveTo(s.left, {6, 6});
    Pump();
    EXPECT_EQ(left.Count(WM_MOUSELEAVE), 0);
    MoveTo(s.right, {5, 5});
    MoveTo(s.right, {7, 7});
    ASSERT_TRUE(RunUntil([&] { return left.Count(WM_MOUSELEAVE) > 0; }));
    // Gives a second, unwanted leave the chance to arrive before the count is checked.
    Pump();
    EXPECT_EQ(left.Count(WM_MOUSELEAVE), 1);

    // Leaving the window altogether counts too.
    MoveTo(s.left, {5, 5});
    // The mouse goes to no other window here, so only the Qt event can tell. The move before it
    // has armed the tracking again, hence a count of 2.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(platform::ui::WidgetOfWindow(s.left), &leave);
    ASSERT_TRUE(RunUntil([&] { return left.Count(WM_MOUSELEAVE) == 2; }));
}

TEST_F(Input, LeaveTrackingCanBeCancelledAndIsImmediateAwayFromTheWindow)
{
    Probe& left = NewProbe();
    Probe& right = NewProbe();
    Scene s = MakeScene(nullptr, &left, &right);
    MoveTo(s.left, {5, 5});
    TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, s.left, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    // TME_QUERY fills in the structure with the current request instead of starting one, so the
    // window and flags passed in do not matter.
    TRACKMOUSEEVENT query{sizeof(query), TME_QUERY, nullptr, 0};
    TrackMouseEvent(&query);
    EXPECT_EQ(query.hwndTrack, s.left);
    EXPECT_EQ(query.dwFlags, TME_LEAVE);
    // A cancel names the kind of tracking to end together with TME_CANCEL. The move to the right
    // child would otherwise bring a leave.
    tme.dwFlags = TME_LEAVE | TME_CANCEL;
    TrackMouseEvent(&tme);
    MoveTo(s.right, {5, 5});
    Pump();
    EXPECT_EQ(left.Count(WM_MOUSELEAVE), 0);

    // Asked for while the mouse is over another window: the leave comes at once.
    TRACKMOUSEEVENT away{sizeof(away), TME_LEAVE, s.left, HOVER_DEFAULT};
    TrackMouseEvent(&away);
    ASSERT_TRUE(RunUntil([&] { return left.Count(WM_MOUSELEAVE) == 1; }));
}

TEST_F(Input, HoverTrackingSendsOneHover)
{
    Probe& left = NewProbe();
    Scene s = MakeScene(nullptr, &left, nullptr);
    MoveTo(s.left, {20, 30});
    // The hover time is 20 milliseconds, short enough to wait for.
    TRACKMOUSEEVENT tme{sizeof(tme), TME_HOVER, s.left, 20};
    ASSERT_TRUE(TrackMouseEvent(&tme));
    ASSERT_TRUE(RunUntil([&] { return left.Count(WM_MOUSEHOVER) == 1; }));
    EXPECT_EQ(GET_X_LPARAM(left.Last(WM_MOUSEHOVER)->lParam), 20);
    EXPECT_EQ(GET_Y_LPARAM(left.Last(WM_MOUSEHOVER)->lParam), 30);
    // The condition never holds, so this only lets the event loop run on well past another hover
    // time. A hover that repeated would show in the count.
    RunUntil([] { return false; }, 100);
    EXPECT_EQ(left.Count(WM_MOUSEHOVER), 1);
}

TEST_F(Input, TheCursorsOwnMovesReachTheTopmostWindowAtThePoint)
{
    // The headless platform hands a moved cursor's events to the first window made
    // that holds the point; the window on top of it must get them, as on a desktop.
    Probe& below = NewProbe();
    Probe& above = NewProbe();
    HWND under = MakeTop(&below, 300, 200);
    // Made after the larger window and lying over it, so it is the one that should get the move.
    HWND over = Make(&above, WS_POPUP | WS_VISIBLE, 100, 100, 120, 80);
    Pump();
    below.Clear();
    above.Clear();
    POINT inside{10, 10};
    ClientToScreen(over, &inside);
    // The cursor itself is moved, in screen coordinates, so the events come from the platform and
    // the right window has to be found for them.
    QCursor::setPos(inside.x, inside.y);
    ASSERT_TRUE(RunUntil([&] { return above.Count(WM_MOUSEMOVE) > 0; })) << "the window on top saw no move";
    EXPECT_EQ(below.Count(WM_MOUSEMOVE), 0);
    EXPECT_EQ(GET_X_LPARAM(above.Last(WM_MOUSEMOVE)->lParam), 10);
    EXPECT_EQ(WindowFromPoint(inside), over);
    (void)under;
}

TEST_F(Input, KeyStateFollowsTheKeysAndButtonsSeen)
{
    Probe& left = NewProbe();
    SHORT shiftDuringKey = 0;
    SHORT buttonDuringPress = 0;
    // Reads the state while the message is being handled, which is when window code asks for it.
    left.handle = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_KEYDOWN)
            shiftDuringKey = GetKeyState(VK_SHIFT);
        if (msg == WM_LBUTTONDOWN)
            buttonDuringPress = GetKeyState(VK_LBUTTON);
        return false;
    };
    Scene s = MakeScene(nullptr, &left, nullptr);
    SendKey(s.left, QEvent::KeyPress, Qt::Key_Q, QStringLiteral("Q"), Qt::ShiftModifier);
    // GetKeyState sets the high bit for a key that is down, which makes the SHORT negative. Shift
    // had no key event of its own: its state comes from the modifiers of the Q press.
    EXPECT_LT(shiftDuringKey, 0);
    EXPECT_LT(GetKeyState('Q'), 0);
    SendKey(s.left, QEvent::KeyRelease, Qt::Key_Q, QStringLiteral("Q"), Qt::NoModifier);
    EXPECT_EQ(GetKeyState('Q'), 0);
    Press(s.left, {5, 5});
    EXPECT_LT(buttonDuringPress, 0);
    Release(s.left, {5, 5});
    // Only the down bit is compared, because the low bit is the toggle state and may be set after
    // a press.
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(Input, SetCursorShowsOnTheWindowUnderTheMouse)
{
    HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    ASSERT_NE(hand, nullptr);
    // Loading a system cursor twice gives the same handle, which is what makes the comparisons
    // with GetCursor below meaningful.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), hand);
    EXPECT_EQ(LoadCursorW(nullptr, u"no such resource"), nullptr);
    Probe& left = NewProbe();
    left.handle = [hand](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg != WM_SETCURSOR)
            return false;
        // Answering TRUE after setting the cursor keeps the default handling from putting the
        // class cursor back.
        SetCursor(hand);
        *result = TRUE;
        return true;
    };
    Scene s = MakeScene(nullptr, &left, nullptr);
    HWND button = MakeControl(u"Button", u"b", BS_PUSHBUTTON, 150, 150, 50, 20, s.top, 9);
    MoveTo(s.left, {5, 5});
    EXPECT_EQ(platform::ui::WidgetOfWindow(s.left)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(GetCursor(), hand);
    MoveTo(button, {5, 5});  // a built-in class shows its class cursor
    EXPECT_EQ(platform::ui::WidgetOfWindow(button)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(Input, APressOnTheCaptionMovesTheWindowWithTheMouse)
{
    Probe& top = NewProbe();
    top.handle = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = HTCAPTION;
        return msg == WM_NCHITTEST;
    };
    HWND hwnd = MakeTop(&top);
    top.Clear();
    RECT before{};
    GetWindowRect(hwnd, &before);
    Press(hwnd, {20, 5});
    // The mouse goes from (20, 5) to (50, 20) with the button held, so the window should shift by
    // 30 and 15.
    MoveTo(hwnd, {50, 20}, Qt::LeftButton);
    // The window has followed the mouse, so the pointer is over the same client point as at the
    // press.
    Release(hwnd, {20, 5});
    MoveTo(hwnd, {90, 90});  // after the release the window stays
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top + 15);
    EXPECT_EQ(top.Order({WM_ENTERSIZEMOVE, WM_MOVE, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVE, WM_EXITSIZEMOVE}));
}

// A window without a caption moves itself: its press in the client area posts
// the caption's non-client press, which arrives while the button is still down.
TEST_F(Input, ACaptionPressPostedFromAClientPressMovesTheWindow)
{
    Probe& top = NewProbe();
    top.handle = [](HWND hwnd, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
        if (msg != WM_LBUTTONDOWN)
            return false;
        // Posted rather than sent, so the non-client press is handled only after the client press
        // has returned.
        PostMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        *result = 0;
        return true;
    };
    HWND hwnd = MakeTop(&top);
    top.Clear();
    RECT before{};
    GetWindowRect(hwnd, &before);
    Press(hwnd, {20, 5});
    // Delivers the posted caption press before the mouse moves; without it no move would have
    // started yet.
    Pump();
    ASSERT_NE(top.Last(WM_NCLBUTTONDOWN), nullptr);
    MoveTo(hwnd, {45, 25}, Qt::LeftButton);
    Release(hwnd, {45, 25});
    RECT after{};
    GetWindowRect(hwnd, &after);
    // The distance counts from the original press: 45 - 20 = 25 across and 25 - 5 = 20 down.
    EXPECT_EQ(after.left, before.left + 25);
    EXPECT_EQ(after.top, before.top + 20);
    EXPECT_EQ(top.Count(WM_EXITSIZEMOVE), 1);
}

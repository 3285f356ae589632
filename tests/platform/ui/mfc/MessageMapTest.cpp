// Message maps: each entry family decodes its message into the handler's
// arguments, commands and notifications match on code and id, and lookup runs
// from the derived map down to the base maps.
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a CWnd's message map picks a handler and what arguments it passes. The tests send
// messages straight to a Probe, whose handlers mostly append their name and decoded arguments as
// one line of text to the record in Recorder, and then compare these lines and the result of
// SendMessage. The fixture creates the window and clears what the creation recorded, so its tests
// begin with an empty record. The smaller classes further down cover the step from a derived map
// to its base, the default processing and a creation that its handler refuses.
constexpr UINT WM_PROBE = WM_APP + 1;
constexpr UINT WM_BASE_ONLY = WM_APP + 2;
// A variable, since such an id is known only at run time; the value lies in the range of
// registered messages, 0xC000 to 0xFFFF.
UINT g_registeredMessage = 0xC321;  // as RegisterWindowMessage would hand out

// Kept apart from CWnd so that separate window classes can share it; the tests read and clear the
// record directly.
class Recorder {
public:
    std::vector<std::string> calls;

    // Appends each argument in order after a space, so Note("OnSize", 2, 300, 200) records "OnSize
    // 2 300 200" and a call without arguments records the name alone. The arguments must be
    // numbers that std::to_string takes; a negative one keeps its sign, which makes a wrongly
    // decoded coordinate visible.
    template <typename... Args>
    void Note(const char* name, Args... args)
    {
        std::string call = name;
        ((call += ' ' + std::to_string(args)), ...);
        calls.push_back(call);
    }
};

class Probe : public CWnd, public Recorder {
public:
    BOOL Make() { return CreateEx(0, nullptr, u"probe", WS_POPUP, 0, 0, 120, 80, nullptr, nullptr); }

    // Pointers and handles are kept in fields, as Note takes numbers only.
    CWnd* cursorWindow = nullptr;
    // The handle and not the CDC, so the check does not depend on how long the object passed to
    // the handler lives.
    HDC eraseDc = nullptr;

protected:
    // Writes the record itself because the window's name is text, which Note cannot take.
    // Returning 0 lets the creation go on; FailingCreate shows the other answer.
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        calls.push_back("OnCreate " + std::string(CStringA(cs->lpszName).GetString()));
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR id) { Note("OnTimer", id); }
    afx_msg void OnSize(UINT type, int cx, int cy) { Note("OnSize", type, cx, cy); }
    afx_msg void OnMove(int x, int y) { Note("OnMove", x, y); }
    afx_msg void OnMouseMove(UINT flags, CPoint p) { Note("OnMouseMove", flags, p.x, p.y); }
    afx_msg void OnLButtonDown(UINT flags, CPoint p) { Note("OnLButtonDown", flags, p.x, p.y); }
    afx_msg void OnLButtonDblClk(UINT flags, CPoint p) { Note("OnLButtonDblClk", flags, p.x, p.y); }
    afx_msg void OnRButtonUp(UINT flags, CPoint p) { Note("OnRButtonUp", flags, p.x, p.y); }
    // The delta is a signed short: -120 travels as the word 0xFF88, which would read as 65416
    // without the sign.
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint p)
    {
        Note("OnMouseWheel", flags, delta, p.x, p.y);
        return TRUE;
    }
    afx_msg void OnMouseLeave() { Note("OnMouseLeave"); }
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags) { Note("OnKeyDown", key, repeat, flags); }
    afx_msg void OnChar(UINT key, UINT repeat, UINT flags) { Note("OnChar", key, repeat, flags); }
    afx_msg LRESULT OnNcHitTest(CPoint p)
    {
        Note("OnNcHitTest", p.x, p.y);
        // Differs from the HTCLIENT that BaseProbe gets from the default processing, so the table
        // can tell that this answer came from the handler.
        return HTCAPTION;
    }
    afx_msg void OnShowWindow(BOOL show, UINT status) { Note("OnShowWindow", show, status); }
    afx_msg void OnSysCommand(UINT id, LPARAM lParam) { Note("OnSysCommand", id, lParam); }
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message)
    {
        cursorWindow = wnd;
        Note("OnSetCursor", hit, message);
        return TRUE;
    }
    afx_msg BOOL OnEraseBkgnd(CDC* dc)
    {
        eraseDc = dc->GetSafeHdc();
        Note("OnEraseBkgnd");
        return TRUE;
    }
    afx_msg LRESULT OnProbe(WPARAM w, LPARAM l)
    {
        Note("OnProbe", w, l);
        // The sum needs both parameters, so losing either one changes the result: 11 and 22 give
        // 33.
        return static_cast<LRESULT>(w) + l;
    }
    afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { Note("OnRegistered", w); return 9; }

    afx_msg void OnMenuCommand() { Note("OnMenuCommand"); }
    afx_msg void OnRange(UINT id) { Note("OnRange", id); }
    afx_msg void OnClicked() { Note("OnClicked"); }
    afx_msg void OnChange() { Note("OnChange"); }
    // What is written through the result pointer becomes the answer of SendMessage for WM_NOTIFY.
    afx_msg void OnClick(NMHDR* header, LRESULT* result)
    {
        Note("OnClick", header->idFrom);
        *result = 5;
    }
    afx_msg void OnDoubleClickRange(UINT id, NMHDR*, LRESULT*) { Note("OnDoubleClickRange", id); }

    DECLARE_MESSAGE_MAP()
};

// The ON_WM entries name no handler: each macro implies the function's name and signature, so the
// handlers above must keep theirs. Notifications match on code and id together: id 800 is served
// by OnClick for NM_CLICK and by the range for NM_DBLCLK, without a clash.
BEGIN_MESSAGE_MAP(Probe, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSELEAVE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_NCHITTEST()
    ON_WM_SHOWWINDOW()
    ON_WM_SYSCOMMAND()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PROBE, &Probe::OnProbe)
    ON_REGISTERED_MESSAGE(g_registeredMessage, &Probe::OnRegistered)
    ON_COMMAND(500, &Probe::OnMenuCommand)
    ON_COMMAND_RANGE(600, 605, &Probe::OnRange)
    ON_BN_CLICKED(700, &Probe::OnClicked)
    ON_EN_CHANGE(701, &Probe::OnChange)
    ON_NOTIFY(NM_CLICK, 800, &Probe::OnClick)
    ON_NOTIFY_RANGE(NM_DBLCLK, 800, 810, &Probe::OnDoubleClickRange)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. The record is cleared last,
    // because creating the window has already run OnCreate.
    void SetUp() override
    {
        ASSERT_TRUE(probe.Make());
        probe.calls.clear();
    }

    // A child control that sends notifications; no object is attached to it.
    HWND Control(int id)
    {
        // For a child window the menu argument carries the control id; the id is widened to
        // pointer size before it is cast to a handle.
        return ::CreateWindowExW(0, u"STATIC", u"", WS_CHILD, 0, 0, 10, 10, probe.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    // The framework builds a new fixture for each test, so no window or record carries over.
    Probe probe;
};

// One row is one message sent, the single line it must record and the answer it must give.
struct WindowMessageCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* call;
    LRESULT result;
};

TEST_F(MessageMapTest, WindowMessagesReachTheirHandlersWithDecodedArguments)
{
    // Two 16-bit halves make up most parameters. MAKELPARAM(-10, 20) holds 0xFFF6 in the low word,
    // which must come out as -10 and not 65526. MK_LBUTTON | MK_SHIFT is 1 + 4, hence the 5; the
    // key-down row has the repeat count 3 in the low word and the flags 0x3F, or 63, in the high
    // one.
    const WindowMessageCase cases[] = {
        {"timer id", WM_TIMER, 42, 0, "OnTimer 42", 0},
        {"size kind and extent", WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "OnSize 2 300 200", 0},
        {"move keeps a negative position", WM_MOVE, 0, MAKELPARAM(-10, 20), "OnMove -10 20", 0},
        {"mouse move: keys and client point", WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7), "OnMouseMove 5 -5 7", 0},
        {"left button down", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4), "OnLButtonDown 1 3 4", 0},
        {"left double click", WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(8, 9), "OnLButtonDblClk 1 8 9", 0},
        {"right button up", WM_RBUTTONUP, 0, MAKELPARAM(1, 2), "OnRButtonUp 0 1 2", 0},
        {"wheel: keys, signed delta, point", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -120), MAKELPARAM(10, 20),
         "OnMouseWheel 8 -120 10 20", TRUE},
        {"mouse leave", WM_MOUSELEAVE, 0, 0, "OnMouseLeave", 0},
        {"key down: key, repeat count, flags", WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x3F), "OnKeyDown 116 3 63", 0},
        {"character", WM_CHAR, 'a', MAKELPARAM(1, 0), "OnChar 97 1 0", 0},
        {"hit test answers the handler's code", WM_NCHITTEST, 0, MAKELPARAM(5, 6), "OnNcHitTest 5 6", HTCAPTION},
        {"show window", WM_SHOWWINDOW, TRUE, 0, "OnShowWindow 1 0", 0},
        {"system command", WM_SYSCOMMAND, SC_CLOSE, 0, "OnSysCommand 61536 0", 0},
        {"ON_MESSAGE: both parameters, handler's result", WM_PROBE, 11, 22, "OnProbe 11 22", 33},
        {"registered message", g_registeredMessage, 4, 0, "OnRegistered 4", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one window, so without this the count of one line below would fail from
        // the second row on.
        probe.calls.clear();
        const LRESULT result = probe.SendMessage(c.message, c.wParam, c.lParam);
        ASSERT_EQ(probe.calls.size(), 1u);
        EXPECT_EQ(probe.calls[0], c.call);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(MessageMapTest, HandlersGetTheWindowAndDeviceContextObjects)
{
    // The window travels in wParam; lParam holds the hit code in its low word and the mouse
    // message in its high word, hence the recorded 1 and 512.
    EXPECT_EQ(probe.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(probe.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    // The handle arrives as the very object attached to it, not as another wrapper.
    EXPECT_EQ(probe.cursorWindow, &probe);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0], "OnSetCursor 1 512");

    HDC dc = ::GetDC(probe.m_hWnd);
    EXPECT_EQ(probe.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)), TRUE);
    EXPECT_EQ(probe.eraseDc, dc);
    ::ReleaseDC(probe.m_hWnd, dc);
}

TEST_F(MessageMapTest, CreationRunsOnCreateWithTheCreationRecord)
{
    // A second window, because SetUp has already cleared the creation record of the fixture's own.
    Probe fresh;
    ASSERT_TRUE(fresh.Make());
    ASSERT_FALSE(fresh.calls.empty());
    // Only the first line is checked, as the creation may send further messages that are recorded
    // after it.
    EXPECT_EQ(fresh.calls[0], "OnCreate probe");
    EXPECT_EQ(CWnd::FromHandlePermanent(fresh.m_hWnd), &fresh);
}

TEST_F(MessageMapTest, CommandsMatchOnIdAndCode)
{
    // The controls carry the ids of the map's entries, and their handles go into lParam, which is
    // how a control's notification differs from a menu command.
    HWND button = Control(700);
    HWND edit = Control(701);
    struct CommandCase {
        const char* name;
        WPARAM wParam;
        HWND control;
        const char* call;  // null: no handler takes it
    };
    // The low word is the id and the high word the code: 0 from a menu, 1 from an accelerator,
    // otherwise the control's notification. Both ends of a range belong to it, so 605 is taken and
    // 606 is not.
    const CommandCase cases[] = {
        {"menu command", MAKEWPARAM(500, 0), nullptr, "OnMenuCommand"},
        {"accelerator counts as the command", MAKEWPARAM(500, 1), nullptr, "OnMenuCommand"},
        {"range passes the id", MAKEWPARAM(602, 0), nullptr, "OnRange 602"},
        {"range end is inside", MAKEWPARAM(605, 0), nullptr, "OnRange 605"},
        {"id past the range", MAKEWPARAM(606, 0), nullptr, nullptr},
        {"button click", MAKEWPARAM(700, BN_CLICKED), button, "OnClicked"},
        {"edit change", MAKEWPARAM(701, EN_CHANGE), edit, "OnChange"},
        {"other code of the same edit", MAKEWPARAM(701, EN_UPDATE), edit, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe.calls.clear();
        probe.SendMessage(WM_COMMAND, c.wParam, reinterpret_cast<LPARAM>(c.control));
        if (c.call == nullptr) {
            EXPECT_TRUE(probe.calls.empty());
        } else {
            ASSERT_EQ(probe.calls.size(), 1u);
            EXPECT_EQ(probe.calls[0], c.call);
        }
    }
}

TEST_F(MessageMapTest, NotificationsGetTheHeaderAndSetTheResult)
{
    HWND list = Control(800);
    // The fields are the sender, its id and the code; the handler records the id from this header.
    NMHDR click{list, 800, NM_CLICK};
    EXPECT_EQ(probe.SendMessage(WM_NOTIFY, 800, reinterpret_cast<LPARAM>(&click)), 5);
    // Id 805 has no entry of its own; it lies within 800 to 810, and the range handler is told
    // which id it was.
    NMHDR doubleClick{list, 805, NM_DBLCLK};
    probe.SendMessage(WM_NOTIFY, 805, reinterpret_cast<LPARAM>(&doubleClick));
    NMHDR other{list, 800, NM_RCLICK};
    // NM_RCLICK has no entry even though id 800 has others, so the answer is 0 and the record
    // below gains no line.
    EXPECT_EQ(probe.SendMessage(WM_NOTIFY, 800, reinterpret_cast<LPARAM>(&other)), 0);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"OnClick 800", "OnDoubleClickRange 805"}));
}

TEST_F(MessageMapTest, UnmappedMessagesGetTheDefaultProcessing)
{
    // The map has no entry for WM_SETTEXT, so the title can change only through the default
    // processing.
    probe.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"新标题"));
    CString text;
    probe.GetWindowText(text);
    EXPECT_EQ(text, u"新标题");
    EXPECT_TRUE(probe.calls.empty());
}

// A base class and a derived one that overrides one of its entries.
class BaseProbe : public CWnd, public Recorder {
public:
    BOOL Make() { return CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr); }

protected:
    afx_msg void OnTimer(UINT_PTR id) { Note("base OnTimer", id); }
    afx_msg LRESULT OnBaseOnly(WPARAM w, LPARAM) { Note("base OnBaseOnly", w); return 1; }
    // The base call of a handler is the message's default processing.
    afx_msg LRESULT OnNcHitTest(CPoint point) { return CWnd::OnNcHitTest(point); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseProbe, CWnd)
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_BASE_ONLY, &BaseProbe::OnBaseOnly)
END_MESSAGE_MAP()

class DerivedProbe : public BaseProbe {
protected:
    // Its text differs from the base's, so the record tells which of the two handlers ran.
    afx_msg void OnTimer(UINT_PTR id) { Note("derived OnTimer", id); }
    DECLARE_MESSAGE_MAP()
};

// The second name is where the lookup goes on when no entry here matches; it must be the direct
// base for that base's entries to be found.
BEGIN_MESSAGE_MAP(DerivedProbe, BaseProbe)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Declares no map of its own: its base's map is its map.
class PlainProbe : public DerivedProbe {};

TEST(MessageMapChainTest, DerivedEntriesHideBaseEntriesAndBaseEntriesStillServe)
{
    DerivedProbe derived;
    ASSERT_TRUE(derived.Make());
    derived.SendMessage(WM_TIMER, 3);
    // DerivedProbe's map has no such entry, so the lookup moves on to BaseProbe's, whose handler
    // answers 1.
    EXPECT_EQ(derived.SendMessage(WM_BASE_ONLY, 4), 1);
    EXPECT_EQ(derived.calls, (std::vector<std::string>{"derived OnTimer 3", "base OnBaseOnly 4"}));

    PlainProbe plain;
    ASSERT_TRUE(plain.Make());
    plain.SendMessage(WM_TIMER, 5);
    // The timer reaches the derived handler and stops there; the base's entry for the same message
    // is not run as well.
    EXPECT_EQ(plain.calls, (std::vector<std::string>{"derived OnTimer 5"}));
}

TEST(MessageMapChainTest, BaseHandlerCallIsTheDefaultProcessing)
{
    BaseProbe base;
    ASSERT_TRUE(base.Make());
    // The point (1, 1) lies inside the 50 by 50 window at the screen's origin, which has no
    // border, so the default answer is the client area.
    EXPECT_EQ(base.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(1, 1)), HTCLIENT);
}

class FailingCreate : public CWnd {
public:
    int postNcDestroyCalls = 0;

protected:
    // An answer of -1 refuses the window, and CreateEx then fails.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    // Counts only. The object lives on the test's stack, so it must not delete itself here as heap
    // windows often do.
    void PostNcDestroy() override { ++postNcDestroyCalls; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FailingCreate, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(MessageMapChainTest, OnCreateFailingFailsCreateEx)
{
    FailingCreate wnd;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // The object must not keep the handle of the refused window.
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The clean-up runs for a refused creation too, and just once.
    EXPECT_EQ(wnd.postNcDestroyCalls, 1);
}

} // namespace

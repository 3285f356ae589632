// Message reflection: the notifications and owner-draw requests a child sends
// its parent are offered to the child's own object first.
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Sends messages to a parent window that holds a button and checks whether the button's object or
// the parent answers. The parent makes the button as a bare window, so reflection has a target
// only once a test attaches an object to it. OwnerDrawButton records what reaches it and answers
// as the test has set it up, while Parent counts what is left for it. Clicks, drawing, control
// colours and notifications are covered in turn.
constexpr int kButtonId = 301;

class OwnerDrawButton : public CButton {
public:
    int clicks = 0;
    int draws = 0;
    bool passClicksOn = false;  // the _EX handler declines, so the parent sees them too
    DRAWITEMSTRUCT lastDraw{};
    HBRUSH brush = nullptr;
    UINT lastColorKind = 0xFFFF;
    LRESULT notifyAnswer = 7;

protected:
    // Runs during attaching, so a button created as BS_PUSHBUTTON is owner-drawn from then on. The
    // whole type field is cleared first because button types are values of one field, not separate
    // flags.
    void PreSubclassWindow() override { ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW); }
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        ++draws;
        // Copied because the sender's structure need not outlive the message. The hDC in the copy
        // is only compared with null later, not drawn with.
        lastDraw = *item;
    }
    afx_msg BOOL OnClicked()
    {
        ++clicks;
        // TRUE ends the routing at the child; FALSE lets the parent's own click entry run too.
        return passClicksOn ? FALSE : TRUE;
    }
    afx_msg HBRUSH CtlColor(CDC*, UINT kind)
    {
        lastColorKind = kind;
        // Null, the initial value, means the child declines and the parent's default processing
        // picks the brush.
        return brush;
    }
    // What is stored in result becomes the return value of the WM_NOTIFY the sender waits on.
    afx_msg void OnNotifyClick(NMHDR*, LRESULT* result) { *result = notifyAnswer; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnerDrawButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &OwnerDrawButton::OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
    ON_NOTIFY_REFLECT(NM_CLICK, &OwnerDrawButton::OnNotifyClick)
END_MESSAGE_MAP()

class Parent : public CWnd {
public:
    Parent() { CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr); }

    HWND AddButton()
    {
        // Made through the plain API so that no object is attached yet. For a child window the
        // menu parameter carries the control id.
        return ::CreateWindowExW(0, u"BUTTON", u"按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), nullptr, nullptr);
    }

    int clicks = 0;
    int notifications = 0;
    HBRUSH fromBase = nullptr;

protected:
    afx_msg void OnClicked() { ++clicks; }
    afx_msg void OnNotifyClick(NMHDR*, LRESULT*) { ++notifications; }
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
    {
        // The base call is what offers the request to the child, so a handler that skipped it
        // would cut off the child's brush.
        fromBase = CWnd::OnCtlColor(dc, wnd, kind);
        return fromBase;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_BN_CLICKED(kButtonId, &Parent::OnClicked)
    ON_NOTIFY(NM_CLICK, kButtonId, &Parent::OnNotifyClick)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(ReflectionTest, ClickGoesToTheChildFirst)
{
    enum class Child { Reflecting, PassingOn, PlainButton, NoObject };
    struct Case {
        const char* name;
        Child child;
        int childClicks;
        int parentClicks;
    };
    const Case cases[] = {
        {"a reflecting child takes the click", Child::Reflecting, 1, 0},
        {"a child declining in its _EX handler passes it on", Child::PassingOn, 1, 1},
        {"a button object without reflection", Child::PlainButton, 0, 1},
        {"a control without an object", Child::NoObject, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Parent parent;
        HWND hwnd = parent.AddButton();
        // Both objects exist in every case, but at most one is attached. An unattached reflecting
        // object keeps clicks at 0, which is what the last two cases expect of the child.
        OwnerDrawButton reflecting;
        CButton plain;
        if (c.child == Child::Reflecting || c.child == Child::PassingOn) {
            reflecting.passClicksOn = c.child == Child::PassingOn;
            ASSERT_TRUE(reflecting.SubclassDlgItem(kButtonId, &parent));
        } else if (c.child == Child::PlainButton) {
            ASSERT_TRUE(plain.SubclassWindow(hwnd));
        }
        ::SendMessageW(hwnd, BM_CLICK, 0, 0);
        EXPECT_EQ(reflecting.clicks, c.childClicks);
        EXPECT_EQ(parent.clicks, c.parentClicks);
    }
}

TEST(ReflectionTest, DrawItemOfAnOwnerDrawButtonReachesTheButton)
{
    Parent parent;
    HWND hwnd = parent.AddButton();
    OwnerDrawButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kButtonId, &parent));
    EXPECT_EQ(button.GetButtonStyle() & BS_TYPEMASK, BS_OWNERDRAW);

    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = kButtonId;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = hwnd;
    item.rcItem = RECT{0, 0, 80, 24};
    // Sent by hand first, so the copied fields can be compared with known values before real
    // painting is involved.
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, kButtonId, reinterpret_cast<LPARAM>(&item)), TRUE);
    EXPECT_EQ(button.draws, 1);
    EXPECT_EQ(button.lastDraw.CtlID, static_cast<UINT>(kButtonId));
    EXPECT_EQ(button.lastDraw.rcItem.right, 80);

    // The button's own painting asks its parent, which reflects the request.
    button.draws = 0;
    button.Invalidate();
    button.UpdateWindow();
    // A lower bound, because the number of draw requests one repaint makes is not part of the
    // check.
    EXPECT_GE(button.draws, 1);
    EXPECT_EQ(button.lastDraw.CtlType, ODT_BUTTON);
    EXPECT_EQ(button.lastDraw.hwndItem, hwnd);
    EXPECT_NE(button.lastDraw.hDC, nullptr);
}

TEST(ReflectionTest, ControlColourComesFromTheChildUnlessItDeclines)
{
    Parent parent;
    HWND hwnd = parent.AddButton();
    OwnerDrawButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kButtonId, &parent));
    HDC dc = ::GetDC(hwnd);
    HBRUSH own = ::CreateSolidBrush(RGB(1, 2, 3));

    button.brush = own;
    const LRESULT answer = parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(answer), own);
    EXPECT_EQ(parent.fromBase, own);  // the parent's base call reflected it
    EXPECT_EQ(button.lastColorKind, CTLCOLOR_BTN);

    // A null brush leaves the message to the parent's default processing.
    button.brush = nullptr;
    const LRESULT fallback = parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
    EXPECT_EQ(fallback, ::DefWindowProcW(parent.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                         reinterpret_cast<LPARAM>(hwnd)));
    // The kind changed from CTLCOLOR_BTN, which shows that the child was asked before its null
    // brush passed the message on.
    EXPECT_EQ(button.lastColorKind, CTLCOLOR_STATIC);

    // A parent without an entry of its own reflects as well.
    mfctest::TopWindow plainParent;
    HWND other = ::CreateWindowExW(0, u"BUTTON", u"", WS_CHILD, 0, 0, 10, 10, plainParent.m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), nullptr, nullptr);
    OwnerDrawButton second;
    ASSERT_TRUE(second.SubclassWindow(other));
    second.brush = own;
    EXPECT_EQ(plainParent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(other)),
              reinterpret_cast<LRESULT>(own));

    ::ReleaseDC(hwnd, dc);
    ::DeleteObject(own);
}

TEST(ReflectionTest, ReflectedNotificationAnswersForTheParent)
{
    Parent parent;
    HWND hwnd = parent.AddButton();
    OwnerDrawButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kButtonId, &parent));
    NMHDR header{hwnd, kButtonId, NM_CLICK};
    // The 7 is the button's notifyAnswer. The parent has an entry for the same code and id, yet it
    // stays at 0 because the child took the notification.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header)), 7);
    EXPECT_EQ(parent.notifications, 0);
}

} // namespace

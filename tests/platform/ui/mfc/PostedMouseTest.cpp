// Posted WM_MOUSELEAVE and WM_MOUSEHOVER are queued messages: they pass the
// pre-translate walk (in the application's loop and in a modal one), and a
// window that handles them there keeps them from the window procedure.
#include "MfcTestSupport.h"
#include "../CoreTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kLeaveTemplate = 9311;
constexpr int kHoverButton = 1301;

const platform::DialogTemplateRegistrar g_leaveDialog(
    kLeaveTemplate, {WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 120, 60, u"离开", u"宋体", 9,
                     {{kHoverButton, u"BUTTON", u"按钮", BS_PUSHBUTTON | WS_VISIBLE, 0, 8, 8, 60, 14}}});

struct Passed {
    HWND hwnd;
    UINT message;
};

// A child window that counts what reaches its procedure.
class Child : public CWnd {
public:
    int leaves = 0;
    int hovers = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSELEAVE)
            ++leaves;
        if (message == WM_MOUSEHOVER)
            ++hovers;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A top window that records the mouse notifications its walk sees, and may keep them.
class Top : public mfctest::TopWindow {
public:
    std::vector<Passed> passed;
    bool keep = false;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_MOUSELEAVE || pMsg->message == WM_MOUSEHOVER) {
            passed.push_back({pMsg->hwnd, pMsg->message});
            return keep;
        }
        return FALSE;
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const Passed& p : passed)
            n += p.message == message ? 1 : 0;
        return n;
    }
};

class PostedMouseMessages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(child.Create(nullptr, u"child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &top, 7));
    }
    Top top;
    Child child;
};

TEST_F(PostedMouseMessages, APostedLeaveAndHoverPassTheWalkOfTheirWindowsAncestors)
{
    child.PostMessage(WM_MOUSELEAVE);
    child.PostMessage(WM_MOUSEHOVER, 0, MAKELPARAM(3, 4));
    ASSERT_TRUE(coretest::RunUntil([&] { return child.leaves == 1 && child.hovers == 1; }));
    ASSERT_EQ(top.passed.size(), 2u);
    EXPECT_EQ(top.passed[0].hwnd, child.m_hWnd);
    EXPECT_EQ(top.passed[0].message, static_cast<UINT>(WM_MOUSELEAVE));
    EXPECT_EQ(top.passed[1].message, static_cast<UINT>(WM_MOUSEHOVER));
}

TEST_F(PostedMouseMessages, AWalkThatTakesTheLeaveKeepsItFromTheWindow)
{
    top.keep = true;
    child.PostMessage(WM_MOUSELEAVE);
    ASSERT_TRUE(coretest::RunUntil([&] { return top.Count(WM_MOUSELEAVE) == 1; }));
    coretest::Pump();
    EXPECT_EQ(child.leaves, 0);
}

TEST_F(PostedMouseMessages, TheLeaveOfLeaveTrackingPassesTheWalk)
{
    // The mouse is not over the child, so the leave is posted at once.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, child.m_hWnd, HOVER_DEFAULT};
    ASSERT_TRUE(::TrackMouseEvent(&track));
    ASSERT_TRUE(coretest::RunUntil([&] { return child.leaves == 1; }));
    EXPECT_EQ(top.Count(WM_MOUSELEAVE), 1);
}

TEST_F(PostedMouseMessages, SentNotificationsDoNotPassTheWalk)
{
    child.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(child.leaves, 1);
    EXPECT_TRUE(top.passed.empty());
}

class LeaveDialog : public CDialog {
public:
    LeaveDialog() : CDialog(kLeaveTemplate) {}
    std::vector<int> leftControls; // the control ids of the leaves the walk saw

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        ::PostMessageW(::GetDlgItem(m_hWnd, kHoverButton), WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_MOUSELEAVE) {
            leftControls.push_back(::GetDlgCtrlID(pMsg->hwnd));
            EndDialog(IDOK);
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
};

TEST(PostedMouseMessagesModal, AModalLoopPreTranslatesAPostedLeave)
{
    LeaveDialog dialog;
    // A guard in case the leave never reaches the walk: the test fails instead of hanging.
    const UINT_PTR guard = ::SetTimer(nullptr, 0, coretest::kGuardMs, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND box = mfctest::FindDialog(u"离开"))
            ::EndDialog(box, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ::KillTimer(nullptr, guard);
    EXPECT_EQ(dialog.leftControls, std::vector<int>{kHoverButton});
}

} // namespace

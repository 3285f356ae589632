// The search box: its hint coming and going with the focus, the notices its
// parent hears (2330 for every change, the edit's commands passed on), a hint
// set later, the hover skin, the edit's place, and Enter typing no second line.
#include "GuiWait.h"
#include "HostAccess.h"
#include "WindowShots.h"

#include "framework/DlgforEdit.h"

#include <platform/ui/Cursor.h>

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using oxa::test::Settle;
using oxa::test::WaitFor;

namespace {

int g_changes = 0;
std::vector<WPARAM> g_commands;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == CDlgforEdit::WM_SEARCH_TEXT_CHANGED) {
        ++g_changes;
        return 0;
    }
    if (msg == WM_COMMAND) {
        g_commands.push_back(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class SearchBox : public ::testing::Test {
  protected:
    void SetUp() override
    {
        static const bool registered = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = ParentProc;
            wc.lpszClassName = u"SearchBoxParent";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        parent = CreateWindowExW(0, u"SearchBoxParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        other = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 100, 100, 22, parent, nullptr, nullptr,
                                nullptr);
        box = std::make_unique<CDlgforEdit>();
        ASSERT_TRUE(box->Create(CDlgforEdit::IDD, CWnd::FromHandle(parent)));
        box->MoveWindow(20, 20, 174, 34);
        box->ShowWindow(SW_SHOW);
        Settle();
        edit = box->m_edit.GetSafeHwnd();
        ASSERT_NE(edit, nullptr);
        g_changes = 0;
        g_commands.clear();
    }
    void TearDown() override
    {
        if (box && box->GetSafeHwnd() != nullptr)
            box->DestroyWindow();
        box.reset();
        DestroyWindow(parent);
        Settle();
    }
    CString Text() const
    {
        CString text;
        box->GetText(text);
        return text;
    }
    void Type(const CString& text)
    {
        for (int i = 0; i < text.GetLength(); ++i)
            SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(text.GetAt(i)), 1);
    }
    int Commands(UINT code) const
    {
        int n = 0;
        for (WPARAM w : g_commands)
            n += LOWORD(w) == CDlgforEdit::IDC_EDIT && HIWORD(w) == code ? 1 : 0;
        return n;
    }

    HWND parent = nullptr;
    HWND other = nullptr;
    HWND edit = nullptr;
    std::unique_ptr<CDlgforEdit> box;
};

TEST_F(SearchBox, TheHintComesAndGoesWithTheFocus)
{
    EXPECT_EQ(Text(), CString()) << "no hint before the first focus change";
    EXPECT_EQ(box->GetHintText(), CString(u"请输入关键字"));
    ASSERT_NE(box->m_hNormal, nullptr) << "the skin pictures are there";
    ASSERT_NE(box->m_hHover, nullptr);
    ASSERT_NE(box->m_hSearchIcon, nullptr);

    SetFocus(edit);
    EXPECT_EQ(box->m_crText, CDlgforEdit::kTypingColor);
    EXPECT_EQ(g_changes, 0) << "an empty box stays as it is";
    // Leaving an empty box shows the hint, in grey.
    SetFocus(other);
    EXPECT_EQ(Text(), CString(u"请输入关键字"));
    EXPECT_EQ(box->m_crText, CDlgforEdit::kHintColor);
    EXPECT_EQ(g_changes, 1);
    // Focusing a box that shows the hint empties it.
    SetFocus(edit);
    EXPECT_EQ(Text(), CString());
    EXPECT_EQ(box->m_crText, CDlgforEdit::kTypingColor);
    EXPECT_EQ(g_changes, 2);

    // Every typed change is told, and the edit's own command is passed on.
    g_commands.clear();
    Type(u"银行");
    EXPECT_EQ(g_changes, 4);
    EXPECT_EQ(Commands(EN_CHANGE), 2);
    // Leaving a box with text tells twice (the hint, then the text again) and keeps the text, in grey.
    SetFocus(other);
    EXPECT_EQ(Text(), CString(u"银行"));
    EXPECT_EQ(g_changes, 6);
    EXPECT_EQ(box->m_crText, CDlgforEdit::kHintColor);
    EXPECT_EQ(Commands(EN_KILLFOCUS), 1);
    // Back in: the text stays to be typed on.
    SetFocus(edit);
    EXPECT_EQ(Text(), CString(u"银行"));
    EXPECT_EQ(g_changes, 6);
    EXPECT_EQ(Commands(EN_SETFOCUS), 1);
}

TEST_F(SearchBox, ANewHintShowsFromTheNextFocusChange)
{
    box->SetHintText(u"请输入账户名称关键字查询");
    SetFocus(edit);
    SetFocus(other);
    EXPECT_EQ(Text(), CString(u"请输入账户名称关键字查询"));
    // The old hint, typed, is text like any other.
    SetFocus(edit);
    Type(u"请输入关键字");
    SetFocus(other);
    EXPECT_EQ(Text(), CString(u"请输入关键字"));
}

TEST_F(SearchBox, EnterTypesNoSecondLine)
{
    SetFocus(edit);
    Type(u"现金");
    const int before = g_changes;
    PostMessageW(edit, WM_CHAR, u'\r', 1);
    PostMessageW(edit, WM_CHAR, u'\n', 1);
    Settle();
    EXPECT_EQ(Text(), CString(u"现金"));
    EXPECT_EQ(g_changes, before);
}

TEST_F(SearchBox, TheEditSitsInsideTheSkinAndTheSkinFollowsTheMouse)
{
    CRect rc;
    GetWindowRect(edit, &rc);
    CRect boxRect;
    box->GetWindowRect(&boxRect);
    EXPECT_EQ(rc.left - boxRect.left, 5);
    EXPECT_EQ(rc.top - boxRect.top, 9);
    EXPECT_EQ(rc.Width(), 174 - 28);
    EXPECT_EQ(rc.Height(), 34 - 13);

    SetCursorPos(0, 199);
    Settle();
    ASSERT_EQ(box->m_nHover, 0);
    const QImage normal = oxa::test::GrabWindow(box->m_hWnd);
    oxa::test::SaveShot(box->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("search-box/normal"));
    // The mouse onto the edit: the next message through the box switches the skin.
    SetCursorPos(rc.CenterPoint().x, rc.CenterPoint().y);
    PostMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitFor([&] { return box->m_nHover == 1; }));
    Settle();
    const QImage hover = oxa::test::GrabWindow(box->m_hWnd);
    oxa::test::SaveShot(box->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("search-box/hover"));
    EXPECT_NE(normal, hover) << "the hover skin is drawn";
    // Off it again: the box's timer takes the hover back.
    SetCursorPos(0, 199);
    EXPECT_TRUE(WaitFor([&] { return box->m_nHover == 0; }));
}

} // namespace

// The statistics report's container: its two pages, the page switch on 2326,
// the keys and the teardown of both pages.
#include "ClientHarness.h"
#include "GuiWait.h"

#include "billlists/BillRptDetail.h"
#include "billlists/BillRptDlg.h"
#include "billlists/BillRptMain.h"
#include "shell/MVMainDlg.h"

#include <gtest/gtest.h>

#include <memory>

namespace oxa::test {
namespace {

// Builds the report container as a child of a bare popup window, drives it with the messages and
// keys it receives, and reads the state of its two pages back. SetUp creates the host window
// before the page and TearDown removes them in the opposite order. Switch and Key enter through
// the container rather than through a page, so the tests cover how it passes requests on.
class BillRptMainTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Set before the page is created, so that creation already finds the harness's main window
        // behind the global.
        h.Main().m_bIsAdmin = 1;
        g_pMainDlg = &h.Main();
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_host, nullptr);
        m_page = std::make_unique<CBillRptMain>(u"进货");
        ASSERT_TRUE(m_page->Create(CBillRptMain::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 1000, 600);
        m_page->ShowWindow(SW_SHOW);
        Settle();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when m_page may still be null, and
        // after a test that destroyed the window itself.
        if (m_page && m_page->GetSafeHwnd() != nullptr)
            m_page->DestroyWindow();
        m_page.reset();
        DestroyWindow(m_host);
    }
    LRESULT Switch(WPARAM request, const char16_t* text = nullptr)
    {
        return m_page->SendMessage(CBillRptMain::WM_PAGE_SWITCH, request, reinterpret_cast<LPARAM>(text));
    }
    BOOL Key(UINT key)
    {
        // Hands the key-down straight to the filter without a message queue; TRUE means the
        // container consumed it.
        MSG msg{};
        msg.hwnd = m_page->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return m_page->PreTranslateMessage(&msg);
    }

    ClientHarness h;
    HWND m_host = nullptr;
    std::unique_ptr<CBillRptMain> m_page;
};

TEST_F(BillRptMainTest, OpensOnTheSummaryWithTheDetailHiddenBothInTheMode)
{
    CBillRptDlg* summary = m_page->SummaryPage();
    CBillRptDetail* detail = m_page->DetailPage();
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(summary->IsWindowVisible());
    EXPECT_NE(detail->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(detail->IsWindowVisible());
    EXPECT_EQ(summary->m_strMode, CString(u"进货"));
    EXPECT_EQ(detail->m_strMode, CString(u"进货"));

    // Both pages cover the client area less 10 pixels at the bottom.
    CRect client, rect;
    m_page->GetClientRect(&client);
    for (CWnd* pPage : {static_cast<CWnd*>(summary), static_cast<CWnd*>(detail)}) {
        // These are screen coordinates, so only the sizes are compared with the client area, not
        // the positions.
        pPage->GetWindowRect(&rect);
        EXPECT_EQ(rect.Width(), client.Width());
        EXPECT_EQ(rect.Height(), client.Height() - 10);
    }
}

TEST_F(BillRptMainTest, PageSwitchRequests)
{
    CBillRptDlg* summary = m_page->SummaryPage();
    CBillRptDetail* detail = m_page->DetailPage();
    EXPECT_EQ(Switch(2), 0);
    EXPECT_TRUE(summary->IsWindowVisible()) << "2 on the summary changes nothing";
    EXPECT_EQ(Switch(3, u"x"), 0);
    EXPECT_TRUE(summary->IsWindowVisible());
    EXPECT_TRUE(detail->m_strRequest.IsEmpty()) << "3 changes nothing";

    EXPECT_EQ(Switch(1, u"甲|矿泉水|瓶|2014-05-01|2014-05-31|42|17"), 0);
    EXPECT_TRUE(detail->IsWindowVisible());
    EXPECT_FALSE(summary->IsWindowVisible());
    EXPECT_EQ(detail->m_strRequest, CString(u"甲|矿泉水|瓶|2014-05-01|2014-05-31|42|17"));

    // Already on the detail: the new request is loaded without a switch.
    EXPECT_EQ(Switch(1, u"|||2014-05-01|2014-05-31||"), 0);
    EXPECT_TRUE(detail->IsWindowVisible());
    EXPECT_EQ(detail->m_strRequest, CString(u"|||2014-05-01|2014-05-31||"));

    EXPECT_EQ(Switch(2), 0);
    EXPECT_TRUE(summary->IsWindowVisible());
    EXPECT_FALSE(detail->IsWindowVisible());
}

TEST_F(BillRptMainTest, TabFocusesTheSummaryAndEscapeIsConsumed)
{
    // The detail page is in front from here on, so Tab has to reach a summary that this request
    // hid.
    Switch(1, u"|||a|b||");
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_NE(m_page->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(Key(VK_TAB));
    const HWND focus = ::GetFocus();
    // The focus may land on the page itself or on one of its controls.
    EXPECT_TRUE(focus == m_page->SummaryPage()->GetSafeHwnd() ||
                ::IsChild(m_page->SummaryPage()->GetSafeHwnd(), focus));
}

TEST_F(BillRptMainTest, DestroyingTheWindowFreesBothPages)
{
    // This ends the window but not the C++ object, so both pointers can still be read and must be
    // null rather than dangling.
    m_page->DestroyWindow();
    EXPECT_EQ(m_page->SummaryPage(), nullptr);
    EXPECT_EQ(m_page->DetailPage(), nullptr);
}

} // namespace
} // namespace oxa::test

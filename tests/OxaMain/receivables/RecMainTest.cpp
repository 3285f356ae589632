// The receivables and payables host pages: the ledger made hidden before the
// report, the focus each twin gives at its opening, message 1134 asked twice
// either way, the keys that reach the host, a resize that covers the hidden page
// too, and both pages going with the host.
#include "PartnerReportRig.h"

#include "framework/PageSteps.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using RecMain = PartnerReportRig;

// Focus on a control inside the page counts as well as focus on the page itself, since IsChild
// accepts descendants at any depth. No focused window in this thread gives false.
bool FocusIn(const CWnd& wnd)
{
    const HWND focus = ::GetFocus();
    return focus != nullptr && (focus == wnd.GetSafeHwnd() || ::IsChild(wnd.GetSafeHwnd(), focus));
}

// Screen coordinates let a child page and its host be compared directly, whatever their parents
// are.
CRect ScreenRect(const CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

TEST_F(RecMain, TheLedgerIsMadeHiddenAndTheReportShowsOverTheWholeHost)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        Open(payable);
        EXPECT_EQ(page->Ledger(), ledger);
        if (payable) {
            EXPECT_NE(dynamic_cast<CPayItemListDlg*>(ledger), nullptr);
            EXPECT_EQ(static_cast<CPayMainDlg&>(*host).ReportPage(), dynamic_cast<CPayListDlg*>(page));
        } else {
            EXPECT_NE(dynamic_cast<CRecItemListDlg*>(ledger), nullptr);
            EXPECT_EQ(static_cast<CRecMainDlg&>(*host).ReportPage(), dynamic_cast<CRecListDlg*>(page));
        }
        EXPECT_EQ(ledger->GetParent(), host.get());
        EXPECT_EQ(page->GetParent(), host.get());
        EXPECT_TRUE(page->IsWindowVisible());
        EXPECT_FALSE(ledger->IsWindowVisible());
        EXPECT_EQ(ScreenRect(*page), ScreenRect(*host));
        EXPECT_EQ(ScreenRect(*ledger), ScreenRect(*host));
        // The marker must exist before its visibility means anything: IsWindowVisible also answers
        // FALSE for a null handle, so a missing control would pass the next check.
        const HWND marker = ::GetDlgItem(host->GetSafeHwnd(), CReportHostDlg::IDC_MARKER);
        ASSERT_NE(marker, nullptr);
        EXPECT_FALSE(::IsWindowVisible(marker));
        // The twins differ here. Payables is content with focus anywhere in the report page, while
        // receivables must have it in the grid itself.
        if (payable)
            EXPECT_TRUE(FocusIn(*page));
        else
            EXPECT_TRUE(pagesteps::FocusInGrid(grid)) << "the receivables host focuses the grid";
    }
}

TEST_F(RecMain, TheSwitchShowsOnePageAtATimeAndAnswersZeroEvenWhenAskedTwice)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        Open(payable);
        // Each target is asked for twice in a row, so a switch that merely toggled would fail at
        // the second 1 or the second 0. The 7 shows that any nonzero lParam means the ledger, and
        // the 5 passed as wParam has no say.
        for (LPARAM lParam : {LPARAM{1}, LPARAM{1}, LPARAM{0}, LPARAM{0}, LPARAM{7}, LPARAM{0}}) {
            SCOPED_TRACE(lParam);
            EXPECT_EQ(host->SendMessage(CReportHostDlg::WM_SHOW_PAGE, 5, lParam), 0);
            CWnd& shown = lParam != 0 ? static_cast<CWnd&>(*ledger) : static_cast<CWnd&>(*page);
            CWnd& hidden = lParam != 0 ? static_cast<CWnd&>(*page) : static_cast<CWnd&>(*ledger);
            EXPECT_TRUE(shown.IsWindowVisible());
            EXPECT_FALSE(hidden.IsWindowVisible());
            EXPECT_TRUE(FocusIn(shown));
        }
    }
}

TEST_F(RecMain, KeysStopAtTheHostAndTabGoesIntoTheReportPageEvenFromTheLedger)
{
    Open();
    // The ledger is brought up first, so the Tab below has to reach a page that was hidden a
    // moment before.
    host->SendMessage(CReportHostDlg::WM_SHOW_PAGE, 0, 1);
    host->SetFocus();
    MSG key{};
    key.hwnd = host->GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = 'A';
    // TRUE from PreTranslateMessage means the key is consumed and goes no further to the focused
    // window.
    EXPECT_TRUE(host->PreTranslateMessage(&key));
    EXPECT_TRUE(ledger->IsWindowVisible()) << "a key changes no page";
    MSG tab = key;
    tab.wParam = VK_TAB;
    EXPECT_TRUE(host->PreTranslateMessage(&tab));
    EXPECT_TRUE(FocusIn(*page));
}

TEST_F(RecMain, AResizeCoversBothPagesTheHiddenOneTooButNotWhileMinimised)
{
    Open();
    host->MoveWindow(0, 0, 820, 480);
    Settle();
    EXPECT_EQ(ScreenRect(*page), ScreenRect(*host));
    // The ledger is measured while still hidden. Showing it comes afterwards, so a layout that
    // sized a page only on being shown would fail here.
    EXPECT_EQ(ScreenRect(*ledger), ScreenRect(*host)) << "the hidden ledger too";
    EXPECT_FALSE(ledger->IsWindowVisible());
    host->SendMessage(CReportHostDlg::WM_SHOW_PAGE, 0, 1);
    EXPECT_EQ(ScreenRect(*ledger).Size(), CSize(820, 480));

    const CRect before = ScreenRect(*page);
    // The message is sent by hand with a 0 by 0 size. A host that laid its pages out from it would
    // shrink them to nothing, so the page must keep the rectangle taken just before.
    host->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    EXPECT_EQ(ScreenRect(*page), before);
}

TEST_F(RecMain, BothPagesGoWithTheHost)
{
    for (bool payable : {false, true}) {
        SCOPED_TRACE(payable ? "payables" : "receivables");
        Open(payable);
        // The handles are copied while the windows exist, because the page pointers are given up
        // after the destroy and can't be asked any more. The host object itself outlives its
        // window, so its two getters can still be called and must answer null.
        const HWND report = page->GetSafeHwnd();
        const HWND detail = ledger->GetSafeHwnd();
        host->DestroyWindow();
        page = nullptr;
        ledger = nullptr;
        EXPECT_FALSE(::IsWindow(report));
        EXPECT_FALSE(::IsWindow(detail));
        EXPECT_EQ(host->HostedReport(), nullptr);
        EXPECT_EQ(host->HostedLedger(), nullptr);
    }
}

} // namespace
} // namespace oxa::test

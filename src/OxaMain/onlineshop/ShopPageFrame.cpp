/*
 * Carries a shop page's traffic both ways: reports go up to the host window, and a worker's steps
 * go over to the page's own thread. Both use SendMessage, so the caller is held until the receiver
 * has finished, and pointers to its local text or step stay valid that long. A paged read runs on
 * the worker: path builds the request, Read fetches it, and take stores the total that decides
 * whether another page follows.
 */
#include "onlineshop/ShopPageFrame.h"

#include "onlineshop/ShopGateway.h"
#include "onlineshop/TBMenuWnd.h"

#include "framework/OffscreenPaint.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <platform/SuperLog.h>
#include <platform/kits/Grid.h>

namespace shoppage {

CTBMenuWnd* HostOf(CWnd* pPage)
{
    if (pPage == nullptr || !::IsWindow(pPage->GetSafeHwnd()))
        return nullptr;
    // dynamic_cast gives null when the parent is some other window; Report then sends nothing and
    // CheckReady returns 0.
    return dynamic_cast<CTBMenuWnd*>(pPage->GetParent());
}

void Report(CWnd* pPage, int nCode, const CString* pText)
{
    CTBMenuWnd* pHost = HostOf(pPage);
    if (pHost != nullptr)
        pHost->SendMessage(CTBMenuWnd::WM_SHOP_EVENT, static_cast<WPARAM>(nCode),
                           pText != nullptr ? reinterpret_cast<LPARAM>(pText->GetString()) : 0);
}

void Report(CWnd* pPage, int nCode, const char16_t* pszText)
{
    const CString strText = pszText != nullptr ? CString(pszText) : CString();
    Report(pPage, nCode, pszText != nullptr ? &strText : nullptr);
}

int CheckReady(CWnd* pPage, int nNotify)
{
    CTBMenuWnd* pHost = HostOf(pPage);
    return pHost != nullptr ? pHost->CheckShopReady(nNotify) : 0;
}

void OnPageThread(CWnd* pPage, const std::function<void()>& step)
{
    if (pPage != nullptr && ::IsWindow(pPage->GetSafeHwnd()))
        pPage->SendMessage(WM_PAGE_STEP, 0, reinterpret_cast<LPARAM>(&step));
}

LRESULT RunStep(WPARAM, LPARAM lParam)
{
    if (const auto* pStep = reinterpret_cast<const std::function<void()>*>(lParam))
        (*pStep)();
    return 0;
}

CString Read(const CString& strPath, const std::atomic<bool>* pStop)
{
    CString strReply;
    const CString strAccount = g_pMainDlg != nullptr ? g_pMainDlg->GetShopAccount() : CString();
    // The result is not tested: a failed GET leaves strReply as it was, that is empty, and callers
    // test for that.
    shopgw::GatewayGet(strPath, strAccount, strReply, pStop);
    return strReply;
}

void SessionLapsed(CWnd* pPage, const char16_t* pszText)
{
    // The key is emptied first, because the host handles the report before the call returns.
    shopgw::WriteStoredKey(CString());
    Report(pPage, shopgw::kCodeLoginAgain, pszText);
}

void ShowBox(const CString& strText, const CString& strCaption, int nIcon)
{
    ShowMessageBox(strCaption, strText, nIcon, 0, nullptr);
}

BOOL HandleCommonReply(CWnd* pPage, const shopgw::PageReply& reply)
{
    switch (reply.kind) {
    case shopgw::PageReplyKind::Expired:
        SessionLapsed(pPage);
        return TRUE;
    case shopgw::PageReplyKind::MarketError: {
        CSuperLog::WriteLog(shopgw::ForLog(reply.text), enLogError);
        if (reply.errorCode == u"-1")
            ShowBox(kRestartLogin);
        else
            ShowBox(reply.errorMessage, reply.errorMessage);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL RunPagedRead(CShopWorker& worker, PagedRead& state, const std::function<CString(int, int)>& path,
                  const std::function<void(const CString&)>& take, DWORD pauseMs)
{
    for (;;) {
        if (worker.WaitStop(50)) {
            state.reading = 0;
            state.completed = 0;
            return FALSE;
        }
        const CString strReply = Read(path(state.page.load(), state.pageSize.load()), worker.StopFlag());
        if (!strReply.IsEmpty() && !worker.Stopped())
            take(strReply);
        // Starting from page 1, a total of 25 at size 10 is read as pages 1, 2 and 3, and 30 >= 25
        // ends the loop. A total still 0, as after an empty first reply, ends it after one page.
        // The wide type keeps the product from overflowing.
        if (static_cast<long long>(state.page.load()) * state.pageSize.load() >= state.total.load())
            return TRUE;
        ++state.page;
        worker.WaitStop(pauseMs);
    }
}

void PaintFrame(CWnd* pPage)
{
    OffscreenPaint paint(pPage);
    if (!paint.Ready())
        return;
    CDC& dc = paint.Memory();
    dc.FillSolidRect(CRect(10, 48, paint.Width() - 10, 49), RGB(178, 178, 178));
    dc.FillSolidRect(CRect(9, 48, 10, paint.Height() - 10), RGB(178, 178, 178));
    paint.Show();
}

void PlaceGrid(HWND hGrid, const CRect& rcGrid, long nRowHeight, int nColumns, const double* pShares, int nReserve)
{
    ::MoveWindow(hGrid, rcGrid.left, rcGrid.top, rcGrid.Width(), rcGrid.Height(), TRUE);
    // One row more than fits whole: 300 high at 24 a row gives 12 + 1 = 13. Rows are added but not
    // removed, so a smaller grid keeps its count.
    const long nRows = rcGrid.Height() / nRowHeight + 1;
    if (SSGetMaxRows(hGrid) < nRows)
        SSSetMaxRows(hGrid, nRows);
    if (nReserve > 0)
        CUtils::SetColumnWidthsByShareEx(hGrid, rcGrid.Width(), nColumns, pShares, nReserve);
    else
        CUtils::SetColumnWidthsByShare(hGrid, rcGrid.Width(), nColumns, pShares);
}

} // namespace shoppage

// The main window as the listener of the online-shop pages and their modules,
// the end of the sync status display and the sync indicator.
#include "shell/MVMainDlg.h"

#include <platform/CRuntime.h>
#include <platform/GuiThread.h>

#include <algorithm>

int CMVMainDlg::OnEvent(int nCode, CString strText, int nValue, int nValue2, CString strText2, int, int)
{
    switch (nCode) {
    case EVENT_SHOP_SYNC: {
        const auto it = m_mapAppModules.find(kShopSyncTitle);
        if (it != m_mapAppModules.end() && it->second.pListener != nullptr)
            it->second.pListener->OnEvent(101, GetShopAccount(), 0, 0, CString(), 0, 0);
        break;
    }
    case EVENT_SHOP_ACCOUNT:
        SetShopAccount(strText);
        break;
    case EVENT_DROPDOWN: {
        // The text names the drop-down window by its handle; only a live window of
        // this program is taken, so a stale or made-up value never reaches the list.
        char16_t* pEnd = nullptr;
        const unsigned long long nHandle = _wcstoui64(strText, &pEnd, 0);
        const bool bWhole = !strText.IsEmpty() && pEnd != nullptr && *pEnd == 0;
        const HWND hWnd = bWhole ? reinterpret_cast<HWND>(static_cast<UINT_PTR>(nHandle)) : nullptr;
        CWnd* pWnd = hWnd != nullptr && ::IsWindow(hWnd) ? CWnd::FromHandlePermanent(hWnd) : nullptr;
        if (pWnd == nullptr)
            break;
        if (nValue != 0) {
            m_arrPopups.Add(pWnd);
            break;
        }
        for (INT_PTR i = 0; i < m_arrPopups.GetSize(); ++i) {
            if (m_arrPopups.GetAt(i) == pWnd) {
                m_arrPopups.RemoveAt(i);
                break;
            }
        }
        break;
    }
    case EVENT_SHOP_PRODUCTS:
        QuickQuery(strText, nValue, m_arrShopProducts, strText2, nValue2);
        break;
    default:
        break;
    }
    return 0;
}

void CMVMainDlg::SetShopAccount(CString strAccount)
{
    StoreShopAccount(strAccount);
    // An empty account stops the keep-alive at its first tick. The timer is armed on
    // the window's thread: the online-shop window's workers store the key too.
    const HWND hwnd = GetSafeHwnd();
    if (hwnd == nullptr)
        return;
    platform::SendToGuiThread([hwnd] {
        if (::IsWindow(hwnd))
            ::SetTimer(hwnd, ID_TIMER_SHOP_KEEPALIVE, kShopKeepAlivePeriodMs, nullptr);
    });
}

void CMVMainDlg::OnSyncStatusClicked()
{
    if (m_bCloudSync)
        return;
    if (m_hSyncEvent != nullptr)
        ::SetEvent(m_hSyncEvent);
    UnlockUpgradeOrSync();
    CRect area;
    if (CWnd* pStatus = GetDlgItem(IDC_SYNC_ANIMATION)) {
        pStatus->GetWindowRect(&area);
        ScreenToClient(&area);
        pStatus->ShowWindow(SW_HIDE);
    }
    if (CWnd* pText = GetDlgItem(IDC_STATUS_TEXT))
        pText->ShowWindow(SW_HIDE);
    if (CWnd* pButton = GetDlgItem(IDC_CLOUD_SYNC))
        pButton->ShowWindow(SW_SHOW);
    if (!area.IsRectEmpty())
        InvalidateRect(&area);
}

void CMVMainDlg::FreeAppModule(CString strTitle)
{
    const auto it = m_mapAppModules.find(strTitle);
    if (it == m_mapAppModules.end())
        return;
    // Dropping the last handle frees the module.
    m_mapAppModules.erase(it);
}

void CMVMainDlg::ShowSyncProgress(int nPercent)
{
    const HWND hwnd = GetSafeHwnd();
    if (hwnd == nullptr)
        return;
    // Carried by handle: the window may be gone when the call runs.
    platform::PostToGuiThread([hwnd, nPercent] {
        if (!::IsWindow(hwnd))
            return;
        const BOOL running = nPercent >= 0;
        if (HWND button = ::GetDlgItem(hwnd, IDC_CLOUD_SYNC))
            ::ShowWindow(button, running ? SW_HIDE : SW_SHOW);
        if (HWND animation = ::GetDlgItem(hwnd, IDC_SYNC_ANIMATION))
            ::ShowWindow(animation, running ? SW_SHOW : SW_HIDE);
        if (HWND text = ::GetDlgItem(hwnd, IDC_STATUS_TEXT)) {
            CString percent;
            if (running)
                percent.Format(u"%d%%", std::min(nPercent, 100));
            ::SetWindowTextW(text, percent);
            ::ShowWindow(text, running ? SW_SHOW : SW_HIDE);
        }
    });
}

// CMVMainDlg: the web apps' hosts, one a web app, kept until the exit.
#include "shell/MVMainDlg.h"

#include "appcentre/WebAppWindow.h"
#include "framework/NotProvided.h"

// Keeps the web app hosts in two arrays that share an index, names and windows: OpenWebApp shows a
// live host again or has the registered factory make one, and FreeWebApps destroys and deletes
// them all.
void CMVMainDlg::OpenWebApp(CString strName)
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    for (INT_PTR i = 0; i < m_arrWebAppNames.GetSize(); ++i) {
        auto* pHost = static_cast<CWebAppWindow*>(m_arrWebApps[i]);
        // A host whose window is gone does not match: a new one is appended, and the old entry
        // waits for FreeWebApps.
        if (m_arrWebAppNames[i] == strName && pHost != nullptr && pHost->GetSafeHwnd() != nullptr) {
            pHost->ShowWindow(SW_HIDE);
            pHost->ShowAndLayout();
            return;
        }
    }
    const webapphost::Factory make = webapphost::RegisteredFactory();
    if (!make) {
        ShowNotProvided(this);
        return;
    }
    CWebAppWindow* pHost = make(strName);
    if (pHost == nullptr)
        return;
    m_arrWebAppNames.Add(strName);
    m_arrWebApps.Add(pHost);
    pHost->ShowWindow(SW_HIDE);
    pHost->ShowAndLayout();
}

void CMVMainDlg::FreeWebApps()
{
    for (INT_PTR i = 0; i < m_arrWebApps.GetSize(); ++i) {
        auto* pHost = static_cast<CWebAppWindow*>(m_arrWebApps[i]);
        if (pHost == nullptr)
            continue;
        if (pHost->GetSafeHwnd() != nullptr)
            pHost->DestroyWindow();
        // The arrays own the hosts, so this is where they end.
        delete pHost;
    }
    m_arrWebApps.RemoveAll();
    m_arrWebAppNames.RemoveAll();
}

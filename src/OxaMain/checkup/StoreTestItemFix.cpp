// CStoreTestItem: the fix button: the page of a title through the main window, or
// the dialog a class name stands for.
#include "checkup/StoreTestItem.h"

#include "checkup/StoreTestRules.h"
#include "cloud/UserRegDlg.h"
#include "host/MainHost.h"

#include <platform/SuperLog.h>

namespace {

// The settings centre's message that switches an open centre to a page.
constexpr UINT kShowPage = 2364;

} // namespace

void CStoreTestItem::OnFix()
{
    if (m_pProject == nullptr || m_pProject->FixSpec.IsEmpty() || g_pMainDlg == nullptr)
        return;
    const storetest::FixAction fix = storetest::ReadFix(m_pProject->FixKind, m_pProject->FixSpec);
    if (!fix.bOk) {
        ShowFixFailure(fix.strTarget);
        return;
    }
    switch (fix.nKind) {
    case 1:
        g_pMainDlg->OpenPageByTitle(fix.strTarget, 1);
        if (CWnd* pPage = g_pMainDlg->GetActivePage())
            pPage->SendMessage(kShowPage, static_cast<WPARAM>(fix.nParam), 0);
        break;
    case 2:
        g_pMainDlg->OpenPageByTitle(fix.strTarget, 1);
        break;
    case 3:
        OpenFixDialog(fix.strTarget, fix.nParam);
        break;
    default:
        break;
    }
}

void CStoreTestItem::ShowFixFailure(const CString& strTarget)
{
    const CString strText = storetest::FixFailureText(strTarget);
    CRect rc;
    GetWindowRect(&rc);
    CPoint at(rc.right, rc.top);
    m_tooltip.ShowHelpTooltip(&at, strText);
    CSuperLog::WriteLog(strText, enLogError);
}

void CStoreTestItem::OpenFixDialog(const CString& strTarget, int nParam)
{
    const storetest::FixDialog dialog = storetest::FixDialogFor(strTarget, nParam);
    if (dialog.what == storetest::FixDialog::None || g_pMainDlg == nullptr)
        return;
    if (!dialog.strOperateNo.IsEmpty())
        g_pMainDlg->AddOperateInfo(dialog.strOperateNo);
    if (dialog.what == storetest::FixDialog::SettingsPage) {
        // The settings centre is a page of the tab strip: its backup page has a title of its own.
        if (dialog.nPage == 4)
            g_pMainDlg->OpenPageByTitle(u"数据备份恢复", 4);
        else
            g_pMainDlg->OpenPageByTitle(u"系统设置", dialog.nPage);
        return;
    }
    CUserRegDlg account(nullptr);
    account.DoModal();
    if (account.m_bSucceeded == 0 || g_pMainDlg == nullptr)
        return;
    // The session keeps the account that was saved; the main menu loses "注册与登录".
    g_pMainDlg->LoadOnlineAccount(g_pMainDlg->m_strCloudAccount, g_pMainDlg->m_strCloudPassword, 1);
    g_pMainDlg->ShowCloudAccountSignedIn(1);
}

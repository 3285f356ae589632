// The main window's side of the app catalogue: message 2038 merges a downloaded
// catalogue into the app list and hands the missing icons to the downloader.
#include "shell/AppCatalogue.h"
#include "shell/MVMainDlg.h"

#include "appcentre/UserAppList.h"

#include "client/LocalService.h"

LRESULT CMVMainDlg::OnAppCatalogueReady(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    CStringArray arrIcons;
    const int nMerged = shell::MergeAppCatalogue(
        g_strWorkPath, [this](const CFuncInfo& info) { return FuncInfoToStrings(&info, 1); }, arrIcons);
    if (nMerged != 1)
        return 0;
    if (!arrIcons.IsEmpty())
        m_iconDownloader.Enqueue(g_strWorkPath, arrIcons);
    if (m_pHomePanel != nullptr)
        m_pHomePanel->Refresh(7);
    return 0;
}

int CMVMainDlg::FuncInfoToStrings(const CFuncInfo* pInfo, int nSelector)
{
    if (pInfo == nullptr)
        return 0;
    CStringArray arrTexts;
    userapps::FuncInfoTexts(*pInfo, arrTexts);
    return nSelector != 0 ? MergeAppByCode(arrTexts) : MergeAppByName(arrTexts);
}

int CMVMainDlg::MergeAppByCode(const CStringArray& arrTexts)
{
    return userapps::MergeUserApp(userapps::UserAppFile(g_strWorkPath), arrTexts, userapps::AppKey::Code);
}

int CMVMainDlg::MergeAppByName(const CStringArray& arrTexts)
{
    return userapps::MergeUserApp(userapps::UserAppFile(g_strWorkPath), arrTexts, userapps::AppKey::Name);
}

// CMVMainDlg: the screen dispatcher. A title becomes a screen through its row
// of the screen table; the app list is asked at its place among the rows.
#include "shell/MVMainDlg.h"

#include "appcentre/WebAppWindow.h"
#include "client/LocalService.h"
#include "framework/NotProvided.h"
#include "shell/ScreenTable.h"
#include "shell/UserApps.h"
#include "sms/StoreMgr.h"

namespace {

int MessageArg(int value, int nParam)
{
    return value == kRequestParam ? nParam : value;
}

void Notify(CWnd* pPage, const ScreenRow& row, int nParam, bool bCreated)
{
    const ScreenMessage& message = row.message;
    if (message.nMsg == 0 || pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
        return;
    if ((bCreated && message.when == ScreenNotice::WhenFound) ||
        (!bCreated && message.when == ScreenNotice::WhenCreated))
        return;
    if (message.onlyParamOneOrFour && nParam != 1 && nParam != 4)
        return;
    pPage->SendMessage(message.nMsg, static_cast<WPARAM>(MessageArg(message.wParam, nParam)),
                       static_cast<LPARAM>(MessageArg(message.lParam, nParam)));
}

void Count(CMVMainDlg& main, const CString& strFunNo)
{
    if (!strFunNo.IsEmpty())
        main.AddOperateInfo(strFunNo);
}

void ActivateTab(CMVMainDlg& main, const CString& strTabTitle)
{
    if (main.m_tabCtrl.GetSafeHwnd() == nullptr)
        return;
    main.m_tabCtrl.ActivateTab(strTabTitle);
    main.m_tabCtrl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// A page made by its factory gets its tab; one the strip does not take is gone.
CWnd* AddPage(CMVMainDlg& main, const CString& strTabTitle, CWnd* pPage)
{
    if (pPage == nullptr)
        return nullptr;
    if (main.m_tabCtrl.AddTab(strTabTitle, u"", pPage, 0, 0))
        return pPage;
    if (pPage->GetSafeHwnd() != nullptr)
        pPage->DestroyWindow();
    delete pPage;
    return nullptr;
}

void OpenRow(CMVMainDlg& main, const ScreenRow& row, const CString& strTitle, int nParam)
{
    ScreenRequest request;
    request.strTitle = strTitle;
    request.strTabTitle = row.TabTitle();
    request.nParam = row.PageParam(nParam);

    const ScreenFactory factory = FindScreenFactory(row);
    if (!factory) {
        if (main.CheckRight(row.right))
            ShowNotProvided(&main);
        return;
    }
    if (row.count == ScreenCount::EveryRequest)
        Count(main, row.funNo);
    if (row.kind == ScreenKind::Window) {
        factory.create(main, request);
        return;
    }

    if (CWnd* pPage = main.m_tabCtrl.FindPage(request.strTabTitle)) {
        if (factory.reopen)
            factory.reopen(pPage, request);
        Notify(pPage, row, request.nParam, false);
    } else {
        if (!main.CheckRight(row.right))
            return;
        if (row.count == ScreenCount::WhenCreated)
            Count(main, row.funNo);
        Notify(AddPage(main, request.strTabTitle, factory.create(main, request)), row, request.nParam, true);
    }
    ActivateTab(main, request.strTabTitle);
}

bool IsPluginKind(const CString& strStyle)
{
    return strStyle == u"4001" || strStyle == u"4002" || strStyle == u"4003";
}

// FALSE when the title is no app of the list.
BOOL OpenAppService(CMVMainDlg& main, const CString& strTitle)
{
    CString strFuncId;
    CString strStyle;
    CString strUrl;
    if (main.LookupUserApp(strTitle, strFuncId, strStyle, strUrl) != 1)
        return FALSE;
    // The SMS send page, the address book and the shop secretary open as the main
    // window's own windows and count nothing, like an unbuilt row.
    if (strTitle == u"短信群发" || strTitle == u"通讯录") {
        main.OpenSmsPage(strTitle == u"通讯录" ? 1 : 0);
        return TRUE;
    }
    if (strTitle == u"商铺秘书") {
        CStoreMgr::Open();
        return TRUE;
    }
    // A built-in app of the list (no address of its own) opens by its row, as its
    // tile's title would without the list: the memos, for one.
    if (strUrl.IsEmpty() && strStyle != u"3" && FindScreenRow(strTitle) != nullptr)
        return FALSE;
    if (strStyle == u"3") {
        // Counted where the program has its web-app host (the web library's).
        if (webapphost::RegisteredFactory())
            Count(main, strFuncId);
        main.OpenWebApp(strTitle);
        return TRUE;
    }
    if (IsPluginKind(strStyle) && !strUrl.IsEmpty()) {
        main.LoadPluginPage(strUrl, strTitle);
        return TRUE;
    }
    Count(main, strFuncId);
    if (strTitle == u"快递单打印" || strUrl.IsEmpty())
        return TRUE;
    if (strStyle == u"2") {
        const CString strPath = AppDocumentPath(g_strWorkPath, strUrl);
        if (!strPath.IsEmpty())
            OpenAppDocument(strPath);
        return TRUE;
    }
    OpenAppWebAddress(strUrl);
    return TRUE;
}

} // namespace

void CMVMainDlg::OpenPageByTitle(CString strTitle, int nParam)
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    strTitle = ReplaceScreenTitle(strTitle);
    for (const ScreenRow& row : ScreenRows()) {
        if (row.kind == ScreenKind::AppServices) {
            if (OpenAppService(*this, strTitle))
                return;
        } else if (strTitle == row.title) {
            OpenRow(*this, row, strTitle, nParam);
            return;
        }
    }
}

int CMVMainDlg::LookupUserApp(CString strName, CString& strFuncId, CString& strStyle, CString& strUrl)
{
    UserAppEntry entry;
    const int nFound = LookupUserAppIn(g_strWorkPath + u"\\SysCfg\\UserApp.xml", strName, entry);
    if (nFound == 1) {
        strFuncId = entry.strFuncId;
        strStyle = entry.strStyle;
        strUrl = entry.strUrl;
    }
    return nFound;
}

CWnd* CMVMainDlg::LoadPluginPage(CString /*strUrl*/, CString /*strTitle*/)
{
    ShowNotProvided(this);
    return nullptr;
}

CWnd* CMVMainDlg::FindPage(CString strTitle)
{
    return m_tabCtrl.FindPage(strTitle);
}

CWnd* CMVMainDlg::GetActivePage()
{
    return m_tabCtrl.GetSafeHwnd() != nullptr ? m_tabCtrl.GetActivePage() : nullptr;
}

CString CMVMainDlg::GetActiveTitle()
{
    return m_tabCtrl.GetActiveTitle();
}

void CMVMainDlg::ActivateTab(CString strTitle)
{
    ::ActivateTab(*this, strTitle);
}

BOOL CMVMainDlg::RemovePage(CString strTitle)
{
    if (m_tabCtrl.GetSafeHwnd() == nullptr)
        return FALSE;
    CWnd* pPage = m_tabCtrl.FindPage(strTitle);
    if (!m_tabCtrl.RemoveTab(strTitle))
        return FALSE;
    // The tab strip left the page to us.
    if (pPage != nullptr) {
        if (pPage->GetSafeHwnd() != nullptr)
            pPage->DestroyWindow();
        delete pPage;
    }
    m_tabCtrl.Invalidate();
    return TRUE;
}

// CMVMainDlg: the commands 1020-1100 of the pop-up menus, the tray menu and other
// windows, the single buttons of the top and bottom bars, the function buttons
// and the services the dispatcher and the price search call back.
#include "shell/MVMainDlg.h"

#include "checkup/TlxQADlg.h"
#include "cloud/ForumPortal.h"
#include "client/LocalService.h"
#include "cloud/UserRegDlg.h"
#include "shell/DlgMainMenu.h"
#include "settings/ModifyUserNameDlg.h"
#include "shell/AboutTlx.h"
#include "framework/NotProvided.h"
#include "host/HelpPage.h"
#include "host/TextRequests.h"
#include "products/PriceSearchDlg.h"
#include "shell/UpgradeCheck.h"

#include <MVBLL/SysBLL.h>

#include <platform/Profile.h>
#include <platform/ui/Desktop.h>

namespace {

constexpr const char16_t* kHomeTitle = u"首 页";
constexpr const char16_t* kSettingsTitle = u"系统设置";

// The screens of the menus 1531 and 1532 by command; the dispatcher counts their use.
struct MenuScreen {
    UINT nId;
    const char16_t* title;
};

constexpr MenuScreen kMenuScreens[] = {
    {1036, u"销售单"},         {1037, u"进货单"},       {1038, u"收款单"},       {1039, u"付款单"},
    {1040, u"客户欠款"},       {1041, u"供应商欠款"},   {1042, u"资金流水"},     {1043, u"货品库存"},
    {1044, u"结算账户"},       {1045, u"客户报价"},     {1050, u"库存统计报告"}, {1051, u"库存预警报告"},
    {1052, u"应收欠款报告"},   {1053, u"应收对账单"},   {1054, u"应付欠款报告"}, {1055, u"应付对账单"},
    {1056, u"资金流水"},       {1057, u"资金统计报告"}, {1058, u"利润统计报告"}, {1059, u"销售单查询"},
    {1060, u"进货单查询"},     {1061, u"销售统计报告"}, {1062, u"进货统计报告"}, {1063, u"销售订单"},
    {1064, u"销售订单查询"},   {1067, u"收款单查询"},   {1068, u"付款单查询"},   {1070, u"经营业绩报告"},
    {1071, u"营业员销售统计"}, {1072, u"收银统计报告"},
};

// The settings centre's tab by command, with the function number counted first.
struct SettingsTab {
    UINT nId;
    const char16_t* funNo; // empty: not counted
    int nTab;
};

constexpr SettingsTab kSettingsTabs[] = {
    {1021, u"341", 1}, {1022, u"311", 0}, {1024, u"313", 4}, {1029, u"340", 2}, {1035, u"302", 3}, {1066, u"", 7},
};

// The hot keys only bring the window forward while a command runs, whichever way it ends.
class HotKeysPaused {
  public:
    explicit HotKeysPaused(int& flag) : m_flag(flag) { m_flag = 0; }
    ~HotKeysPaused() { m_flag = 1; }
    HotKeysPaused(const HotKeysPaused&) = delete;
    HotKeysPaused& operator=(const HotKeysPaused&) = delete;

  private:
    int& m_flag;
};

CString ServiceAddress(const char16_t* key)
{
    return host::ReadServiceAddress(key);
}

} // namespace

void CMVMainDlg::OnMenuCommand(UINT nID)
{
    const HotKeysPaused paused(m_bHotKeysActive);
    if (nID == ID_TRAY_SHOW) {
        ShowWindow(SW_SHOW);
        SetForegroundWindow();
        m_bWindowShown = 1;
        return;
    }
    for (const MenuScreen& screen : kMenuScreens) {
        if (screen.nId == nID) {
            OpenPageByTitle(screen.title, 1);
            return;
        }
    }
    for (const SettingsTab& tab : kSettingsTabs) {
        if (tab.nId == nID) {
            if (tab.funNo[0] != u'\0')
                AddOperateInfo(tab.funNo);
            OpenPageByTitle(kSettingsTitle, tab.nTab);
            return;
        }
    }
    switch (nID) {
    case 1020:
        OnQuestionButton();
        break;
    case 1023:
        AddOperateInfo(u"312");
        OpenOnlineAccountDialog();
        break;
    case ID_ONLINE_UPGRADE:
        AddOperateInfo(u"314");
        OnlineUpgrade();
        break;
    case ID_HELP_COMMAND:
        OnHelpButton();
        break;
    case 1027:
        AddOperateInfo(u"317");
        ShowAboutBox();
        break;
    case ID_LOCK_SCREEN:
        OnLockCommand();
        break;
    case ID_TRAY_EXIT:
        OnTrayExit();
        break;
    case ID_RESTART_PROGRAM:
        SwitchOperator();
        break;
    case 1034: {
        AddOperateInfo(u"301");
        CModifyUserNameDlg dlg(this);
        dlg.m_strName = m_strUserName;
        if (dlg.DoModal() == IDOK) {
            m_strUserName = dlg.m_strName;
            Invalidate();
        }
        break;
    }
    case ID_FORGET_PASSWORD:
        SwitchOperator(1);
        break;
    default:
        break;
    }
}

// ---- the services the dispatcher and the screens call ----

BOOL CMVMainDlg::OnlineUpgrade()
{
    if (const HWND hUpdater = ::FindWindowW(nullptr, CString(kProductName) + u"升级程序")) {
        ::SetForegroundWindow(hUpdater);
        return FALSE;
    }
    StartUpdater(shell::ServiceFileAddress(u"VersionFileAddress", shell::kVersionFilePath));
    return TRUE;
}

void CMVMainDlg::ShowAboutBox()
{
    CAboutTlx about(nullptr);
    about.DoModal();
}

void CMVMainDlg::OpenOnlineAccountDialog()
{
    CUserRegDlg dlg(nullptr);
    // A saved account opens the login page.
    dlg.m_nStartPage = m_strCloudAccount.IsEmpty() ? 1 : 2;
    dlg.DoModal();
}

void CMVMainDlg::ShowCloudAccountSignedIn(int bRemoveMenuItem)
{
    if (bRemoveMenuItem && m_pMainMenu)
        m_pMainMenu->RemoveItem(u"注册与登录");
    if (m_pCtl && m_pCtl->m_btnCloudAccount.GetSafeHwnd() != nullptr) {
        m_pCtl->m_btnCloudAccount.SetImage(CString(), CString(), CString(), CString(), 1);
        RedrawMainControlArea(this);
    }
}

void CMVMainDlg::ClearProductSearch()
{
    if (m_pCtl && m_pCtl->m_edtSearch.GetSafeHwnd() != nullptr)
        m_pCtl->m_edtSearch.RemoveSearchAll();
}

void CMVMainDlg::OpenServiceAddress(const CString& strAddress)
{
    ::OpenServiceAddress(strAddress, this);
}

// ---- the single buttons ----

void CMVMainDlg::OnHelpButton()
{
    AddOperateInfo(u"307");
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    OpenServiceAddress(host::HelpPageAddress());
}

BOOL CMVMainDlg::OnHelpInfo(HELPINFO*)
{
    OnHelpButton();
    return TRUE;
}

// "查价格" (and Enter in the search box): the page "报价", made once, searches the box's text.
void CMVMainDlg::OnPriceSearch()
{
    CString strText;
    if (m_pCtl && m_pCtl->m_edtSearch.GetSafeHwnd() != nullptr)
        m_pCtl->m_edtSearch.GetWindowText(strText);
    CSysBLL::GetSafeString(strText);
    if (m_tabCtrl.GetSafeHwnd() == nullptr)
        return;
    auto* pPage = dynamic_cast<CPriceSearchDlg*>(m_tabCtrl.FindPage(CPriceSearchDlg::kTabTitle));
    if (pPage == nullptr) {
        AddOperateInfo(u"109");
        pPage = new CPriceSearchDlg();
        if (!pPage->Create(CPriceSearchDlg::IDD, this)) {
            delete pPage;
            return;
        }
        pPage->ShowWindow(SW_SHOW);
        if (!m_tabCtrl.AddTab(CPriceSearchDlg::kTabTitle, u"", pPage, 0, 0)) {
            pPage->DestroyWindow();
            delete pPage;
            return;
        }
    }
    m_tabCtrl.ActivateTab(CPriceSearchDlg::kTabTitle);
    m_tabCtrl.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // A new page takes its place before it searches: its size sets the rows of a page, and
    // a resize after the search would ask the service again.
    LayoutControls();
    pPage->m_strSearch = strText;
    pPage->SearchText();
    LayoutControls();
}

void CMVMainDlg::OnCloudAccountButton()
{
    AddOperateInfo(u"312");
    if (!m_strCloudAccount.IsEmpty())
        OpenPageByTitle(u"短信提醒设置", 0);
    else
        OpenOnlineAccountDialog();
}

void CMVMainDlg::OnForumButton(UINT)
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    m_strUnreadCount.Empty();
    AddOperateInfo(u"305");
    CString strAccount;
    CString strPassword;
    LoadOnlineAccount(strAccount, strPassword, 1);
    // With a saved account the board opens signed on; without the portal's
    // sign-on page it opens as a plain address.
    const bool bSignOn = !strAccount.IsEmpty() && !strPassword.IsEmpty() &&
                         !forum::SignOnAddress(CString()).IsEmpty() && !forum::BoardAddress().IsEmpty();
    if (!bSignOn) {
        OpenServiceAddress(ServiceAddress(u"ForumBoardAddress"));
        return;
    }
    OpenUrlBySingleSignOn(strAccount, strPassword, CString());
    // Signed in with the saved account the notices count as read.
    if (m_pCtl) {
        m_strUnreadCount.Empty();
        m_pCtl->m_btnUnread.SetWindowText(u"");
        m_pCtl->m_btnUnread.ShowWindow(SW_HIDE);
    }
}

void CMVMainDlg::OnQuestionButton()
{
    AddOperateInfo(u"306");
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    {
        const HotKeysPaused paused(m_bHotKeysActive);
        CTlxQADlg question(nullptr);
        question.DoModal();
    }
    if (m_tabCtrl.GetSafeHwnd() != nullptr) {
        if (CWnd* pPage = m_tabCtrl.GetActivePage()) {
            CRect rect;
            pPage->GetClientRect(&rect);
            pPage->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.Width(), rect.Height()));
        }
    }
}

void CMVMainDlg::OnStoreCheckButton()
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    OpenPageByTitle(u"店铺体检", 0);
}

void CMVMainDlg::OnAppCentreButton()
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    OpenPageByTitle(u"应用中心", 1);
}

void CMVMainDlg::OnSupportButton()
{
    OpenServiceAddress(ServiceAddress(u"ChatAddress"));
}

// ---- the function buttons ----

void CMVMainDlg::OnFunctionButton(UINT nID)
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    const auto found = m_mapFunctionButtons.find(nID);
    const CString strTitle = found != m_mapFunctionButtons.end() ? found->second->m_strTitle : CString();
    if (strTitle.Find(kHomeTitle) < 0) {
        OpenPageByTitle(strTitle, 0);
        return;
    }
    if (m_tabCtrl.GetSafeHwnd() == nullptr)
        return;
    m_tabCtrl.ActivateTab(kHomeTitle);
    m_tabCtrl.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    SendMessage(WM_MAINTAB_HOME, reinterpret_cast<WPARAM>(m_tabCtrl.GetActiveNode()), 0);
    m_tabCtrl.ClearActiveTab();
}

// The main window's background checks: the client's presence at the portal,
// the waiting update installer and the unread forum messages.
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "framework/Utils.h"
#include "shell/OnlineNotices.h"
#include "host/PortalApi.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>
#include <platform/FileSystem.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>

#include <cstdio>

namespace {

int ReportClient(const char16_t* action, const CString& strShopGuid, const CString& strClientNumber)
{
    const CString strReply = portal::Request(action, {{u"guid", strShopGuid}, {u"clientNumber", strClientNumber}});
    return portal::Accepted(strReply) ? 1 : 0;
}

} // namespace

int CMVMainDlg::ReportClientLogin(CString strShopGuid, CString strClientNumber)
{
    return ReportClient(u"client.login", strShopGuid, strClientNumber);
}

int CMVMainDlg::ReportClientLogout(CString strShopGuid, CString strClientNumber)
{
    return ReportClient(u"client.logout", strShopGuid, strClientNumber);
}

int CMVMainDlg::ReportOnline(int bStatistics)
{
    if (m_strShopGuid.IsEmpty())
        return 0;
    if (bStatistics)
        PostWedServiceData3(); // the function-use statistics
    if (m_bOnline.load())
        return 1;
    int result = ReportClientLogin(m_strShopGuid, m_strClientNumber);
    if (!result) {
        CSuperLog::WriteLog(u"MsbLoginOn()上线失败", enLogError);
        result = ReportClientLogin(m_strShopGuid, m_strClientNumber);
    }
    m_bOnline = result ? 1 : 0;
    return 0;
}

void CMVMainDlg::SendOfflineStatus()
{
    try {
        m_bOnline = 0;
        if (!ReportClientLogout(m_strShopGuid, m_strClientNumber))
            CSuperLog::WriteLog(u"MsbLoginOff()下线失败", enLogError);
    } catch (...) {
        CSuperLog::WriteLog(u"CMVMainDlg::SendOfflineStatus 异常.", enLogError);
    }
}

int CMVMainDlg::GetOnlineUserCount(int& /*nCount1*/, int& /*nCount2*/)
{
    return 0;
}

BOOL CMVMainDlg::IsUpdatePending(CString strFileName)
{
    // The program's folder with every separator doubled, as the updater writes it.
    CString strWorkPath = g_strWorkPath;
    strWorkPath.Replace(u"\\", u"\\\\");
    CString strInstaller;
    strInstaller.Format(u"%s\\\\Zevedad\\\\%s", strWorkPath.GetString(), strFileName.GetString());
    // Missing, read-only or in use: no pending update.
    std::FILE* file = _wfopen(strInstaller, u"r+b");
    if (file == nullptr)
        return FALSE;
    std::fclose(file);
    const CString strIni = strWorkPath + u"\\\\upgrade\\\\upgrade.ini";
    if (GetPrivateProfileInt(u"Options", u"install", 0, strIni) == 1) {
        DeleteFile(strInstaller);
        return FALSE;
    }
    return TRUE;
}

UINT CMVMainDlg::UnreadMessageThread(LPVOID pParam)
{
    auto* pDlg = static_cast<CMVMainDlg*>(pParam);
    if (pDlg != nullptr)
        pDlg->LoadUnreadMessageCount(pDlg->m_strForumUserName);
    return 0;
}

void CMVMainDlg::LoadUnreadMessageCount(CString strUserName)
{
    int expected = 0;
    if (!m_bUnreadBusy.compare_exchange_strong(expected, 1))
        return;
    try {
        CString strLastLogin;
        const CString strNick = GetOnlineUserInfo(strUserName, strLastLogin);
        if (!strNick.IsEmpty())
            strUserName = strNick;
        const CString strAddress = host::ReadServiceAddress(u"ForumUnreadAddress");
        CString strReply;
        if (!strAddress.IsEmpty()) {
            CVantorWTS wts;
            const CString strUrl =
                strAddress + (strAddress.Find(u'?') >= 0 ? u"&user=" : u"?user=") + wts.URLEncode(strUserName);
            strReply = wts.HttpPostAndRespone(strUrl, 0);
        }
        if (strReply.IsEmpty() || strReply == u"Error") {
            CString strLine;
            strLine.Format(u"LoadMsgCount 返回值：%s", strReply.GetString());
            CSuperLog::WriteLog(strLine, enLogError);
        } else {
            const int count = JsonInt(JsonMember(CUtils::ParseJsonData(strReply), "qty"));
            // The window's own thread sets the button; a worker never touches it.
            if (GetSafeHwnd() != nullptr)
                PostMessage(WM_UNREAD_COUNT, static_cast<WPARAM>(count < 0 ? 0 : count), 0);
        }
    } catch (...) {
        CSuperLog::WriteLog(u"线程加载我的未读消息数发生异常！", enLogError);
    }
    m_bUnreadBusy = 0;
}

LRESULT CMVMainDlg::OnUnreadCount(WPARAM wParam, LPARAM /*lParam*/)
{
    const int count = static_cast<int>(wParam);
    CWnd* pButton = GetDlgItem(IDC_UNREAD);
    if (count < 1) {
        m_strUnreadCount.Empty();
        if (pButton != nullptr) {
            pButton->SetWindowText(CString());
            pButton->ShowWindow(SW_HIDE);
        }
        return 0;
    }
    m_strUnreadCount.Format(u"(%d)", count);
    if (pButton != nullptr) {
        pButton->SetWindowText(m_strUnreadCount);
        pButton->ShowWindow(SW_SHOW);
    }
    LayoutControls();
    return 0;
}

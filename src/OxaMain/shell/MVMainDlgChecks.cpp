// Small checks of the main window: the saved online accounts, the stock
// warnings, whether memos exist, the store summary SMS and the offline flag.
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ProtectedText.h"
#include "client/ReplyHelpers.h"
#include "host/CloudAccount.h"
#include "shell/OnlineNotices.h"

#include <Widgetry/MessageBox.h>
#include <platform/LastError.h>
#include <platform/SuperLog.h>

#include <climits>

namespace {

// The entries of "OnlineUser"; a trailing ";" makes no empty entry.
CStringArray SavedAccountEntries(const CString& strValue)
{
    CStringArray entries;
    int start = 0;
    while (start <= strValue.GetLength()) {
        int end = strValue.Find(u';', start);
        if (end < 0)
            end = strValue.GetLength();
        if (end > start)
            entries.Add(strValue.Mid(start, end - start));
        start = end + 1;
    }
    return entries;
}

} // namespace

BOOL CMVMainDlg::HasCloudAccount()
{
    return host::HasCloudAccount() ? TRUE : FALSE;
}

void CMVMainDlg::LoadOnlineAccount(CString& strAccount, CString& strPassword, int nFlag)
{
    try {
        CMVGetJsonData data;
        if (nFlag == 0) {
            if (m_strNimbrookAccount.IsEmpty())
                return;
            CString strValue;
            if (data.AccessKeyValue(0, m_strNimbrookAccount, CString(), u"保存邻桥账号", strValue) &&
                !strValue.IsEmpty()) {
                strAccount = m_strNimbrookAccount;
                strPassword = m_strNimbrookPassword;
            }
            return;
        }
        if (!HasCloudAccount())
            return;
        CString strValue;
        if (!data.AccessKeyValue(0, u"OnlineUser", CString(), u"保存云平台账号", strValue) || strValue.IsEmpty())
            return;
        const CStringArray entries = SavedAccountEntries(strValue);
        if (entries.IsEmpty())
            return;
        CString strAdmin;
        data.GetAdminUserName(strAdmin);
        CString strEntry = entries.GetAt(entries.GetSize() - 1);
        if (!strAdmin.IsEmpty()) {
            for (int i = 0; i < static_cast<int>(entries.GetSize()); ++i) {
                if (entries.GetAt(i).Find(strAdmin) >= 0) {
                    strEntry = entries.GetAt(i);
                    break;
                }
            }
        }
        const int firstBar = strEntry.Find(u'|');
        const CString strName = firstBar < 0 ? strEntry : strEntry.Left(firstBar);
        CString strSaved;
        const int secondBar = firstBar < 0 ? -1 : strEntry.Find(u'|', firstBar + 1);
        if (secondBar > firstBar)
            strSaved = strEntry.Mid(firstBar + 1, secondBar - firstBar - 1);
        if (strName.IsEmpty())
            return;
        strAccount = strName;
        // Only the protected form is a password; anything else (clear text, Base64) is none.
        strPassword = protected_text::Unprotect(strSaved);
    } catch (...) {
    }
}

int CMVMainDlg::LoadStockWarnings()
{
    // The service counts the products out of their bounds: only the number crosses.
    CMVGetJsonData data;
    Json::Value reply;
    if (!data.CountStockAlarms(reply))
        return -1;
    const Json::Value& count = JsonMember(reply, "cnt");
    if (count.isIntegral() && count.asInt64() >= 0 && count.asInt64() <= INT_MAX) {
        m_nStockWarningCount = static_cast<int>(count.asInt64());
        return m_nStockWarningCount;
    }
    CString strText;
    strText.Format(u"获取库存预警信息Json错误!\r\n%d", static_cast<int>(GetLastError()));
    ShowMessageBox(u"库存预警信息", strText, 48, 0);
    CSuperLog::WriteLog(strText, enLogDebug);
    return 1;
}

BOOL CMVMainDlg::HasMemos()
{
    try {
        CMVGetJsonData data;
        Json::Value reply;
        if (!data.SelectSql(u"select count(*) as rowcount from x_ActiveNotes", reply))
            return FALSE;
        const Json::Value& rows = ReplyRows(reply);
        if (rows.empty())
            return TRUE;
        const int at = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), u"rowcount");
        return JsonInt(RowCell(rows[0], at)) != 0;
    } catch (...) {
    }
    return FALSE;
}

void CMVMainDlg::SendStoreSummarySms()
{
    CString strOut;
    if (!QueryServiceStatus(notices::ServiceImsi(), u"1", strOut))
        return;
    // The owner's mobile and the day's summary live on the older-layout
    // connection, which no step of the program opens: its option reads as
    // empty, so the summary is never sent from here.
}

void CMVMainDlg::ClearIeOfflineFlag()
{
    ClearOfflineMode();
}

UINT CMVMainDlg::EmptyTimerWorker(LPVOID)
{
    return 0;
}

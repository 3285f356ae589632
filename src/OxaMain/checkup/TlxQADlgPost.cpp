// CTlxQADlg: the post: the saved online account (or a sign-in first), the author's
// nick name, the thread and the forum's answer.
#include "checkup/TlxQADlg.h"

#include "cloud/ForumPortal.h"
#include "cloud/UserRegDlg.h"
#include "host/CloudAccount.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

void CTlxQADlg::PostQuestion()
{
    // Every early return enables m_btnPost again and leaves the typed title and content in place,
    // so the user can try once more.
    try {
        if (g_pMainDlg == nullptr) {
            m_btnPost.EnableWindow(TRUE);
            return;
        }
        if (!host::HasCloudAccount()) {
            CUserRegDlg account(nullptr);
            account.DoModal();
            // The outcome is read from m_bSucceeded, not from what DoModal answers; a sign-in that
            // was given up ends the post here.
            if (account.m_bSucceeded == 0) {
                m_btnPost.EnableWindow(TRUE);
                return;
            }
            OpenUrlBySingleSignOn(account.m_strAccount, account.m_strPassword, CString());
            ShowMessageBoxA(u"", u"正在登陆系统,请稍候....", 10000);
        }
        // Read after the sign-in branch, so a saved account and a fresh sign-in go on from the
        // same two values of the main window.
        const CString strAccount = g_pMainDlg->m_strCloudAccount;
        const CString strPassword = g_pMainDlg->m_strCloudPassword;
        if (strAccount.IsEmpty() && strPassword.IsEmpty()) {
            m_btnPost.EnableWindow(TRUE);
            return;
        }
        CString strLastLogin;
        const CString strNick = QueryPortalUserNick(strAccount, strLastLogin);
        // A user without a nick name, for whom the query gives an empty text, posts under the
        // account name.
        const CString strAuthor = strNick.IsEmpty() ? strAccount : strNick;
        CString strTitle;
        CString strContent;
        m_edtTitle.GetWindowText(strTitle);
        m_edtContent.GetWindowText(strContent);
        const forum::ForumPostReply reply =
            forum::ReadForumPostReply(PostForumThread(strAuthor, strPassword, strTitle, strContent, PlatformTag()));
        if (!reply.Succeeded()) {
            reply.ShowFailure();
            m_btnPost.EnableWindow(TRUE);
            return;
        }
        // Address and flag are set before the view changes, so both are already valid when the
        // confirmation appears.
        m_strThread = reply.strUrl;
        m_bPosted = TRUE;
        ShowConfirmationView();
        Invalidate();
        // Emptied only once the forum has accepted the thread; a refused question stays typed.
        m_edtContent.SetWindowText(CString());
        m_edtTitle.SetWindowText(CString());
        m_edtTitle.SetFocus();
    } catch (...) {
        ShowMessageBox(u"", u"网络服务系统出错！", 0, 0, nullptr);
        m_btnPost.EnableWindow(TRUE);
    }
}

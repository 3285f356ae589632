// CUserLoginDlg: the operator dialogs it opens, the lost password, help and tooltip links.
#include "shell/UserLoginDlg.h"

#include "cloud/LostPassWordDlg.h"
#include "settings/ModifyPswDlg.h"
#include "settings/ModifyUserNameDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/UserLoginDlgSupport.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>
#include <platform/Profile.h>

namespace {

// Without a main window the use simply goes uncounted, so callers need not test the pointer.
void CountUse(const char16_t* function)
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->AddOperateInfo(function);
}

} // namespace

void CUserLoginDlg::OnLostPassword()
{
    CountUse(u"303");
    if (ChosenName().IsEmpty()) {
        ShowMessageBox(u"提示信息", u"请选择用户名", 64, 0, this);
        return;
    }
    CLostPassWordDlg dialog(this);
    dialog.m_strUserName = ChosenName();
    dialog.DoModal();
}

// Does nothing without a chosen operator. The sign-in window is hidden while the modal dialog runs
// and is shown again at the end.
void CUserLoginDlg::OnChangePassword()
{
    const CString name = ChosenName();
    if (name.IsEmpty())
        return;
    ShowWindow(SW_HIDE);
    CountUse(u"302");
    CModifyPswDlg dialog(this, 1);
    dialog.m_strUserName = name;
    dialog.DoModal();
    // The remembered entries may hold the old password. Once they are emptied, OnSelchangeUser
    // finds no match, leaves the password field alone and just refreshes the selected index and
    // the lost-password button.
    m_arrRemembered.RemoveAll();
    OnSelchangeUser();
    if (!dialog.m_strNewPassword.IsEmpty())
        m_edtPassword.SetWindowText(dialog.m_strNewPassword);
    ShowWindow(SW_SHOW);
}

void CUserLoginDlg::OnRename()
{
    CountUse(u"301");
    ShowWindow(SW_HIDE);
    CModifyUserNameDlg dialog(this);
    dialog.m_strName = ChosenName();
    if (dialog.DoModal() == IDOK) {
        // A drop-down list shows only its entries: the new name becomes the one entry.
        m_cmbUser.ResetContent();
        m_cmbUser.InsertString(0, dialog.m_strName);
        // ChosenName reads the selection, so the new entry must be selected before anything asks
        // for the name.
        m_cmbUser.SetCurSel(0);
    }
    m_arrRemembered.RemoveAll();
    OnSelchangeUser();
    ShowWindow(SW_SHOW);
    // A start of -1 removes the selection in the edit field.
    m_edtPassword.SetSel(-1, 0);
}

void CUserLoginDlg::OnRemember()
{
    m_chkRemember.SkinDataUpDate();
}

BOOL CUserLoginDlg::OnHelpInfo(HELPINFO*)
{
    // One element more than the length passed below, and zeroed, so the text is terminated.
    char16_t page[512] = {};
    GetPrivateProfileString(u"OnlineServices", u"HelpPage", u"", page, 511, login::SystemSettingsFile());
    if (page[0] != 0)
        CVantorWTS().OpenUrl(page);
    return TRUE;
}

LRESULT CUserLoginDlg::OnTipLink(WPARAM wParam, LPARAM)
{
    // The message carries the link's text as a pointer in wParam; a null pointer is replaced by an
    // empty text before formatting.
    const char16_t* link = reinterpret_cast<const char16_t*>(wParam);
    CString text;
    text.Format(u"您选择了：%s %s", link != nullptr ? link : u"", login::kProductName);
    ShowMessageBox(u"", text, 32, 4, this);
    return TRUE;
}

// Renames an operator. The opener sets m_strName and runs it modally; IDOK
// means renamed, and m_strName then holds the new name, m_strOldName the old one.
// While nobody is signed in (opened from the login) the operator's password is asked too.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CModifyUserNameDlg : public CDialog {
public:
    enum { IDD = 229 };
    static constexpr int IDC_PROMPT = 1369;
    static constexpr int IDC_NEW_NAME = 1366;
    static constexpr int IDC_PASSWORD_PROMPT = 1370;
    static constexpr int IDC_PASSWORD = 1367;
    static constexpr int IDC_OLD_NAME = 1491;

    explicit CModifyUserNameDlg(CWnd* pParent = nullptr);

    CString m_strName;
    CString m_strOldName;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;  // the save

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSave();
    DECLARE_MESSAGE_MAP()

    CMyStatic m_lblPrompt;
    CSkinEdit m_edtNewName;
    CMyStatic m_lblPasswordPrompt;
    CSkinEdit m_edtPassword;
    CEdit m_edtOldName;
    CSkinButton m_btnSave;
    CSkinButton m_btnCancel;
    CPPToolTip m_tip;
};

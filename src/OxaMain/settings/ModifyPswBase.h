// What the change-password dialog and the settings centre's password page share:
// the same controls, opening and save. Mode 1 is the dialog of its own (title,
// frame, 保存 and 取消); any other mode has the page's picture button only.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CModifyPswBase : public CDialog {
public:
    static constexpr int IDC_NAME_LABEL = 1390;
    static constexpr int IDC_NAME = 1394;
    static constexpr int IDC_OLD_LABEL = 1391;
    static constexpr int IDC_OLD_PASSWORD = 1293;
    static constexpr int IDC_NEW_LABEL = 1392;
    static constexpr int IDC_HINT = 1393;
    static constexpr int IDC_NEW_PASSWORD = 1294;
    static constexpr int IDC_CONFIRM_LABEL = 1395;
    static constexpr int IDC_CONFIRM_PASSWORD = 1295;

    CModifyPswBase(UINT nIDTemplate, CWnd* pParent, int nMode);

    CString m_strUserName;     // empty: the session's operator
    int m_nMode = 1;
    CString m_strNewPassword;  // after a save, for the opener

    // Shows another operator's name (the settings centre, when it shows the page again).
    void SetOperatorName(const CString& strName);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;  // the save
    // The save; TRUE when the password was changed.
    BOOL OnSave();

    // The one table both classes register, with the style of each.
    static platform::DialogTemplate BuildTemplate(DWORD style);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

    CMyStatic m_lblName;
    CEdit m_edtName;
    CMyStatic m_lblOld;
    CSkinEdit m_edtOld;
    CMyStatic m_lblNew;
    CMyStatic m_lblHint;
    CSkinEdit m_edtNew;
    CMyStatic m_lblConfirm;
    CSkinEdit m_edtConfirm;
    CSkinButton m_btnSave;
    CSkinButton m_btnCancel;
    CPPToolTip m_tip;
};

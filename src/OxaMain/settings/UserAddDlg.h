// Adds an operator (without a password) to the local data service; the opener
// sets the title and runs it modally. IDOK means the operator was added.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CUserAddDlg : public CDialog {
public:
    enum { IDD = 240 };
    static constexpr int IDC_NAME_LABEL = 1360;
    static constexpr int IDC_REQUIRED_MARK = 1361;
    static constexpr int IDC_NAME = 1362;

    explicit CUserAddDlg(CWnd* pParent = nullptr);

    CString m_strTitle;  // for example "用户新增"
    CString m_strName;   // shown at the start; after IDOK the name that was added

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;  // the confirmation

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnConfirm();
    DECLARE_MESSAGE_MAP()

    CMyStatic m_lblName;
    CMyStatic m_lblRequired;
    CSkinEdit m_edtName;
    CSkinButton m_btnOK;
    CSkinButton m_btnCancel;
    CPPToolTip m_tip;
};

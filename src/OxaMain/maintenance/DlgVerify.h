// CDlgVerify: the migration's identity check (dialog 399): the cloud account's or a local administrator's password.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

class CDlgVerify : public CDialog {
public:
    enum { IDD = 399 };
    static constexpr int IDC_NETID_LABEL = 2736;
    static constexpr int IDC_NETID = 2737;
    static constexpr int IDC_ACCOUNT_LABEL = 2735;
    static constexpr int IDC_ACCOUNT = 1292;
    static constexpr int IDC_PASSWORD_LABEL = 2734;
    static constexpr int IDC_PASSWORD = 2727;
    static constexpr int IDC_CLOSE = 1194;

    explicit CDlgVerify(CWnd* pParent = nullptr);
    ~CDlgVerify() override;

    // Before DoModal: the shop's net id, and 1 for the cloud-account check, 0 for a local administrator.
    void SetServerId(const CString& strServerId) { m_strServerId = strServerId; }
    void SetCloudMode(int nMode) { m_nMode = nMode; }

    int m_nMode = 0;
    CString m_strServerId;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;  // the login
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnLogin();
    void OnCloseButton();
    bool CheckCloudAccount(const CString& strNetId, const CString& strAccount, const CString& strPassword);
    bool CheckAdministrator(const CString& strAccount, const CString& strPassword);
    CString CloudAccountOfShop() const;
    DECLARE_MESSAGE_MAP()

    CSkinEdit m_edtNetId;
    CSkinEdit m_edtAccount;
    CSkinEdit m_edtPassword;
    CSkinBtn m_btnLogin;
    CSkinBtn m_btnClose;
    CPPToolTip m_tip;
};

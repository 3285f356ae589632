// CDlgVerify: the migration's identity check (dialog 399): the cloud account's or a local administrator's password.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class CDlgVerify : public CDialog {
public:
    enum { IDD = 399 };

    explicit CDlgVerify(CWnd* pParent = nullptr);
    ~CDlgVerify() override;

    // Before DoModal: the shop's net id, and 1 for the cloud-account check, 0 for a local administrator.
    void SetServerId(const CString& strServerId) { m_strServerId = strServerId; }
    void SetCloudMode(int nMode) { m_nMode = nMode; }

    int m_nMode = 0;
    CString m_strServerId;
};

// CDlgBindTlx: signing in to, or registering, a sister-product account and binding the shop to it (dialog 400).
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class CDlgBindTlx : public CDialog {
public:
    enum { IDD = 400 };

    explicit CDlgBindTlx(CWnd* pParent = nullptr);
    ~CDlgBindTlx() override;

    // Before DoModal: the shop's net id.
    void SetServerId(const CString& strServerId) { m_strServerId = strServerId; }
    // After DoModal answered IDOK: the signed-in account's token.
    CString GetToken() const { return m_strToken; }

    CString m_strServerId;
    CString m_strToken;
};

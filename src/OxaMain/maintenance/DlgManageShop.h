// CDlgManageShop: the shops of the bound account before the migration (dialog 402).
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class CDlgManageShop : public CDialog {
public:
    enum { IDD = 402 };

    explicit CDlgManageShop(CWnd* pParent = nullptr);
    ~CDlgManageShop() override;

    // Before DoModal: the shop's net id.
    void SetServerId(const CString& strServerId) { m_strServerId = strServerId; }

    CString m_strServerId;
};

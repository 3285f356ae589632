// CDlgExVip: the notice of a finished migration (dialog 401, "信息提示"): what
// moved, the VIP expiry when the VIP time moved, and where the sister product
// is downloaded. Only its IDOK "确定" closes it.
#pragma once

#include "maintenance/MigrationRules.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <platform/afxwin.h>

class CDlgExVip : public CDialog {
public:
    enum { IDD = 401 };
    static constexpr int kLineIds[] = {2730, 2731, 2732, 2733, 2739, 2740};

    explicit CDlgExVip(CWnd* pParent = nullptr);
    ~CDlgExVip() override;

    // Before DoModal.
    void SetResult(bool bTransferVip, const CString& strExpiredDate);
    // [OnlineServices] SisterProductDownloadPage, or empty.
    static CString DownloadAddress();

    CMyStatic m_lines[6];
    CSkinBtn m_btnOk;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    DECLARE_MESSAGE_MAP()

private:
    migration::MigrationResult m_result;
};

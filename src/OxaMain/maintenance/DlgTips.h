// CDlgTips: the prompt before the migration wizard (dialog 403, "迁移提示"):
// IDOK "立即迁移" goes on, 1193 "取消" and the frame's close button cancel.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <platform/afxwin.h>

class CDlgTips : public CDialog {
public:
    enum { IDD = 403 };
    static constexpr int IDC_CANCEL_BUTTON = 1193;
    static constexpr int IDC_TEXT = 1793;

    explicit CDlgTips(CWnd* pParent = nullptr);
    ~CDlgTips() override;

    CMyStatic m_stcText;
    CSkinBtn m_btnOk;
    CSkinBtn m_btnCancel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnCancelButton();
    DECLARE_MESSAGE_MAP()
};

// CStoreMgr: the shop secretary (dialog 333), a small skinned popup that asks
// for the owner's mobile and has the main window send today's shop summary by
// SMS. The number typed is not stored: the summary goes to the number the
// older database holds.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <functional>

class CStoreMgr : public CDialog {
public:
    enum { IDD = 333 };
    static constexpr int IDC_HEADLINE = 2537;
    static constexpr int IDC_LABEL = 1825;
    static constexpr int IDC_MOBILE = 2538;
    static constexpr int IDC_NOTE1 = 2543;
    static constexpr int IDC_NOTE2 = 2544;
    static constexpr int IDC_CLOSE = 1194;
    static constexpr int IDC_MINIMIZE = 1192;
    static constexpr UINT WM_SKIN_PAINT_TEXT = 10068;

    // The main window's summary send; the shell installs it.
    using SummarySender = std::function<void()>;
    static void SetSummarySender(SummarySender sender);

    // The dispatcher's opening: on the stack, without a parent, modal.
    static void Open();

    explicit CStoreMgr(CWnd* pParent = nullptr);
    ~CStoreMgr() override;

    void LayoutControls();
    void ShowTip(const CString& strText, CWnd* pWnd);
    CPPToolTip& Tooltip() { return m_tooltip; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnCloseButton();
    afx_msg void OnMinimizeButton();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSkinPaintText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The summary itself; a test counts it instead.
    virtual void SendSummary();

private:
    CSkinBtn m_btnHeadline;
    CMyStatic m_lblMobile;
    CNumberEdit m_editMobile;
    CMyStatic m_lblNote1;
    CMyStatic m_lblNote2;
    CSkinButton m_btnOk;
    CSkinBtn m_btnClose;
    CSkinBtn m_btnMinimize;
    CPPToolTip m_tooltip;
};

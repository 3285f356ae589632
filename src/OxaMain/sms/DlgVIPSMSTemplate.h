// CDlgVIPSMSTemplate: the popup (dialog 366) in which the owner writes the text
// of a member SMS template and submits it to the maker's web order API for
// review. Nothing opens it; its opener would set the template type. The
// request runs on a worker while the submit button is disabled.
#pragma once

#include "framework/DialogWorker.h"
#include "framework/PopupSupport.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

namespace viptemplate {

inline constexpr int kTextLimit = 300;
inline constexpr int kMaxBodyBytes = 8192;

// "templateContent=%s&templateType=%d", the text UTF-8 and URL-encoded.
CString SubmitBody(const CString& strText, int nType);
// The body's bytes in the local code page fit the request.
bool BodyFits(const CString& strBody);
// "<PrintOrderService>/tlx/sc/ajax_addTemplateContent?", empty while the base is not set.
CString SubmitAddress();

} // namespace viptemplate

class CDlgVIPSMSTemplate : public CDialog {
  public:
    enum { IDD = 366 };
    enum { IDC_CAPTION = 1020, IDC_TEXT = 2633, IDC_SUBMIT = 1787, IDC_CLOSE = 1194 };
    static constexpr UINT WM_SUBMIT_DONE = WM_USER + 1110;
    static constexpr UINT WM_TIP_LINK = 1005;

    explicit CDlgVIPSMSTemplate(CWnd* pParent = nullptr);
    ~CDlgVIPSMSTemplate() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nTemplateType = 0;
    bool IsSubmitting() const { return m_bSubmitting; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    // Ends a modal run; a window made modeless goes.
    void OnCancel() override;
    afx_msg void OnSubmit();
    afx_msg void OnCloseBox();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSubmitDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CMyStatic m_lblCaption;
    CSkinEdit m_edtText;
    CSkinBtn m_btnSubmit;
    CSkinBtn m_btnClose;
    CPPToolTip m_tip;
    popups::PopupFrame m_frame;
    HBITMAP m_hLogo = nullptr;
    HBITMAP m_hBackground = nullptr;
    HBITMAP m_hTopBand = nullptr;
    HBITMAP m_hBar = nullptr;
    bool m_bSubmitting = false;
    bool m_bModal = false;
    CSize m_szRegion;
    struct Reply {
        bool bSent = false;
        CString strReply;
    };
    CDialogWorker<Reply> m_worker;
};

// CDlgAdvancePrintMode33: the review page of the print-template service
// (dialog 112): the order number, its state in words, the staff's remark and,
// once the price is fixed, the amount; it asks the frame to follow the state
// every minute while the order is followed, opens a QQ chat with the service
// and lets the owner close the order, or start over after a rejection.
#pragma once

#include "appcentre/printmode/PrintModePage.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

class CDlgAdvancePrintMode33 : public printmode::CPrintModePage {
  public:
    enum { IDD = 112 };
    static constexpr int IDC_QQ = 2306;
    static constexpr int IDC_HISTORY = 2741;
    static constexpr int IDC_STOP = 1890;
    static constexpr UINT kRefreshTimer = 10;
    static constexpr UINT kRefreshTimerMs = 60000;

    explicit CDlgAdvancePrintMode33(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

    afx_msg void OnQQService();
    afx_msg void OnHistory();
    afx_msg void OnStopRequest();
    // The state's rules for 1890: "重新申请" after a rejection, disabled in state 3.
    void ApplyButtonRules();

    CFont m_fontCaption;
    CFont m_fontNote;
    CSkinBtn m_btnQq;
    CSkinButton m_btnHistory;
    CSkinButton m_btnStop;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The chat link handed to the shell; a test may take it over. Its answer as ShellExecute's.
    virtual INT_PTR OpenChat(const CString& strLink);

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void DrawPage(CDC& dc, const CRect& client) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    void ClosedOrder();
};

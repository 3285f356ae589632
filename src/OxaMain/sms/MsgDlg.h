// CMsgDlg: the member SMS panel (dialog 369), a child of member care. The
// operator picks an approved template, may add a signature and a copy to the
// owner; "发送" prepares the text and the channel and posts 2056 to the host,
// which sends. The remaining count is read on a worker and shown before "条".
//
// Split: MsgDlg.cpp the window, its channels, the picker and the send;
// MsgDlgPaint.cpp the layout and the painting. Rules in MsgPanelRules.h.
#pragma once

#include "framework/DialogWorker.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <memory>

class CCompSelectDlg;
class CSetMobMsg;

class CMsgDlg : public CDialog {
  public:
    enum { IDD = 369 };
    enum {
        IDC_DEDICATED = 1544,
        IDC_ORDINARY = 1545,
        IDC_PRICE = 2658,
        IDC_BALANCE_LABEL = 1193,
        IDC_COUNT = 1194,
        IDC_TEMPLATES = 1196,
        IDC_CUSTOM_TEMPLATE = 1197,
        IDC_COPY_TO_OWNER = 2660,
        IDC_SIGNATURE_LABEL = 1198,
        IDC_SIGNATURE = 2659,
        IDC_SEND = 1787,
    };
    static constexpr UINT WM_TEMPLATE_PICKED = 2327; // wParam the title, lParam the text
    static constexpr UINT WM_SEND_SMS = WM_USER + 1032;       // to the host: 1, 1 dedicated; 0, 0 ordinary
    static constexpr UINT WM_SWITCH_SCREEN = WM_USER + 1031;  // to the host: wParam 1 the template orders
    static constexpr UINT WM_COUNT_DONE = WM_USER + 1369;
    static constexpr UINT_PTR kBalanceTimer = 1;
    static constexpr int kTextTop = 136; // the text area's top

    explicit CMsgDlg(CWnd* pParent = nullptr);
    ~CMsgDlg() override;

    // Read and written by the host.
    int m_nCallerMode = -1;       // 0 birthdays, 1 silent members, -1 all members
    CString m_strMessage;         // built by "发送"
    int m_nChannel = 1;           // 1 dedicated, 0 ordinary: set by "发送"
    int m_nCopyToOwner = 0;       // 1 when "同时发给我自己" was ticked at the press
    int m_bSent = 0;              // set by the host after a dedicated send went out
    CString m_strInitialSignature;

    CString TemplateText() const { return m_strTemplate; }
    // The remaining count read again (a worker) and shown in the count field.
    void ShowSmsBalance();
    bool CountPending() const { return m_bCounting; }
    // The host switches "发送" off while its send runs.
    void EnableSend(BOOL bEnable);
    // The picked template's text (message 2327 without the picker).
    void TakeTemplate(const CString& strText);

    // Lines as wide as the font's widest character allows, the last one that
    // fits cut with an ellipsis; nothing for an empty text.
    void DrawWrappedText(CDC* pDC, const CString& strText, const CRect& rect);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnDedicated();
    afx_msg void OnOrdinary();
    afx_msg void OnTemplates();
    afx_msg void OnCustomTemplate();
    afx_msg void OnCopyToOwner();
    afx_msg void OnSend();
    afx_msg LRESULT OnTemplatePicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCountDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void SelectChannel(int nChannel);
    void LayoutControls(int cx, int cy);
    // The bands of the panel that show the text and the hint.
    void RedrawTextArea();

    CButton m_rdoDedicated;
    CButton m_rdoOrdinary;
    CSkinBtn m_btnPrice;
    CSkinBtn m_btnBalanceLabel;
    CSkinBtn m_btnCount;
    CSkinBtn m_btnTemplates;
    CSkinBtn m_btnCustomTemplate;
    CGrapChexBox m_chkCopyToOwner;
    CSkinBtn m_btnSignatureLabel;
    CSkinEdit m_edtSignature;
    CSkinBtn m_btnSend;
    CPPToolTip m_tip;
    CCompSelectDlg* m_pPicker = nullptr;
    HBITMAP m_hBackground = nullptr;

    CString m_strTemplate;
    int m_nShownChannel = 1;
    bool m_bCounting = false;
    // The reminder page whose count text is read, for the time of the read.
    std::unique_ptr<CSetMobMsg> m_pCountSource;
    CDialogWorker<CString> m_countWorker;
};

// CDlgProcess: the migration's modal progress window (dialog 404, "迁移"). The
// worker hands it a status text and sends it positions; it closes itself at
// 100 with OK, or when the worker asks, with cancel. Neither its close button
// nor Esc ends it.
#pragma once

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/mfc/ProgressCtrl.h>

#include <functional>
#include <mutex>
#include <vector>

class CDlgProcess : public CDialog {
public:
    enum { IDD = 404 };
    static constexpr int IDC_PROGRESS = 2678;
    static constexpr int IDC_STATUS = 1539;
    // wParam the position: 0 or 100 ends the window with OK.
    static constexpr UINT WM_SET_PROGRESS = 1536;
    // wParam the result the window ends with (the worker's close after a failure).
    static constexpr UINT WM_CLOSE_PROCESS = 1537;
    static constexpr UINT_PTR kStatusTimer = 2018;

    explicit CDlgProcess(CWnd* pParent = nullptr);
    ~CDlgProcess() override;

    // Any thread: the text the window shows at its next refresh.
    void SetStatusText(const CString& strText);
    // Before a transfer: no text, no history.
    void ResetStatus();
    CString StatusText() const;
    // Every status text handed over since the window came up, in order.
    std::vector<CString> StatusHistory() const;
    // Run once the window is up (the transfer starts its worker then).
    std::function<void()> m_onShown;
    // The positions set on the bar since the window came up, in order (window's thread).
    const std::vector<int>& Positions() const { return m_positions; }

    CProgressCtrl m_progress;
    CMyStatic m_stcStatus;
    CSkinBtn m_btnOk;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    void OnOK() override {}

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnSetProgress(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCloseProcess(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    mutable std::mutex m_textLock;
    CString m_strStatus;
    std::vector<CString> m_statusHistory;
    std::vector<int> m_positions;
};

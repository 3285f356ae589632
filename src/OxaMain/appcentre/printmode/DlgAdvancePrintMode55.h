// CDlgAdvancePrintMode55: the order history of the print-template service
// (dialog 114): the account's completed template orders as the web order API
// lists them, each with "立即使用", which installs that order's templates again.
// The list is asked for on a worker; the sign-in it may need is asked for on
// the window's thread before the worker starts.
#pragma once

#include "appcentre/printmode/PrintModePage.h"
#include "appcentre/printmode/PrintModeRules.h"
#include "framework/DialogWorker.h"

#include <Widgetry/SkinButton.h>

#include <vector>

class CDlgAdvancePrintMode55 : public printmode::CPrintModePage {
  public:
    enum { IDD = 114 };
    static constexpr int IDC_GRID = 1563;
    static constexpr int IDC_REFRESH = 2740;
    static constexpr int IDC_BACK = 2746;
    static constexpr UINT kGridClick = 1290;
    // The worker has its answer (posted).
    static constexpr UINT WM_HISTORY_DONE = WM_USER + 114;
    static constexpr UINT kStatusTimer = 10;
    static constexpr UINT kFirstLoadTimer = 20;
    static constexpr int kColumns = 7;
    static constexpr int kColButton = 6;

    explicit CDlgAdvancePrintMode55(CWnd* pParent = nullptr);
    ~CDlgAdvancePrintMode55() override;
    BOOL OnInitDialog() override;

    void InitGrid();
    // Asks for the list (after the sign-in, when none is there).
    void LoadHistory();
    void FillHistory(const std::vector<printmode::HistoryRow>& rows);
    // The history of the order number; the record of the wizard is not touched.
    void InstallOrderTemplates(const CString& strOrderCode);

    afx_msg void OnRefresh();
    afx_msg void OnBack();
    afx_msg LRESULT OnListMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);

    HWND m_hGrid = nullptr;
    CString m_strStatus;
    int m_bStatusShown = 0;
    CSkinButton m_btnRefresh;
    CSkinButton m_btnBack;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    void DrawPage(CDC& dc, const CRect& client) override;
    afx_msg void OnDestroy();
    afx_msg LRESULT OnHistoryDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    struct Answer {
        int nResult = 1; // -1 failed, 2 done, 1 no usable list
        std::vector<printmode::HistoryRow> rows;
    };
    CDialogWorker<Answer> m_worker;
    bool m_bLoading = false;
    void LayoutGrid();
};

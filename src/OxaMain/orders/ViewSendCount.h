// CViewSendCount: the pop-up that shows how far one sale order has been
// delivered (dialog 338): the sales bills made from it under a totals row. It
// drops under the order list's selected row, hides when it loses the focus and
// opens a listed bill on the sales bill page on a double click or Enter.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

class CViewSendCount : public CDialog {
  public:
    enum { IDD = 338 };

    static constexpr int IDC_GRID = 2118;
    static constexpr int IDC_TITLE = 2521;
    static constexpr int IDC_CLOSE = 1192;
    static constexpr int IDC_SCROLL_UP = 2194;
    static constexpr int IDC_SCROLL_BAR = 1530;
    static constexpr int IDC_SCROLL_DOWN = 1587;

    static constexpr UINT WM_GRID_ACTIVATE = 1281; // a double click on a cell
    static constexpr UINT WM_GRID_SELECT = 1290;   // a click on a cell
    static constexpr UINT_PTR kHideTimer = 1;
    static constexpr UINT kHideTimerMs = 500;

    // Columns of the grid; row 1 holds the totals, the bills start at row 2.
    enum Column { COL_ROW = 0, COL_DATE, COL_CODE, COL_DELIVERED, COL_RECEIVED, COL_REMARK, COL_ID, COL_COUNT };
    static constexpr long kTotalsRow = 1;
    static constexpr long kFirstBillRow = 2;
    static constexpr long kStartRows = 5;
    static constexpr int kWidth = 556;
    static constexpr int kHeight = 177;

    explicit CViewSendCount(CWnd* pParent = nullptr);
    ~CViewSendCount() override;

    // Loads the order's execution and shows the view under the caller grid's active row.
    void ShowForOrder(HWND hCallerGrid);
    // The rows of "sorder.ex" for m_nOrderId into the grid with their totals.
    void LoadExecution();
    void HighlightActiveRow();
    // 1 when the active row's bill was handed to the sales bill page, 0 otherwise.
    int OpenSelectedBill();
    void InitGrid();
    HWND Grid() const;

    // Where the view's top-left corner goes for the caller grid's window
    // rectangle and the rectangle of its active row's cell (relative to the grid).
    static CPoint PlaceFor(const CRect& grid, const CRect& cell);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- state ----
    int m_nOrderId = 0;
    CString m_strOrderCode;
    long m_nHighlightRow = kFirstBillRow;
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    HBITMAP m_hBackground = nullptr;
    double m_dDeliveredSum = 0;
    double m_dReceivedSum = 0;

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CSkinButton m_btnClose;
    CSkinBtn m_btnScrollUp;
    CSkinBtn m_btnScrollBar;
    CSkinBtn m_btnScrollDown;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnCloseButton();
    afx_msg LRESULT OnGridActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void SetUpRows(long nFirst, long nLast);
    void HideView();
    bool FocusInView() const;
    bool GridFocused(HWND hTarget) const;
    void MoveActiveRow(bool bDown);
};

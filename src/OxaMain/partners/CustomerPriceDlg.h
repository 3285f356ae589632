// CCustomerPriceDlg: the price list page of the wholesale price screen
// (dialog 204): the stored special prices with a "删除" and a "修改" link on
// each row.
#pragma once

#include <Widgetry/SkinBtn.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/mfc/Dialog.h>

// Declares a child page that lists stored prices and reports to its parent by message. The owner
// calls LoadPrices with a filter, then sets the active cell and calls HighlightActiveRow. Clicks
// and links come in through the message map and end in a delete with a reload, or in WM_SHOW_PAGE
// sent to the parent with the price as text.
class CCustomerPriceDlg : public CDialog {
  public:
    enum { IDD = 204 };
    static constexpr int IDC_GRID = 1569;
    static constexpr int IDC_BAR_UP = 1587;
    static constexpr int IDC_BAR = 1588;
    static constexpr int IDC_BAR_DOWN = 1589;
    static constexpr UINT WM_SHOW_PAGE = 1137;
    // The values are grid column numbers. COL_COUNT equals the last column, as column 0, the row
    // number, is not counted.
    enum Column {
        COL_PARTNER = 1,
        COL_PRODUCT = 2,
        COL_UNIT = 3,
        COL_PRICE = 4,
        COL_PARTNER_ID = 5,
        COL_ID = 6,
        COL_DELETE = 7,
        COL_EDIT = 8,
        COL_COUNT = 8
    };

    explicit CCustomerPriceDlg(CWnd* pParent = nullptr);

    void LoadPrices(CString strPartnerId, CString strPartnerText, CString strProductText);
    void HighlightActiveRow();
    int GetSelectedPriceId();
    void DeleteSelectedPrice();
    void LayoutGrid();
    HWND Grid() const;

    CWnd* m_pGrid = nullptr;
    CString m_strPartnerId;
    CString m_strPartnerText;
    CString m_strProductText;
    // Set only by a double-click hand-over; the link path takes the id straight from the grid.
    int m_nEditId = 0;
    long m_nHighlightRow = 1;
    // As a COLORREF this is RGB(225, 235, 255), a light blue.
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    // Starts at 16 so that LoadPrices has a page size even before the first layout.
    long m_nPageRows = 16;
    long m_nMinPageRows = 16;
    long m_nDataRows = 16;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Empty, so that neither OK nor Cancel ends the dialog and hides this child page.
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridResetCell(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGridButton();
    DECLARE_MESSAGE_MAP()

    // The active row handed to the by-partner page ("修改" link or double-click).
    void HandOverActiveRow(bool bFromLink);
    void ShowStrip(bool bShow);
    void MoveHighlight(int nStep);

    CSkinBtn m_btnBarUp;
    CSkinBtn m_btnBar;
    CSkinBtn m_btnBarDown;
    bool m_bShownOnce = false;
};

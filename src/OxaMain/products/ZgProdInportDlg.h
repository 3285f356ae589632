// CZgProdInportDlg: the picker "行业产品库导入" (dialog 215) that imports products
// of the industry product library: a category tree, the grid of the chosen
// category's products with a "选中" column, "全选", and 确定(&O) importing the
// ticked rows. The library has no source here: the tree and the grid are never
// filled (m_nRowCount stays 0) and an import writes nothing. Nothing opens it yet.
#pragma once

#include "framework/PopupSupport.h"

#include <Widgetry/SkinBtn.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

class CZgProdInportDlg : public CDialog {
  public:
    enum { IDD = 215 };
    static constexpr int IDC_TREE = 1664;
    static constexpr int IDC_GRID = 1665;
    static constexpr int IDC_SELECT_ALL = 1666;
    static constexpr int IDC_CLOSE_BOX = 1192;
    static constexpr UINT WM_GRID_ACTIVE_CELL = 0x50A; // the grid's active cell moved

    // The grid's columns after the row numbers; ID is hidden.
    enum Column { COL_ROW = 0, COL_CODE, COL_NAME, COL_UNIT, COL_CATEGORY, COL_SELECTED, COL_ID, COL_COUNT };
    static constexpr long kGridRows = 16;
    static constexpr int kHeaderHeight = 26;
    static constexpr int kRowHeight = 23;
    static constexpr COLORREF kSelectBack = RGB(225, 235, 255);
    static constexpr COLORREF kSelectText = RGB(0, 0, 0);

    explicit CZgProdInportDlg(CWnd* pParent = nullptr);

    // Empties the grid for the category and puts the active cell on the current row.
    void LoadCategoryProducts(const CString& strCategory);
    // -2 for a row whose "选中" is not 1, else 0; writes nothing.
    int ImportRow(long nRow);
    // The highlight moves to the grid's active row; the row left takes its own colours back.
    void HighlightActiveRow();

    HWND Grid() const { return ::GetDlgItem(m_hWnd, IDC_GRID); }
    const CString& Category() const { return m_strCategory; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSelectAll();
    afx_msg void OnCloseBox();
    afx_msg void OnSelchangedTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnGridActiveCell(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The product rows in the grid; whatever fills the grid sets it.
    long m_nRowCount = 0;

  private:
    void InitGrid();
    void Layout(int R, int B);
    bool RowSelected(long nRow) const;

    CString m_strCategory;
    long m_nCurrentRow = 1;
    long m_nHighlightRow = 0;
    COLORREF m_crSavedBack = RGB(255, 255, 255);
    COLORREF m_crSavedText = RGB(0, 0, 0);
    CSize m_szRegion{0, 0};

    popups::PopupFrame m_frame;
    HBITMAP m_hLine = nullptr; // the skin image cache owns the pictures
    HBITMAP m_hLogo = nullptr;

    CTreeCtrl m_tree;
    CSkinBtn m_chkSelectAll;
    CSkinBtn m_btnOK;
    CSkinBtn m_btnCancel;
    CSkinBtn m_btnClose;
};

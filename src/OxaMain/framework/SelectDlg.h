// CSelectDlg: the product picker that drops down under a product edit box or
// the active cell of a grid while the operator types; it filters its own copy
// of the catalogue in memory and hands the chosen products to the owner as
// ProductPickRecord text (message 2328).
#pragma once

#include <platform/mfc/Dialog.h>

class CMVMainDlg;

class CSelectDlg : public CDialog {
  public:
    enum { IDD = 148 };
    static constexpr UINT WM_PRODUCTS_PICKED = 2328; // lParam: CString* with the records

    CSelectDlg(CWnd* pParent = nullptr, int nUnused = 0);
    ~CSelectDlg() override;

    int ShowForEdit(CString strKeyword, HWND hEdit, CMVMainDlg* pMainDlg, CString strCategory, bool bAllProducts);
    int ReshowForEdit(CString strKeyword, HWND hEdit, CMVMainDlg* pMainDlg, CString strCategory, bool bAllProducts);
    int ShowForGridCell(CString strKeyword, HWND hGrid, int nColumn, CMVMainDlg* pMainDlg, int nUnused);
    int MoveSelection(int nDown);
    void ReturnSelection();

    int m_nCurRow = -1; // the highlighted row; owners read it
};

// CProdUnitDlg: the unit drop-down under a grid cell (a product's two units,
// or every unit of measure; the choice comes back as message 2329) or under an
// edit of the product panel (every unit, written into the edit, then 2343). Its
// rows carry a delete button that removes a unit no product names.
#pragma once

#include "framework/InsertList.h"
#include "framework/PopupSupport.h"

#include <platform/mfc/Dialog.h>

class CProdUnitDlg : public CDialog {
  public:
    enum { IDD = 276, IDC_LIST = 1557 };
    static constexpr UINT WM_UNIT_PICKED = 2329;  // wParam 0, lParam: CString* with the unit
    static constexpr UINT WM_UNIT_WRITTEN = 2343; // to the parent of the edit, after writing into it

    // nFlag: close when the list loses the focus to another window than the target.
    CProdUnitDlg(CWnd* pParent = nullptr, int nFlag = 0);
    ~CProdUnitDlg() override;

    int ShowProductUnits(CString strProductId, HWND hGrid, int nColumn, int nFlag);
    // Every unit of measure: the text does not narrow the list.
    int ShowFilteredUnits(CString strText, HWND hGrid, int nColumn, int nFlag);
    // Every unit of measure under an edit box (the product panel); the row count.
    int ShowUnderEdit(HWND hEdit);
    void CommitSelection();
    int MoveSelection(int nDown);
    CWnd* GetTargetWindow();
    // True while a chosen unit is written into the target edit: the edit's
    // owner takes that change and focus for the drop-down's, not the operator's.
    BOOL IsWritingBack() const { return m_bWritingBack; }

    int m_nCurRow = -1; // the highlighted row; owners read it
    CInsertList m_list;
    int m_nItemCount = 0;
    HWND m_hTarget = nullptr; // the grid or the edit the drop-down belongs to
    BOOL m_bGridMode = FALSE;
    BOOL m_bCloseOnFocusLoss = FALSE;
    BOOL m_bShowDeleteButtons = TRUE; // nothing turns them off

    // The delete button of a row with this rectangle (list client coordinates).
    static CRect DeleteButtonRect(const CRect& row);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKillfocusList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    using FillFn = bool (CProdUnitDlg::*)(int);
    // The grid variants' common road: fill, then place under the cell (nColumn, active row).
    int ShowUnderGridCell(HWND hGrid, int nColumn, FillFn fill, int nProductId);
    bool FillAllUnits(int);
    bool FillProductUnits(int nProductId);
    void AddUnitRow(const CString& unit);
    bool FinishFill(); // count, first row highlighted; true with rows
    // Writes the unit into the target (message 2329 in grid mode); hides when asked.
    void ReturnUnit(CString unit, bool hide);
    // The unit off the service unless a live product names it; true when deleted.
    bool DeleteUnit(const CString& unit);
    // A click on the delete button of the row: the unit goes, and so does its row.
    void DeleteRow(int row);
    void Hide();

    BOOL m_bWritingBack = FALSE;
    CImageList m_rowImages;
    popups::PopupFrame m_frame;
};

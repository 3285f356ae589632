// CProdUnitDlg: the unit drop-down under a grid cell (a product's two units,
// or the units whose name matches a text); the choice comes back as message 2329.
#pragma once

#include <platform/mfc/Dialog.h>

class CProdUnitDlg : public CDialog {
  public:
    enum { IDD = 276 };
    static constexpr UINT WM_UNIT_PICKED = 2329; // wParam 0, lParam: CString* with the unit

    CProdUnitDlg(CWnd* pParent = nullptr, int nFlag = 0);
    ~CProdUnitDlg() override;

    int ShowProductUnits(CString strProductId, HWND hGrid, int nColumn, int nFlag);
    int ShowFilteredUnits(CString strText, HWND hGrid, int nColumn, int nFlag);
    void CommitSelection();
    int MoveSelection(int nDown);
    CWnd* GetTargetWindow();

    int m_nCurRow = -1; // the highlighted row; owners read it
};

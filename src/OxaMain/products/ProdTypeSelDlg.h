// CProdTypeSelDlg: the category tree picker under an edit box or a grid cell;
// in grid mode the choice comes back as message 2342.
#pragma once

#include <platform/mfc/Dialog.h>

class CProdTypeSelDlg : public CDialog {
  public:
    enum { IDD = 230 };
    static constexpr UINT WM_CATEGORY_PICKED = 2342; // wParam: const char16_t* with the name

    explicit CProdTypeSelDlg(CWnd* pParent = nullptr);
    ~CProdTypeSelDlg() override;

    void LoadTypeTree(CWnd* pTarget);
    int ShowAtGridCell(CString strText, HWND hGrid, int nColumn, int nMode);
};

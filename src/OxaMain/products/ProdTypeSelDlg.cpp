#include "products/ProdTypeSelDlg.h"

CProdTypeSelDlg::CProdTypeSelDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CProdTypeSelDlg::~CProdTypeSelDlg() = default;

void CProdTypeSelDlg::LoadTypeTree(CWnd* pTarget)
{
}

int CProdTypeSelDlg::ShowAtGridCell(CString strText, HWND hGrid, int nColumn, int nMode)
{
    return 0;
}

#include "products/ProdUnitDlg.h"

CProdUnitDlg::CProdUnitDlg(CWnd* pParent, int nFlag) : CDialog(IDD, pParent) {}

CProdUnitDlg::~CProdUnitDlg() = default;

int CProdUnitDlg::ShowProductUnits(CString strProductId, HWND hGrid, int nColumn, int nFlag)
{
    return 0;
}

int CProdUnitDlg::ShowFilteredUnits(CString strText, HWND hGrid, int nColumn, int nFlag)
{
    return 0;
}

void CProdUnitDlg::CommitSelection()
{
}

int CProdUnitDlg::MoveSelection(int nDown)
{
    return 0;
}

CWnd* CProdUnitDlg::GetTargetWindow()
{
    return nullptr;
}

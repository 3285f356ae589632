#include "framework/SelectDlg.h"

CSelectDlg::CSelectDlg(CWnd* pParent, int nUnused) : CDialog(IDD, pParent) {}

CSelectDlg::~CSelectDlg() = default;

int CSelectDlg::ShowForEdit(CString strKeyword, HWND hEdit, CMVMainDlg* pMainDlg, CString strCategory, bool bAllProducts)
{
    return 0;
}

int CSelectDlg::ReshowForEdit(CString strKeyword, HWND hEdit, CMVMainDlg* pMainDlg, CString strCategory, bool bAllProducts)
{
    return 0;
}

int CSelectDlg::ShowForGridCell(CString strKeyword, HWND hGrid, int nColumn, CMVMainDlg* pMainDlg, int nUnused)
{
    return 0;
}

int CSelectDlg::MoveSelection(int nDown)
{
    return 0;
}

void CSelectDlg::ReturnSelection()
{
}

#include "framework/CompSelectDlg.h"

CCompSelectDlg::CCompSelectDlg(CWnd* pParent, int nKind) : CDialog(IDD, pParent) {}

CCompSelectDlg::~CCompSelectDlg() = default;

int CCompSelectDlg::ShowForPartner(CString strKeyword, int nPartnerKind, HWND hEdit, CMVMainDlg* pMainDlg, int nAllRow, int nUnused1, int nUnused2)
{
    return 0;
}

int CCompSelectDlg::ShowForPartnerList(CString strKeyword, HWND hGrid, int nColumn, int nPartnerKind, int nAllRow, int nUnused1, int nUnused2)
{
    return 0;
}

int CCompSelectDlg::ShowForSettleAccount(CString strKeyword, int nSource, HWND hOwner, int nGrid, int nColumn, int nEditFocus, int nIncludeTerminal)
{
    return 0;
}

int CCompSelectDlg::ShowForSalesman(CString strKeyword, HWND hOwner, int nEditFocus)
{
    return 0;
}

int CCompSelectDlg::ShowForMemberLevel(HWND hEdit, CString strItems, CString strCurrent)
{
    return 0;
}

int CCompSelectDlg::ShowForMemberLevelQuery(HWND hEdit, CMVMainDlg* pMainDlg, CString strCurrent)
{
    return 0;
}

void CCompSelectDlg::ShowForSmsBroadcast(HWND hAnchor, CMVMainDlg* pMainDlg, int nUnused1, int nUnused2)
{
}

int CCompSelectDlg::MoveSelection(int nDown)
{
    return 0;
}

int CCompSelectDlg::ReturnSelection(int nSelectAll)
{
    return 0;
}

void CCompSelectDlg::SendResult(CString strValue, CString strPickText)
{
}

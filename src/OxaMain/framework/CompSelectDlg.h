// CCompSelectDlg: the drop-down list picker for partners, settlement accounts,
// salesmen and short fixed lists, under an owner's edit box or grid cell.
#pragma once

#include <platform/mfc/Dialog.h>

class CMVMainDlg;

class CCompSelectDlg : public CDialog {
  public:
    enum { IDD = 162 };
    static constexpr UINT WM_PARTNER_PICKED = 2327;  // wParam: the name, lParam: the partner id (texts)
    static constexpr UINT WM_ACCOUNT_PICKED = 2331;  // wParam: the account id as text
    static constexpr UINT WM_SALESMAN_PICKED = 2341; // wParam: the operator id as text

    CCompSelectDlg(CWnd* pParent = nullptr, int nKind = 0);
    ~CCompSelectDlg() override;

    int ShowForPartner(CString strKeyword, int nPartnerKind, HWND hEdit, CMVMainDlg* pMainDlg, int nAllRow,
                       int nUnused1, int nUnused2);
    int ShowForPartnerList(CString strKeyword, HWND hGrid, int nColumn, int nPartnerKind, int nAllRow, int nUnused1,
                           int nUnused2);
    int ShowForSettleAccount(CString strKeyword, int nSource, HWND hOwner, int nGrid, int nColumn, int nEditFocus,
                             int nIncludeTerminal);
    int ShowForSalesman(CString strKeyword, HWND hOwner, int nEditFocus);
    int ShowForMemberLevel(HWND hEdit, CString strItems, CString strCurrent);
    int ShowForMemberLevelQuery(HWND hEdit, CMVMainDlg* pMainDlg, CString strCurrent);
    void ShowForSmsBroadcast(HWND hAnchor, CMVMainDlg* pMainDlg, int nUnused1, int nUnused2);
    int MoveSelection(int nDown);
    int ReturnSelection(int nSelectAll);
    void SendResult(CString strValue, CString strPickText);

    int m_nCurRow = -1; // the highlighted row; owners read it
};

#include "partners/CustListDlg.h"

// Only the customer list answers 1314 (focus on the screen); 1315 is both lists'.
BEGIN_MESSAGE_MAP(CCustListDlg, CPartnerListDlg)
ON_MESSAGE(CPartnerListDlg::WM_FOCUS_SCREEN_CUSTOMER, &CCustListDlg::OnFocusScreen)
END_MESSAGE_MAP()

CCustListDlg::CCustListDlg(CWnd* pParent) : CPartnerListDlg(kCustomerListKind, IDD, pParent) {}

/*
 * Builds the partner list page in its supplier form; CPartnerListDlg does the work.
 */
#include "partners/SuppListDlg.h"

CSuppListDlg::CSuppListDlg(CWnd* pParent) : CPartnerListDlg(kSupplierListKind, IDD, pParent) {}

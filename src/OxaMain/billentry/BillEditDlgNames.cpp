// CBillEditDlg: the names typed on the bill found or created while saving.
#include "billentry/BillEditDlg.h"

BOOL CBillEditDlg::ResolvePartner(int, CString&, CString&, CString&)
{
    return FALSE;
}

BOOL CBillEditDlg::ResolveAccount(CString, CString&)
{
    return FALSE;
}

BOOL CBillEditDlg::ResolveProduct(CString, CString, CString, CString, CString, CString, CString, CString, CString&,
                                  CString&, CString&, CString&)
{
    return FALSE;
}

BOOL CBillEditDlg::EnsureCategory(CString, CString&)
{
    return FALSE;
}

BOOL CBillEditDlg::EnsureUnit(CString)
{
    return FALSE;
}

BOOL CBillEditDlg::ResolveSalesman(CString, CString&)
{
    return FALSE;
}

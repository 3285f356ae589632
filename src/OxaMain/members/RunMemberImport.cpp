/*
 * Runs the member import dialog modally and returns DoModal's result.
 */
#include "members/MemberDialogs.h"

#include "members/DlgVipImport.h"

INT_PTR RunMemberImport(CWnd* pParent)
{
    CDlgVipImport dlg(pParent);
    return dlg.DoModal();
}

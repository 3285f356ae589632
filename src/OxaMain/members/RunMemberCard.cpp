/*
 * Runs the member card dialog modally, handing it the member list only in mode 1.
 */
#include "members/MemberDialogs.h"

#include "members/DlgVipInsert.h"

INT_PTR RunMemberCard(CWnd* pParent, const CString& strMemberIds, int nPosition, int nMode)
{
    CDlgVipInsert dlg(pParent);
    if (nMode == 1)
        dlg.SetMemberList(strMemberIds, nPosition, nMode);
    return dlg.DoModal();
}

/*
 * Runs the member level dialog modally and returns DoModal's result.
 */
#include "members/MemberDialogs.h"

#include "members/DlgVipLevelset.h"

INT_PTR RunMemberLevels(CWnd* pParent)
{
    CDlgVipLevelset dlg(pParent);
    return dlg.DoModal();
}

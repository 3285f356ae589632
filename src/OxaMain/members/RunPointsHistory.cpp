/*
 * Runs the points history modally, built from the name, card number and points passed in.
 */
#include "members/MemberDialogs.h"

#include "members/DlgVIPHistory.h"

INT_PTR RunPointsHistory(CWnd* pParent, const CString& strName, const CString& strCardNo, const CString& strPoints)
{
    CDlgVIPHistory dlg(strName, strCardNo, strPoints, pParent);
    return dlg.DoModal();
}

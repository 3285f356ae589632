#include "members/MemberDialogs.h"

#include "framework/NotProvided.h"

#include <platform/afxwin.h>

INT_PTR RunPointsHistory(CWnd* pParent, const CString&, const CString&, const CString&)
{
    ShowNotProvided(pParent);
    return IDCANCEL;
}

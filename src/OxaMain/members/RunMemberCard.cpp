#include "members/MemberDialogs.h"

#include "framework/NotProvided.h"

#include <platform/afxwin.h>

INT_PTR RunMemberCard(CWnd* pParent, const CString&, int, int)
{
    ShowNotProvided(pParent);
    return IDCANCEL;
}

#include "members/MemberDialogs.h"

#include "framework/NotProvided.h"

#include <platform/afxwin.h>

INT_PTR RunMemberCare(CWnd* pParent, int)
{
    ShowNotProvided(pParent);
    return IDCANCEL;
}

#include "members/MemberDialogs.h"

#include "framework/NotProvided.h"

#include <platform/afxwin.h>

INT_PTR RunMemberLevels(CWnd* pParent)
{
    ShowNotProvided(pParent);
    return IDCANCEL;
}

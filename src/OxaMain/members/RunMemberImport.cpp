#include "members/MemberDialogs.h"

#include "framework/NotProvided.h"

#include <platform/afxwin.h>

INT_PTR RunMemberImport(CWnd* pParent)
{
    ShowNotProvided(pParent);
    return IDCANCEL;
}

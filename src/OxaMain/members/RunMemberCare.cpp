#include "members/MemberDialogs.h"

#include "members/DlgVipCarefor.h"

INT_PTR RunMemberCare(CWnd*, int nMode)
{
    // Opened without a parent, as the member page asks.
    CDlgVipCarefor dialog(nMode, nullptr);
    return dialog.DoModal();
}

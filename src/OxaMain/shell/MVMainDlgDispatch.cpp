// CMVMainDlg: the screen dispatcher.
#include "shell/MVMainDlg.h"

#include "shell/NotProvided.h"

void CMVMainDlg::OpenPageByTitle(CString /*strTitle*/, int /*nParam*/)
{
    if (m_bScreenLocked) {
        ShowLockTip();
        return;
    }
    ShowNotProvided(this);
}

// CMVMainDlg: the first-run wizard of a store that was never set up.
#include "shell/MVMainDlg.h"

#include "settings/SystemInfo.h"

#include <platform/Process.h>

BOOL CMVMainDlg::RunFirstRunWizard()
{
    CSystemInfo wizard(CWnd::FromHandle(::GetDesktopWindow()));
    if (wizard.DoModal() != IDCANCEL)
        return TRUE;
    m_bStartCancelled = TRUE;
    ::ExitProcess(0);
    return FALSE;
}

// CMVMainDlg::OpenCloudDiskDialog: the cloud-disk dialog for "网络备份" and
// "安全备份服务" (and the backup page's network button).
#include "shell/MVMainDlg.h"

#include "cloud/NetDiskDlg.h"

void CMVMainDlg::OpenCloudDiskDialog()
{
    bool bRestart = false;
    try {
        CNetDiskDlg dialog(nullptr);
        dialog.DoModal();
        bRestart = dialog.m_bRestartWanted;
    } catch (...) {
        // A failing dialog leaves the window as it was.
    }
    // The restored store takes effect with the restart, sent once the dialog is gone.
    if (bRestart)
        SendMessage(WM_COMMAND, ID_RESTART_PROGRAM, 0);
}

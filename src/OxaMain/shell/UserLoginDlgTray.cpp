// CUserLoginDlg: hiding in the notification area, its menu, and leaving the program.
#include "shell/UserLoginDlg.h"

#include "client/MVGetJsonData.h"

#include <platform/Process.h>

void CUserLoginDlg::OnButtonToTray()
{
    m_tray.MinimiseToTray();
}

LRESULT CUserLoginDlg::OnTrayNotify(WPARAM, LPARAM lParam)
{
    return m_tray.OnNotify(lParam);
}

void CUserLoginDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    m_tray.OnSize(nType);
}

void CUserLoginDlg::OnTrayCommand(UINT nID)
{
    if (nID == ID_TRAY_SHOW)
        m_tray.ShowFromTray();
    else if (nID == ID_TRAY_EXIT)
        OnClose();
}

void CUserLoginDlg::OnClose()
{
    SavePictureIndex();
    m_tray.RemoveIcon();
    // The service ends the session and stops; while it cannot be reached the dialog stays.
    if (CMVGetJsonData().LogoutOrQuit())
        ::ExitProcess(0);
}

void CUserLoginDlg::OnCancel()
{
    OnClose();
}

void CUserLoginDlg::OnButtonCancelLogin()
{
    EndDialog(IDCANCEL);
}

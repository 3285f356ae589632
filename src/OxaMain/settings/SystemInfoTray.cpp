// CSystemInfo: hiding in the notification area and its menu.
#include "settings/SystemInfo.h"

void CSystemInfo::OnMinimizeToTray()
{
    m_tray.MinimiseToTray();
}

LRESULT CSystemInfo::OnTrayNotify(WPARAM, LPARAM lParam)
{
    return m_tray.OnNotify(lParam);
}

void CSystemInfo::OnTrayCommand(UINT nID)
{
    if (nID == ID_TRAY_SHOW)
        m_tray.ShowFromTray();
    else if (nID == ID_TRAY_EXIT)
        OnCloseWizard();
}

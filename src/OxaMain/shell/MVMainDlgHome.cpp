// CMVMainDlg: the home page in the page area.
#include "shell/MVMainDlg.h"

void CMVMainDlg::CreateHomePanel()
{
    if (m_pHomePanel != nullptr)
        return;
    auto* pPanel = new CMainPanel;
    if (!pPanel->Create(this)) {
        delete pPanel;
        return;
    }
    m_pHomePanel = pPanel;
    // The stock-warning count after "库存预警报告" is read as the page first shows.
    pPanel->Refresh(0);
}

void CMVMainDlg::RefreshHomePanel()
{
    if (m_pHomePanel != nullptr && m_pHomePanel->GetSafeHwnd() != nullptr)
        m_pHomePanel->Refresh(0);
}

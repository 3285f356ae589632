// The main window's life (its window's resources: MVMainDlgWindow.cpp); its session and right checks are CMainHost's.
#include "shell/MVMainDlg.h"

#include "shell/RoomSeams.h"

namespace {

// Static initialisation registers the template, ahead of any window built at run time.
const platform::DialogTemplateRegistrar g_mainDialog(CMVMainDlg::IDD, CMVMainDlg::WindowTemplate());

} // namespace

CMVMainDlg::CMVMainDlg(CWnd* pParent) : CMainHost(IDD, pParent), CNimbrookListen(0)
{
    g_pMainDlg = this;
    InstallClientHost(this);
    InstallRoomSeams();
    CreateWindowResources();
    m_tmUsedHourMark = CTime::GetCurrentTime();
}

CMVMainDlg::~CMVMainDlg()
{
    // Workers use this window's members, so they are joined before anything is freed.
    JoinStartupWorkers();
    JoinTimerWorkers();
    DestroySmsPage();
    FreeWebApps();
    // Destroying a still joinable std::thread would call std::terminate.
    if (m_upgradeWorker.joinable())
        m_upgradeWorker.join();
    FreeWindowResources();
    UnlockUpgradeOrSync();
    // Cleared only while it still points here, so another window's registration survives.
    if (g_pMainDlg == this)
        g_pMainDlg = nullptr;
    if (GetClientHost() == this)
        InstallClientHost(nullptr);
}

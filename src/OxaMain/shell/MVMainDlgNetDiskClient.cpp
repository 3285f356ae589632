// CMVMainDlg: the cloud-disk client behind the pictures' seam, when its address is set.
#include "shell/MVMainDlg.h"

#include "cloud/netdisk/NetDiskClient.h"

void CMVMainDlg::InstallCloudDisk()
{
    const NetDiskConfig config = NetDiskConfigFromSettings();
    // Without an address the seam stays as it is: nothing is sent.
    if (config.strApiBase.IsEmpty())
        return;
    // Through g_pMainDlg, which the window clears as it goes: a worker that
    // outlives it finds no account rather than a dead window.
    SetNetDiskIdentitySource([](int nKind) {
        NetDiskIdentity identity;
        auto* pMain = dynamic_cast<CMVMainDlg*>(g_pMainDlg);
        if (pMain == nullptr)
            return identity;
        identity.strAccount = pMain->m_strCloudAccount;
        identity.strPassword = pMain->m_strCloudPassword;
        identity.strShopGuid = pMain->m_strShopGuid;
        if (nKind != kNetDiskDataFolder)
            identity.strNetId = pMain->GetNetId();
        return identity;
    });
    InstallNetDiskClient(config);
}

// CDlgDataMove: the wizard's steps and its cloud engine requests. Every dialog
// of the wizard is modal and made on the stack of the step that shows it.
#include "maintenance/DlgDataMove.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "host/CloudEngine.h"
#include "host/MainHost.h"
#include "maintenance/DlgBindTlx.h"
#include "maintenance/DlgManageShop.h"
#include "maintenance/DlgTips.h"
#include "maintenance/DlgVerify.h"
#include "maintenance/MigrationEngine.h"

#include <Widgetry/MessageBox.h>

using namespace migration;

// Picks the wizard's path from the net id: an empty one leads to the unbound wizard, any other is
// kept in m_strNetId and leads to the bound one.
void CDlgDataMove::StartMigration()
{
    // The migration flag and the shop's mark wait for the transfer's start
    // (StartMigrationThread): a cancelled wizard leaves the shop as it was.
    Json::Value ignored;
    // Neither the result nor the reply is looked at, so a failure here does not stop the wizard.
    migration_dialogs::PostEngine(host::CloudEngineRequest(90, 1, {{"mvusr", g_pMainDlg != nullptr ? g_pMainDlg->m_strCloudAccount
                                                                                : CString()}}),
               ignored);

    Json::Value reply;
    // Only a failed read ends here. A successful read with an empty netid is a valid answer and
    // means the unbound path below.
    if (!m_seams.readNetId(reply)) {
        ShowMessageBox(kCaption, kNetworkError, kInfoIcon, 0, nullptr);
        return;
    }
    m_strNetId = JsonText(JsonMember(reply, "netid"));
    if (m_strNetId.IsEmpty()) {
        CDlgTips tips(this);
        if (m_seams.runTips(tips) != IDOK)
            return;
        RunWizardUnbound();
        return;
    }
    // Counted before RunWizardBound, which reads m_nShopCount to choose the verify mode and
    // whether to list the shops.
    m_nShopCount = ListServerShops();
    RunWizardBound();
}

// Each step runs only after the one before it returned IDOK, so cancelling either dialog ends the
// wizard before any migration request or transfer.
void CDlgDataMove::RunWizardUnbound()
{
    {
        CDlgVerify verify(this);
        verify.SetServerId(CString());
        verify.SetCloudMode(0);
        if (m_seams.runVerify(verify) != IDOK)
            return;
    }
    CDlgBindTlx bind(this);
    bind.SetServerId(CString());
    if (m_seams.runBind(bind) != IDOK)
        return;
    m_strToken = bind.GetToken();
    // Needs m_strToken from the binding, because the token goes into the request's address.
    RequestMigration();
    StartMigrationThread();
}

void CDlgDataMove::RunWizardBound()
{
    // A shop migrated before only transfers its data again.
    if (GetMigrateDate()) {
        StartMigrationThread();
        return;
    }
    {
        CDlgTips tips(this);
        if (m_seams.runTips(tips) != IDOK)
            return;
    }
    {
        CDlgVerify verify(this);
        verify.SetServerId(m_strNetId);
        // A count of 3 gives mode 1 and the shop list below; a count of 1, or the 0 left by a
        // failed listing, gives mode 0 and skips the list.
        verify.SetCloudMode(m_nShopCount > 1 ? 1 : 0);
        if (m_seams.runVerify(verify) != IDOK)
            return;
    }
    if (m_nShopCount > 1) {
        CDlgManageShop shops(this);
        shops.SetServerId(m_strNetId);
        m_seams.runManageShop(shops);
    }
    CDlgBindTlx bind(this);
    bind.SetServerId(m_strNetId);
    if (m_seams.runBind(bind) != IDOK)
        return;
    m_strToken = bind.GetToken();
    RequestMigration();
    StartMigrationThread();
}

// A failed request is reported and counts as 0 shops, so the caller carries on as for a single
// shop.
int CDlgDataMove::ListServerShops()
{
    Json::Value reply;
    if (migration_dialogs::PostEngine(host::CloudEngineRequest(11, 3, {{"server_id", m_strNetId}}), reply) != 0) {
        ShowMessageBox(kCaption, kNetworkError, kInfoIcon, 0, nullptr);
        return 0;
    }
    return CountServerShops(reply, g_pMainDlg != nullptr ? g_pMainDlg->m_strShopGuid : CString());
}

// TRUE only when the service's answer reads as 1. FALSE covers a plain 0, a failed request and a
// refusal, the last two after a message; the caller then goes through the full wizard.
BOOL CDlgDataMove::GetMigrateDate()
{
    const CString guid = g_pMainDlg != nullptr ? g_pMainDlg->m_strShopGuid : CString();
    Json::Value reply;
    if (migration_dialogs::PostEngine(host::CloudEngineRequest(88, 1, {{"server_id", m_strNetId}, {"shop_guid", guid}}), reply) != 0) {
        ShowMessageBox(kCaption, kNetworkError, kInfoIcon, 0, nullptr);
        return FALSE;
    }
    const int nKnown = ReadMigrateDate(reply);
    // A negative value is the service's refusal, shown with its own msg text.
    if (nKnown < 0) {
        ShowMessageBox(kCaption, EngineText(reply, "msg"), kInfoIcon, 0, nullptr);
        return FALSE;
    }
    return nKnown == 1 ? TRUE : FALSE;
}

/*
 * Passes engine requests on to the main window, leaving the reply untouched when there is no main
 * window.
 */
#include "maintenance/MigrationEngine.h"

#include "host/CloudEngine.h"
#include "host/MainHost.h"

namespace migration_dialogs {

int PostEngine(const CString& strRequest, Json::Value& reply)
{
    if (g_pMainDlg == nullptr)
        return 1;
    return g_pMainDlg->PostEngineRequest(host::CloudEngineAddress(), strRequest, reply);
}

}  // namespace migration_dialogs

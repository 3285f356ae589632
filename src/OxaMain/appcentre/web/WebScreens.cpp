/*
 * Creates the two web windows for a caller that gets a raw pointer to a finished window. When
 * Create fails, the object is deleted here and null is returned, so callers must test the result.
 */
#include "appcentre/web/WebScreens.h"

#include "appcentre/web/AppStoreDialog.h"
#include "appcentre/web/SVPluginDlg.h"

#include <platform/SuperLog.h>

namespace appweb {

CWnd* MakeStorePage(CWnd* pParent)
{
    auto* pPage = new CAppStoreDialog();
    if (!pPage->Create(CAppStoreDialog::IDD, pParent)) {
        CSuperLog::WriteLog(u"创建应用商店失败", 1, true);
        delete pPage;
        return nullptr;
    }
    return pPage;
}

CWebAppWindow* MakeWebApp(const CString& strName)
{
    auto* pHost = new CSVPluginDlg(strName, nullptr);
    if (!pHost->Create(CSVPluginDlg::IDD, nullptr)) {
        delete pHost;
        return nullptr;
    }
    return pHost;
}

} // namespace appweb

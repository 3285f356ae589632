/*
 * Registers the store page and the web app factory, so later screen requests can create them
 * through the registries.
 */
#include "shell/WebScreens.h"

#include "shell/MVMainDlg.h"
#include "shell/ScreenTable.h"

void InstallWebScreens(std::function<CWnd*(CWnd* pParent)> makeStorePage, webapphost::Factory makeWebApp)
{
    ScreenFactory store;
    // Without a maker create stays empty, yet the name is still registered.
    if (makeStorePage)
        store.create = [makeStorePage](CMVMainDlg& main, const ScreenRequest&) { return makeStorePage(PageParent(main)); };
    RegisterScreenFactory(u"应用商店", std::move(store));
    webapphost::RegisterFactory(std::move(makeWebApp));
}

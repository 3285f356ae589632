/*
 * Shows the store's web page, or a local notice when no address is set, and turns the page's
 * script calls into the callbacks of m_events. Open sets the page object before it navigates, so
 * the page's first script can use it. The handler looks up m_events at each call; without a
 * callback a query answers "0" and an add is dropped.
 */
#include "appcentre/web/MVAppStoreCtrl1.h"

#include "appcentre/AppStoreRules.h"

void CMVAppStoreCtrl1::Open(const CString& strClientCode, const CString& strVersion)
{
    (void)strClientCode, (void)strVersion; // the address carries the setting's code and "2.0"
    const CString strAddress = appstore::StorePageAddress();
    if (strAddress.IsEmpty()) {
        // Replaces the object of an earlier Open, so the notice page is given no methods.
        SetPageObject({});
        NavigateToText(CString(u"<html><body style=\"font:12px sans-serif;color:#444;padding:20px\">") +
                       kNotConfigured + u"</body></html>");
        return;
    }
    WebPageObject object;
    object.strName = u"appStore";
    object.methods = {u"isInstalled", u"addApp"};
    object.handler = [this](const CString& strMethod, const std::vector<CString>& args) -> CString {
        const CString strFirst = args.empty() ? CString() : args[0];
        if (strMethod == u"isInstalled") {
            int nAnswer = 0;
            if (m_events.installed)
                m_events.installed(strFirst, &nAnswer);
            return nAnswer != 0 ? CString(u"1") : CString(u"0");
        }
        if (strMethod == u"addApp" && m_events.add)
            m_events.add(strFirst, args.size() > 1 ? args[1] : CString());
        return CString();
    };
    SetPageObject(std::move(object));
    Navigate(strAddress);
}

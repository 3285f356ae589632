/*
 * Turns the app list into what a web-app window needs to open: the page's address, the outer size
 * and the centred origin. Sizes stay text while the list is read and become numbers only
 * afterwards.
 */
#include "appcentre/WebAppRules.h"

#include "appcentre/UserAppList.h"

#include <platform/CRuntime.h>
#include <platform/Process.h>

namespace webapp {

AppPage LoadServiceInfo(const CString& strFile, const CString& strName)
{
    CString strUrl;
    CString strWidth = u"0";
    CString strHeight = u"0";
    enum { kName, kUrl, kWidth, kHeight };
    userapps::ForEachService(strFile, {u"FuncName", u"FuncURL", u"Width", u"Height"},
                             [&](const CStringArray& texts, CMarkup&) {
                                 if (texts[kName] == strName) {
                                     strUrl = texts[kUrl];
                                     strWidth = texts[kWidth].IsEmpty() ? CString(u"0") : texts[kWidth];
                                     strHeight = texts[kHeight].IsEmpty() ? CString(u"0") : texts[kHeight];
                                 }
                                 // Going on after a match is what lets a later service of the same
                                 // name win.
                                 return true;
                             });
    AppPage page;
    page.strUrl = strUrl;
    // An app listed as 800 x 600 gives a window of 824 x 631.
    page.nWidth = _wtoi(strWidth.GetString()) + 24;
    page.nHeight = _wtoi(strHeight.GetString()) + 31;
    return page;
}

bool MayLoad(const CString& strUrl)
{
    return platform::IsWebAddress(strUrl.str());
}

void CentredOrigin(int nScreenWidth, int nScreenHeight, int nWidth, int nHeight, int& nLeft, int& nTop)
{
    nLeft = (nScreenWidth - nWidth) / 2;
    nTop = (nScreenHeight - nHeight) / 2;
}

} // namespace webapp

// What the web-app host reads of the app list for its app: the page's address
// and the window's outer size (the app's size and the host's frame).
#pragma once

#include <platform/CString.h>

namespace webapp {

struct AppPage {
    CString strUrl;
    int nWidth = 24;  // the app's Width + 24
    int nHeight = 31; // the app's Height + 31
};

// Every service of that FuncName, the last one found winning; an empty Width
// or Height counts as 0. A name not listed gives no address and 24 x 31.
AppPage LoadServiceInfo(const CString& strFile, const CString& strName);

// Only an http:// or https:// address is loaded; anything else loads nothing.
bool MayLoad(const CString& strUrl);

// The window's top left corner centred on a screen of that size.
void CentredOrigin(int nScreenWidth, int nScreenHeight, int nWidth, int nHeight, int& nLeft, int& nTop);

} // namespace webapp

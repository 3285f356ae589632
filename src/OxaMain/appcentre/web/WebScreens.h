// The screens of the web library, as the program hands them to the dispatcher
// at start: the app-store page and the web-app host.
#pragma once

#include "appcentre/WebAppWindow.h"

#include <platform/CString.h>
#include <platform/afxwin.h>

namespace appweb {

// The app-store page created on its template as a child of the parent; null when it fails.
CWnd* MakeStorePage(CWnd* pParent);
// A web-app host of that app, created from dialog 284 with the desktop as parent.
CWebAppWindow* MakeWebApp(const CString& strName);

} // namespace appweb

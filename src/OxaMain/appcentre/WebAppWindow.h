// The web-app host as the main window keeps it (one a web app, shown again on
// the next open) and the hook that makes one. The host itself lives in the web
// library over the browser kit, which only the program links; the program
// registers its maker at start, so the rest of the program never loads the
// web engine.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <functional>

class CWebAppWindow : public CDialog {
  public:
    using CDialog::CDialog;
    // Restores the window with the app's name as its text; the first call
    // loads the page.
    virtual void ShowAndLayout() = 0;
};

namespace webapphost {

// Makes the host of an app, created from its template with the desktop as
// parent and hidden; null when it could not be made.
using Factory = std::function<CWebAppWindow*(const CString& strName)>;
void RegisterFactory(Factory factory);
// Empty while no maker is registered (a program built without the web library).
Factory RegisteredFactory();

} // namespace webapphost

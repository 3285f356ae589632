// The library's one application object. AfxGetApp answers the application
// object made last, which is the program's (a library's globals are made
// first), so this one never stands in for the program's.
#include "LibraryFrame.h"

#include <Widgetry/VantorWTS.h>

#include <platform/Profile.h>
#include <platform/afxwin.h>

namespace {

constexpr const char16_t* kDefaultProductName = u"店铺管家";

class CWidgetryApp : public CWinApp {
public:
    CWidgetryApp() = default;
    BOOL InitInstance() override { return CWinApp::InitInstance(); }
    int ExitInstance() override { return CWinApp::ExitInstance(); }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWidgetryApp, CWinApp)
END_MESSAGE_MAP()

CWidgetryApp theApp;

CString ReadProductName()
{
    CVantorWTS wts;
    const CString file = wts.GetWorkPath(0) + u"\\SysCfg\\SysSetting.ini";
    char16_t buffer[256] = {};
    GetPrivateProfileStringW(u"SysSetting", u"ProductName", kDefaultProductName, buffer, 256, file);
    const CString name(buffer);
    return name.IsEmpty() ? CString(kDefaultProductName) : name;
}

} // namespace

namespace widgetry {

CString ProductName()
{
    static const CString name = ReadProductName();
    return name;
}

} // namespace widgetry

// CPrivilegeDlg: the privilege tree of one operator.
#include "settings/PrivilegeDlg.h"

namespace {

platform::DialogTemplate PrivilegeTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    dialog.cx = 600;
    dialog.cy = 460;
    return dialog;
}

const platform::DialogTemplateRegistrar g_privilegeTemplate(CPrivilegeDlg::IDD, PrivilegeTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CPrivilegeDlg, CDialog)
END_MESSAGE_MAP()

CPrivilegeDlg::CPrivilegeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CPrivilegeDlg::~CPrivilegeDlg() = default;

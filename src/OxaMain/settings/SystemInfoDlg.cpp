// CSystemInfoDlg: the store information and system options page.
#include "settings/SystemInfoDlg.h"

namespace {

platform::DialogTemplate SystemInfoTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 600;
    dialog.cy = 460;
    return dialog;
}

const platform::DialogTemplateRegistrar g_systemInfoTemplate(CSystemInfoDlg::IDD, SystemInfoTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CSystemInfoDlg, CDialog)
END_MESSAGE_MAP()

CSystemInfoDlg::CSystemInfoDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CSystemInfoDlg::~CSystemInfoDlg() = default;

void CSystemInfoDlg::SetMode(int) {}

void CSystemInfoDlg::SaveSettings() {}

// CDlgSetCenterItemUserMgr: the operators page.
#include "settings/DlgSetCenterItemUserMgr.h"

namespace {

platform::DialogTemplate UserMgrTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 600;
    dialog.cy = 460;
    return dialog;
}

const platform::DialogTemplateRegistrar g_userMgrTemplate(CDlgSetCenterItemUserMgr::IDD, UserMgrTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgSetCenterItemUserMgr, CDialog)
END_MESSAGE_MAP()

CDlgSetCenterItemUserMgr::CDlgSetCenterItemUserMgr(CWnd* pParent) : CDialog(IDD, pParent) {}

CDlgSetCenterItemUserMgr::~CDlgSetCenterItemUserMgr() = default;

void CDlgSetCenterItemUserMgr::LoadUserList() {}

#include "members/VipCardRequests.h"

#include "host/MainHost.h"
#include "host/TextRequests.h"

namespace vipcard {

bool Send(const char* cmd, const Json::Value& fields, CString& strReply, CString& strError)
{
    strReply.Empty();
    strError.Empty();
    if (g_pMainDlg == nullptr)
        return false;
    return g_pMainDlg->ExecJsonText(host::RequestText(cmd, g_pMainDlg->GetSid(), fields), strReply, strError) != FALSE;
}

CString BoxCaption()
{
    return CString(CMainHost::kProductName) + u"提示";
}

} // namespace vipcard

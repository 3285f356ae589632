#include "members/VipCardRequests.h"

#include "framework/TextRoadReply.h"
#include "host/MainHost.h"

namespace vipcard {

bool Send(const char* cmd, const Json::Value& fields, CString& strReply, CString& strError)
{
    strReply.Empty();
    strError.Empty();
    if (g_pMainDlg == nullptr)
        return false;
    return textroad::Send(*g_pMainDlg, cmd, fields, strReply, strError);
}

CString BoxCaption()
{
    return CString(CMainHost::kProductName) + u"提示";
}

} // namespace vipcard

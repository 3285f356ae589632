/*
 * Forwards the member dialogs' commands and messages to shared helpers. Both output texts are
 * emptied before the main window is checked, so a refusal there leaves no earlier text.
 */
#include "members/VipCardRequests.h"

#include "framework/TextRoadReply.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

namespace vipcard {

bool Send(const char* cmd, const Json::Value& fields, CString& strReply, CString& strError)
{
    strReply.Empty();
    strError.Empty();
    if (g_pMainDlg == nullptr)
        return false;
    return textroad::Send(*g_pMainDlg, cmd, fields, strReply, strError);
}

void Tell(CWnd* pOwner, const CString& strText)
{
    ShowMessageBox(CString(CMainHost::kProductName) + u"提示", strText, 96, 0, pOwner);
}

} // namespace vipcard

// The two roads of the screens to the local data service: requests as JSON
// values (worker thread, checks, restart, messages for failures) and requests
// already written as text (calling thread, nothing shown).
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/Marlow.h"
#include "framework/Utils.h"

#include <Widgetry/MessageBox.h>

#include <exception>

namespace {

// Matched as a substring of the service's error text, so it must stay identical to the wording the
// service sends, line break included, or the restart prompt never appears.
constexpr const char16_t* kRestartQuestion = u"亲！数据加载失败，是否重新启动程序？\r\n 是->重新启动 否->退出程序";

void ShowPlainBox(const CString& text)
{
    ShowMessageBox(u"提示", text, 64, 0, nullptr);
}

} // namespace

BOOL CMVMainDlg::ExecJsonRequest(Json::Value request, Json::Value& reply)
{
    return ExecRequest(std::move(request), reply, nullptr);
}

BOOL CMVMainDlg::ExecTableRequest(Json::Value request, Json::Value& reply, ResultTable& table)
{
    return ExecRequest(std::move(request), reply, &table);
}

// Shared by both request forms; a null table picks the call without a result table. Only result 0
// gives TRUE, while other codes and exceptions give FALSE.
BOOL CMVMainDlg::ExecRequest(Json::Value request, Json::Value& reply, ResultTable* table)
{
    CString strError;
    try {
        const int nResult = table ? g_Marlow.ExecuteRequest(request, reply, *table, CString())
                                  : g_Marlow.ExecuteRequest(request, reply, CString());
        if (nResult == 0)
            return TRUE;
        // "$flag" 1: the caller reports the failure itself from "errmsg".
        if (JsonInt(JsonMember(reply, "$flag")) == 0)
            ShowServiceError(nResult, JsonText(JsonMember(reply, "errmsg")));
        return FALSE;
    } catch (const std::exception& error) {
        strError = CString(error.what());
    } catch (...) {
    }
    // After an exception the reply may never have been filled, so the flag is taken from the
    // request. An exception not derived from std::exception leaves strError empty, and the box
    // then shows the bare prefix.
    if (JsonInt(JsonMember(request, "$flag")) != 1)
        ShowServiceError(-1, strError);
    return FALSE;
}

// Codes 1, 2, 3 and -1 each show one box. Code -2 leaves the switch for the restart question, and
// other codes stay silent.
void CMVMainDlg::ShowServiceError(int nResult, CString strError)
{
    switch (nResult) {
    case 1:
        ShowPlainBox(u"发生错误！原因是：网络通讯异常，" + strError);
        return;
    case 2:
        ShowPlainBox(u"Json数据格式错误！" + strError);
        return;
    case 3:
        ShowPlainBox(strError);
        return;
    case -1:
        ShowPlainBox(u"发生未知错误！原因：" + strError);
        return;
    case -2:
        break;
    default:
        return;
    }

    if (strError.Find(kRestartQuestion) < 0)
        return;
    // Answer 1 restarts through the menu command; every other answer falls through to closing the
    // main window.
    if (ShowMessageBox(u"温馨提示", strError, 32, 4, nullptr) == 1) {
        if (GetSafeHwnd())
            SendMessage(WM_COMMAND, ID_RESTART_PROGRAM, 0);
        return;
    }
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd && pMainWnd->GetSafeHwnd())
        pMainWnd->SendMessage(WM_CLOSE, 0, 0);
}

// strReply holds the raw answer even when FALSE is returned. strError is written only when a
// parsed reply has "rst" other than 1, so callers should pass it in empty.
BOOL CMVMainDlg::ExecJsonText(CString strRequest, CString& strReply, CString& strError)
{
    try {
        strReply = g_Marlow.PostViaWidgetry(strRequest);
        const Json::Value reply = CUtils::ParseJsonData(strReply);
        if (reply.isNull())
            return FALSE;
        if (JsonInt(JsonMember(reply, "rst")) == 1)
            return TRUE;
        strError = JsonText(JsonMember(reply, "msg"));
    } catch (...) {
    }
    return FALSE;
}

void RedrawMainControlArea(CWnd* pWnd)
{
    if (!g_pMainDlg || !g_pMainDlg->GetSafeHwnd() || !pWnd || !pWnd->GetSafeHwnd())
        return;
    CWnd* pButton = g_pMainDlg->GetDlgItem(CMVMainDlg::IDC_CLOUD_ACCOUNT);
    if (!pButton || !pButton->GetSafeHwnd())
        return;
    // GetWindowRect yields screen coordinates but InvalidateRect wants those of pWnd: with the
    // client origin at x 300, a button at screen x 500 is redrawn at x 200.
    CRect rect;
    pButton->GetWindowRect(&rect);
    pWnd->ScreenToClient(&rect);
    pWnd->InvalidateRect(&rect, TRUE);
}

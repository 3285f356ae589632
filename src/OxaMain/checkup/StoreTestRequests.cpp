/*
 * Sends the check-up's requests to the service through the main window and turns the replies into
 * JSON values, a number or a text. Each function fills a JSON object, passes it to the one shared
 * sender and reads the reply text. No state is kept between calls.
 */
#include "checkup/StoreTestRequests.h"

#include "checkup/StoreTestRules.h"

#include "client/JsonAccess.h"
#include "framework/TextRoadReply.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/CodePage.h>

namespace storetest {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

bool Send(const char* cmd, const Json::Value& fields, CString& strReply)
{
    // Without a main window there is no road to send on, so callers see the same false as for a
    // failed request.
    if (g_pMainDlg == nullptr)
        return false;
    CString strError;
    return textroad::Send(*g_pMainDlg, cmd, fields, strReply, strError);
}

} // namespace

Json::Value QueryProjects()
{
    CString strReply;
    if (!Send("x_storetest.q", Json::Value(Json::objectValue), strReply))
        return Json::Value();
    return CUtils::ParseJsonData(strReply);
}

int ExamOnService(int nId)
{
    Json::Value fields;
    fields["id"] = nId;
    CString strReply;
    if (!Send("x_storetest.exam", fields, strReply))
        return 0;
    return ExamAnswer(strReply);
}

bool ReadLastResult(CString& strValue)
{
    Json::Value fields;
    fields["key"] = Utf8(kLastResultKey);
    CString strReply;
    // Emptied first, so a refused request hands back an empty value and not the caller's old text.
    strValue.Empty();
    if (!Send("kv.r", fields, strReply))
        return true;
    const Json::Value reply = CUtils::ParseJsonData(strReply);
    if (reply.isNull())
        return false;
    strValue = JsonText(JsonMember(reply, "val"));
    return true;
}

void WriteLastResult(const CString& strValue)
{
    Json::Value fields;
    fields["key"] = Utf8(kLastResultKey);
    fields["val"] = Utf8(strValue);
    fields["remark"] = Utf8(kLastResultKey);
    CString strReply;
    Send("kv.w", fields, strReply);
}

} // namespace storetest

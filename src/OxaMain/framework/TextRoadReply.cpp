/*
 * Wraps the main host's text request: Send builds and executes it, answering success with the
 * reply or error text, while AcceptedReply goes through Send and parses the reply, giving a null
 * value on failure.
 */
#include "framework/TextRoadReply.h"

#include "framework/Utils.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"

namespace textroad {

bool Send(CMainHost& host, const char* cmd, const Json::Value& fields, CString& strReply, CString& strError)
{
    // Both outputs are emptied first, so no text from an earlier call survives in them.
    strReply.Empty();
    strError.Empty();
    return host.ExecJsonText(host::RequestText(cmd, host.GetSid(), fields), strReply, strError) != FALSE;
}

Json::Value AcceptedReply(CMainHost& host, const char* cmd, const Json::Value& fields)
{
    CString strReply;
    CString strError;
    if (!Send(host, cmd, fields, strReply, strError))
        return Json::Value();
    return CUtils::ParseJsonData(strReply);
}

} // namespace textroad

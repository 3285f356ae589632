// A command on the main window's text road whose answer is read as JSON.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

class CMainHost;

namespace textroad {

// Sends fields as cmd (with the session) through host, the request written by
// the JSON writer: true when the service accepted it ("rst" 1), with its reply
// text; false with the service's "msg" (empty when there was none or no reply came).
bool Send(CMainHost& host, const char* cmd, const Json::Value& fields, CString& strReply, CString& strError);
// The same: the parsed answer when
// the service accepted it ("rst" 1), else null. Shows nothing.
Json::Value AcceptedReply(CMainHost& host, const char* cmd, const Json::Value& fields);

} // namespace textroad

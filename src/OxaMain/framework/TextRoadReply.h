// A command on the main window's text road whose answer is read as JSON.
#pragma once

#include <json/value.h>

class CMainHost;

namespace textroad {

// Sends fields as cmd (with the session) through host: the parsed answer when
// the service accepted it ("rst" 1), else null. Shows nothing.
Json::Value AcceptedReply(CMainHost& host, const char* cmd, const Json::Value& fields);

} // namespace textroad

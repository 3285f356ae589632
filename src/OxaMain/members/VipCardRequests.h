// The member dialogs' commands on the main window's text road, the request
// written by the JSON writer so that typed texts arrive as escaped values.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

namespace vipcard {

// True when the service accepted cmd ("rst" 1), with its reply text; false with
// the service's "msg" (empty when there was none or no reply came).
bool Send(const char* cmd, const Json::Value& fields, CString& strReply, CString& strError);
// The caption passed with the dialogs' messages: the product title and "提示".
CString BoxCaption();

} // namespace vipcard

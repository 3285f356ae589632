// The member dialogs' commands on the main window's text road, the request
// written by the JSON writer so that typed texts arrive as escaped values, and
// the caption of their messages.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

namespace vipcard {

// textroad::Send over the main window: true when the service accepted cmd
// ("rst" 1), with its reply text; false with the service's "msg" (empty when
// there was none, no reply came or there is no main window).
bool Send(const char* cmd, const Json::Value& fields, CString& strReply, CString& strError);
// The caption passed with the dialogs' messages: the product title and "提示".
CString BoxCaption();

} // namespace vipcard

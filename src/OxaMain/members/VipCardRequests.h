// The member dialogs' commands on the main window's text road, the request
// written by the JSON writer so that typed texts arrive as escaped values, and
// their messages.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

class CWnd;

namespace vipcard {

// textroad::Send over the main window: true when the service accepted cmd
// ("rst" 1), with its reply text; false with the service's "msg" (empty when
// there was none, no reply came or there is no main window).
bool Send(const char* cmd, const Json::Value& fields, CString& strReply, CString& strError);
// A message of the member dialogs over pOwner, under the product title and "提示".
void Tell(CWnd* pOwner, const CString& strText);

} // namespace vipcard

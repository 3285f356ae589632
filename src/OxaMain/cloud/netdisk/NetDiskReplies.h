#pragma once
// Reading the open API's replies, shared by the client's steps.
#include "client/JsonAccess.h"

#include <platform/CString.h>
#include <platform/SuperLog.h>

#include <json/value.h>

namespace netdisk {

// "errcode" as the reply gives it; a reply without an integer one never counts as success.
inline int ErrCode(const Json::Value& reply)
{
    const Json::Value& code = JsonMember(reply, "errcode");
    return code.isIntegral() ? code.asInt() : -1;
}

inline CString Description(const Json::Value& reply)
{
    return JsonText(JsonMember(reply, "description"));
}

inline CString Text(const Json::Value& reply, const char* pszKey)
{
    return JsonText(JsonMember(reply, pszKey));
}

inline CString DataText(const Json::Value& reply, const char* pszKey)
{
    return JsonText(JsonMember(JsonMember(reply, "data"), pszKey));
}

enum class Verb { Get, Post, Delete };

// One JSON request of a step: FALSE with the step's failed text when it cannot be
// had, with the reply's "description" when "errcode" is not 0 (logged under the
// log text when there is one).
BOOL Ask(Verb verb, const CString& strUrl, Json::Value& reply, const char16_t* pszFailed, const char16_t* pszLogText,
         CString& strError);

// A refusal that ends an operation: the step's log text with the reason, then
// the address without its secrets; the reason becomes the caller's error text.
void LogRefusal(const char16_t* pszLogText, const Json::Value& reply, const CString& strUrl, CString& strError);

} // namespace netdisk

/*
 * Turns the gateway's raw replies into results that callers can branch on, without keeping state.
 * ParseReply comes first and gives a null value for whatever is no JSON object. The sign-in runs
 * from EvaluateKeyReply to repeated EvaluateAuthCheck calls, and a poll that sets evaluate leads
 * on to EvaluateAuthReply. Each of them returns a SignInStep for the caller to carry out. Reply
 * texts enter the log lines through ForLog.
 */
#include "onlineshop/GatewayReplies.h"

#include "client/JsonAccess.h"
#include "client/Marlow.h"
#include "framework/Utils.h"

namespace shopgw {
namespace {

void LogReplyLines(SignInStep& step, const CString& strAddress, const CString& strPrefix, const CString& strReply)
{
    step.log.Add(strAddress);
    step.log.Add(strPrefix + ForLog(strReply));
}

} // namespace

Json::Value ParseReply(const CString& strReply)
{
    CString strText = strReply;
    strText.Trim();
    // Only an object can be a reply; anything else is not parsed (nor logged by the parser).
    if (strText.IsEmpty() || strText[0] != u'{')
        return Json::Value();
    Json::Value root = CUtils::ParseJsonData(strText);
    return root.isObject() ? root : Json::Value();
}

// On FALSE the out parameter is not touched, so a caller that goes on using it sees its earlier
// value.
BOOL ReadText(const Json::Value& object, const char* key, CString& out)
{
    const Json::Value& value = JsonMember(object, key);
    if (value.isNull()) {
        out.Empty();
        return TRUE;
    }
    if (value.isString() || value.isBool()) {
        out = JsonText(value);
        return TRUE;
    }
    return FALSE;
}

CString TextOf(const Json::Value& object, const char* key)
{
    CString text;
    return ReadText(object, key, text) ? text : CString();
}

bool Present(const Json::Value& object, const char* key)
{
    return !JsonMember(object, key).isNull();
}

CString ForLog(const CString& strReply)
{
    return CMarlow::MaskSecrets(strReply);
}

// The checks run from the outside in, and the first that fails decides the log prefix. Success is
// the step with no code and a filled url.
SignInStep EvaluateKeyReply(const CString& strAddress, const CString& strReply)
{
    SignInStep step;
    const Json::Value root = ParseReply(strReply);
    if (root.isNull()) {
        LogReplyLines(step, strAddress, u"ERR_001:", strReply);
        step.code = kCodeFailed;
        return step;
    }
    CString strCode;
    // A missing "errorcode" reads as empty and passes. The number -1 fails here because it cannot
    // be read as text, so no status is set; the string "-1" fails with "msg" as the status.
    if (!ReadText(root, "errorcode", strCode) || strCode == u"-1") {
        LogReplyLines(step, strAddress, u"ERR_002:", strReply);
        step.code = kCodeFailed;
        if (strCode == u"-1")
            step.status = TextOf(root, "msg");
        return step;
    }
    if (Present(root, "error-message")) {
        LogReplyLines(step, strAddress, u"ERR_002:", strReply);
        step.code = kCodeFailed;
        step.status = TextOf(root["error-message"], "message");
        return step;
    }
    const Json::Value& result = JsonMember(root, "GenerateKeyResult");
    if (result.isNull()) {
        step.log.Add(u"GenerateKeyResult ERROR :" + ForLog(strReply));
        step.code = kCodeFailed;
        return step;
    }
    step.key = TextOf(result, "nbaccount");
    step.url = TextOf(result, "url");
    // Only the url is required. An empty key does not stop the step here.
    if (step.url.IsEmpty()) {
        step.log.Add(u"GenerateKeyResult ERROR :" + ForLog(strReply));
        step.code = kCodeFailed;
    }
    return step;
}

SignInStep EvaluateAuthCheck(const CString& strAddress, const CString& strReply)
{
    SignInStep step;
    // This plain word is no JSON, so it must be caught before parsing; otherwise it would count as
    // an unreadable reply and just be polled again.
    if (strReply == u"Error") {
        step.clearStored = TRUE;
        step.code = kCodeLoginAgain;
        return step;
    }
    const Json::Value root = ParseReply(strReply);
    if (root.isNull()) {
        step.code = kCodePollAgain;
        return step;
    }
    CString strCode;
    if (!ReadText(root, "errorcode", strCode) || strCode == u"-1") {
        LogReplyLines(step, strAddress, u"ERR_002:", strReply);
        step.code = kCodeFailed;
        if (strCode == u"-1")
            step.status = TextOf(root, "msg");
        return step;
    }
    // Unlike in the key request, an "error-message" does not end the sign-in here; the poll is
    // repeated.
    if (Present(root, "error-message")) {
        step.log.Add(u"StartCheckAuth StartCheckAuth2:" + ForLog(strReply));
        step.code = kCodePollAgain;
        return step;
    }
    const Json::Value& result = JsonMember(root, "AuthResult");
    if (result.isNull())
        return step; // the polling stops; the last status stays
    CString strAuth;
    // A missing "errorcode" counts as unknown; a value of another type polls again.
    if (!result.isObject() || !ReadText(result, "errorcode", strAuth)) {
        step.code = kCodePollAgain;
        return step;
    }
    // A missing code thus becomes "-1", which clears the stored values and polls again. A code
    // such as "3" polls again without clearing.
    if (strAuth.IsEmpty())
        strAuth = u"-1";
    // The code stays kCodeNone here, since EvaluateAuthReply decides whether the user is signed
    // in.
    if (strAuth == u"0") {
        step.evaluate = TRUE;
    } else {
        step.clearStored = strAuth == u"-1";
        step.code = kCodePollAgain;
    }
    return step;
}

// Success needs "errorcode" as the string "0"; the number 0 cannot be read as text and polls
// again. A reply without "AuthResult" fails here, whereas EvaluateAuthCheck only stops. Every
// outcome but success is logged.
SignInStep EvaluateAuthReply(const CString& strReply)
{
    SignInStep step;
    const Json::Value root = ParseReply(strReply);
    const CString strLog = u"LoadFuncList:" + ForLog(strReply);
    if (root.isNull() || Present(root, "error-message")) {
        step.log.Add(strLog);
        step.code = kCodePollAgain;
        return step;
    }
    const Json::Value& result = JsonMember(root, "AuthResult");
    if (result.isNull()) {
        step.log.Add(strLog);
        step.code = kCodeFailed;
        return step;
    }
    CString strAuth;
    if (result.isObject() && ReadText(result, "errorcode", strAuth) && strAuth == u"0") {
        step.code = kCodeSignedIn;
        return step;
    }
    step.log.Add(strLog);
    step.code = kCodePollAgain;
    return step;
}

// The kinds are tested in a fixed order and the first match wins. The text is kept for each kind,
// while an empty reply returns before any parsing.
PageReply ReadPageReply(const CString& strReply, const char* responseName)
{
    PageReply reply;
    reply.text = strReply;
    if (strReply.IsEmpty())
        return reply;
    reply.root = ParseReply(strReply);
    if (reply.root.isNull()) {
        reply.kind = PageReplyKind::NotJson;
        return reply;
    }
    // Tested before "error-message", so a reply that has both counts as expired.
    if (JsonInt(JsonMember(reply.root, "rst")) == -99) {
        reply.kind = PageReplyKind::Expired;
        return reply;
    }
    if (Present(reply.root, "error-message")) {
        const Json::Value& error = reply.root["error-message"];
        reply.kind = PageReplyKind::MarketError;
        // The code may come as a number too.
        reply.errorCode = JsonText(JsonMember(error, "code"));
        reply.errorMessage = TextOf(error, "message");
        return reply;
    }
    reply.kind = PageReplyKind::Response;
    // The kind is Response even when the named object is missing, so callers must test response
    // for null.
    reply.response = JsonMember(reply.root, responseName);
    return reply;
}

} // namespace shopgw

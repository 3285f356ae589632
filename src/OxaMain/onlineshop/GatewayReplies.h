// Reading the online-shop gateway's replies, window-free: members as texts the
// gateway's way, the sign-in's two replies as the step the window takes next, a
// page's reply as its kind, and a reply made fit for the log.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

#include <json/value.h>

namespace shopgw {

// The reply parsed (the framework's parser), or a null value when it is no JSON object.
Json::Value ParseReply(const CString& strReply);

// A member as text: missing or null reads "", a string its text, a boolean
// "true"/"false"; a number, an array or an object cannot be read (FALSE).
BOOL ReadText(const Json::Value& object, const char* key, CString& out);
// The member's text, "" when it cannot be read.
CString TextOf(const Json::Value& object, const char* key);
// The member is there and not null.
bool Present(const Json::Value& object, const char* key);

// The reply with the values of "nbaccount", "sessionkey" and "sid" (and the names
// themselves) left out, for a log line.
CString ForLog(const CString& strReply);

// Codes of message 2339 that the sign-in sends to the online-shop window.
enum SignInCode {
    kCodeNone = -1,
    kCodeAskBrowserLogin = 0,
    kCodeFailed = 1,
    kCodePollAgain = 4,
    kCodeSignedIn = 5,
    kCodeRefresh = 6,
    kCodeClearSoon = 8,
    kCodeStatus = 9,
    kCodeStatusCleared = 10,
    kCodeLoginAgain = 12,
};

// What the sign-in does after one gateway reply.
struct SignInStep {
    int code = kCodeNone;   // sent to the window, kCodeNone for nothing
    CString status;         // set (stays) after the code, when not empty
    BOOL clearStored = FALSE; // TBTEST written empty first
    BOOL evaluate = FALSE;  // the authorisation reply goes on to EvaluateAuthReply
    CString key;            // the account key (the key request)
    CString url;            // the sign-in address to open (the key request)
    CStringArray log;       // log lines, in order
};

// The account-key request's reply ("/taobao/genkey.v1"); strAddress is logged
// before an error line. A step with code kCodeNone and a url: open it and poll.
SignInStep EvaluateKeyReply(const CString& strAddress, const CString& strReply);
// One authorisation poll's reply ("/taobao/auth.v1?").
SignInStep EvaluateAuthCheck(const CString& strAddress, const CString& strReply);
// The reply whose "AuthResult"."errorcode" was "0", read once more.
SignInStep EvaluateAuthReply(const CString& strReply);

// A page's gateway reply by kind (the pages' common reading).
enum class PageReplyKind { Empty, NotJson, Expired, MarketError, Response };
struct PageReply {
    PageReplyKind kind = PageReplyKind::Empty;
    CString text;         // the reply as it came
    Json::Value root;     // the parsed reply
    Json::Value response; // the call's response object (Response only; may be null)
    CString errorCode;    // "error-message"."code"
    CString errorMessage; // "error-message"."message"
};
// responseName: the call's response object ("trade_fullinfo_get_response", ...).
PageReply ReadPageReply(const CString& strReply, const char* responseName);

} // namespace shopgw

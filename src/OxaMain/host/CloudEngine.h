// The maker's cloud engine: the one writer of its request envelope, its address
// and the sign-in key of the online account. The exchange itself is
// CMainHost::PostEngineRequest; the template-order list is asked here because
// two screens show it.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <initializer_list>
#include <string>

class CMainHost;

namespace host {

// One member of an engine request's body. Texts are written by the JSON
// writer, so a quote or backslash in a value cannot change the request.
struct EngineField {
    EngineField(const char* name, const CString& text);
    EngineField(const char* name, const char16_t* text);
    EngineField(const char* name, int number);
    // Strings in UTF-8 (arrays and objects of a body).
    EngineField(const char* name, Json::Value value);

    std::string name;
    Json::Value value;
};

// {"head": {"cmd": 101,"sub": <sub>,"ver": <ver>},"body": {<fields in order>}}
CString CloudEngineRequest(int nSub, int nVer, std::initializer_list<EngineField> body);

// "<[OnlineServices] CloudEngineAddress>/engine", or empty when the setting is
// empty or no http(s) address.
CString CloudEngineAddress();

// [OnlineServices] AccountKeyFiller when it has exactly 16 characters, else the
// build's filler.
CString AccountKeyFiller();
// The account followed by the filler, cut to 16 characters; it is never stored.
CString CloudAccountKey(const CString& strAccount);

// The online account's engine sign-in (sub 2, ver 4): the password enciphered
// with the account's key and the program's vector; the text carries the cipher
// and is never logged.
CString CloudLoginRequest(const CString& strAccount, const CString& strPassword);
// The reply's "mvtoken" when "rst" is 1 and "errcode" 0, else empty.
CString CloudLoginToken(const Json::Value& reply);

// The online account's SMS template orders (sub 60, ver 1) through the main
// window's exchange: true when the engine answered with "rst" 1 and "errcode"
// 0, the orders then in the reply's "data". Any thread, as the exchange.
bool RequestTemplateOrders(CMainHost& host, const CString& strAccount, const CString& strToken, Json::Value& reply);

} // namespace host

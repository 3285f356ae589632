/*
 * Writes the cloud engine's requests as text and judges its replies. For a sign-in, the account
 * and the filler form the key that enciphers the password, and CloudEngineRequest wraps the
 * result. CloudLoginToken takes the token from the reply, which later requests such as
 * RequestTemplateOrders carry beside the account. Sending is left to the main window.
 */
#include "host/CloudEngine.h"

#include "host/MainHost.h"
#include "host/TextRequests.h"

#include "client/JsonAccess.h"

#include <Widgetry/VantorWTS.h>

#include "OxaBuildSettings.h"

#include <platform/CodePage.h>

#include <json/writer.h>

namespace host {
namespace {

constexpr int kEngineCommand = 101;
constexpr int kAccountKeyLength = 16;

std::string Compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["emitUTF8"] = true;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace

EngineField::EngineField(const char* name, const CString& text) : name(name), value(platform::WideToUtf8(text.str())) {}

EngineField::EngineField(const char* name, const char16_t* text) : EngineField(name, CString(text)) {}

EngineField::EngineField(const char* name, int number) : name(name), value(number) {}

EngineField::EngineField(const char* name, Json::Value value) : name(name), value(std::move(value)) {}

// Sub 2, ver 4 and one field "a" of 1 give {"head": {"cmd": 101,"sub": 2,"ver": 4},"body":
// {"a":1}}.
CString CloudEngineRequest(int nSub, int nVer, std::initializer_list<EngineField> body)
{
    // The engine's layout is fixed: the head with blanks after its colons, the body without.
    std::string text = "{\"head\": {\"cmd\": " + std::to_string(kEngineCommand) + ",\"sub\": " + std::to_string(nSub) +
                       ",\"ver\": " + std::to_string(nVer) + "},\"body\": {";
    bool first = true;
    for (const EngineField& field : body) {
        if (!first)
            text += ',';
        first = false;
        // The name goes through the writer too, which adds its quotes and escapes.
        text += Compact(Json::Value(field.name)) + ':' + Compact(field.value);
    }
    text += "}}";
    return CString(platform::Utf8ToWide(text));
}

CString CloudEngineAddress()
{
    const CString strBase = ReadServiceAddress(u"CloudEngineAddress");
    // An empty base stays empty, since "/engine" alone would look like a configured address.
    return strBase.IsEmpty() ? CString() : strBase + u"/engine";
}

CString AccountKeyFiller()
{
    const CString strFiller = ReadSystemSetting(u"OnlineServices", u"AccountKeyFiller", u"", 64);
    // A filler of full key length fills the key even when the account is empty.
    return strFiller.GetLength() == kAccountKeyLength ? strFiller : CString(oxa::build::kAccountKeyFiller);
}

CString CloudAccountKey(const CString& strAccount)
{
    // An 11-character account takes the filler's first 5 characters; one of 16 or more is cut and
    // uses none of it.
    return (strAccount + AccountKeyFiller()).Left(kAccountKeyLength);
}

CString CloudLoginRequest(const CString& strAccount, const CString& strPassword)
{
    CVantorWTS wts;
    const CString strCipher = wts.AESEncryption(strPassword, CloudAccountKey(strAccount), ProgramAesIv(), 0);
    return CloudEngineRequest(2, 4, {{"mvusr", strAccount}, {"pwd", strCipher}});
}

CString CloudLoginToken(const Json::Value& reply)
{
    const Json::Value& rst = JsonMember(reply, "rst");
    const Json::Value& errcode = JsonMember(reply, "errcode");
    // A missing member is refused before its number is read, so an incomplete reply never passes
    // as a sign-in.
    if (rst.isNull() || errcode.isNull() || JsonInt(rst) != 1 || JsonInt(errcode) != 0)
        return CString();
    return JsonText(JsonMember(reply, "mvtoken"));
}

bool RequestTemplateOrders(CMainHost& host, const CString& strAccount, const CString& strToken, Json::Value& reply)
{
    const CString request = CloudEngineRequest(60, 1, {{"mvusr", strAccount}, {"mvtoken", strToken}});
    // The reply is looked at only once the exchange has completed with 0; it can hold content even
    // when the answer is false.
    return host.PostEngineRequest(CloudEngineAddress(), request, reply) == 0 && JsonInt(JsonMember(reply, "rst")) == 1 &&
           JsonInt(JsonMember(reply, "errcode")) == 0;
}

} // namespace host

// Text on the road to the service: code-page conversions, the request body,
// the reply parser with its backslash step, and the masking of log lines.
#include "client/Marlow.h"

#include "client/JsonAccess.h"
#include "client/ClientHost.h"

#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <json/reader.h>
#include <json/writer.h>

#include <cctype>
#include <memory>
#include <string_view>
#include <unordered_set>

namespace {

std::string CutAtZero(std::string bytes)
{
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    return bytes;
}

} // namespace

// Characters whose double-byte form ends in the byte 0x5C. The JSON writer
// doubles that byte and the reader would take it for an escape; the steps below
// undo the one and prepare the other. A match counts from the second character
// on (JSON text starts with "{").
void CMarlow::RemoveBackslashes(CString& text)
{
    CClientHost* pHost = GetClientHost();
    if (!pHost)
        return;
    const CStringArray& chars = pHost->m_arrBackslashChars;
    for (INT_PTR i = 0; i < chars.GetSize(); ++i) {
        const CString& ch = chars.GetAt(i);
        if (ch.IsEmpty())
            continue;
        const CString pair = ch + u'\\';
        if (text.Find(pair, 1) >= 0)
            text.Replace(pair, ch);
    }
}

void CMarlow::AddBackslashes(CString& text)
{
    CClientHost* pHost = GetClientHost();
    if (!pHost)
        return;
    const CStringArray& chars = pHost->m_arrBackslashChars;
    // A list of single characters other than the backslash itself gives the same text
    // in one walk: a big reply is otherwise scanned once per listed character.
    std::unordered_set<char16_t> single;
    bool bOneWalk = true;
    for (INT_PTR i = 0; i < chars.GetSize() && bOneWalk; ++i) {
        const CString& ch = chars.GetAt(i);
        if (ch.IsEmpty())
            continue;
        // (a character listed twice is doubled twice below)
        bOneWalk = ch.GetLength() == 1 && ch[0] != u'\\' && single.insert(ch[0]).second;
    }
    if (bOneWalk) {
        const std::u16string& in = text.str();
        // As below, a character counts only when it stands somewhere after the first place.
        std::unordered_set<char16_t> found;
        for (std::size_t i = 1; i < in.size(); ++i)
            if (single.count(in[i]) != 0)
                found.insert(in[i]);
        if (found.empty())
            return;
        std::u16string out;
        out.reserve(in.size() + in.size() / 16);
        for (char16_t c : in) {
            out += c;
            if (found.count(c) != 0)
                out += u'\\';
        }
        text = CString(out);
        return;
    }
    for (INT_PTR i = 0; i < chars.GetSize(); ++i) {
        const CString& ch = chars.GetAt(i);
        if (ch.IsEmpty())
            continue;
        if (text.Find(ch, 1) >= 0)
            text.Replace(ch, ch + u'\\');
    }
}

namespace {

bool IsSecretKey(std::u16string_view key)
{
    std::string lower;
    for (char16_t c : key)
        lower += c < 0x80 ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : '?';
    // "nbaccount" and "sessionkey": the online-shop gateway's account key and session.
    return lower == "sid" || lower == "mail" || lower == "nbaccount" || lower == "sessionkey" ||
           lower.find("pwd") != std::string::npos || lower.find("token") != std::string::npos;
}

// The end of the quoted text that starts at `open` (one past its closing quote,
// or the end of the text when it is cut off).
std::size_t QuotedEnd(const std::u16string& text, std::size_t open)
{
    std::size_t i = open + 1;
    while (i < text.size() && text[i] != u'"')
        i += text[i] == u'\\' ? 2 : 1;
    return i < text.size() ? i + 1 : text.size();
}

std::size_t SkipBlanks(const std::u16string& text, std::size_t i)
{
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    return i;
}

} // namespace

std::string CMarlow::ToOemBytes(const CString& text)
{
    return CutAtZero(platform::ToBytes(text.str(), CP_GB18030));
}

std::string CMarlow::ToUtf8Bytes(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

CString CMarlow::FromAnsiBytes(const char* bytes)
{
    if (!bytes || !*bytes)
        return CString();
    return CString(platform::ToWide(bytes, CP_GB18030));
}

CString CMarlow::Utf8AsAnsiText(const CString& text)
{
    const std::string utf8 = CutAtZero(ToUtf8Bytes(text));
    return FromAnsiBytes(utf8.c_str());
}

std::string CMarlow::RequestBody(const Json::Value& request)
{
    // Raw bytes (the strings are GB18030), styled, keys in byte order.
    Json::StreamWriterBuilder builder;
    builder["emitUTF8"] = true;
    builder["indentation"] = "   ";
    CString text(platform::ToWide(Json::writeString(builder, request), CP_GB18030));
    RemoveBackslashes(text);
    return ToUtf8Bytes(text);
}

int CMarlow::ParseText(const CString& text, Json::Value& value)
{
    CString escaped(text);
    AddBackslashes(escaped);
    const std::string bytes = ToOemBytes(escaped);
    try {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value parsed;
        std::string errors;
        if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &parsed, &errors))
            return 0;
        value = std::move(parsed);
        return 1;
    } catch (const std::exception&) {
        // The reader gives up on nesting deeper than its stack limit by throwing.
        return -1;
    }
}

BOOL CMarlow::ParseReply(const CString& strReply, Json::Value& value)
{
    Json::Value parsed;
    if (strReply.IsEmpty() || ParseText(strReply, parsed) != 1 || !parsed.isObject())
        return FALSE;
    value = std::move(parsed);
    return TRUE;
}

bool CMarlow::IsExpiredReply(const CString& strReply)
{
    // The service answers an expired session with "rst" and "msg" alone: a long reply is
    // never that one, whatever figures it holds, and is not parsed a second time. Without
    // the text "-99" no "rst" can be -99.
    if (strReply.GetLength() > kExpiredReplyMax || strReply.Find(u"-99") < 0)
        return false;
    Json::Value reply;
    return ParseReply(strReply, reply) && JsonInt(JsonMember(reply, "rst")) == -99;
}

CString CMarlow::Utf8JsonText(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["emitUTF8"] = true;
    builder["indentation"] = "";
    return CString(platform::Utf8ToWide(Json::writeString(builder, value)));
}

CString CMarlow::FailureReplyText(const CString& strMessage)
{
    // Written as the service writes its replies (UTF-8 JSON), so that the reply
    // takes the same road as one that came over the wire.
    Json::Value reply(Json::objectValue);
    reply["rst"] = -1;
    reply["msg"] = ToUtf8Bytes(strMessage);
    return Utf8JsonText(reply);
}

CString CMarlow::NoReplyText(const CString& strDetail)
{
    CString text(u"与数据服务的通讯失败");
    if (!strDetail.IsEmpty())
        text += u"：" + strDetail;
    return text;
}

CString CMarlow::MaskSecrets(const CString& text)
{
    const std::u16string& in = text.str();
    std::u16string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        if (in[i] != u'"') {
            out += in[i++];
            continue;
        }
        const std::size_t keyEnd = QuotedEnd(in, i);
        const bool closed = keyEnd >= i + 2 && in[keyEnd - 1] == u'"';
        const std::u16string_view key(in.data() + i + 1, keyEnd - i - 1 - (closed ? 1 : 0));
        out.append(in, i, keyEnd - i);
        i = keyEnd;
        std::size_t j = SkipBlanks(in, i);
        if (j >= in.size() || in[j] != u':' || !IsSecretKey(key))
            continue;
        j = SkipBlanks(in, j + 1);
        out.append(in, i, j - i);
        std::size_t valueEnd = j;
        if (j < in.size() && in[j] == u'"') {
            valueEnd = QuotedEnd(in, j);
            out += u"\"***\"";
        } else {
            while (valueEnd < in.size() && in[valueEnd] != u',' && in[valueEnd] != u'}' && in[valueEnd] != u']' &&
                   in[valueEnd] != u' ' && in[valueEnd] != u'\r' && in[valueEnd] != u'\n')
                ++valueEnd;
            if (valueEnd > j)
                out += u"***";
        }
        i = valueEnd;
    }
    return CString(std::move(out));
}

void CMarlow::WriteMaskedLog(const CString& text, int level)
{
    CSuperLog::WriteLog(MaskSecrets(text), level);
}

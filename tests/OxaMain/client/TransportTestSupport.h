#pragma once
// Requests in the client's own form (strings as GB18030 bytes), the backslash
// list of the main window, and the log of the run.
#include "client/JsonAccess.h"
#include "client/Marlow.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <json/value.h>
#include <json/writer.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace oxa::test {

// Every character whose double-byte form in code page 936 ends in 0x5C.
inline void FillBackslashChars(CMVMainDlg& main)
{
    main.m_arrBackslashChars.RemoveAll();
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        const std::string bytes{static_cast<char>(lead), '\x5C'};
        const std::u16string text = platform::ToWide(bytes, CP_GBK);
        if (text.size() == 1 && text[0] != u'\xFFFD')
            main.m_arrBackslashChars.Add(CString(text));
    }
}

inline Json::Value ClientRequest(const char16_t* cmd, bool withSid = true)
{
    Json::Value request(Json::objectValue);
    request["cmd"] = CMarlow::ToOemBytes(cmd);
    request["ver"] = 1;
    if (withSid && g_pMainDlg)
        request["sid"] = CMarlow::ToOemBytes(g_pMainDlg->GetSid());
    return request;
}

inline void Put(Json::Value& request, const char* key, const CString& text)
{
    request[key] = CMarlow::ToOemBytes(text);
}

inline CString Text(const Json::Value& reply, const char* key)
{
    return JsonText(JsonMember(reply, key));
}

inline int Int(const Json::Value& reply, const char* key)
{
    return JsonInt(JsonMember(reply, key));
}

// As the service writes its replies: UTF-8, raw, compact.
inline std::string CompactJson(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    writer["emitUTF8"] = true;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The log goes to a folder of the test's own.
inline void LogInto(const CString& folder)
{
    CSuperLog::SetLogFolder(folder);
}

inline std::string ReadLog()
{
    std::ifstream in(Utf8(CSuperLog::GetLogFilePath()));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace oxa::test

// Failing rows name their text in the output.
inline void PrintTo(const CString& text, std::ostream* os)
{
    *os << platform::WideToUtf8(text.str());
}

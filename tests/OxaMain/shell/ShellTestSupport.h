#pragma once
// Small helpers of the main window's tests: readable texts in failures, the log, and the
// two forms of a request (a JSON value for the request road, text for the text road).
#include "ClientHarness.h"

#include "client/MVGetJsonData.h"

#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <json/writer.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

inline void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << platform::WideToUtf8(text.str()) << '"';
}

namespace oxa::test {

inline std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

inline void PrintTo(const ShownBox& box, std::ostream* os)
{
    *os << "{" << Utf8(box.caption) << ", " << Utf8(box.text) << ", icon " << box.iconKind << ", mode "
        << box.buttonMode << "}";
}

// The program's log as it stands.
inline std::string LogText()
{
    std::ifstream in(std::filesystem::path(Utf8(CSuperLog::GetLogFilePath())));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the log gained since a mark (its size then): the day's log is shared by every test binary that runs
// on the work path, so a test that looks for what is absent reads only its own lines.
inline std::size_t LogMark()
{
    return LogText().size();
}
inline std::string LogTextSince(std::size_t mark)
{
    const std::string text = LogText();
    return mark <= text.size() ? text.substr(mark) : text;
}

// A request of the request road: texts are code-page bytes, the session is the main window's.
inline Json::Value ServiceRequest(const char* cmd, CMVMainDlg& main)
{
    Json::Value request;
    request["cmd"] = cmd;
    request["ver"] = 1;
    request["sid"] = CMVGetJsonData::ToJsonString(main.GetSid());
    return request;
}

// A request of the text road: the JSON text as it goes out (UTF-8 inside).
inline CString TextRequest(Json::Value request, CMVMainDlg& main)
{
    request["ver"] = 1;
    request["sid"] = Utf8(main.GetSid());
    Json::StreamWriterBuilder writer;
    writer["emitUTF8"] = true;
    writer["indentation"] = "";
    return CString(platform::Utf8ToWide(Json::writeString(writer, request)));
}

} // namespace oxa::test

// Placeholder until the logger lands: lines go to standard error.
#include <platform/SuperLog.h>

#include <cstdio>

void CSuperLog::WriteLog(const CString& text, int level, bool)
{
    std::fprintf(stderr, "[%d] %s\n", level, platform::WideToUtf8(text.str()).c_str());
}
CString CSuperLog::GetLogFilePath() { return {}; }
void CSuperLog::SetLogFolder(const CString&) {}

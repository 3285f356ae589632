// The crash handler: an uncaught exception ends the program with a report in
// the work path's "BugReport" folder (made by the start-up) and the error box.
#include "shell/MVMainDlg.h"

#include "client/LocalService.h"

#include <Widgetry/MessageBox.h>
#include <platform/CrashReport.h>

#include <ctime>

namespace {

// The report's name: prefix, the time in seconds since 1970 (low 32 bits), suffix.
constexpr const char16_t* kDumpPrefix = u"msb_debug_";
constexpr const char16_t* kDumpSuffix = u".dmp";

} // namespace

CString CMVMainDlg::CrashReportFolder()
{
    // The work path, not the current folder: that is wherever the program was started from.
    return g_strWorkPath + u"\\BugReport";
}

LONG CMVMainDlg::CrashFilter(EXCEPTION_POINTERS* pExceptionInfo)
{
    const LONG nCode = pExceptionInfo && pExceptionInfo->ExceptionRecord
                           ? static_cast<LONG>(pExceptionInfo->ExceptionRecord->ExceptionCode)
                           : 0;
    CString strMessage;
    strMessage.Format(u"很抱歉，程序遇到错误需要关闭！\r\n错误号(：%d)", static_cast<int>(nCode));
    WriteCrashDump(pExceptionInfo);
    ShowMessageBox(u"", strMessage, 64, 0, nullptr);
    return EXCEPTION_EXECUTE_HANDLER;
}

void CMVMainDlg::WriteCrashDump(EXCEPTION_POINTERS* pExceptionInfo)
{
    CString strPath;
    strPath.Format(u"%s\\%s%u%s", CrashReportFolder().GetString(), kDumpPrefix,
                   static_cast<unsigned>(static_cast<unsigned long long>(std::time(nullptr)) & 0xFFFFFFFFull),
                   kDumpSuffix);
    platform::WriteCrashReport(strPath, pExceptionInfo);
}

void CMVMainDlg::InstallCrashFilter()
{
    ::SetUnhandledExceptionFilter(CrashFilter);
    platform::SetFatalSignalReport(CrashReportFolder(), kDumpPrefix, kDumpSuffix);
}

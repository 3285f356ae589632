// The process's last word on a crash: the unhandled-exception filter and the
// crash report, a backtrace text.
//
// Two roads end the process:
// - an uncaught C++ exception (std::terminate, on the thread that threw) calls
//   the filter set with SetUnhandledExceptionFilter; it may write a report
//   (platform::WriteCrashReport) and show a box. Whatever it answers, the
//   process then ends by SIGABRT's default action;
// - a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) never calls the
//   filter, as a signal handler may not touch windows or allocate: the layer
//   writes the report itself, with async-signal-safe calls only, into the file
//   named by platform::SetFatalSignalReport, and ends the process by the
//   signal's default action.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <cstdint>

namespace platform {
struct CrashContext;
}

inline constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
inline constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;

inline constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005u;    // SIGSEGV
inline constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006u;       // SIGBUS
inline constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001Du; // SIGILL
inline constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094u;  // SIGFPE
inline constexpr DWORD STATUS_FATAL_APP_EXIT = 0x40000015u;         // SIGABRT

struct EXCEPTION_RECORD {
    DWORD ExceptionCode = 0;
    DWORD ExceptionFlags = 0;
    EXCEPTION_RECORD* ExceptionRecord = nullptr;
    void* ExceptionAddress = nullptr;
    DWORD NumberParameters = 0;
    std::uintptr_t ExceptionInformation[15] = {};
};

// ContextRecord is the layer's own record of the crash (no registers): what
// WriteCrashReport writes from.
struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord = nullptr;
    platform::CrashContext* ContextRecord = nullptr;
};
using PEXCEPTION_POINTERS = EXCEPTION_POINTERS*;
using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS*);

// Sets the filter and answers the one before. A filter arms both roads above;
// null disarms them (the runtime's own terminate handler and the default signal
// actions come back).
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

namespace platform {

// The code of an uncaught C++ exception, as the Windows runtime reports it.
inline constexpr DWORD kCppExceptionCode = 0xE06D7363u;

// The report file of the fatal-signal road: folder (program form), then
// prefix, the time in seconds since 1970 (low 32 bits, decimal) and suffix.
// The name is prepared here, because the signal handler cannot convert text.
// FALSE when it does not fit the handler's buffer (no report is then written).
BOOL SetFatalSignalReport(const CString& folder, const CString& prefix, const CString& suffix);

// Writes the report of the crash that pointers describes into path (created
// anew, mode 0600): the code, the signal or the exception's type and text, the
// thread, the backtrace and the process's memory map for reading it. FALSE
// when the file cannot be made or pointers holds no crash of this layer.
BOOL WriteCrashReport(const CString& path, const EXCEPTION_POINTERS* pointers);

} // namespace platform

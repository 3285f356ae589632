// The unhandled-exception filter over std::terminate and the fatal signals,
// and the crash report. Everything the signal road runs is async-signal-safe:
// no allocation, no locks, no stdio; only open/read/write/close, backtrace
// (loaded before any crash) and sigaction.
#include <platform/CrashReport.h>

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iterator>
#include <typeinfo>

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

// What a crash leaves for the report. Both roads fill a static, zeroed instance, so nothing is
// allocated for it. The signal road leaves description empty and the C++ road leaves signal at 0;
// WriteReport goes by these two to choose its lines.
struct CrashContext {
    int signal = 0; // 0 for a C++ exception
    void* frames[64] = {};
    int frameCount = 0;
    char description[1024] = {}; // the exception's type and text
};

} // namespace platform

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Called by OnTerminate alone. A fatal signal does not run it and writes its report directly,
// because a filter may do things a signal handler must not.
std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_filter{nullptr};
std::terminate_handler g_previousTerminate = nullptr;
// Runs parallel to kFatalSignals: Disarm puts back entry i for signal i.
struct sigaction g_previousActions[sizeof(kFatalSignals) / sizeof(kFatalSignals[0])];
// Keeps a second Arm from saving our own handlers as the previous ones, which Disarm would then
// restore.
bool g_armed = false;

// The fatal-signal road's file name, prepared beforehand.
char g_reportPrefix[4096];
char g_reportSuffix[256];
// True only while both name buffers hold complete strings; the signal handler reads them on no
// other condition.
std::atomic<bool> g_reportNamed{false};

// A signal handler on its own stack still runs after a stack overflow.
alignas(16) char g_signalStack[64 * 1024];

// Kept apart from g_cppContext, so a signal that arrives while the filter works on an exception
// does not overwrite that exception's data.
platform::CrashContext g_signalContext;
platform::CrashContext g_cppContext;

// ---- async-signal-safe writing ----

void WriteBytes(int fd, const char* text, size_t length)
{
    // write may take fewer bytes than asked, so the rest is offered again. An interrupted call is
    // repeated; another error drops the rest, as a crashing process has nobody to tell.
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteText(int fd, const char* text)
{
    WriteBytes(fd, text, std::strlen(text));
}

// Digits of value in the base into buffer (at least 24 bytes), terminated.
char* FormatUnsigned(char* buffer, unsigned long long value, unsigned base, int minDigits)
{
    // The digits come out lowest first and are then copied in reverse: 0x1F in base 16 with
    // minDigits 4 is collected as F, 1, 0, 0 and written as 001F. The do loop gives 0 its one
    // digit. The result points at the terminator, so a caller can append there.
    char digits[24];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[value % base];
        value /= base;
    } while (value != 0 && n < 23);
    while (n < minDigits && n < 23)
        digits[n++] = '0';
    char* out = buffer;
    while (n > 0)
        *out++ = digits[--n];
    *out = 0;
    return out;
}

void WriteSigned(int fd, long long value)
{
    char buffer[32];
    char* start = buffer;
    if (value < 0) {
        *start++ = '-';
        // Negating in unsigned arithmetic also works for the smallest long long, whose positive
        // value does not fit the signed type.
        FormatUnsigned(start, 0ull - static_cast<unsigned long long>(value), 10, 1);
    } else {
        FormatUnsigned(start, static_cast<unsigned long long>(value), 10, 1);
    }
    WriteText(fd, buffer);
}

void WriteHex(int fd, unsigned long long value, int digits)
{
    char buffer[32] = "0x";
    FormatUnsigned(buffer + 2, value, 16, digits);
    WriteText(fd, buffer);
}

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// Gives a signal the Windows code closest to it, so that reports of both roads carry the same kind
// of code. SIGABRT takes the default.
DWORD CodeOfSignal(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        return EXCEPTION_IN_PAGE_ERROR;
    case SIGFPE:
        return EXCEPTION_INT_DIVIDE_BY_ZERO;
    case SIGILL:
        return EXCEPTION_ILLEGAL_INSTRUCTION;
    default:
        return STATUS_FATAL_APP_EXIT;
    }
}

// The backtrace holds raw addresses that differ from run to run; the map tells which module was
// loaded where, so they can be resolved later. Without /proc the section stays empty.
void CopyMemoryMap(int fd)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(maps, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        WriteBytes(fd, buffer, static_cast<size_t>(got));
    }
    ::close(maps);
}

// Serves the signal handler as well as WriteCrashReport, so whatever is added here must be
// async-signal-safe too.
void WriteReport(int fd, const EXCEPTION_RECORD& record, const platform::CrashContext& context)
{
    WriteText(fd, "crash report\ncode: ");
    // The cast makes the decimal form signed, as Windows shows such codes: with a 32-bit LONG,
    // 0xC0000005 prints as -1073741819.
    WriteSigned(fd, static_cast<LONG>(record.ExceptionCode));
    WriteText(fd, " (");
    WriteHex(fd, record.ExceptionCode, 8);
    WriteText(fd, ")\n");
    if (context.signal != 0) {
        WriteText(fd, "signal: ");
        WriteSigned(fd, context.signal);
        WriteText(fd, " ");
        WriteText(fd, SignalName(context.signal));
        WriteText(fd, "\naddress: ");
        WriteHex(fd, reinterpret_cast<std::uintptr_t>(record.ExceptionAddress), 16);
        WriteText(fd, "\n");
    }
    if (context.description[0] != 0) {
        WriteText(fd, "exception: ");
        WriteBytes(fd, context.description, strnlen(context.description, sizeof context.description));
        WriteText(fd, "\n");
    }
    WriteText(fd, "process: ");
    WriteSigned(fd, ::getpid());
    WriteText(fd, "\nthread: ");
    WriteSigned(fd, static_cast<long long>(::syscall(SYS_gettid)));
    WriteText(fd, "\ntime: ");
    WriteSigned(fd, static_cast<long long>(::time(nullptr)));
    WriteText(fd, "\nbacktrace:\n");
    // Writes straight to the descriptor, where backtrace_symbols would call malloc, which can
    // deadlock if the crash happened inside the allocator.
    backtrace_symbols_fd(context.frames, context.frameCount, fd);
    WriteText(fd, "memory map:\n");
    CopyMemoryMap(fd);
}

int CreateReportFile(const char* path)
{
    // A report may hold private data from the exception's text, so a new file is readable by the
    // user alone. A file of the same name is emptied first.
    return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

// ---- the two roads ----

// The default action of signal, once our handler (or a terminate) is done.
[[noreturn]] void EndBySignal(int signal)
{
    // The default action must be in place before the raise, or our own handler would run again.
    // Ending by the signal, rather than by exit, lets the parent see the true cause and the system
    // write a core dump.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t set;
    // A blocked signal would stay pending after the raise. Should the process survive even so,
    // _exit ends it with the shell's convention, 139 for signal 11.
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// Collects the stack, writes the report if a name was prepared, and ends the process by the same
// signal. It does not return, since going back to a faulting instruction would only fault again.
void OnFatalSignal(int signal, siginfo_t* info, void*)
{
    static std::atomic<bool> reporting{false};
    // The exchange lets exactly one thread through, so g_signalContext has a single writer.
    if (reporting.exchange(true)) {
        // Another thread writes the report and ends the process.
        for (;;)
            ::pause();
    }
    platform::CrashContext& context = g_signalContext;
    context.signal = signal;
    context.frameCount = backtrace(context.frames, 64);
    EXCEPTION_RECORD record;
    record.ExceptionCode = CodeOfSignal(signal);
    // Only a fault the kernel raised has an address; a raise() carries the sender.
    record.ExceptionAddress = info && info->si_code > 0 ? info->si_addr : nullptr;

    if (g_reportNamed.load()) {
        // Room for prefix, time and suffix: the time is masked to 32 bits and so has at most 10
        // digits, which the extra 24 bytes cover. These 4376 bytes and the 4096 of CopyMemoryMap
        // must fit the 64 KiB signal stack together.
        char path[sizeof g_reportPrefix + sizeof g_reportSuffix + 24];
        char* end = stpcpy(path, g_reportPrefix);
        end = FormatUnsigned(end, static_cast<unsigned long long>(::time(nullptr)) & 0xFFFFFFFFull, 10, 1);
        stpcpy(end, g_reportSuffix);
        const int fd = CreateReportFile(path);
        if (fd >= 0) {
            WriteReport(fd, record, context);
            ::close(fd);
        }
    }
    EndBySignal(signal);
}

// The exception's type and text, for the report.
void DescribeCurrentException(platform::CrashContext& context)
{
    std::exception_ptr current = std::current_exception();
    if (!current) {
        // The copy stops one byte short, and the zeroed static context supplies the terminator.
        std::strncpy(context.description, "std::terminate without an active exception", sizeof context.description - 1);
        return;
    }
    const char* typeName = "unknown type";
    char* demangled = nullptr;
    // Asks the C++ runtime for the type, which also works for a thrown value that is no
    // std::exception, such as an int.
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
        int status = 0;
        demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        typeName = demangled ? demangled : type->name();
    }
    const char* what = "";
    try {
        // Rethrowing is the way to reach the object behind the pointer. The text from what() stays
        // valid after the catch because current keeps the exception alive until this function
        // returns.
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::strncpy(context.description, typeName, sizeof context.description - 1);
    if (*what) {
        // strncat's limit excludes the terminator, so the space left is the size less one less the
        // text already there. A long message is cut.
        std::strncat(context.description, ": ", sizeof context.description - 1 - std::strlen(context.description));
        std::strncat(context.description, what, sizeof context.description - 1 - std::strlen(context.description));
    }
    std::free(demangled);
}

[[noreturn]] void OnTerminate()
{
    static std::atomic<bool> entered{false};
    if (entered.exchange(true))
        EndBySignal(SIGABRT); // the filter itself failed

    platform::CrashContext& context = g_cppContext;
    context.frameCount = backtrace(context.frames, 64);
    DescribeCurrentException(context);
    EXCEPTION_RECORD record;
    record.ExceptionCode = platform::kCppExceptionCode;
    // Frame 0 is this function itself, so frame 1, its caller, stands in for the address of the
    // exception.
    record.ExceptionAddress = context.frameCount > 1 ? context.frames[1] : nullptr;
    EXCEPTION_POINTERS pointers{&record, &context};

    // Stays the answer when no filter is set or the filter throws; the previous terminate handler
    // is then skipped.
    LONG answer = EXCEPTION_EXECUTE_HANDLER;
    if (LPTOP_LEVEL_EXCEPTION_FILTER filter = g_filter.load()) {
        try {
            answer = filter(&pointers);
        } catch (...) {
        }
    }
    // The abort that ends us is no second crash to report.
    struct sigaction action {};
    // With SIGABRT at its default, an abort called by the previous handler does not enter
    // OnFatalSignal and write a second report.
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGABRT, &action, nullptr);
    if (answer == EXCEPTION_CONTINUE_SEARCH && g_previousTerminate)
        g_previousTerminate();
    EndBySignal(SIGABRT);
}

void Arm()
{
    if (g_armed)
        return;
    // backtrace loads the unwinder on first use, which a signal handler cannot.
    void* warmUp[2];
    backtrace(warmUp, 2);

    stack_t current{};
    // An alternate stack that someone else has set up is kept. The setting belongs to the calling
    // thread alone.
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_ONSTACK) == 0 && current.ss_sp == nullptr) {
        stack_t own{};
        own.ss_sp = g_signalStack;
        own.ss_size = sizeof g_signalStack;
        ::sigaltstack(&own, nullptr);
    }
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // Reset and not deferred: a fault inside the handler ends the process at once.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        ::sigaction(kFatalSignals[i], &action, &g_previousActions[i]);
    g_previousTerminate = std::set_terminate(OnTerminate);
    g_armed = true;
}

// Undoes the handlers but leaves the alternate stack registered, which is harmless because
// g_signalStack is static.
void Disarm()
{
    if (!g_armed)
        return;
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        ::sigaction(kFatalSignals[i], &g_previousActions[i], nullptr);
    std::set_terminate(g_previousTerminate);
    g_armed = false;
}

bool CopyName(char* target, size_t size, const std::string& text)
{
    // The terminator counts: 255 bytes fit the 256 of g_reportSuffix, 256 do not.
    if (text.size() + 1 > size)
        return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter)
{
    // The filter is stored before Arm, so OnTerminate finds it from the first moment on. Null
    // removes the handlers along with the filter.
    LPTOP_LEVEL_EXCEPTION_FILTER previous = g_filter.exchange(filter);
    if (filter)
        Arm();
    else
        Disarm();
    return previous;
}

namespace platform {

BOOL SetFatalSignalReport(const CString& folder, const CString& prefix, const CString& suffix)
{
    // Lowered while the buffers change, so a crash in between writes no report under a mixed name.
    // After a failure it stays lowered.
    g_reportNamed.store(false);
    CString start = folder;
    if (!start.IsEmpty() && start.Right(1) != u"\\" && start.Right(1) != u"/")
        start += u"\\";
    // The conversions allocate, so they are done here and not in the handler, which merely joins
    // the finished pieces.
    if (!CopyName(g_reportPrefix, sizeof g_reportPrefix, NativePath(start + prefix)) ||
        !CopyName(g_reportSuffix, sizeof g_reportSuffix, WideToUtf8(suffix.str())))
        return FALSE;
    g_reportNamed.store(true);
    return TRUE;
}

// Meant for a filter, with the pointers OnTerminate gave it. FALSE means that a pointer was null
// or the file could not be opened; failed writes are not reported.
BOOL WriteCrashReport(const CString& path, const EXCEPTION_POINTERS* pointers)
{
    if (!pointers || !pointers->ExceptionRecord || !pointers->ContextRecord)
        return FALSE;
    const int fd = CreateReportFile(NativePath(path).c_str());
    if (fd < 0)
        return FALSE;
    WriteReport(fd, *pointers->ExceptionRecord, *pointers->ContextRecord);
    ::close(fd);
    return TRUE;
}

} // namespace platform

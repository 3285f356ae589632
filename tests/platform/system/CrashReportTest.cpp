// The crash filter and its report, in child processes that really crash.
#include "TestFolder.h"

#include <platform/CrashReport.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Where the child's filter writes; set in the child before it crashes.
CString g_filterReport;
CString g_filterMarker;

LONG ReportingFilter(EXCEPTION_POINTERS* pointers)
{
    const LONG code = static_cast<LONG>(pointers->ExceptionRecord->ExceptionCode);
    FILE* marker = std::fopen(platform::NativePath(g_filterMarker).c_str(), "w");
    if (marker) {
        std::fprintf(marker, "%d", code);
        std::fclose(marker);
    }
    platform::WriteCrashReport(g_filterReport, pointers);
    return EXCEPTION_EXECUTE_HANDLER;
}

std::vector<std::string> FilesIn(const TestFolder& folder, const std::string& sub)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Native(sub), ignored))
        names.push_back(entry.path().filename().string());
    return names;
}

// Arms the filter with both reports going into the folder's "BugReport".
void Arm(const TestFolder& folder)
{
    g_filterReport = folder.Path("BugReport/filter.txt");
    g_filterMarker = folder.Path("filter-called");
    SetUnhandledExceptionFilter(ReportingFilter);
    platform::SetFatalSignalReport(folder.Path("BugReport"), u"sig_", u".dmp");
}

__attribute__((noinline)) void WriteThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

__attribute__((noinline)) int DivideByZero()
{
    volatile int zero = 0;
    volatile int one = 1;
    return one / zero;
}

// The test framework catches what leaves a death test, so the main thread's
// exception leaves through a noexcept frame, as one out of an event handler would.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
__attribute__((noinline)) void ThrowPastNoexcept(const char* text) noexcept
{
    throw std::runtime_error(text);
}
#pragma GCC diagnostic pop

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
__attribute__((noinline)) int Recurse(int depth)
{
    volatile char block[1024];
    block[0] = static_cast<char>(depth);
    return Recurse(depth + 1) + block[0];
}
#pragma GCC diagnostic pop

struct FatalCase {
    const char* name;
    int signal;
    LONG code;
    void (*crash)();
};

class CrashReportSignals : public ::testing::TestWithParam<FatalCase> {};

// A fatal signal writes the report by itself and never calls the filter (it
// would show a box); the process still ends by that signal.
TEST_P(CrashReportSignals, WritesTheReportWithoutTheFilter)
{
    const FatalCase& c = GetParam();
    TestFolder folder;
    folder.MakeFolder("BugReport");
    EXPECT_EXIT(
        {
            Arm(folder);
            c.crash();
        },
        ::testing::KilledBySignal(c.signal), "");

    const std::vector<std::string> names = FilesIn(folder, "BugReport");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("sig_") && names[0].ends_with(".dmp")) << names[0];
    const std::string report = folder.Read("BugReport/" + names[0]);
    EXPECT_NE(report.find("code: " + std::to_string(c.code)), std::string::npos) << report.substr(0, 400);
    EXPECT_NE(report.find("signal: " + std::to_string(c.signal) + " " + c.name), std::string::npos);
    EXPECT_NE(report.find("backtrace:\n"), std::string::npos);
    EXPECT_NE(report.find("memory map:\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Native("filter-called")));
}

INSTANTIATE_TEST_SUITE_P(
    Fatal, CrashReportSignals,
    ::testing::Values(
        FatalCase{"SIGSEGV", SIGSEGV, static_cast<LONG>(EXCEPTION_ACCESS_VIOLATION), [] { WriteThroughNull(); }},
        FatalCase{"SIGFPE", SIGFPE, static_cast<LONG>(EXCEPTION_INT_DIVIDE_BY_ZERO), [] { (void)DivideByZero(); }},
        FatalCase{"SIGILL", SIGILL, static_cast<LONG>(EXCEPTION_ILLEGAL_INSTRUCTION), [] { __builtin_trap(); }},
        FatalCase{"SIGBUS", SIGBUS, static_cast<LONG>(EXCEPTION_IN_PAGE_ERROR), [] { ::raise(SIGBUS); }},
        FatalCase{"SIGABRT", SIGABRT, static_cast<LONG>(STATUS_FATAL_APP_EXIT), [] { std::abort(); }},
        // Only the handler's own stack leaves room to write this one.
        FatalCase{"SIGSEGV", SIGSEGV, static_cast<LONG>(EXCEPTION_ACCESS_VIOLATION), [] { (void)Recurse(0); }}),
    [](const ::testing::TestParamInfo<FatalCase>& info) {
        return std::string(info.param.name) + "_" + std::to_string(info.index);
    });

// An uncaught C++ exception goes to the filter with the C++ code; its report
// names the exception, and the abort that ends the process adds no second one.
TEST(CrashReport, UncaughtExceptionCallsTheFilterOnce)
{
    struct Case {
        const char* name;
        bool onWorker;
    };
    for (const Case c : {Case{"main thread", false}, Case{"worker thread", true}}) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        folder.MakeFolder("BugReport");
        EXPECT_EXIT(
            {
                Arm(folder);
                if (c.onWorker)
                    std::thread([] { throw std::runtime_error("out of paper"); }).join();
                else
                    ThrowPastNoexcept("out of paper");
            },
            ::testing::KilledBySignal(SIGABRT), "");

        EXPECT_EQ(folder.Read("filter-called"), std::to_string(static_cast<LONG>(platform::kCppExceptionCode)));
        EXPECT_EQ(FilesIn(folder, "BugReport"), std::vector<std::string>{"filter.txt"});
        const std::string report = folder.Read("BugReport/filter.txt");
        EXPECT_NE(report.find("code: -529697949"), std::string::npos) << report.substr(0, 400);
        EXPECT_NE(report.find("exception: std::runtime_error: out of paper\n"), std::string::npos);
        EXPECT_EQ(report.find("signal:"), std::string::npos);
        EXPECT_NE(report.find("backtrace:\n"), std::string::npos);
    }
}

// A filter that throws in turn still ends the process, by the abort.
TEST(CrashReport, ThrowingFilterStillEnds)
{
    EXPECT_EXIT(
        {
            SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG { throw std::logic_error("again"); });
            ThrowPastNoexcept("first");
        },
        ::testing::KilledBySignal(SIGABRT), "");
}

// Without a filter nothing is ours any more: no report, the default action.
TEST(CrashReport, ClearedFilterWritesNothing)
{
    TestFolder folder;
    folder.MakeFolder("BugReport");
    EXPECT_EXIT(
        {
            Arm(folder);
            SetUnhandledExceptionFilter(nullptr);
            WriteThroughNull();
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_TRUE(FilesIn(folder, "BugReport").empty());
}

TEST(CrashReport, RefusesWhatItCannotWrite)
{
    TestFolder folder;
    EXPECT_FALSE(platform::WriteCrashReport(folder.Path("x.dmp"), nullptr));
    EXCEPTION_RECORD record;
    EXCEPTION_POINTERS noContext{&record, nullptr};
    EXPECT_FALSE(platform::WriteCrashReport(folder.Path("x.dmp"), &noContext));
    EXPECT_FALSE(std::filesystem::exists(folder.Native("x.dmp")));
    EXPECT_FALSE(platform::SetFatalSignalReport(folder.Path(std::string(5000, 'a')), u"p", u".dmp"));
}

} // namespace

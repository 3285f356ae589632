// The main window's crash handler in child processes that throw or crash: the
// report lands in the work path's "BugReport" folder, the box only for an exception.
#include "client/LocalService.h"
#include "shell/MVMainDlg.h"

#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

// The child's box goes to a file, as the parent cannot see the child's hook.
std::string g_boxFile;

int BoxToFile(const char16_t* caption, const char16_t* text, int iconKind, int buttonMode)
{
    std::ofstream out(g_boxFile, std::ios::binary);
    out << platform::WideToUtf8(caption) << '|' << platform::WideToUtf8(text) << '|' << iconKind << '|' << buttonMode;
    return 1;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
// The test framework catches what leaves a death test; this way out of a
// noexcept frame is how one escapes an event handler.
__attribute__((noinline)) void ThrowPastNoexcept() noexcept
{
    throw std::runtime_error("drawer jammed");
}
#pragma GCC diagnostic pop

__attribute__((noinline)) void WriteThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CrashReport : public ::testing::Test {
  protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "oxa-crash-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::create_directories(m_root / "work" / "BugReport");
        fs::create_directories(m_root / "elsewhere");
        m_before = static_cast<unsigned long long>(std::time(nullptr));
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // In the child: the program's work path, the box hook, the handler armed,
    // and a current folder that is not the work path.
    void PrepareChild()
    {
        g_strWorkPath = platform::FromNativePath((m_root / "work").string());
        g_boxFile = (m_root / "box.txt").string();
        SetMessageBoxHook(BoxToFile);
        CMVMainDlg::InstallCrashFilter();
        ASSERT_EQ(::chdir((m_root / "elsewhere").c_str()), 0);
    }

    std::vector<fs::path> Reports() const
    {
        std::vector<fs::path> found;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(m_root / "work" / "BugReport", ignored))
            found.push_back(entry.path());
        return found;
    }

    // The one report's text, after checking its name: "msb_debug_<seconds>.dmp"
    // with a time taken while the test ran.
    std::string OnlyReport() const
    {
        const std::vector<fs::path> reports = Reports();
        if (reports.size() != 1) {
            ADD_FAILURE() << reports.size() << " reports";
            return {};
        }
        const std::string name = reports[0].filename().string();
        const std::string prefix = "msb_debug_";
        const std::string suffix = ".dmp";
        EXPECT_TRUE(name.starts_with(prefix) && name.ends_with(suffix)) << name;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
        const unsigned long long seconds = std::stoull(digits);
        EXPECT_GE(seconds, m_before & 0xFFFFFFFFull);
        EXPECT_LE(seconds, static_cast<unsigned long long>(std::time(nullptr)) & 0xFFFFFFFFull);
        return ReadAll(reports[0]);
    }

    fs::path m_root;
    unsigned long long m_before = 0;
};

TEST_F(CrashReport, ExceptionLeavesReportAndBox)
{
    EXPECT_EXIT(
        {
            PrepareChild();
            ThrowPastNoexcept();
        },
        ::testing::KilledBySignal(SIGABRT), "");

    const std::string report = OnlyReport();
    EXPECT_NE(report.find("exception: std::runtime_error: drawer jammed\n"), std::string::npos)
        << report.substr(0, 400);
    EXPECT_NE(report.find("backtrace:\n"), std::string::npos);
    // The box's text with the code as a signed number; empty caption, kind 64, one button.
    EXPECT_EQ(ReadAll(m_root / "box.txt"), "|很抱歉，程序遇到错误需要关闭！\r\n错误号(：-529697949)|64|0");
    EXPECT_TRUE(fs::is_empty(m_root / "elsewhere"));
}

// A fatal signal: the report, written inside the signal handler, and no box.
TEST_F(CrashReport, CrashLeavesReportWithoutBox)
{
    EXPECT_EXIT(
        {
            PrepareChild();
            WriteThroughNull();
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    const std::string report = OnlyReport();
    EXPECT_NE(report.find("signal: 11 SIGSEGV\n"), std::string::npos) << report.substr(0, 400);
    EXPECT_NE(report.find("backtrace:\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_root / "box.txt"));
}

// Without the folder no report is written; the exception's box still comes.
TEST_F(CrashReport, MissingFolderWritesNoReport)
{
    fs::remove(m_root / "work" / "BugReport");
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "signal" : "exception");
        fs::remove(m_root / "box.txt");
        EXPECT_EXIT(
            {
                PrepareChild();
                if (crash)
                    WriteThroughNull();
                else
                    ThrowPastNoexcept();
            },
            ::testing::KilledBySignal(crash ? SIGSEGV : SIGABRT), "");
        EXPECT_FALSE(fs::exists(m_root / "work" / "BugReport"));
        EXPECT_TRUE(fs::is_empty(m_root / "elsewhere"));
        EXPECT_EQ(fs::exists(m_root / "box.txt"), !crash);
    }
}

} // namespace
} // namespace oxa::test

/*
 * Checks how ShellExecuteW sorts its targets: web addresses and documents reach the xdg-open found
 * through PATH, programs are started directly, and anything else is refused. Each test makes the
 * call, waits for the started processes through WaitForStarted, and then reads the files which the
 * scripts left in the scratch folder. That wait has to come before the read, because the call can
 * return while the script is still running. PATH and the shell-open hook are shared by the whole
 * process, so both are put back after use.
 */
#include <platform/Process.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "TestSupport.h"

namespace {

// Puts a stand-in xdg-open first in PATH that records its arguments.
class ShellExecuteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The script writes its argument count and then each argument, with a bar after each,
        // because printf repeats its format. One argument "x" gives "1|x|", while an address split
        // at a space would give a count of 2.
        m_folder.Write("xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + m_folder.Path("opened") + "\"\n",
                       true);
        ::setenv("PATH", (m_folder.Path() + ":" + m_oldPath).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", m_oldPath.c_str(), 1); }

    // The HINSTANCE is really a number: above 32 means success, and lower values are SE_ERR codes.
    static INT_PTR Code(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result); }

    // Waits for every process we started to end.
    static void WaitForStarted()
    {
        // A process that can no longer be opened is skipped, as there is nothing left to wait for.
        for (DWORD pid : platform::StartedProcessIds())
            if (HANDLE p = OpenProcess(SYNCHRONIZE, FALSE, pid)) {
                WaitForSingleObject(p, kHangMs);
                CloseHandle(p);
            }
    }

    ScratchFolder m_folder;
    std::string m_oldPath;
};

} // namespace

TEST_F(ShellExecuteTest, WebAddressGoesToTheBrowserAsOneArgument)
{
    // The space, semicolon, $(id) and backticks would be split or run if the address ever passed
    // through a shell command line.
    const char16_t* url = u"https://example.com/a b?x=1&y=$(id);`id`";
    EXPECT_GT(Code(ShellExecuteW(nullptr, u"open", url, nullptr, nullptr, SW_SHOWMAXIMIZED)), 32);
    WaitForStarted();
    EXPECT_EQ(m_folder.Read("opened"), "1|https://example.com/a b?x=1&y=$(id);`id`|");

    // A null verb acts like "open", and an upper-case scheme is recognised but handed on
    // unchanged. The script's redirection truncates its file, so only this call's record is read.
    EXPECT_GT(Code(ShellExecuteW(nullptr, nullptr, u"HTTP://example.com", nullptr, nullptr, SW_SHOW)), 32);
    WaitForStarted();
    EXPECT_EQ(m_folder.Read("opened"), "1|HTTP://example.com|");
}

TEST_F(ShellExecuteTest, DocumentGoesToTheDesktopsProgramAsOneArgument)
{
    m_folder.Write("a b;$(id).xlsx", "book");
    const std::string native = m_folder.Path("a b;$(id).xlsx");
    // The caller passes backslashes, yet the program must receive the native path with slashes.
    std::u16string windowsForm = platform::Utf8ToWide(native);
    std::replace(windowsForm.begin(), windowsForm.end(), u'/', u'\\');
    EXPECT_GT(Code(ShellExecuteW(nullptr, u"open", windowsForm.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), 32);
    WaitForStarted();
    EXPECT_EQ(m_folder.Read("opened"), "1|" + native + "|");

    // Tests take the documents over: nothing is started, the hook's answer counts.
    std::vector<std::string> seen;
    // The answer is true only for the first path, when seen holds one entry. The second call gets
    // false, which ShellExecuteW reports as SE_ERR_NOASSOC.
    platform::SetShellOpenHook([&](const CString& path) {
        seen.push_back(platform::WideToUtf8(path.GetString()));
        return seen.size() == 1;
    });
    ::unlink(m_folder.Path("opened").c_str());
    EXPECT_GT(Code(ShellExecuteW(nullptr, u"open", windowsForm.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), 32);
    EXPECT_EQ(Code(ShellExecuteW(nullptr, nullptr, windowsForm.c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_NOASSOC);
    // The hook refers to the local vector, so it must be removed before this test returns.
    platform::SetShellOpenHook({});
    EXPECT_EQ(seen, (std::vector<std::string>{native, native}));
    WaitForStarted();
    EXPECT_FALSE(m_folder.Exists("opened"));
}

TEST_F(ShellExecuteTest, AnythingElseIsRefusedWithoutStartingAProcess)
{
    m_folder.Write("notes.txt", "text");
    // If it ever ran, this program would leave "program.ran" beside itself, which the end of the
    // test looks for.
    m_folder.Write("program", "#!/bin/sh\ntouch \"$0.ran\"\n", true);
    const CString text(platform::Utf8ToWide(m_folder.Path("notes.txt")));
    const CString program(platform::Utf8ToWide(m_folder.Path("program")));
    struct Row {
        const char* what;
        const char16_t* verb;
        CString file;
    } rows[] = {
        {"file address", u"open", u"file:///etc/passwd"},
        {"script address", u"open", u"javascript:alert(1)"},
        {"relative text", u"open", u"www.example.com"},
        {"scheme without host", u"open", u"https://"},
        {"scheme with empty host", u"open", u"http:///etc/passwd"},
        {"empty", u"open", u""},
        {"a document for another verb", u"print", text},
        {"a folder", u"open", CString(platform::Utf8ToWide(m_folder.Path()))},
        {"missing program", u"open", u"/nonexistent/tool.exe"},
        {"print verb", u"print", program},
        {"edit verb", u"edit", u"https://example.com"},
        {"runas verb", u"runas", program},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The text file and the program do exist, so their rows show that an unsuitable verb is
        // refused with the same code as a missing file.
        EXPECT_EQ(Code(ShellExecuteW(nullptr, row.verb, row.file, nullptr, nullptr, SW_SHOW)), SE_ERR_FNF);
    }
    WaitForStarted();
    EXPECT_FALSE(m_folder.Exists("opened"));
    EXPECT_FALSE(m_folder.Exists("program.ran"));
}

TEST_F(ShellExecuteTest, ExecutableStartsWithParametersSplitAsWindowsDoes)
{
    // The script writes to relative names, so "args" and "here" land in the scratch folder only if
    // the directory argument was applied. The file is called "tool" while the call asks for
    // "tool.exe", so the suffix must be dropped to find it.
    m_folder.Write("tool", "#!/bin/sh\nprintf '%s|' \"$@\" > args\npwd > here\n", true);
    std::string windowsForm = m_folder.Path("tool.exe");
    std::replace(windowsForm.begin(), windowsForm.end(), '/', '\\');
    const CString folder(platform::Utf8ToWide(m_folder.Path()));
    EXPECT_GT(Code(ShellExecuteW(nullptr, u"open", CString(platform::Utf8ToWide(windowsForm)),
                                 u"a \"b c\" d\\\"e f\\\\\"g h\" C:\\dir\\ ;rm", folder, SW_HIDE)),
              32);
    WaitForStarted();
    EXPECT_EQ(m_folder.Read("args"), "a|b c|d\"e|f\\g h|C:\\dir\\|;rm|");
    EXPECT_EQ(m_folder.Read("here"), m_folder.Path() + "\n");
}

/*
 * Checks ending the program and starting it again. The first two tests do it for real in a
 * separate probe program, since ExitProcess would end the test run itself, and read the exit code,
 * log folder or marker file it leaves. The last two install hooks that take the place of both
 * actions, so the calls return and can be checked in this process.
 */
#include <platform/Process.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

CString Wide(const std::string& utf8)
{
    return CString(platform::Utf8ToWide(utf8));
}

// Runs the probe to its end and gives its exit code.
DWORD RunProbe(const std::vector<CString>& args)
{
    HANDLE p = platform::StartProcess(Wide(OXA_PROCESS_CONTROL_PROBE), args);
    // Both fallback values are above 255, the highest exit status on Linux, so no probe can return
    // them by itself.
    if (!p)
        return 0xDEAD;
    DWORD code = 0xBEEF;
    if (WaitForSingleObject(p, kHangMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(p, &code);
    CloseHandle(p);
    return code;
}

// Removes the hook after each test, also when an assertion ended it early. The hooks capture the
// test's locals by reference and must not outlive them.
class ProcessControl : public ::testing::Test {
  protected:
    void TearDown() override { platform::SetProcessControlHook({}); }
};

TEST_F(ProcessControl, ExitEndsTheProgramWithItsCodeAfterTheLastLogLine)
{
    struct Case {
        const char* code;
        DWORD expected;
    } cases[] = {{"0", 0}, {"3", 3}, {"4294967295", 255}}; // -1 as Windows passes it
    // Linux keeps only the low eight bits of an exit status, so 4294967295 (0xFFFFFFFF) arrives as
    // 255. A new folder for each case keeps an earlier case's log line from counting.
    for (const Case& c : cases) {
        ScratchFolder folder;
        EXPECT_EQ(RunProbe({u"exit", Wide(c.code), Wide(folder.Path())}), c.expected) << c.code;
        bool logged = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            logged =
                logged || folder.Read(entry.path().filename().string()).find("before the end") != std::string::npos;
        EXPECT_TRUE(logged) << c.code;
    }
}

TEST_F(ProcessControl, TheProgramStartsAgainWithItsOwnArguments)
{
    ScratchFolder folder;
    const std::string marker = folder.Path("marker.txt");
    EXPECT_EQ(RunProbe({u"restart", Wide(marker), u"中文 参数", u"", u"a\"b"}), 0u);
    // The probe returns once it has started its copy, without waiting for it, so the copy's line
    // may come later and is polled for.
    ASSERT_TRUE(EventuallyTrue([&] { return folder.Read("marker.txt").find("again") != std::string::npos; }));
    // The copy joins its arguments with bars, so the empty one shows as two bars in a row.
    EXPECT_EQ(folder.Read("marker.txt"), "first started\nagain|restart|" + marker + "|中文 参数||a\"b\n");
}

TEST_F(ProcessControl, AHookRecordsTheEndInsteadAndTheCallReturns)
{
    std::vector<UINT> ended;
    platform::SetProcessControlHook({[&](UINT code) { ended.push_back(code); }, nullptr});
    ExitProcess(0);
    ExitProcess(static_cast<UINT>(-1));
    EXPECT_EQ(ended, (std::vector<UINT>{0u, 0xFFFFFFFFu}));
}

TEST_F(ProcessControl, AHookRecordsTheNewCopyInsteadAndAnswersForIt)
{
    const std::vector<DWORD> before = platform::StartedProcessIds();
    std::vector<std::vector<CString>> starts;
    bool answer = true;
    platform::SetProcessControlHook({nullptr, [&](const std::vector<CString>& arguments) {
                                         starts.push_back(arguments);
                                         return answer;
                                     }});
    EXPECT_TRUE(platform::StartSelfAgain());
    // The hook reads this variable by reference, so the same hook now reports a failure and
    // StartSelfAgain must pass it on.
    answer = false;
    EXPECT_FALSE(platform::StartSelfAgain());
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0], starts[1]) << "the same arguments each time";
    EXPECT_EQ(platform::StartedProcessIds(), before) << "nothing was started";
}

} // namespace

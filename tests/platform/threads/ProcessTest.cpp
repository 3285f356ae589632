/*
 * Checks starting, finding, waiting for and ending processes, mostly with sh and sleep as
 * children. A started process is known by a handle, which is waited on and asked for the exit
 * code, and by an id, which is looked up in the started list, by name, by path and under /proc.
 * Long sleeps give the lookups a live target, which the tests then end themselves.
 */
#include <platform/LastError.h>
#include <platform/Process.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "TestSupport.h"

namespace {

CString Wide(const std::string& utf8) { return CString(platform::Utf8ToWide(utf8)); }

bool Contains(const std::vector<DWORD>& ids, DWORD id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Runs `script` with sh and the arguments, waits, and gives its exit code.
DWORD RunShell(const std::string& script, std::vector<CString> args = {}, const CString& folder = {})
{
    // After "-c" and the script, sh takes the next argument as $0. The extra "sh" fills that
    // place, so the caller's arguments begin at $1.
    args.insert(args.begin(), {u"-c", Wide(script), u"sh"});
    HANDLE p = platform::StartProcess(u"/bin/sh", args, folder);
    if (!p)
        return 0xDEAD;
    // Stays 0xBEEF if the child outlasts the wait, while 0xDEAD above means it never started. Both
    // lie outside the 0 to 255 a script can return.
    DWORD code = 0xBEEF;
    if (WaitForSingleObject(p, kHangMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(p, &code);
    CloseHandle(p);
    return code;
}

// A process that has ended but was not yet reaped keeps its /proc entry, so a missing entry shows
// that it was reaped too.
bool ProcessEntryGone(DWORD pid) { return ::access(("/proc/" + std::to_string(pid)).c_str(), F_OK) != 0; }

} // namespace

TEST(Process, ArgumentsArriveWholeAndUnexpanded)
{
    ScratchFolder folder;
    const std::string out = folder.Path("args");
    EXPECT_EQ(RunShell("exit 3"), 3u);
    // The script takes the output path off the list first. printf then repeats its format for each
    // of the six arguments left, so each ends in a bar and the empty last one adds a bar of its
    // own.
    EXPECT_EQ(RunShell("f=$1; shift; printf '%s|' \"$@\" > \"$f\"",
                       {Wide(out), u"two words", u"quote\"inside", u"$HOME", u"*", u"中文", u""}),
              0u);
    EXPECT_EQ(folder.Read("args"), "two words|quote\"inside|$HOME|*|中文||");
}

TEST(Process, StartsInTheGivenFolderWithStandardInputEmpty)
{
    ScratchFolder folder;
    // cat returns only at the end of its input. If standard input stayed open without data, the
    // script would hang and RunShell would give 0xBEEF.
    EXPECT_EQ(RunShell("pwd > here; cat > input", {}, Wide(folder.Path())), 0u);
    EXPECT_EQ(folder.Read("here"), folder.Path() + "\n");
    EXPECT_EQ(folder.Read("input"), "");
}

TEST(Process, WindowsFormPathAndExeNameFindTheProgram)
{
    ScratchFolder folder;
    folder.Write("tool", "#!/bin/sh\nexit 5\n", true);
    std::string windowsForm = folder.Path("tool.exe");
    // The file on disk is called "tool", so the start must both turn the backslashes back and drop
    // ".exe" to find it.
    std::replace(windowsForm.begin(), windowsForm.end(), '/', '\\');
    HANDLE p = platform::StartProcess(Wide(windowsForm), {});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(WaitForSingleObject(p, kHangMs), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(p, &code));
    EXPECT_EQ(code, 5u);
    CloseHandle(p);
}

TEST(Process, MissingProgramFails)
{
    // Not zero at first, so the check for 0 below proves that the failed start wrote to it.
    DWORD pid = 123;
    EXPECT_EQ(platform::StartProcess(u"/nonexistent/program", {}, {}, &pid), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(pid, 0u);
    EXPECT_EQ(platform::StartProcess(u"", {}), nullptr);
}

TEST(Process, StartFindTerminateAndReap)
{
    DWORD pid = 0;
    HANDLE p = platform::StartProcess(u"/bin/sleep", {u"30"}, {}, &pid);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetProcessId(p), pid);
    EXPECT_TRUE(Contains(platform::StartedProcessIds(), pid));

    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(p, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(p, 0), WAIT_TIMEOUT);

    // The Windows name, in any case, finds the same program.
    for (const char16_t* name : {u"sleep", u"SLEEP", u"sleep.exe", u"Sleep.EXE"}) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        // Polled because a new child may not have become sleep yet when the start returns.
        EXPECT_TRUE(EventuallyTrue([&] { return Contains(platform::FindProcessesByName(name), pid); }));
    }
    // Only the whole name counts, a prefix finds nothing.
    EXPECT_FALSE(Contains(platform::FindProcessesByName(u"slee"), pid));
    EXPECT_TRUE(platform::FindProcessesByName(u"").empty());

    EXPECT_TRUE(TerminateProcess(p, 4));
    // A wait of zero is enough only because TerminateProcess returns after the child has ended and
    // its handle is signalled.
    EXPECT_EQ(WaitForSingleObject(p, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(p, &code));
    // A process killed by a signal has no exit code of its own, so the handle must report the 4
    // given to TerminateProcess.
    EXPECT_EQ(code, 4u);
    // Reaped before the handle was signalled: no zombie is left.
    EXPECT_TRUE(ProcessEntryGone(pid));
    EXPECT_FALSE(Contains(platform::StartedProcessIds(), pid));
    EXPECT_TRUE(TerminateProcess(p, 4));  // it has ended: nothing left to do
    CloseHandle(p);
}

TEST(Process, FoundByItsOwnPathOnly)
{
    // Two copies of one program at two paths, a link to the first: the path
    // names one program, the link the same one, the copy another.
    ScratchFolder folder;
    std::filesystem::copy_file("/bin/sleep", folder.Path("first"));
    std::filesystem::copy_file("/bin/sleep", folder.Path("second"));
    std::filesystem::create_symlink(folder.Path("first"), folder.Path("link"));
    DWORD pid = 0;
    HANDLE p = platform::StartProcess(CString(folder.Path("first").c_str()), {u"30"}, {}, &pid);
    ASSERT_NE(p, nullptr);

    const CString first(folder.Path("first").c_str());
    // This positive lookup comes first: once it succeeds the child runs its program, so the
    // negative ones below can't pass merely because they came too early.
    EXPECT_TRUE(EventuallyTrue([&] { return Contains(platform::FindProcessesByPath(first), pid); }));
    EXPECT_TRUE(Contains(platform::FindProcessesByPath(CString(folder.Path("link").c_str())), pid));
    EXPECT_FALSE(Contains(platform::FindProcessesByPath(CString(folder.Path("second").c_str())), pid));
    EXPECT_TRUE(platform::FindProcessesByPath(CString(folder.Path("missing").c_str())).empty());
    EXPECT_TRUE(platform::ProcessRunsFrom(pid, first));
    EXPECT_FALSE(platform::ProcessRunsFrom(pid, CString(folder.Path("second").c_str())));
    EXPECT_FALSE(platform::ProcessRunsFrom(0, first));

    EXPECT_TRUE(TerminateProcess(p, 4));
    CloseHandle(p);
    EXPECT_FALSE(platform::ProcessRunsFrom(pid, first));
}

TEST(Process, ChildIsReapedAfterItsHandleIsClosed)
{
    DWORD pid = 0;
    HANDLE p = platform::StartProcess(u"/bin/sh", {u"-c", u"exit 0"}, {}, &pid);
    ASSERT_NE(p, nullptr);
    // Closed without a wait, so reaping must not depend on an open handle. Otherwise the ended
    // child would stay a zombie and keep its /proc entry.
    CloseHandle(p);
    EXPECT_TRUE(EventuallyTrue([&] { return ProcessEntryGone(pid); }));
}

TEST(Process, OpenAndKillAProcessWeDidNotStart)
{
    ScratchFolder folder;
    // sh starts sleep in the background and ends: sleep is not our child.
    EXPECT_EQ(RunShell("sleep 30 & echo $! > \"$1\"", {Wide(folder.Path("pid"))}), 0u);
    // RunShell has waited for sh to end, so the id is already in the file.
    const DWORD pid = static_cast<DWORD>(std::stoul(folder.Read("pid")));
    EXPECT_FALSE(Contains(platform::StartedProcessIds(), pid));

    HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(WaitForSingleObject(p, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(platform::KillProcess(pid, 4));
    EXPECT_EQ(WaitForSingleObject(p, kHangMs), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(p, &code));
    // Only the parent of a process can collect its exit status, so for this one the test asks no
    // more than that it no longer counts as running.
    EXPECT_NE(code, STILL_ACTIVE);
    CloseHandle(p);
}

TEST(Process, BadIdsAndHandlesFail)
{
    EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, 0), nullptr);
    // Far above the highest process id Linux hands out, so it can't belong to a running process.
    EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, 0x7ffffff0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(platform::KillProcess(0x7ffffff0));
    // A valid handle of another kind: the process calls must check what a handle refers to, not
    // only that it exists.
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    DWORD code = 0;
    EXPECT_FALSE(TerminateProcess(event, 1));  // not a process
    EXPECT_FALSE(GetExitCodeProcess(event, &code));
    EXPECT_EQ(GetProcessId(event), 0u);
    CloseHandle(event);
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
}

// The close button and the close request of the main window: which question
// comes, whether the program ends, whether the day's backup is made, and what
// the exit does with the local data service and its store.
#include "ShellTestSupport.h"
#include "TestMainDlg.h"

#include "client/LocalService.h"
#include "maintenance/BackUpBeforExit.h"
#include "shell/ExitMgsBox.h"

#include <platform/FileFind.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace oxa::test {
namespace {

// Each test builds a harness and a main window and runs the window with DoModal. The lambda in
// inside writes the SYSCONFIG settings first and sends the closing command last, so the exit
// decision meets the values of that test. The outcome is read after DoModal has returned: from its
// result, the recorded boxes, the settings file, the path of the day's backup and the service's
// process id.
void Set(const char16_t* key, const char16_t* value)
{
    ::WritePrivateProfileStringW(u"SYSCONFIG", key, value, CExitMgsBox::SettingsFile());
}

CString Setting(const char16_t* key)
{
    char16_t buffer[64] = {};
    ::GetPrivateProfileStringW(u"SYSCONFIG", key, u"<none>", buffer, 64, CExitMgsBox::SettingsFile());
    return CString(buffer);
}

// The name is worked out from the current time at each call, so which day counts as today is
// decided at the moment of the check.
CString TodaysBackup()
{
    return CBackUpBeforExit::BackupFileName(CBackUpBeforExit::BackupFolder(), CTime::GetCurrentTime(), FALSE);
}

// One row holds the state before the close and the outcomes after it. exits is used twice: it is
// handed to the window as endsItself, and it selects the expected DoModal result, IDCANCEL when
// true and IDOK when false.
struct CloseCase {
    const char* name;
    const char16_t* exitMode;
    const char16_t* exitValue;
    bool locked;
    bool cloudSync;
    std::vector<std::u16string> captions;  // the boxes, in order (each answered 1)
    bool exits;
    bool backup;
};

// The close button with every box answered 确 定 (ExitMode 0 without lock or
// sync would bring the exit box: the main menu's tests drive it).
TEST(CloseAndExit, TheCloseButtonAcrossExitSettingsLockAndCloudSync)
{
    // Read together, the rows give the precedence. Unlocked with mode 1 and value 0, the window
    // stays without a box, sync or not. A running sync refuses the exit with one box, even when
    // locked. A locked window asks before it ends, also with the minimise value, and makes no
    // backup; value 1 adds a second question.
    const CloseCase cases[] = {
        {"mode 1, minimise", u"1", u"0", false, false, {}, false, false},
        {"mode 1, minimise, sync does not matter", u"1", u"0", false, true, {}, false, false},
        {"mode 1, exit: asked, backed up", u"1", u"1", false, false, {u"退出程序"}, true, true},
        {"mode 1, exit during sync: refused", u"1", u"1", false, true, {u"提示信息"}, false, false},
        {"mode 0, exit value 1 during sync: refused", u"0", u"1", false, true, {u"提示信息"}, false, false},
        {"locked, minimise value: forced-exit question only", u"1", u"0", true, false, {u"退出程序"}, true, false},
        {"locked, exit value: both questions, no backup", u"1", u"1", true, false, {u"退出程序", u"退出程序"}, true,
         false},
        {"locked, mode 0: no exit box, no backup", u"0", u"0", true, false, {u"退出程序"}, true, false},
        {"locked during sync: refused", u"1", u"1", true, true, {u"提示信息"}, false, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Harness and window are new for each row. The row after the one that backs up expects no
        // backup file, so the state of one row must not reach the next.
        ClientHarness harness;
        TestMainDlg main(harness);
        main.endsItself = c.exits;
        main.inside = [&](TestMainDlg& m) {
            Set(u"ExitMode", c.exitMode);
            Set(u"ExitValue", c.exitValue);
            // The flag is set directly; no sync has to run for the refusal.
            m.m_bCloudSync = c.cloudSync ? 1 : 0;
            if (c.locked)
                m.Command(CMVMainDlg::ID_LOCK_SCREEN);
            // Boxes shown up to here, such as during locking, are dropped, so the list compared
            // below holds only what the close itself brings.
            ClientHarness::TakeBoxes();
            ClientHarness::AnswerBoxesWith(1);
            m.Command(CMVMainDlg::IDC_CLOSE);
        };
        const INT_PTR result = main.DoModal();
        std::vector<std::u16string> captions;
        for (const ShownBox& box : ClientHarness::TakeBoxes())
            captions.emplace_back(box.caption.GetString());
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(result, c.exits ? IDCANCEL : IDOK);
        EXPECT_EQ(::PathFileExistsW(TodaysBackup()) != FALSE, c.backup);
        if (c.exits) {
            // Polled instead of checked once, because the service is a process of its own and may
            // end a little after DoModal returns.
            EXPECT_TRUE(WaitFor([&] { return harness.ServicePid() == 0; }));
        }
    }
}

// With these two settings the close button would bring the exit box. An end with IDCANCEL and no
// box therefore shows that the tray command does not go by them.
TEST(CloseAndExit, TheTrayExitSkipsTheExitBoxAndBacksUpOnce)
{
    ClientHarness harness;
    {
        // The inner block destroys the window before the checks, so they see what remains after
        // the whole exit.
        TestMainDlg main(harness);
        main.endsItself = true;
        main.inside = [](TestMainDlg& m) {
            Set(u"ExitMode", u"0");
            Set(u"ExitValue", u"0");
            Set(u"IsBackupDB", u"");
            m.Command(CMVMainDlg::ID_TRAY_EXIT);
        };
        EXPECT_EQ(main.DoModal(), IDCANCEL);
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "no exit box, no question";
    ASSERT_TRUE(::PathFileExistsW(TodaysBackup()));
    EXPECT_EQ(Setting(u"IsBackupDB"), CString(u"1")) << "empty counts as 1 and is written back";
    EXPECT_EQ(Setting(u"IsClosetlxd"), CString(u"1"));

}

TEST(CloseAndExit, WithTheDaysFileThereTheExitMakesNoBackup)
{
    ClientHarness harness;
    ::CreateDirectoryW(CBackUpBeforExit::BackupFolder(), nullptr);
    // A zero-byte file under today's name stands in for a backup made earlier the same day. A real
    // backup would put data into it, so the size checked at the end tells whether the exit wrote
    // one.
    std::FILE* marker = std::fopen(platform::NativePath(TodaysBackup()).c_str(), "w");
    ASSERT_NE(marker, nullptr);
    std::fclose(marker);
    TestMainDlg again(harness);
    again.endsItself = true;
    again.inside = [](TestMainDlg& m) {
        Set(u"ExitMode", u"1");
        Set(u"ExitValue", u"1");
        m.SendMessage(WM_CLOSE);
    };
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_TRUE(WaitFor([&] { return harness.ServicePid() == 0; }));
    WIN32_FIND_DATAW found{};
    HANDLE find = ::FindFirstFileW(TodaysBackup(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(found.nFileSizeLow, 0u) << "not backed up again";
    ::FindClose(find);
}

TEST(CloseAndExit, ServiceStopAndStoreDeletionFollowTheSettings)
{
    // IsClosetlxd is the stronger setting: with 0 the service keeps running and the store stays,
    // although deletion is asked. In each row deleteAfter equals deleteStore, so a request to
    // delete that was not carried out remains in the settings.
    struct Case {
        const char* name;
        const char16_t* closeService;
        const char16_t* deleteStore;
        bool serviceEnds;
        bool storeGone;
        const char16_t* deleteAfter;
    };
    const Case cases[] = {
        {"stop, keep the store", u"1", u"0", true, false, u"0"},
        // The store goes only with a backup of this exit that checks; IsBackupDB is 0 here.
        {"stop, delete asked without a backup: the store stays", u"1", u"1", true, false, u"1"},
        {"leave running: the store is never touched", u"0", u"1", false, false, u"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientHarness harness;
        TestMainDlg main(harness);
        main.endsItself = true;
        // Capturing c by reference holds because the lambda runs inside DoModal, within the same
        // pass of the loop.
        main.inside = [&](TestMainDlg& m) {
            Set(u"ExitMode", u"1");
            Set(u"ExitValue", u"1");
            Set(u"IsBackupDB", u"0");
            Set(u"IsClosetlxd", c.closeService);
            Set(u"IsNeedDeleteDB", c.deleteStore);
            m.SendMessage(WM_CLOSE);
        };
        EXPECT_EQ(main.DoModal(), IDCANCEL);
        const CString store = g_strWorkPath + u"\\tlxd\\data.db";
        if (c.serviceEnds) {
            EXPECT_TRUE(WaitFor([&] { return harness.ServicePid() == 0; }));
        } else {
            EXPECT_NE(harness.ServicePid(), 0u);
        }
        EXPECT_EQ(::PathFileExistsW(store) == FALSE, c.storeGone);
        EXPECT_FALSE(::PathFileExistsW(store + u"-wal") && c.storeGone);
        EXPECT_EQ(Setting(u"IsNeedDeleteDB"), CString(c.deleteAfter));
        EXPECT_EQ(Setting(u"IsClosetlxd"), CString(c.closeService));
        EXPECT_FALSE(::PathFileExistsW(TodaysBackup())) << "IsBackupDB 0";
    }
}

} // namespace
} // namespace oxa::test

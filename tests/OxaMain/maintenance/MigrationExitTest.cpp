// The exit after a migration: a time-stamped backup even beside the day's file,
// and the service's store deleted only once that backup was written and checks;
// otherwise "IsNeedDeleteDB" stays "1" and the store stays.
#include "ShellTestSupport.h"
#include "TestMainDlg.h"

#include "client/LocalService.h"
#include "maintenance/BackUpBeforExit.h"
#include "maintenance/BackupFileCheck.h"
#include "shell/ExitMgsBox.h"

#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

// Writes to the file CExitMgsBox itself names, so the tests and the exit share one set of
// settings. An empty value leaves the key in place with nothing in it, which is a different state
// from a missing key.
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

// The time-stamped exit backups of the folder (the day's file has no time in its name).
std::vector<fs::path> StampedBackups()
{
    // Every regular file except the day's own counts as stamped, so a stray file in the folder
    // would change the number the test compares.
    std::vector<fs::path> found;
    const fs::path folder(platform::NativePath(CBackUpBeforExit::BackupFolder()));
    const fs::path daily(platform::NativePath(
        CBackUpBeforExit::BackupFileName(CBackUpBeforExit::BackupFolder(), CTime::GetCurrentTime(), FALSE)));
    // With the error code, a folder that cannot be opened gives an end iterator and so an empty
    // list, not an exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path() != daily)
            found.push_back(entry.path());
    return found;
}

// Only the presence of the day's file matters here, so it is left empty. A folder that already
// exists is no obstacle, as the result of creating it is not looked at.
void PlaceDailyMarker()
{
    ::CreateDirectoryW(CBackUpBeforExit::BackupFolder(), nullptr);
    const CString daily =
        CBackUpBeforExit::BackupFileName(CBackUpBeforExit::BackupFolder(), CTime::GetCurrentTime(), FALSE);
    std::FILE* marker = std::fopen(platform::NativePath(daily).c_str(), "w");
    if (marker != nullptr)
        std::fclose(marker);
}

TEST(Migration, ExitAfterSuccessBacksUpWithTheTimeAndDeletesTheStoreOnceTheBackupChecks)
{
    struct Case {
        const char* name;
        const char16_t* backupDb;
        bool blockFolder;  // a file where the backup folder belongs: no backup can be written
        bool stamped;
        bool storeGone;
        const char16_t* deleteAfter;
    };
    // An empty "IsBackupDB" still lets the backup run, while "0" switches it off. Both cases
    // without a backup expect the same end: the store kept and the delete flag still "1".
    const Case cases[] = {
        {"the migration's exit: backed up, then deleted", u"", false, true, true, u"0"},
        {"backups switched off: no backup, the store stays", u"0", false, false, false, u"1"},
        {"the backup cannot be written: the store stays", u"", true, false, false, u"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, so that no case sees the store or the backups of the one
        // before.
        ClientHarness harness;
        if (c.blockFolder) {
            const CString folder = CBackUpBeforExit::BackupFolder();
            // The folder's path ends with a separator; cutting that last character lets a plain
            // file take the folder's own name, so the folder cannot be created there.
            std::FILE* blocker = std::fopen(platform::NativePath(folder.Left(folder.GetLength() - 1)).c_str(), "w");
            ASSERT_NE(blocker, nullptr);
            std::fclose(blocker);
        } else {
            PlaceDailyMarker();  // the day's file is there: only the migration's flag backs up again
        }
        TestMainDlg main(harness);
        main.endsItself = true;
        main.inside = [&](TestMainDlg& m) {
            Set(u"ExitMode", u"1");
            Set(u"ExitValue", u"1");
            Set(u"IsClosetlxd", u"1");
            Set(u"IsBackupDB", c.backupDb);
            Set(u"IsNeedDeleteDB", u"1");
            m.m_bForceBackup = 1;
            m.ClearExitPrompt();
            ClientHarness::AnswerBoxesWith(2);
            m.SendMessage(WM_CLOSE);
        };
        EXPECT_EQ(main.DoModal(), IDCANCEL);
        // The store is looked at only after the service has ended, since its deletion belongs to
        // the exit.
        EXPECT_TRUE(WaitFor([&] { return harness.ServicePid() == 0; }));
        const std::vector<fs::path> stamped = c.blockFolder ? std::vector<fs::path>() : StampedBackups();
        EXPECT_EQ(stamped.size(), c.stamped ? 1u : 0u);
        // EXPECT_EQ does not stop the test, so the size is asked again before the first element is
        // used.
        if (c.stamped && stamped.size() == 1) {
            CString reason;
            EXPECT_TRUE(VerifyBackupFile(CString(platform::Utf8ToWide(stamped[0].string()).c_str()), reason))
                << Utf8(reason);
        }
        const CString store = g_strWorkPath + u"\\tlxd\\data.db";
        EXPECT_EQ(::PathFileExistsW(store) == FALSE, c.storeGone);
        EXPECT_EQ(Setting(u"IsNeedDeleteDB"), CString(c.deleteAfter));
        // Takes away the boxes of this case so that they are not carried into the next.
        ClientHarness::TakeBoxes();
    }
}

} // namespace
} // namespace oxa::test

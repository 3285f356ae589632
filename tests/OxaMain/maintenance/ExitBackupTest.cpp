// The exit backup window in its backup mode against the real service: the
// day's file is a store, the registry names it, the purge takes only old exit
// backups of the backup folder.
#include "ClientHarness.h"

#include "maintenance/BackUpBeforExit.h"

#include <platform/CppSQLite3.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Registry.h>

#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

CString RegistryPath()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\OxaMainData", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return u"<none>";
    char16_t buffer[MAX_PATH] = {};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    const LONG result = ::RegQueryValueExW(key, u"path", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? CString(buffer) : CString(u"<none>");
}

// A file of the backup folder whose last write lies the given number of days back.
void AgedFile(const fs::path& path, int days)
{
    std::ofstream(path) << "x";
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * days));
}

TEST(ExitBackup, TheDaysFileIsAStoreTheRegistryNamesItAndOnlyOldExitBackupsArePurged)
{
    ClientHarness harness;
    const CString folder = CBackUpBeforExit::BackupFolder();
    EXPECT_EQ(folder.Find(harness.BackupRoot()), 0) << "under the harness's root";
    const fs::path native(platform::NativePath(folder));
    fs::create_directories(native / "data_19990101.bak");  // a folder of that name stays
    AgedFile(native / "data_20000101.bak", 40);
    AgedFile(native / "data_20000102.bak", 29);
    AgedFile(native / "other_20000101.bak", 40);
    AgedFile(native / "data_20000101.db", 40);

    CBackUpBeforExit backup(nullptr);
    backup.m_nMode = CBackUpBeforExit::kBackup;
    EXPECT_EQ(backup.DoModal(), IDOK);
    EXPECT_EQ(backup.Progress(), 100);

    const CString file = CBackUpBeforExit::BackupFileName(folder, CTime::GetCurrentTime(), FALSE);
    ASSERT_TRUE(::PathFileExistsW(file));
    EXPECT_EQ(RegistryPath(), file);
    CppSQLite3DB db;
    db.open(file.GetString());
    EXPECT_EQ(db.execScalarStr(u"PRAGMA integrity_check"), CString(u"ok"));
    EXPECT_GT(db.execScalar(u"SELECT COUNT(*) FROM sqlite_master WHERE type='table'"), 0);
    db.close();

    EXPECT_FALSE(fs::exists(native / "data_20000101.bak")) << "an exit backup older than 30 days goes";
    EXPECT_TRUE(fs::exists(native / "data_20000102.bak"));
    EXPECT_TRUE(fs::is_directory(native / "data_19990101.bak"));
    EXPECT_TRUE(fs::exists(native / "other_20000101.bak"));
    EXPECT_TRUE(fs::exists(native / "data_20000101.db"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(ExitBackup, FileNamesFollowTheDayOrTheSecondAfterAMigration)
{
    const CTime when(2024, 5, 16, 9, 30, 12);
    EXPECT_EQ(CBackUpBeforExit::BackupFileName(u"X\\", when, FALSE), CString(u"X\\data_20240516.bak"));
    EXPECT_EQ(CBackUpBeforExit::BackupFileName(u"X\\", when, TRUE), CString(u"X\\data_20240516093012.bak"));
}

TEST(ExitBackup, AFailedBackupShowsTheReasonAndLeavesTheRegistryValue)
{
    ClientHarness harness;
    CBackUpBeforExit first(nullptr);
    first.m_nMode = CBackUpBeforExit::kBackup;
    ASSERT_EQ(first.DoModal(), IDOK);
    const CString before = RegistryPath();
    ASSERT_NE(before, CString(u"<none>"));

    // No service to answer, and none to be started again: the request fails with its reason.
    harness.RemoveServiceExecutable();
    harness.KillService();
    ClientHarness::TakeBoxes();
    CBackUpBeforExit second(nullptr);
    second.m_nMode = CBackUpBeforExit::kBackup;
    EXPECT_EQ(second.DoModal(), IDOK) << "the exit goes on";
    EXPECT_EQ(RegistryPath(), before);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_FALSE(boxes.back().text.IsEmpty());
}

// The worker uses the window until it ends: a close while it runs is refused.
TEST(ExitBackup, TheCloseButtonIsOffWhileTheBackupRuns)
{
    ClientHarness harness;
    const DWORD service = harness.ServicePid();
    ASSERT_NE(service, 0u);
    // The service stands still, so the worker waits at its request.
    ::kill(static_cast<pid_t>(service), SIGSTOP);
    struct Resume {
        DWORD pid;
        ~Resume() { ::kill(static_cast<pid_t>(pid), SIGCONT); }
    } resume{service};

    CBackUpBeforExit backup(nullptr);
    backup.m_nMode = CBackUpBeforExit::kBackup;
    bool probed = false;
    bool closeEnabled = true;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const HWND hwnd = backup.GetSafeHwnd();
        if (hwnd == nullptr || !backup.IsWorking() || backup.Progress() < 30)
            return;
        probe.stop();
        probed = true;
        const HWND close = ::GetDlgItem(hwnd, CBackUpBeforExit::IDC_CLOSE_BUTTON);
        closeEnabled = ::IsWindowEnabled(close) != FALSE;
        // A click that reached the button anyway, and Esc: both are ignored.
        ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(CBackUpBeforExit::IDC_CLOSE_BUTTON, BN_CLICKED),
                       reinterpret_cast<LPARAM>(close));
        ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
        ::kill(static_cast<pid_t>(service), SIGCONT);
    });
    probe.start();
    EXPECT_EQ(backup.DoModal(), IDOK) << "the window ended before its worker";
    EXPECT_TRUE(probed);
    EXPECT_FALSE(closeEnabled);
    EXPECT_EQ(backup.Progress(), 100);
    EXPECT_TRUE(::PathFileExistsW(
        CBackUpBeforExit::BackupFileName(CBackUpBeforExit::BackupFolder(), CTime::GetCurrentTime(), FALSE)));
}

} // namespace
} // namespace oxa::test

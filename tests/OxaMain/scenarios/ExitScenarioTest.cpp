// The way out of the program on the demo store: the exit box, minimising to the
// tray, the tray's 退出, the day's backup window and its file, a second exit of
// the day without a backup, the forced-exit question of a locked screen, the
// data service left running, the refusal during a cloud synchronisation, and an
// end that does not wait for a silent online service.
#include "ScenarioHarness.h"
#include "SilentPort.h"

#include "maintenance/BackUpBeforExit.h"
#include "shell/ExitMgsBox.h"
#include "shell/MVMainDlg.h"

#include <Widgetry/GrapChexBox.h>
#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Profile.h>
#include <platform/Registry.h>
#include <platform/Time.h>
#include <platform/ui/Shell.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>
#include <filesystem>

namespace oxa::scenario {
namespace {

namespace fs = std::filesystem;

constexpr int kCloseButton = 1194;
constexpr int kMinimiseButton = 1192;
constexpr UINT kTrayIcon = 128;
const CString kSettings = u"\\UserCfg\\SysSetting.ini";
const CString kBackupTitle = u"数据备份";
const QString kOwnerPassword = QStringLiteral("6543");

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The program's own default, which the harness turns off: the exit backs up.
void BackUpOnExit(ScenarioHarness& harness)
{
    ::WritePrivateProfileStringW(u"SYSCONFIG", u"IsBackupDB", nullptr, harness.WorkPath() + kSettings);
}

// Fresh settings: closing asks with the exit box, and the exit backs up.
void AskOnClose(ScenarioHarness& harness)
{
    for (const char16_t* key : {u"ExitMode", u"ExitValue"})
        ::WritePrivateProfileStringW(u"SYSCONFIG", key, nullptr, harness.WorkPath() + kSettings);
    BackUpOnExit(harness);
}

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

void SetRegistryPath(const CString& value)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\OxaMainData", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(key, u"path", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                     static_cast<DWORD>((value.GetLength() + 1) * sizeof(char16_t)));
    ::RegCloseKey(key);
}

// Today's exit backup of the harness's home.
CString TodaysBackup()
{
    return CBackUpBeforExit::BackupFileName(CBackUpBeforExit::BackupFolder(), CTime::GetCurrentTime(), FALSE);
}

// The data service stands still while it is held: a request to it waits.
class HeldService {
public:
    explicit HeldService(int pid) : m_pid(pid)
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    ~HeldService() { Release(); }
    void Release()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    int m_pid;
};

void ChooseTrayExit(Driver& person, HWND main)
{
    person.OnGui([&] { platform::ui::SimulateTrayClick(main, kTrayIcon, WM_RBUTTONUP); });
    HWND menu = person.WaitMenu();
    ASSERT_NE(menu, nullptr) << "the tray menu never came";
    person.Key(menu, Qt::Key_Up); // from nothing to the last item, 退出 (the keys stop on a grayed 显示主界面)
    person.Key(menu, Qt::Key_Return);
}

// Hidden to the tray, or minimised where no tray shows the icon.
bool Minimised(HWND hwnd)
{
    return ::IsWindow(hwnd) && (!::IsWindowVisible(hwnd) || ::IsIconic(hwnd));
}

bool Restored(HWND hwnd)
{
    return ::IsWindowVisible(hwnd) && !::IsIconic(hwnd);
}

bool AnyBackupWindow()
{
    return ::FindWindowW(nullptr, kBackupTitle) != nullptr;
}

TEST(ExitScenario, TheExitBoxMinimisingTheTrayExitAndTheDaysBackup)
{
    ScenarioHarness harness;
    AskOnClose(harness);
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // The caption's minimise button puts the window away; the tray brings it back.
        person.Click(person.Item(main, kMinimiseButton));
        ASSERT_TRUE(person.WaitFor([&] { return Minimised(main); })) << "the minimise button left the window shown";
        EXPECT_NE(harness.ServicePid(), 0);
        person.OnGui([&] { platform::ui::SimulateTrayClick(main, kTrayIcon, WM_LBUTTONDBLCLK); });
        ASSERT_TRUE(person.WaitFor([&] { return Restored(main); })) << "the tray did not restore";

        // Close: the exit box. Minimise without "不再提醒": hidden, still running, nothing kept.
        const CString boxTitle = CString(CMVMainDlg::kProductName) + u"提示";
        person.Click(person.Item(main, kCloseButton));
        HWND box = person.WaitWindow(boxTitle);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.Shot(box, QStringLiteral("exit-box"));
        HWND dontAsk = person.Item(box, CExitMgsBox::IDC_DONT_ASK);
        person.Click(dontAsk);
        EXPECT_TRUE(person.WaitFor([&] {
            auto* mark = dynamic_cast<CGrapChexBox*>(CWnd::FromHandlePermanent(dontAsk));
            return mark != nullptr && mark->GetCheck() == 0;
        }));
        person.Click(person.Item(box, CExitMgsBox::IDC_MINIMIZE));
        person.Click(person.Item(box, CExitMgsBox::IDC_CONFIRM));
        EXPECT_TRUE(person.WaitGone(box));
        EXPECT_TRUE(person.WaitFor([&] { return Minimised(main); })) << "minimise left the window shown";
        bool alive = false;
        person.OnGui([&] { alive = ::IsWindow(main) != FALSE && g_pMainDlg != nullptr; });
        EXPECT_TRUE(alive) << "minimise ended the program";
        EXPECT_NE(harness.ServicePid(), 0) << "minimise stopped the data service";
        EXPECT_EQ(harness.ReadSetting(kSettings, u"SYSCONFIG", u"ExitMode"), CString(u"0"));
        EXPECT_EQ(harness.ReadSetting(kSettings, u"SYSCONFIG", u"ExitValue"), CString(u"0"));
        person.OnGui([&] { platform::ui::SimulateTrayClick(main, kTrayIcon, WM_LBUTTONDBLCLK); });
        ASSERT_TRUE(person.WaitFor([&] { return Restored(main); }));

        // The tray's 退出: no exit box, the backup window straight away. The service is
        // held so that the window stays while it is looked at.
        const int service = harness.ServicePid();
        ASSERT_NE(service, 0);
        HeldService held(service);
        ChooseTrayExit(person, main);
        HWND backup = person.WaitWindow(kBackupTitle);
        ASSERT_NE(backup, nullptr) << person.DescribeWindows();
        EXPECT_EQ(::FindWindowW(nullptr, boxTitle), nullptr) << "the tray's 退出 showed the exit box";
        person.Shot(backup, QStringLiteral("exit-backup"));
        HWND close = person.Item(backup, CBackUpBeforExit::IDC_CLOSE_BUTTON);
        bool closeEnabled = true;
        person.OnGui([&] { closeEnabled = ::IsWindowEnabled(close) != FALSE; });
        EXPECT_FALSE(closeEnabled) << "the close button works while the backup runs";
        held.Release();
        EXPECT_TRUE(person.WaitGone(backup));
        EXPECT_TRUE(person.WaitGone(main)) << person.DescribeWindows();
        EXPECT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs)) << "the exit left the data service running";
    });

    EXPECT_EQ(harness.ReadSetting(kSettings, u"SYSCONFIG", u"IsBackupDB"), CString(u"1")) << "empty counts as 1";

    // The day's file is a whole store with the demo bills, and the registry names it.
    const CString file = TodaysBackup();
    EXPECT_EQ(file.Find(platform::FromNativePath(harness.BackupRoot())), 0) << Utf8(file);
    ASSERT_TRUE(::PathFileExistsW(file)) << Utf8(file);
    EXPECT_EQ(RegistryPath(), file);
    {
        CppSQLite3DB db;
        db.open(file.GetString());
        EXPECT_EQ(db.execScalarStr(u"PRAGMA integrity_check"), CString(u"ok"));
        EXPECT_EQ(db.execScalar(u"SELECT COUNT(*) FROM sales WHERE remark = '示例单据'"), 11);
        EXPECT_EQ(db.execScalar(u"SELECT COUNT(*) FROM purs WHERE remark = '示例单据'"), 3);
        db.close();
    }

    // A second exit that day: no backup window, the file and the registry stay.
    const auto written = fs::last_write_time(platform::NativePath(file));
    SetRegistryPath(u"before the second exit");
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        ChooseTrayExit(person, main);
        bool sawBackup = false;
        EXPECT_TRUE(person.WaitFor([&] {
            sawBackup = sawBackup || AnyBackupWindow();
            return !::IsWindow(main) || !::IsWindowVisible(main);
        })) << person.DescribeWindows();
        EXPECT_FALSE(sawBackup) << "a second backup on the same day";
        EXPECT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));
    });
    EXPECT_EQ(fs::last_write_time(platform::NativePath(file)), written);
    EXPECT_EQ(RegistryPath(), CString(u"before the second exit"));
}

TEST(ExitScenario, ALockedScreenAsksTheForcedExitQuestionAndExitsWithoutABackup)
{
    ScenarioHarness harness;
    harness.PrepareStore([](const auto& request) {
        Json::Value pwd;
        pwd["cmd"] = "user.pwd.w";
        pwd["id"] = 1;
        pwd["pwd"] = kOwnerPassword.toStdString();
        ASSERT_EQ(request(pwd)["rst"].asInt(), 1);
    });
    AskOnClose(harness);
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn(kOwnerPassword);
        ASSERT_NE(main, nullptr);
        person.Key(main, Qt::Key_Delete, Qt::AltModifier);
        ASSERT_TRUE(person.WaitFor([] { return g_pMainDlg != nullptr && MainWindow()->m_bScreenLocked; }))
            << "Alt+Delete did not lock";

        // 取消 keeps the program locked and running; 确定 ends it.
        const CString question = u"当前程序锁定，您是否需要强制退出?";
        person.Click(person.Item(main, kCloseButton));
        HWND box = person.WaitMessageBox(question);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        EXPECT_EQ(::FindWindowW(nullptr, CString(CMVMainDlg::kProductName) + u"提示"), nullptr)
            << "the exit box came while locked";
        person.Click(person.Item(box, IDCANCEL));
        EXPECT_TRUE(person.WaitGone(box));
        EXPECT_TRUE(person.IsVisible(main));
        bool locked = false;
        person.OnGui([&] { locked = g_pMainDlg != nullptr && MainWindow()->m_bScreenLocked; });
        EXPECT_TRUE(locked);

        person.Click(person.Item(main, kCloseButton));
        box = person.WaitMessageBox(question);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        bool sawBackup = false;
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitFor([&] {
            sawBackup = sawBackup || AnyBackupWindow();
            return !::IsWindow(main) || !::IsWindowVisible(main);
        })) << person.DescribeWindows();
        EXPECT_FALSE(sawBackup) << "a forced exit made a backup";
        EXPECT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));
    });
    EXPECT_FALSE(::PathFileExistsW(TodaysBackup()));
}

TEST(ExitScenario, TheCloudSyncFlagRefusesAndIsClosetlxdZeroLeavesTheServiceRunning)
{
    // The harness's settings: the close button asks its exit question, no exit box.
    ScenarioHarness harness;
    BackUpOnExit(harness);
    harness.WriteSetting(kSettings, u"SYSCONFIG", u"IsClosetlxd", u"0");
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        person.OnGui([] { MainWindow()->m_bCloudSync = 1; });
        person.Click(person.Item(main, kCloseButton));
        HWND refusal = person.WaitMessageBox(u"云同步进行中，完成后才能退出！");
        ASSERT_NE(refusal, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(refusal);
        EXPECT_TRUE(person.WaitGone(refusal));
        EXPECT_TRUE(person.IsVisible(main)) << "the refusal closed the window";

        person.OnGui([] { MainWindow()->m_bCloudSync = 0; });
        const int service = harness.ServicePid();
        ASSERT_NE(service, 0);
        person.Click(person.Item(main, kCloseButton));
        CString question;
        question.Format(u"是否确认退出%s?", CMVMainDlg::kProductName);
        HWND box = person.WaitMessageBox(question);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        // The window ends last in the clean-up, after the service would have been asked to quit.
        EXPECT_TRUE(person.WaitGone(main)) << person.DescribeWindows();
        EXPECT_EQ(harness.ServicePid(), service) << "IsClosetlxd 0 stopped the data service";
    });
    EXPECT_EQ(harness.ReadSetting(kSettings, u"SYSCONFIG", u"IsClosetlxd"), CString(u"0"));
    EXPECT_TRUE(::PathFileExistsW(TodaysBackup())) << "the exit backed up as usual";
}

TEST(ExitScenario, TheEndDoesNotWaitForAnUpdateCheckAtASilentService)
{
    ScenarioHarness harness;
    auto silent = std::make_unique<oxa::test::SilentPort>();
    ASSERT_NE(silent->Port(), 0);
    CString address;
    address.Format(u"http://127.0.0.1:%d", silent->Port());
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"VersionFileAddress", address);
    const size_t exitsBefore = harness.ExitCodes().size();
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        person.OnGui([] { MainWindow()->StartUpgradeCheck(); });
        ASSERT_TRUE(person.WaitFor([] { return MainWindow()->m_bUpgradeCheckBusy.load(); }));
        person.Click(person.Item(main, kCloseButton));
        ASSERT_TRUE(person.ConfirmExit()) << person.DescribeWindows();
        // The process is ended while the check still waits on the service. Only
        // then does the silent service go, so the check left behind in this test
        // process ends (the window's end waits for it here, so the wait runs on this
        // thread, not through the GUI thread).
        bool ended = false;
        for (int waited = 0; !ended && waited < Driver::kTimeoutMs; waited += 10) {
            ended = harness.ExitCodes().size() > exitsBefore;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        silent.reset();
        EXPECT_TRUE(ended) << "the end waited for the update check";
        EXPECT_TRUE(person.WaitGone(main));
    });
    const std::vector<int> exits = harness.ExitCodes();
    ASSERT_GT(exits.size(), exitsBefore);
    EXPECT_EQ(exits.back(), 0);
}

} // namespace
} // namespace oxa::scenario

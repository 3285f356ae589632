// The program's start: the operator login, the main window, the tray menu and
// the end, a second copy, a restart, and a missing data service.
#include "ScenarioHarness.h"

#include <platform/CodePage.h>
#include <platform/ui/Shell.h>

#include <gtest/gtest.h>

#include <QKeyEvent>

// Readable texts in failures.
void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << platform::WideToUtf8(text.str()) << '"';
}

namespace oxa::scenario {
namespace {

// The first four numbers are control ids that person.Item looks up inside the login window, and
// kTrayIcon is the icon id given to SimulateTrayClick. They have to match the ids the program
// itself uses, or the lookups reach nothing.
constexpr int kUserCombo = 1366;
constexpr int kPassword = 1365;
constexpr int kRemember = 1459;
constexpr int kLoginButton = 1407;
constexpr UINT kTrayIcon = 128;


// Made for polling inside WaitFor. The buffer starts zeroed, so a window without text compares as
// empty, and it holds 255 characters plus the terminator, so a longer text would be cut before the
// comparison.
bool TextIs(HWND hwnd, const char16_t* text)
{
    char16_t buffer[256] = {};
    ::GetWindowTextW(hwnd, buffer, 256);
    return CString(buffer) == text;
}

std::string Utf8Of(const CString& text)
{
    return QString::fromUtf16(text.GetString(), text.GetLength()).toStdString();
}

// An operator with a password beside 老板, who has none.
void AddCashier(ScenarioHarness& harness)
{
    // PrepareStore hands over request, which sends one JSON command and returns its reply. An
    // ASSERT in here leaves only this lambda, so AddCashier still returns normally to the test.
    harness.PrepareStore([](const auto& request) {
        Json::Value add;
        add["cmd"] = "user.i";
        add["usr"] = "收银员";
        const Json::Value added = request(add);
        // A reply with rst 1 counts as accepted. Stopping here matters because the password
        // command below needs the id from this reply.
        ASSERT_EQ(added["rst"].asInt(), 1) << added.toStyledString();
        Json::Value pwd;
        pwd["cmd"] = "user.pwd.w";
        pwd["id"] = added["id"];
        pwd["pwd"] = "8888";
        ASSERT_EQ(request(pwd)["rst"].asInt(), 1);
    });
}

// Picks the operator added above with the keyboard: third in the login's list, after the
// demo store's 老板 and 店员.
void ChooseAddedUser(Driver& person, HWND login)
{
    // The two Down keys count from the first entry: 老板 to 店员 to 收银员. This holds only while 老板 is
    // the selected operator, as on a first start. With another operator preselected, the same keys
    // would land elsewhere.
    HWND combo = person.Item(login, kUserCombo);
    person.Click(combo);
    person.Key(combo, Qt::Key_Down);
    person.Key(combo, Qt::Key_Down);
    person.Key(combo, Qt::Key_Return);
}

// Expects an operator with a password to be chosen already, since the field is hidden for one
// without. It returns the main window, or null when that never came, which the caller has to
// assert.
HWND SignIn(Driver& person, HWND login, const QString& password)
{
    HWND field = person.Item(login, kPassword);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; }));
    person.Click(field);
    person.TypeText(field, password);
    person.Click(person.Item(login, kLoginButton));
    return person.WaitWindow(kMainTitle);
}

TEST(StartupScenario, SignInShowMainWindowAndEndFromTheTrayMenu)
{
    ScenarioHarness harness;
    AddCashier(harness);
    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr) << "the login never came";
        HWND combo = person.Item(login, kUserCombo);
        HWND field = person.Item(login, kPassword);
        HWND button = person.Item(login, kLoginButton);
        // 老板 has no password: the field stays hidden and the button moves up.
        EXPECT_TRUE(person.WaitFor([&] {
            // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points
            // into the login's client area makes the check independent of where the dialog stands
            // on the screen.
            RECT r{};
            ::GetWindowRect(button, &r);
            ::MapWindowPoints(nullptr, login, reinterpret_cast<POINT*>(&r), 2);
            return r.left == 380 && r.top == 200;
        }));
        EXPECT_EQ(person.Text(combo), CString(u"老板"));
        EXPECT_FALSE(person.IsVisible(field));
        const QSize loginSize = person.Shot(login, QStringLiteral("startup-login"));
        EXPECT_EQ(loginSize, QSize(555, 280));

        // The cashier has one: a wrong one keeps the dialog open with its tip.
        ChooseAddedUser(person, login);
        // The field appears some time after the choice, so the test waits for it. Without it the
        // typing below would go nowhere, hence the fatal check.
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; }));
        EXPECT_EQ(person.Text(combo), CString(u"收银员"));
        person.Click(field);
        person.TypeText(field, QStringLiteral("9999"));
        person.Click(button);
        // The failure selects the whole password for the next try.
        EXPECT_TRUE(person.WaitFor([&] {
            // The starting values 1 and 0 cannot pass by themselves. For the four characters of
            // 9999 a full selection reads 0 to 4, while a bare caret after typing would read 4 to
            // 4.
            DWORD start = 1, end = 0;
            ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            return start == 0 && end == 4;
        }));
        EXPECT_TRUE(person.IsVisible(login));
        person.Shot(login, QStringLiteral("startup-wrong-password"));
        // A refused sign-in must not be remembered as the last user. The same key is read again
        // after the run, when it has to hold 收银员.
        EXPECT_EQ(harness.ReadSetting(u"\\UserCfg\\UserInfo.ini", u"UserInfo", u"LASTUSER"), CString());

        // The right one: the failure selected the field's text, so typing replaces it.
        person.TypeText(field, QStringLiteral("8888"));
        // Had the selection been lost, the field would now read 99998888 instead of 8888.
        EXPECT_TRUE(person.WaitFor([&] { return TextIs(field, u"8888"); })) << Utf8Of(person.Text(field));
        person.Key(field, Qt::Key_Return);
        HWND main = person.WaitWindow(kMainTitle);
        // The picture is taken before the ASSERT below, which leaves the lambda at once.
        if (main == nullptr)
            person.Shot(login, QStringLiteral("startup-debug"));
        ASSERT_NE(main, nullptr) << "the main window never came";
        EXPECT_TRUE(person.WaitGone(login));
        EXPECT_EQ(person.Shot(main, QStringLiteral("startup-main-window")), QSize(880, 660));

        // The tray's menu, skinned; 退出 ends the program and its data service.
        person.OnGui([&] { platform::ui::SimulateTrayClick(main, kTrayIcon, WM_RBUTTONUP); });
        HWND menu = person.WaitMenu();
        ASSERT_NE(menu, nullptr) << "the tray menu never came";
        person.Shot(menu, QStringLiteral("startup-tray-menu"));
        person.Key(menu, Qt::Key_Up); // from nothing to the last item, 退出 (the keys stop on a grayed 显示主界面)
        person.Key(menu, Qt::Key_Return);
        EXPECT_TRUE(person.ConfirmExit()) << person.DescribeWindows();
        EXPECT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs)) << "退出 left the data service running";
        EXPECT_TRUE(person.WaitGone(main)) << person.DescribeWindows();
    });
    EXPECT_EQ(harness.ReadSetting(u"\\UserCfg\\UserInfo.ini", u"UserInfo", u"LASTUSER"), CString(u"收银员"));
}

TEST(StartupScenario, RememberedPasswordIsFilledAfterARestartAndNeverStoredInClear)
{
    ScenarioHarness harness;
    AddCashier(harness);
    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        ChooseAddedUser(person, login);
        HWND field = person.Item(login, kPassword);
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; }));
        // Has to be ticked before SignIn, which presses the login button and so ends the dialog.
        person.Click(person.Item(login, kRemember));
        HWND main = SignIn(person, login, QStringLiteral("8888"));
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
    });
    // The first run's data service has to be gone before the program is started again on the same
    // store.
    EXPECT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));
    // The raw file is searched rather than one key, so the clear password is found wherever it
    // might stand.
    const std::string stored = harness.ReadFile("UserCfg/UserInfo.ini");
    EXPECT_EQ(stored.find("8888"), std::string::npos) << stored;

    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr) << person.DescribeWindows();
        // ChooseAddedUser is not called in this run: the login has to preselect the operator by
        // itself and show the password field filled.
        EXPECT_EQ(person.Text(person.Item(login, kUserCombo)), CString(u"收银员"));
        HWND field = person.Item(login, kPassword);
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; }));
        EXPECT_EQ(person.Text(field), CString(u"8888"));
        person.Key(login, Qt::Key_Escape);
        EXPECT_TRUE(person.WaitGone(login));
    });
    EXPECT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));
    // Esc in the login ended the second start; the first ended with its window.
    EXPECT_EQ(harness.ExitCodes(), std::vector<int>{0});
}

TEST(StartupScenario, SecondCopyBringsTheFirstForwardAndEnds)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        // 老板 is preselected and has no password, so Return alone signs in.
        person.Key(login, Qt::Key_Return);
        HWND main = person.WaitWindow(kMainTitle);
        ASSERT_NE(main, nullptr);
        person.OnGui([&] { ::ShowWindow(main, SW_HIDE); });
        // Confirms the hidden state first, so that the visible window awaited below can only be a
        // change made after this point.
        ASSERT_FALSE(person.IsVisible(main));

        const int copy = harness.StartSecondCopy();
        ASSERT_GT(copy, 0);
        // A value means the copy ended, with that exit code; nullopt means it was still running
        // when the time was up. Here it has to end by itself within 30 seconds.
        EXPECT_EQ(harness.WaitSecondCopy(copy, 30000), std::optional<int>(0));
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(main) != FALSE; }))
            << "the first copy's window was not brought forward";
        EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
    });
}

TEST(StartupScenario, RestartFlagLetsASecondCopyPastAndIsReset)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        person.Key(login, Qt::Key_Return);
        HWND main = person.WaitWindow(kMainTitle);
        ASSERT_NE(main, nullptr);

        // Written while the first copy is running and before the second starts, so the second
        // finds the flag set at its start.
        harness.WriteSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"RESTART", u"1");
        const int copy = harness.StartSecondCopy();
        ASSERT_GT(copy, 0);
        // Waiting for the flag to return to 0 shows that the second copy has read it, so the short
        // check that follows does not run too early.
        EXPECT_TRUE(person.WaitFor([&] {
            return harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"RESTART") == u"0";
        }));
        // It went past the single-copy test: it is still running (ended here).
        EXPECT_EQ(harness.WaitSecondCopy(copy, 300), std::nullopt);
        EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
    });
}

TEST(StartupScenario, MissingDataServiceIsReportedAndEndsTheProgram)
{
    ScenarioHarness harness;
    // Removed before Run, as the program looks for the service while starting. If the file stayed,
    // no message box would come and the first ASSERT below would fail.
    std::remove(harness.ServicePath().c_str());
    harness.Run([&](Driver& person) {
        HWND box = person.WaitMessageBox(u"内核文件丢失");
        ASSERT_NE(box, nullptr) << "no message about the missing service";
        EXPECT_EQ(person.MessageBoxText(box), CString(u"内核文件丢失，请重新安装软件。"));
        person.Shot(box, QStringLiteral("startup-missing-service"));
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitGone(box));
    });
    // Comparing the whole vector asks for exactly one exit code, and for that code to be 0.
    EXPECT_EQ(harness.ExitCodes(), std::vector<int>{0});
}

} // namespace
} // namespace oxa::scenario

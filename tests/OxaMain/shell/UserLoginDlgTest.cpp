// The operator login against a real service, driven from inside its modal loop:
// which operators it lists and selects, the password field, the sign-in and
// what it remembers, the carousel, leaving and the notification area.
#include "ClientHarness.h"
#include "ModalScript.h"
#include "ShellTestSupport.h"
#include "WindowShots.h"

#include "client/MVGetJsonData.h"
#include "cloud/LostPassWordDlg.h"
#include "settings/OperatorNames.h"
#include "shell/UserLoginDlg.h"

#include <platform/Process.h>
#include <platform/Profile.h>
#include <platform/ui/Shell.h>

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

using D = CUserLoginDlg;

// The dialog with its tooltip in reach.
class ProbeLoginDlg : public CUserLoginDlg {
public:
    std::string ShownTip() const { return Utf8(m_tooltip.GetShownText()); }
    HWND Tip() const { return m_tooltip.m_hWnd; }
    int RememberChecked() { return m_chkRemember.GetCheck(); }
};

HWND Item(const CDialog& dlg, int id)
{
    return GetDlgItem(dlg.m_hWnd, id);
}

bool Shown(const CDialog& dlg, int id)
{
    return IsWindowVisible(Item(dlg, id)) != FALSE;
}

// CB_GETLBTEXT takes no buffer length, so entries must be shorter than 128 UTF-16 units; the
// operator names used here are far below that.
std::vector<std::string> ComboEntries(HWND combo)
{
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char16_t text[128] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        entries.push_back(platform::WideToUtf8(std::u16string_view(text)));
    }
    return entries;
}

// CB_GETCURSEL returns -1 when nothing is selected, which ends up as an empty string here.
std::string ComboSelection(HWND combo)
{
    const int index = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    const auto entries = ComboEntries(combo);
    return index >= 0 && index < static_cast<int>(entries.size()) ? entries[index] : std::string();
}

// What a click on an entry of the drop-down list does.
void ChooseUser(const CDialog& dlg, int index)
{
    // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a real
    // click would cause is sent by hand. Without it the dialog would go on with the operator
    // chosen before.
    HWND combo = Item(dlg, D::IDC_USER);
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(D::IDC_USER, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Sent, not posted: the button's handler has finished when this returns, so a step can check the
// result on its next line. A button that opens a modal dialog must be posted instead, or the step
// would block inside that dialog's loop.
void Click(const CDialog& dlg, int id)
{
    SendMessageW(Item(dlg, id), BM_CLICK, 0, 0);
}

// Compares all four edges in the dialog's coordinates, so both the place and the size of the
// button must match.
bool LoginButtonAt(const CDialog& dlg, RECT expected)
{
    const RECT rect = RectInParent(Item(dlg, D::IDC_LOGIN));
    return rect.left == expected.left && rect.top == expected.top && rect.right == expected.right &&
           rect.bottom == expected.bottom;
}

constexpr RECT kButtonAlone{380, 200, 489, 229};  // the login button when there is no password to type

QString ShotsDir()
{
    return QStringLiteral(OXA_SHOTS_DIR);
}

// A program folder with a service, an operator list set up by the signed-in
// owner, and then the state of a start: nobody signed in.
class LoginRig {
public:
    // The profile functions get this backslash form of the path; StartUp removes the same file
    // through NativeWorkPath, the form std::filesystem needs.
    CString UserInfoFile() const { return m_harness.WorkPath() + u"\\UserCfg\\UserInfo.ini"; }
    CString SettingsFile() const { return m_harness.WorkPath() + u"\\SysCfg\\SysSetting.ini"; }
    ClientHarness& Harness() { return m_harness; }

    std::string UserInfo(const char16_t* key) const
    {
        char16_t buffer[4096] = {};
        GetPrivateProfileString(u"UserInfo", key, u"<none>", buffer, 4096, UserInfoFile());
        return platform::WideToUtf8(std::u16string_view(buffer));
    }
    // A failed ASSERT in a helper only leaves the helper. The test is marked as failed but carries
    // on, so later failures may just follow from this one.
    void SetUserInfo(const char16_t* key, const CString& value) const
    {
        ASSERT_TRUE(WritePrivateProfileString(u"UserInfo", key, value, UserInfoFile()));
    }
    void SetSetting(const char16_t* section, const char16_t* key, const CString& value) const
    {
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, SettingsFile()));
    }
    // -100 stands for a missing key; it can't be mistaken for a picture index, which starts at 0.
    int Setting(const char16_t* section, const char16_t* key) const
    {
        return static_cast<int>(GetPrivateProfileInt(section, key, -100, SettingsFile()));
    }

    // Added by the signed-in owner, as the operators page does.
    void AddOperator(const CString& name, const CString& password = u"", bool stopped = false)
    {
        // Works only while the owner is signed in, so operators must be added before StartUp
        // clears the session. An empty password is not set at all, which leaves the operator
        // without one.
        CMVGetJsonData data;
        Json::Value reply;
        ASSERT_TRUE(data.AddUser(name, reply)) << Utf8(name);
        if (!password.IsEmpty()) {
            ASSERT_TRUE(data.SetUserPassword(name, password));
        }
        if (stopped) {
            ASSERT_TRUE(data.SetUserStopped(name));
        }
    }

    // As the program starts: nobody signed in, and these remembered logins under UserName.
    void StartUp(std::vector<RememberedLogin> remembered = {})
    {
        // Call this after AddOperator and before SetUserInfo: it ends the owner's session, and it
        // deletes UserInfo.ini with whatever was written there. SysSetting.ini is left alone, so
        // settings stay from one start to the next within the same rig.
        CMVMainDlg& main = m_harness.Main();
        main.SetSid(u"");
        main.m_strUserName.Empty();
        main.m_strUserId.Empty();
        main.m_bIsAdmin = 0;
        std::filesystem::remove(std::filesystem::path(m_harness.NativeWorkPath()) / "UserCfg" / "UserInfo.ini");
        // Two logins give the single value "老板,收银员". With no logins the key isn't written, as on a
        // first start.
        CString names;
        for (const RememberedLogin& login : remembered)
            names += (names.IsEmpty() ? u"" : u",") + login.name;
        if (!names.IsEmpty())
            SetUserInfo(u"UserName", names);
        CMVGetJsonData data;
        for (const RememberedLogin& login : remembered) {
            data.SaveRememberedLogin(login.name, u"", u"Password", login.password, m_harness.WorkPath());
            data.SaveRememberedLogin(login.name, u"", u"IsRemberPsw", login.flag, m_harness.WorkPath());
        }
        // Drops the boxes shown while the rig was set up, so that a test sees only those of its
        // dialog.
        ClientHarness::TakeBoxes();
    }

private:
    ClientHarness m_harness;
};

// A script that ends the dialog when a wait runs out.
void MenuKey(int qtKey);
// A script that gives up closes an open popup menu first: the dialog's modal
// loop cannot end while the menu's own loop runs inside it.
ModalScript ScriptFor(CDialog& dlg)
{
    // The script keeps a reference to the dialog, so the dialog must be declared first and outlive
    // it. IDABORT differs from IDOK, so a wait that runs out also fails a test that expects a
    // sign-in.
    return ModalScript([&dlg] {
        if (FindWindowW(u"#32768", nullptr) != nullptr)
            MenuKey(Qt::Key_Escape);
        dlg.EndDialog(IDABORT);
    });
}
// The script is started before DoModal, when the dialog has no window yet, so its first step must
// wait until there is one. Returning the script lets the caller chain further steps.
ModalScript& WaitUp(ModalScript& script, CDialog& dlg)
{
    return script.WaitFor("the dialog is up", [&dlg] { return IsWindowVisible(dlg.m_hWnd) != FALSE; });
}
// Timer 2 has decided about the password field.
ModalScript& WaitPasswordShown(ModalScript& script, CDialog& dlg)
{
    // The field appears only some time after the dialog is up or another operator is chosen.
    // Typing or reading before that would work on a field that is still hidden.
    return script.WaitFor("the password field shows", [&dlg] { return Shown(dlg, D::IDC_PASSWORD); });
}

// Ending the program is recorded, not done.
class UserLoginDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook is global and captures this fixture, so TearDown must replace it with an empty
        // one before m_exits goes away. Since a recorded exit doesn't end anything, the dialog's
        // loop runs on and each script has to end the dialog itself.
        platform::ProcessControlHook hook;
        hook.exit = [this](UINT code) { m_exits.push_back(code); };
        platform::SetProcessControlHook(hook);
    }
    void TearDown() override { platform::SetProcessControlHook({}); }

    std::vector<UINT> m_exits;
};

TEST_F(UserLoginDlgTest, ListsActiveOperatorsAndSelectsTheLastUser)
{
    // One row per rule for the selection: the last user if he is listed, otherwise 老板, and if
    // nobody has that name the first entry.
    struct Case {
        const char* name;
        const char16_t* lastUser;  // nullptr: no LASTUSER
        bool renameOwner;          // no operator is called 老板
        std::vector<std::string> listed;
        std::string selected;
    } cases[] = {
        {"no last user: the owner", nullptr, false, {"老板", "收银员", "店员"}, "老板"},
        {"last user", u"店员", false, {"老板", "收银员", "店员"}, "店员"},
        {"stopped last user is not listed", u"停用者", false, {"老板", "收银员", "店员"}, "老板"},
        {"no 老板: the first", nullptr, true, {"店主", "收银员", "店员"}, "店主"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for every case, because operators, and the renamed owner, stay in the service.
        LoginRig rig;
        rig.AddOperator(u"收银员");
        rig.AddOperator(u"停用者", u"", true);
        rig.AddOperator(u"店员");
        if (c.renameOwner) {
            // "1" is the owner's id. The rename needs his session, so it comes before StartUp.
            ASSERT_TRUE(CMVGetJsonData().RenameUser(u"1", u"店主"));
        }
        // Everyone was remembered once, the stopped operator too.
        rig.StartUp({{u"老板", {}, {}}, {u"收银员", {}, {}}, {u"停用者", {}, {}}, {u"店员", {}, {}}, {u"店主", {}, {}}});
        // The remembered names hold the stopped operator, and 店主 even where nobody is called that.
        // The expected lists leave such names out, so the entries must come from the service and
        // not from the file.
        if (c.lastUser)
            rig.SetUserInfo(u"LASTUSER", c.lastUser);

        ProbeLoginDlg dlg;
        std::vector<std::string> listed;
        std::string selected;
        ModalScript script = ScriptFor(dlg);
        // The combo box exists only while the dialog runs, so the step copies its contents into
        // locals that are checked after DoModal.
        WaitUp(script, dlg).Do([&] {
            listed = ComboEntries(Item(dlg, D::IDC_USER));
            selected = ComboSelection(Item(dlg, D::IDC_USER));
            dlg.EndDialog(IDCANCEL);
        });
        script.Start();
        dlg.DoModal();
        ASSERT_EQ(script.Failure(), "");
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(selected, c.selected);
        std::string joined;
        for (const std::string& name : c.listed)
            joined += (joined.empty() ? "" : ",") + name;
        // UserName started with all five remembered names, so for the first case it must have been
        // rewritten to "老板,收银员,店员".
        EXPECT_EQ(rig.UserInfo(u"UserName"), joined) << "the active operators are written at every start";
    }
}

TEST_F(UserLoginDlgTest, OperatorWithoutPasswordSignsInWithTheFieldHidden)
{
    LoginRig rig;
    // Only this second operator has a password. The owner, who is selected because there is no
    // LASTUSER, has none.
    rig.AddOperator(u"收银员", u"密码");
    rig.StartUp();
    ProbeLoginDlg dlg;
    std::string tip;
    bool shot = false;
    bool fieldShown = true;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg)
        .WaitFor("the login button moved", [&] { return LoginButtonAt(dlg, kButtonAlone); })
        .Do([&] {
            // True as soon as one of the three controls shows, so the single check below covers
            // them all.
            fieldShown = Shown(dlg, D::IDC_PASSWORD) || Shown(dlg, D::IDC_REMEMBER) || Shown(dlg, D::IDC_LOST_PASSWORD);
            tip = dlg.ShownTip();
            // The tooltip is a window of its own and would be missing from a shot of the dialog
            // alone, hence the second shot with popups.
            shot = SaveShot(dlg.m_hWnd, ShotsDir(), QStringLiteral("startup-login")) &&
                   SaveShotWithPopups(dlg.m_hWnd, {dlg.Tip()}, ShotsDir(), QStringLiteral("startup-login-tip"));
            Click(dlg, D::IDC_LOGIN);
        });
    script.Start();
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(script.Failure(), "");
    EXPECT_TRUE(shot);
    EXPECT_FALSE(fieldShown);
    EXPECT_EQ(tip, "初始密码为空！请直接点击“登录”按钮。");
    EXPECT_EQ(Utf8(dlg.m_strUserName), "老板");
    EXPECT_EQ(Utf8(dlg.m_strUserId), "1");
    EXPECT_EQ(dlg.m_bIsAdmin, 1);
    EXPECT_EQ(dlg.m_strSid.GetLength(), 32);
    EXPECT_EQ(rig.UserInfo(u"LASTUSER"), "老板");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(UserLoginDlgTest, WrongPasswordKeepsTheDialogAndChangesNothing)
{
    LoginRig rig;
    rig.AddOperator(u"收银员", u"收银密码");
    rig.StartUp({{u"老板", u"", u"0"}, {u"收银员", u"", u"0"}});
    // The last user differs from the operator who tries to sign in, so a wrong password that
    // changed LASTUSER would be noticed.
    rig.SetUserInfo(u"LASTUSER", u"老板");
    // Taken after the setup and before the dialog opens; the values must still be the same after
    // four wrong attempts.
    const std::string passwords = rig.UserInfo(u"Password");
    const std::string flags = rig.UserInfo(u"IsRemberPsw");

    ProbeLoginDlg dlg;
    std::vector<std::string> tips;
    std::vector<std::string> lastUsers;
    bool stillOpen = true;
    bool shot = false;
    ModalScript script = ScriptFor(dlg);
    // Entry 0 is the owner and entry 1 is 收银员. Only the second has a password, so the next wait
    // depends on this choice.
    WaitUp(script, dlg).Do([&] { ChooseUser(dlg, 1); });
    WaitPasswordShown(script, dlg);
    // Even attempts type the right password with a space after it, odd ones only its first half.
    // Neither trimming the input nor comparing just the beginning may let them in.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The steps run long after this loop has ended, so attempt must be captured by value; the
        // other locals live until the end of the test and may be captured by reference.
        script.Do([&, attempt] {
            // Typing adds to what is in the field, so without clearing it the attempts would run
            // together.
            SetWindowTextW(Item(dlg, D::IDC_PASSWORD), u"");
            TypeText(Item(dlg, D::IDC_PASSWORD), attempt % 2 ? u"收银" : u"收银密码 ");
            Click(dlg, D::IDC_LOGIN);
            tips.push_back(dlg.ShownTip());
            lastUsers.push_back(rig.UserInfo(u"LASTUSER"));
            // Stays false once the dialog has been closed, so one check at the end covers all four
            // attempts.
            stillOpen = stillOpen && IsWindowVisible(dlg.m_hWnd);
            if (attempt == 0)
                shot = SaveShotWithPopups(dlg.m_hWnd, {dlg.Tip()}, ShotsDir(), QStringLiteral("login-wrong-password"));
        });
    }
    // Compares the file before the good sign-in, because that one does change the stored password
    // and flag.
    script.Do([&] {
        EXPECT_EQ(rig.UserInfo(u"Password"), passwords);
        EXPECT_EQ(rig.UserInfo(u"IsRemberPsw"), flags);
        SetWindowTextW(Item(dlg, D::IDC_PASSWORD), u"");
        TypeText(Item(dlg, D::IDC_PASSWORD), u"收银密码");
        // The flag of this operator was stored as "0", so the box starts unchecked and one click
        // turns it on.
        Click(dlg, D::IDC_REMEMBER);
        Click(dlg, D::IDC_LOGIN);
    });
    script.Start();
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(script.Failure(), "");
    EXPECT_TRUE(shot);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(tips, std::vector<std::string>(4, "密码错误！请确认用户身份和密码是否正确?"));
    EXPECT_EQ(lastUsers, std::vector<std::string>(4, "老板"));

    EXPECT_EQ(Utf8(dlg.m_strUserName), "收银员");
    EXPECT_EQ(dlg.m_bIsAdmin, 0);
    EXPECT_EQ(rig.UserInfo(u"LASTUSER"), "收银员");
    EXPECT_EQ(rig.UserInfo(u"Password").find("收银密码"), std::string::npos) << "never in clear";
    CStringArray remembered;
    CMVGetJsonData().LoadRememberedLogin(remembered, rig.Harness().WorkPath());
    ASSERT_EQ(remembered.GetSize(), 2);
    // An entry reads name;password;flag, with the password in clear once loaded. The place in the
    // list follows UserName, so 收银员 is at index 1.
    EXPECT_EQ(Utf8(remembered.GetAt(1)), "收银员;收银密码;1");
}

TEST_F(UserLoginDlgTest, RememberedPasswordIsFilledOnlyWithItsFlag)
{
    LoginRig rig;
    // ";" also separates the fields of a remembered entry: 收银员;收银;密码;;1. Splitting at every ";"
    // would cut the password short, and the sign-in at the end would fail.
    rig.AddOperator(u"收银员", u"收银;密码;");
    rig.AddOperator(u"店员", u"店员密码");
    // The first entry's password holds ";" and is remembered; the second is stored but not remembered.
    rig.StartUp({{u"老板", u"", u"0"}, {u"收银员", u"收银;密码;", u"1"}, {u"店员", u"店员密码", u"0"}});
    rig.SetUserInfo(u"LASTUSER", u"收银员");

    ProbeLoginDlg dlg;
    std::vector<std::string> fields;
    std::vector<int> checks;
    // Used as a step three times. Text and check mark are noted together, so the two vectors can
    // be compared position by position.
    const auto note = [&] {
        fields.push_back(WindowText(Item(dlg, D::IDC_PASSWORD)));
        checks.push_back(dlg.RememberChecked());
    };
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg);
    WaitPasswordShown(script, dlg)
        .Do(note)
        .Do([&] { ChooseUser(dlg, 2); })
        .Do(note)
        .Do([&] { ChooseUser(dlg, 1); })
        .Do(note)
        .Do([&] { Click(dlg, D::IDC_LOGIN); });
    script.Start();
    ASSERT_EQ(dlg.DoModal(), IDOK) << "the remembered password with \";\" signs in";
    ASSERT_EQ(script.Failure(), "");
    // 收银员 has flag 1 and gets his password filled in; 店员 has one stored too, but his flag 0 leaves
    // the field empty; going back to 收银员 must fill it again, which also shows that the empty field
    // wasn't saved over his password.
    EXPECT_EQ(fields, (std::vector<std::string>{"收银;密码;", "", "收银;密码;"}));
    EXPECT_EQ(checks, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(Utf8(dlg.m_strUserName), "收银员");
}

TEST_F(UserLoginDlgTest, PictureCountGivesPicturesDotsAndTheCarousel)
{
    LoginRig rig;
    struct Case {
        const char16_t* adCount;
        int pictures;
        bool carousel;
        int lastPictureAfter;  // LastPicture 0 before: the next start shows the next picture
    } cases[] = {
        {u"0", 0, false, 0},
        {u"1", 1, false, 0},
        {u"3", 3, true, 1},
        {u"7", 4, true, 1},
    };
    // The picture from the run with ADCount 0, which must stay the first case because all the
    // others are compared with it.
    QImage withoutDots;
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.adCount));
        // The same rig serves all cases and each one signs in, so the session has to be cleared
        // again. Both settings are written anew as well, since the previous dialog moved
        // LastPicture on.
        rig.StartUp();
        rig.SetSetting(u"SYSCONFIG", u"ADCount", c.adCount);
        rig.SetSetting(u"SYSCONFIG", u"LastPicture", u"0");
        ProbeLoginDlg dlg;
        int pictures = -1;
        bool carousel = false;
        QImage image;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg).Do([&] {
            pictures = dlg.PictureCount();
            carousel = dlg.CarouselRunning();
            image = GrabWindow(dlg.m_hWnd);
            if (c.pictures == 4) {
                EXPECT_TRUE(SaveShot(dlg.m_hWnd, ShotsDir(), QStringLiteral("login-four-pictures")));
            }
            Click(dlg, D::IDC_LOGIN);
        });
        script.Start();
        ASSERT_EQ(dlg.DoModal(), IDOK);
        ASSERT_EQ(script.Failure(), "");
        // ADCount 7 gives four pictures: the count is capped at 4. One picture is shown without a
        // carousel, which needs at least two to change between, and LastPicture then stays 0.
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(carousel, c.carousel);
        EXPECT_EQ(rig.Setting(u"SYSCONFIG", u"LastPicture"), c.lastPictureAfter);

        // Dot j (from the right) is drawn at (310 - 18 j + 5, 250) over the same default picture.
        ASSERT_FALSE(image.isNull());
        if (c.pictures == 0) {
            withoutDots = image;
            continue;
        }
        for (int dot = 1; dot <= 4; ++dot) {
            // The added 6 moves from the dot's corner to its middle. Dot 1 is tested at x = 310 -
            // 18 + 5 + 6 = 303 and dot 4 at 310 - 72 + 5 + 6 = 249, both at y = 256.
            const QPoint centre(310 - 18 * dot + 5 + 6, 250 + 6);
            // Works in both directions: a pixel must differ for each dot that is due and must be
            // equal for each that isn't. With three pictures, dots 1 to 3 differ and dot 4
            // doesn't.
            EXPECT_EQ(image.pixel(centre) != withoutDots.pixel(centre), dot <= c.pictures) << "dot " << dot;
        }
    }
}

TEST_F(UserLoginDlgTest, DotsChooseAPictureAndAPictureSignsIn)
{
    LoginRig rig;
    rig.StartUp();
    rig.SetSetting(u"SYSCONFIG", u"ADCount", u"3");
    // Indices count from 0, so the dialog starts with the middle one of three pictures.
    rig.SetSetting(u"SYSCONFIG", u"LastPicture", u"1");
    ProbeLoginDlg dlg;
    std::vector<int> current;
    // Notes the picture after the button is released, so each press adds exactly one entry to the
    // list.
    const auto press = [&](int x, int y) {
        SendMessageW(dlg.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(dlg.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        current.push_back(dlg.CurrentPicture());
    };
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg)
        .Do([&] {
            current.push_back(dlg.CurrentPicture());
            // x is 303 here and 267 for the leftmost dot. Dots are numbered from the right but
            // pictures from the left, so dot 1 stands for picture 2 and dot 3 for picture 0.
            press(310 - 18 * 1 + 5 + 6, 256);  // the rightmost dot: the last picture
            press(310 - 18 * 3 + 5 + 6, 256);  // the leftmost: the first
            press(310 - 18 * 3 + 5 + 6, 256);  // the current picture's own dot changes nothing
        })
        // No link is set: nothing opens, and the click signs in.
        .Do([&] { press(100, 100); });
    script.Start();
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(script.Failure(), "");
    // The start, the three dots and the click on the picture. The last entry is 1 because signing
    // in moves on from picture 0 to the next, and the same 1 is saved as LastPicture.
    EXPECT_EQ(current, (std::vector<int>{1, 2, 0, 0, 1}));
    EXPECT_EQ(Utf8(dlg.m_strUserName), "老板");
    EXPECT_EQ(rig.Setting(u"SYSCONFIG", u"LastPicture"), 1);
}

TEST_F(UserLoginDlgTest, CloseEndsTheProgramOnlyWhenTheServiceStops)
{
    LoginRig rig;
    rig.StartUp();
    rig.SetSetting(u"SYSCONFIG", u"ADCount", u"2");
    rig.SetSetting(u"SYSCONFIG", u"LastPicture", u"1");
    ProbeLoginDlg dlg;
    bool openAfterDeadClose = false;
    std::vector<UINT> exitsAfterDeadClose;
    int lastPicture = -1;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg)
        .Do([&] {
            // Killing the service alone isn't enough: with its executable broken it can't be
            // started again either, so the close button finds no service that could confirm the
            // stop.
            rig.Harness().KillService();
            rig.Harness().BreakServiceExecutable();
            Click(dlg, D::IDC_CLOSE_BUTTON);
            openAfterDeadClose = IsWindowVisible(dlg.m_hWnd) != FALSE;
            // Copied within the same step, before the script itself ends the dialog, so the check
            // sees just what the close button did.
            exitsAfterDeadClose = m_exits;
            lastPicture = rig.Setting(u"SYSCONFIG", u"LastPicture");
        })
        .Do([&] { dlg.EndDialog(IDCANCEL); });
    script.Start();
    dlg.DoModal();
    ASSERT_EQ(script.Failure(), "");
    EXPECT_TRUE(openAfterDeadClose);
    EXPECT_TRUE(exitsAfterDeadClose.empty());
    // With two pictures the index after 1 wraps round to 0.
    EXPECT_EQ(lastPicture, 0) << "the picture index is saved before leaving";
}

TEST_F(UserLoginDlgTest, CloseEscapeAndTheTrayExitEndTheProgram)
{
    for (const char* way : {"close button", "escape", "tray menu"}) {
        SCOPED_TRACE(way);
        LoginRig rig;
        rig.StartUp();
        // The fixture is shared by the three ways, so the exit recorded for the previous one must
        // be cleared.
        m_exits.clear();
        ProbeLoginDlg dlg;
        std::vector<UINT> exits;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg)
            .Do([&] {
                // Escape reaches a dialog as an IDCANCEL command, and the tray menu's choice as
                // its own command, so both are sent in that form without a key press or an open
                // menu.
                if (std::string(way) == "close button")
                    Click(dlg, D::IDC_CLOSE_BUTTON);
                else if (std::string(way) == "escape")
                    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                else
                    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(D::ID_TRAY_EXIT, 0), 0);
                exits = m_exits;
            })
            .Do([&] { dlg.EndDialog(IDCANCEL); });
        script.Start();
        dlg.DoModal();
        ASSERT_EQ(script.Failure(), "");
        // Exactly one exit with code 0: a second one, or another code, would fail as well.
        EXPECT_EQ(exits, std::vector<UINT>{0});
    }
}

TEST_F(UserLoginDlgTest, TrayButtonAndTheIconsClicks)
{
    LoginRig rig;
    rig.StartUp();
    ProbeLoginDlg dlg;
    bool iconKept = false;
    bool reshown = false;
    bool iconGone = false;
    std::string tip;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg)
        .Do([&] {
            Click(dlg, D::IDC_TO_TRAY);
            // 128 is the id under which the dialog registers its icon. Icon and tip are read
            // before the double click, which removes them.
            iconKept = platform::ui::HasTrayIcon(dlg.m_hWnd, 128);
            tip = Utf8(platform::ui::TrayIconTip(dlg.m_hWnd, 128));
            // Without a notification area the dialog is minimised, never hidden.
            if (!platform::ui::TrayAvailable()) {
                EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
            }
            // The double click may be handled only after this step returns, so the next one waits
            // for the icon to go before it looks at the dialog.
            platform::ui::SimulateTrayClick(dlg.m_hWnd, 128, WM_LBUTTONDBLCLK);
        })
        .WaitFor("the icon is removed", [&] { return !platform::ui::HasTrayIcon(dlg.m_hWnd, 128); })
        .Do([&] {
            reshown = IsWindowVisible(dlg.m_hWnd) != FALSE;
            // The dialog keeps its own note of whether the icon shows; it must agree with the
            // notification area, which the wait has just asked.
            iconGone = !dlg.TrayIconShown();
            dlg.EndDialog(IDCANCEL);
        });
    script.Start();
    dlg.DoModal();
    ASSERT_EQ(script.Failure(), "");
    EXPECT_TRUE(iconKept);
    EXPECT_EQ(tip, "岚舟青禾门市版");
    EXPECT_TRUE(reshown);
    EXPECT_TRUE(iconGone);
}

// A key to the open popup menu, as Qt delivers it.
void MenuKey(int qtKey)
{
    // Without an open menu the ASSERT leaves just this function. The calling step goes on, and the
    // wait that follows it then decides.
    QWidget* menu = platform::ui::WidgetOfWindow(FindWindowW(u"#32768", nullptr));
    ASSERT_NE(menu, nullptr);
    // If the menu hands its focus to another widget, the key must go there, because sendEvent
    // delivers to exactly the widget it is given.
    QWidget* target = menu->focusProxy() ? menu->focusProxy() : menu;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
}

TEST_F(UserLoginDlgTest, TrayMenuShowsTheDialogOrEndsTheProgram)
{
    struct Case {
        const char* name;
        bool minimised;  // hidden in the notification area first (minimised without one)
        bool exited;     // "显示主界面" is greyed while the dialog shows: the first choice is 退出
    } cases[] = {{"dialog shown", false, true}, {"dialog put away", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginRig rig;
        rig.StartUp();
        m_exits.clear();
        ProbeLoginDlg dlg;
        bool iconLeft = true;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg)
            .Do([&] {
                if (c.minimised)
                    Click(dlg, D::IDC_TO_TRAY);
                // Posted, because the handler runs the menu's own loop until a choice is made.
                // Sent from here, it would keep this step from returning and the script could
                // never press a key.
                PostMessageW(dlg.m_hWnd, D::WM_TRAY_NOTIFY, 128, WM_RBUTTONUP);
            })
            .WaitFor("the menu is up", [] { return IsWindowVisible(FindWindowW(u"#32768", nullptr)) != FALSE; })
            .Do([&] {
                // With the dialog put away, the first Down lands on 显示主界面, which Return then
                // chooses. With the dialog shown that entry is grayed, and a second Down is needed
                // to reach 退出.
                MenuKey(Qt::Key_Down);
                if (c.exited)
                    MenuKey(Qt::Key_Down); // the keys stop on the grayed 显示主界面, then pass the separator
                MenuKey(Qt::Key_Return);
            })
            .WaitFor("the menu is gone", [] { return FindWindowW(u"#32768", nullptr) == nullptr; })
            .Do([&] {
                // Read after the menu's loop has ended. Both choices must have removed the icon,
                // whether the dialog came back or the program was to end.
                iconLeft = platform::ui::HasTrayIcon(dlg.m_hWnd, 128);
                dlg.EndDialog(IDCANCEL);
            });
        script.Start();
        dlg.DoModal();
        ASSERT_EQ(script.Failure(), "");
        EXPECT_EQ(m_exits, c.exited ? std::vector<UINT>{0} : std::vector<UINT>{});
        EXPECT_FALSE(iconLeft);
    }
}

TEST_F(UserLoginDlgTest, LostPasswordNeedsAName)
{
    // Nobody to list (the list request fails): the box, and no dialog.
    LoginRig rig;
    rig.StartUp();
    // Only after StartUp, since the rig needs a running service to be set up. The list request of
    // the dialog then fails, and the combo box stays empty.
    rig.Harness().KillService();
    rig.Harness().BreakServiceExecutable();
    ClientHarness::AnswerBoxesWith(2);
    ProbeLoginDlg dlg;
    std::vector<ShownBox> boxes;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg)
        .Do([&] {
            // The failed list request may have shown boxes of its own; dropping them leaves just
            // those caused by the click.
            ClientHarness::TakeBoxes();
            Click(dlg, D::IDC_LOST_PASSWORD);
            boxes = ClientHarness::TakeBoxes();
        })
        .Do([&] { dlg.EndDialog(IDCANCEL); });
    script.Start();
    dlg.DoModal();
    ASSERT_EQ(script.Failure(), "");
    // Must be an ASSERT, since back() on an empty vector is undefined.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(Utf8(boxes.back().caption), "提示信息");
    EXPECT_EQ(Utf8(boxes.back().text), "请选择用户名");
    EXPECT_EQ(boxes.back().iconKind, 64);
}

TEST_F(UserLoginDlgTest, LostPasswordOpensForTheChosenOperator)
{
    LoginRig rig;
    rig.StartUp();
    ProbeLoginDlg dlg;
    // Looks the window up by its caption and gives null as long as it isn't there, so the same
    // function serves for waiting until it opens and until it is gone.
    auto lostDialog = [] { return FindWindowW(nullptr, u"找回登录密码"); };
    // A failed wait ends the nested dialog first, then the login.
    ModalScript script([&] {
        // FromHandlePermanent finds only windows that already have an object, and the cast copes
        // with null, so nothing happens here when the nested dialog was never opened.
        if (auto* lost = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(lostDialog())))
            lost->EndDialog(IDCANCEL);
        dlg.EndDialog(IDABORT);
    });
    std::string chosen, shownFor;
    HWND owner = nullptr, login = nullptr;
    std::vector<ShownBox> boxes;
    WaitUp(script, dlg)
        .Do([&] {
            ClientHarness::TakeBoxes();
            login = dlg.m_hWnd;
            chosen = ComboSelection(Item(dlg, D::IDC_USER));
            // Posted: the dialog's own loop runs inside the login's.
            PostMessageW(Item(dlg, D::IDC_LOST_PASSWORD), BM_CLICK, 0, 0);
        })
        .WaitFor("the lost-password dialog is up", [&] { return IsWindowVisible(lostDialog()) != FALSE; })
        .Do([&] {
            auto* lost = dynamic_cast<CLostPassWordDlg*>(CWnd::FromHandlePermanent(lostDialog()));
            // A failure leaves only this step, with the nested dialog still open. The next wait
            // then runs out, and the handler given to the script closes both dialogs.
            ASSERT_NE(lost, nullptr);
            shownFor = Utf8(lost->m_strUserName);
            // Read before EndDialog, while the window and its owner still exist.
            owner = GetWindow(lost->m_hWnd, GW_OWNER);
            lost->EndDialog(IDCANCEL);
        })
        .WaitFor("the lost-password dialog is closed", [&] { return lostDialog() == nullptr; })
        .Do([&] {
            boxes = ClientHarness::TakeBoxes();
            dlg.EndDialog(IDCANCEL);
        });
    script.Start();
    dlg.DoModal();
    ASSERT_EQ(script.Failure(), "");
    // Without this, two empty names would pass the comparison that follows.
    EXPECT_FALSE(chosen.empty());
    EXPECT_EQ(shownFor, chosen);
    EXPECT_EQ(owner, login) << "the login is its parent";
    EXPECT_TRUE(boxes.empty()) << Utf8(boxes.front().text);
}

TEST_F(UserLoginDlgTest, EnterSignsIn)
{
    LoginRig rig;
    rig.AddOperator(u"收银员", u"pw");
    rig.StartUp({{u"老板", u"", u"0"}, {u"收银员", u"", u"0"}});
    // Selects the operator with a password. For the owner, who has none, the field would stay
    // hidden and the wait below would run out.
    rig.SetUserInfo(u"LASTUSER", u"收银员");
    ProbeLoginDlg dlg;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg);
    WaitPasswordShown(script, dlg).Do([&] {
        HWND field = Item(dlg, D::IDC_PASSWORD);
        // The key has to come from the control that has the focus, as it does when a user types
        // the password and presses Enter.
        SetFocus(field);
        TypeText(field, u"pw");
        // Through the input road, as the keyboard sends it.
        PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    });
    script.Start();
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(script.Failure(), "");
    EXPECT_EQ(Utf8(dlg.m_strUserName), "收银员");
}

} // namespace
} // namespace oxa::test

// The operator dialogs against a real service: adding, renaming and the
// password dialog and page, each driven from inside its modal loop.
#include "ClientHarness.h"
#include "ModalRun.h"
#include "WindowShots.h"

#include "client/MVGetJsonData.h"
#include "settings/ModifyPswChildDlg.h"
#include "settings/ModifyPswDlg.h"
#include "settings/ModifyUserNameDlg.h"
#include "settings/UserAddDlg.h"

#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// UTF-8 strings let gtest print the Chinese texts readably when a comparison fails.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

QString ShotsDir()
{
    return QStringLiteral(OXA_SHOTS_DIR);
}

// The dialogs with their balloons in reach.
template <class Dialog>
class Probe : public Dialog {
public:
    using Dialog::Dialog;
    // The dialog's type is a template parameter, so the inherited m_tip is found only through
    // this->. Read it in a script step, while the dialog is still up.
    std::string ShownTip() const { return Utf8(this->m_tip.GetShownText()); }
    // The balloon is a window of its own, and SaveShotWithPopups needs its handle to have it in
    // the picture.
    HWND Tip() const { return this->m_tip.m_hWnd; }
};

HWND Item(const CWnd& dlg, int id)
{
    return GetDlgItem(dlg.m_hWnd, id);
}

// The click is handled before this returns. After a refused OK the tip can be read at once; after
// an accepted one the rest of the script step still runs before the modal loop ends.
void Click(const CWnd& dlg, int id)
{
    SendMessageW(Item(dlg, id), BM_CLICK, 0, 0);
}

// Clears the field first, since the rename edit opens with a name in it. The typing then keeps to
// the edit's length limit, which SetWindowTextW alone would pass.
void Retype(HWND edit, const CString& text)
{
    SetWindowTextW(edit, u"");
    TypeText(edit, text);
}

// A program folder with a service and the owner signed in, as the operators page runs.
class OperatorsRig {
public:
    ClientHarness& Harness() { return m_harness; }
    CMVMainDlg& Main() { return m_harness.Main(); }
    CString UserInfoFile() const { return m_harness.WorkPath() + u"\\UserCfg\\UserInfo.ini"; }

    std::string UserInfo(const char16_t* key) const
    {
        char16_t buffer[4096] = {};
        GetPrivateProfileString(u"UserInfo", key, u"<none>", buffer, 4096, UserInfoFile());
        return platform::WideToUtf8(std::u16string_view(buffer));
    }
    // Each entry reads "name;password;flag", so "老板;;0" is a login without a password and with the
    // flag 0.
    std::vector<std::string> Remembered() const
    {
        CStringArray list;
        CMVGetJsonData().LoadRememberedLogin(list, m_harness.WorkPath());
        std::vector<std::string> entries;
        for (const CString& entry : list)
            entries.push_back(Utf8(entry));
        return entries;
    }
    // The operators' names, in the service's order.
    std::vector<std::string> Operators() const
    {
        CStringArray rows;
        EXPECT_TRUE(CMVGetJsonData().QueryUsers(rows));
        std::vector<std::string> names;
        for (const CString& row : rows) {
            const int first = row.Find(u';');
            // The name is the second field of a row. In "7;老板;1" the semicolons stand at 1 and 4,
            // so Mid(2, 4 - 1 - 1) takes two characters, 老板. A name with a semicolon of its own
            // would be cut short.
            names.push_back(Utf8(row.Mid(first + 1, row.Find(u';', first + 1) - first - 1)));
        }
        return names;
    }
    // FindUser fills five values, of which just the id is kept.
    CString IdOf(const CString& name) const
    {
        CString id, usr, isMgr, auth, isStop;
        EXPECT_TRUE(CMVGetJsonData().FindUser(name, id, usr, isMgr, auth, isStop));
        return id;
    }
    // Goes straight to the service and not through the dialogs under test, so UserInfo.ini gets
    // its entries from Remember. The password and the stop mark are set by name, so the operator
    // has to be added first.
    void AddOperator(const CString& name, const CString& password = u"", bool stopped = false)
    {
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
    // Makes a real login request and drops the id, the admin flag and the session it returns; just
    // the yes or no counts.
    bool SignsIn(const CString& name, const CString& password) const
    {
        int id = 0, admin = 0;
        CString sid;
        return CMVGetJsonData().Login(name, password, id, admin, nullptr, sid, 1) != FALSE;
    }
    // The names list and remembered logins ("name", "password", "flag") of UserInfo.ini.
    void Remember(const std::vector<std::vector<CString>>& logins)
    {
        // Joins the names with commas and without a leading one: 老板 and 收银员 give "老板,收银员". Each
        // login must have three entries, because the loops read the indexes 0 to 2.
        CString names;
        for (const auto& login : logins)
            names += (names.IsEmpty() ? u"" : u",") + login[0];
        ASSERT_TRUE(WritePrivateProfileString(u"UserInfo", u"UserName", names, UserInfoFile()));
        CMVGetJsonData data;
        for (const auto& login : logins) {
            data.SaveRememberedLogin(login[0], u"", u"Password", login[1], m_harness.WorkPath());
            data.SaveRememberedLogin(login[0], u"", u"IsRemberPsw", login[2], m_harness.WorkPath());
        }
    }
    // As while the login runs at start-up.
    void SignOut()
    {
        // Clears the main dialog's own fields and sends nothing to the service. The password row
        // of the dialogs depends on this: it is hidden while an operator is signed in and shown
        // after SignOut.
        Main().m_strUserName.Empty();
        Main().m_strUserId.Empty();
        Main().m_bIsAdmin = 0;
    }

private:
    ClientHarness m_harness;
};

// ---- adding ----

TEST(UserAddDlg, TakesFifteenCharactersAndListsTheNewOperator)
{
    OperatorsRig rig;
    rig.AddOperator(u"收银员");
    // Different flags and passwords for the two operators would show up if adding a third one
    // mixed the entries.
    rig.Remember({{u"老板", u"", u"0"}, {u"收银员", u"收银密码", u"1"}});
    Probe<CUserAddDlg> dlg;
    dlg.m_strTitle = u"用户新增";
    std::string typed;
    bool shot = false;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg).Do([&] {
        // The text has ten numerals and six more characters, 16 in all, one past the limit.
        TypeText(Item(dlg, CUserAddDlg::IDC_NAME), u"一二三四五六七八九十甲乙丙丁戊己");
        // Read before OK, as the edit is gone after the dialog has closed.
        typed = WindowText(Item(dlg, CUserAddDlg::IDC_NAME));
        shot = SaveShot(dlg.m_hWnd, ShotsDir(), QStringLiteral("operator-add"));
        Click(dlg, IDOK);
    });
    ASSERT_EQ(RunScripted(dlg, script), IDOK);
    EXPECT_TRUE(shot);
    EXPECT_EQ(typed, "一二三四五六七八九十甲乙丙丁戊") << "the 16th character is not typed";
    EXPECT_EQ(rig.Operators(), (std::vector<std::string>{"老板", "收银员", "一二三四五六七八九十甲乙丙丁戊"}));
    EXPECT_EQ(rig.UserInfo(u"UserName"), "老板,收银员,一二三四五六七八九十甲乙丙丁戊");
    EXPECT_EQ(rig.Remembered(), (std::vector<std::string>{"老板;;0", "收银员;收银密码;1", "一二三四五六七八九十甲乙丙丁戊;;"}))
        << "each operator keeps its entries, the new one starts empty";
}

TEST(UserAddDlg, RefusesEmptyAndExistingNames)
{
    struct Case {
        const char16_t* typed;
        const char* tip;
    } cases[] = {
        {u"   ", "请输入用户名称"},
        {u"停用者", "该用户名已经存在！请重新输入。"},  // stopped operators count
        {u"老板", "该用户名已经存在！请重新输入。"},
    };
    // One rig for all three rows: if a refusal had still added a name, the list after the loop
    // would be longer than two.
    OperatorsRig rig;
    rig.AddOperator(u"停用者", u"", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        Probe<CUserAddDlg> dlg;
        std::string tip;
        bool open = false;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg)
            .Do([&] {
                TypeText(Item(dlg, CUserAddDlg::IDC_NAME), c.typed);
                Click(dlg, IDOK);
                tip = dlg.ShownTip();
                open = IsWindowVisible(dlg.m_hWnd) != FALSE;
            })
            .Do([&] { Click(dlg, IDCANCEL); });
        // The refused OK leaves the modal loop running, so the second script step has to cancel or
        // DoModal would not return.
        EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
        EXPECT_EQ(tip, c.tip);
        EXPECT_TRUE(open);
    }
    EXPECT_EQ(rig.Operators(), (std::vector<std::string>{"老板", "停用者"}));
}

// ---- adding and renaming clean the name ----

TEST(OperatorNames, CommaAndSemicolonBecomeFullWidth)
{
    // A half-width comma separates the names in UserInfo.ini and a semicolon the fields of a row,
    // so a name holding either would break those lists. The full-width forms keep the look of the
    // name.
    OperatorsRig rig;
    rig.AddOperator(u"收银员");
    {
        CUserAddDlg dlg;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg).Do([&] {
            TypeText(Item(dlg, CUserAddDlg::IDC_NAME), u"张,三;");
            Click(dlg, IDOK);
        });
        EXPECT_EQ(RunScripted(dlg, script), IDOK);
        // The dialog hands back the cleaned name in m_strName, not the text as typed.
        EXPECT_EQ(Utf8(dlg.m_strName), "张，三；");
    }
    {
        CModifyUserNameDlg dlg;
        dlg.m_strName = u"收银员";
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg).Do([&] {
            Retype(Item(dlg, CModifyUserNameDlg::IDC_NEW_NAME), u"李,四;");
            Click(dlg, IDOK);
        });
        EXPECT_EQ(RunScripted(dlg, script), IDOK);
        EXPECT_EQ(Utf8(dlg.m_strName), "李，四；");
        // m_strName goes in as the old name and comes out as the new one; m_strOldName still holds
        // the old.
        EXPECT_EQ(Utf8(dlg.m_strOldName), "收银员");
    }
    // The renamed operator keeps its place, ahead of the one added after it.
    EXPECT_EQ(rig.Operators(), (std::vector<std::string>{"老板", "李，四；", "张，三；"}));
}

// ---- renaming ----

TEST(ModifyUserNameDlg, SameOrEmptyNameIsRefusedBeforeAnyRequest)
{
    // The blanks around a name are cut before it is compared, so " 收银员 " is still the old name.
    // The last text has 16 characters, so the dialog has to check the length itself.
    struct Case {
        const char16_t* typed;
        const char* tip;
    } cases[] = {
        {u"收银员", "请输入正确的新用户名称！不能和旧用户名称相同！"},
        {u" 收银员 ", "请输入正确的新用户名称！不能和旧用户名称相同！"},
        {u"", "新名称不能为空"},
        {u"一二三四五六七八九十甲乙丙丁戊己", "新名称长度太长"},  // set, not typed: past the edit's limit
    };
    OperatorsRig rig;
    // Has to come before the service is killed, as adding needs it.
    rig.AddOperator(u"收银员");
    // Any request from here on would fail with a message box.
    rig.Harness().KillService();
    // With the program file broken as well, a request cannot be rescued by starting the service
    // again.
    rig.Harness().BreakServiceExecutable();
    ClientHarness::AnswerBoxesWith(2);
    // Emptied here so that the check after the loop sees boxes from the four refusals alone.
    ClientHarness::TakeBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        Probe<CModifyUserNameDlg> dlg;
        dlg.m_strName = u"收银员";
        std::string tip;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg)
            .Do([&] {
                SetWindowTextW(Item(dlg, CModifyUserNameDlg::IDC_NEW_NAME), c.typed);
                Click(dlg, IDOK);
                tip = dlg.ShownTip();
            })
            .Do([&] { Click(dlg, IDCANCEL); });
        EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
        EXPECT_EQ(tip, c.tip);
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "nothing was sent";
}

// 张三 is also the beginning of 张三丰, so the names must be matched whole. Replacing plain text would
// turn "老板,张三,张三丰" into "老板,李四,李四丰".
TEST(ModifyUserNameDlg, RenameMovesTheNameAndItsRememberedLogin)
{
    OperatorsRig rig;
    rig.AddOperator(u"张三", u"张三密码");
    rig.AddOperator(u"张三丰");
    rig.Remember({{u"老板", u"", u"0"}, {u"张三", u"张三密码", u"1"}, {u"张三丰", u"", u"0"}});
    Probe<CModifyUserNameDlg> dlg;
    dlg.m_strName = u"张三";
    bool passwordAsked = true;
    std::string selected;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg).Do([&] {
        passwordAsked = IsWindowVisible(Item(dlg, CModifyUserNameDlg::IDC_PASSWORD)) != FALSE;
        HWND edit = Item(dlg, CModifyUserNameDlg::IDC_NEW_NAME);
        // EM_GETSEL returns the start in the low word and the end in the high word. The old name
        // 张三 has two characters, so 0 and 2 mean that all of it is selected.
        const DWORD selection = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
        // The focus is part of the check: with the name selected and the edit focused, typing
        // replaces the old name.
        selected = GetFocus() == edit && LOWORD(selection) == 0 && HIWORD(selection) == 2 ? "all" : "not all";
        Retype(edit, u"李四");
        Click(dlg, IDOK);
    });
    ClientHarness::TakeBoxes();
    ASSERT_EQ(RunScripted(dlg, script), IDOK);
    EXPECT_FALSE(passwordAsked) << "signed in: no password row";
    EXPECT_EQ(selected, "all");
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "提示信息");
    EXPECT_EQ(Utf8(boxes[0].text), "恭喜您！用户修改成功！");
    EXPECT_EQ(boxes[0].iconKind, 16);
    EXPECT_EQ(rig.UserInfo(u"UserName"), "老板,李四,张三丰");
    EXPECT_EQ(rig.Remembered(), (std::vector<std::string>{"老板;;0", "李四;张三密码;1", "张三丰;;0"}));
    EXPECT_EQ(Utf8(rig.Main().m_strUserName), "老板") << "another operator was renamed";
    // The password belongs to the operator and not to the name, so it still works under the new
    // one.
    EXPECT_TRUE(rig.SignsIn(u"李四", u"张三密码"));
}

TEST(ModifyUserNameDlg, TakenNameAndVanishedOperatorAreRefused)
{
    OperatorsRig rig;
    rig.AddOperator(u"收银员");
    rig.AddOperator(u"临时");
    // Looked up now, because the name can no longer be found once the operator is deleted.
    const CString id = rig.IdOf(u"临时");
    struct Case {
        const char16_t* oldName;
        const char16_t* newName;
        const char* tip;
        int focused;  // 0: the edit is hidden (signed in)
    } cases[] = {
        {u"收银员", u"临时", "该用户名已经存在！请重新输入。", CModifyUserNameDlg::IDC_NEW_NAME},
        {u"临时", u"新名", "密码不正确！", 0},  // deleted meanwhile
    };
    // The order of the rows matters: the first needs 临时 to exist as the taken name, the second
    // deletes it while the dialog is open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        Probe<CModifyUserNameDlg> dlg;
        dlg.m_strName = c.oldName;
        std::string tip;
        int focused = 0;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg)
            .Do([&] {
                if (CString(c.oldName) == u"临时") {
                    // Deleted after the dialog has opened, so the missing operator turns up at the
                    // rename itself. The refusal carries the same tip as a wrong password.
                    ASSERT_TRUE(CMVGetJsonData().DeleteUser(id));
                }
                Retype(Item(dlg, CModifyUserNameDlg::IDC_NEW_NAME), c.newName);
                Click(dlg, IDOK);
                tip = dlg.ShownTip();
                // The focus has to be read inside the step, before the next one cancels the
                // dialog.
                focused = GetDlgCtrlID(GetFocus());
            })
            .Do([&] { Click(dlg, IDCANCEL); });
        EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
        EXPECT_EQ(tip, c.tip);
        if (c.focused != 0) {
            EXPECT_EQ(focused, c.focused);
        }
    }
    EXPECT_EQ(rig.Operators(), (std::vector<std::string>{"老板", "收银员"})) << "nothing renamed";
}

// Both renamed operators are administrators, so the administrator flag cannot decide whether the
// session's name changes; it must be the signed-in operator. The first rename leaves 老板 in place,
// the second turns it into 店主.
TEST(ModifyUserNameDlg, SessionNameFollowsOnlyTheSignedInOperator)
{
    struct Case {
        const char16_t* renamed;
        const char16_t* newName;
        const char* session;
    } cases[] = {
        {u"管理员", u"新管理员", "老板"},  // another administrator
        {u"老板", u"店主", "店主"},
    };
    OperatorsRig rig;
    rig.AddOperator(u"管理员");
    Json::Value promote;
    promote["cmd"] = "exec_sql";
    // The service is asked directly to set the flag. The id comes back as text and is joined to
    // the statement as it is.
    promote["sql"] = "update users set is_mgr=1 where id=" + Utf8(rig.IdOf(u"管理员"));
    ASSERT_EQ(rig.Harness().Raw(promote)["rst"].asInt(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session);
        CModifyUserNameDlg dlg;
        dlg.m_strName = c.renamed;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg).Do([&] {
            Retype(Item(dlg, CModifyUserNameDlg::IDC_NEW_NAME), c.newName);
            Click(dlg, IDOK);
        });
        EXPECT_EQ(RunScripted(dlg, script), IDOK);
        EXPECT_EQ(Utf8(rig.Main().m_strUserName), c.session);
    }
}

// Signed out, the dialog shows the password field and lets the rename through with the right
// password alone. The wrong one goes first, because after a successful rename 收银员 would no longer
// be there to try.
TEST(ModifyUserNameDlg, FromTheLoginThePasswordIsChecked)
{
    OperatorsRig rig;
    rig.AddOperator(u"收银员", u"收银密码");
    rig.SignOut();
    for (const char16_t* typed : {u"错误", u"收银密码"}) {
        // Converted to CString so that the texts are compared and not the two pointers.
        const bool right = CString(typed) == u"收银密码";
        SCOPED_TRACE(right ? "right" : "wrong");
        Probe<CModifyUserNameDlg> dlg;
        dlg.m_strName = u"收银员";
        std::string tip;
        bool shot = false;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg).Do([&] {
            Retype(Item(dlg, CModifyUserNameDlg::IDC_NEW_NAME), u"店员");
            TypeText(Item(dlg, CModifyUserNameDlg::IDC_PASSWORD), typed);
            Click(dlg, IDOK);
            tip = dlg.ShownTip();
            if (!right)
                shot = SaveShotWithPopups(dlg.m_hWnd, {dlg.Tip()}, ShotsDir(), QStringLiteral("operator-rename-from-login"));
        });
        // A successful OK closes the dialog by itself, so the cancel step is added for the refused
        // pass only.
        if (!right)
            script.Do([&] { Click(dlg, IDCANCEL); });
        EXPECT_EQ(RunScripted(dlg, script), right ? IDOK : IDCANCEL);
        if (!right) {
            EXPECT_TRUE(shot);
            EXPECT_EQ(tip, "密码不正确！");
        }
    }
    EXPECT_EQ(rig.Operators(), (std::vector<std::string>{"老板", "店员"}));
    EXPECT_TRUE(rig.Main().m_strUserName.IsEmpty()) << "nobody signed in";
}

// ---- the password dialog and page ----

TEST(ModifyPswDlg, TwentyCharactersWithoutTheBlanksAtTheEnds)
{
    // The first password has 21 characters and loses the last. The second has 18 letters and two
    // blanks, 20 in all, so it fits the limit and is cut to 18 afterwards. The third shows that a
    // percent sign is not used as a format and that a comma stays half-width, unlike in a name.
    struct Case {
        const char16_t* typed;
        const char16_t* stored;
    } cases[] = {
        {u"一二三四五六七八九十甲乙丙丁戊己庚辛壬癸子", u"一二三四五六七八九十甲乙丙丁戊己庚辛壬癸"},
        {u" abcdefghijklmnopqr ", u"abcdefghijklmnopqr"},
        {u"百分之%d,逗号", u"百分之%d,逗号"},  // taken as typed
    };
    OperatorsRig rig;
    rig.AddOperator(u"收银员");
    // The rows change the same operator's password one after another, which works because a
    // signed-in session is not asked for the old one.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.stored));
        Probe<CModifyPswDlg> dlg(nullptr, 1);
        dlg.m_strUserName = u"收银员";
        bool oldAsked = true;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg).Do([&] {
            oldAsked = IsWindowVisible(Item(dlg, CModifyPswBase::IDC_OLD_PASSWORD)) != FALSE;
            TypeText(Item(dlg, CModifyPswBase::IDC_NEW_PASSWORD), c.typed);
            TypeText(Item(dlg, CModifyPswBase::IDC_CONFIRM_PASSWORD), c.typed);
            Click(dlg, IDOK);
        });
        ClientHarness::TakeBoxes();
        EXPECT_EQ(RunScripted(dlg, script), IDOK);
        EXPECT_FALSE(oldAsked);
        EXPECT_EQ(Utf8(dlg.m_strNewPassword), Utf8(c.stored));
        // Signing in with the expected text proves what the service stored, beyond what the dialog
        // reports in m_strNewPassword.
        EXPECT_TRUE(rig.SignsIn(u"收银员", c.stored));
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].text), "恭喜您！密码修改成功！");
        EXPECT_EQ(boxes[0].iconKind, 16);
    }
}

// The empty password is checked first: two blanks in both fields match each other but are cut to
// nothing. The focus goes to the field that has to be corrected.
TEST(ModifyPswDlg, RefusesEmptyAndDifferentConfirmation)
{
    struct Case {
        const char16_t* password;
        const char16_t* confirmation;
        const char* tip;
        int focused;
    } cases[] = {
        {u"  ", u"  ", "新密码不能为空！", CModifyPswBase::IDC_NEW_PASSWORD},
        {u"abc", u"", "新密码和确认新密码不一样,请重新输入！", CModifyPswBase::IDC_CONFIRM_PASSWORD},
        {u"abc", u"abd", "新密码和确认新密码不一样,请重新输入！", CModifyPswBase::IDC_CONFIRM_PASSWORD},
    };
    OperatorsRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        Probe<CModifyPswDlg> dlg(nullptr, 1);
        dlg.m_strUserName = u"老板";
        std::string tip;
        int focused = 0;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg)
            .Do([&] {
                TypeText(Item(dlg, CModifyPswBase::IDC_NEW_PASSWORD), c.password);
                TypeText(Item(dlg, CModifyPswBase::IDC_CONFIRM_PASSWORD), c.confirmation);
                Click(dlg, IDOK);
                tip = dlg.ShownTip();
                focused = GetDlgCtrlID(GetFocus());
            })
            .Do([&] { Click(dlg, IDCANCEL); });
        EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
        EXPECT_EQ(tip, c.tip);
        EXPECT_EQ(focused, c.focused);
    }
    // The owner still signs in with the empty password, so none of the refused attempts reached
    // the service.
    EXPECT_TRUE(rig.SignsIn(u"老板", u""));
}

// Signed out, the dialog asks for the current password. The wrong one is tried first and must
// leave it unchanged; the right one then replaces it both in the service and in the remembered
// login.
TEST(ModifyPswDlg, FromTheLoginTheCurrentPasswordIsChecked)
{
    OperatorsRig rig;
    rig.AddOperator(u"收银员", u"旧密码");
    rig.Remember({{u"老板", u"", u"0"}, {u"收银员", u"旧密码", u"1"}});
    rig.SignOut();
    for (const char16_t* old : {u"错误", u"旧密码"}) {
        const bool right = CString(old) == u"旧密码";
        SCOPED_TRACE(right ? "right" : "wrong");
        Probe<CModifyPswDlg> dlg(nullptr, 1);
        dlg.m_strUserName = u"收银员";
        std::string tip;
        int focusedFirst = 0;
        bool shot = false;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg).Do([&] {
            // Taken before anything is typed, to catch the field the dialog itself chose on
            // opening.
            focusedFirst = GetDlgCtrlID(GetFocus());
            TypeText(Item(dlg, CModifyPswBase::IDC_OLD_PASSWORD), old);
            TypeText(Item(dlg, CModifyPswBase::IDC_NEW_PASSWORD), u"新密码");
            TypeText(Item(dlg, CModifyPswBase::IDC_CONFIRM_PASSWORD), u"新密码");
            Click(dlg, IDOK);
            tip = dlg.ShownTip();
            if (!right)
                shot = SaveShotWithPopups(dlg.m_hWnd, {dlg.Tip()}, ShotsDir(),
                                          QStringLiteral("operator-password-from-login"));
        });
        if (!right)
            script.Do([&] { Click(dlg, IDCANCEL); });
        EXPECT_EQ(RunScripted(dlg, script), right ? IDOK : IDCANCEL);
        EXPECT_EQ(focusedFirst, CModifyPswBase::IDC_OLD_PASSWORD);
        if (!right) {
            EXPECT_TRUE(shot);
            EXPECT_EQ(tip, "密码不正确！");
            // Checked inside the loop, since the next pass changes the password.
            EXPECT_TRUE(rig.SignsIn(u"收银员", u"旧密码"));
        }
    }
    EXPECT_TRUE(rig.SignsIn(u"收银员", u"新密码"));
    // The flag stays 1 and the owner's entry is untouched; just the password of 收银员 has changed.
    EXPECT_EQ(rig.Remembered(), (std::vector<std::string>{"老板;;0", "收银员;新密码;1"}))
        << "the remembered password follows";
}

TEST(ModifyPswChildDlg, ThePageSavesWhatWasTypedAndStaysOpen)
{
    OperatorsRig rig;
    // The settings centre's window.
    HWND host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 260, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(host, nullptr);
    {
        // Created as a child window without a modal loop, so this test needs no script and calls
        // the page directly. The inner block ends the page object before the host is destroyed.
        Probe<CModifyPswChildDlg> page;
        ASSERT_TRUE(page.Create(CModifyPswChildDlg::IDD, CWnd::FromHandle(host)));
        page.ShowWindow(SW_SHOW);
        EXPECT_EQ(Utf8(page.m_strUserName), "老板") << "the session's operator";
        EXPECT_FALSE(IsWindowVisible(Item(page, IDCANCEL)));
        EXPECT_EQ(WindowText(Item(page, IDOK)), "");
        const RECT save = RectInParent(Item(page, IDOK));
        EXPECT_EQ(save.left, 107);
        EXPECT_EQ(save.top, 189);
        EXPECT_EQ(save.right - save.left, 88);
        EXPECT_EQ(save.bottom - save.top, 28);

        TypeText(Item(page, CModifyPswBase::IDC_NEW_PASSWORD), u"a%b,c");
        TypeText(Item(page, CModifyPswBase::IDC_CONFIRM_PASSWORD), u"a%b,c");
        EXPECT_TRUE(SaveShot(host, ShotsDir(), QStringLiteral("operator-password-page")));
        ClientHarness::TakeBoxes();
        // OnSave is called in place of a button click, so its result can be checked: true for a
        // saved password, with the page left open.
        EXPECT_TRUE(page.OnSave());
        EXPECT_TRUE(IsWindowVisible(page.m_hWnd)) << "the page stays";
        EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
        // Destroys the window while the page object is still alive; the object ends with this
        // block.
        page.DestroyWindow();
    }
    DestroyWindow(host);
    EXPECT_TRUE(rig.SignsIn(u"老板", u"a%b,c")) << "taken as typed";
}

TEST(ModifyPswDlg, DialogLookInModeOne)
{
    OperatorsRig rig;
    Probe<CModifyPswDlg> dlg(nullptr, 1);
    dlg.m_strUserName = u"老板";
    RECT save{}, cancel{};
    std::string title;
    bool shot = false;
    bool keysDone = false;
    bool openAfterKeys = false;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg)
        .Do([&] {
            save = RectInParent(Item(dlg, IDOK));
            cancel = RectInParent(Item(dlg, IDCANCEL));
            title = WindowText(dlg.m_hWnd);
            shot = SaveShot(dlg.m_hWnd, ShotsDir(), QStringLiteral("operator-password-dialog"));
            // Escape anywhere and Enter outside 保存 are swallowed, as the keyboard sends them.
            HWND field = Item(dlg, CModifyPswBase::IDC_NEW_PASSWORD);
            // The keys are meant for a field other than the save button, so the focus is put there
            // first.
            SetFocus(field);
            // Posted, because a message sent directly would go past the modal loop, where a dialog
            // gets to filter keys. The last argument carries a repeat count of 1 and the key's
            // scan code, as for a real key press.
            PostMessageW(field, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0x001C0001);
            // Queued after the two keys. The script waits for this flag, so the dialog is looked
            // at once they have been handled and not while they are still waiting.
            platform::PostToGuiThread([&] { keysDone = true; });
        })
        .WaitFor("the keys went through", [&] { return keysDone; })
        .Do([&] {
            // Shows that neither key closed the dialog. The cancel click then ends it, so IDCANCEL
            // comes from the button.
            openAfterKeys = IsWindowVisible(dlg.m_hWnd) != FALSE;
            Click(dlg, IDCANCEL);
        });
    EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(openAfterKeys);
    EXPECT_EQ(title, "修改用户密码");
    EXPECT_EQ(save.left, 115);
    EXPECT_EQ(save.top, 185);
    EXPECT_EQ(cancel.left, 205);
    EXPECT_EQ(cancel.right - cancel.left, 80);
    EXPECT_EQ(cancel.bottom - cancel.top, 24);
}

} // namespace
} // namespace oxa::test

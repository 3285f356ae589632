// The lost-password dialog against a real service and the portal's TLS stand-in:
// the address checked by the service, the mail's form, the reset, the disabled
// button, and the log without the mail's text.
#include "LostBindRig.h"
#include "WindowShots.h"

#include "client/MVGetJsonData.h"
#include "cloud/LostPassWordDlg.h"
#include "cloud/LostPasswordRules.h"

#include <platform/SuperLog.h>

#include <fstream>
#include <iterator>
#include <set>

namespace oxa::test {
namespace {

class Probe : public CLostPassWordDlg {
  public:
    using CLostPassWordDlg::CLostPassWordDlg;
    std::string Tip() const { return Utf8Of(m_tip.GetShownText()); }
    bool SendEnabled() const { return ::IsWindowEnabled(m_btnSend.m_hWnd) != FALSE; }
    HWND Mail() const { return m_edtMail.m_hWnd; }
    // Enter as the keyboard gives it to the mail edit.
    void PressEnter()
    {
        // The message goes straight to PreTranslateMessage and is not posted, so the dialog's key
        // handling has run by the time PressEnter returns.
        MSG msg{};
        msg.hwnd = Mail();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RETURN;
        PreTranslateMessage(&msg);
    }
    // The edit is emptied first, so text left in it cannot join the typed text. The click is sent,
    // not posted, so its handler has returned when Send does; the mailing may still be going on,
    // which is why callers wait on IsSending.
    void Send(const CString& typed)
    {
        ::SetWindowTextW(Mail(), u"");
        TypeText(Mail(), typed);
        ::SendMessageW(::GetDlgItem(m_hWnd, IDC_SEND), BM_CLICK, 0, 0);
    }
};

// A file that cannot be opened gives an empty string, so a caller must first find a known text
// before the absence of another one means anything.
std::string FileText(const CString& path)
{
    std::ifstream in(std::filesystem::path(Utf8Of(path)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LostPassword : public LostBindFixture {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(CMVGetJsonData().SetUserPassword(u"老板", u"old-pw-1"));
        SetMail(u"老板", "wang@example.com");
    }
    void SetMail(const CString& user, const std::string& mail)
    {
        Json::Value sql;
        sql["cmd"] = "exec_sql";
        sql["sql"] = "update users set mail='" + mail + "' where usr='" + Utf8Of(user) + "'";
        // One changed row has to be reported. When a test's body calls SetMail, a failed ASSERT
        // leaves SetMail but not the test.
        ASSERT_EQ(m_harness.Raw(sql)["rst"].asInt(), 1);
    }
    // Makes a real login, so it checks the password the service holds at this moment. The ids and
    // the session text it gets back are dropped.
    bool SignsIn(const CString& user, const CString& pwd)
    {
        int id = 0, admin = 0;
        CString sid;
        return CMVGetJsonData().Login(user, pwd, id, admin, nullptr, sid, 1) != FALSE;
    }
    // Runs the dialog for the user; steps run once it is up.
    INT_PTR Run(Probe& dlg, const CString& user, const std::function<void(ModalScript&)>& steps)
    {
        // The name is set before the modal loop starts, and WaitUp is queued ahead of the caller's
        // steps so that they find a window that is up.
        dlg.m_strUserName = user;
        ModalScript script = ScriptFor(dlg);
        WaitUp(script, dlg);
        steps(script);
        return RunScripted(dlg, script);
    }
    static void SendAndWait(ModalScript& script, Probe& dlg, const CString& typed)
    {
        // The typed text is captured by value because the step runs later, inside the modal loop.
        // The dialog is captured by reference and must outlive the script.
        script.Do([&dlg, typed] { dlg.Send(typed); }).WaitFor("the send has ended", [&dlg] {
            return !dlg.IsSending();
        });
    }
};

TEST_F(LostPassword, MailAddressSubjectAndBody)
{
    EXPECT_EQ(Utf8Of(lostpwd::MailAddress(u"a+b&c@x.cn", u"qq.example")), "a+b&c@x.cn");
    EXPECT_EQ(Utf8Of(lostpwd::MailAddress(u"12345", u"qq.example")), "12345@qq.example");
    EXPECT_EQ(Utf8Of(lostpwd::MailSubject(u"店铺通")), "店铺通客服中心！");
    EXPECT_EQ(Utf8Of(lostpwd::PasswordLine(u"老板", u"Ab3")), "老板 的密码是：\"Ab3\"\r\n");

    // LINE marks where the password line lands: in the fourth paragraph, followed by a full stop.
    // The whole body is compared, so a change in wording, paragraph order or markup fails here.
    const std::string body = Utf8Of(lostpwd::MailBody(u"店铺通", u"LINE", u"800012345"));
    const std::string open = "<p class=MsoNormal><span style='font-size:10.0pt;font-family:宋体;color:black'>";
    const std::string close = "<o:p></o:p></span></p>";
    EXPECT_EQ(
        body,
        "<html><body lang=ZH-CN link=blue vlink=purple style='text-justify-trim:punctuation'><div class=Section1>" +
            open + "尊敬的店铺通用户：" + close + open + "您好！" + close + open + "您的店铺通登陆密码如下：" + close +
            open + "LINE 。" + close + open +
            "请登录后在\"设置\"菜单\"用户管理\"中修改用户密码！如有任何问题，请加企业QQ：800012345,"
            "由客服人员为您处理。" +
            close + "<p class=MsoNormal><span lang=EN-US><o:p>&nbsp;</o:p></span></p>" + open +
            "此邮件为系统自动发送，请不要回复！" + close + "</div></body></html>");
}

TEST_F(LostPassword, TemporaryPasswordsAreFreshAndPlain)
{
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string pwd = Utf8Of(lostpwd::TemporaryPassword());
        ASSERT_EQ(pwd.size(), 10u);
        // The set leaves out I, L, O, l, o, 0 and 1, which are easily taken for one another when a
        // password is read from a mail and typed.
        EXPECT_EQ(pwd.find_first_not_of("ABCDEFGHJKMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789"), std::string::npos)
            << pwd;
        seen.insert(pwd);
    }
    // Ten characters out of 55 give about 2.5e17 passwords, so a repeat among fifty means a poor
    // source of chance and not bad luck.
    EXPECT_EQ(seen.size(), 50u);
}

TEST_F(LostPassword, RefusedAddressesSendNothingAndChangeNothing)
{
    Json::Value reply;
    // The user is added by name alone and has no recorded mail. With an empty typed text this
    // shows that empty does not match empty.
    ASSERT_TRUE(CMVGetJsonData().AddUser(u"无邮箱", reply));
    struct Case {
        const char16_t* user;
        const char16_t* typed;
    } cases[] = {
        {u"老板", u"WANG@example.com"}, // letter case counts
        {u"老板", u"wang@example.co"},
        {u"老板", u"   "},
        {u"老板", u""},
        {u"无邮箱", u""}, // no recorded mail: every address is refused
        {u"无邮箱", u"wang@example.com"},
    };
    // A new dialog for each case, so that a tip or an emptied edit from one case cannot pass for
    // the result of the next.
    for (const Case& c : cases) {
        Probe dlg;
        std::string tip, left;
        bool enabled = false;
        Run(dlg, c.user, [&](ModalScript& script) {
            SendAndWait(script, dlg, c.typed);
            script.Do([&] {
                tip = dlg.Tip();
                left = WindowText(dlg.Mail());
                enabled = dlg.SendEnabled();
                // A refusal leaves the dialog open, so the step has to end it; otherwise the modal
                // loop would go on and Run would not return.
                dlg.EndDialog(IDCANCEL);
            });
        });
        EXPECT_EQ(tip, "您输入的邮箱不正确！") << Utf8Of(c.typed);
        EXPECT_EQ(left, "") << "the edit is emptied";
        EXPECT_TRUE(enabled) << "a refusal leaves the button enabled";
    }
    EXPECT_TRUE(m_portal.Requests().empty()) << "nothing mailed";
    EXPECT_TRUE(SignsIn(u"老板", u"old-pw-1"));
}

TEST_F(LostPassword, RecordedAddressIsMailedAndTheTemporaryPasswordSet)
{
    // A returnCode of 0 directly under the root is what the dialog takes as a mail that was
    // accepted.
    m_portal.Answer("<r><returnCode>0</returnCode></r>");
    Probe dlg;
    std::string tip;
    // Starts as the opposite of the expected value, so a step that did not run shows up as a
    // failure.
    bool enabledAfter = true;
    std::size_t requestsAfterEnter = 0;
    bool shot = false;
    const INT_PTR result = Run(dlg, u"老板", [&](ModalScript& script) {
        // Blanks around it are ignored; the service compares the rest.
        SendAndWait(script, dlg, u"  wang@example.com ");
        script.Do([&] {
            tip = dlg.Tip();
            enabledAfter = dlg.SendEnabled();
            shot = SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("lost-password-sent"));
            // Enter while the button is disabled must not mail and set a further password.
            dlg.PressEnter();
            dlg.PressEnter();
            // The one request expected here is the button's own send; both Enters must add nothing
            // to it.
            requestsAfterEnter = m_portal.Requests().size();
        });
    });
    // The dialog closes itself after the success.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(tip, "密码已发送到您的邮箱，请及时查收！");
    EXPECT_FALSE(enabledAfter);
    EXPECT_TRUE(shot);
    EXPECT_EQ(requestsAfterEnter, 1u);

    const auto requests = m_portal.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/portal.do");
    const std::string& body = requests[0].body;
    // With position 0, rfind can match at the very start alone, so this is a test for the prefix.
    EXPECT_EQ(body.rfind("action=sendEmail&to=", 0), 0u) << body;
    EXPECT_EQ(FormField(body, "to"), "wang%40example%2Ecom") << "the address is encoded too";
    EXPECT_EQ(FormField(body, "cc"), "");
    EXPECT_EQ(FormDecoded(FormField(body, "subject")), Utf8Of(CString(CMainHost::kProductName)) + "客服中心！");
    EXPECT_NE(FormDecoded(FormField(body, "text")).find("800012345"), std::string::npos);
    // The password is read from the mail the portal received. The login below therefore proves
    // that the mailed password and the one set in the service are the same.
    const std::string mailed = MailedPassword(body);
    ASSERT_EQ(mailed.size(), 10u) << body;

    EXPECT_TRUE(SignsIn(u"老板", CString(platform::Utf8ToWide(mailed))));
    EXPECT_FALSE(SignsIn(u"老板", u"old-pw-1")) << "the old password no longer signs in";
}

TEST_F(LostPassword, QqNumberIsMailedUnderTheQqDomain)
{
    // The recorded and the typed text are both the bare number; the domain is added for the mail
    // alone and comes from QqMailDomain in the rig's SysSetting.ini.
    SetMail(u"老板", "12345");
    m_portal.Answer("<r><returnCode>0</returnCode></r>");
    Probe dlg;
    Run(dlg, u"老板", [&](ModalScript& script) {
        // Enter in the edit runs the action as the button does.
        script
            .Do([&] {
                TypeText(dlg.Mail(), u"12345");
                dlg.PressEnter();
            })
            .WaitFor("the send has ended", [&dlg] { return !dlg.IsSending(); });
        script.Do([&] { dlg.EndDialog(IDCANCEL); });
    });
    const auto requests = m_portal.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(FormField(requests[0].body, "to"), "12345%40qq%2Eexample");
}

TEST_F(LostPassword, RefusedMailChangesNothingAndLeavesNoMailTextInTheLog)
{
    // The marker proves later that the log was really read. Without it, an empty or wrong file
    // would satisfy the checks for texts that must be absent.
    CSuperLog::WriteLog(u"lost-password log marker", enLogError);
    struct Case {
        std::string reply;
        int status;
    } cases[] = {
        {"<r><returnCode>1</returnCode></r>", 200},
        {"<r><x><returnCode>0</returnCode></x></r>", 200}, // only a child of the root counts
        {"not xml", 200},
        {"", 500},
    };
    for (const Case& c : cases) {
        m_portal.Answer(c.reply, c.status);
        Probe dlg;
        std::string tip;
        bool enabled = true;
        std::size_t before = 0, afterEnter = 0;
        Run(dlg, u"老板", [&](ModalScript& script) {
            script.Do([&] { before = m_portal.Requests().size(); });
            SendAndWait(script, dlg, u"wang@example.com");
            script.Do([&] {
                tip = dlg.Tip();
                enabled = dlg.SendEnabled();
                dlg.PressEnter();
                afterEnter = m_portal.Requests().size();
                dlg.EndDialog(IDCANCEL);
            });
        });
        EXPECT_EQ(tip, "找回密码失败，请联系客户服务中心解决问题！") << c.reply;
        EXPECT_FALSE(enabled) << "the button stays disabled after a failure";
        EXPECT_EQ(afterEnter, before + 1) << "Enter on the disabled button sends nothing";
    }
    EXPECT_TRUE(SignsIn(u"老板", u"old-pw-1")) << "the password is unchanged";

    const std::string log = FileText(CSuperLog::GetLogFilePath());
    ASSERT_NE(log.find("lost-password log marker"), std::string::npos) << "the log is where the test reads it";
    EXPECT_NE(log.find("failed to send mail！"), std::string::npos);
    EXPECT_NE(log.find("action=sendEmail&to=wang%40example%2Ecom&subject="), std::string::npos);
    EXPECT_NE(log.find("&text=&cc="), std::string::npos) << "the logged form has an empty text";
    for (const auto& request : m_portal.Requests()) {
        const std::string mailed = MailedPassword(request.body);
        // An empty text is found in any string, so a missing password is reported here and not as
        // a password in the log.
        ASSERT_FALSE(mailed.empty());
        EXPECT_EQ(log.find(mailed), std::string::npos) << "the temporary password is not logged";
        EXPECT_EQ(log.find(FormField(request.body, "text")), std::string::npos);
    }
}

} // namespace
} // namespace oxa::test

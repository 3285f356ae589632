// The online-account dialog over a signed-in main window: the field checks as
// the focus leaves them, the Enter rule, the page switches, and the flows
// against the portal stand-ins.
#include "UserRegDlgFixture.h"

#include "client/ProtectedText.h"

namespace oxa::test {
namespace {

TEST_F(OnlineAccountDlg, AccountCheckOnFocusLoss)
{
    struct Case {
        const char16_t* account;
        const char* reply; // the portal's answer, when it is asked
        const char16_t* label;
        COLORREF colour;
        int mark;
        bool asked;
    };
    // The first three names fail the local check, so no request goes out and their reply is left
    // empty. The last two have a valid form, and there the return code decides: 1 is a taken name,
    // 0 a free one.
    const std::vector<Case> cases = {
        {u"ab", "", u"账号必须由4~20个字母,数字组成.", CUserRegDlg::kRefusedColour, 0, false},
        {u"ab_cd", "", u"账号必须由4~20个字母,数字组成.", CUserRegDlg::kRefusedColour, 0, false},
        {u"店主账号", "", u"账号不能含有中文.", CUserRegDlg::kRefusedColour, 0, false},
        {u"taken1", "<r><returnCode>1</returnCode></r>", u"该账号已存在！", CUserRegDlg::kRefusedColour, 0, true},
        {u"abcd", "<r><returnCode>0</returnCode></r>", u"恭喜您！该账号您可以使用。", CUserRegDlg::kFreeNameColour,
         1, true},
    };
    for (const Case& c : cases) {
        // Each row gets a new dialog, so a hint or mark left by the row before cannot pass for
        // this row's result.
        Open(1);
        m_portal.Answer(c.reply);
        // Counted just before the focus loss, so the comparison below covers this row's exchange
        // alone.
        const size_t nBefore = m_portal.Requests().size();
        Type(CUserRegDlg::IDC_REG_ACCOUNT, c.account);
        dlg->OnKillFocusAccount();
        Settled();
        const std::string what = Utf8Of(c.account);
        EXPECT_EQ(Text(CUserRegDlg::IDC_ACCOUNT_HINT), CString(c.label)) << what;
        EXPECT_EQ(dlg->LabelColour(CUserRegDlg::IDC_ACCOUNT_HINT), c.colour) << what;
        EXPECT_EQ(dlg->AccountMark(), c.mark) << what;
        EXPECT_EQ(m_portal.Requests().size() > nBefore, c.asked) << what;
        // Called by hand to destroy this row's window before the next Open. The framework's own
        // call at the end then finds dlg empty and does nothing.
        TearDown();
    }
}

TEST_F(OnlineAccountDlg, UnreachablePortalKeepsTheMarkAndSaysSo)
{
    Open(1);
    // A failed exchange must not pass for a free name: the mark stays 0 and the user gets one box.
    // Open has drained earlier boxes, so the exact comparison also rules out a second one.
    m_portal.Answer("bad", 500);
    Type(CUserRegDlg::IDC_REG_ACCOUNT, u"abcdef");
    dlg->OnKillFocusAccount();
    Settled();
    EXPECT_EQ(dlg->AccountMark(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{u"网络出现故障,请稍候重试!"});
}

TEST_F(OnlineAccountDlg, PasswordChecksAndTheirMark)
{
    Open(1);
    Type(CUserRegDlg::IDC_REG_PASSWORD, u"secret1");
    Type(CUserRegDlg::IDC_REG_CONFIRM, u"secret2");
    // Both texts are seven characters long, so the length rule passes and the check gets as far as
    // comparing them. The password checks need no portal, hence no Settled before the results are
    // read.
    dlg->OnKillFocusPassword();
    EXPECT_EQ(Text(CUserRegDlg::IDC_PASSWORD_HINT), CString(u"请重新输入密码！"));
    EXPECT_EQ(Text(CUserRegDlg::IDC_REG_CONFIRM), CString()) << "a differing confirmation is emptied";
    EXPECT_EQ(Text(CUserRegDlg::IDC_CONFIRM_HINT), CString(u"请输入确认密码！"));
    EXPECT_EQ(dlg->PasswordMark(), 0);

    Type(CUserRegDlg::IDC_REG_CONFIRM, u"secret1");
    // Leaving the confirmation also passes the password: the colour of the password's own hint
    // changes along with the mark.
    dlg->OnKillFocusConfirm();
    EXPECT_EQ(Text(CUserRegDlg::IDC_CONFIRM_HINT), CString(u"密码输入成功."));
    EXPECT_EQ(dlg->LabelColour(CUserRegDlg::IDC_PASSWORD_HINT), CUserRegDlg::kPassedColour);
    EXPECT_EQ(dlg->PasswordMark(), 1);

    // A change that empties no field keeps the mark; emptying one clears it.
    Type(CUserRegDlg::IDC_REG_PASSWORD, u"secret9");
    // The texts are now "secret9" and "secret1", yet the mark is still 1. It records the last
    // check, not whether the two fields agree at this moment.
    EXPECT_EQ(dlg->PasswordMark(), 1);
    // No focus handler is called here; setting the empty text is enough to drop the mark and bring
    // back the prompt.
    Type(CUserRegDlg::IDC_REG_CONFIRM, u"");
    EXPECT_EQ(dlg->PasswordMark(), 0);
    EXPECT_EQ(Text(CUserRegDlg::IDC_CONFIRM_HINT), CString(u"(请输入确认密码)"));
}

TEST_F(OnlineAccountDlg, EmailCheckByPortalAnswer)
{
    struct Case {
        const char16_t* email;
        const char* reply;
        const char16_t* label;
        int mark;
    };
    // The last three rows send the same address, so only the reply makes the difference. An
    // unreadable reply gives the same hint as a malformed address and leaves the mark at 0.
    const std::vector<Case> cases = {
        {u"shop.x.cn", "", u"请输入正确的邮箱!", 0},
        {u"shop@x.cn", "<r><returnCode>1</returnCode></r>", u"该邮箱已经存在!", 0},
        {u"shop@x.cn", "bad", u"请输入正确的邮箱!", 0},
        {u"shop@x.cn", "<r><returnCode>0</returnCode></r>", u"恭喜您！该邮箱合法有效!", 1},
    };
    for (const Case& c : cases) {
        Open(1);
        m_portal.Answer(c.reply);
        Type(CUserRegDlg::IDC_REG_EMAIL, c.email);
        dlg->OnKillFocusEmail();
        Settled();
        EXPECT_EQ(Text(CUserRegDlg::IDC_EMAIL_HINT), CString(c.label)) << c.reply;
        EXPECT_EQ(dlg->EmailMark(), c.mark) << c.reply;
        TearDown();
    }
}

TEST_F(OnlineAccountDlg, TypingClearsTheAccountMarkAndPagesKeepTextsAndMarks)
{
    Open(1);
    FillRegistration(u"newshop");
    // The page switches below prove nothing unless the marks were set first, so the test stops
    // here if they were not.
    ASSERT_EQ(dlg->AccountMark(), 1);
    ASSERT_EQ(dlg->EmailMark(), 1);

    dlg->ShowLoginPage();
    EXPECT_FALSE(Shown(CUserRegDlg::IDC_REG_ACCOUNT));
    EXPECT_TRUE(Shown(CUserRegDlg::IDC_LOGIN_PASSWORD));
    EXPECT_TRUE(Shown(CUserRegDlg::IDC_FIND_PASSWORD));
    EXPECT_EQ(Text(CUserRegDlg::IDC_SUBMIT), CString(u"登 录"));
    dlg->ShowRegisterPage();
    EXPECT_EQ(Text(CUserRegDlg::IDC_REG_ACCOUNT), CString(u"newshop"));
    EXPECT_EQ(Text(CUserRegDlg::IDC_SUBMIT), CString(u"注 册"));
    EXPECT_EQ(dlg->AccountMark(), 1);
    EXPECT_EQ(dlg->PasswordMark(), 1);
    EXPECT_EQ(dlg->EmailMark(), 1);

    // The new text is not empty and still clears the mark, unlike the password fields. The
    // portal's answer was for "newshop" and says nothing about "newshop2".
    Type(CUserRegDlg::IDC_REG_ACCOUNT, u"newshop2");
    EXPECT_EQ(dlg->AccountMark(), 0);
    Type(CUserRegDlg::IDC_REG_EMAIL, u"");
    EXPECT_EQ(dlg->EmailMark(), 0);
    EXPECT_EQ(Text(CUserRegDlg::IDC_EMAIL_HINT), CString(u"(邮箱用于密码忘时找回密码！)"));
}

TEST_F(OnlineAccountDlg, EnterSubmitsOnlyWhereTheRuleSays)
{
    Open(2);
    Type(CUserRegDlg::IDC_LOGIN_ACCOUNT, u"shop01");
    Type(CUserRegDlg::IDC_LOGIN_PASSWORD, u"secret1");
    m_portal.Answer("<r><returnCode>2</returnCode></r>");
    const size_t nBefore = m_portal.Requests().size();
    // FALSE means the dialog did not take the key, so it goes on to normal handling.
    EXPECT_FALSE(Enter(CUserRegDlg::IDC_LOGIN_ACCOUNT));
    EXPECT_EQ(m_portal.Requests().size(), nBefore) << "Enter in the login account does nothing";
    EXPECT_TRUE(Enter(CUserRegDlg::IDC_LOGIN_PASSWORD));
    Settled();
    EXPECT_EQ(m_portal.Requests().size(), nBefore + 1);
    // Return code 2 is reported as a wrong password through the tip, and the dialog stays open for
    // another try.
    EXPECT_EQ(dlg->LastTip(), CString(u"请输入正确的密码！"));
    EXPECT_EQ(dlg->m_bSucceeded, 0);
    EXPECT_TRUE(Shown(0)) << "a wrong password keeps the dialog open";

    dlg->ShowRegisterPage();
    EXPECT_FALSE(Enter(CUserRegDlg::IDC_REG_CONFIRM));
}

TEST_F(OnlineAccountDlg, RegistrationRefusesShortAccountThenRegisters)
{
    Open(1);
    // Four letters satisfy the field's 4 to 20 rule but not the 6 that registration asks for, so
    // the refusal comes only on submission.
    FillRegistration(u"abcd");
    ASSERT_EQ(dlg->AccountMark(), 1) << "four letters pass the field";
    dlg->OnSubmit();
    Settled();
    EXPECT_EQ(dlg->LastTip(), CString(u"账号长度不能少于6或大于20个字符！"));
    EXPECT_EQ(dlg->m_bSucceeded, 0);

    FillRegistration(u"newshop");
    m_portal.Answer("<r><returnCode>0</returnCode></r>");
    // Drops the boxes shown so far, so that the list compared below holds only what the successful
    // registration shows.
    ClientHarness::TakeBoxes();
    dlg->OnSubmit();
    Settled();
    EXPECT_EQ(dlg->m_bSucceeded, 1);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{u"注册成功！"});
    EXPECT_EQ(m_harness.Main().m_strCloudAccount, CString(u"newshop"));
    EXPECT_EQ(m_harness.Main().m_strCloudPassword, CString(u"secret1"));
    const CString strRecord = StoredValue(u"OnlineUser");
    EXPECT_EQ(strRecord.Find(u';'), -1) << "one record";
    EXPECT_EQ(strRecord.Find(u"secret1"), -1) << "no password in clear";
    // Cuts out the second field. In "newshop|...|" the first bar is at 7, so Mid starts at 8 and
    // Left stops before the next bar.
    CString strField = strRecord.Mid(strRecord.Find(u'|') + 1);
    strField = strField.Left(strField.Find(u'|'));
    EXPECT_EQ(protected_text::Unprotect(strField), CString(u"secret1"));
    EXPECT_TRUE(strRecord.Left(8) == u"newshop|");
}

TEST_F(OnlineAccountDlg, LoginWithASilentEngineSucceedsWithoutToken)
{
    CMVGetJsonData data;
    CString unused;
    // A first argument of 1 writes the value and 0 reads it, as StoredValue does. The old token is
    // put there to tell a value left alone from one overwritten with nothing.
    ASSERT_TRUE(data.AccessKeyValue(1, u"sys.user.token", u"old-token", u"保存用户Token信息", unused));
    Open(2);
    SubmitLogin(u"shop01", u"secret1", "<r><returnCode>0</returnCode></r>");
    EXPECT_EQ(dlg->m_bSucceeded, 1);
    EXPECT_EQ(dlg->m_strAccount, CString(u"shop01"));
    EXPECT_EQ(m_harness.Main().m_strCloudToken, CString());
    EXPECT_EQ(StoredValue(u"sys.user.token"), CString(u"old-token"));
    EXPECT_TRUE(StoredValue(u"OnlineUser").Left(7) == u"shop01|");
}

TEST_F(OnlineAccountDlg, LoginWithAnUnknownCodeClosesWithoutSuccess)
{
    Open(2);
    SubmitLogin(u"shop01", u"secret1", "<r><returnCode>7</returnCode></r>");
    // The account is filled in although the login failed, so a caller has to go by m_bSucceeded
    // and not by a non-empty account.
    EXPECT_EQ(dlg->m_bSucceeded, 0);
    EXPECT_EQ(dlg->m_strAccount, CString(u"shop01"));
    EXPECT_EQ(StoredValue(u"OnlineUser"), CString());
}

TEST_F(OnlineAccountDlg, SmsServiceLoginKeepsAStoredEntry)
{
    CMVGetJsonData data;
    CString unused;
    ASSERT_TRUE(data.AccessKeyValue(1, u"smsshop", u"kept-entry", u"保存邻桥账号", unused));
    Open(2, 1);
    m_web.Answer("<r><status>0</status></r>");
    SubmitLogin(u"smsshop", u"other-pw", "");
    EXPECT_EQ(dlg->m_bSucceeded, 1);
    // The entry is stored under the account's own name. One that exists already is kept, even
    // though another password was typed.
    EXPECT_EQ(StoredValue(u"smsshop"), CString(u"kept-entry"));
    EXPECT_EQ(m_harness.Main().m_strNimbrookAccount, CString(u"smsshop"));
}

TEST_F(OnlineAccountDlg, LoginStoresTheEngineTokenAndEnciphersThePassword)
{
    // The engine stands at the plain stand-in; the portal API answers the password check.
    std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini", std::ios::app)
        << "CloudEngineAddress=" << m_web.Base() << "\n";
    m_web.Answer(R"({"rst":1,"errcode":0,"mvtoken":"tok-123"})");
    Open(2);
    SubmitLogin(u"shop01", u"secret1", "<r><returnCode>0</returnCode></r>");
    ASSERT_EQ(dlg->m_bSucceeded, 1);
    EXPECT_EQ(m_harness.Main().m_strCloudToken, CString(u"tok-123"));
    EXPECT_EQ(StoredValue(u"sys.user.token"), CString(u"tok-123"));
    const std::vector<RecordingStandIn::Request> requests = m_web.Requests();
    // back() on an empty vector is undefined, so the test has to stop here when no request
    // arrived.
    ASSERT_FALSE(requests.empty());
    const std::string& body = requests.back().body;
    EXPECT_NE(body.find(R"("mvusr":"shop01")"), std::string::npos) << body;
    EXPECT_EQ(body.find("secret1"), std::string::npos) << "the password goes enciphered";
}

TEST_F(OnlineAccountDlg, SmsServiceRegistrationChecksLengthAndStoresProtected)
{
    Open(1, 1);
    FillRegistration(u"abcde");
    m_web.Answer("<r><status>0</status></r>");
    // Taken after the fields are filled, so only a request made by the submission itself could
    // raise it.
    const size_t nBefore = m_web.Requests().size();
    dlg->OnSubmit();
    Settled();
    EXPECT_EQ(dlg->LastTip(), CString(u"账号长度不能少于6或大于20个字符！"));
    EXPECT_EQ(m_web.Requests().size(), nBefore) << "five bytes are refused before the request";

    FillRegistration(u"smsnew1");
    m_web.Answer("<r><status>0</status></r>");
    ClientHarness::TakeBoxes();
    dlg->OnSubmit();
    Settled();
    EXPECT_EQ(dlg->m_bSucceeded, 1);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{u"注册成功！"});
    // The SMS service's entry is the protected password alone, stored under the account name, not
    // a record of several fields.
    const CString strEntry = StoredValue(u"smsnew1");
    EXPECT_TRUE(protected_text::IsProtected(strEntry)) << Utf8Of(strEntry);
    EXPECT_EQ(protected_text::Unprotect(strEntry), CString(u"secret1"));
}

TEST_F(OnlineAccountDlg, AnExchangeRunsOffTheWindowWhichTakesNoInputMeanwhile)
{
    Open(1);
    m_portal.Answer("<r><returnCode>0</returnCode></r>");
    // Held before the handler runs; otherwise the worker could finish before IsBusy is read.
    m_portal.Hold();
    Type(CUserRegDlg::IDC_REG_ACCOUNT, u"abcdef");
    dlg->OnKillFocusAccount();
    // The call came back while the portal still holds its answer.
    EXPECT_TRUE(dlg->IsBusy());
    // The worker sends in its own time. A count taken before the request arrived would be 0, and
    // the comparison at the end would fail.
    ASSERT_TRUE(WaitFor([this] { return !m_portal.Requests().empty(); }));
    const size_t nAsked = m_portal.Requests().size();
    EXPECT_TRUE(Enter(CUserRegDlg::IDC_REG_ACCOUNT)) << "Enter is taken and dropped";
    dlg->OnKillFocusAccount();
    // Has to come before Settled, which would otherwise wait out its 30 seconds and fail.
    m_portal.Release();
    Settled();
    EXPECT_EQ(m_portal.Requests().size(), nAsked) << "nothing more was asked while busy";
    EXPECT_EQ(dlg->AccountMark(), 1);
}

} // namespace
} // namespace oxa::test

// The online account as a person meets it in the running program: registration from
// the main menu with the field checks as the focus leaves them, the sign-in again with a
// wrong and then the right password against the portal API and the cloud engine, the
// SMS-service account through the partner portal, and the shop binding through msbd's
// cloud-sync forwarding. Every service is a loopback stand-in.
#include "OnlineAccountSteps.h"

#include "CloudSyncStandIn.h"
#include "EngineStandIn.h"

#include "client/ProtectedText.h"
#include "cloud/DlgBindShop.h"
#include "cloud/ServicePortal.h"
#include "cloud/UserRegDlg.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "shell/DlgMainMenu.h"
#include "shell/MVMainDlg.h"

#include <Widgetry/VantorWTS.h>
#include <platform/GuiThread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace online;
using D = CUserRegDlg;

const CString kRegisterTitle = u"会员注册与登录";
const CString kSmsTitle = u"邻桥短信账号注册与登录";
const char* kCodeZero = "<r><returnCode>0</returnCode></r>";

// The pieces of an "OnlineUser" record: account|password field|operator name|operator id.
std::vector<CString> RecordFields(const std::string& record)
{
    // One piece more than there are separators comes out, so a record without any, or an empty
    // one, yields a single field. Callers assert the count of four before they index.
    std::vector<CString> fields;
    CString rest = Wide(record);
    // Each pass cuts the text before the leftmost separator: "shop2026|x|老板|1" gives up three
    // pieces in three passes and leaves "1" in rest.
    for (int at = rest.Find(u'|'); at >= 0; at = rest.Find(u'|')) {
        fields.push_back(rest.Left(at));
        rest = rest.Mid(at + 1);
    }
    // The piece after the last separator has none to end it, so the loop never sees it; without
    // this push the operator id would be lost.
    fields.push_back(rest);
    return fields;
}

// Leaves the program a saved account to find at its start, so it has to be called before
// harness.Run. The password is protected first, in the same field order that RecordFields takes
// apart.
void SaveCloudAccount(ScenarioHarness& harness, const CString& account, const CString& password)
{
    WriteKv(harness, "OnlineUser", Utf8(account + u"|" + protected_text::Protect(password) + u"|老板|1"));
}

void PointAtEngine(ScenarioHarness& harness, const test::EngineStandIn& engine)
{
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"CloudEngineAddress", Wide(engine.Base()));
}

// The body of the portal API's requests of that action.
std::vector<std::string> Asked(const test::TlsRecordingStandIn& api, const std::string& action)
{
    std::vector<std::string> bodies;
    // rfind with position 0 matches at the start of the body alone. The "&" behind the action
    // keeps a longer action with the same beginning from being counted as this one.
    for (const auto& request : api.Requests())
        if (request.body.rfind("action=" + action + "&", 0) == 0)
            bodies.push_back(request.body);
    return bodies;
}

// The online-account dialog, once it is up.
HWND WaitAccountDialog(Driver& person, const CString& title)
{
    // A gtest ASSERT needs a function returning void, so a missing window is reported here with
    // EXPECT and the null handle goes back; the caller has to stop on it.
    HWND dlg = person.WaitWindow(title);
    EXPECT_NE(dlg, nullptr) << person.DescribeWindows();
    return dlg;
}

// Reaches the C++ object behind the window, for the marks and colours that window messages do not
// show. The cast gives null when the handle belongs to another class.
D* AccountDialog(HWND dlg)
{
    return dynamic_cast<D*>(CWnd::FromHandlePermanent(dlg));
}

// The last step inside each Run: the globals of the main window are read before it, the stored
// records after Run has returned.
void CloseMain(Driver& person, HWND main)
{
    EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
}

// Walks the registration in the order of the fields. The portal's answer is always set before the
// focus leaves a field, since leaving is what sends the question.
TEST(OnlineAccountScenario, RegistrationFromTheMainMenuChecksEachFieldAndKeepsOneProtectedRecord)
{
    ScenarioHarness harness;
    PortalStandIns portals(harness);
    // Starts as true so that a run which stops early fails the check below: an ASSERT inside the
    // lambda leaves just the lambda, and the lines after Run are still carried out.
    bool menuListedAfter = true;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        ASSERT_NO_FATAL_FAILURE(ChooseMenuEntry(person, main, u"注册与登录"));
        HWND dlg = WaitAccountDialog(person, kRegisterTitle);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(person.Text(person.Item(dlg, D::IDC_SUBMIT)), CString(u"注 册")) << "no account: the registration";
        HWND account = person.Item(dlg, D::IDC_REG_ACCOUNT);
        HWND password = person.Item(dlg, D::IDC_REG_PASSWORD);
        HWND confirm = person.Item(dlg, D::IDC_REG_CONFIRM);
        HWND email = person.Item(dlg, D::IDC_REG_EMAIL);
        HWND accountHint = person.Item(dlg, D::IDC_ACCOUNT_HINT);
        D* pDlg = AccountDialog(dlg);
        ASSERT_NE(pDlg, nullptr);
        // Waits for text, colour and the end of the request together. Any one alone could still
        // belong to the check of the name typed before.
        auto accountHintIs = [&](const CString& text, COLORREF colour) {
            return person.WaitFor([&] {
                return !pDlg->IsBusy() && person.Text(accountHint) == text &&
                       pDlg->LabelColour(D::IDC_ACCOUNT_HINT) == colour;
            });
        };

        // Too short: refused on leaving the field, the portal not asked.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, account, QStringLiteral("ab")));
        // Typing alone starts no check; moving the focus to the password field does. "ab" has two
        // characters where the hint asks for at least four.
        ASSERT_NO_FATAL_FAILURE(LeaveFor(person, password));
        EXPECT_TRUE(accountHintIs(u"账号必须由4~20个字母,数字组成.", D::kRefusedColour)) << Utf8(person.Text(accountHint));
        // Read after the hint has settled, so a request sent by mistake would have had its chance
        // to arrive.
        EXPECT_TRUE(Asked(portals.api, "checkLoginName").empty());

        // A taken name, then a free one: the portal decides.
        portals.api.Answer("<r><returnCode>1</returnCode></r>");
        // Seven letters and digits pass the local rule, so this time the refusal can come from
        // nobody but the portal.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, account, QStringLiteral("taken01")));
        ASSERT_NO_FATAL_FAILURE(LeaveFor(person, password));
        EXPECT_TRUE(accountHintIs(u"该账号已存在！", D::kRefusedColour)) << Utf8(person.Text(accountHint));
        // The exact list also shows that the two-letter name before it was never sent and that
        // this one was asked about once.
        EXPECT_EQ(Asked(portals.api, "checkLoginName"), std::vector<std::string>{"action=checkLoginName&loginName=taken01"});
        // The dialog's own state is read on the window's thread, which is also the one that
        // changes it.
        person.OnGui([&] { EXPECT_EQ(pDlg->AccountMark(), 0); });

        // Replaces the refusal before the next name is typed; otherwise the free name would get
        // the answer meant for "taken01".
        portals.api.Answer(kCodeZero);
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, account, QStringLiteral("shop2026")));
        ASSERT_NO_FATAL_FAILURE(LeaveFor(person, password));
        EXPECT_TRUE(accountHintIs(u"恭喜您！该账号您可以使用。", D::kFreeNameColour)) << Utf8(person.Text(accountHint));

        // The password twice (signs that the form must encode), then the address.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, password, QStringLiteral("pw+&=1")));
        ASSERT_NO_FATAL_FAILURE(LeaveFor(person, confirm));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, confirm, QStringLiteral("pw+&=1")));
        ASSERT_NO_FATAL_FAILURE(LeaveFor(person, email));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, email, QStringLiteral("shop+1@x.cn")));
        // The address is checked when the focus leaves it, so the focus goes back to the password
        // field although nothing more is typed there.
        ASSERT_NO_FATAL_FAILURE(LeaveFor(person, password));
        // The three marks must hold at the same moment: going back to the password field must not
        // undo a check that was already passed.
        EXPECT_TRUE(person.WaitFor([&] {
            return !pDlg->IsBusy() && pDlg->AccountMark() == 1 && pDlg->PasswordMark() == 1 && pDlg->EmailMark() == 1;
        })) << "a field lost its mark";
        EXPECT_EQ(person.Text(person.Item(dlg, D::IDC_CONFIRM_HINT)), CString(u"密码输入成功."));
        EXPECT_EQ(person.Text(person.Item(dlg, D::IDC_EMAIL_HINT)), CString(u"恭喜您！该邮箱合法有效!"));
        // Signs are percent-encoded: "+" becomes %2B, "@" %40 and "." %2E. A raw "+" would be read
        // as a space in a form body.
        EXPECT_EQ(Asked(portals.api, "checkUserEmail"),
                  std::vector<std::string>{"action=checkUserEmail&email=shop%2B1%40x%2Ecn"});
        person.Shot(dlg, QStringLiteral("online-register"));

        // 注 册: the portal registers, the dialog says so and closes.
        person.Click(person.Item(dlg, D::IDC_SUBMIT));
        ASSERT_TRUE(AnswerBox(person, u"注册成功！"));
        EXPECT_TRUE(person.WaitGone(dlg)) << person.DescribeWindows();
        // Taken while the main window still exists; g_pMainDlg is not to be touched once CloseMain
        // has run.
        person.OnGui([&] {
            EXPECT_EQ(g_pMainDlg->m_strCloudAccount, CString(u"shop2026"));
            EXPECT_EQ(g_pMainDlg->m_strCloudPassword, CString(u"pw+&=1"));
            menuListedAfter = MenuListsEntry(u"注册与登录");
        });
        CloseMain(person, main);
    });
    EXPECT_FALSE(menuListedAfter) << "the menu still lists 注册与登录";
    // A single request carries the whole registration. In the password "+", "&" and "=" turn into
    // %2B, %26 and %3D, or the "&" would end the value after "pw+". The source is the code that
    // PortalStandIns put in the settings.
    EXPECT_EQ(Asked(portals.api, "commonReg"),
              std::vector<std::string>{
                  "action=commonReg&userName=shop2026&password=pw%2B%26%3D1&email=shop%2B1%40x%2Ecn&source=QWERT"});

    const std::string record = ReadKv(harness, "OnlineUser");
    EXPECT_EQ(record.find(';'), std::string::npos) << "one record: " << record;
    EXPECT_EQ(record.find("pw+&=1"), std::string::npos) << "the password in the clear: " << record;
    const std::vector<CString> fields = RecordFields(record);
    // Has to be an ASSERT, as the lines below index up to field 2 and a shorter vector would be
    // read out of bounds.
    ASSERT_EQ(fields.size(), 4u) << record;
    EXPECT_EQ(fields[0], CString(u"shop2026"));
    EXPECT_TRUE(protected_text::IsProtected(fields[1])) << record;
    // Looking for the clear text showed that it is absent; undoing the protection shows that the
    // right password is what was kept.
    EXPECT_EQ(protected_text::Unprotect(fields[1]), CString(u"pw+&=1"));
    EXPECT_EQ(fields[2], CString(u"老板"));
}

// The engine is asked twice here, by the start-up and by the dialog, and the scenario keeps the
// two apart: a refusal for the first, a token for the second.
TEST(OnlineAccountScenario, SignInAgainRefusesAWrongPasswordThenKeepsTheTokenAndRegistersTheDevice)
{
    // Declared ahead of the harness and so destroyed after it, which keeps the engine answering
    // for as long as the harness lives.
    test::EngineStandIn engine;
    // The start-up's sign-in is refused: no token, so no device is stored before the dialog's.
    engine.Answer(R"({"rst":0,"errcode":3})");
    ScenarioHarness harness;
    PortalStandIns portals(harness);
    SaveCloudAccount(harness, u"shop01", u"old-pw1");
    PointAtEngine(harness, engine);
    // The baseline: with an empty code here, the device found at the end must have been stored
    // during this run.
    ASSERT_EQ(FirstRow(harness, "SELECT device_code FROM sysinfo")[0].asString(), "");
    std::string machineId;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The start-up's own sign-in with the saved account has come back.
        ASSERT_TRUE(person.WaitFor([] { return !g_pMainDlg->m_strMachineId.IsEmpty(); }));
        person.OnGui([&] { machineId = Utf8(g_pMainDlg->m_strMachineId); });
        // Counted after the start-up's sign-in has come back, so that any later growth is the
        // dialog's doing. The token answer is set after this point too; set earlier, the start-up
        // could have taken it.
        const std::size_t startRequests = engine.Requests().size();
        engine.Answer(R"({"rst":1,"errcode":0,"mvtoken":"tok-again"})");

        ASSERT_NO_FATAL_FAILURE(ChooseMenuEntry(person, main, u"重新登录云平台"));
        HWND dlg = WaitAccountDialog(person, kRegisterTitle);
        ASSERT_NE(dlg, nullptr);
        D* pDlg = AccountDialog(dlg);
        HWND account = person.Item(dlg, D::IDC_LOGIN_ACCOUNT);
        HWND password = person.Item(dlg, D::IDC_LOGIN_PASSWORD);
        EXPECT_TRUE(person.IsVisible(password)) << "a saved account opens the login page";
        EXPECT_EQ(person.Text(account), CString(u"shop01"));
        EXPECT_EQ(person.Text(person.Item(dlg, D::IDC_SUBMIT)), CString(u"登 录"));

        // A wrong password (code 2): the tooltip at the field, the dialog stays.
        portals.api.Answer("<r><returnCode>2</returnCode></r>");
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, password, QStringLiteral("wrong-pw")));
        person.Click(person.Item(dlg, D::IDC_SUBMIT));
        HWND tip = WaitTooltip(person, u"请输入正确的密码！");
        ASSERT_NE(tip, nullptr) << "no tooltip";
        // The tooltip may show before the request is fully wound up, so the state is read once the
        // dialog is idle again.
        EXPECT_TRUE(person.WaitFor([&] { return !pDlg->IsBusy(); }));
        person.OnGui([&] {
            EXPECT_EQ(pDlg->LastTipControl(), D::IDC_LOGIN_PASSWORD);
            EXPECT_EQ(pDlg->m_bSucceeded, 0);
        });
        EXPECT_TRUE(person.IsVisible(dlg));
        person.Shot(dlg, QStringLiteral("online-login-wrong"), {tip});
        // The portal comes first and the engine second: the count stays at startRequests because
        // the refusal ends the sign-in before the engine's turn.
        EXPECT_EQ(engine.Requests().size(), startRequests) << "a refused password asks the engine nothing";

        // The right one: signed in, then the engine's token.
        portals.api.Answer(kCodeZero);
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, password, QStringLiteral("new-pw1")));
        person.Click(person.Item(dlg, D::IDC_SUBMIT));
        // Waited for and answered in two steps, unlike AnswerBox, because the picture has to be
        // taken while the box is up.
        HWND box = person.WaitMessageBox(u"登录成功!");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.Shot(dlg, QStringLiteral("online-login"), {box});
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitGone(dlg)) << person.DescribeWindows();
        // Waited for rather than read at once, so the check does not depend on the token being in
        // place at the moment the dialog goes.
        EXPECT_TRUE(person.WaitFor([] { return g_pMainDlg->m_strCloudToken == u"tok-again"; }));
        person.OnGui([] {
            EXPECT_EQ(g_pMainDlg->m_strCloudAccount, CString(u"shop01"));
            EXPECT_EQ(g_pMainDlg->m_strCloudPassword, CString(u"new-pw1"));
        });
        CloseMain(person, main);
    });
    // Both attempts reach the portal, in the order they were made, with "-" encoded as %2D.
    const auto checks = Asked(portals.api, "checkpwd");
    EXPECT_EQ(checks, (std::vector<std::string>{"action=checkpwd&name=shop01&password=wrong%2Dpw&source=QWERT",
                                                "action=checkpwd&name=shop01&password=new%2Dpw1&source=QWERT"}));
    EXPECT_EQ(engine.CountSub(2, 4), 2u) << "the start-up's sign-in and the dialog's";
    const auto requests = engine.Requests();
    // Guards the calls to back(), which is undefined on an empty list.
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(test::EngineStandIn::HasSub(requests.back(), 2, 4));
    EXPECT_NE(requests.back().body.find(R"("mvusr":"shop01")"), std::string::npos) << requests.back().body;
    EXPECT_EQ(requests.back().body.find("new-pw1"), std::string::npos) << "the password goes enciphered";

    EXPECT_EQ(ReadKv(harness, "sys.user.token"), "tok-again");
    // The device is stored with the token (the service never reads a token back).
    CString lowered = Wide(machineId);
    // The id is stored in lower case, while m_strMachineId may hold capitals; MakeLower changes
    // the string in place, hence the separate copy.
    lowered.MakeLower();
    EXPECT_EQ(FirstRow(harness, "SELECT device_code FROM sysinfo")[0].asString(), Utf8(lowered));
    const std::vector<CString> fields = RecordFields(ReadKv(harness, "OnlineUser"));
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], CString(u"shop01"));
    // The record started with "old-pw1", so this shows that the sign-in replaced the saved
    // password and did not merely leave the record alone.
    EXPECT_EQ(protected_text::Unprotect(fields[1]), CString(u"new-pw1"));
}

// A sign-in the portal accepts must not depend on the engine. The engine is held silent, and the
// account is still taken over while the token in memory stays empty.
TEST(OnlineAccountScenario, SilentEngineStillSignsInWithAnEmptyToken)
{
    test::EngineStandIn engine;
    engine.Answer(R"({"rst":1,"errcode":0,"mvtoken":"late"})");
    // The request is still received and counted, but its answer is kept back until Release, so
    // "late" must turn up neither in memory nor in the store.
    engine.Hold();
    ScenarioHarness harness;
    PortalStandIns portals(harness);
    // Put there beforehand to tell "left alone" from "overwritten with nothing" at the end.
    WriteKv(harness, "sys.user.token", "old-token");
    PointAtEngine(harness, engine);
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The engine's wait is bounded; shortened here so that the silent one is given up soon.
        person.OnGui([] { MainWindow()->m_dwEngineExchangeLimitMs = 1000; });
        // No account yet: the entry opens the registration; the person turns to the login.
        ASSERT_NO_FATAL_FAILURE(ChooseMenuEntry(person, main, u"注册与登录"));
        HWND dlg = WaitAccountDialog(person, kRegisterTitle);
        ASSERT_NE(dlg, nullptr);
        HWND password = person.Item(dlg, D::IDC_LOGIN_PASSWORD);
        EXPECT_FALSE(person.IsVisible(password));
        person.Click(person.Item(dlg, D::IDC_LOGIN_RADIO));
        // The page changes some time after the click, and TypeInto needs a visible field to bring
        // the focus to.
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(password) != FALSE; })) << "no login page";
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(dlg, D::IDC_LOGIN_ACCOUNT), QStringLiteral("shop02")));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, password, QStringLiteral("secret2")));
        portals.api.Answer(kCodeZero);
        person.Click(person.Item(dlg, D::IDC_SUBMIT));
        // Signed in at once: the engine is asked only after the person has read it.
        HWND box = person.WaitMessageBox(u"登录成功!");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        // Has to be read while the box is still open, since answering it is what lets the engine
        // be asked.
        EXPECT_EQ(engine.CountSub(2, 4), 0u);
        person.AnswerMessageBox(box);
        // The engine holds the sign-in; the dialog gives up on it within its bound.
        ASSERT_TRUE(person.WaitFor([&] { return engine.CountSub(2, 4) == 1; })) << "the engine was never asked";
        // The wait here is far longer than the limit of 1000 ms set above, so a slow machine does
        // not fail the check, while a dialog that never gives up does.
        EXPECT_TRUE(person.WaitGone(dlg, 60000)) << "the dialog stays while the engine is silent";
        person.OnGui([] {
            EXPECT_EQ(g_pMainDlg->m_strCloudAccount, CString(u"shop02"));
            EXPECT_TRUE(g_pMainDlg->m_strCloudToken.IsEmpty());
        });
        CloseMain(person, main);
    });
    // Held until Run has returned, so the kept-back token cannot arrive in time to be stored.
    engine.Release();
    EXPECT_EQ(ReadKv(harness, "sys.user.token"), "old-token") << "no token: the old one stays";
    const std::vector<CString> fields = RecordFields(ReadKv(harness, "OnlineUser"));
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], CString(u"shop02"));
    EXPECT_EQ(protected_text::Unprotect(fields[1]), CString(u"secret2"));
}

// A dialog of the program run modally over the main window, as its opener would; ended
// is set once DoModal has returned.
template <class Dialog> struct OverMain {
    // Filled on the window's thread before Run, together with the settings the dialog reads as it
    // opens.
    std::unique_ptr<Dialog> dlg;
    // Set on the window's thread and polled by the test's, hence atomic.
    std::atomic<bool> ended{false};
    // Needs no lock of its own: it is written before ended is set and is to be read after Finish
    // has seen ended.
    INT_PTR result = 0;

    // Posted and not called, because DoModal returns when the dialog closes and the person's steps
    // have to go on meanwhile. The task keeps a pointer to this object, which must therefore stay
    // until ended is set.
    void Run()
    {
        platform::PostToGuiThread([this] {
            result = dlg->DoModal();
            ended = true;
        });
    }
    // Waits for the end and drops the dialog on the window's thread.
    void Finish(Driver& person)
    {
        // An EXPECT, so the dialog is dropped on the right thread even when the wait has failed.
        EXPECT_TRUE(person.WaitFor([this] { return ended.load(); })) << person.DescribeWindows();
        person.OnGui([this] { dlg.reset(); });
    }
};

// The account and password are full of markup signs, and the request is opened again with the
// program's own key to see what became of them.
TEST(OnlineAccountScenario, SmsServiceSignInSendsTheEscapedAccountToThePartnerPortal)
{
    ScenarioHarness harness;
    PortalStandIns portals(harness);
    const CString account = u"sms<&shop1";
    const CString password = u"pw<&9x\"";
    CString key, iv;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // Fetched while the program runs and kept outside the lambda, as the request is deciphered
        // after Run has ended.
        person.OnGui([&] {
            key = host::ProgramAesKey();
            iv = host::ProgramAesIv();
        });
        OverMain<D> sms;
        // With these two values set before Run, the dialog comes up under the SMS title and its
        // login fields can be typed into without turning the page.
        person.OnGui([&] {
            sms.dlg = std::make_unique<D>(CWnd::FromHandle(main));
            sms.dlg->m_nAccountKind = 1;
            sms.dlg->m_nStartPage = 2;
        });
        sms.Run();
        HWND dlg = WaitAccountDialog(person, kSmsTitle);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(person.Text(person.Item(dlg, D::IDC_LOGIN_RADIO)), CString(u"是，我已经是邻桥网注册会员"));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(dlg, D::IDC_LOGIN_ACCOUNT), QString::fromStdU16String(account.str())));
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, person.Item(dlg, D::IDC_LOGIN_PASSWORD), QString::fromStdU16String(password.str())));
        portals.service.Answer("<r><status>0</status></r>");
        person.Click(person.Item(dlg, D::IDC_SUBMIT));
        ASSERT_TRUE(AnswerBox(person, u"登录成功!"));
        EXPECT_TRUE(person.WaitGone(dlg)) << person.DescribeWindows();
        sms.Finish(person);
        person.OnGui([&] {
            EXPECT_EQ(g_pMainDlg->m_strNimbrookAccount, account);
            EXPECT_EQ(g_pMainDlg->m_strNimbrookPassword, password);
            EXPECT_TRUE(g_pMainDlg->m_strCloudAccount.IsEmpty()) << "the SMS account is no cloud account";
        });
        CloseMain(person, main);
    });

    const auto requests = portals.service.Requests();
    // One request and no more; the ASSERT also guards the index 0 below.
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.path, "/federation/commonservice/servicePortal.do");
    // Checked before find is dereferenced. The id is the one set for the login; the registration's
    // is 10002, so a mix-up of the two would show.
    ASSERT_EQ(request.params.count("partnerId"), 1u);
    EXPECT_EQ(request.params.find("partnerId")->second, "10001");
    ASSERT_EQ(request.params.count("cipherCode"), 1u);
    // The password travels inside the cipher alone, not as a parameter beside it.
    EXPECT_EQ(request.params.count("password"), 0u);
    // The stand-in's side: the cipher opens to the document, the markup in the values escaped.
    const CString document = CVantorWTS().AESDecryption(Wide(request.params.find("cipherCode")->second), key, iv);
    // This compares with the program's own PlainText, which would repeat an escaping mistake of
    // its own; the literal texts below are what pin the escaping down.
    EXPECT_EQ(document, serviceportal::PlainText(serviceportal::RequestType::BindToPartner, account, password, CString()));
    EXPECT_NE(Utf8(document).find("<type>bindToPartner</type>"), std::string::npos) << Utf8(document);
    // Traced: in "sms<&shop1" the "<" becomes &lt; and the "&" becomes &amp;, each escaped once.
    // Escaping "<" first and "&" afterwards would give &amp;lt; instead.
    EXPECT_NE(Utf8(document).find("<attr name=\"userAccount\">sms&lt;&amp;shop1</attr>"), std::string::npos)
        << Utf8(document);
    EXPECT_NE(Utf8(document).find("<attr name=\"password\">pw&lt;&amp;9x&quot;</attr>"), std::string::npos)
        << Utf8(document);

    // This kind of account is stored under its own name as the key, with the protected password as
    // the whole value and no "|" fields.
    const std::string entry = ReadKv(harness, Utf8(account).c_str());
    EXPECT_TRUE(protected_text::IsProtected(Wide(entry))) << entry;
    EXPECT_EQ(protected_text::Unprotect(Wide(entry)), password);
    EXPECT_EQ(ReadKv(harness, "OnlineUser"), "");
}

std::size_t Sent(const msbd::test::CloudSyncStandIn& cloud, const std::string& op)
{
    std::size_t count = 0;
    for (const Json::Value& request : cloud.Received())
        count += request["op"].asString() == op ? 1 : 0;
    return count;
}

// Two presses of the bind button, the first refused and the second accepted, with a list in which
// two shops share a name.
TEST(OnlineAccountScenario, ShopBindingListsTheNamedShopsAndBindsTheShownOne)
{
    ScenarioHarness harness;
    CloudSyncBehindService cloud(harness);
    // Given out of guid order and with one nameless shop, so the list has to sort and to filter:
    // C-004 must not appear, which leaves three entries.
    cloud.stand.AddAccount("shop@net", {{"C-003", "总店", "m3@x.cn", "c3", "服装", "北路3号", "13800000003"},
                                        {"C-002", "总店", "m2@x.cn", "c2", "服装", "南路2号", "13800000002"},
                                        {"C-001", "分店", "m1@x.cn", "c1", "鞋帽", "东路1号", "13800000001"},
                                        {"C-004", "", "m4@x.cn", "c4", "", "", ""}});
    // Until the service knows the account's password, binding the account fails.
    cloud.stand.SetPlatformAccount("cloud-user", "not-yet");
    harness.PrepareStore([](const auto& request) {
        Json::Value bind;
        bind["cmd"] = "sync.netid.bind";
        bind["netid"] = "shop@net";
        const Json::Value reply = request(bind);
        ASSERT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
    });
    SaveCloudAccount(harness, u"cloud-user", u"Pw<&>9");
    WriteKv(harness, "sys.user.token", "tok-1");
    // Kept as stored, to show at the end that the binding did not rewrite the record.
    const std::string savedUser = ReadKv(harness, "OnlineUser");
    std::string localGuid;
    std::vector<std::string> listed;
    std::vector<std::string> failureBoxes;
    bool openAfterFailure = false;
    INT_PTR result = 0;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        OverMain<CDlgBindShop> binding;
        person.OnGui([&] {
            // Read before the binding, which replaces the shop's guid with the cloud's; afterwards
            // the local one could no longer be had from here.
            localGuid = Utf8(g_pMainDlg->m_strShopGuid);
            binding.dlg = std::make_unique<CDlgBindShop>(u"shop@net", CWnd::FromHandle(main));
            // The signed-in online account, as the cloud page hands it.
            binding.dlg->m_strCloudAccount = u"cloud-user";
            binding.dlg->m_strCloudPassword = u"Pw<&>9";
        });
        binding.Run();
        HWND dlg = person.WaitWindow(u"绑定网络账号已有的店铺数据");
        ASSERT_NE(dlg, nullptr) << person.DescribeWindows();
        HWND shops = person.Item(dlg, CDlgBindShop::IDC_SHOPS);
        EXPECT_FALSE(::IsWindowEnabled(shops)) << "no choice before the confirmation";

        // The confirmation lists the named shops, ordered by guid.
        person.Click(person.Item(dlg, CDlgBindShop::IDC_CONFIRM));
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(shops) && ::SendMessageW(shops, CB_GETCOUNT, 0, 0) == 3; }))
            << "the list never filled";
        person.OnGui([&] {
            for (int i = 0; i < 3; ++i) {
                const int length = static_cast<int>(::SendMessageW(shops, CB_GETLBTEXTLEN, i, 0));
                // CB_GETLBTEXTLEN leaves out the terminating zero that CB_GETLBTEXT writes, hence
                // one more: "分店" has length 2 and needs room for 3.
                std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
                ::SendMessageW(shops, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
                listed.push_back(Utf8(CString(text.c_str())));
            }
        });

        // The second "总店", picked with the arrow keys.
        const RECT field = person.Rect(shops);
        // The point is relative to the list itself: 20 in from its left edge and halfway down its
        // height.
        person.Click(shops, QPoint(20, (field.bottom - field.top) / 2));
        HWND focus = nullptr;
        // The focus may land on the list or on a child inside it, so both are accepted and the
        // keys go to whichever has it.
        ASSERT_TRUE(person.WaitFor([&] {
            focus = ::GetFocus();
            return focus == shops || ::GetParent(focus) == shops;
        })) << "the list never took the keyboard";
        // By guid the rows are C-001 分店, C-002 总店 and C-003 总店, so two steps down from row 0 end
        // on row 2, the second of the two with the same name.
        person.Key(focus, Qt::Key_Down);
        person.Key(focus, Qt::Key_Down);
        ASSERT_TRUE(person.WaitFor([&] { return ::SendMessageW(shops, CB_GETCURSEL, 0, 0) == 2; }));
        person.Shot(dlg, QStringLiteral("bind-shop"));

        // The service refuses the account: the dialog says so and stays.
        person.Click(person.Item(dlg, CDlgBindShop::IDC_BIND));
        HWND box = person.WaitMessageBox(u"云平台账号绑定当前网络账号及店铺失败");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        // The wait above looks for a part of the message; the full text is kept to be compared
        // word for word after the run.
        failureBoxes.push_back(Utf8(person.MessageBoxText(box)));
        person.AnswerMessageBox(box);
        // The box must be gone before the dialog is looked at and its button pressed again.
        EXPECT_TRUE(person.WaitGone(box));
        openAfterFailure = person.IsVisible(dlg);

        // Once it knows the password, pressing again binds.
        cloud.stand.SetPlatformAccount("cloud-user", "Pw<&>9");
        person.Click(person.Item(dlg, CDlgBindShop::IDC_BIND));
        EXPECT_TRUE(person.WaitGone(dlg)) << person.DescribeWindows();
        // Comes before result is read: the value is complete once Finish has seen the end.
        binding.Finish(person);
        result = binding.result;
        person.OnGui([] { EXPECT_EQ(Utf8(g_pMainDlg->m_strShopGuid), "C-002"); });
        CloseMain(person, main);
    });
    EXPECT_EQ(listed, (std::vector<std::string>{"分店", "总店", "总店"}));
    EXPECT_EQ(failureBoxes, std::vector<std::string>{"云平台账号绑定当前网络账号及店铺失败,请稍后再试！"});
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(result, IDOK);
    // The store was bound once from its own guid, and again, now the cloud shop's, when pressed again.
    const auto bindings = cloud.stand.Bindings();
    // Stops here when the key is missing, because at() throws on an absent one.
    ASSERT_EQ(bindings.count(localGuid), 1u) << localGuid;
    EXPECT_EQ(bindings.at(localGuid), "C-002") << "of the same names the smaller guid";
    // The second press starts from the guid the first one left, so C-002 may also stand as a
    // source; no source may lead anywhere else.
    for (const auto& [from, to] : bindings)
        EXPECT_EQ(to, "C-002") << from;
    // Each press sends both operations. In the first the shop's goes through and the account's is
    // refused; in the second both succeed.
    EXPECT_EQ(Sent(cloud.stand, "shop.bind"), 2u);
    EXPECT_EQ(Sent(cloud.stand, "account.bind"), 2u);
    EXPECT_EQ(ReadKv(harness, "OnlineUser"), savedUser);
    EXPECT_EQ(ReadKv(harness, "sys.user.token"), "tok-1");
    // The columns come back by position, so the indexes 0 to 2 below follow the order of this
    // SELECT.
    const Json::Value shop = FirstRow(harness, "SELECT guid, name, addr FROM sysinfo");
    EXPECT_EQ(shop[0].asString(), "C-002");
    EXPECT_EQ(shop[1].asString(), "总店");
    EXPECT_EQ(shop[2].asString(), "南路2号");
    // Without this the checks on C-002 could hold for a store that had that guid from the start.
    EXPECT_NE(localGuid, "C-002");
}

} // namespace
} // namespace oxa::scenario

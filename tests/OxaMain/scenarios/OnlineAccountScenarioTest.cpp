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
#include "shell/DlgMainMenu.h"
#include "shell/MVMainDlg.h"

#include <Widgetry/VantorWTS.h>
#include <platform/GuiThread.h>

#include <gtest/gtest.h>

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
    std::vector<CString> fields;
    CString rest = Wide(record);
    for (int at = rest.Find(u'|'); at >= 0; at = rest.Find(u'|')) {
        fields.push_back(rest.Left(at));
        rest = rest.Mid(at + 1);
    }
    fields.push_back(rest);
    return fields;
}

void SaveCloudAccount(ScenarioHarness& harness, const CString& account, const CString& password)
{
    WriteKv(harness, "OnlineUser", Utf8(account + u"|" + protected_text::Protect(password) + u"|老板|1"));
}

void PointAtEngine(ScenarioHarness& harness, const test::EngineStandIn& engine)
{
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"CloudEngineAddress", Wide(engine.Base()));
}

bool HasSub(const test::RecordingStandIn::Request& request, int sub, int ver)
{
    return request.body.find("\"sub\": " + std::to_string(sub) + ",\"ver\": " + std::to_string(ver) + "}") !=
           std::string::npos;
}

std::size_t CountSub(const test::EngineStandIn& engine, int sub, int ver)
{
    std::size_t n = 0;
    for (const auto& request : engine.Requests())
        n += HasSub(request, sub, ver) ? 1 : 0;
    return n;
}

// The body of the portal API's requests of that action.
std::vector<std::string> Asked(const test::TlsRecordingStandIn& api, const std::string& action)
{
    std::vector<std::string> bodies;
    for (const auto& request : api.Requests())
        if (request.body.rfind("action=" + action + "&", 0) == 0)
            bodies.push_back(request.body);
    return bodies;
}

// The online-account dialog, once it is up.
HWND WaitAccountDialog(Driver& person, const CString& title)
{
    HWND dlg = person.WaitWindow(title);
    EXPECT_NE(dlg, nullptr) << person.DescribeWindows();
    return dlg;
}

D* AccountDialog(HWND dlg)
{
    return dynamic_cast<D*>(CWnd::FromHandlePermanent(dlg));
}

void CloseMain(Driver& person, HWND main)
{
    EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
}

TEST(OnlineAccountScenario, RegistrationFromTheMainMenuChecksEachFieldAndKeepsOneProtectedRecord)
{
    ScenarioHarness harness;
    PortalStandIns portals(harness);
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
        auto accountHintIs = [&](const CString& text, COLORREF colour) {
            return person.WaitFor([&] {
                return !pDlg->IsBusy() && person.Text(accountHint) == text &&
                       pDlg->LabelColour(D::IDC_ACCOUNT_HINT) == colour;
            });
        };

        // Too short: refused on leaving the field, the portal not asked.
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, account, QStringLiteral("ab")));
        ASSERT_NO_FATAL_FAILURE(LeaveFor(person, password));
        EXPECT_TRUE(accountHintIs(u"账号必须由4~20个字母,数字组成.", D::kRefusedColour)) << Utf8(person.Text(accountHint));
        EXPECT_TRUE(Asked(portals.api, "checkLoginName").empty());

        // A taken name, then a free one: the portal decides.
        portals.api.Answer("<r><returnCode>1</returnCode></r>");
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, account, QStringLiteral("taken01")));
        ASSERT_NO_FATAL_FAILURE(LeaveFor(person, password));
        EXPECT_TRUE(accountHintIs(u"该账号已存在！", D::kRefusedColour)) << Utf8(person.Text(accountHint));
        EXPECT_EQ(Asked(portals.api, "checkLoginName"), std::vector<std::string>{"action=checkLoginName&loginName=taken01"});
        EXPECT_EQ(pDlg->AccountMark(), 0);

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
        ASSERT_NO_FATAL_FAILURE(LeaveFor(person, password));
        EXPECT_TRUE(person.WaitFor([&] {
            return !pDlg->IsBusy() && pDlg->AccountMark() == 1 && pDlg->PasswordMark() == 1 && pDlg->EmailMark() == 1;
        })) << "marks " << pDlg->AccountMark() << pDlg->PasswordMark() << pDlg->EmailMark();
        EXPECT_EQ(person.Text(person.Item(dlg, D::IDC_CONFIRM_HINT)), CString(u"密码输入成功."));
        EXPECT_EQ(person.Text(person.Item(dlg, D::IDC_EMAIL_HINT)), CString(u"恭喜您！该邮箱合法有效!"));
        EXPECT_EQ(Asked(portals.api, "checkUserEmail"),
                  std::vector<std::string>{"action=checkUserEmail&email=shop%2B1%40x%2Ecn"});
        person.Shot(dlg, QStringLiteral("online-register"));

        // 注 册: the portal registers, the dialog says so and closes.
        person.Click(person.Item(dlg, D::IDC_SUBMIT));
        ASSERT_TRUE(AnswerBox(person, u"注册成功！"));
        EXPECT_TRUE(person.WaitGone(dlg)) << person.DescribeWindows();
        person.OnGui([&] {
            EXPECT_EQ(g_pMainDlg->m_strCloudAccount, CString(u"shop2026"));
            EXPECT_EQ(g_pMainDlg->m_strCloudPassword, CString(u"pw+&=1"));
            menuListedAfter = MenuListsEntry(u"注册与登录");
        });
        CloseMain(person, main);
    });
    EXPECT_FALSE(menuListedAfter) << "the menu still lists 注册与登录";
    EXPECT_EQ(Asked(portals.api, "commonReg"),
              std::vector<std::string>{
                  "action=commonReg&userName=shop2026&password=pw%2B%26%3D1&email=shop%2B1%40x%2Ecn&source=QWERT"});

    const std::string record = ReadKv(harness, "OnlineUser");
    EXPECT_EQ(record.find(';'), std::string::npos) << "one record: " << record;
    EXPECT_EQ(record.find("pw+&=1"), std::string::npos) << "the password in the clear: " << record;
    const std::vector<CString> fields = RecordFields(record);
    ASSERT_EQ(fields.size(), 4u) << record;
    EXPECT_EQ(fields[0], CString(u"shop2026"));
    EXPECT_TRUE(protected_text::IsProtected(fields[1])) << record;
    EXPECT_EQ(protected_text::Unprotect(fields[1]), CString(u"pw+&=1"));
    EXPECT_EQ(fields[2], CString(u"老板"));
}

TEST(OnlineAccountScenario, SignInAgainRefusesAWrongPasswordThenKeepsTheTokenAndRegistersTheDevice)
{
    test::EngineStandIn engine;
    // The start-up's sign-in is refused: no token, so no device is stored before the dialog's.
    engine.Answer(R"({"rst":0,"errcode":3})");
    ScenarioHarness harness;
    PortalStandIns portals(harness);
    SaveCloudAccount(harness, u"shop01", u"old-pw1");
    PointAtEngine(harness, engine);
    ASSERT_EQ(FirstRow(harness, "SELECT device_code FROM sysinfo")[0].asString(), "");
    std::string machineId;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The start-up's own sign-in with the saved account has come back.
        ASSERT_TRUE(person.WaitFor([] { return !g_pMainDlg->m_strMachineId.IsEmpty(); }));
        person.OnGui([&] { machineId = Utf8(g_pMainDlg->m_strMachineId); });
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
        ASSERT_NE(tip, nullptr) << "no tooltip; last tip " << Utf8(pDlg->LastTip());
        EXPECT_EQ(pDlg->LastTipControl(), D::IDC_LOGIN_PASSWORD);
        EXPECT_TRUE(person.WaitFor([&] { return !pDlg->IsBusy(); }));
        EXPECT_TRUE(person.IsVisible(dlg));
        EXPECT_EQ(pDlg->m_bSucceeded, 0);
        person.Shot(dlg, QStringLiteral("online-login-wrong"), {tip});
        EXPECT_EQ(engine.Requests().size(), startRequests) << "a refused password asks the engine nothing";

        // The right one: signed in, then the engine's token.
        portals.api.Answer(kCodeZero);
        ASSERT_NO_FATAL_FAILURE(TypeInto(person, password, QStringLiteral("new-pw1")));
        person.Click(person.Item(dlg, D::IDC_SUBMIT));
        HWND box = person.WaitMessageBox(u"登录成功!");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.Shot(dlg, QStringLiteral("online-login"), {box});
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitGone(dlg)) << person.DescribeWindows();
        EXPECT_TRUE(person.WaitFor([] { return g_pMainDlg->m_strCloudToken == u"tok-again"; }));
        person.OnGui([] {
            EXPECT_EQ(g_pMainDlg->m_strCloudAccount, CString(u"shop01"));
            EXPECT_EQ(g_pMainDlg->m_strCloudPassword, CString(u"new-pw1"));
        });
        CloseMain(person, main);
    });
    const auto checks = Asked(portals.api, "checkpwd");
    EXPECT_EQ(checks, (std::vector<std::string>{"action=checkpwd&name=shop01&password=wrong%2Dpw&source=QWERT",
                                                "action=checkpwd&name=shop01&password=new%2Dpw1&source=QWERT"}));
    EXPECT_EQ(CountSub(engine, 2, 4), 2u) << "the start-up's sign-in and the dialog's";
    const auto requests = engine.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(HasSub(requests.back(), 2, 4));
    EXPECT_NE(requests.back().body.find(R"("mvusr":"shop01")"), std::string::npos) << requests.back().body;
    EXPECT_EQ(requests.back().body.find("new-pw1"), std::string::npos) << "the password goes enciphered";

    EXPECT_EQ(ReadKv(harness, "sys.user.token"), "tok-again");
    // The device is stored with the token (the service never reads a token back).
    CString lowered = Wide(machineId);
    lowered.MakeLower();
    EXPECT_EQ(FirstRow(harness, "SELECT device_code FROM sysinfo")[0].asString(), Utf8(lowered));
    const std::vector<CString> fields = RecordFields(ReadKv(harness, "OnlineUser"));
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], CString(u"shop01"));
    EXPECT_EQ(protected_text::Unprotect(fields[1]), CString(u"new-pw1"));
}

} // namespace
} // namespace oxa::scenario

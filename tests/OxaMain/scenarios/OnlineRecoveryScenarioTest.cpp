// The lost password as an operator meets it, from the login's 找回密码 and from the
// lock screen's 忘记解锁密码: the address checked by the store, the mail sent
// through a TLS stand-in of the portal API, the temporary password read from the
// mail the stand-in kept; and the forum button, signed on with a saved online
// account or opening the plain board without one.
#include "OnlineAccountSteps.h"
#include "ScenarioHarness.h"
#include "SignInSteps.h"

#include "../portal/PortalForms.h"
#include "../shell/RecordingStandIn.h"

#include "client/MVGetJsonData.h"
#include "client/ProtectedText.h"
#include "cloud/LostPassWordDlg.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "settings/SystemLockDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/UserLoginDlg.h"

// The window core's own map from a widget to its window (internal header).
#include "HostAccess.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/Process.h>
#include <platform/TestTrust.h>
#include <platform/kits/PPToolTip.h>

#include <gtest/gtest.h>

#include <httplib.h>

#include <QApplication>
#include <QWidget>

#include <mutex>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using D = CLostPassWordDlg;

const CString kSysSettings = u"\\SysCfg\\SysSetting.ini";
const CString kDialogTitle = u"找回登录密码";
constexpr char kOwnerMail[] = "wang+shop@example.com";
const QString kOldPassword = QStringLiteral("old-pw-1");
constexpr char kAccepted[] = "<r><returnCode>0</returnCode></r>";
constexpr char kRefused[] = "<r><returnCode>1</returnCode></r>";
const CString kRefusedAddress = u"您输入的邮箱不正确！";
const CString kSent = u"密码已发送到您的邮箱，请及时查收！";
const CString kFailed = u"找回密码失败，请联系客户服务中心解决问题！";

using online::Utf8;
using online::Wide;

// The portal stand-ins with the lost-password mail's settings.
class PortalApi {
public:
    explicit PortalApi(ScenarioHarness& harness) : m_standIns(harness)
    {
        harness.WriteSetting(kSysSettings, u"OnlineServices", u"QqMailDomain", u"qq.example");
        harness.WriteSetting(kSysSettings, u"OnlineServices", u"ServiceQq", u"800012345");
    }
    std::string Server() const { return "127.0.0.1:" + std::to_string(m_standIns.api.Port()); }
    test::TlsRecordingStandIn* operator->() { return &m_standIns.api; }

private:
    online::PortalStandIns m_standIns;
};

struct Operator {
    CString name;
    std::string mail;
    QString password;
};

// The operators get their recorded addresses, then their passwords: the set-up signs in as the
// owner without one, so every change goes in one session.
void GiveMailsAndPasswords(ScenarioHarness& harness, const std::vector<Operator>& operators)
{
    harness.PrepareStore([&](const auto& request) {
        std::vector<Json::Value> ids;
        for (const Operator& op : operators) {
            Json::Value find;
            find["cmd"] = "sele_sql";
            find["sql"] = "select id from users where usr = '" + Utf8(op.name) + "' and is_del = 0";
            const Json::Value found = request(find);
            ASSERT_EQ(found["rows"].size(), 1u) << found.toStyledString();
            ids.push_back(found["rows"][0][0]);
            Json::Value sql;
            sql["cmd"] = "exec_sql";
            sql["sql"] = "update users set mail='" + op.mail + "' where usr = '" + Utf8(op.name) + "'";
            ASSERT_EQ(request(sql)["rst"].asInt(), 1);
        }
        for (std::size_t i = 0; i < operators.size(); ++i) {
            Json::Value pwd;
            pwd["cmd"] = "user.pwd.w";
            pwd["id"] = ids[i];
            pwd["pwd"] = operators[i].password.toStdString();
            ASSERT_EQ(request(pwd)["rst"].asInt(), 1);
        }
    });
}

const Operator kOwner{u"老板", kOwnerMail, kOldPassword};

// Waits until the window's balloon reads text; false (with what it read) after the time.
::testing::AssertionResult WaitTip(Driver& person, HWND owner, const CString& text)
{
    CString shown;
    if (person.WaitFor([&] {
            shown.Empty();
            online::ShownTooltip(owner, &shown);
            return shown == text;
        }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the balloon reads \"" << Utf8(shown) << "\", not \"" << Utf8(text)
                                         << "\"";
}

bool IsEnabled(Driver& person, HWND hwnd)
{
    bool enabled = false;
    person.OnGui([&] { enabled = ::IsWindowEnabled(hwnd) != FALSE; });
    return enabled;
}

// The mail edit emptied and the address typed as a person does.
void TypeAddress(Driver& person, HWND dlg, const QString& address)
{
    HWND mail = person.Item(dlg, D::IDC_MAIL);
    person.Click(mail);
    person.OnGui([&] { ::SetWindowTextW(mail, u""); });
    person.TypeText(mail, address);
    EXPECT_TRUE(person.WaitFor([&] { return Utf8(person.Text(mail)) == address.toStdString(); }));
}

// The lost-password dialog once its opener showed it, or null.
HWND WaitLostPasswordDialog(Driver& person)
{
    HWND dlg = person.WaitWindow(kDialogTitle);
    EXPECT_NE(dlg, nullptr) << person.DescribeWindows();
    if (dlg != nullptr) {
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(dlg) != FALSE; }));
    }
    return dlg;
}

// The "sendEmail" forms the stand-in was given, in order (the main window asks the portal other things).
std::vector<std::string> Mails(PortalApi& portal)
{
    std::vector<std::string> mails;
    for (const auto& request : portal->Requests()) {
        if (request.body.rfind("action=sendEmail&", 0) != 0)
            continue;
        EXPECT_EQ(request.path, "/api/portal.do");
        mails.push_back(request.body);
    }
    return mails;
}

// The one mail sent; a failure is recorded unless exactly one went out.
std::string OnlyMail(PortalApi& portal)
{
    const std::vector<std::string> mails = Mails(portal);
    EXPECT_EQ(mails.size(), 1u);
    return mails.size() == 1 ? mails[0] : std::string();
}

// The temporary password of a mail to an operator, the address as the form must carry it, checked on the way.
QString MailedTo(const std::string& body, const std::string& encodedAddress, const std::string& name)
{
    EXPECT_EQ(test::FormField(body, "to"), encodedAddress);
    EXPECT_EQ(test::FormField(body, "cc"), "");
    EXPECT_EQ(test::FormDecoded(test::FormField(body, "subject")),
              Utf8(CString(CMainHost::kProductName)) + "客服中心！");
    const std::string text = test::FormDecoded(test::FormField(body, "text"));
    EXPECT_NE(text.find(name + " 的密码是：\""), std::string::npos) << text;
    EXPECT_NE(text.find("请加企业QQ：800012345,由客服人员为您处理。"), std::string::npos) << text;
    const std::string password = test::MailedPassword(body);
    EXPECT_EQ(password.size(), 10u) << text;
    return QString::fromStdString(password);
}

QString MailedToOwner(const std::string& body)
{
    // The whole address encoded: the "+" would otherwise read as a blank.
    return MailedTo(body, "wang%2Bshop%40example%2Ecom", "老板");
}

TEST(OnlineAccountScenario, LoginLostPasswordMailsATemporaryPasswordThatReplacesTheOld)
{
    ScenarioHarness harness;
    GiveMailsAndPasswords(harness, {kOwner});
    PortalApi portal(harness);
    portal->Answer(kAccepted);
    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        HWND lost = person.Item(login, CUserLoginDlg::IDC_LOST_PASSWORD);
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(lost) != FALSE; })) << "no 找回密码 button";
        person.Click(lost);
        HWND dlg = WaitLostPasswordDialog(person);
        ASSERT_NE(dlg, nullptr);
        HWND mail = person.Item(dlg, D::IDC_MAIL);
        HWND send = person.Item(dlg, D::IDC_SEND);

        // An address that is not the recorded one: refused by the store, nothing mailed.
        TypeAddress(person, dlg, QStringLiteral("wang@example.com"));
        person.Click(send);
        EXPECT_TRUE(WaitTip(person, dlg, kRefusedAddress));
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(mail).IsEmpty(); })) << "the edit is not emptied";
        EXPECT_TRUE(IsEnabled(person, send));
        EXPECT_TRUE(Mails(portal).empty()) << "a refused address was mailed";

        // The recorded one, blanks around it, sent with Enter: the mail goes out. While the portal
        // keeps it waiting the dialog takes no input, and the program's windows still answer.
        portal->Hold();
        TypeAddress(person, dlg, QStringLiteral(" wang+shop@example.com "));
        person.Key(mail, Qt::Key_Return);
        EXPECT_TRUE(person.WaitFor([&] { return Mails(portal).size() == 1 && !::IsWindowEnabled(dlg); }))
            << "the mail did not go out, or the dialog still takes input";
        EXPECT_TRUE(person.IsVisible(login)) << "the window did not answer during the exchange";
        portal->Release();
        EXPECT_TRUE(WaitTip(person, dlg, kSent));
        EXPECT_FALSE(IsEnabled(person, send));
        HWND tip = nullptr;
        person.OnGui([&] { tip = online::ShownTooltip(dlg); });
        person.Shot(dlg, QStringLiteral("lost-password"), {tip});
        // Enter on the disabled button must not mail and set a further password.
        person.Key(mail, Qt::Key_Return);
        // The dialog closes itself after the success.
        EXPECT_TRUE(person.WaitGone(dlg, 4 * Driver::kTimeoutMs)) << "the dialog stayed";
        const QString temporary = MailedToOwner(OnlyMail(portal));
        ASSERT_FALSE(temporary.isEmpty());

        // The old password no longer signs in; the mailed one does.
        HWND field = person.Item(login, CUserLoginDlg::IDC_PASSWORD);
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; })) << "no password field";
        person.Click(field);
        person.TypeText(field, kOldPassword);
        person.Key(field, Qt::Key_Return);
        EXPECT_TRUE(WaitTip(person, login, u"密码错误！请确认用户身份和密码是否正确?"));
        EXPECT_TRUE(person.IsVisible(login));
        person.OnGui([&] { ::SetWindowTextW(field, u""); });
        person.TypeText(field, temporary);
        person.Key(field, Qt::Key_Return);
        HWND main = person.WaitWindow(kMainTitle);
        ASSERT_NE(main, nullptr) << "the mailed password did not sign in: " << person.DescribeWindows();
        CString user;
        person.OnGui([&] { user = MainWindow()->m_strUserName; });
        EXPECT_EQ(Utf8(user), "老板");
    });
}

// The lock page's prompt, the password typed and confirmed with Enter.
void TypeUnlockPassword(Driver& person, HWND lock, const QString& password)
{
    HWND field = person.Item(lock, CSystemLockDlg::IDC_PASSWORD);
    if (!person.IsVisible(field)) {
        person.Click(person.Item(lock, CSystemLockDlg::IDC_UNLOCK));
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; })) << "解锁 showed no prompt";
    }
    person.Click(field);
    person.OnGui([&] { ::SetWindowTextW(field, u""); });
    person.TypeText(field, password);
    person.Key(field, Qt::Key_Return);
}

bool IsLocked(Driver& person)
{
    bool locked = false;
    person.OnGui([&] { locked = MainWindow()->m_bScreenLocked != 0; });
    return locked;
}

// Alt+Delete locks the main window; the lock page, or null.
HWND Lock(Driver& person, HWND main)
{
    person.Key(main, Qt::Key_Delete, Qt::AltModifier);
    HWND lock = nullptr;
    EXPECT_TRUE(person.WaitFor([&] {
        lock = MainWindow()->m_pLockDlg != nullptr ? MainWindow()->m_pLockDlg->GetSafeHwnd() : nullptr;
        return lock != nullptr && ::IsWindowVisible(lock) && MainWindow()->m_bScreenLocked;
    })) << "Alt+Delete did not lock";
    return lock;
}

// The clerk's recorded address, typed through the input method; the form carries its UTF-8 bytes encoded.
constexpr char kClerkMail[] = "小李+店@example.cn";
constexpr char kClerkMailEncoded[] = "%E5%B0%8F%E6%9D%8E%2B%E5%BA%97%40example%2Ecn";
const QString kClerkPassword = QStringLiteral("clerk-pw-2");

TEST(OnlineAccountScenario, LockScreenLostPasswordServesTheSignedInOperator)
{
    ScenarioHarness harness;
    GiveMailsAndPasswords(harness, {kOwner, {kClerk, kClerkMail, kClerkPassword}});
    PortalApi portal(harness);
    portal->Answer(kRefused);
    harness.Run([&](Driver& person) {
        // The clerk signs in with the password (Enter in the list first meets the empty field).
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(ChooseOperator(person, login, kClerk));
        HWND field = person.Item(login, CUserLoginDlg::IDC_PASSWORD);
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(field) != FALSE; })) << "no password field";
        person.Click(field);
        person.OnGui([&] { ::SetWindowTextW(field, u""); });
        person.TypeText(field, kClerkPassword);
        person.Key(field, Qt::Key_Return);
        HWND main = person.WaitWindow(kMainTitle);
        ASSERT_NE(main, nullptr) << person.DescribeWindows();
        ASSERT_TRUE(person.WaitFor([] {
            return MainWindow()->m_pHomePanel != nullptr && MainWindow()->m_pHomePanel->IsWindowVisible();
        }));

        // The dialog checks the clerk's record: the owner's address is refused.
        HWND lock = Lock(person, main);
        ASSERT_NE(lock, nullptr);
        person.Click(person.Item(lock, CSystemLockDlg::IDC_FORGOT));
        HWND dlg = WaitLostPasswordDialog(person);
        ASSERT_NE(dlg, nullptr);
        HWND send = person.Item(dlg, D::IDC_SEND);
        TypeAddress(person, dlg, QString::fromUtf8(kOwnerMail));
        person.Click(send);
        EXPECT_TRUE(WaitTip(person, dlg, kRefusedAddress));
        EXPECT_TRUE(Mails(portal).empty()) << "the owner's address was mailed for the clerk";

        // The portal refuses the mail: the failure, the button stays disabled, the password unchanged.
        TypeAddress(person, dlg, QString::fromUtf8(kClerkMail));
        person.Click(send);
        EXPECT_TRUE(WaitTip(person, dlg, kFailed));
        EXPECT_FALSE(IsEnabled(person, send));
        person.Key(person.Item(dlg, D::IDC_MAIL), Qt::Key_Return);
        person.Click(person.Item(dlg, D::IDC_CANCEL));
        ASSERT_TRUE(person.WaitGone(dlg)) << "取消 did not close it";
        MailedTo(OnlyMail(portal), kClerkMailEncoded, "店员");
        EXPECT_TRUE(IsLocked(person));
        TypeUnlockPassword(person, lock, kClerkPassword);
        ASSERT_TRUE(person.WaitFor([&] { return !MainWindow()->m_bScreenLocked && !::IsWindowVisible(lock); }))
            << "the old password no longer unlocks after a refused mail";

        // Locked again, the portal takes the mail: the old password is refused, the mailed one unlocks.
        portal->Answer(kAccepted);
        lock = Lock(person, main);
        ASSERT_NE(lock, nullptr);
        person.Click(person.Item(lock, CSystemLockDlg::IDC_FORGOT));
        dlg = WaitLostPasswordDialog(person);
        ASSERT_NE(dlg, nullptr);
        TypeAddress(person, dlg, QString::fromUtf8(kClerkMail));
        person.Click(person.Item(dlg, D::IDC_SEND));
        EXPECT_TRUE(WaitTip(person, dlg, kSent));
        EXPECT_TRUE(person.WaitGone(dlg, 4 * Driver::kTimeoutMs)) << "the dialog stayed";
        const std::vector<std::string> mails = Mails(portal);
        ASSERT_EQ(mails.size(), 2u);
        const QString temporary = MailedTo(mails[1], kClerkMailEncoded, "店员");
        ASSERT_FALSE(temporary.isEmpty());
        EXPECT_NE(temporary.toStdString(), test::MailedPassword(mails[0]));

        TypeUnlockPassword(person, lock, kClerkPassword);
        EXPECT_TRUE(person.WaitFor([&] { return !MainWindow()->m_pLockDlg->GetShownTip().IsEmpty(); }))
            << "the old password met no refusal";
        EXPECT_TRUE(IsLocked(person)) << "the old password still unlocks";
        TypeUnlockPassword(person, lock, temporary);
        EXPECT_TRUE(person.WaitFor([&] { return !MainWindow()->m_bScreenLocked && !::IsWindowVisible(lock); }))
            << "the mailed password does not unlock";
    });
}

// Pages handed to the browser while it lives.
class BrowserHook {
public:
    BrowserHook()
    {
        platform::SetShellOpenHook([this](const CString& path) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_opened.push_back(Utf8(path));
            return true;
        });
    }
    ~BrowserHook() { platform::SetShellOpenHook({}); }
    std::vector<std::string> Opened() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_opened;
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_opened;
};

TEST(OnlineAccountScenario, ForumButtonOpensTheBoardPlainOrSignedOnWithTheSavedAccount)
{
    ScenarioHarness harness;
    PortalApi portal(harness);
    test::RecordingStandIn forum;
    forum.Answer(R"({"qty":3})");
    const std::string forumHost = "127.0.0.1:" + std::to_string(forum.Port());
    const std::string board = "http://" + forumHost + "/forum.php?mod=forumdisplay&fid=587";
    harness.WriteSetting(kSysSettings, u"OnlineServices", u"ForumHost", Wide(forumHost));
    harness.WriteSetting(kSysSettings, u"OnlineServices", u"ForumBoardAddress", Wide(board));
    harness.WriteSetting(kSysSettings, u"OnlineServices", u"ForumUnreadAddress", Wide("http://" + forumHost + "/unread"));
    BrowserHook browser;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        HWND button = person.Item(main, CMVMainDlg::IDC_FORUM);
        HWND badge = person.Item(main, CMVMainDlg::IDC_UNREAD);
        ASSERT_NE(button, nullptr);

        // The forum button and its unread badge are laid out without width in the top bar, so no
        // pointer reaches them: each gets its click's notification straight.
        auto clicked = [&](HWND which) {
            person.OnGui([&] {
                ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(which), BN_CLICKED),
                               reinterpret_cast<LPARAM>(which));
            });
        };

        // No saved account: the board's own address.
        clicked(button);
        ASSERT_TRUE(person.WaitFor([&] { return browser.Opened().size() == 1; }))
            << "nothing opened: " << person.DescribeWindows();
        EXPECT_EQ(browser.Opened()[0], board);

        // An account saved as the account dialog saves it; the unread tick finds its notices.
        bool saved = false;
        person.OnGui([&] {
            CString unused;
            saved = CMVGetJsonData().AccessKeyValue(1, u"OnlineUser",
                                                    u"店主&1|" + protected_text::Protect(u"p<w 1") + u"|x",
                                                    u"保存云平台账号", unused) != FALSE;
        });
        ASSERT_TRUE(saved);
        person.OnGui([&] { ::PostMessageW(main, WM_TIMER, 7, 0); });
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(badge) != FALSE; }))
            << "the unread badge never showed";
        EXPECT_EQ(Utf8(person.Text(badge)), "(3)");

        // The badge clicked: the portal's sign-on page, the badge emptied and hidden.
        clicked(badge);
        ASSERT_TRUE(person.WaitFor([&] { return browser.Opened().size() == 2; })) << "nothing opened";
        const std::string opened = browser.Opened()[1];
        const std::string prefix = "https://" + portal.Server() + "/api/login.do?";
        ASSERT_EQ(opened.rfind(prefix, 0), 0u) << opened;
        httplib::Params query;
        httplib::detail::parse_query_text(opened.substr(prefix.size()), query);
        ASSERT_EQ(query.count("cipherCode"), 1u) << opened;
        ASSERT_EQ(query.count("iv"), 1u) << opened;
        EXPECT_EQ(query.count("shortName"), 1u) << opened;
        const CString key = host::ProgramAesKey();
        const CString iv = host::ProgramAesIv();
        EXPECT_EQ(query.find("iv")->second, Utf8(iv));
        // The document names the account and password form-encoded and the board with its "&" escaped.
        const CString plain = CVantorWTS().AESDecryption(Wide(query.find("cipherCode")->second), key, iv);
        EXPECT_EQ(Utf8(plain), "<?xml version=\"1.0\" encoding = \"utf-8\"?>\r<request>\r<data>\r"
                               "<attr name=\"userAccount\">%E5%BA%97%E4%B8%BB%261</attr>"
                               "<attr name=\"password\">p%3Cw+1</attr>\r"
                               "<attr name=\"relayState\">http://" +
                                   forumHost + "/forum.php?mod=forumdisplay&amp;fid=587</attr>\r</data>\r</request>");
        EXPECT_TRUE(person.WaitFor([&] { return !::IsWindowVisible(badge) && person.Text(badge).IsEmpty(); }))
            << "the badge stays after the sign-on";
    });
}

} // namespace
} // namespace oxa::scenario

// The main window's start as the program runs it: the stock warning after the
// sign-in, and the sign-in of the saved online account against an engine
// stand-in on loopback (accepted, refused, none saved, never answered).
#include "ScenarioHarness.h"
#include "StoreSteps.h"

#include "EngineStandIn.h"

#include "client/ProtectedText.h"
#include "shell/MVMainDlg.h"
#include "shell/PopupMsgBoxDlg.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <json/reader.h>

#include <unistd.h>

#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

// The id of the notice's own timer, which the stock warning test kills to keep the notice open. It
// must equal the id the notice sets.
constexpr UINT_PTR kAutoCloseTimer = 3;
const CString kStockWarningTitle = u"库存预警提醒";

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The demo store's products out of their stock bounds, by the warning's own rule.
int ProductsOutOfBounds(ScenarioHarness& harness)
{
    // Stays -1 if the query is never answered, which the caller's check for a count above 0
    // rejects just as it rejects 0.
    int count = -1;
    harness.PrepareStore([&](const auto& request) {
        Json::Value select;
        select["cmd"] = "sele_sql";
        // A bound of 0 means no bound. Stock 12 with a maximum of 10 counts, and so does stock 3
        // with a minimum of 5. With both bounds 0, stock 7 and stock 0 do not count, but stock -1
        // does.
        select["sql"] = "SELECT count(*) FROM products WHERE NOT (max_stock = 0 AND min_stock = 0 AND cur_stock > 0) "
                        "AND ((max_stock > 0 AND cur_stock > max_stock) OR (min_stock > 0 AND cur_stock < min_stock) "
                        "OR cur_stock < 0)";
        const Json::Value reply = request(select);
        ASSERT_EQ(reply["rst"].asInt(), 1) << reply.toStyledString();
        count = std::stoi(reply["rows"][0][0].asString());
    });
    return count;
}

// The quote and the Chinese characters make the account pass through JSON escaping and UTF-8 on
// its way to the engine. The password begins with plain ASCII, so a search for "pw-" can find it
// in a request body.
const char* kAccount = "店主\"号1";
const char* kPassword = "pw-密码";

// Stores the account as the program reads it at its start: the account, the protected password and
// a third part, parted by bars. The account itself must therefore hold no bar. Call it before Run.
void SaveCloudAccount(ScenarioHarness& harness)
{
    const CString account(platform::Utf8ToWide(kAccount).c_str());
    const CString password(platform::Utf8ToWide(kPassword).c_str());
    WriteKv(harness, "OnlineUser", Utf8(account + u"|" + protected_text::Protect(password) + u"|x"));
}

void PointAtEngine(ScenarioHarness& harness, const test::EngineStandIn& engine)
{
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"CloudEngineAddress",
                         CString(platform::Utf8ToWide(engine.Base()).c_str()));
}

// Gives the first match in the order of the list, or null. The pointer leads into the caller's
// vector, so that vector has to be kept in a variable for as long as the result is used.
const test::EngineStandIn::Request* FindSub(const std::vector<test::EngineStandIn::Request>& requests, int sub,
                                            int ver)
{
    for (const auto& request : requests)
        if (test::EngineStandIn::HasSub(request, sub, ver))
            return &request;
    return nullptr;
}

// Gives the request's "body" object for checks by member name. A member that is absent reads as an
// empty string, so a comparison with a non-empty text fails instead of throwing.
Json::Value Body(const std::string& text)
{
    Json::Value whole;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    reader->parse(text.data(), text.data() + text.size(), &whole, &errors);
    return whole["body"];
}

// The buffer is zeroed and one byte larger than the length passed, so the name stays terminated
// even if it is cut. A failed call gives an empty name.
std::string HostName()
{
    char name[513] = {};
    return gethostname(name, 512) == 0 ? std::string(name) : std::string();
}

// Copies of values that the main window holds only while the program runs. The tests compare them
// with the engine's requests after Run has returned.
struct Session {
    std::string shopGuid;
    std::string machineId;
};

// Signs in and waits (on the window's thread) until the sign-in worker's result has come.
HWND SignInAndAwaitCloudLogin(Driver& person, Session& session)
{
    HWND main = person.SignIn();
    if (main == nullptr)
        return nullptr;
    // A filled machine id is the sign of the worker's report. It comes after an accepted login, a
    // refused one and with no saved account, so the tests for all three can wait on it.
    EXPECT_TRUE(person.WaitFor([] { return !g_pMainDlg->m_strMachineId.IsEmpty(); }))
        << "the sign-in worker never reported";
    person.OnGui([&] {
        // The lower case is made on a copy, leaving the window's own member as it was. The
        // registration request is expected to carry the guid in lower case.
        CString guid = g_pMainDlg->m_strShopGuid;
        guid.MakeLower();
        session.shopGuid = Utf8(guid);
        session.machineId = Utf8(g_pMainDlg->m_strMachineId);
    });
    return main;
}

void CloseMain(Driver& person, HWND main)
{
    EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
}

TEST(StartupSequenceScenario, StockWarningNoticeCountsTheProductsOutOfBounds)
{
    ScenarioHarness harness;
    WriteKv(harness, "cfg.IsStockWarning", "1");
    // Counted from the store before the start, so the expected text follows the demo data instead
    // of a fixed number. With 3 such products the line reads 您的库存有3种类型的产品超限，请注意处理!
    const int expected = ProductsOutOfBounds(harness);
    ASSERT_GT(expected, 0) << "the demo store has no product out of its bounds";
    CString line;
    line.Format(u"您的库存有%d种类型的产品超限，请注意处理!", expected);

    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // Taken on the window's thread as soon as it is there, and kept for the shot:
        // the notice closes itself five seconds after it came.
        HWND notice = nullptr;
        CString record;
        int kind = -1;
        ASSERT_TRUE(person.WaitFor([&] {
            // The condition is polled, so an empty list only means not yet. On the first notice it
            // copies everything the later checks need and stops the timer in the same step,
            // leaving no gap in which the notice could close.
            if (MainWindow()->m_arrPopupNotices.GetSize() == 0)
                return false;
            auto* pNotice = static_cast<CPopupMsgBoxDlg*>(MainWindow()->m_arrPopupNotices.GetAt(0));
            notice = pNotice->GetSafeHwnd();
            record = pNotice->CurrentRecord();
            kind = pNotice->Kind();
            ::KillTimer(notice, kAutoCloseTimer);
            return true;
        })) << "no notice came; windows: " << person.DescribeWindows();
        // Looking the notice up by its title must lead to the same window as the one taken from
        // the main window's list.
        EXPECT_EQ(person.WaitWindow(kStockWarningTitle), notice);
        EXPECT_EQ(person.Text(notice), kStockWarningTitle);
        EXPECT_EQ(record, line) << Utf8(record);
        EXPECT_EQ(kind, CPopupMsgBoxDlg::KIND_STOCK_WARNING);
        EXPECT_TRUE(person.IsVisible(notice));
        EXPECT_EQ(person.Text(person.Item(notice, CPopupMsgBoxDlg::IDC_FIRST_ACTION)), CString(u"查看明细"));
        EXPECT_EQ(person.Text(person.Item(notice, CPopupMsgBoxDlg::IDC_SECOND_ACTION)), CString(u"取消"));
        for (int id : {CPopupMsgBoxDlg::IDC_PREVIOUS, CPopupMsgBoxDlg::IDC_NEXT, CPopupMsgBoxDlg::IDC_PAGE})
            EXPECT_FALSE(person.IsVisible(person.Item(notice, id))) << id;
        person.Shot(notice, QStringLiteral("startup-stock-warning"));
        person.Shot(main, QStringLiteral("startup-stock-warning-over-main"), {notice});
        CloseMain(person, main);
    });
}

TEST(StartupSequenceScenario, AcceptedCloudLoginKeepsTheTokenAndRegistersTheDevice)
{
    test::EngineStandIn engine;
    engine.Answer(R"({"rst":1,"errcode":0,"mvtoken":"tok-scenario"})");
    ScenarioHarness harness;
    SaveCloudAccount(harness);
    PointAtEngine(harness, engine);
    Session session;
    harness.Run([&](Driver& person) {
        HWND main = SignInAndAwaitCloudLogin(person, session);
        ASSERT_NE(main, nullptr);
        person.OnGui([] { EXPECT_EQ(g_pMainDlg->m_strCloudToken, CString(u"tok-scenario")); });
        CloseMain(person, main);
    });
    // Read from the store after the program has ended, which shows that the token was saved and
    // not just held by the window.
    EXPECT_EQ(ReadKv(harness, "sys.user.token"), "tok-scenario");

    const auto requests = engine.Requests();
    // Exactly two requests, with the login first, since the registration has to carry the token
    // from the login's reply.
    ASSERT_EQ(requests.size(), 2u);
    const auto& login = requests[0];
    EXPECT_TRUE(test::EngineStandIn::HasSub(login, 2, 4)) << login.body;
    EXPECT_EQ(login.path, "/engine");
    EXPECT_EQ(login.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(Body(login.body)["mvusr"].asString(), kAccount) << login.body;
    EXPECT_EQ(login.body.find("pw-"), std::string::npos) << "the password went in the clear: " << login.body;
    // Together with the check above: a password was sent, but not in its readable form.
    EXPECT_FALSE(Body(login.body)["pwd"].asString().empty());

    const auto& device = requests[1];
    ASSERT_TRUE(test::EngineStandIn::HasSub(device, 65, 1)) << device.body;
    // rfind from position 0 tests whether the body begins with this text. The raw text is compared
    // because a parsed value would no longer show the spacing or the order of the members.
    EXPECT_EQ(device.body.rfind("{\"head\": {\"cmd\": 101,\"sub\": 65,\"ver\": 1},\"body\": {", 0), 0u) << device.body;
    // The members in the engine's order.
    std::size_t at = 0;
    for (const char* member : {"mvusr", "mvtoken", "guid", "device_code", "device_name", "remark"}) {
        // Each search starts where the previous member was found, so a member standing earlier
        // than its predecessor is reported as missing. The quotes and the colon make the match a
        // member's name, not a value.
        const std::size_t found = device.body.find(std::string("\"") + member + "\":", at);
        ASSERT_NE(found, std::string::npos) << member << " missing or out of order: " << device.body;
        at = found;
    }
    const Json::Value body = Body(device.body);
    EXPECT_EQ(body["mvusr"].asString(), kAccount);
    EXPECT_EQ(body["mvtoken"].asString(), "tok-scenario");
    EXPECT_EQ(body["guid"].asString(), session.shopGuid);
    EXPECT_EQ(body["device_code"].asString(), session.machineId);
    EXPECT_EQ(body["device_name"].asString(), HostName());
    EXPECT_EQ(body["remark"].asString(), "PC");
}

TEST(StartupSequenceScenario, RefusedCloudLoginLeavesNoTokenButStillRegisters)
{
    struct Case {
        const char* what;
        const char* reply;
    };
    // Three ways to be refused: rst is 0, rst is 1 but errcode is not 0, and a reply that is no
    // JSON at all. The first two carry a token, so one taken over by mistake would show up as
    // "never".
    for (const Case& c : {Case{"refused", R"({"rst":0,"errcode":3,"mvtoken":"never"})"},
                          Case{"refused by errcode", R"({"rst":1,"errcode":9,"mvtoken":"never"})"},
                          Case{"no JSON", "<html>502</html>"}}) {
        SCOPED_TRACE(c.what);
        test::EngineStandIn engine;
        engine.Answer(c.reply);
        ScenarioHarness harness;
        SaveCloudAccount(harness);
        PointAtEngine(harness, engine);
        Session session;
        harness.Run([&](Driver& person) {
            HWND main = SignInAndAwaitCloudLogin(person, session);
            ASSERT_NE(main, nullptr);
            person.OnGui([] {
                // A refusal drops the token only; the account name stays, and the registration
                // below still sends it.
                EXPECT_TRUE(g_pMainDlg->m_strCloudToken.IsEmpty());
                EXPECT_EQ(Utf8(g_pMainDlg->m_strCloudAccount), kAccount);
            });
            CloseMain(person, main);
        });
        EXPECT_EQ(ReadKv(harness, "sys.user.token"), "");
        // Kept in a variable because FindSub returns a pointer into this vector.
        const auto requests = engine.Requests();
        // One login request in all: a refusal must not lead to a second try.
        EXPECT_EQ(engine.CountSub(2, 4), 1u);
        const auto* device = FindSub(requests, 65, 1);
        ASSERT_NE(device, nullptr) << "no registration after a refused login";
        EXPECT_EQ(Body(device->body)["mvusr"].asString(), kAccount);
        EXPECT_EQ(Body(device->body)["mvtoken"].asString(), "");
        EXPECT_EQ(Body(device->body)["device_code"].asString(), session.machineId);
    }
}

TEST(StartupSequenceScenario, NoSavedAccountAsksTheEngineNothing)
{
    test::EngineStandIn engine;
    // This reply would be accepted if the program asked, so the empty token checked below is not
    // owed to a refusal.
    engine.Answer(R"({"rst":1,"errcode":0,"mvtoken":"never"})");
    ScenarioHarness harness;
    PointAtEngine(harness, engine);
    Session session;
    harness.Run([&](Driver& person) {
        // The worker reports the machine id even without an account, so this wait ends here as
        // well.
        HWND main = SignInAndAwaitCloudLogin(person, session);
        ASSERT_NE(main, nullptr);
        person.OnGui([] {
            EXPECT_TRUE(g_pMainDlg->m_strCloudAccount.IsEmpty());
            EXPECT_TRUE(g_pMainDlg->m_strCloudToken.IsEmpty());
        });
        CloseMain(person, main);
    });
    // The program has ended, its worker with it: nothing can come later.
    EXPECT_TRUE(engine.Requests().empty());
    EXPECT_EQ(ReadKv(harness, "sys.user.token"), "");
}

TEST(StartupSequenceScenario, SilentEngineDoesNotHoldTheMainWindow)
{
    test::EngineStandIn engine;
    engine.Answer(R"({"rst":1,"errcode":0,"mvtoken":"late"})");
    // Has to be set before Run, so that the sign-in request already meets an engine that does not
    // answer.
    engine.Hold();
    ScenarioHarness harness;
    SaveCloudAccount(harness);
    PointAtEngine(harness, engine);
    // Declared outside the lambda because it is started just before the close but read after Run
    // has returned.
    QElapsedTimer closing;
    harness.Run([&](Driver& person) {
        // SignInAndAwaitCloudLogin would not do here: it waits for the worker's report, which
        // cannot come while the engine holds the request.
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The window is up while the engine still holds the sign-in.
        ASSERT_TRUE(person.WaitFor([&] { return engine.CountSub(2, 4) == 1; }));
        person.OnGui([] {
            // The empty machine id shows that the worker is still waiting, so the visible main
            // window did not depend on its result.
            EXPECT_TRUE(g_pMainDlg->m_strMachineId.IsEmpty()) << "the worker had already reported";
            EXPECT_TRUE(g_pMainDlg->m_strCloudToken.IsEmpty());
        });
        EXPECT_TRUE(person.IsVisible(main));
        closing.start();
        CloseMain(person, main);
    });
    // How long the end waited for the held worker (reported, never asserted).
    std::printf("[ info ] the program ended %lld ms after its close with the engine silent\n",
                static_cast<long long>(closing.elapsed()));
}

} // namespace
} // namespace oxa::scenario

// The main window's start run as the program runs it: the sign-in with the
// saved online account on its worker (against an engine exchange of the
// test's own), the stock warning, the timers and the hot keys.
#include "ClientHarness.h"
#include "ShellTestSupport.h"
#include "TestMainDlg.h"

#include "client/MVGetJsonData.h"
#include "client/ProtectedText.h"
#include "framework/Utils.h"
#include "shell/PopupMsgBoxDlg.h"

#include <platform/CodePage.h>
#include <platform/LastError.h>
#include <platform/ui/HotKeys.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// The ASSERT here returns only from this helper, so after a failed write the calling test carries
// on with its failure recorded. The same holds for ExecSql.
void WriteKv(ClientHarness& harness, const char* key, const CString& value)
{
    Json::Value write;
    write["cmd"] = "kv.w";
    write["key"] = key;
    write["val"] = Utf8(value);
    ASSERT_EQ(harness.Raw(write)["rst"].asInt(), 1) << key;
}

// Goes through the harness rather than a window, so a test can shape the store before any main
// window starts. A failure prints the statement.
void ExecSql(ClientHarness& harness, const std::string& sql)
{
    Json::Value exec;
    exec["cmd"] = "exec_sql";
    exec["sql"] = sql;
    ASSERT_EQ(harness.Raw(exec)["rst"].asInt(), 1) << sql;
}

// The record is three fields split by '|', with only the password in protected form. The account
// goes in as it is, so one containing '|' would add a separator.
void SaveCloudAccount(ClientHarness& harness, const CString& account, const CString& password)
{
    WriteKv(harness, "OnlineUser", account + u"|" + protected_text::Protect(password) + u"|x");
}

// Straight from the store: the main window may be gone.
CString ReadKv(ClientHarness& harness, const char* key)
{
    Json::Value read;
    read["cmd"] = "kv.r";
    read["key"] = key;
    // A reply without "val" gives a null JSON value, whose asString() is empty, so a token that
    // was never stored reads as an empty text.
    return CString(platform::Utf8ToWide(harness.Raw(read)["val"].asString()).c_str());
}

// The code of the device the store was told of (its token is never answered).
std::string ReportedDevice(ClientHarness& harness)
{
    Json::Value select;
    select["cmd"] = "sele_sql";
    // ifnull turns a NULL code into '', so a store that was told of no device compares equal to an
    // empty string.
    select["sql"] = "SELECT ifnull(device_code,'') FROM sysinfo";
    return harness.Raw(select)["rows"][0][0].asString();
}

// The main window with an engine exchange of the test's own: it notes what it
// was asked and answers `reply`, after `release` when the test holds it back.
class EngineMainDlg : public TestMainDlg {
  public:
    using TestMainDlg::TestMainDlg;
    // The worker runs this object's exchange: it must end before this part of the object goes.
    ~EngineMainDlg() override
    {
        // Release comes before the join: a worker still held back in the exchange would otherwise
        // keep the join waiting until its 30 seconds run out.
        Release();
        JoinStartupWorkers();
    }

    // Set `reply`, `answers` and `holdBack` before DoModal, because the worker reads them. Once it
    // runs, only Release may change `holdBack`, under the mutex.
    CString reply;
    BOOL answers = TRUE;
    bool holdBack = false;
    std::atomic<int> exchanges{0};
    // Says that the exchange got past its wait, not that the window has taken the token yet.
    std::atomic<bool> returned{false};
    CString askedAccount, askedPassword; // written by the worker before `exchanges` counts

    // Changing the flag under the mutex keeps the worker from missing the wake-up between testing
    // `holdBack` and going to sleep. A second call does no harm, and the destructor makes one even
    // when the test already has.
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mx);
        holdBack = false;
        m_cv.notify_all();
    }

  protected:
    // Runs on the start-up worker in place of the real exchange. The result is `answers`, and
    // `reply` is handed over even when that is FALSE, so a test can pair a failed exchange with a
    // good-looking reply.
    BOOL ExchangeCloudLogin(CString strAccount, CString strPassword, CString& strReply) override
    {
        askedAccount = strAccount;
        askedPassword = strPassword;
        // Counted after both texts are stored and before the wait, so a test that sees 1 may read
        // them and knows the worker has entered the exchange.
        ++exchanges;
        {
            std::unique_lock<std::mutex> lock(m_mx);
            // Returns at once when nothing is held back. The time limit lets a test that never
            // releases fail instead of hanging.
            m_cv.wait_for(lock, std::chrono::seconds(30), [this] { return !holdBack; });
        }
        strReply = reply;
        returned = true;
        return answers;
    }

  private:
    std::mutex m_mx;
    std::condition_variable m_cv;
};

// The expected machine id, in the lower-case form the window keeps and the store receives.
CString LowerMachineId()
{
    CString id = CUtils::GetMachineId();
    id.MakeLower();
    return id;
}

// TokenFromLoginReply is static, so the table needs neither window nor service. A token counts
// only with rst 1 and an errcode that is present and 0, each as a number or as text. The rows
// refused for rst or errcode still carry "tok", so their empty result comes from the check and not
// from a missing token.
TEST(StartupSequence, LoginReplyTokenOnlyWhenTheEngineAccepts)
{
    struct Case {
        const char* what;
        CString reply;
        CString token;
    };
    const std::vector<Case> cases = {
        {"accepted", uR"({"rst":1,"errcode":0,"mvtoken":"tok-1"})", u"tok-1"},
        {"accepted, values as text", uR"({"rst":"1","errcode":"0","mvtoken":"tok-2"})", u"tok-2"},
        {"refused by rst", uR"({"rst":0,"errcode":0,"mvtoken":"tok"})", u""},
        {"refused by errcode", uR"({"rst":1,"errcode":17,"mvtoken":"tok"})", u""},
        {"no errcode", uR"({"rst":1,"mvtoken":"tok"})", u""},
        {"accepted without a token", uR"({"rst":1,"errcode":0})", u""},
        {"not JSON", u"<html>502</html>", u""},
        {"empty", u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMVMainDlg::TokenFromLoginReply(c.reply), c.token) << c.what;
}

TEST(StartupSequence, AcceptedAccountLeavesItsTokenInTheWindowAndTheStore)
{
    ClientHarness harness;
    // The quotes, the backslash and the non-ASCII letters must come through the JSON request, the
    // store and the password's protection unchanged; the asked account and password are compared
    // with them below.
    SaveCloudAccount(harness, u"店主\"号\\1", u"pw\"密");
    // Declared after the harness so that it is destroyed first: its destructor joins a worker that
    // may still be using the store.
    EngineMainDlg main(harness);
    main.reply = uR"({"rst":1,"errcode":0,"mvtoken":"tok-abc"})";
    main.inside = [&](TestMainDlg& m) {
        // The machine id is the sign that the worker's results have reached the window, since it
        // arrives with or without a login. The token is checked right after it without a further
        // wait, so it must be set no later than the id.
        ASSERT_TRUE(WaitFor([&] { return !m.m_strMachineId.IsEmpty(); }));
        EXPECT_EQ(m.m_strCloudToken, CString(u"tok-abc"));
        EXPECT_EQ(m.m_strCloudAccount, CString(u"店主\"号\\1"));
    };
    EXPECT_EQ(main.DoModal(), IDOK);
    EXPECT_EQ(main.exchanges.load(), 1);
    EXPECT_EQ(main.askedAccount, CString(u"店主\"号\\1"));
    EXPECT_EQ(main.askedPassword, CString(u"pw\"密"));
    EXPECT_EQ(main.m_strMachineId, LowerMachineId());
    EXPECT_EQ(main.m_strClientNumber, main.m_strMachineId);
    EXPECT_EQ(ReadKv(harness, "sys.user.token"), CString(u"tok-abc"));
    EXPECT_EQ(ReportedDevice(harness), Utf8(LowerMachineId()));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// In the second case the reply alone would be accepted, with rst 1, errcode 0 and a token, so the
// FALSE from the exchange has to be what rejects it.
TEST(StartupSequence, RefusedOrUnansweredLoginKeepsTheAccountWithoutAToken)
{
    struct Case {
        const char* what;
        BOOL answers;
        CString reply;
    };
    const std::vector<Case> cases = {
        {"refused", TRUE, uR"({"rst":0,"errcode":3,"mvtoken":"never"})"},
        {"exchange failed", FALSE, uR"({"rst":1,"errcode":0,"mvtoken":"never"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientHarness harness;
        SaveCloudAccount(harness, u"shop-a", u"secret");
        EngineMainDlg main(harness);
        main.reply = c.reply;
        main.answers = c.answers;
        main.inside = [&](TestMainDlg& m) { ASSERT_TRUE(WaitFor([&] { return !m.m_strMachineId.IsEmpty(); })); };
        EXPECT_EQ(main.DoModal(), IDOK);
        EXPECT_EQ(main.exchanges.load(), 1);
        EXPECT_EQ(main.m_strCloudAccount, CString(u"shop-a"));
        EXPECT_TRUE(main.m_strCloudToken.IsEmpty());
        EXPECT_TRUE(ReadKv(harness, "sys.user.token").IsEmpty());
        // The device code is reported only along with an accepted login, although the window
        // itself takes the machine id as its client number either way.
        EXPECT_EQ(ReportedDevice(harness), "");
        EXPECT_EQ(main.m_strClientNumber, LowerMachineId());
    }
}

TEST(StartupSequence, NoSavedAccountAsksNoEngineButTakesTheMachineId)
{
    ClientHarness harness;
    EngineMainDlg main(harness);
    // An acceptable reply, so a token would show up if the engine were asked in spite of the
    // missing account.
    main.reply = uR"({"rst":1,"errcode":0,"mvtoken":"never"})";
    main.inside = [&](TestMainDlg& m) { ASSERT_TRUE(WaitFor([&] { return !m.m_strMachineId.IsEmpty(); })); };
    EXPECT_EQ(main.DoModal(), IDOK);
    EXPECT_EQ(main.exchanges.load(), 0);
    EXPECT_TRUE(main.m_strCloudAccount.IsEmpty());
    EXPECT_TRUE(main.m_strCloudToken.IsEmpty());
    EXPECT_EQ(main.m_strClientNumber, LowerMachineId());
}

TEST(StartupSequence, WindowComesWhileTheEngineHasNotAnswered)
{
    ClientHarness harness;
    SaveCloudAccount(harness, u"shop-slow", u"secret");
    EngineMainDlg main(harness);
    main.holdBack = true;
    main.reply = uR"({"rst":1,"errcode":0,"mvtoken":"late"})";
    main.inside = [&](TestMainDlg& m) {
        // A count of 1 means the worker is inside the held exchange, so the checks that follow run
        // while the login is truly pending.
        ASSERT_TRUE(WaitFor([&] { return main.exchanges.load() == 1; }));
        // The window is up and working while the engine still holds the request.
        EXPECT_TRUE(m.IsWindowVisible());
        EXPECT_FALSE(main.returned.load());
        EXPECT_TRUE(m.m_strCloudToken.IsEmpty());
        // From here the token can arrive while the modal loop is still running, which is why it is
        // waited for rather than read at once.
        main.Release();
        ASSERT_TRUE(WaitFor([&] { return !m.m_strCloudToken.IsEmpty(); }));
        EXPECT_EQ(m.m_strCloudToken, CString(u"late"));
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

TEST(StartupSequence, ClosingBeforeTheEngineAnswersWaitsForTheWorker)
{
    ClientHarness harness;
    SaveCloudAccount(harness, u"shop-slow", u"secret");
    // Held by pointer so the test can choose the moment of destruction: after DoModal and before
    // the store is read, with the harness still alive.
    auto main = std::make_unique<EngineMainDlg>(harness);
    main->holdBack = true;
    main->reply = uR"({"rst":1,"errcode":0,"mvtoken":"late"})";
    EngineMainDlg* pMain = main.get();
    main->inside = [&](TestMainDlg&) { ASSERT_TRUE(WaitFor([&] { return pMain->exchanges.load() == 1; })); };
    EXPECT_EQ(main->DoModal(), IDOK);
    // The window is gone and its message lost; the worker still finishes before the object goes.
    main.reset();
    // The destructor released and joined the worker, so its write is done by now. Finding "late"
    // shows that the worker stores the token without needing the window.
    EXPECT_EQ(ReadKv(harness, "sys.user.token"), CString(u"late"));
}

TEST(StartupSequence, MakesTheReportFolderArmsItsTimersAndHoldsTheFiveHotKeys)
{
    ClientHarness harness;
    TestMainDlg main(harness);
    main.inside = [&](TestMainDlg& m) {
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(harness.NativeWorkPath()) / "BugReport"));
        EXPECT_EQ(m.m_bHotKeysActive, 1);
        struct Key {
            UINT modifiers;
            UINT key;
        };
        // A different window tries to register the same combinations, because a hot key already
        // held is refused to a second window.
        const HWND other = m.m_pHomePanel->GetSafeHwnd();
        for (const Key& key : std::vector<Key>{{MOD_CONTROL, VK_DOWN},
                                               {MOD_CONTROL, VK_UP},
                                               {MOD_CONTROL, VK_RIGHT},
                                               {MOD_ALT, VK_DELETE},
                                               {MOD_ALT, VK_DECIMAL}}) {
            ::SetLastError(0);
            // A refusal with this error shows that the combination is taken, but not by whom; the
            // unregistering below settles that.
            EXPECT_FALSE(::RegisterHotKey(other, 4000, key.modifiers, key.key)) << key.key;
            EXPECT_EQ(::GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED) << key.key;
        }
        // Unregistering succeeds only for an id this window registered itself, which ties the five
        // ids to it. It also gives the keys up, so it has to follow the refusal checks.
        for (int id : {1792, 1793, 1810, 1811, 1812})
            EXPECT_TRUE(::UnregisterHotKey(m.m_hWnd, id)) << id;

        // KillTimer answers nonzero only for a timer that exists, so stopping each one doubles as
        // the proof that it was armed. Timer 3 must not be running at this point.
        for (UINT_PTR id : {2, 7, 10, 25, 26, 11})
            EXPECT_TRUE(::KillTimer(m.m_hWnd, id)) << id;
        EXPECT_FALSE(::KillTimer(m.m_hWnd, 3));
        EXPECT_EQ(m.m_strPhoneSyncSource, CString(u"local"));
        EXPECT_EQ(m.m_strSkinFolder, m.m_wts.GetWorkPath(0));
    };
    EXPECT_EQ(main.DoModal(), IDOK);
}

// The popup notices open now, closed once read.
std::vector<CString> TakeNotices(CMVMainDlg& main)
{
    // Each pass reads entry 0 again, so the loop ends only because destroying a notice takes it
    // out of the array. Title and record are read first, while the window still exists, and joined
    // as "title|record".
    std::vector<CString> shown;
    while (main.m_arrPopupNotices.GetSize() > 0) {
        auto* pNotice = static_cast<CPopupMsgBoxDlg*>(main.m_arrPopupNotices.GetAt(0));
        CString title;
        pNotice->GetWindowText(title);
        shown.push_back(title + u"|" + pNotice->CurrentRecord());
        pNotice->DestroyWindow();
    }
    return shown;
}

// The values are name, pinyin, maximum, minimum and current stock. In the first case 低 has 1
// against a minimum of 3, 高 has 9 against a maximum of 5, and 好 has 3 within 1 to 5, so the notice
// counts 2. The last case keeps 低 out of bounds, so only the option can explain the silence.
TEST(StartupSequence, StockWarningNoticeOnlyWithTheOptionAndAProductOutOfBounds)
{
    struct Case {
        const char* what;
        CString option;
        const char* products;
        std::vector<CString> notices;
    };
    const std::vector<Case> cases = {
        {"two out of bounds",
         u"1",
         "('低','a',0,3,1),('高','b',5,0,9),('好','c',5,1,3)",
         {u"库存预警提醒|您的库存有2种类型的产品超限，请注意处理!"}},
        {"all inside", u"1", "('好','c',5,1,3)", {}},
        {"option off", u"0", "('低','a',0,3,1)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientHarness harness;
        // Option and products must be in the store before DoModal, since the stock check belongs
        // to the window's start.
        WriteKv(harness, "cfg.IsStockWarning", c.option);
        ExecSql(harness,
                std::string("insert into products(name,pinyin,max_stock,min_stock,cur_stock) values") + c.products);
        TestMainDlg main(harness);
        std::vector<CString> notices;
        main.inside = [&](TestMainDlg& m) { notices = TakeNotices(m); };
        EXPECT_EQ(main.DoModal(), IDOK);
        // Comparing the whole list also catches a notice that is shown twice.
        EXPECT_EQ(notices, c.notices);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    }
}

} // namespace
} // namespace oxa::test

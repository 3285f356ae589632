// The migration wizard: the order of its dialogs for unbound and bound shops,
// their modes and server ids, where a cancel ends it, the cloud requests it
// sends and what it leaves when it ends early. The dialogs are replaced by
// scripted answers; the transfer's synchronisation start is refused.
#include "MigrationRig.h"

#include "EngineStandIn.h"

#include "host/MainHost.h"
#include "maintenance/DlgBindTlx.h"
#include "maintenance/DlgManageShop.h"
#include "maintenance/DlgVerify.h"

#include <json/reader.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using namespace migrationrig;

// The dialogs' answers and what each was shown with.
struct Dialogs {
    // With IDOK everywhere the wizard runs to the transfer; a test sets one of them to IDCANCEL to
    // end it at that dialog.
    INT_PTR tips = IDOK;
    INT_PTR verify = IDOK;
    INT_PTR bind = IDOK;
    std::vector<std::string> steps;

    // The seams keep a pointer to this object, so it must live as long as the page may still open
    // a dialog.
    void Install(CDlgDataMove& page)
    {
        page.m_seams.runTips = [this](CDlgTips&) {
            steps.push_back("tips");
            return tips;
        };
        page.m_seams.runVerify = [this](CDlgVerify& dialog) {
            // Records mode and server id as the dialog received them. For an unbound shop the id
            // is empty, so the expected step is "verify 0 " with its space at the end.
            steps.push_back("verify " + std::to_string(dialog.m_nMode) + " " + U8(dialog.m_strServerId));
            return verify;
        };
        page.m_seams.runManageShop = [this](CDlgManageShop& dialog) {
            steps.push_back("shops " + U8(dialog.m_strServerId));
            // The shop list is always cancelled, and the bound case still expects the binding
            // after it: this answer does not end the wizard.
            return static_cast<INT_PTR>(IDCANCEL);
        };
        page.m_seams.runBind = [this](CDlgBindTlx& dialog) {
            steps.push_back("bind " + U8(dialog.m_strServerId));
            // Filled in as the binding would do it; the request test looks for this token in the
            // migration request.
            dialog.m_strToken = u"tok-1";
            return bind;
        };
    }
};

// Turns the engine's requests into their "sub" numbers in the order of arrival, so that one list
// compares both which were sent and in what order.
std::vector<int> EngineSubs(const EngineStandIn& engine)
{
    std::vector<int> subs;
    for (const auto& request : engine.Requests()) {
        if (request.path != "/engine") {
            subs.push_back(-1);  // the migration request
            continue;
        }
        Json::Value body;
        Json::Reader().parse(request.body, body);
        subs.push_back(body["head"]["sub"].asInt());
    }
    return subs;
}

// Members are built in the order they are declared: the harness and the engine must exist before
// the page, and the page before the constructor's body installs the dialogs and the script on it.
class WizardRig {
public:
    WizardRig()
    {
        SetOnlineService(u"CloudEngineAddress", W(m_engine.Base()));
        SetOnlineService(u"MigrationSignatureKey", u"key");
        g_pMainDlg->m_strShopGuid = u"local-guid";
        m_dialogs.Install(m_rig.Page());
        // A refused start ends the transfer without a poll, and its box is the sign by which Run
        // counts that a transfer was begun.
        m_script.startOk = false;
        m_script.start = Failed(-1);
        m_script.Install(m_rig.Page());
    }
    // Must be called before Run. The id goes into the reply even when ok is false, so the failure
    // is told by the return value.
    void NetId(const char* netId, bool ok = true)
    {
        m_rig.Page().m_seams.readNetId = [netId, ok](Json::Value& reply) {
            reply["netid"] = netId;
            return ok ? TRUE : FALSE;
        };
    }
    void Run()
    {
        m_rig.Page().StartMigration();
        // The dialogs have been answered by the time StartMigration returns, and only the worker
        // is waited for. If the wizard ended early there is no worker and the wait is over at
        // once. A failed assertion here leaves Run, not the test that called it.
        ASSERT_TRUE(WaitFor([this] { return !m_rig.Page().IsTransferRunning(); }, 60000));
        // The transfer's refused start says so; every other box is the wizard's.
        for (const ShownBox& box : ClientHarness::TakeBoxes()) {
            if (U8(box.text) == "网络不稳定，请重新迁移!")
                ++m_transfers;
            else
                m_boxes.push_back(U8(box.text));
        }
    }

    ClientHarness m_harness;
    EngineStandIn m_engine;
    PageRig m_rig;
    Dialogs m_dialogs;
    Script m_script;
    int m_transfers = 0;
    std::vector<std::string> m_boxes;
};

// Besides the local shop, other-1 has status 1, which is enough for the cloud check and the shop
// list. In kShopsAllClosed the only other shop has status 2, and both fall away.
const char* kShops = R"({"rst":1,"errcode":0,"migrate_date":"","shop_data":[
    {"guid":"local-guid","status":1},{"guid":"other-1","status":1},{"guid":"other-2","status":2}]})";
const char* kShopsAllClosed = R"({"rst":1,"errcode":0,"migrate_date":"","shop_data":[
    {"guid":"local-guid","status":1},{"guid":"other-2","status":2}]})";
const char* kMigratedBefore = R"({"rst":1,"errcode":0,"migrate_date":"2026-05-01","shop_data":[]})";
const char* kDateRefused = R"({"rst":0,"errcode":7,"msg":"店铺不存在"})";

TEST(Migration, WizardStepsForUnboundAndBoundShops)
{
    struct Case {
        const char* name;
        const char* netId;
        const char* engineAnswer;  // nullptr: no engine address
        INT_PTR tips, verify, bind;
        std::vector<std::string> steps;
        int transfers;
        std::vector<std::string> boxes;
    };
    // The same answer serves each request of a run, whichever it is. An unbound shop goes its
    // short way although the answer lists more shops. A migrate_date that is not empty skips the
    // dialogs but not the transfer. With no engine address the network message comes twice, and
    // the wizard still goes on through its dialogs.
    const Case cases[] = {
        {"unbound, all through", "", kShops, IDOK, IDOK, IDOK, {"tips", "verify 0 ", "bind "}, 1, {}},
        {"unbound, the prompt cancelled", "", kShops, IDCANCEL, IDOK, IDOK, {"tips"}, 0, {}},
        {"unbound, the check cancelled", "", kShops, IDOK, IDCANCEL, IDOK, {"tips", "verify 0 "}, 0, {}},
        {"unbound, the binding cancelled", "", kShops, IDOK, IDOK, IDCANCEL, {"tips", "verify 0 ", "bind "}, 0, {}},
        {"bound, more shops: the cloud check and the shop list", "n-7", kShops, IDOK, IDOK, IDOK,
         {"tips", "verify 1 n-7", "shops n-7", "bind n-7"}, 1, {}},
        {"bound, only closed shops besides this one", "n-7", kShopsAllClosed, IDOK, IDOK, IDOK,
         {"tips", "verify 0 n-7", "bind n-7"}, 1, {}},
        {"bound, migrated before: straight to the transfer", "n-7", kMigratedBefore, IDOK, IDOK, IDOK, {}, 1, {}},
        {"bound, the date refused: its message, then the whole road", "n-7", kDateRefused, IDOK, IDOK, IDOK,
         {"tips", "verify 0 n-7", "bind n-7"}, 1, {"店铺不存在"}},
        {"bound, the engine unreachable", "n-7", nullptr, IDOK, IDOK, IDOK, {"tips", "verify 0 n-7", "bind n-7"}, 1,
         {"网络异常，请确认网络情况是否正常！", "网络异常，请确认网络情况是否正常！"}},
        {"bound, the prompt cancelled", "n-7", kShops, IDCANCEL, IDOK, IDOK, {"tips"}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WizardRig wizard;
        ASSERT_TRUE(wizard.m_rig.Ok());
        if (c.engineAnswer != nullptr)
            wizard.m_engine.Answer(c.engineAnswer);
        else
            SetOnlineService(u"CloudEngineAddress", u"");
        wizard.m_dialogs.tips = c.tips;
        wizard.m_dialogs.verify = c.verify;
        wizard.m_dialogs.bind = c.bind;
        wizard.NetId(c.netId);
        wizard.Run();
        EXPECT_EQ(wizard.m_dialogs.steps, c.steps);
        EXPECT_EQ(wizard.m_transfers, c.transfers);
        EXPECT_EQ(wizard.m_boxes, c.boxes);
        // Marked moved, and backing up at every exit, only once a transfer starts.
        EXPECT_EQ(g_pMainDlg->m_bForceBackup.load(), c.transfers > 0 ? 1 : 0);
        // Each transfer here is refused at its start, and the statement is expected all the same:
        // the shop is marked before the synchronisation answers, and the refusal does not take it
        // back.
        EXPECT_EQ(wizard.m_script.sqls.size(), c.transfers > 0 ? 1u : 0u);
    }
}

TEST(Migration, WizardSendsItsRequestsInOrderWithTheNetIdAndTheToken)
{
    WizardRig wizard;
    ASSERT_TRUE(wizard.m_rig.Ok());
    wizard.m_engine.Answer(kShops);
    g_pMainDlg->m_strCloudAccount = u"owner";
    wizard.NetId("n-7");
    wizard.Run();
    g_pMainDlg->m_strCloudAccount.Empty();
    // Three engine calls and then the migration request, shown as -1.
    EXPECT_EQ(EngineSubs(wizard.m_engine), (std::vector<int>{90, 11, 88, -1}));
    const auto requests = wizard.m_engine.Requests();
    // Stops the test if a request is missing, as the four are read by index below.
    ASSERT_EQ(requests.size(), 4u);
    Json::Value body;
    Json::Reader().parse(requests[0].body, body);
    EXPECT_EQ(body["body"]["mvusr"].asString(), "owner");
    Json::Reader().parse(requests[1].body, body);
    EXPECT_EQ(body["head"]["ver"].asInt(), 3);
    EXPECT_EQ(body["body"]["server_id"].asString(), "n-7");
    Json::Reader().parse(requests[2].body, body);
    EXPECT_EQ(body["body"]["server_id"].asString(), "n-7");
    EXPECT_EQ(body["body"]["shop_guid"].asString(), "local-guid");
    // The value the scripted binding put into its dialog, so the wizard has carried it from there
    // to the request.
    EXPECT_EQ(requests[3].params.find("token")->second, "tok-1");
    EXPECT_EQ(wizard.m_rig.Page().m_nShopCount, 2);
}

TEST(Migration, WizardStopsBeforeAnyDialogWhenTheNetIdCannotBeRead)
{
    WizardRig wizard;
    ASSERT_TRUE(wizard.m_rig.Ok());
    wizard.m_engine.Answer(kShops);
    wizard.NetId("", false);
    wizard.Run();
    EXPECT_TRUE(wizard.m_dialogs.steps.empty());
    // A single box and no transfer: a net id that cannot be read ends the wizard, whereas an empty
    // one that was read means an unbound shop.
    EXPECT_EQ(wizard.m_boxes, (std::vector<std::string>{"网络异常，请确认网络情况是否正常！"}));
    EXPECT_EQ(g_pMainDlg->m_bForceBackup.load(), 0);
    // The first request goes out before the net id is read; nothing follows it.
    EXPECT_EQ(EngineSubs(wizard.m_engine), (std::vector<int>{90}));
}

TEST(Migration, WizardStartButtonFollowsTheAgreement)
{
    ClientHarness harness;
    PageRig rig;
    ASSERT_TRUE(rig.Ok());
    const HWND page = rig.Page().GetSafeHwnd();
    const HWND start = ::GetDlgItem(page, CDlgDataMove::IDC_START);
    // The start button is disabled until the agreement is given.
    EXPECT_FALSE(::IsWindowEnabled(start));
    // Only the command message is sent, not a click on the control, so the change from one round
    // to the next has to come from the page's own handler.
    const bool expected[] = {true, false, true};
    for (bool enabled : expected) {
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(CDlgDataMove::IDC_AGREE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page, CDlgDataMove::IDC_AGREE)));
        EXPECT_EQ(::IsWindowEnabled(start) != FALSE, enabled);
    }
    CString notice;
    rig.Page().m_stcNotice.GetWindowText(notice);
    EXPECT_EQ(U8(notice), U8(migration::kPageNotice));
}

} // namespace
} // namespace oxa::test

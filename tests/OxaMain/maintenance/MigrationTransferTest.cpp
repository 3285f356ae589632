// The migration's transfer: the progress window's positions and texts from
// scripted replies of the synchronisation, failed starts and polls, what a
// finished transfer leaves for the exit, the migration request and the notice.
#include "MigrationRig.h"

#include "EngineStandIn.h"

#include "host/MainHost.h"
#include "maintenance/DlgExVip.h"
#include "maintenance/DlgProcess.h"
#include "maintenance/MigrationRules.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using namespace migrationrig;

// The texts in the order the progress window showed them, as UTF-8 so that a failed comparison
// prints readably.
std::vector<std::string> Statuses(CDlgDataMove& page)
{
    std::vector<std::string> texts;
    for (const CString& text : page.m_dlgProcess.StatusHistory())
        texts.push_back(U8(text));
    return texts;
}

// The count-down text for n pictures, counting the one about to be uploaded.
std::string Left(int n)
{
    return std::to_string(n) + "张图片在同步前要上传，请稍候 ...";
}

const std::string kUploading = "正在进行货品图片上传，请稍候 ...";
const std::string kTransferring = "数据迁移中，请稍候 ...";

TEST(Migration, TransferProgressZeroFiftyHundredPutsTheBarAtTwentySixtyHundredAndClosesForTheExit)
{
    ClientHarness harness;
    PageRig rig;
    ASSERT_TRUE(rig.Ok());
    Script script;
    script.start = Started("t1");
    script.polls = {{true, Progress(0)}, {true, Progress(50)}, {true, Progress(100)}};
    script.Install(rig.Page());
    ::WritePrivateProfileStringW(u"SYSCONFIG", u"IsBackupDB", u"0", g_strWorkPath + u"\\UserCfg\\SysSetting.ini");

    ASSERT_TRUE(rig.Transfer());
    // The transfer's own progress fills the stretch from 20 to 100: position = 20 + progress * 80
    // / 100, so 0 gives 20, 50 gives 60 and 100 gives 100. The part below 20 belongs to the
    // pictures.
    EXPECT_EQ(rig.Page().m_dlgProcess.Positions(), (std::vector<int>{20, 60, 100}));
    EXPECT_EQ(Statuses(rig.Page()), (std::vector<std::string>{kUploading, kTransferring}))
        << "no picture: straight to the transfer's text";
    // One poll for each scripted reply: polling ends with the reply that says 100.
    EXPECT_EQ(script.asked.load(), 3);
    EXPECT_EQ(script.shown.load(), 1);
    EXPECT_EQ(script.closes.load(), 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // The switch was set to "0" before the transfer and must now be present but empty, so that the
    // exit makes its backup. A "0" left standing would make it skip the backup and keep the store.
    EXPECT_EQ(SysConfig(u"IsBackupDB"), CString(u""));
    EXPECT_EQ(SysConfig(u"IsNeedDeleteDB"), CString(u"1"));
    EXPECT_EQ(g_pMainDlg->m_bCloudSync.load(), 0) << "the running flag is given back";
    // Unlike the running flag this one stays set, as the exit still needs it to back up beside the
    // day's file.
    EXPECT_EQ(g_pMainDlg->m_bForceBackup.load(), 1);
    // The whole list is compared, so the statement must run once and be the only one.
    EXPECT_EQ(script.sqls, (std::vector<std::string>{"update sysinfo set  ptype = 0  where id = 1;"}));
}

TEST(Migration, TransferPicturesMoveTheBarUpToTwentyAndCountDown)
{
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        std::vector<std::string> uploads;
        std::vector<int> positions;  // before the transfer's own
        std::vector<std::string> statuses;
    };
    // After picture i of n the bar stands at 20 * i / n in whole numbers: with four pictures 5,
    // 10, 15, 20, with three 20 * 1 / 3 = 6 for the first. A row without a path still counts in n
    // and uses up its place, so the second case goes from 6 straight to 20 and from "3 left" to "1
    // left".
    const Case cases[] = {
        {"four pictures",
         {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"},
         {"1:/p/a.jpg", "2:/p/b.jpg", "3:/p/c.jpg", "4:/p/d.jpg"},
         {5, 10, 15, 20},
         {kUploading, Left(4), Left(3), Left(2), Left(1), kTransferring}},
        {"a row without a path is passed over",
         {"/p/a.jpg", "", "/p/c.jpg"},
         {"1:/p/a.jpg", "3:/p/c.jpg"},
         {6, 20},
         {kUploading, Left(3), Left(1), kTransferring}},
        {"one picture", {"/p/a.jpg"}, {"1:/p/a.jpg"}, {20}, {kUploading, Left(1), kTransferring}},
    };
    ClientHarness harness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A page for each case, as the positions and texts are read from its progress window as a
        // full history.
        PageRig rig;
        ASSERT_TRUE(rig.Ok());
        Script script;
        script.pictures = c.paths;
        script.start = Started("t2");
        script.polls = {{true, Progress(100)}};
        script.Install(rig.Page());
        ASSERT_TRUE(rig.Transfer());
        EXPECT_EQ(script.uploads, c.uploads);
        // The single poll answers 100, so the transfer itself adds just one position after those
        // of the pictures.
        std::vector<int> expected = c.positions;
        expected.push_back(100);
        EXPECT_EQ(rig.Page().m_dlgProcess.Positions(), expected);
        EXPECT_EQ(Statuses(rig.Page()), c.statuses);
    }
}

TEST(Migration, TransferWhosePictureSelectionFailsUploadsNothingAndGoesOn)
{
    ClientHarness harness;
    PageRig rig;
    ASSERT_TRUE(rig.Ok());
    Script script;
    script.pictures = {"/p/a.jpg"};
    // The selection seam still delivers the row for a.jpg but returns FALSE, so an empty upload
    // list shows that the rows of a failed selection are not used.
    script.picturesOk = false;
    script.start = Started("t3");
    script.polls = {{true, Progress(100)}};
    script.Install(rig.Page());
    ASSERT_TRUE(rig.Transfer());
    EXPECT_TRUE(script.uploads.empty());
    // Neither a count-down nor the transfer's text appears on this path, yet the synchronisation
    // runs through and asks for the program to close.
    EXPECT_EQ(Statuses(rig.Page()), (std::vector<std::string>{kUploading}));
    EXPECT_EQ(script.closes.load(), 1);
}

// A failed start or poll: the box, the bar at 20, the window closed, the flag
// given back, nothing left for the exit.
TEST(Migration, TransferFailedStartsAndPollsEndWithTheirBoxAndLeaveTheExitAsItWas)
{
    // The scripted start and polls, and what must come of them. The field polled is the exact
    // number of times progress was asked for, 0 when the start already ended the transfer.
    struct Case {
        const char* name;
        bool startOk;
        Json::Value start;
        std::vector<Poll> polls;
        std::string box;  // empty: the transfer finishes
        int polled;
    };
    // The start returns FALSE here but carries a task id and an rst other than 0 or -1, and the
    // transfer goes on to poll.
    Json::Value failedWithTask = Failed(2);
    failedWithTask["task_id"] = "t4";
    // Nineteen failures and one success make twenty polls, one failure short of the limit. The
    // case before it scripts one failed poll that repeats, and is given up at the twentieth.
    std::vector<Poll> nineteenThenDone(19, Poll{false, Failed(0)});
    nineteenThenDone.push_back({true, Progress(100)});
    // What a failed start has in msg is not shown; its box has the fixed text. A poll refused with
    // rst -1 ends the transfer at the first answer and does show its msg, while rst 0 counts as a
    // failure that is tried again.
    const Case cases[] = {
        {"start answered rst -1 without a message", false, Failed(-1), {}, "网络不稳定，请重新迁移!", 0},
        {"start answered rst 0", false, Failed(0), {}, "网络不稳定，请重新迁移!", 0},
        {"start with a message", false, Failed(3, "忙"), {}, "网络不稳定，请重新迁移!", 0},
        {"start refused otherwise, with a task: it goes on", false, failedWithTask, {{true, Progress(100)}}, "", 1},
        {"start without a task id", true, Json::Value(Json::objectValue), {}, "网络不稳定，请重新迁移!", 0},
        {"poll refused with rst -1", true, Started("t5"), {{false, Failed(-1, "云端拒绝")}},
         "无法同步，请联系客服。\r\n出错原因：云端拒绝", 1},
        {"twenty failed polls in a row", true, Started("t6"), {{false, Failed(0)}}, "网络不稳定，请重新迁移!", 20},
        {"nineteen failed polls, then done", true, Started("t7"), nineteenThenDone, "", 20},
    };
    ClientHarness harness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::WritePrivateProfileStringW(u"SYSCONFIG", u"IsNeedDeleteDB", u"0", g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
        PageRig rig;
        ASSERT_TRUE(rig.Ok());
        Script script;
        script.startOk = c.startOk;
        script.start = c.start;
        script.polls = c.polls;
        script.Install(rig.Page());
        ASSERT_TRUE(rig.Transfer());
        EXPECT_EQ(script.asked.load(), c.polled);
        EXPECT_EQ(g_pMainDlg->m_bCloudSync.load(), 0);
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        // No expected box means that the transfer must finish, so these cases check the close
        // request and the delete flag and skip the checks for a failure.
        if (c.box.empty()) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(script.closes.load(), 1);
            EXPECT_EQ(SysConfig(u"IsNeedDeleteDB"), CString(u"1"));
            continue;
        }
        // Must stop the test on a mismatch, because the first box is read right after it.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(U8(boxes[0].caption), "提示");
        EXPECT_EQ(U8(boxes[0].text), c.box);
        EXPECT_EQ(boxes[0].iconKind, 96);
        // Stops the test on an empty list, for which back() would be undefined.
        ASSERT_FALSE(rig.Page().m_dlgProcess.Positions().empty());
        EXPECT_EQ(rig.Page().m_dlgProcess.Positions().back(), 20);
        EXPECT_EQ(script.shown.load(), 0);
        EXPECT_EQ(script.closes.load(), 0);
        // Still the "0" written before this case's transfer, so a failed one leaves the store out
        // of the exit's reach.
        EXPECT_EQ(SysConfig(u"IsNeedDeleteDB"), CString(u"0"));
    }
}

TEST(Migration, TransferWhileACloudSyncRunsStartsNothingAndMarksNothing)
{
    ClientHarness harness;
    PageRig rig;
    ASSERT_TRUE(rig.Ok());
    Script script;
    script.start = Started("t8");
    script.polls = {{true, Progress(100)}};
    script.Install(rig.Page());
    // Stands for a synchronisation already under way. The page has to see the flag before it
    // starts a worker, runs the SQL or touches the backup flag; the rig's destructor sets it back.
    g_pMainDlg->m_bCloudSync = 1;
    rig.Page().StartMigrationThread();
    EXPECT_FALSE(rig.Page().IsTransferRunning());
    EXPECT_EQ(script.started.load(), 0);
    EXPECT_TRUE(script.sqls.empty()) << "the shop is not marked moved";
    EXPECT_EQ(g_pMainDlg->m_bForceBackup.load(), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(Migration, TransferRequestEncodesItsValuesAndAFailedRequestForgetsTheEarlierResult)
{
    ClientHarness harness;
    EngineStandIn engine;
    SetOnlineService(u"CloudEngineAddress", W(engine.Base()));
    SetOnlineService(u"MigrationSignatureKey", u"k&1");
    // Mixed case on purpose: the signature expected below is made from the lower-case form.
    g_pMainDlg->m_strShopGuid = u"ABC-Guid";
    // The space, the "&" and the Chinese characters, like the "=" and "&" of the token, arrive
    // whole only if each value is encoded. An unencoded "&" would split a value and change the
    // count of three parameters.
    g_pMainDlg->m_strCloudAccount = u"店主 a&b";
    PageRig rig;
    ASSERT_TRUE(rig.Ok());
    rig.Page().m_strToken = u"tok=1&x";

    engine.Answer(R"({"code":200,"data":{"transfer_vip":true,"expired_date":"2027-03-01"}})");
    rig.Page().RequestMigration();
    migration::MigrationResult result = rig.Page().Result();
    EXPECT_TRUE(result.bTransferVip);
    EXPECT_EQ(U8(result.strExpiredDate), "2027-03-01");
    auto requests = engine.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/tlxsrv/activity/msb/migration");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[0].params.size(), 3u) << "no value adds a parameter";
    auto param = [&](const char* key) {
        const auto found = requests[0].params.find(key);
        return found == requests[0].params.end() ? std::string("<none>") : found->second;
    };
    EXPECT_EQ(param("token"), "tok=1&x");
    EXPECT_EQ(param("msb_mvuser"), "店主 a&b");
    // Uses the same function as the page, so this shows which guid and key were signed and that
    // the value arrived unchanged; the digest itself is checked in the signature test.
    EXPECT_EQ(param("signature"), U8(migration::ShopSignature(u"abc-guid", u"k&1")));

    struct Case {
        const char* name;
        const char* answer;
        const char16_t* key;
        bool sent;
    };
    for (const Case& c : {Case{"code 500", R"({"code":500})", u"k&1", true},
                          Case{"no key, no signature: nothing is sent", R"({"code":200,"data":{"transfer_vip":true}})",
                               u"", false}}) {
        SCOPED_TRACE(c.name);
        // Needs the good key and the good answer, which the test's first part sets and the end of
        // each round puts back. Without this success an empty result would prove nothing.
        rig.Page().RequestMigration();  // an earlier success to forget
        SetOnlineService(u"MigrationSignatureKey", c.key);
        engine.Answer(c.answer);
        // Counted after the success, so that only the request under test is in the difference.
        const std::size_t before = engine.Requests().size();
        rig.Page().RequestMigration();
        EXPECT_EQ(engine.Requests().size() - before, c.sent ? 1u : 0u);
        result = rig.Page().Result();
        // In the case without a key the waiting answer says transfer_vip true, so false here shows
        // that the old result was cleared and no answer was taken.
        EXPECT_FALSE(result.bTransferVip);
        EXPECT_TRUE(result.strExpiredDate.IsEmpty());
        SetOnlineService(u"MigrationSignatureKey", u"k&1");
        engine.Answer(R"({"code":200,"data":{"transfer_vip":true,"expired_date":"2027-03-01"}})");
    }
    // The rig's destructor resets only its two flags, so the account is cleared by hand.
    g_pMainDlg->m_strCloudAccount.Empty();
}

TEST(Migration, TransferSignatureIsTheLowerCaseDigestOfTheLowerCaseGuidAndTheKey)
{
    // The guid is lower-cased before it is joined with the key, so "A" and "a" must give the same
    // digest. An empty key gives an empty signature, the state in which the request is not sent.
    EXPECT_EQ(U8(migration::ShopSignature(u"A", u"bc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(U8(migration::ShopSignature(u"a", u"bc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(migration::ShopSignature(u"A", u"").IsEmpty());
}

TEST(Migration, TransferNoticeLinesFollowTheResult)
{
    ClientHarness harness;
    SetOnlineService(u"SisterProductDownloadPage", u"https://example.test/get");
    struct Case {
        bool vip;
        const char16_t* date;
        // One entry for each id in kLineIds, with unused lines expected as empty text.
        std::vector<std::string> lines;
    };
    const std::string download = "请打开青禾簿进行店铺管理（下载地址：https://example.test/get）";
    // With VIP the date takes the second line and the download address the third. Without it the
    // address moves up to the second, so that no gap is left in the middle.
    const Case cases[] = {
        {true, u"2027-03-01",
         {"恭喜您已经将门市版数据和VIP剩余时长成功迁移到青禾簿！", "您的青禾簿VIP有效期至：2027-03-01", download, "", "",
          ""}},
        {false, u"", {"恭喜您已经将门市版数据成功迁移到青禾簿！", download, "", "", "", ""}},
    };
    HWND host = ::CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    for (const Case& c : cases) {
        CDlgExVip notice;
        notice.SetResult(c.vip, c.date);
        ASSERT_TRUE(notice.Create(CDlgExVip::IDD, CWnd::FromHandle(host)));
        std::vector<std::string> lines;
        // Reads the texts back from the controls themselves, in the order of the ids.
        for (int id : CDlgExVip::kLineIds) {
            CString text;
            notice.GetDlgItem(id)->GetWindowText(text);
            lines.push_back(U8(text));
        }
        EXPECT_EQ(lines, c.lines);
        notice.DestroyWindow();
    }
    ::DestroyWindow(host);
}

} // namespace
} // namespace oxa::test

// Synchronisation and task progress against the real service, which cannot reach
// the cloud and says so.
#include "ClientHarness.h"
#include "ReportsOpsSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <functional>

namespace oxa::test {
namespace {

// Drives the synchronisation and task calls of CMVGetJsonData against the harness's service and
// checks the return value, the reply and whether a message was shown. Refused cloud calls must
// still fill the reply, so the caller can tell the reason itself. Changes to the shop are read
// back by SQL through RawScalar. The progress tests first add a product, then get a task id from
// StartRecalculation and poll with it, so they depend on that order.
TEST(SyncOps, CloudCommandsAnswerTheRefusalToTheCallerWithoutAMessage)
{
    ClientHarness harness;
    // Each lambda brings a call with its own arguments to one shape, so that all of them pass
    // through the same checks.
    const struct {
        const char* name;
        std::function<BOOL(CMVGetJsonData&, Json::Value&)> run;
    } cases[] = {
        {"bind net id", [](CMVGetJsonData& d, Json::Value& r) { return d.BindNetId(u"net-1", r); }},
        {"cloud shops, no columns", [](CMVGetJsonData& d, Json::Value& r) { return d.QueryCloudShops(u"", r); }},
        {"cloud shops", [](CMVGetJsonData& d, Json::Value& r) { return d.QueryCloudShops(u"guid,name", r); }},
        {"bind cloud shop", [](CMVGetJsonData& d, Json::Value& r) { return d.BindCloudShop(u"shop-guid", r); }},
        {"incremental sync", [](CMVGetJsonData& d, Json::Value& r) { return d.SyncDataIncremental(r); }},
        {"differential sync", [](CMVGetJsonData& d, Json::Value& r) { return d.SyncDataDiff(r); }},
        {"replacing download", [](CMVGetJsonData& d, Json::Value& r) { return d.DownloadReplaceData(r); }},
        {"last sync time", [](CMVGetJsonData& d, Json::Value& r) { return d.ReadLastSyncTime(r); }},
        {"shop binding state", [](CMVGetJsonData& d, Json::Value& r) { return d.ReadShopBindState(r); }},
        {"sync state", [](CMVGetJsonData& d, Json::Value& r) { return d.ReadSyncState(r); }},
        {"bind account",
         [](CMVGetJsonData& d, Json::Value& r) {
             return d.BindAccountToNetId(u"shop@example.com", u"店主", u"secret", u"13800000000", r);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMVGetJsonData data;
        // New for each case, so members left by an earlier refusal cannot satisfy the checks of
        // the next.
        Json::Value reply;
        EXPECT_FALSE(c.run(data, reply));
        EXPECT_EQ(JsonInt(JsonMember(reply, "$flag")), 1);
        // The refusal arrives as an answer: the call returns FALSE, yet rst and msg are filled in
        // for the caller.
        EXPECT_EQ(JsonInt(JsonMember(reply, "rst")), -1);
        EXPECT_EQ(JsonText(JsonMember(reply, "msg")), CString(u"云同步服务不可用：本机无法连接云端"));
    }
    // Asked once after all the cases, so a failure here does not tell which of them showed the
    // message.
    EXPECT_EQ(ShownTexts(), "");
}

TEST(SyncOps, ShopKindAndNetIdAreWrittenAndAnEmptyIdIsLeftAlone)
{
    ClientHarness harness;
    CMVGetJsonData data;
    EXPECT_TRUE(data.UpdateShopNetId(0, u"net-7"));
    EXPECT_EQ(RawScalar(harness, "SELECT netid FROM sysinfo").asString(), "net-7");
    EXPECT_EQ(RawScalar(harness, "SELECT ptype FROM sysinfo").asInt(), 0);

    // The kind goes from 0 to 1 while the id is empty. The changed ptype proves that the call took
    // effect, and netid still being "net-7" shows that only the id was passed over.
    EXPECT_TRUE(data.UpdateShopNetId(1, u""));
    EXPECT_EQ(RawScalar(harness, "SELECT netid FROM sysinfo").asString(), "net-7");
    EXPECT_EQ(RawScalar(harness, "SELECT ptype FROM sysinfo").asInt(), 1);
    EXPECT_EQ(ShownTexts(), "");
}

TEST(SyncOps, AFreshStoreHoldsNoOldStockTables)
{
    ClientHarness harness;
    CMVGetJsonData data;
    EXPECT_FALSE(data.HasOldStockTables());
    EXPECT_EQ(ShownTexts(), "");
}

CString StartRecalculation()
{
    CMVGetJsonData data;
    Json::Value start;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // be used in a function that returns a CString. The callers therefore check that the id is not
    // empty.
    EXPECT_TRUE(data.RecalcAllProducts(start));
    return JsonText(JsonMember(start, "task_id"));
}

TEST(SyncOps, TaskProgressOfARunningAndOfAnUnknownTask)
{
    ClientHarness harness;
    ASSERT_GT(AddProductRaw(harness, "核算的货品", 1, 1, 3), 0);
    const CString taskId = StartRecalculation();
    ASSERT_FALSE(taskId.IsEmpty());

    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.GetSyncTaskProgress(taskId, reply));
    // Only the range is checked, since how far the task has come at this moment depends on timing.
    EXPECT_GE(JsonInt(JsonMember(reply, "prog")), 0);
    EXPECT_LE(JsonInt(JsonMember(reply, "prog")), 100);
    EXPECT_TRUE(data.GetTaskProgress(taskId, reply));
    EXPECT_EQ(ShownTexts(), "");

    // A task the service does not know ends a poll loop: quietly for the
    // synchronisation's form, with the message for the plain one.
    reply = Json::Value();
    EXPECT_FALSE(data.GetSyncTaskProgress(u"no-such-task", reply));
    EXPECT_EQ(JsonText(JsonMember(reply, "msg")), CString(u"任务不存在"));
    // Has to come before the next call, which does show a message.
    EXPECT_EQ(ShownTexts(), "");
    EXPECT_FALSE(data.GetTaskProgress(u"no-such-task", reply));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
}

TEST(SyncOps, ProgressAsThePcNeedsNoOperatorSession)
{
    ClientHarness::Options options;
    // Goes into the options before the harness is built from them.
    options.extraConf = "pc_sid=pc#sid#of#this#test\n";
    ClientHarness harness(options);
    ASSERT_GT(AddProductRaw(harness, "核算的货品", 1, 1, 3), 0);
    // Started while the operator's session still stands, because the lines below take it away.
    const CString taskId = StartRecalculation();
    ASSERT_FALSE(taskId.IsEmpty());

    // The operator's session is gone and no new sign-in can succeed.
    harness.Main().SetSid(u"00000000000000000000000000000000");
    WritePrivateProfileString(u"UserInfo", u"LASTUSER", u"无此操作员", harness.WorkPath() + u"\\UserCfg\\UserInfo.ini");

    CMVGetJsonData data;
    Json::Value reply;
    EXPECT_TRUE(data.GetTaskProgressAsPc(taskId, reply));
    EXPECT_EQ(JsonInt(JsonMember(reply, "rst")), 1);
    EXPECT_GE(JsonInt(JsonMember(reply, "prog")), 0);
    // The same task is refused to the operator's form, so the success above did not come from a
    // session that was still alive.
    EXPECT_FALSE(data.GetSyncTaskProgress(taskId, reply)) << "the operator's form needs the session";
    EXPECT_EQ(ShownTexts(), "");
}

} // namespace
} // namespace oxa::test

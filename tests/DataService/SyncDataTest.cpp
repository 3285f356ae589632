// The data synchronisation carried to a cloud-sync stand-in: the changed rows only, all
// rows, the time of the last one, the two marker tables created once, and a service that
// falls silent or refuses.
#include "CloudSyncStandIn.h"
#include "MsbdHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace msbd::test {
namespace {

constexpr char kNetId[] = "shop@net";

class SyncData : public ::testing::Test {
  protected:
    void SetUp() override
    {
        standIn = std::make_unique<CloudSyncStandIn>("", "");
        ASSERT_TRUE(standIn->Running());
        standIn->AddAccount(kNetId, {});
        MsbdHarness::Options options;
        options.demo = true;
        options.extraConf = standIn->ConfLine();
        svc = std::make_unique<MsbdHarness>(options);
        ASSERT_TRUE(svc->Running());
        ASSERT_FALSE(svc->Login().empty());
        ASSERT_EQ(svc->Call("sync.netid.bind", Obj({{"netid", kNetId}, {"$flag", 1}}))["rst"].asInt(), 1);
        shop = StoreText("SELECT guid FROM sysinfo WHERE id=1");
        ASSERT_FALSE(shop.empty());
    }

    std::string StoreText(const std::string& sql) const
    {
        Database db;
        if (!db.Open(svc->StoreFile()))
            return "open failed";
        return db.QueryText(sql).value_or("");
    }
    std::int64_t StoreCount(const std::string& sql) const
    {
        Database db;
        if (!db.Open(svc->StoreFile()))
            return -1;
        return db.QueryInt(sql).value_or(-1);
    }
    bool HasMarkers() const
    {
        return StoreCount("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN ('y_stocks','y_users')") ==
               2;
    }

    // Follows a task until it ends: its last answer (prog 100, or rst -1 with the reason).
    Json::Value Follow(const std::string& taskId) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        Json::Value r;
        while (std::chrono::steady_clock::now() < deadline) {
            r = svc->Call("task.prog", Obj({{"task_id", taskId}, {"$flag", 1}}));
            if (r["rst"].asInt() != 1 || r["prog"].asInt() == 100)
                return r;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the task did not end";
        return r;
    }
    // Starts a synchronisation and follows it to its end.
    Json::Value Sync(const char* cmd) const
    {
        const Json::Value start = svc->Ok(cmd, Obj({{"ver", 2}, {"$flag", 1}}));
        EXPECT_FALSE(start["task_id"].asString().empty());
        return Follow(start["task_id"].asString());
    }

    // What the service was sent since the given request, by op.
    std::vector<Json::Value> SentSince(std::size_t from, const std::string& op) const
    {
        std::vector<Json::Value> out;
        const std::vector<Json::Value> all = standIn->Received();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i]["op"].asString() == op)
                out.push_back(all[i]);
        return out;
    }
    std::set<std::string> PushedKeys(std::size_t from, const std::string& table, const char* member = "rows") const
    {
        std::set<std::string> keys;
        for (const Json::Value& push : SentSince(from, "data.push")) {
            if (push["tbl"].asString() != table)
                continue;
            for (const Json::Value& item : push[member])
                keys.insert(std::string(member) == "rows" ? item["key"].asString() : item.asString());
        }
        return keys;
    }
    std::size_t PushedRows(std::size_t from) const
    {
        std::size_t rows = 0;
        for (const Json::Value& push : SentSince(from, "data.push"))
            rows += push["rows"].size();
        return rows;
    }

    std::unique_ptr<CloudSyncStandIn> standIn;
    std::unique_ptr<MsbdHarness> svc;
    std::string shop;
};

TEST_F(SyncData, IncrementalSendsOnlyTheRowsChangedSinceTheLastSynchronisation)
{
    const Json::Value first = Sync("sync.data.incr");
    ASSERT_EQ(first["rst"].asInt(), 1) << first["msg"].asString();
    EXPECT_EQ(first["prog"].asInt(), 100);

    // The first one sends every row of the synchronised tables, in batches of bounded size.
    auto cloud = standIn->CloudRows(shop);
    for (const char* table : {"products", "companies", "sales", "saleitems", "stocks", "funds", "users"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(static_cast<std::int64_t>(cloud[table].size()),
                  StoreCount(std::string("SELECT count(*) FROM ") + table));
    }
    EXPECT_GT(SentSince(0, "data.push").size(), 1u);
    for (const Json::Value& push : SentSince(0, "data.push"))
        EXPECT_LE(push["rows"].size(), 500u);
    // A product's row arrives under its sync guid with its columns; no operator's password leaves.
    const std::string guid = StoreText("SELECT sync_g FROM products ORDER BY id LIMIT 1");
    ASSERT_EQ(cloud["products"].count(guid), 1u);
    EXPECT_EQ(cloud["products"][guid]["name"].asString(),
              StoreText("SELECT name FROM products ORDER BY id LIMIT 1"));
    for (const auto& [key, row] : cloud["users"])
        EXPECT_FALSE(row.isMember("pwd")) << key;
    EXPECT_TRUE(cloud["pictures"].empty());
    // The shop goes to the cloud under its own name: other terminals can find it to bind.
    const Json::Value shops = svc->Ok("sync.shop.q", Obj({{"flds", "guid,name"}}))["rows"];
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0][0].asString(), shop);
    EXPECT_EQ(shops[0][1].asString(), StoreText("SELECT name FROM sysinfo WHERE id=1"));
    EXPECT_FALSE(shops[0][1].asString().empty());
    EXPECT_EQ(svc->Ok("sync.state.bind.shop")["state"].asInt(), 1);

    // One product changed, one added, one partner removed: only those travel.
    const std::size_t mark = standIn->Received().size();
    const std::string changed = StoreText("SELECT sync_g FROM products ORDER BY id DESC LIMIT 1");
    ASSERT_TRUE(svc->StoreRun("UPDATE products SET sale_prc = sale_prc + 1 WHERE sync_g = ?", changed));
    ASSERT_TRUE(svc->StoreRun("INSERT INTO products(name, sync_g) VALUES('新到的茶', 'NEW-GUID')"));
    const std::string removed = StoreText("SELECT sync_g FROM companies ORDER BY id DESC LIMIT 1");
    ASSERT_TRUE(svc->StoreRun("DELETE FROM companies WHERE sync_g = ?", removed));
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    EXPECT_EQ(PushedKeys(mark, "products"), (std::set<std::string>{changed, "NEW-GUID"}));
    EXPECT_EQ(PushedKeys(mark, "companies", "deleted"), (std::set<std::string>{removed}));
    EXPECT_EQ(PushedRows(mark), 2u);
    cloud = standIn->CloudRows(shop);
    EXPECT_EQ(cloud["companies"].count(removed), 0u);
    EXPECT_EQ(cloud["products"]["NEW-GUID"]["name"].asString(), "新到的茶");
    EXPECT_EQ(static_cast<std::int64_t>(cloud["products"].size()), StoreCount("SELECT count(*) FROM products"));

    // Nothing changed: the synchronisation begins and ends without a row.
    const std::size_t quiet = standIn->Received().size();
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    EXPECT_EQ(PushedRows(quiet), 0u);
    EXPECT_EQ(SentSince(quiet, "data.done").size(), 1u);
    EXPECT_EQ(standIn->CompletedSyncs(shop), 3);
}

TEST_F(SyncData, RowsWithoutAGuidOfTheirOwnAreToldApartByTheirRow)
{
    // Two rows under one guid, and one without: each still reaches the cloud once.
    ASSERT_TRUE(svc->StoreRun("INSERT INTO grps(name, sync_g) VALUES('甲', 'TWIN'), ('乙', 'TWIN'), ('丙', '')"));
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    const auto groups = standIn->CloudRows(shop)["grps"];
    EXPECT_EQ(static_cast<std::int64_t>(groups.size()), StoreCount("SELECT count(*) FROM grps"));
    EXPECT_EQ(groups.at("TWIN")["name"].asString(), "甲");
    // A second pass meets them the same way and sends none again.
    const std::size_t mark = standIn->Received().size();
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    EXPECT_EQ(PushedRows(mark), 0u);
}

TEST_F(SyncData, RestoredStoreIsComparedWithWhatTheCloudWasSent)
{
    // A backup taken before the first synchronisation, restored after the second: the
    // cloud gets the store back as restored, the later product removed and the change undone.
    const std::string backup = svc->Home() + "/before-sync.bak";
    std::filesystem::copy_file(svc->Ok("data.backup", Obj({{"$flag", 1}}))["bakf"].asString(), backup);
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    const std::string changed = StoreText("SELECT sync_g FROM products ORDER BY id LIMIT 1");
    const std::string name = StoreText("SELECT name FROM products ORDER BY id LIMIT 1");
    ASSERT_TRUE(svc->StoreRun("UPDATE products SET name = '改过的名字' WHERE sync_g = ?", changed));
    ASSERT_TRUE(svc->StoreRun("INSERT INTO products(name, sync_g) VALUES('后来的货', 'LATER')"));
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    ASSERT_EQ(standIn->CloudRows(shop)["products"]["LATER"]["name"].asString(), "后来的货");

    svc->Ok("data.restore.copy", Obj({{"strbak", backup}}));
    const std::size_t mark = standIn->Received().size();
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    EXPECT_EQ(PushedKeys(mark, "products"), (std::set<std::string>{changed}));
    EXPECT_EQ(PushedKeys(mark, "products", "deleted"), (std::set<std::string>{"LATER"}));
    auto cloud = standIn->CloudRows(shop);
    EXPECT_EQ(cloud["products"][changed]["name"].asString(), name);
    EXPECT_EQ(cloud["products"].count("LATER"), 0u);
    // The restored store lacks the marker tables again; this synchronisation brings them back.
    EXPECT_TRUE(HasMarkers());
}

TEST_F(SyncData, ForcedSynchronisationSendsAllRowsAndTheCloudKeepsOnlyThose)
{
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    const std::string removed = StoreText("SELECT sync_g FROM products ORDER BY id LIMIT 1");
    ASSERT_TRUE(svc->StoreRun("DELETE FROM products WHERE sync_g = ?", removed));

    const std::size_t mark = standIn->Received().size();
    ASSERT_EQ(Sync("sync.data.diff")["prog"].asInt(), 100);
    for (const Json::Value& request : SentSince(mark, "data.begin"))
        EXPECT_EQ(request["mode"].asString(), "all");
    EXPECT_EQ(static_cast<std::int64_t>(PushedKeys(mark, "products").size()),
              StoreCount("SELECT count(*) FROM products"));
    EXPECT_TRUE(PushedKeys(mark, "products", "deleted").empty());
    const auto cloud = standIn->CloudRows(shop);
    EXPECT_EQ(cloud.at("products").count(removed), 0u);
    EXPECT_EQ(static_cast<std::int64_t>(cloud.at("stocks").size()), StoreCount("SELECT count(*) FROM stocks"));

    // After the forced one the log is whole again: an incremental sends nothing.
    const std::size_t after = standIn->Received().size();
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    EXPECT_EQ(PushedRows(after), 0u);
}

TEST_F(SyncData, LastTimeAndStateFollowTheSuccessfulSynchronisations)
{
    EXPECT_EQ(svc->Ok("sync.lastime.r")["sync_at"].asString(), "");
    Json::Value state = svc->Ok("sync.state");
    EXPECT_EQ(state["state"].asInt(), 0);

    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    const std::string at = svc->Ok("sync.lastime.r")["sync_at"].asString();
    ASSERT_EQ(at.size(), 19u) << at; // YYYY-MM-DD HH:MM:SS
    EXPECT_EQ(at[4], '-');
    EXPECT_EQ(at[10], ' ');
    EXPECT_EQ(svc->Ok("sync.state")["sync_at"].asString(), at);

    // While one runs: the state says so and a second one, of either kind, is refused.
    standIn->HoldData();
    ASSERT_TRUE(svc->StoreRun("UPDATE products SET name = name || '新' WHERE id = (SELECT min(id) FROM products)"));
    const std::size_t mark = standIn->Received().size();
    const std::string task = svc->Ok("sync.data.incr")["task_id"].asString();
    ASSERT_TRUE(standIn->WaitForRequests(mark + 2)); // begin, and the held batch
    EXPECT_EQ(svc->Ok("sync.state")["state"].asInt(), 1);
    EXPECT_EQ(svc->Refusal("sync.data.incr"), "云同步正在进行，请等待本次同步结束");
    EXPECT_EQ(svc->Refusal("sync.data.diff"), "云同步正在进行，请等待本次同步结束");
    standIn->ReleaseData();
    ASSERT_EQ(Follow(task)["prog"].asInt(), 100);
    EXPECT_EQ(svc->Ok("sync.state")["state"].asInt(), 0);

    // A failed one leaves the time as the last success left it.
    const std::string before = svc->Ok("sync.lastime.r")["sync_at"].asString();
    standIn->RefuseData("quota exceeded");
    ASSERT_EQ(Sync("sync.data.diff")["rst"].asInt(), -1);
    EXPECT_EQ(svc->Ok("sync.lastime.r")["sync_at"].asString(), before);
}

TEST_F(SyncData, ProgressGrowsWithTheRowsCheckedAndEndsAtAHundred)
{
    // The first batches taken, the next held: the task stands part of the way.
    standIn->HoldData(3);
    const std::string task = svc->Ok("sync.data.incr")["task_id"].asString();
    ASSERT_TRUE(standIn->WaitForRequests(1 + 1 + 4)); // the binding, the begin, four batches
    const Json::Value midway = svc->Ok("task.prog", Obj({{"task_id", task}}));
    EXPECT_GT(midway["prog"].asInt(), 0);
    EXPECT_LT(midway["prog"].asInt(), 100);
    EXPECT_NE(midway["remark"].asString().find("已检查"), std::string::npos) << midway["remark"].asString();
    standIn->ReleaseData();
    const Json::Value done = Follow(task);
    EXPECT_EQ(done["prog"].asInt(), 100);
    EXPECT_EQ(done["remark"].asString(), "上传" + std::to_string(PushedRows(0)) + "条，删除0条");
}

TEST_F(SyncData, MarkerTablesComeWithTheFirstSuccessfulSynchronisationOnly)
{
    ASSERT_FALSE(HasMarkers());
    // Refused outright, and refused after a first batch was taken: no markers, and the
    // reason in the service's own words, as the page words it.
    struct Case {
        const char* reason;
        int accepted;
        const char* shown;
    } cases[] = {
        {"quota exceeded", 0, "quota exceeded"},
        {"云端空间不足", 1, "云端空间不足"},
        {"", 0, "云同步服务拒绝了此操作"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        standIn->RefuseData(std::string(c.reason), c.accepted);
        const Json::Value failed = Sync("sync.data.incr");
        EXPECT_EQ(failed["rst"].asInt(), -1);
        EXPECT_EQ(failed["msg"].asString(), c.shown);
        EXPECT_FALSE(HasMarkers());
        EXPECT_EQ(svc->Ok("sync.state")["state"].asInt(), 0);
    }
    EXPECT_EQ(standIn->CompletedSyncs(shop), 0);

    // The half-taken synchronisation counts for nothing: the next one sends every row.
    standIn->RefuseData(std::nullopt);
    const std::size_t mark = standIn->Received().size();
    ASSERT_EQ(Sync("sync.data.incr")["prog"].asInt(), 100);
    EXPECT_EQ(static_cast<std::int64_t>(PushedKeys(mark, "products").size()),
              StoreCount("SELECT count(*) FROM products"));
    EXPECT_TRUE(HasMarkers());
    EXPECT_EQ(StoreCount("SELECT count(*) FROM y_stocks") + StoreCount("SELECT count(*) FROM y_users"), 0);
    // The program now sees the tables through its own check.
    const Json::Value rows =
        svc->Ok("sele_sql", Obj({{"sql", "SELECT COUNT(*) as CNT FROM sqlite_master where type='table' and "
                                         "name='y_users'"}}))["rows"];
    EXPECT_EQ(rows[0][0].asInt(), 1);

    // Later synchronisations keep them as they are, and never send them.
    ASSERT_TRUE(svc->StoreRun("INSERT INTO y_users(sync_g) VALUES('kept')"));
    ASSERT_EQ(Sync("sync.data.diff")["prog"].asInt(), 100);
    EXPECT_EQ(StoreCount("SELECT count(*) FROM y_users"), 1);
    EXPECT_EQ(standIn->CloudRows(shop).count("y_users"), 0u);
}

TEST_F(SyncData, SilentServiceEndsTheTaskWithinItsBoundAndTheStoreServesMeanwhile)
{
    standIn->FallSilent();
    const std::string task = svc->Ok("sync.data.incr")["task_id"].asString();
    ASSERT_TRUE(standIn->WaitForRequests(2)); // the binding's, and the begin
    svc->Ok("shop.u", Obj({{"name", "等待中的店"}}));
    EXPECT_EQ(svc->Ok("shop.r")["name"].asString(), "等待中的店");
    EXPECT_EQ(svc->Ok("task.prog", Obj({{"task_id", task}}))["prog"].asInt(), 0);
    EXPECT_EQ(svc->Ok("sync.state")["state"].asInt(), 1);

    const Json::Value ended = Follow(task);
    EXPECT_EQ(ended["rst"].asInt(), -1);
    EXPECT_EQ(ended["msg"].asString(), "云同步服务无应答，请稍后再试");
    EXPECT_EQ(svc->Ok("sync.state")["state"].asInt(), 0);
    EXPECT_EQ(svc->Ok("sync.lastime.r")["sync_at"].asString(), "");
    EXPECT_FALSE(HasMarkers());
}

TEST_F(SyncData, StartIsRefusedWithoutAServiceOrAnAccount)
{
    // No account bound in another store of the same service.
    MsbdHarness::Options options;
    options.extraConf = standIn->ConfLine();
    MsbdHarness unbound(options);
    ASSERT_TRUE(unbound.Running());
    ASSERT_FALSE(unbound.Login().empty());
    for (const char* cmd : {"sync.data.incr", "sync.data.diff"})
        EXPECT_EQ(unbound.Refusal(cmd), "本店数据尚未绑定网络账号") << cmd;
    EXPECT_EQ(unbound.Ok("sync.lastime.r")["sync_at"].asString(), "");
    EXPECT_EQ(unbound.Ok("sync.state")["state"].asInt(), 0);

    // No service set: the refusal of the whole family, and nothing sent.
    const std::size_t mark = standIn->Received().size();
    MsbdHarness plain;
    ASSERT_TRUE(plain.Running());
    ASSERT_FALSE(plain.Login().empty());
    ASSERT_TRUE(plain.StoreRun("UPDATE sysinfo SET netid='shop@net' WHERE id=1"));
    for (const char* cmd : {"sync.data.incr", "sync.data.diff", "sync.lastime.r", "sync.state"})
        EXPECT_EQ(plain.Refusal(cmd), "云同步服务不可用：本机无法连接云端") << cmd;
    EXPECT_EQ(standIn->Received().size(), mark);
    EXPECT_FALSE(std::filesystem::exists(plain.Home() + "/cloudsync.db"));
}

} // namespace
} // namespace msbd::test

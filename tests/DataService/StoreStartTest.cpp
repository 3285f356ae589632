// What msbd does with the store file it finds at start: refusals instead of a silent new
// store, the check after an unclean stop, and the read-only mode of a damaged store.
#include "MsbdHarness.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace msbd::test {
namespace {

namespace fs = std::filesystem;

constexpr char kDamaged[] = "数据文件已损坏，请从备份恢复数据";
constexpr char kCheckLine[] = "checking the store";

// A home folder of the test's own, removed afterwards.
struct Home {
    Home()
    {
        std::string pattern = (fs::temp_directory_path() / "msbd-start-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
        fs::create_directories(path + "/baks");
    }
    ~Home()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string Store() const { return path + "/data.db"; }
    std::string Mark() const { return path + "/msbd.clean"; }
    std::string path;
};

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A file in baks/ whose modification time lies the given seconds in the past.
void Backup(const Home& home, const std::string& name, int ageSeconds)
{
    const std::string path = home.path + "/baks/" + name;
    WriteFile(path, "backup " + name);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
}

int Lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct RefusedCase {
    const char* name;
    std::function<void(const Home&)> prepare;
    int exitCode;
    std::function<std::string(const Home&)> named;  // what the message must name
};

TEST(StoreStart, StoresThatAreNotWholeAreRefusedAndLeftAsTheyAre)
{
    const RefusedCase cases[] = {
        {"empty file", [](const Home& h) { WriteFile(h.Store(), ""); }, 4, [](const Home& h) { return h.Store(); }},
        {"empty file beside backups",
         [](const Home& h) {
             WriteFile(h.Store(), "");
             Backup(h, "backup_tmp.bak", 10);
         },
         4, [](const Home& h) { return h.Store(); }},
        {"not a database", [](const Home& h) { WriteFile(h.Store(), std::string(8192, 'x')); }, 4,
         [](const Home& h) { return h.Store(); }},
        {"a folder in its place", [](const Home& h) { fs::create_directory(h.Store()); }, 4,
         [](const Home& h) { return h.Store(); }},
        {"missing, its log left", [](const Home& h) { WriteFile(h.Store() + "-wal", std::string(4096, '\1')); }, 4,
         [](const Home& h) { return h.Store() + "-wal"; }},
        // The newest by time, not by name.
        {"missing, backups kept",
         [](const Home& h) {
             Backup(h, "zz_data_20240101.bak", 3600);
             Backup(h, "data_20240516093012.bak", 60);
             Backup(h, "before_restore.db", 7200);
         },
         7, [](const Home& h) { return h.path + "/baks/data_20240516093012.bak"; }},
        {"missing, only the service's own backup", [](const Home& h) { Backup(h, "backup_tmp.bak", 5); }, 7,
         [](const Home& h) { return h.path + "/baks/backup_tmp.bak"; }},
        // Working copies of an unfinished restore or backup are never offered, however new.
        {"missing, newer unfinished copies beside a backup",
         [](const Home& h) {
             Backup(h, "data_20240516093012.bak", 600);
             Backup(h, "before_restore.db.5f0c.tmp", 5);
             Backup(h, "before_restore.db.5f0c.tmp-journal", 5);
             Backup(h, "backup_tmp.bak.77aa.tmp", 4);
             Backup(h, "cleared_tmp.bak.clearing", 3);
         },
         7, [](const Home& h) { return h.path + "/baks/data_20240516093012.bak"; }},
        {"missing, only an unfinished copy", [](const Home& h) { Backup(h, "before_restore.db.5f0c.tmp", 5); }, 4,
         [](const Home& h) { return "holds no complete backup, only " + h.path + "/baks/before_restore.db.5f0c.tmp"; }},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        c.prepare(home);
        const bool existed = fs::exists(home.Store());
        const auto size = fs::is_regular_file(home.Store()) ? fs::file_size(home.Store()) : 0;
        const MsbdHarness::RunResult run = MsbdHarness::RunOnce(home.path, {});
        EXPECT_FALSE(run.served);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        EXPECT_NE(run.errors.find(c.named(home)), std::string::npos) << run.errors;
        EXPECT_EQ(Lines(run.errors), 1) << run.errors;
        EXPECT_EQ(fs::exists(home.Store()), existed) << "no new store in its place";
        if (fs::is_regular_file(home.Store())) {
            EXPECT_EQ(fs::file_size(home.Store()), size);
        }
    }
}

// A store that is there but cannot be opened; links, because no right of a file holds for root.
TEST(StoreStart, UnreadableStoreIsRefused)
{
    const struct {
        const char* name;
        const char* target;  // where data.db leads, relative to the home
    } cases[] = {
        {"a link round in a circle", "data.db"},
        {"a link through a file", "store.db/data.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Home home;
        ASSERT_EQ(MsbdHarness::RunOnce(home.path, {"--init"}).exitCode, 0);
        fs::rename(home.Store(), home.path + "/store.db");
        fs::create_symlink(c.target, home.Store());
        const MsbdHarness::RunResult run = MsbdHarness::RunOnce(home.path, {});
        EXPECT_FALSE(run.served);
        EXPECT_EQ(run.exitCode, 4) << run.errors;
        EXPECT_NE(run.errors.find("cannot read the store " + home.Store()), std::string::npos) << run.errors;
        EXPECT_TRUE(fs::is_symlink(home.Store())) << "no new store in its place";
    }
}

TEST(StoreStart, OnlyAHomeWithoutStoreAndBackupsGetsAFreshStore)
{
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "--demo" : "plain");
        Home home;
        fs::create_directories(home.path + "/baks/old");  // a folder is no backup
        const MsbdHarness::RunResult run = MsbdHarness::RunOnce(
            home.path, demo ? std::vector<std::string>{"--init", "--demo"} : std::vector<std::string>{"--init"});
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(fs::is_regular_file(home.Store()));
        EXPECT_EQ(run.errors.find(kCheckLine), std::string::npos) << "a new store needs no check";
    }
}

// A restore killed part-way leaves its copy of the offered file beside the store and
// the keeping copy's temporary in baks/; every start removes them and nothing else.
TEST(StoreStart, AStartRemovesTheWorkingCopiesOfAnUnfinishedRestore)
{
    Home home;
    ASSERT_EQ(MsbdHarness::RunOnce(home.path, {"--init"}).exitCode, 0);
    const std::vector<std::string> leftovers = {
        home.path + "/data.db.restore.0b1d",       home.path + "/data.db.restore.0b1d-journal",
        home.path + "/data.db.restore.93ac-wal",   home.path + "/baks/before_restore.db.e4f2.tmp",
        home.path + "/baks/before_restore.db.e4f2.tmp-journal",
    };
    const std::vector<std::string> kept = {
        home.path + "/baks/before_restore.db", home.path + "/baks/backup_tmp.bak",
        home.path + "/baks/data_20240516093012.bak", home.path + "/data.db.restored",
        home.path + "/baks/before_restore.db.bak",
    };
    for (const auto* files : {&leftovers, &kept})
        for (const std::string& path : *files)
            WriteFile(path, std::string(4096, 'x'));
    const MsbdHarness::RunResult run = MsbdHarness::RunOnce(home.path, {"--init"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("removed 5 working file(s) of an unfinished restore"), std::string::npos) << run.errors;
    for (const std::string& path : leftovers)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const std::string& path : kept)
        EXPECT_TRUE(fs::exists(path)) << path;
    const MsbdHarness::RunResult again = MsbdHarness::RunOnce(home.path, {"--init"});
    EXPECT_EQ(again.errors.find("unfinished restore"), std::string::npos) << again.errors;
}

// A clean stop leaves the mark and the next start trusts it; a kill leaves none and the
// next start checks the store, finds it whole and serves writes.
TEST(StoreStart, TheStoreIsCheckedOnlyAfterAnUncleanStop)
{
    Home home;
    {
        MsbdHarness::Options options;
        options.home = home.path;
        MsbdHarness svc(options);
        ASSERT_TRUE(svc.Running());
        EXPECT_FALSE(fs::exists(home.Mark())) << "the mark goes once the store is open";
        ASSERT_FALSE(svc.Login().empty());
        svc.Ok("kv.w", Obj({{"key", "start.a"}, {"val", "1"}}));
        ASSERT_EQ(svc.Quit(), 0);
    }
    EXPECT_TRUE(fs::exists(home.Mark()));
    EXPECT_FALSE(fs::exists(home.Store() + "-wal")) << "the clean stop checkpointed the log";

    MsbdHarness::RunResult clean = MsbdHarness::RunOnce(home.path, {"--init"});
    EXPECT_EQ(clean.exitCode, 0) << clean.errors;
    EXPECT_EQ(clean.errors.find(kCheckLine), std::string::npos) << clean.errors;

    {
        MsbdHarness::Options options;
        options.home = home.path;
        MsbdHarness svc(options);
        ASSERT_FALSE(svc.Login().empty());
        svc.Ok("kv.w", Obj({{"key", "start.b"}, {"val", "2"}}));
        svc.Kill();
    }
    EXPECT_FALSE(fs::exists(home.Mark()));
    MsbdHarness::RunResult killed = MsbdHarness::RunOnce(home.path, {"--init"});
    EXPECT_EQ(killed.exitCode, 0) << killed.errors;
    EXPECT_NE(killed.errors.find(kCheckLine), std::string::npos) << killed.errors;
    EXPECT_EQ(killed.errors.find("damaged"), std::string::npos) << killed.errors;

    // A store file put in place of the one the mark was written for is checked too.
    ASSERT_TRUE(fs::exists(home.Mark()));
    fs::copy_file(home.Store(), home.path + "/other.db");
    fs::rename(home.path + "/other.db", home.Store());
    MsbdHarness::RunResult replaced = MsbdHarness::RunOnce(home.path, {"--init"});
    EXPECT_NE(replaced.errors.find(kCheckLine), std::string::npos) << replaced.errors;

    MsbdHarness::Options options;
    options.home = home.path;
    MsbdHarness svc(options);
    ASSERT_FALSE(svc.Login().empty());
    EXPECT_EQ(svc.Ok("kv.r", Obj({{"key", "start.b"}}))["val"].asString(), "2");
    svc.Ok("kv.w", Obj({{"key", "start.c"}, {"val", "3"}}));
}

// A store of a few MB, cleanly stopped, with a good backup copy kept aside as good.bak.
class DamagedStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        MsbdHarness::Options options;
        options.home = home.path;
        MsbdHarness svc(options);
        ASSERT_FALSE(svc.Login().empty());
        svc.Ok("product.i", Obj({{"name", "矿泉水"}, {"unit", "瓶"}, {"sale_prc", 2}}));
        ASSERT_TRUE(svc.StoreRun("INSERT INTO linkmans(grp_id, name, mobile) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                                 "ALL SELECT i + 1 FROM n WHERE i < 12000) SELECT 1, printf('%05d', i) || "
                                 "hex(randomblob(100)), '13800000000' FROM n"));
        const std::string bakf = svc.Ok("data.backup")["bakf"].asString();
        fs::copy_file(bakf, good());
        ASSERT_EQ(svc.Quit(), 0);
        ASSERT_GT(fs::file_size(home.Store()), 3u * 1024 * 1024);
    }

    std::string good() const { return home.path + "/good.bak"; }

    // 8 KB of random bytes in the middle of the file.
    void Damage() const
    {
        const auto size = fs::file_size(home.Store());
        std::fstream file(home.Store(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(size / 2 - 4096));
        std::mt19937 random(14);
        for (int i = 0; i < 8192; ++i)
            file.put(static_cast<char>(random() & 0xff));
    }

    Home home;
};

TEST_F(DamagedStore, AfterAnUncleanStopReadsAreServedAndWritesRefused)
{
    Damage();
    fs::remove(home.Mark());  // as a kill would leave it

    MsbdHarness::RunResult init = MsbdHarness::RunOnce(home.path, {"--init"});
    EXPECT_EQ(init.exitCode, 4) << "a damaged store cannot be prepared";
    EXPECT_NE(init.errors.find(kCheckLine), std::string::npos) << init.errors;
    EXPECT_NE(init.errors.find("damaged"), std::string::npos) << init.errors;
    EXPECT_GT(Lines(init.errors), 2) << "the check's own lines follow: " << init.errors;

    MsbdHarness::Options options;
    options.home = home.path;
    MsbdHarness svc(options);
    ASSERT_TRUE(svc.Running());
    ASSERT_FALSE(svc.Login().empty());
    EXPECT_EQ(svc.Ok("product.q", Obj({{"strcmp", "矿泉水"}}))["rows"].size(), 1u);
    svc.Ok("acct.q");
    svc.Ok("shop.r");
    svc.Ok("kv.r", Obj({{"key", "cfg.PriceDecimalDot"}}));

    const std::pair<const char*, Json::Value> writes[] = {
        {"kv.w", Obj({{"key", "after.damage"}, {"val", "1"}})},
        {"product.i", Obj({{"name", "可乐"}, {"unit", "瓶"}})},
        {"exec_sql", Obj({{"sql", "UPDATE kvs SET v = '3' WHERE k = 'cfg.PriceDecimalDot'"}})},
        {"data.clear", Obj({{"clear_all", 1}})},
        {"data.reclear", Obj({})},
        {"data.restore.update", Obj({})},
    };
    for (const auto& [cmd, fields] : writes)
        EXPECT_EQ(svc.Refusal(cmd, fields), kDamaged) << cmd;

    // A damaged store's copy is still worth keeping.
    const Json::Value backup = svc.Ok("data.backup");
    EXPECT_TRUE(fs::is_regular_file(backup["bakf"].asString()));

    // Restoring a whole file ends the damaged mode.
    svc.Ok("data.restore.copy", Obj({{"strbak", good()}}));
    svc.Ok("kv.w", Obj({{"key", "after.restore"}, {"val", "1"}}));
    EXPECT_EQ(svc.Ok("product.q", Obj({{"strcmp", "矿泉水"}}))["rows"].size(), 1u);
}

TEST_F(DamagedStore, DamageMetWhileServingRefusesLaterWrites)
{
    // The mark still matches the file, so the start trusts it and runs no check.
    const auto written = fs::last_write_time(home.Store());
    Damage();
    fs::last_write_time(home.Store(), written);

    MsbdHarness::Options options;
    options.home = home.path;
    MsbdHarness svc(options);
    ASSERT_FALSE(svc.Login().empty());
    svc.Ok("kv.w", Obj({{"key", "before.damage.met"}, {"val", "1"}}));
    // The damaged pages belong to the table or to its index: reading both meets them.
    int failed = 0;
    for (const char* sql :
         {"SELECT count(*), sum(length(name)) FROM linkmans NOT INDEXED WHERE mobile <> ''",
          "SELECT count(*), sum(length(name)) FROM linkmans INDEXED BY linkmans_name WHERE name > ''"})
        failed += svc.Call("sele_sql", Obj({{"sql", sql}}))["rst"].asInt() == -1;
    ASSERT_GT(failed, 0) << "the reads met the damage";
    EXPECT_EQ(svc.Refusal("kv.w", Obj({{"key", "after.damage.met"}, {"val", "1"}})), kDamaged);
    svc.Ok("shop.r");
    ASSERT_EQ(svc.Quit(), 0);
    EXPECT_FALSE(fs::exists(home.Mark())) << "a damaged store leaves no clean-stop mark";
}

}  // namespace
}  // namespace msbd::test

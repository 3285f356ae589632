// Backup, restore, layout upgrade, clearing, carrying forward and the packed statement
// list, against a real msbd.
#include "MsbdHarness.h"

#include "store/PasswordHash.h"
#include "store/Schema.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <gtest/gtest.h>
#include <json/writer.h>
#include <sqlite3.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace msbd::test {
namespace {

namespace fs = std::filesystem;

// The first cell of a query on a store file, read-only; empty without a row.
std::string FileScalar(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    std::string text;
    // SQLite may hand back a handle even when opening fails, so the close below runs on both
    // paths; closing a null handle does nothing.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // A NULL cell gives a null text pointer and leaves the result empty, just like a missing
        // row. The text is copied into the string at once because the pointer dies with the
        // statement.
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
            && sqlite3_column_text(st, 0) != nullptr)
            text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The statement has to go before the connection: sqlite3_close refuses to close while one
        // is still open. Finalizing a null statement does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return text;
}

// Gives each test a service and store of its own with a session already open. Tests plant rows
// directly with StoreRun, past the bookkeeping of the commands, and read back through the service
// with Scalar and Count.
class MaintenanceFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
    }

    // First cell of a one-row query, null when there is no row.
    Json::Value Scalar(const std::string& sql)
    {
        // sele_sql answers rows as arrays of cells, so the first value is [0][0]. The size check
        // tells an empty result from a row.
        Json::Value r = svc.Ok("sele_sql", Obj({{"sql", sql}}));
        return r["rows"].size() ? r["rows"][0][0] : Json::Value(Json::nullValue);
    }
    // Null reads as 0, so a query without a row and a real 0 look the same here. It also serves
    // for any whole number, such as max(ver) or a tye.
    std::int64_t Count(const std::string& sql) { return Scalar(sql).asInt64(); }

    // A file offered for a restore, outside the service's folders.
    std::string Offered(const std::string& name)
    {
        // Makes the folder but not the file; the returned path may deliberately name nothing, as
        // for the missing file among the refused ones.
        const fs::path folder = fs::path(svc.Home()) / "offered";
        fs::create_directories(folder);
        return (folder / name).string();
    }

    // data.backup, then the copy the program takes of the service's file.
    std::string BackupTo(const std::string& name)
    {
        // The service writes its backup under one fixed name, so the test takes its own copy,
        // which a later backup does not replace.
        Json::Value r = svc.Ok("data.backup", Obj({{"$flag", 1}}));
        const std::string target = Offered(name);
        fs::copy_file(r["bakf"].asString(), target, fs::copy_options::overwrite_existing);
        return target;
    }


    MsbdHarness svc;
};

// ---- built-in rows once ---------------------------------------------------------------

// A store that already holds two built-in rows of a kind (a clear after a conversion made
// them): the layout upgrade keeps the built-in one of lowest id, moves the other's bills,
// money rows, prices and members to it with its balances, and marks it deleted. A second
// run changes nothing; a user's partner of the same name but another type stays.
TEST_F(MaintenanceFixture, TheUpgradeMergesTwoBuiltInRowsOfAKindIntoOne)
{
    // Partner 3 is the built-in supplier that must survive. With partner 9 merged in, its opening
    // value becomes 2 + 5 = 7 and its current one 10 + 25.5 = 35.5. Partner 10 shares the name but
    // is a customer and not built in.
    svc.StoreRun("UPDATE companies SET init_amt = 2, cur_amt = 10 WHERE id = 3");
    svc.StoreRun("INSERT INTO companies(id, tye, name, grp_id, is_sys, init_amt, cur_amt) VALUES"
                 " (9, 2, '零散供应商', 2, 1, 5, 25.5), (10, 1, '零散供应商', 1, 0, 0, 7)");
    svc.StoreRun("INSERT INTO accts(id, name, is_sys, init_amt, cur_amt) VALUES(6, '现金', 1, 0, 30)");
    // Account 6 doubles account 1, so the merged cash balance is 12.25 + 30 = 42.25.
    svc.StoreRun("UPDATE accts SET cur_amt = 12.25 WHERE id = 1");
    // Item 40 doubles the built-in item 1 by name and type; the money row below refers to it and
    // must end up at 1.
    svc.StoreRun("INSERT INTO projects(id, name, tye, subtye, is_sys) VALUES(40, '销售收入', 1, 1, 1)");
    // From here on the planted rows refer to the doubles 9, 6 and 40. If one of these tables were
    // left out of the merge, its row would still point at a deleted record.
    svc.StoreRun("INSERT INTO purs(id, code, opt_on, company_id, acct_id) VALUES(1, 'JHD2024010001', '2024-01-05', 9, 6)");
    svc.StoreRun("INSERT INTO funds(id, md, company_id, acct_id, project_id, in_amt) VALUES(1, 'x:1', 9, 6, 40, 30)");
    svc.StoreRun("INSERT INTO comprcs(id, company_id, product_id) VALUES(1, 9, 1)");
    svc.StoreRun("INSERT INTO stocks(id, product_id, tye, company_id) VALUES(1, 1, 2, 9)");
    // Taking version 7 out of vers makes the store look one step behind, so data.restore.update
    // runs that step again on a store whose layout already has it.
    const auto upgrade = [&] {
        svc.StoreRun("DELETE FROM vers WHERE ver >= 7");
        svc.Ok("data.restore.update");
        EXPECT_EQ(Count("select max(ver) from vers"), 7);
    };
    // Puts ids, deletion marks and balances into one string, so that comparing two snapshots also
    // catches a balance that a second run would add again.
    const auto rows = [&] {
        return Scalar("select group_concat(r, ' ') from (select 'c' || id || ':' || is_del || ':' || is_sys || ':' ||"
                      " init_amt || ':' || cur_amt as r from companies union all select 'a' || id || ':' || is_del ||"
                      " ':' || cur_amt from accts union all select 'p' || id || ':' || is_del from projects"
                      " where name = '销售收入')")
            .asString();
    };
    upgrade();
    EXPECT_EQ(Scalar("select group_concat(id) from companies where name = '零散供应商' and tye = 2 and is_del = 0")
                  .asString(),
              "3");
    EXPECT_EQ(Scalar("select init_amt || ':' || cur_amt from companies where id = 3").asString(), "7.0:35.5");
    // The double must give up its balance as well as its place; had it kept the 25.5, the
    // supplier's debt would exist twice. Its built-in mark goes too.
    EXPECT_EQ(Scalar("select is_del || ':' || is_sys || ':' || cur_amt from companies where id = 9").asString(),
              "1:0:0.0");
    EXPECT_EQ(Scalar("select is_del || ':' || cur_amt from companies where id = 10").asString(), "0:7.0")
        << "a customer of that name is no built-in supplier";
    EXPECT_EQ(Scalar("select cur_amt from accts where id = 1").asDouble(), 42.25);
    EXPECT_EQ(Scalar("select is_del from accts where id = 6").asInt(), 1);
    EXPECT_EQ(Scalar("select company_id || ':' || acct_id from purs where id = 1").asString(), "3:1");
    EXPECT_EQ(Scalar("select company_id || ':' || acct_id || ':' || project_id from funds where id = 1").asString(),
              "3:1:1");
    EXPECT_EQ(Scalar("select company_id from comprcs where id = 1").asInt(), 3);
    EXPECT_EQ(Scalar("select company_id from stocks where id = 1").asInt(), 3);
    EXPECT_EQ(Scalar("select is_del from projects where id = 40").asInt(), 1);

    // Taken after the first merge, so the comparison below concerns the second run alone.
    const std::string merged = rows();
    upgrade();
    EXPECT_EQ(rows(), merged) << "a second run is a no-op";
}

// ---- backup and restore -------------------------------------------------------------

using BackupRestoreTest = MaintenanceFixture;

TEST_F(BackupRestoreTest, BackupIsOnePlainDatabaseFileInTheBackupFolder)
{
    svc.StoreRun("INSERT INTO products(id, name) VALUES(1, '苹果')");
    Json::Value r = svc.Ok("data.backup", Obj({{"$flag", 1}}));
    const std::string bakf = r["bakf"].asString();
    // The path is fixed and the reply names it, so callers copy the file away from there.
    EXPECT_EQ(bakf, svc.Home() + "/baks/backup_tmp.bak");
    ASSERT_TRUE(fs::is_regular_file(bakf));
    // With a -wal file beside it, copying the backup alone could miss data.
    EXPECT_FALSE(fs::exists(bakf + "-wal"));
    // Bytes 18 and 19 of the header: 1 = rollback journal, 2 = WAL (would need a -wal beside it).
    std::ifstream in(bakf, std::ios::binary);
    // Twenty bytes are just enough to reach offsets 18 and 19.
    std::vector<char> head(20);
    in.read(head.data(), head.size());
    // The header's magic text is these 15 characters followed by a zero byte, which is left out of
    // the comparison.
    EXPECT_EQ(std::string(head.data(), 15), "SQLite format 3");
    EXPECT_EQ(head[18], 1);
    EXPECT_EQ(head[19], 1);
    // Nothing half-written stays behind.
    for (const auto& entry : fs::directory_iterator(svc.Home() + "/baks"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(BackupRestoreTest, RestoreBringsBackTheDataAsAtTheBackupAndTheServiceGoesOn)
{
    svc.StoreRun("INSERT INTO products(id, name, sale_prc) VALUES(1, '苹果', 3.5)");
    const std::string backup = BackupTo("shop.bak");

    // One row is changed and one added after the backup, so the restore has to undo an update as
    // well as an insert.
    svc.StoreRun("UPDATE products SET name = '香蕉' WHERE id = 1");
    svc.StoreRun("INSERT INTO products(id, name) VALUES(2, '梨')");

    svc.Ok("data.restore.copy", Obj({{"strbak", backup}}));
    EXPECT_EQ(Scalar("select name from products where id = 1").asString(), "苹果");
    EXPECT_EQ(Count("select count(*) from products where id = 2"), 0);
    // The same session goes on and writes land in the restored store.
    svc.Ok("kv.w", Obj({{"key", "after.restore"}, {"val", "1"}}));
    EXPECT_EQ(svc.Ok("kv.r", Obj({{"key", "after.restore"}}))["val"].asString(), "1");
    // The offered file is left as it was; the store before the restore is kept.
    EXPECT_TRUE(fs::exists(backup));
    // The kept copy must show the state right before the restore, 香蕉 and two products, not that of
    // the backup.
    const std::string kept = svc.Home() + "/baks/before_restore.db";
    ASSERT_TRUE(fs::is_regular_file(kept));
    Database before;
    ASSERT_TRUE(before.Open(kept));
    EXPECT_EQ(before.QueryText("SELECT name FROM products WHERE id = 1").value_or(""), "香蕉");
    EXPECT_EQ(before.QueryInt("SELECT count(*) FROM products").value_or(0), 2);
}

// The working copies of a restore: the copy of the offered file beside the store and the
// keeping copy's temporary (with its journal) in baks/.
std::vector<std::string> RestoreWorkingFiles(const std::string& home)
{
    std::vector<std::string> found;
    for (const std::string& folder : {home, home + "/baks"})
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // The finished before_restore.db does not match, having no dot after .db. The .tmp is
            // searched for anywhere in the name, so a -journal beside the temporary is found as
            // well.
            if (name.starts_with("data.db.restore.") ||
                (name.starts_with("before_restore.db.") && name.find(".tmp") != std::string::npos))
                found.push_back(entry.path().string());
        }
    return found;
}

// What a killed restore leaves goes at the end of the next restore, and at the next start.
TEST_F(BackupRestoreTest, TheNextRestoreAndTheNextStartRemoveWhatAnUnfinishedRestoreLeft)
{
    svc.StoreRun("INSERT INTO products(id, name) VALUES(1, '苹果')");
    const std::string backup = BackupTo("shop.bak");
    const std::string home = svc.Home();
    // Plants two leftovers beside the store and two in baks, each 8192 bytes that are no database.
    const auto plant = [&] {
        for (const std::string& path : {home + "/data.db.restore.0b1d", home + "/data.db.restore.0b1d-journal",
                                        home + "/baks/before_restore.db.e4f2.tmp",
                                        home + "/baks/before_restore.db.e4f2.tmp-journal"})
            std::ofstream(path, std::ios::binary) << std::string(8192, 'x');
        // Also proves that RestoreWorkingFiles recognises the planted names; without that, the
        // later checks for an empty list would pass for nothing. Inside the lambda a failed ASSERT
        // leaves only the lambda, not the test.
        ASSERT_EQ(RestoreWorkingFiles(home).size(), 4u);
    };
    plant();
    svc.Ok("data.restore.copy", Obj({{"strbak", backup}}));
    // Comparing with an empty vector instead of testing empty() makes a failure print the names
    // left behind.
    EXPECT_EQ(RestoreWorkingFiles(home), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_regular_file(home + "/baks/before_restore.db"));

    // A refused restore tidies too.
    plant();
    // The offered file is one of the planted leftovers, so the restore has to refuse it as no
    // database and still remove it with the others.
    EXPECT_NE(svc.Refusal("data.restore.copy", Obj({{"strbak", home + "/baks/before_restore.db.e4f2.tmp"}})), "");
    EXPECT_EQ(RestoreWorkingFiles(home), std::vector<std::string>{});

    plant();
    // No restore runs after this planting, so the start itself must do the tidying. The folders
    // are checked before any command is sent.
    svc.Kill();
    ASSERT_TRUE(svc.Restart());
    EXPECT_EQ(RestoreWorkingFiles(home), std::vector<std::string>{});
    ASSERT_FALSE(svc.Login().empty());
    EXPECT_EQ(Scalar("select name from products where id = 1").asString(), "苹果");
}

// A restore of a store of some MB killed while it works: wherever it stopped, the next
// start leaves no working copy and a whole store with the data of before or after.
TEST_F(BackupRestoreTest, ARestoreKilledPartWayLeavesNothingAfterTheNextStart)
{
    // Each name is 5 digits and 200 hex characters, so 60000 rows come to more than 12 MB. The
    // random part keeps the rows from being alike, and the size gives the kill below time to land
    // inside the copying.
    ASSERT_TRUE(svc.StoreRun("INSERT INTO linkmans(grp_id, name, mobile) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                             "ALL SELECT i + 1 FROM n WHERE i < 60000) SELECT 1, printf('%05d', i) || "
                             "hex(randomblob(100)), '13800000000' FROM n"));
    const std::string backup = BackupTo("big.bak");
    const std::string home = svc.Home();
    // The request is built and sent by hand because the test must not wait for the reply: it has
    // to act while the restore is still running.
    Json::Value request = Obj({{"cmd", "data.restore.copy"}, {"ver", 1}, {"sid", svc.Sid()}, {"strbak", backup}});
    const std::string body = Json::writeString(Json::StreamWriterBuilder(), request);
    RawConnection connection(svc.Port());
    ASSERT_TRUE(connection.Connected());
    // The head announces the length of the body in bytes, which is what size() gives for a
    // std::string.
    ASSERT_TRUE(connection.Send(PostHead(svc.Port(), static_cast<long long>(body.size())) + body));
    // Killed as soon as a working copy shows, or at once when the restore was quicker.
    for (int i = 0; i < 200000 && RestoreWorkingFiles(home).empty(); ++i) {
        if (fs::exists(home + "/baks/before_restore.db"))
            break;
    }
    svc.Kill();
    ASSERT_TRUE(svc.Restart());
    EXPECT_EQ(RestoreWorkingFiles(home), std::vector<std::string>{});
    ASSERT_FALSE(svc.Login().empty());
    // The backup was taken from this same data, so 60000 rows are right whether the store is the
    // old or the restored one; any other number means a store that is not whole.
    EXPECT_EQ(Count("select count(*) from linkmans where grp_id = 1 and mobile = '13800000000'"), 60000);
}

TEST_F(BackupRestoreTest, RestoredStoreSurvivesARestartOfTheService)
{
    svc.StoreRun("INSERT INTO products(id, name) VALUES(1, '苹果')");
    const std::string backup = BackupTo("shop.bak");
    // Empties the table so that the row found after the restart can only have come from the
    // backup.
    svc.StoreRun("DELETE FROM products");
    svc.Ok("data.restore.copy", Obj({{"strbak", backup}}));
    // The process is killed right after the reply, so the restored data must already be in the
    // file that the next start opens.
    svc.Kill();
    ASSERT_TRUE(svc.Restart());
    ASSERT_FALSE(svc.Login().empty());
    EXPECT_EQ(Scalar("select name from products where id = 1").asString(), "苹果");
}

TEST_F(BackupRestoreTest, OfferedFilesThatAreNoStoreAreRefusedAndTheStoreStaysAsItWas)
{
    svc.StoreRun("INSERT INTO products(id, name) VALUES(1, '苹果')");
    // The variants below start from this valid backup, so each is refused for the one thing
    // changed in it.
    const std::string good = BackupTo("good.bak");

    const std::string text = Offered("notes.bak");
    std::ofstream(text) << "这不是数据库";
    const std::string link = Offered("link.bak");
    // The link leads to a file that would be accepted, so being a link is the only reason left to
    // refuse it.
    fs::create_symlink(good, link);
    const std::string noVers = Offered("novers.db");
    fs::copy_file(good, noVers);
    RunOnFile(noVers, "DROP TABLE vers");
    const std::string noSales = Offered("nosales.db");
    fs::copy_file(good, noSales);
    RunOnFile(noSales, "DROP TABLE sales");
    const std::string broken = Offered("broken.db");
    {
        // A valid header over pages of garbage.
        std::ifstream in(good, std::ios::binary);
        // The extra parentheses around the first argument keep the line from being read as a
        // function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first 100 bytes are the SQLite file header and stay valid, so looking at the header
        // alone would accept the file. The rest gets a fixed pattern: byte 100 is 3100 cut to
        // eight bits, 28.
        for (std::size_t i = 100; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 31);
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the service is offered it.
        std::ofstream(broken, std::ios::binary) << bytes;
    }
    const std::string folder = Offered("folder.db");
    fs::create_directories(folder);

    // The device can be read without end, so a check that copied or read it through to the end
    // would not come back; the folder and the empty path are no files at all.
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"text file", text},       {"symbolic link", link},         {"without vers", noVers},
        {"without sales", noSales}, {"corrupt pages", broken},       {"folder", folder},
        {"device", "/dev/zero"},   {"missing", Offered("none.db")}, {"empty path", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name is set anew for each case. The backup holds 苹果, so a restore that went through
        // in any form would show, and a value left from an earlier case cannot pass either.
        svc.StoreRun("UPDATE products SET name = ? WHERE id = 1", std::string("现值-") + c.what);
        const std::string msg = svc.Refusal("data.restore.copy", Obj({{"strbak", c.path}}));
        EXPECT_FALSE(msg.empty());
        EXPECT_EQ(Scalar("select name from products where id = 1").asString(), std::string("现值-") + c.what);
    }
    // A refusal must also leave no copy of the offered file beside the store.
    for (const auto& entry : fs::directory_iterator(svc.Home()))
        EXPECT_EQ(entry.path().filename().string().find(".restore."), std::string::npos) << entry.path();
}

TEST_F(BackupRestoreTest, AnOlderStoreIsUpgradedAndItsClearPasswordsHashedOnRestore)
{
    const std::string old = BackupTo("old.bak");
    // Only the offered file is changed: without versions it counts as older, and operator 1 gets a
    // password in clear text. The running store keeps its own.
    RunOnFile(old, "DELETE FROM vers; UPDATE users SET pwd = 'abc123' WHERE id = 1;");
    svc.Ok("data.restore.copy", Obj({{"strbak", old}}));
    EXPECT_EQ(Count("select max(ver) from vers"), CurrentSchemaVersion());
    Database store;
    ASSERT_TRUE(store.Open(svc.StoreFile()));
    // rfind with position 0 looks only at the start of the text, so this tests for the prefix of a
    // hashed password.
    EXPECT_EQ(store.QueryText("SELECT pwd FROM users WHERE id = 1").value_or("").rfind("pbkdf2$", 0), 0u);
    // The operator still logs in with the old password, so the hash was made from the clear text.
    EXPECT_FALSE(svc.Login("老板", "abc123").empty());
}

// The same upgrade as on a restore, but started by its own command on the store already in use,
// with no file offered.
TEST_F(BackupRestoreTest, RestoreUpdateAppliesTheMigrationsAndHashesClearPasswords)
{
    svc.StoreRun("DELETE FROM vers");
    svc.StoreRun("UPDATE users SET pwd = 'secret9' WHERE id = 1");
    svc.Ok("data.restore.update");
    EXPECT_EQ(Count("select max(ver) from vers"), CurrentSchemaVersion());
    Database store;
    ASSERT_TRUE(store.Open(svc.StoreFile()));
    EXPECT_EQ(store.QueryText("SELECT pwd FROM users WHERE id = 1").value_or("").rfind("pbkdf2$", 0), 0u);
    EXPECT_FALSE(svc.Login("老板", "secret9").empty());
}

// ---- clearing and carrying forward ------------------------------------------------

class DataClearTest : public MaintenanceFixture {
  protected:
    // Master data, business rows and the things a clear must keep.
    void Seed()
    {
        // The rows go in with fixed ids, so Seed can run a second time in one test only after its
        // earlier rows are gone.
        svc.StoreRun("INSERT INTO ptypes(id, pid, name) VALUES(5, 1, '饮料')");
        svc.StoreRun("INSERT INTO punits(id, name) VALUES(1, '瓶')");
        svc.StoreRun("INSERT INTO products(id, name, ptype_id, cur_stock, sale_prc) VALUES(1, '可乐', 5, 10, 3)");
        // Opening and current values differ on purpose, here 0 and 80 and for the accounts 100 and
        // 150 or 10 and 60, so a test can tell which of the two a command kept.
        svc.StoreRun("INSERT INTO companies(id, tye, name, grp_id, init_amt, cur_amt) VALUES(10, 1, '张三', 1, 0, 80)");
        svc.StoreRun("UPDATE companies SET cur_amt = 40 WHERE id = 1");
        svc.StoreRun("INSERT INTO accts(id, name, init_amt, cur_amt) VALUES(2, '银行存款', 100, 150)");
        svc.StoreRun("UPDATE accts SET init_amt = 10, cur_amt = 60 WHERE id = 1");
        svc.StoreRun("INSERT INTO projects(id, name, tye, is_sys) VALUES(30, '房租', 2, 0)");
        svc.StoreRun("INSERT INTO grps(id, name) VALUES(3, '老客户')");
        svc.StoreRun("INSERT INTO levels(id, name, disc) VALUES(2, '金卡', 0.9)");
        svc.StoreRun("INSERT INTO members(id, company_id, level_id) VALUES(1, 10, 2)");
        svc.StoreRun("INSERT INTO sales(id, code, opt_on, company_id) VALUES(1, 'XSD2024010001', '2024-01-05', 10)");
        svc.StoreRun("INSERT INTO saleitems(id, sale_id, product_id) VALUES(1, 1, 1)");
        svc.StoreRun("INSERT INTO funds(id, md, acct_id, in_amt) VALUES(1, 'sale:1', 1, 50)");
        svc.StoreRun("INSERT INTO stocks(id, product_id, tye, opt_on, in_qty) VALUES(1, 1, 1, '1970-01-01', 10)");
        svc.StoreRun("INSERT INTO billcodes(bt, pre, yyyymm, seq) VALUES('sale', 'XSD', '202401', 1)");
        // Only the first picture has a file on the cloud disk; the second has an empty file_id and
        // may go without a trace.
        svc.StoreRun("INSERT INTO pics(id, product_id, file_id, is_del) VALUES(1, 1, 'cloud-1', 0), (2, 1, '', 0)");
        svc.StoreRun("INSERT INTO x_ActiveNotes(ActiveNoteID, ActiveContent) VALUES(1, '给张三回电话')");
        svc.StoreRun("INSERT INTO users(id, usr, pwd, is_mgr) VALUES(2, '小王', '', 0)");
        svc.StoreRun("UPDATE sysinfo SET name = '好又多便利店'");
        // The setting is written through the service rather than into its table, and the tests
        // read it back the same way.
        svc.Ok("kv.w", Obj({{"key", "cfg.PriceDecimalDot"}, {"val", "3"}}));
    }
};

TEST_F(DataClearTest, ClearLeavesTheShopOperatorsSettingsAndBuiltInRowsOnly)
{
    struct Case {
        const char* what;
        int clearAll;  // 0: the request carries no clear_all
        std::int64_t memosLeft;
    } cases[] = {{"plain clear", 0, 1}, {"clear all", 1, 0}};
    // Both kinds of clear run on the same store, one after the other, each on freshly seeded rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seed();
        Json::Value fields(Json::objectValue);
        // The plain clear leaves the field out instead of sending 0, so the case covers a request
        // without it.
        if (c.clearAll)
            fields["clear_all"] = c.clearAll;
        svc.Ok("data.clear", fields);

        for (const char* table : {"products", "punits", "members", "sales", "saleitems", "funds", "stocks",
                                  "billcodes"})
            EXPECT_EQ(Count(std::string("select count(*) from ") + table), 0) << table;
        // Type 5 is the user's and goes; 1 and 2 are built in. The inner query sorts the ids so
        // that the joined text has a fixed order.
        EXPECT_EQ(Scalar("select group_concat(id) from (select id from ptypes order by id)").asString(), "1,2");
        EXPECT_EQ(Scalar("select group_concat(id) from (select id from grps order by id)").asString(), "1,2");
        EXPECT_EQ(Scalar("select group_concat(id) from (select id from levels order by id)").asString(), "1");
        EXPECT_EQ(Scalar("select group_concat(id) from (select id from projects order by id)").asString(),
                  "1,2,3,4,20,21");
        EXPECT_EQ(Scalar("select group_concat(id) from (select id from companies order by id)").asString(), "1,2,3");
        EXPECT_EQ(Scalar("select group_concat(id) from (select id from accts order by id)").asString(), "1");
        // Customer 1 was seeded with 40 and is built in, so its row stays but its balance has to
        // return to zero.
        EXPECT_EQ(Count("select count(*) from companies where init_amt <> 0 or cur_amt <> 0"), 0);
        EXPECT_EQ(Count("select count(*) from accts where init_amt <> 0 or cur_amt <> 0"), 0);
        // Kept: operators, the shop record, the settings; the memos only by a plain clear.
        EXPECT_EQ(Scalar("select group_concat(usr) from (select usr from users order by id)").asString(), "老板,小王");
        EXPECT_EQ(Scalar("select name from sysinfo").asString(), "好又多便利店");
        EXPECT_EQ(svc.Ok("kv.r", Obj({{"key", "cfg.PriceDecimalDot"}}))["val"].asString(), "3");
        EXPECT_EQ(Count("select count(*) from x_ActiveNotes"), c.memosLeft);
        // A picture on the cloud disk stays as a removed row for the clean-up pass.
        EXPECT_EQ(Scalar("select group_concat(id || ':' || is_del) from pics").asString(), "1:1");
        // Removes by hand what a clear keeps, the picture row, operator 2 and the memo, because
        // the next round's Seed inserts the same ids again.
        svc.StoreRun("DELETE FROM pics");
        svc.StoreRun("DELETE FROM users WHERE id = 2");
        svc.StoreRun("DELETE FROM x_ActiveNotes");
    }
}

// The copy the old-data conversion fills: cleared as the full clear clears, the store
// itself untouched.
TEST_F(DataClearTest, ClearedBackupIsTheStoreAsTheFullClearWouldLeaveItAndTheStoreStays)
{
    Seed();
    // clear_all on a backup concerns the copy alone. The reply names another file than the plain
    // backup's, so the two do not overwrite each other.
    Json::Value r = svc.Ok("data.backup", Obj({{"$flag", 1}, {"clear_all", 1}}));
    const std::string bakf = r["bakf"].asString();
    EXPECT_EQ(bakf, svc.Home() + "/baks/cleared_tmp.bak");
    ASSERT_TRUE(fs::is_regular_file(bakf));
    EXPECT_FALSE(fs::exists(bakf + "-wal"));
    EXPECT_FALSE(fs::exists(bakf + ".clearing"));

    // The copy is read directly from its file, and cells arrive as text, hence "0". A query that
    // fails gives empty text and so cannot pass for a count of zero.
    auto copyText = [&](const char* sql) { return FileScalar(bakf, sql); };
    for (const char* table : {"products", "punits", "members", "sales", "saleitems", "funds", "stocks", "billcodes",
                              "x_ActiveNotes"})
        EXPECT_EQ(copyText((std::string("select count(*) from ") + table).c_str()), "0") << table;
    EXPECT_EQ(copyText("select group_concat(id) from (select id from accts order by id)"), "1");
    EXPECT_EQ(copyText("select count(*) from companies where init_amt <> 0 or cur_amt <> 0"), "0");
    EXPECT_EQ(copyText("select group_concat(usr) from (select usr from users order by id)"), "老板,小王");
    EXPECT_EQ(copyText("select name from sysinfo"), "好又多便利店");
    EXPECT_EQ(copyText("select v from kvs where k = 'cfg.PriceDecimalDot'"), "3");

    // The store is as it was.
    EXPECT_EQ(Count("select count(*) from products"), 1);
    EXPECT_EQ(Count("select count(*) from sales"), 1);
    EXPECT_EQ(Count("select count(*) from x_ActiveNotes"), 1);
    EXPECT_EQ(Scalar("select cur_amt from accts where id = 2").asDouble(), 150);
    // The plain backup is still the whole store.
    const std::string whole = svc.Ok("data.backup", Obj({{"$flag", 1}}))["bakf"].asString();
    EXPECT_EQ(FileScalar(whole, "select count(*) from sales"), "1");
}

TEST_F(DataClearTest, ClearBringsBackMissingBuiltInRowsButNeverAPasswordlessOwner)
{
    // As a converted store may be: other partners and accounts, no operator 1.
    svc.StoreRun("DELETE FROM companies");
    svc.StoreRun("DELETE FROM accts");
    svc.StoreRun("DELETE FROM projects WHERE id = 20");
    // Operator 7 is a manager with a hashed password and takes the place of operator 1, so the
    // store keeps someone who can log in.
    svc.StoreRun("INSERT INTO users(id, usr, pwd, is_mgr) VALUES(7, '店长', ?, 1)", HashPassword("secret7", 1));
    svc.StoreRun("DELETE FROM users WHERE id = 1");
    ASSERT_FALSE(svc.Login("店长", "secret7").empty()) << "the owner's session ended with its row";
    // The missing partners, account and item come back, but operator 1 must not: a row made anew
    // would have no password anyone had set. The last check finds operator 7 alone.
    svc.Ok("data.clear", Obj({{"clear_all", 1}}));
    EXPECT_EQ(Scalar("select group_concat(name) from (select name from companies order by id)").asString(),
              "零售客户,批发客户,零散供应商");
    EXPECT_EQ(Scalar("select name from accts where id = 1").asString(), "现金");
    EXPECT_EQ(Scalar("select name from projects where id = 20").asString(), "资金转账转入");
    EXPECT_EQ(Scalar("select group_concat(id) from users").asString(), "7");
}

// A converted store keeps the older layout's ids: 零散供应商 at 2, 现金 and 销售收入 elsewhere.
// Carrying forward and clearing then re-create a built-in row only where none of its
// kind stands, so none comes twice.
TEST_F(DataClearTest, AfterAConversionClearingAddsNoSecondBuiltInRowOfAKind)
{
    svc.StoreRun("DELETE FROM companies");
    svc.StoreRun("INSERT INTO companies(id, tye, name, grp_id, is_sys) VALUES(1, 1, '零售客户', 1, 1),"
                 " (2, 2, '零散供应商', 2, 1), (5, 1, '张三', 1, 0)");
    svc.StoreRun("DELETE FROM accts");
    svc.StoreRun("INSERT INTO accts(id, name, is_sys) VALUES(4, '现金', 1)");
    svc.StoreRun("DELETE FROM projects");
    svc.StoreRun("INSERT INTO projects(id, name, tye, subtye, is_sys) VALUES(7, '销售收入', 1, 1, 1)");
    // Lists the ids of the undeleted rows with a name, joined by commas, so a second built-in row
    // would show as "2,3" instead of "2". A missing deletion mark counts as not deleted.
    const auto live = [&](const std::string& table, const std::string& name) {
        return Scalar("select group_concat(id) from (select id from " + table + " where name = '" + name +
                      "' and ifnull(is_del, 0) = 0 order by id)")
            .asString();
    };
    // The steps share one store, so each works on what the one before left, and a double made by
    // any of them would show at once. "data.clear all" is only a label here, turned into the
    // clear_all field below.
    for (const char* step : {"data.reclear", "data.clear", "data.clear all"}) {
        SCOPED_TRACE(step);
        const std::string cmd = step;
        if (cmd == "data.clear all")
            svc.Ok("data.clear", Obj({{"clear_all", 1}}));
        else
            svc.Ok(cmd);
        EXPECT_EQ(live("companies", "零散供应商"), "2");
        EXPECT_EQ(live("companies", "零售客户"), "1");
        EXPECT_EQ(live("accts", "现金"), "4");
        EXPECT_EQ(live("projects", "销售收入"), "7");
        // Item 3 is missing from the planted store. Only clearing is expected to bring it back, so
        // nothing is checked for it after the carry forward.
        if (cmd != "data.reclear")
            EXPECT_EQ(live("projects", "收订金/欠款"), "3") << "a missing item comes back";
    }
}

TEST_F(DataClearTest, CarryForwardTurnsCurrentStockAndBalancesIntoOpeningValues)
{
    Seed();
    // A ledger of opening 10 at 5, a purchase of 10 at 7 and a sale of 5: 15 left at 6.
    svc.StoreRun("UPDATE stocks SET in_prc = 5, in_amt = 50, cost_prc = 5, cost_amt = 50, last_qty = 10,"
                 " last_prc = 5, last_amt = 50, is_calc = 1, seq = 1 WHERE id = 1");
    svc.StoreRun("INSERT INTO stocks(id, product_id, tye, opt_on, in_qty, in_prc, in_amt, bill_id)"
                 " VALUES(2, 1, 2, '2024-01-02', 10, 7, 70, 1)");
    svc.StoreRun("INSERT INTO stocks(id, product_id, tye, opt_on, out_qty, bill_id) VALUES(3, 1, 3, '2024-01-05', 5, 1)");
    // This product has no stock lines and no opening price. Its opening then comes from cur_stock
    // and the purchase price: 4 at 2.5, worth 10.
    svc.StoreRun("INSERT INTO products(id, name, cur_stock, init_prc, pur_prc) VALUES(2, '雪碧', 4, 0, 2.5)");
    // The points refer to sale 1, which the carry forward removes; the score itself must outlive
    // the bill.
    svc.StoreRun("INSERT INTO scores(id, member_id, score, tye, sale_id) VALUES(1, 1, 12, 0, 1)");
    svc.StoreRun("INSERT INTO sorders(id, code, company_id) VALUES(1, 'XSDD2024010001', 10)");

    svc.Ok("data.reclear");

    for (const char* table : {"sales", "saleitems", "sorders", "funds"})
        EXPECT_EQ(Count(std::string("select count(*) from ") + table), 0) << table;
    struct Expected {
        int product;
        double qty, prc, amt;
    } expected[] = {{1, 15, 6, 90}, {2, 4, 2.5, 10}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.product);
        const std::string where = " where product_id = " + std::to_string(e.product);
        // The whole ledger shrinks to one opening line of tye 1 that carries the quantity and the
        // average price.
        EXPECT_EQ(Count("select count(*) from stocks" + where), 1);
        EXPECT_EQ(Count("select tye from stocks" + where), 1);
        EXPECT_DOUBLE_EQ(Scalar("select in_qty from stocks" + where).asDouble(), e.qty);
        EXPECT_DOUBLE_EQ(Scalar("select last_prc from stocks" + where).asDouble(), e.prc);
        const std::string product = " from products where id = " + std::to_string(e.product);
        EXPECT_DOUBLE_EQ(Scalar("select init_stock" + product).asDouble(), e.qty);
        EXPECT_DOUBLE_EQ(Scalar("select cur_stock" + product).asDouble(), e.qty);
        EXPECT_DOUBLE_EQ(Scalar("select init_prc" + product).asDouble(), e.prc);
        EXPECT_NEAR(Scalar("select init_amt" + product).asDouble(), e.amt, 1e-9);
    }
    // Balances: the opening value is the former current one.
    EXPECT_DOUBLE_EQ(Scalar("select init_amt from companies where id = 10").asDouble(), 80);
    EXPECT_DOUBLE_EQ(Scalar("select init_amt from companies where id = 1").asDouble(), 40);
    EXPECT_DOUBLE_EQ(Scalar("select init_amt from accts where id = 2").asDouble(), 150);
    EXPECT_DOUBLE_EQ(Scalar("select cur_amt from accts where id = 2").asDouble(), 150);
    EXPECT_DOUBLE_EQ(Scalar("select init_amt from accts where id = 1").asDouble(), 60);
    // Master data and points stay; points no longer name a bill.
    EXPECT_EQ(Count("select count(*) from companies where id = 10"), 1);
    EXPECT_EQ(Count("select count(*) from members"), 1);
    EXPECT_EQ(Count("select sale_id from scores where id = 1"), 0);
    EXPECT_EQ(Count("select count(*) from ptypes where id = 5"), 1);
}

// Here the books are made by the commands instead of planted rows, so the figures carried forward
// are the ones the service itself worked out.
TEST_F(DataClearTest, CarriedForwardBooksContinueFromTheFormerCurrentValues)
{
    // The product starts with 10 in stock at its purchase price of 5, which the purchase of 10 at
    // 7 brings to an average of 6.
    const Json::Value product =
        svc.Ok("product.i", Obj({{"name", "可乐"}, {"unit", "瓶"}, {"pur_prc", 5}, {"sale_prc", 12}, {"cur_stock", 10}}));
    const Json::Value customer = svc.Ok("company.i", Obj({{"name", "张三"}, {"tye", 1}}));
    const Json::Int64 productId = product["id"].asInt64();
    const Json::Int64 customerId = customer["id"].asInt64();
    // Posts a bill of one line without discount; whatever pay does not cover stays on the
    // partner's balance.
    auto bill = [&](const char* cmd, const char* date, Json::Int64 company, double qty, double prc, double pay) {
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", productId}, {"utye", 1}, {"ratio", 1}, {"oprc", prc}, {"disc", 1},
                          {"prc", prc}, {"qty", qty}, {"amt", qty * prc}}));
        svc.Ok(cmd, Obj({{"bill", Obj({{"opt_on", date}, {"tye", 1}, {"bill_amt", qty * prc}, {"disc", 1},
                                       {"disc_amt", qty * prc}, {"pay_amt", pay}, {"company_id", company},
                                       {"acct_id", 1}})},
                         {"items", items}}));
    };
    // Partner 3 is the built-in supplier, so none has to be created.
    bill("pur.i", "2024-01-02", 3, 10, 7, 30);          // 20 at 6, the supplier is owed 40
    bill("sale.i", "2024-01-05", customerId, 5, 12, 20); // 15 at 6, the customer owes 40
    const std::string stockSql = "select cur_stock from products where id = " + std::to_string(productId);
    const double stock = Scalar(stockSql).asDouble();
    const double cash = Scalar("select cur_amt from accts where id = 1").asDouble();
    const double owed = Scalar("select cur_amt from companies where id = " + std::to_string(customerId)).asDouble();
    ASSERT_DOUBLE_EQ(stock, 15);
    // Cash starts at 0, pays 30 and takes in 20. The negative balance is intended, as it must be
    // carried forward with its sign.
    ASSERT_DOUBLE_EQ(cash, -10);

    svc.Ok("data.reclear");
    EXPECT_DOUBLE_EQ(Scalar(stockSql).asDouble(), stock);
    EXPECT_DOUBLE_EQ(Scalar("select init_prc from products where id = " + std::to_string(productId)).asDouble(), 6);
    EXPECT_DOUBLE_EQ(Scalar("select init_amt from accts where id = 1").asDouble(), cash);
    EXPECT_DOUBLE_EQ(Scalar("select init_amt from companies where id = " + std::to_string(customerId)).asDouble(),
                     owed);

    // The next bill books onto the opening values.
    bill("sale.i", "2024-02-01", customerId, 3, 12, 36);
    EXPECT_DOUBLE_EQ(Scalar(stockSql).asDouble(), 12);
    EXPECT_DOUBLE_EQ(Scalar("select cur_amt from accts where id = 1").asDouble(), cash + 36);
    EXPECT_DOUBLE_EQ(Scalar("select cur_amt from companies where id = " + std::to_string(customerId)).asDouble(),
                     owed);
    // The carry forward removed the earlier sale line, so this finds the new one. Its cost of 6
    // shows that the opening line passed on the average price and not the purchase price of 5.
    EXPECT_DOUBLE_EQ(Scalar("select cost_prc from stocks where tye = 3").asDouble(), 6);
}

// A statement failing late in either command leaves the store whole: each runs in
// one transaction, rolled back on any failure.
TEST_F(DataClearTest, AClearOrCarryForwardFailingHalfwayChangesNothing)
{
    Seed();
    // Both update the accounts after removing the bills.
    svc.StoreRun("CREATE TRIGGER planted BEFORE UPDATE ON accts BEGIN SELECT RAISE(ABORT, 'planted'); END");
    // The second command runs on the same seeded rows, which works only because the first one left
    // them in place.
    for (const char* cmd : {"data.clear", "data.reclear"}) {
        SCOPED_TRACE(cmd);
        // Call hands over the reply as it is; Ok is for commands that are meant to succeed, and
        // this one must not.
        Json::Value r = svc.Call(cmd);
        EXPECT_NE(r["rst"].asInt(), 1);
        // Seed puts exactly one row into each of these tables.
        for (const char* table : {"sales", "saleitems", "funds", "stocks", "products", "members"})
            EXPECT_EQ(Count(std::string("select count(*) from ") + table), 1) << table;
        EXPECT_DOUBLE_EQ(Scalar("select cur_amt from accts where id = 2").asDouble(), 150);
        EXPECT_DOUBLE_EQ(Scalar("select init_amt from accts where id = 2").asDouble(), 100);
    }
    svc.StoreRun("DROP TRIGGER planted");
}

// ---- statements and other restore forms --------------------------------------------

std::string PackedList(std::initializer_list<const char*> sqls)
{
    // Joins the statements into JSON text by hand and escapes nothing, so a statement passed in
    // must contain no double quote and no backslash; single quotes are fine.
    std::string text = "{\n   \"sqls\" : [";
    bool first = true;
    for (const char* sql : sqls) {
        text += std::string(first ? "\n      \"" : ",\n      \"") + sql + "\"";
        first = false;
    }
    return PackText(text + "\n   ]\n}\n");
}

using RestoreStatementsTest = MaintenanceFixture;

TEST_F(RestoreStatementsTest, PackedListRunsInOneGuardedTransaction)
{
    svc.Ok("data.restore0", Obj({{"data", PackedList({"insert into punits(id, name) values(9, '箱')"})}}));
    EXPECT_EQ(Scalar("select name from punits where id = 9").asString(), "箱");

    // A refused statement undoes the whole list.
    const std::string msg = svc.Refusal(
        "data.restore0", Obj({{"data", PackedList({"insert into punits(id, name) values(10, '袋')",
                                                   "attach database 'elsewhere.db' as other"})}}));
    EXPECT_NE(msg.find("SQL"), std::string::npos) << msg;
    EXPECT_EQ(Count("select count(*) from punits where id = 10"), 0);
    // Attaching a database that does not exist can create its file, so the missing file is a sign
    // that the statement was not run.
    EXPECT_FALSE(fs::exists(svc.Home() + "/elsewhere.db"));
}

TEST_F(RestoreStatementsTest, EmptyListIsNothingAndMalformedDataIsRefused)
{
    // A packed JSON null stands for a list without statements and must be accepted, unlike the
    // empty text among the cases below.
    svc.Ok("data.restore0", Obj({{"data", PackText("null\n")}}));

    std::string notZlib;
    // Makes correct Base64 of text that was never compressed, so the case gets past decoding and
    // fails at unpacking. The source owns the filters given to it by pointer and deletes them.
    CryptoPP::StringSource(std::string("plain text"), true,
                           new CryptoPP::Base64Encoder(new CryptoPP::StringSink(notZlib), false));
    std::string cut = PackText("{\"sqls\":[\"delete from punits\"]}");
    // Halves the text and rounds down to a multiple of 4, so the Base64 stays decodable and only
    // the compressed data is cut off: a length of 50 would become 25 and then 24.
    cut.resize(cut.size() / 2 / 4 * 4);
    // The cases fail one stage after another: Base64, unpacking, JSON, and last the shape of the
    // list and its entries.
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"not Base64", "@@@@"},
        {"not zlib", notZlib},
        {"cut short", cut},
        {"not JSON", PackText("sqls: none")},
        {"no list", PackText("{\"sqls\": \"delete from punits\"}")},
        {"list of numbers", PackText("{\"sqls\": [1, 2]}")},
    };
    // Several of the packed texts contain a delete on this table, so the row would be gone if a
    // refused request had run its statement all the same.
    svc.StoreRun("INSERT INTO punits(id, name) VALUES(11, '盒')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(svc.Refusal("data.restore0", Obj({{"data", c.data}})).empty());
    }
    EXPECT_EQ(Count("select count(*) from punits where id = 11"), 1);
}

TEST_F(RestoreStatementsTest, RestoreOfUndefinedTextIsNotSupported)
{
    // The whole message is compared, so any data is answered with this one refusal and not with an
    // error about its content.
    EXPECT_EQ(svc.Refusal("data.restore", Obj({{"data", "whatever"}})), "不支持此操作");
}

}  // namespace
}  // namespace msbd::test

// The screens' own SQL against a hostile caller: which functions it may call, what a
// restored store may bring, the packed statement list's bounds, who may write the
// operators, and that reads run beside the saves with bounded replies.
#include "MsbdHarness.h"

#include "store/PasswordHash.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace msbd::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so the rows, sessions and settings one
// test leaves behind cannot reach the next. The aliases and subclasses further down only give
// groups of tests their own name or add helpers.
class GuardFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests may take a
        // running service and a logged-in session for granted.
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        // Kept as a copy, so a test that logs in other operators can still name this session
        // through As().
        owner = svc.Sid();
    }

    // A call under the given session.
    Json::Value As(const std::string& sid, const std::string& cmd, Json::Value fields)
    {
        // fields is taken by value, so the sid goes into a copy and the caller's object stays as
        // it was.
        fields["sid"] = sid;
        return svc.Call(cmd, fields);
    }

    // First cell of the first row. No row at all and a first cell that is NULL both come back as a
    // JSON null, which is why tests can use isNull() for "nothing was written".
    Json::Value Scalar(const std::string& sql)
    {
        Json::Value r = svc.Ok("sele_sql", Obj({{"sql", sql}}));
        return r["rows"].size() ? r["rows"][0][0] : Json::Value(Json::nullValue);
    }

    // The service still answers and still writes.
    void ExpectServing()
    {
        // The write has to come before the read: getting the value back shows that both the write
        // path and the read path survived whatever the test did before.
        svc.Ok("kv.w", Obj({{"key", "guard.alive"}, {"val", "1"}}));
        EXPECT_EQ(svc.Ok("kv.r", Obj({{"key", "guard.alive"}}))["val"].asString(), "1");
    }


    MsbdHarness svc;
    std::string owner;
};

// ---- functions ----------------------------------------------------------------------

using GuardFunctionTest = GuardFixture;

// The first part sends one statement at a time through the two single-statement commands. The
// second part hides a refused function in a list, behind a statement that is allowed, to see that
// nothing of the list stays.
TEST_F(GuardFunctionTest, FunctionsOffTheListAreRefusedThroughEveryPath)
{
    // The entries vary where the name stands: alone, with one or two arguments, in capitals,
    // inside another call, in a subquery and in a branch of iif. A check that only looked at the
    // start of the text, or minded upper and lower case, would let some of them through.
    const char* refused[] = {
        "SELECT fts3_tokenizer('simple')",
        "SELECT fts3_tokenizer('simple', x'4141414141414141')",
        "SELECT length(FTS3_TOKENIZER('porter'))",
        "SELECT load_extension('/tmp/none.so')",
        "SELECT randomblob(1000000)",
        "SELECT zeroblob(1000000)",
        "SELECT sqlite_compileoption_get(0)",
        "SELECT v FROM kvs WHERE k = (SELECT fts3_tokenizer('simple'))",
        "SELECT count(*) FROM kvs WHERE iif(1, fts3_tokenizer('simple'), 0)",
    };
    for (const char* sql : refused) {
        for (const char* cmd : {"sele_sql", "exec_sql"}) {
            const std::string msg = svc.Refusal(cmd, Obj({{"sql", sql}}));
            // The message has to contain the word for "function", so a statement refused for
            // another reason, such as a syntax error or a missing table, does not count as a pass.
            EXPECT_NE(msg.find("函数"), std::string::npos) << cmd << ": " << sql << " -> " << msg;
        }
    }
    Json::Value list(Json::arrayValue);
    list.append("insert into kvs(k, v) values('guard.fn', '1')");
    list.append("update kvs set v = hex(fts3_tokenizer('simple')) where k = 'guard.fn'");
    EXPECT_FALSE(svc.Refusal("exec_sqls", Obj({{"sqls", list}})).empty());
    // The insert was first in the list and fine by itself. Finding no row means the refusal of the
    // second statement also covered the first.
    EXPECT_TRUE(Scalar("select v from kvs where k = 'guard.fn'").isNull());
    ExpectServing();
}

TEST_F(GuardFunctionTest, FunctionsTheScreensUseStillAnswer)
{
    // The blanks around the name give trim() something to remove, and 3.456 gives round() a third
    // decimal: to two places it becomes 3.46.
    svc.StoreRun("INSERT INTO products(id, name, sale_prc) VALUES(31, ' 红茶 ', 3.456)");
    // Most cases join several functions so that one cell tells on all of them. length() counts
    // characters, not bytes, hence 2 for the trimmed name. In the abs() case 3 + 4 + 2 + NULL is
    // NULL, and IS binds looser than +, so the answer is 1. Over the values 1 and 3, sum, total,
    // avg and count give 4 + 4 + 2 + 2 = 12.
    struct Case {
        const char* sql;
        Json::Value expected;
    } cases[] = {
        {"select count(*) as CNT from sqlite_master where type='table' and name='y_stocks'", 0},
        {"select ifnull(null, 'x') || coalesce(null, 'y') || iif(1, 'z', 'n')", "xyz"},
        {"select round(sale_prc, 2) from products where id = 31", 3.46},
        {"select trim(name) || length(trim(name)) from products where id = 31", "红茶2"},
        {"select upper('ab') || lower('CD') || ltrim(' e') || rtrim('f ') || substr('ghij', 2, 2)", "ABcdefhi"},
        {"select replace('a-b', '-', '+') || instr('abc', 'c') || printf('%05.1f', 2.5)", "a+b3002.5"},
        {"select abs(-3) + max(1, 4) + min(2, 5) + nullif(0, 0) is null", 1},
        {"select typeof(1.5) || unicode('A') || char(66) || quote('q') || hex('A')", "real65B'q'41"},
        {"select sum(x) + total(x) + avg(x) + count(x) from (select 1 as x union all select 3)", 12.0},
        {"select group_concat(x, ',') from (select 'a' as x union all select 'b')", "a,b"},
        {"select strftime('%Y-%m', '2024-02-03') || date('2024-02-03', '+1 day') || time('12:00:01')",
         "2024-022024-02-0412:00:01"},
        {"select datetime('2024-01-01 10:00:00', '+1 hour') || julianday('2000-01-01 12:00:00')",
         "2024-01-01 11:00:002451545.0"},
        {"select unixepoch('1970-01-02')", 86400},
        {"select json_extract('{\"a\":{\"b\":5}}', '$.a.b') + ('{\"c\":2}' ->> 'c')", 7},
        {"select json_object('k', json_array(1, 2))", "{\"k\":[1,2]}"},
        {"select sum(n) from (select row_number() over (order by x) as n from (select 1 as x union all select 2))", 3},
        {"select count(*) from products where name like '%茶%' or name glob '*x*'", 1},
        {"select cast(floor(2.7) as integer) + ceil(0.2)", 3.0},
    };
    for (const Case& c : cases) {
        Json::Value r = svc.Call("sele_sql", Obj({{"sql", c.sql}}));
        // Checked before the rows, so a function refused by mistake stops here with the service's
        // own message instead of failing on an empty reply.
        ASSERT_EQ(r["rst"].asInt(), 1) << c.sql << ": " << r["msg"].asString();
        ASSERT_EQ(r["rows"].size(), 1u) << c.sql;
        // JsonCpp compares the type along with the value: 12.0 and 3.0 in the table ask for a real
        // number, 0, 1 and 86400 for an integer.
        EXPECT_EQ(r["rows"][0][0], c.expected) << c.sql << " -> " << r["rows"][0][0].toStyledString();
    }
}

// A pointer of the library's own handed out, then a made-up one put in its place and
// used by a read of a full-text table: the service answers and stays up.
TEST_F(GuardFunctionTest, TokenizerCrashSequenceIsRefusedAndTheServiceStaysUp)
{
    svc.StoreRun("CREATE VIRTUAL TABLE notes_fts USING fts3(body)");
    // The table needs a row and a MATCH query later on, because full-text search runs the table's
    // tokenizer over the words it is asked for.
    svc.StoreRun("INSERT INTO notes_fts(body) VALUES('apple pie')");
    EXPECT_FALSE(svc.Refusal("sele_sql", Obj({{"sql", "SELECT fts3_tokenizer('simple')"}})).empty());
    // Two statements in one string: the first would swap the tokenizer pointer, the second would
    // make the library follow it. The refusal has to come before the first one takes effect.
    const std::string crash = "SELECT fts3_tokenizer('simple', x'4141414141414141');"
                              "SELECT count(*) FROM notes_fts WHERE body MATCH 'apple'";
    for (const char* cmd : {"sele_sql", "exec_sql"})
        EXPECT_FALSE(svc.Refusal(cmd, Obj({{"sql", crash}})).empty()) << cmd;
    // The table itself still reads with its own tokenizer.
    Json::Value r = svc.Call("sele_sql", Obj({{"sql", "SELECT count(*) FROM notes_fts WHERE body MATCH 'apple'"}}));
    ASSERT_TRUE(r.isObject()) << "the service answers";
    ExpectServing();
}

// ---- restored stores ----------------------------------------------------------------

using GuardRestoreTest = GuardFixture;

// Each offered file is a good backup with one foreign object added, so that object is the only
// reason for a refusal. The last part is the counter-check: an additional plain table must not
// stop a restore.
TEST_F(GuardRestoreTest, StoresBringingTriggersViewsOrVirtualTablesAreNotSwitchedTo)
{
    svc.StoreRun("INSERT INTO products(id, name) VALUES(1, '苹果')");
    const fs::path folder = fs::path(svc.Home()) / "offered";
    fs::create_directories(folder);
    // Taken after the product was added, so the copies contain row 1 and the later UPDATE on them
    // has something to change.
    const std::string good = svc.Ok("data.backup", Obj({{"$flag", 1}}))["bakf"].asString();
    struct Case {
        const char* what;
        const char* sql;
    } cases[] = {
        {"trigger", "CREATE TRIGGER kvs_wipe AFTER INSERT ON kvs BEGIN DELETE FROM products; END"},
        {"view", "CREATE VIEW v_users AS SELECT * FROM users"},
        {"full-text table", "CREATE VIRTUAL TABLE notes_fts USING fts3(body); INSERT INTO notes_fts VALUES('x')"},
        {"rtree table", "CREATE VIRTUAL TABLE boxes USING rtree(id, x0, x1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string offered = (folder / (std::string(c.what) + ".db")).string();
        // Copied afresh from the good backup for each case, so no case inherits the object of the
        // one before.
        fs::copy_file(good, offered, fs::copy_options::overwrite_existing);
        RunOnFile(offered, c.sql);
        // Gives the offered store a different product name. If the service switched to it despite
        // the refusal, the check on the name below would show it.
        RunOnFile(offered, "UPDATE products SET name = '来自备份' WHERE id = 1");
        const std::string msg = svc.Refusal("data.restore.copy", Obj({{"strbak", offered}}));
        // rfind with position 0 can only match at the very start, so comparing with 0 tests for a
        // prefix. What follows the prefix is left open.
        EXPECT_EQ(msg.rfind("备份文件无效：", 0), 0u) << msg;
        EXPECT_EQ(Scalar("select name from products where id = 1").asString(), "苹果");
    }
    // A refused restore must not leave its working copy behind. The iterator does not go into
    // subfolders, so the offered files themselves are not looked at.
    for (const auto& entry : fs::directory_iterator(svc.Home()))
        EXPECT_EQ(entry.path().filename().string().find(".restore."), std::string::npos) << entry.path();

    // Tables of an older layout beside ours are data, not code: such a store restores.
    const std::string older = (folder / "older.db").string();
    fs::copy_file(good, older, fs::copy_options::overwrite_existing);
    RunOnFile(older,
           "CREATE TABLE y_stocks(id INTEGER PRIMARY KEY, qty REAL); UPDATE products SET name = '梨' WHERE id = 1");
    svc.Ok("data.restore.copy", Obj({{"strbak", older}}));
    // The new name can only come from the restored file, so this shows that the service really
    // switched over and did not merely answer with success.
    EXPECT_EQ(Scalar("select name from products where id = 1").asString(), "梨");
    ExpectServing();
}

// ---- the packed statement list ------------------------------------------------------

class GuardPackedListTest : public GuardFixture {
  protected:
    // data.restore0 in a body typed as JSON: the HTTP layer caps bodies typed as forms
    // at 8 KiB, and a list past the unpacking bound needs more than that.
    Json::Value RestoreList(const std::string& data)
    {
        // The request is put together by hand here, so cmd, ver and sid have to be filled in as
        // well as the data.
        Json::Value request = Obj({{"cmd", "data.restore0"}, {"ver", 1}, {"sid", svc.Sid()}, {"data", data}});
        const HttpAnswer answer = svc.PostRaw(Json::writeString(Json::StreamWriterBuilder(), request),
                                              {{"Content-Type", "application/json"}});
        // A refusal also travels with HTTP status 200; whether the command worked is told by rst
        // inside the body.
        EXPECT_EQ(answer.status, 200) << answer.body;
        Json::Value reply;
        std::istringstream in(answer.body);
        std::string errors;
        Json::parseFromStream(Json::CharReaderBuilder(), in, &reply, &errors);
        return reply;
    }
};

TEST_F(GuardPackedListTest, ListsPastTheBoundsAreRefusedWhileSavesGoOn)
{
    // Compressed at the highest level, 100 MiB of blanks pack into some 100 KiB.
    const std::string bomb = PackText("{\"sqls\":[" + std::string(100u << 20, ' ') + "]}", 9);
    // 600,001 empty strings at about three bytes each unpack to some 1.8 MB. That is tiny beside
    // the 100 MiB of blanks, so it is the number of statements that is too large here, not the
    // size.
    std::string many = "{\"sqls\":[\"\"";
    for (int i = 0; i < 600000; ++i)
        many += ",\"\"";
    const std::string tooMany = PackText(many + "]}", 9);
    // The same count again, but of numbers instead of strings. None of these entries is a
    // statement, so a bound that counted only strings would miss them.
    std::string numbers = "{\"sqls\":[1";
    for (int i = 0; i < 600000; ++i)
        numbers += ",1";
    const std::string tooManyValues = PackText(numbers + "]}", 9);

    struct Case {
        const char* what;
        // A reference, to avoid copying the packed texts. The strings above must therefore outlive
        // the table.
        const std::string& data;
    } cases[] = {
        {"unpacks past the bound", bomb}, {"too many statements", tooMany}, {"too many values", tooManyValues}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<int> saved{0};
        // Three saves run on a second thread while the oversized list is being dealt with. Each
        // one adds 1 only if the service answered with success.
        std::thread saver([&] {
            for (int i = 0; i < 3; ++i)
                saved += svc.Call("kv.w", Obj({{"key", "guard.save"}, {"val", std::to_string(i)}}))["rst"].asInt() == 1;
        });
        const Json::Value r = RestoreList(c.data);
        // RestoreList uses EXPECT and not ASSERT, so the join is reached even after a failed
        // check. Destroying a std::thread that is still joinable would end the whole test program.
        saver.join();
        EXPECT_EQ(r["rst"].asInt(), -1);
        EXPECT_NE(r["msg"].asString().find("过大"), std::string::npos) << r["msg"].asString();
        EXPECT_EQ(saved.load(), 3);
    }
    // A list within the bounds still runs.
    svc.Ok("data.restore0",
           Obj({{"data", PackText("{\"sqls\":[\"insert into punits(id, name) values(41, '箱')\"]}")}}));
    EXPECT_EQ(Scalar("select name from punits where id = 41").asString(), "箱");
}

// ---- who may write the operators ----------------------------------------------------

class GuardOperatorTest : public GuardFixture {
  protected:
    void SetUp() override
    {
        // Has to come first, since adding an operator needs the owner's session.
        GuardFixture::SetUp();
        clerkId = svc.Ok("user.i", Obj({{"usr", "小王"}}))["id"].asInt64();
        // The cases below take id 1 for the owner, so the clerk must have another id or they would
        // aim at the wrong row.
        ASSERT_GT(clerkId, 1);
        clerk = svc.Login("小王", "");
        ASSERT_FALSE(clerk.empty());
    }

    // Every operator row as the store holds it, password hashes included.
    std::string Operators() const
    {
        // Reads the file through a connection of its own instead of asking the service, so the
        // picture does not depend on the commands under test. In SQL, joining text with NULL gives
        // NULL and group_concat leaves NULLs out, hence the ifnull around auth. The inner ORDER BY
        // keeps two snapshots comparable as text.
        Database db;
        EXPECT_TRUE(db.Open(svc.StoreFile()));
        return db
            .QueryText("SELECT group_concat(id || '|' || usr || '|' || pwd || '|' || is_mgr || '|' || is_stop || '|' "
                       "|| is_del || '|' || ifnull(auth, ''), ';') FROM (SELECT * FROM users ORDER BY id)")
            .value_or("");
    }

    // The same SQL as each pass-through command sends it.
    Json::Value Send(const std::string& sid, const std::string& cmd, const std::string& sql)
    {
        // A harmless insert goes ahead of the statement under test. If the second is refused, the
        // missing 'guard.op' row proves that the whole list was undone.
        if (cmd == "exec_sqls") {
            Json::Value list(Json::arrayValue);
            list.append("insert into kvs(k, v) values('guard.op', '1')");
            list.append(sql);
            return As(sid, cmd, Obj({{"sqls", list}}));
        }
        if (cmd == "data.restore0") {
            Json::Value packed(Json::objectValue);
            packed["sqls"] = Json::Value(Json::arrayValue);
            packed["sqls"].append(sql);
            return As(sid, cmd, Obj({{"data", PackText(packed.toStyledString())}}));
        }
        return As(sid, cmd, Obj({{"sql", sql}}));
    }

    std::int64_t clerkId = 0;
    std::string clerk;
};

// Send() chooses the request's form by these names. A command added here needs a branch there
// unless it takes a single sql field. sele_sql belongs in the list because it carries writes too:
// the import test below inserts through it.
constexpr const char* kPassThrough[] = {"exec_sql", "sele_sql", "exec_sqls", "data.restore0"};

TEST_F(GuardOperatorTest, OperatorWritesNeedAnAdministratorAndLeaveTheShopRunnable)
{
    const std::string self = std::to_string(clerkId);
    // The clerk's cases fail for want of rights. The owner's cases are within his rights, but each
    // would leave the shop without the administrator it runs on: deleted, marked deleted, demoted,
    // stopped or renumbered.
    struct Case {
        const char* what;
        bool byAdministrator;
        std::string sql;
    } cases[] = {
        {"clerk makes himself an administrator", false, "UPDATE users SET is_mgr=1 WHERE id=" + self},
        {"clerk sets the owner's password", false, "UPDATE users SET pwd='mine' WHERE id=1"},
        {"clerk deletes every operator", false, "DELETE FROM users"},
        {"clerk adds an operator", false, "INSERT INTO users(id, usr, pwd, is_mgr) VALUES(60, '外人', 'x', 1)"},
        {"clerk gives himself rights", false, "UPDATE users SET auth='all' WHERE id=" + self},
        {"owner deletes every operator", true, "DELETE FROM users"},
        {"owner marks the owner deleted", true, "UPDATE users SET is_del=1 WHERE id=1"},
        {"owner demotes every administrator", true, "UPDATE users SET is_mgr=0"},
        {"owner stops every administrator", true, "UPDATE users SET is_stop=1 WHERE is_mgr=1"},
        {"owner renumbers the owner", true, "UPDATE users SET id=99 WHERE id=1"},
    };
    // Taken once for all cases, because none of them may change an operator. If one gets through,
    // the rounds after it fail too, so the first failure is the one to look at.
    const std::string before = Operators();
    for (const Case& c : cases) {
        for (const char* cmd : kPassThrough) {
            SCOPED_TRACE(std::string(c.what) + " through " + cmd);
            Json::Value r = Send(c.byAdministrator ? owner : clerk, cmd, c.sql);
            EXPECT_EQ(r["rst"].asInt(), -1);
            EXPECT_FALSE(r["msg"].asString().empty());
            EXPECT_EQ(Operators(), before);
            EXPECT_TRUE(Scalar("select v from kvs where k='guard.op'").isNull()) << "the whole command undone";
        }
    }
    // The clerk's other writes go on (memos are every operator's).
    Json::Value r =
        As(clerk, "exec_sql", Obj({{"sql", "insert into x_ActiveNotes(ActiveContent) values('guard.clerk')"}}));
    EXPECT_EQ(r["rst"].asInt(), 1) << r["msg"].asString();
    // The final proof that the owner is still there, active and able to log in with his password
    // unchanged.
    EXPECT_FALSE(svc.Login("老板", "").empty());
}

TEST_F(GuardOperatorTest, AdministratorsImportOperatorsWithTheirPasswordsHashed)
{
    // Each command imports an operator with an id and name of its own, 70 to 73, so the four
    // rounds do not collide.
    int next = 70;
    for (const char* cmd : kPassThrough) {
        SCOPED_TRACE(cmd);
        const std::string usr = std::string("导入") + std::to_string(next);
        Json::Value r = Send(owner, cmd,
                             "insert into users(id, usr, pwd, is_mgr) values(" + std::to_string(next) + ", '" + usr +
                                 "', 'imp0rt', 0)");
        ASSERT_EQ(r["rst"].asInt(), 1) << r["msg"].asString();
        Database db;
        ASSERT_TRUE(db.Open(svc.StoreFile()));
        // The SQL carried the password in plain text. The stored value must be a hash, and the
        // login after it shows that the hash was made from that same text.
        EXPECT_TRUE(IsHashedPassword(db.QueryText("SELECT pwd FROM users WHERE id=?", next).value_or("")));
        EXPECT_FALSE(svc.Login(usr, "imp0rt").empty());
        // When the list succeeds, the helper row that Send() puts into it stays in the store, so
        // it is cleared away here.
        svc.StoreRun("DELETE FROM kvs WHERE k='guard.op'");
        ++next;
    }
    // An administrator may still promote another operator.
    Json::Value r =
        As(owner, "exec_sql", Obj({{"sql", "update users set is_mgr=1 where id=" + std::to_string(clerkId)}}));
    EXPECT_EQ(r["rst"].asInt(), 1) << r["msg"].asString();
}

// ---- reads beside the saves ---------------------------------------------------------

// CPU time the process has used so far, in clock ticks.
long CpuTicks(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses, which may itself hold blanks or a
    // closing parenthesis. Only after the last one can fields be split at blanks.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    long ticks = 0;
    // The first word after the name is field 3, so counting starts there. Fields 14 and 15 are
    // added up and the rest skipped.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::stol(field); // utime and stime
    return ticks;
}

using GuardReadTest = GuardFixture;

TEST_F(GuardReadTest, SavesAreAnsweredWhileARunawayReadRuns)
{
    // The recursion has no LIMIT and count(*) must see every row before it can answer, so this
    // statement does not finish by itself.
    const std::string runaway = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c";
    for (const char* cmd : {"sele_sql", "exec_sql"}) {
        SCOPED_TRACE(cmd);
        std::atomic<bool> answered{false};
        // Measured before the reader starts and anew in each round, since the restart below gives
        // the service a new process whose CPU time starts over.
        const long before = CpuTicks(svc.Pid());
        std::thread reader([&] {
            svc.Call(cmd, Obj({{"sql", runaway}}));
            answered = true;
        });
        // Wait until the service is busy counting (0.2 s of CPU), not for a fixed time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (CpuTicks(svc.Pid()) < before + 20 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Without this check the test would prove nothing: a runaway that had already been cut
        // short could not hold up the save.
        EXPECT_FALSE(answered.load()) << "the runaway read ended early";

        Json::Value saved = svc.Call("kv.w", Obj({{"key", "guard.beside"}, {"val", cmd}}));
        EXPECT_EQ(saved["rst"].asInt(), 1) << saved["msg"].asString();
        EXPECT_EQ(svc.Ok("kv.r", Obj({{"key", "guard.beside"}}))["val"].asString(), cmd);
        EXPECT_FALSE(answered.load()) << "the save waited for the runaway read";

        // Must come before the join, which would otherwise wait for a statement that has no end.
        // The checks up to here are EXPECTs; the ASSERTs follow only once the thread is joined.
        svc.Kill(); // ends the runaway; the reader's exchange fails
        reader.join();
        ASSERT_TRUE(svc.Restart());
        ASSERT_FALSE(svc.Login().empty());
    }
}

TEST_F(GuardReadTest, RepliesPastTheirBoundsAreRefused)
{
    // Three ways past the bounds: rows without end, one row more than the 200,000 that pass below,
    // and only 80 rows that hold a million characters each, 80 MB in all. The first can only be
    // refused by stopping while rows are still coming.
    const char* tooLarge[] = {
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c",
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c LIMIT 200001) SELECT x FROM c",
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c LIMIT 80) SELECT printf('%.*c', 1000000, 'x')"
        " FROM c",
    };
    for (const char* sql : tooLarge) {
        const std::string msg = svc.Refusal("sele_sql", Obj({{"sql", sql}}));
        EXPECT_EQ(msg.rfind("查询结果过大", 0), 0u) << sql << " -> " << msg;
    }
    // A large but bounded reply still comes whole.
    Json::Value r = svc.Ok("sele_sql", Obj({{"sql", "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c "
                                                    "LIMIT 200000) SELECT x, 'row' FROM c"}}));
    // Exactly 200,000 rows pass and 200,001 were refused above, which pins the bound from both
    // sides.
    EXPECT_EQ(r["rows"].size(), 200000u);
    ExpectServing();
}

} // namespace
} // namespace msbd::test

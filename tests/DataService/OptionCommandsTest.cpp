// Named values, the screens' own SQL under the pass-through guard, and single-record
// reads, against a real msbd.
#include "MsbdHarness.h"

#include "store/Database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace msbd::test {
namespace {

// Starts a real service for each test and drives its named-value, pass-through SQL and
// single-record commands over HTTP. Googletest builds a new fixture object per test, so each one
// gets its own process, home folder and store. SetUp must find the service running and sign in
// before a test body sends anything, because later calls reuse the stored session id. Tests seed
// rows by command or through a second connection to the store, then read them back, often with
// Select and Scalar, so they check what was stored as well as what was answered.
class OptionFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Fatal checks here make googletest skip the test body, so a service that failed to start
        // shows up as one clear failure instead of a string of failed calls.
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
    }

    Json::Value Select(const std::string& sql) { return svc.Ok("sele_sql", Obj({{"sql", sql}})); }

    // First cell of a one-row query, null when there is no row.
    Json::Value Scalar(const std::string& sql)
    {
        Json::Value r = Select(sql);
        // No row and a NULL in the first cell both come back as null, so a caller testing isNull
        // cannot tell the two apart.
        return r["rows"].size() ? r["rows"][0][0] : Json::Value(Json::nullValue);
    }

    MsbdHarness svc;
};

// ---- named values -----------------------------------------------------------------

using OptionKeyValueTest = OptionFixture;

TEST_F(OptionKeyValueTest, WrittenValueReadsBackAndAMissingKeyIsEmptyNotAnError)
{
    svc.Ok("kv.w", Obj({{"key", "bookRemind"}, {"val", "1"}, {"remark", "记账提醒"}}));
    EXPECT_EQ(svc.Ok("kv.r", Obj({{"key", "bookRemind"}}))["val"].asString(), "1");

    // Call is used instead of Ok so that the success code for an absent key is checked in plain
    // sight.
    Json::Value missing = svc.Call("kv.r", Obj({{"key", "no.such.key"}}));
    EXPECT_EQ(missing["rst"].asInt(), 1);
    // A null value also converts to "" with asString, so only this type check proves that the
    // reply really carries an empty string.
    EXPECT_TRUE(missing["val"].isString());
    EXPECT_EQ(missing["val"].asString(), "");
}

TEST_F(OptionKeyValueTest, WriteWithoutRemarkReplacesTheValueAndKeepsTheLabel)
{
    svc.Ok("kv.w", Obj({{"key", "shopHelper"}, {"val", "0"}, {"remark", "店铺助手"}}));
    // The request has no "remark" member at all, which must leave the stored label untouched
    // rather than blank it.
    svc.Ok("kv.w", Obj({{"key", "shopHelper"}, {"val", "1"}}));
    EXPECT_EQ(svc.Ok("kv.r", Obj({{"key", "shopHelper"}}))["val"].asString(), "1");
    // kv.r is only checked for the value here, so the label is read from the table itself.
    EXPECT_EQ(Scalar("select remark from kvs where k='shopHelper'").asString(), "店铺助手");
    // One row shows that the second write replaced the first instead of adding another under the
    // same key.
    EXPECT_EQ(Scalar("select count(*) from kvs where k='shopHelper'").asInt(), 1);
}

TEST_F(OptionKeyValueTest, SeveralValuesReadInOneRequestInTheOrderAsked)
{
    svc.Ok("kv.w", Obj({{"key", "cfg.IsProdCode"}, {"val", "1"}}));
    svc.Ok("kv.w", Obj({{"key", "中文.键"}, {"val", "值"}}));
    Json::Value keys(Json::arrayValue);
    // The list holds an unknown key and a repeated one. Dropping the unknown key or merging the
    // repeat would shorten the reply and shift later values away from their keys.
    for (const char* key : {"中文.键", "no.such.key", "cfg.IsProdCode", "中文.键"})
        keys.append(key);
    const Json::Value vals = svc.Ok("kv.rs", Obj({{"keys", keys}}))["vals"];
    // Fatal, because the positions read below depend on exactly four values.
    ASSERT_EQ(vals.size(), 4u);
    EXPECT_EQ(vals[0].asString(), "值");
    EXPECT_TRUE(vals[1].isString());
    EXPECT_EQ(vals[1].asString(), "") << "a missing key reads empty, as kv.r";
    EXPECT_EQ(vals[2].asString(), "1");
    EXPECT_EQ(vals[3].asString(), "值");

    Json::Value tooMany(Json::arrayValue);
    // Runs from 0 to 100, giving 101 keys, the smallest list beyond the limit of 100.
    for (int i = 0; i < 101; ++i)
        tooMany.append("k" + std::to_string(i));
    Json::Value blank(Json::arrayValue);
    // A valid key comes first, so the refusal shows that one bad key fails the whole request.
    blank.append("cfg.IsProdCode");
    blank.append("");
    Json::Value notText(Json::arrayValue);
    notText.append(12);
    const struct {
        const char* name;
        Json::Value keys;
        const char* msg;
    } refusals[] = {
        {"no list", Json::Value("cfg.IsProdCode"), "键名不能为空"},
        {"empty list", Json::Value(Json::arrayValue), "键名不能为空"},
        {"over 100 keys", tooMany, "键名不能超过100个"},
        {"a blank key", blank, "键名格式不正确"},
        {"a number", notText, "键名格式不正确"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        const Json::Value reply = svc.Call("kv.rs", Obj({{"keys", c.keys}}));
        EXPECT_EQ(reply["rst"].asInt(), -1);
        EXPECT_EQ(reply["msg"].asString(), c.msg);
    }
}

// ---- pass-through SQL -------------------------------------------------------------

using OptionSqlTest = OptionFixture;

TEST_F(OptionSqlTest, SelectAnswersTypedCellsUnderTheirNames)
{
    svc.StoreRun("INSERT INTO products(id, name, sale_prc) VALUES(7, '红富士苹果', 12.5)");
    Json::Value r = svc.Ok("sele_sql", Obj({{"sql", "select count(*) as rowcount, sale_prc, name, null as no_value"
                                                    " from products where id=7"},
                                            {"flds", "UseTimes"}})); // an extra flds member is ignored
    ASSERT_EQ(r["rows"].size(), 1u);
    const Json::Value& count = Cell(r, 0, "rowcount");
    // The type is checked before the value because asInt would also convert a real 1.0, hiding a
    // count sent as a floating-point cell.
    EXPECT_TRUE(count.type() == Json::intValue || count.type() == Json::uintValue) << count.toStyledString();
    EXPECT_EQ(count.asInt(), 1);
    EXPECT_EQ(Cell(r, 0, "sale_prc").type(), Json::realValue);
    EXPECT_DOUBLE_EQ(Cell(r, 0, "sale_prc").asDouble(), 12.5);
    EXPECT_EQ(Cell(r, 0, "name").asString(), "红富士苹果");
    EXPECT_TRUE(Cell(r, 0, "no_value").isNull());
}

TEST_F(OptionSqlTest, UpdateSentThroughSelectTakesEffect)
{
    svc.StoreRun("INSERT INTO companies(id, tye, name, is_stop) VALUES(50, 1, '老街坊', 1)");
    // A statement that yields no rows still succeeds with an empty "rows"; the change is confirmed
    // by a separate query.
    Json::Value r = Select("update companies set is_stop=0 where id=50");
    EXPECT_EQ(r["rows"].size(), 0u);
    EXPECT_EQ(Scalar("select is_stop from companies where id=50").asInt(), 0);
}

TEST_F(OptionSqlTest, ExecRunsEveryStatementOfTheText)
{
    // The blank statement between the last two semicolons and the trailing whitespace must not
    // count as errors.
    svc.Ok("exec_sql", Obj({{"sql", "insert into kvs(k, v) values('t.one', '1');\n"
                                    "  insert into kvs(k, v) values('t.two', '2') ;  ; \n"}}));
    // The inner query sorts by key before the values are joined, so both inserts must have run to
    // give "1,2".
    EXPECT_EQ(Scalar("select group_concat(v, ',') from (select v from kvs where k like 't.%' order by k)").asString(),
              "1,2");
}

TEST_F(OptionSqlTest, FailingStatementOfAListUndoesTheWholeList)
{
    Json::Value sqls(Json::arrayValue);
    // This statement is valid on its own, so its row being absent afterwards proves the rollback,
    // not merely a failed insert.
    sqls.append("insert into kvs(k, v) values('t.first', '1')");
    sqls.append("insert into no_such_table values(1)");
    Json::Value r = svc.Call("exec_sqls", Obj({{"sqls", sqls}}));
    EXPECT_EQ(r["rst"].asInt(), -1);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(r["msg"].asString().rfind("SQL执行失败：", 0), 0u) << r["msg"].asString();
    EXPECT_NE(r["msg"].asString().find("no_such_table"), std::string::npos) << r["msg"].asString();
    EXPECT_TRUE(Scalar("select v from kvs where k='t.first'").isNull());

    // A list of none (the program sends no "sqls" then) is nothing to do.
    EXPECT_EQ(svc.Call("exec_sqls")["rst"].asInt(), 1);
}

TEST_F(OptionSqlTest, GuardRefusesWhatReachesBeyondTheRowsAndLeavesTheStoreAlone)
{
    // Both ATTACH and VACUUM INTO would create this file, so its absence at the end shows that
    // neither ran.
    const std::string outside = svc.Home() + "/outside.db";
    // SQLite keeps a NULL sql for automatic indexes, and joining NULL would make the whole entry
    // NULL and drop it from group_concat; ifnull keeps such entries in the comparison.
    const std::string schemaSql = "select group_concat(type || name || ifnull(sql, ''), '|') from sqlite_master";
    const std::string schemaBefore = Scalar(schemaSql).asString();
    struct Case {
        const char* name;
        std::string sql;
    } cases[] = {
        {"attach", "ATTACH DATABASE '" + outside + "' AS x"},
        {"detach", "DETACH DATABASE main"},
        {"create table", "CREATE TABLE t_new(a)"},
        {"create temp table", "CREATE TEMP TABLE t_tmp(a)"},
        {"create trigger", "CREATE TRIGGER tr AFTER INSERT ON kvs BEGIN DELETE FROM kvs; END"},
        {"drop table", "DROP TABLE kvs"},
        {"alter table", "ALTER TABLE kvs ADD COLUMN extra TEXT"},
        {"writable schema", "PRAGMA writable_schema=1"},
        {"journal mode", "PRAGMA journal_mode=DELETE"},
        {"user version", "PRAGMA user_version=77"},
        {"vacuum into", "VACUUM INTO '" + outside + "'"},
        {"vacuum", "VACUUM"},
        {"load extension", "select load_extension('/tmp/none.so')"},
        {"begin", "BEGIN"},
        {"savepoint", "SAVEPOINT s1"},
        {"commit", "COMMIT"},
        {"schema write", "DELETE FROM sqlite_master"},
        {"second statement", "insert into kvs(k, v) values('t.half', '1'); DROP TABLE kvs"},
    };
    for (const Case& c : cases) {
        // Each statement goes through both commands, since a guard on one alone would leave the
        // other open.
        for (const char* cmd : {"sele_sql", "exec_sql"}) {
            Json::Value r = svc.Call(cmd, Obj({{"sql", c.sql}}));
            EXPECT_EQ(r["rst"].asInt(), -1) << c.name << " through " << cmd;
            EXPECT_FALSE(r["msg"].asString().empty()) << c.name;
        }
    }
    EXPECT_EQ(Scalar(schemaSql).asString(), schemaBefore);
    // The insert ahead of the DROP is allowed by itself, so a null here shows that a refused text
    // leaves no half of its work behind.
    EXPECT_EQ(Scalar("select v from kvs where k='t.half'").type(), Json::nullValue);
    EXPECT_FALSE(std::filesystem::exists(outside));
    // The store's own settings stay, and the connection is still usable for commands.
    Database db;
    ASSERT_TRUE(db.Open(svc.StoreFile()));
    EXPECT_EQ(db.QueryText("PRAGMA journal_mode").value_or(""), "wal");
    EXPECT_NE(db.QueryInt("PRAGMA user_version").value_or(-1), 77);
    svc.Ok("kv.w", Obj({{"key", "t.after"}, {"val", "ok"}}));
    EXPECT_EQ(svc.Ok("kv.r", Obj({{"key", "t.after"}}))["val"].asString(), "ok");
}

TEST_F(OptionSqlTest, DescribingPragmasAndSchemaReadsStayAllowed)
{
    // table_info answers one row per column, so this number must follow any change to the columns
    // of kvs.
    Json::Value info = Select("PRAGMA table_info(kvs)");
    EXPECT_EQ(info["rows"].size(), 3u);
    EXPECT_EQ(Scalar("select count(*) from sqlite_master where type='table' and name='vers'").asInt(), 1);
}

// ---- single records ---------------------------------------------------------------

using OptionRecordTest = OptionFixture;

TEST_F(OptionRecordTest, RecordIsFoundByIdOrByNameWithItsColumnsOnTop)
{
    svc.StoreRun(
        "INSERT INTO products(id, name, unit, unit2, ratio, cur_stock) VALUES(11, '矿泉水', '瓶', '箱', 24, 3)");
    // This product is stored without a ratio, yet the loop below expects a real number for it too.
    svc.StoreRun("INSERT INTO products(id, name, unit) VALUES(12, '面包', '个')");
    struct Case {
        const char* name;
        Json::Value fields;
        std::int64_t id;
    } cases[] = {
        {"by id", Obj({{"id", 11}}), 11},
        {"by name", Obj({{"name", "矿泉水"}}), 11},
        {"id wins over name", Obj({{"id", 12}, {"name", "矿泉水"}}), 12},
    };
    // Taken by non-const reference because the shared members are added to each case before
    // sending.
    for (Case& c : cases) {
        c.fields["tbl"] = "products";
        // Uneven spaces and a trailing comma are deliberate: names must be trimmed and the empty
        // last piece skipped.
        c.fields["flds"] = "id, unit,unit2 ,ratio, ";
        Json::Value r = svc.Ok("rec.r", c.fields);
        EXPECT_EQ(r["id"].asInt64(), c.id) << c.name;
        EXPECT_TRUE(r["unit"].isString()) << c.name;
        EXPECT_EQ(r["ratio"].type(), Json::realValue) << c.name;
        EXPECT_FALSE(r.isMember("cur_stock")) << c.name << ": only the asked columns";
    }
}

TEST_F(OptionRecordTest, MissingRecordAnswersNoMembersAndADeletedNameIsFree)
{
    svc.StoreRun("INSERT INTO products(id, name, is_del) VALUES(21, '旧货', 1)");
    struct Case {
        const char* name;
        Json::Value fields;
    } cases[] = {
        {"unknown id", Obj({{"id", 999}})},
        {"unknown name", Obj({{"name", "不存在的货品"}})},
        {"deleted name", Obj({{"name", "旧货"}})},
        {"neither id nor name", Obj({{"id", -1}})},
    };
    // Finding nothing is a success here, so Ok must pass and only the missing "id" member tells
    // the caller that no record matched.
    for (Case& c : cases) {
        c.fields["tbl"] = "products";
        c.fields["flds"] = "id";
        Json::Value r = svc.Ok("rec.r", c.fields);
        EXPECT_FALSE(r.isMember("id")) << c.name;
    }
    // Bills keep naming a deleted product by its id.
    EXPECT_EQ(svc.Ok("rec.r", Obj({{"tbl", "products"}, {"id", 21}, {"flds", "name"}}))["name"].asString(), "旧货");
}

TEST_F(OptionRecordTest, OnlyKnownTablesAndTheirColumnsAreRead)
{
    // The cases cover a table that may not be read, SQL added to a table name, an unknown column,
    // and a subquery or comment placed in the column list.
    Json::Value tables[] = {
        Obj({{"tbl", "users"}, {"id", 1}, {"flds", "pwd"}}),
        Obj({{"tbl", "products; drop table kvs"}, {"id", 1}, {"flds", "id"}}),
        Obj({{"tbl", "products"}, {"id", 1}, {"flds", "id,no_such_column"}}),
        Obj({{"tbl", "products"}, {"id", 1}, {"flds", "id,(select pwd from users)"}}),
        Obj({{"tbl", "companies"}, {"id", 1}, {"flds", "name from users --"}}),
    };
    for (const Json::Value& f : tables) {
        Json::Value r = svc.Call("rec.r", f);
        EXPECT_EQ(r["rst"].asInt(), -1) << f.toStyledString();
        EXPECT_FALSE(r["msg"].asString().empty());
    }
    // The tables the screens read all answer.
    for (const char* tbl :
         {"products", "companies", "accts", "ptypes", "projects", "funds", "sorders", "grps", "members", "levels"})
        EXPECT_EQ(svc.Call("rec.r", Obj({{"tbl", tbl}, {"id", 1}, {"flds", "id"}}))["rst"].asInt(), 1) << tbl;
}

} // namespace
} // namespace msbd::test

// The store layout on a fresh file: the tables and columns the program's SQL and
// the old-data conversion name, the built-in rows, and migration by version.
#include "store/Database.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace msbd {
namespace {

namespace fs = std::filesystem;

// Migrates a real SQLite file and reads the result back through SQL. SetUp opens an empty store in
// a temporary directory and stops there, so a test decides what the file holds before it calls
// Migrate or MigrateStore. The helpers turn catalogue queries into plain values: Columns and
// ColumnNames describe one table, Count gives a single number, Snapshot puts the state into text.
// Tests and helpers share the one connection m_db, which TearDown must close before it deletes the
// directory.
class SchemaStore : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body but still run TearDown, so a
    // store that cannot be opened gives one clear failure and the directory is still removed.
    void SetUp() override
    {
        // The test's name keeps the directories of this fixture's tests apart. GoogleTest's
        // random_seed is 0 unless shuffling is on, so a later run can arrive at the same path and
        // find what an aborted run left there.
        m_dir = fs::temp_directory_path() / ("msbd-schema-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                                              + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // remove_all accepts a path that does not exist. Without this call a leftover data.db
        // would be opened already migrated, and tests that expect a fresh store would look at old
        // rows.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        ASSERT_TRUE(m_db.Open((m_dir / "data.db").string()));
    }
    void TearDown() override
    {
        // SQLite keeps the file open until the connection closes, and Windows refuses to delete it
        // while it is open; remove_all would then throw. ClosedDatabaseIsRefusedWithAReason has
        // closed m_db already, so Close must accept a closed database.
        m_db.Close();
        fs::remove_all(m_dir);
    }

    // ASSERT_TRUE leaves only this helper, not the test that called it: after a failed migration
    // the test goes on, and its later failures may just follow from the first. Tests that expect a
    // refusal call MigrateStore themselves.
    void Migrate()
    {
        std::string error;
        ASSERT_TRUE(MigrateStore(m_db, &error)) << error;
    }

    struct Column {
        std::string name;
        std::string type;
        bool hasDefault;
        bool key;
    };
    // Returns the columns in the order the table declares them. A table that does not exist yields
    // no rows and so an empty vector, not an error; callers use that to tell that the table is
    // absent.
    std::vector<Column> Columns(const std::string& table)
    {
        std::vector<Column> out;
        Statement st = m_db.Prepare("SELECT name, type, dflt_value, pk FROM pragma_table_info(?)");
        st.BindAll(table);
        while (st.Step())
            out.push_back({st.Text(0), st.Text(1), !st.IsNull(2), st.Int(3) != 0});
        return out;
    }
    // Keeps the declared order, which TablesReadByPositionKeepTheirColumnOrder depends on; sorting
    // here would make that test meaningless.
    std::vector<std::string> ColumnNames(const std::string& table)
    {
        std::vector<std::string> names;
        for (const Column& c : Columns(table))
            names.push_back(c.name);
        return names;
    }
    // A query that yields no value becomes -1, which no count(*) can return. A check that expects
    // 0 rows therefore fails when its query gives nothing, instead of passing by accident.
    std::int64_t Count(const std::string& sql) { return m_db.QueryInt(sql).value_or(-1); }
    // The whole schema text and every table's row count, to compare two states.
    std::string Snapshot()
    {
        std::string text;
        std::vector<std::string> tables;
        // The fixed order makes equal states give equal text. Indexes that SQLite creates by
        // itself for a key or UNIQUE constraint have a null sql, which ifnull turns into an empty
        // string.
        Statement st = m_db.Prepare("SELECT type, name, ifnull(sql, '') FROM sqlite_master ORDER BY type, name");
        while (st.Step()) {
            text += st.Text(0) + " " + st.Text(1) + " " + st.Text(2) + "\n";
            // Indexes are listed in the text but have no rows of their own to count, so just the
            // tables are remembered for the second loop.
            if (st.Text(0) == "table")
                tables.push_back(st.Text(1));
        }
        // The names come from the catalogue and are put into the SQL as quoted identifiers,
        // because a table name cannot be a bound parameter.
        for (const std::string& t : tables)
            text += t + "=" + std::to_string(Count("SELECT count(*) FROM \"" + t + "\"")) + "\n";
        return text;
    }

    fs::path m_dir;
    Database m_db;
};

// Every table and column that the program's commands, its raw SQL and the old-data
// conversion statements name.
const std::map<std::string, std::vector<std::string>> kLayout = {
    {"vers", {"id", "ver", "applied_at"}},
    {"kvs", {"k", "v", "remark"}},
    {"sysinfo", {"id", "name", "addr", "contact", "tel", "mode", "industry", "mail", "qq", "guid", "ptype", "netid",
                 "device_code", "token", "soft_type", "create_at", "revise_at"}},
    {"users", {"id", "usr", "pwd", "is_mgr", "auth", "contact", "mail", "is_stop", "is_del", "create_at", "revise_at",
               "sync_g"}},
    {"billcodes", {"bt", "pre", "yyyymm", "seq"}},
    {"punits", {"id", "name", "pinyin", "sync_g"}},
    {"ptypes", {"id", "pid", "name", "pinyin", "create_at", "revise_at", "sync_g", "pid_sync_g"}},
    {"projects", {"id", "name", "pinyin", "tye", "subtye", "is_profit", "is_stop", "is_del", "is_sys", "create_at",
                  "revise_at", "sync_g"}},
    {"products", {"id", "name", "code", "pinyin", "unit", "unit2", "ratio", "ptype_id", "pur_prc", "sale_prc",
                  "trade_prc", "cur_stock", "min_stock", "max_stock", "init_stock", "init_prc", "init_amt", "has_pic",
                  "remark", "is_stop", "is_del", "create_at", "revise_at", "sync_g"}},
    {"pics", {"id", "product_id", "folder_id", "file_id", "local_path", "file_path", "is_del"}},
    {"pictures", {"product_id", "max_pic", "min_pic", "sync_g"}},
    {"grps", {"id", "name", "pinyin", "create_at", "revise_at", "sync_g"}},
    {"linkmans", {"id", "grp_id", "name", "pinyin", "mobile", "is_choice", "is_del", "create_at", "revise_at",
                  "sync_g"}},
    {"companies", {"id", "tye", "name", "pinyin", "linkman", "grp_id", "tel", "mobile", "fax", "qq", "mail", "addr",
                   "postcode", "init_amt", "cur_amt", "remark", "is_stop", "is_del", "is_sys", "create_at",
                   "revise_at", "sync_g"}},
    {"accts", {"id", "name", "pinyin", "bank_name", "bank_code", "init_amt", "cur_amt", "remark", "is_stop", "is_del",
               "is_sys", "create_at", "revise_at", "sync_g"}},
    {"comprcs", {"id", "company_id", "product_id", "utye", "prc", "is_del", "create_at", "revise_at", "sync_g"}},
    {"levels", {"id", "name", "disc", "yuan", "create_at", "revise_at", "sync_g"}},
    {"members", {"id", "company_id", "level_id", "code", "linkman", "birthday", "sex", "tel", "mobile", "fax", "qq",
                 "mail", "addr", "cur_score", "remark", "is_del", "create_at", "revise_at", "sync_g"}},
    {"scores", {"id", "member_id", "amt", "score", "tye", "remark", "create_at", "revise_at", "sync_g"}},
    {"sales", {"id", "opt_on", "code", "tye", "bill_amt", "disc_amt", "disc", "pay_amt", "owe_amt", "remark",
               "company_id", "acct_id", "user_id", "sorder_id", "trade_type", "trade_src", "is_del", "is_calc",
               "create_at", "revise_at", "sync_g"}},
    {"saleitems", {"id", "sale_id", "product_id", "utye", "ratio", "oprc", "disc", "prc", "qty", "amt", "mprc", "mqty",
                   "remark", "is_del", "sync_g"}},
    {"purs", {"id", "opt_on", "code", "tye", "bill_amt", "disc_amt", "disc", "pay_amt", "owe_amt", "remark",
              "company_id", "acct_id", "trade_type", "trade_src", "is_del", "is_calc", "create_at", "revise_at",
              "sync_g"}},
    {"puritems", {"id", "pur_id", "product_id", "utye", "ratio", "oprc", "disc", "prc", "qty", "amt", "mprc", "mqty",
                  "remark", "is_del", "sync_g"}},
    {"sorders", {"id", "opt_on", "code", "state", "company_id", "bill_amt", "pay_amt", "acct_id", "remark", "is_del",
                 "create_at", "revise_at", "sync_g"}},
    {"sorderitems", {"id", "sorder_id", "product_id", "utye", "ratio", "prc", "qty", "amt", "remark", "mqty",
                     "pay_mqty", "sync_g"}},
    {"stocks", {"id", "seq", "opt_on", "tye", "code", "product_id", "company_id", "sync_g", "in_qty", "in_prc",
                "in_amt", "out_qty", "out_prc", "out_amt", "cost_prc", "cost_amt", "last_qty", "last_prc", "last_amt",
                "is_calc", "bill_id", "item_id", "create_at", "revise_at"}},
    {"funds", {"id", "md", "opt_on", "code", "company_id", "acct_id", "project_id", "tye", "in_amt", "out_amt",
               "remark", "trade_type", "trade_src", "is_del", "create_at", "revise_at", "sync_g"}},
    {"expresses", {"id", "sale_id", "express_num", "express_cmp", "customer", "contact", "tel", "remark", "track_url",
                   "state", "create_at", "revise_at"}},
    {"x_SMSTemplet", {"id", "Tittle", "Content", "NStyle"}},
    {"x_MsgTempOrder", {"OrderCode", "OrderDate", "OrderType", "UserID", "MsgTempTitle", "MsgTempTxt", "AuditInfo",
                        "AuditRemark", "Status"}},
    {"x_BroadCastOrder", {"OrderCode", "OrderDate", "OrderType", "UserID", "Title", "UserMob", "UserQQ", "WebSite",
                          "Contact", "StartDate", "EndDate", "Days", "Content", "AuditStartDate", "AuditEndDate",
                          "ImgFile", "DownFiles", "AuditInfo", "UserRemark", "AuditRemark", "ItemCount", "ItemPrice",
                          "Amount", "Status"}},
    {"net_tbbillmain", {"seller_nick", "buyer_nick", "title", "created", "tid", "seller_rate", "buyer_rate", "status",
                        "payment", "total_fee", "post_fee", "pay_time", "consign_time", "buyer_memo", "receiver_name",
                        "receiver_state", "receiver_city", "receiver_district", "receiver_address", "receiver_zip",
                        "receiver_mobile", "receiver_phone", "alipay_no", "buyer_message", "creatdatetime",
                        "local_status", "seller_memo", "companycode", "companyname", "outerid"}},
    {"net_tbbillitem", {"oid", "num_iid", "title", "price", "num", "total_fee", "payment", "sku_id",
                        "sku_properties_name", "status", "cid", "tid", "local_prodid", "outer_id"}},
    {"net_tblogst", {"id", "code", "name"}},
    {"net_tbcity", {"id", "name", "parent_id", "type"}},
    {"net_tbaddress", {"sender_name", "sender_mobile", "sender_phone", "sender_zip", "sender_state", "sender_city",
                       "sender_district", "sender_address", "lastupdate"}},
    {"net_tbprod", {"num_iid", "title", "remark", "price", "cid", "seller_cids", "props", "outer_id", "list_time",
                    "delist_time", "approve_status", "post_fee", "express_fee", "ems_fee", "has_invoice",
                    "has_warranty", "sku_id", "sku_outer_id", "sku_val", "last_update"}},
    {"net_tbprodtlx", {"id", "num_iid", "product_id", "sku_id", "pictureIsdownload"}},
    {"net_tbrefund", {"refund_id", "sid", "refund_fee", "remark", "payment", "status", "reason", "good_status",
                      "order_status", "modified", "has_good_return", "title", "num", "created", "company_name", "oid",
                      "total_fee", "num_iid", "sku_id", "sku_val", "tid", "seller_nick", "buyer_nick", "price",
                      "address", "alipay_no", "local_prodid", "outer_id", "local_status", "local_billcode",
                      "local_date"}},
};

// The comparison goes one way: a table may have more columns than kLayout lists, but none of the
// listed ones may be absent. The type and default checks run over the columns found in the store,
// so they cover additional ones as well.
TEST_F(SchemaStore, EveryNamedTableHasItsColumnsEachWithADefault)
{
    Migrate();
    for (const auto& [table, wanted] : kLayout) {
        std::vector<Column> columns = Columns(table);
        // Fatal, because without columns each name in the row would be reported as missing and
        // hide the real cause.
        ASSERT_FALSE(columns.empty()) << "table missing: " << table;
        // Position does not matter here, so a set is enough; the tables whose order counts are
        // checked in the next test.
        std::set<std::string> have;
        for (const Column& c : columns) {
            have.insert(c.name);
            EXPECT_FALSE(c.type.empty()) << table << "." << c.name << " has no type";
            // The conversion inserts only some columns: everything but the key needs a default.
            EXPECT_TRUE(c.hasDefault || c.key) << table << "." << c.name << " has no default";
        }
        for (const std::string& name : wanted)
            EXPECT_TRUE(have.count(name)) << "column missing: " << table << "." << name;
    }
}

// Code that reads these tables by index gets the wrong field if a column moves. The whole list is
// compared, so a column that is added, dropped, renamed or moved fails the test, even one appended
// after row_id.
TEST_F(SchemaStore, TablesReadByPositionKeepTheirColumnOrder)
{
    Migrate();
    const std::map<std::string, std::vector<std::string>> positional = {
        {"x_ActiveNotes", {"ActiveNoteID", "ActiveNoteTime", "ActiveContent", "ActiveNoteType", "IsActive", "IsLost",
                           "IsCancel", "IsSystem", "WeekDay", "Aheadtime", "Frequency", "IsRead", "UserName",
                           "CreateDate", "row_id"}},
        {"x_OperateInfo", {"UseDate", "FunNo", "UseTimes"}},
        {"x_PrintOrder", {"ID", "OrderCode", "OrderDate", "OrderType", "UserID", "UserMob", "UserQQ", "ItemCount",
                          "ItemPrice", "Amount", "UpFiles", "DownFiles", "AuditInfo", "UserRemark", "AuditRemark",
                          "IsUse", "Status"}},
    };
    for (const auto& [table, order] : positional)
        EXPECT_EQ(ColumnNames(table), order) << table;
}

// The lookup has no type filter, so a view or an index with one of these names would be found too.
// The comparison is case-sensitive, so the names must be written just as they are tested for.
TEST_F(SchemaStore, CloudAndOlderLayoutMarkersAreAbsent)
{
    Migrate();
    // Their absence is what the program tests: cloud sync not yet run, not the older layout.
    for (const char* table : {"y_stocks", "y_users", "Warehouse"})
        EXPECT_EQ(Count(std::string("SELECT count(*) FROM sqlite_master WHERE name='") + table + "'"), 0) << table;
}

// Each case puts the expected values of a row into the WHERE clause, so a count of 1 proves both
// that the row exists with those values and that it is not there twice. Rows looked up by id as
// well have an id that must stay as it is; the others are found by name alone.
TEST_F(SchemaStore, FreshStoreIsSeededWithTheBuiltInRows)
{
    Migrate();
    // The text in what is printed on failure, and sql must return a single number. The three named
    // partners together with the total of 3 prove that no further partner is seeded; the cases
    // with 0 check tables that must start empty.
    struct Case {
        const char* what;
        const char* sql;
        std::int64_t count;
    } cases[] = {
        {"owner operator", "SELECT count(*) FROM users WHERE id=1 AND usr='老板' AND is_mgr=1 AND pwd='' AND is_stop=0 AND is_del=0", 1},
        {"cash account", "SELECT count(*) FROM accts WHERE id=1 AND name='现金' AND is_sys=1", 1},
        {"receipt item", "SELECT count(*) FROM projects WHERE id=3 AND name='收订金/欠款' AND tye=1 AND is_sys=1", 1},
        {"payment item", "SELECT count(*) FROM projects WHERE id=4 AND name='付订金/欠款' AND tye=2 AND is_sys=1", 1},
        {"sales income item", "SELECT count(*) FROM projects WHERE name='销售收入' AND tye=1 AND is_sys=1", 1},
        {"purchase expense item", "SELECT count(*) FROM projects WHERE name='进货支出' AND tye=2 AND is_sys=1", 1},
        {"transfer in item", "SELECT count(*) FROM projects WHERE id=20 AND name='资金转账转入' AND tye=1 AND is_sys=1", 1},
        {"transfer out item", "SELECT count(*) FROM projects WHERE id=21 AND name='资金转账转出' AND tye=2 AND is_sys=1", 1},
        {"default member level", "SELECT count(*) FROM levels WHERE id=1 AND name='普通会员' AND disc=1 AND yuan=1", 1},
        {"retail customer", "SELECT count(*) FROM companies WHERE name='零售客户' AND tye=1 AND is_sys=1 AND grp_id=1", 1},
        {"wholesale customer", "SELECT count(*) FROM companies WHERE name='批发客户' AND tye=1 AND is_sys=1", 1},
        {"casual supplier", "SELECT count(*) FROM companies WHERE name='零散供应商' AND tye=2 AND is_sys=1 AND grp_id=2", 1},
        {"only the built-in partners", "SELECT count(*) FROM companies", 3},
        {"customer group", "SELECT count(*) FROM grps WHERE id=1 AND name='客户'", 1},
        {"supplier group", "SELECT count(*) FROM grps WHERE id=2 AND name='供应商'", 1},
        {"category root", "SELECT count(*) FROM ptypes WHERE id=1 AND pid=0 AND name='全部类别'", 1},
        {"default category", "SELECT count(*) FROM ptypes WHERE id=2 AND pid=1 AND name='其他类别'", 1},
        {"shop record for the first-run wizard",
         "SELECT count(*) FROM sysinfo WHERE id=1 AND name='' AND industry='' AND length(guid)=32", 1},
        {"no bill counters", "SELECT count(*) FROM billcodes", 0},
        {"no products", "SELECT count(*) FROM products", 0},
    };
    // Nonfatal checks, so one run reports each row that differs.
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.sql), c.count) << c.what;

    // Maps an option's key to its value and remark. The comparison below takes the whole kvs
    // table, so a new built-in option has to be added here, and a row that is not listed fails
    // just as a missing one does.
    const std::map<std::string, std::pair<std::string, std::string>> options = {
        {"cfg.PriceDecimalDot", {"2", "单价小数位"}},   {"cfg.CountDecimalDot", {"2", "数量小数位"}},
        {"cfg.IsProdCode", {"0", "使用货品代码"}},       {"cfg.IsStockWarning", {"0", "库存预警提示"}},
        {"cfg.IsUseSymbol", {"0", "打印货币符号"}},      {"cfg.IsCheckPrice", {"0", "销售价低于进货价提示"}},
        {"cfg.IsUsePicture", {"0", "使用图片"}},         {"cfg.IsUseCustPrice", {"1", "使用大客户价"}},
        {"cfg.IsUseEachDiscount", {"0", "使用单行折扣"}},
        // no older-layout pictures to convert in a store made new
        {"pic.update.flag", {"Y", "图片兼容标志"}},
    };
    // Collected in a map because the query has no ORDER BY and the order of the rows is of no
    // interest.
    std::map<std::string, std::pair<std::string, std::string>> stored;
    Statement st = m_db.Prepare("SELECT k, v, remark FROM kvs");
    while (st.Step())
        stored[st.Text(0)] = {st.Text(1), st.Text(2)};
    EXPECT_EQ(stored, options);

    // These are the seeded tables that carry both time stamps and a sync guid. Counting the
    // offending rows and expecting 0 covers the tables without naming their rows.
    for (const char* table : {"users", "accts", "projects", "levels", "companies", "grps", "ptypes"}) {
        EXPECT_EQ(Count(std::string("SELECT count(*) FROM ") + table
                        + " WHERE create_at='' OR revise_at='' OR length(sync_g)<>32"),
                  0)
            << table << " rows without stamps or sync guid";
    }
    // The length check above would also pass if one guid had been given to a whole batch of rows.
    // As many distinct values as rows means that no two items share one.
    EXPECT_EQ(Count("SELECT count(DISTINCT sync_g) FROM projects"), Count("SELECT count(*) FROM projects"));
}

// The second run must find the store up to date. The snapshot includes the row count of vers, so a
// version row added again would show, as would a changed table definition or a row seeded twice.
TEST_F(SchemaStore, VersHoldsTheCurrentVersionAndASecondRunChangesNothing)
{
    Migrate();
    EXPECT_EQ(Count("SELECT max(ver) FROM vers"), CurrentSchemaVersion());
    EXPECT_EQ(Count("SELECT count(*) FROM vers WHERE applied_at=''"), 0);
    const std::string before = Snapshot();
    Migrate();
    EXPECT_EQ(Snapshot(), before);
}

// The statistics read a period's lines from the bill's index alone; that index takes
// the place of the one by bill, so a saved line goes into as many indexes as before.
TEST_F(SchemaStore, BillLinesAreIndexedByBillWithWhatTheStatisticsRead)
{
    Migrate();
    // Sale lines and purchase lines have the same layout apart from the column that points to
    // their bill, so both go through the same checks.
    for (const auto& [table, index, bill] : {std::tuple{"saleitems", "saleitems_lines", "sale_id"},
                                             std::tuple{"puritems", "puritems_lines", "pur_id"}}) {
        SCOPED_TRACE(table);
        std::vector<std::string> columns;
        // The position within the index matters, hence the order by seqno: SQLite can search by
        // the leading columns only.
        Statement st = m_db.Prepare("SELECT name FROM pragma_index_info(?) ORDER BY seqno");
        st.BindAll(index);
        while (st.Step())
            columns.push_back(st.Text(0));
        // The bill and is_del come first because the query fixes both to one value. The other six
        // are there so that SQLite finds what it selects in the index; leaving out mqty, for
        // example, would send it to the table for each line.
        EXPECT_EQ(columns, (std::vector<std::string>{bill, "is_del", "product_id", "utye", "qty", "prc", "amt", "mqty"}));
        // Each index has to be updated on each saved line. An index added to these tables makes
        // the count 3 and fails here, so its cost has to be weighed first.
        EXPECT_EQ(Count(std::string("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = '") + table +
                        "'"),
                  2)
            << "by bill and by product";
        std::string plan;
        // EXPLAIN QUERY PLAN describes the access path without running the query, so no bill 7
        // needs to exist.
        Statement explain = m_db.Prepare(std::string("EXPLAIN QUERY PLAN SELECT i.product_id, i.utye, i.qty, i.prc,"
                                                     " i.amt, i.mqty FROM ") +
                                         table + " AS i WHERE i." + bill + " = 7 AND i.is_del = 0");
        // The columns of the plan are id, parent, an unused one and the description, so index 3 is
        // the readable text.
        while (explain.Step())
            plan += explain.Text(3);
        // A matching description contains, for sale lines, "USING COVERING INDEX saleitems_lines".
        // The word COVERING is the point of the check: it tells that the table itself is not read.
        EXPECT_NE(plan.find(std::string("COVERING INDEX ") + index), std::string::npos) << plan;
    }
}

// The deleted rows are the probe. With vers empty the second run has to bring the version back,
// and if it seeded again the operator and the third partner would return with it.
TEST_F(SchemaStore, StoreAtAnOlderVersionIsBroughtUpWithoutReseeding)
{
    Migrate();
    // A store restored from before the first version: the marker table, no version row.
    ASSERT_TRUE(m_db.Exec("DELETE FROM vers; DELETE FROM users; DELETE FROM companies WHERE id=3;"));
    Migrate();
    EXPECT_EQ(Count("SELECT max(ver) FROM vers"), CurrentSchemaVersion());
    EXPECT_EQ(Count("SELECT count(*) FROM users"), 0) << "only a fresh store is seeded";
    // Three partners were seeded and one was deleted, so 2 means that nothing was put back.
    EXPECT_EQ(Count("SELECT count(*) FROM companies"), 2);
}

// The table made beforehand lets the migration start and then fail on the way. That tests the
// rollback, which a store refused at the outset would not.
TEST_F(SchemaStore, FailedMigrationLeavesTheStoreAsItWas)
{
    // A foreign file whose sales table lacks the columns the layout indexes.
    ASSERT_TRUE(m_db.Exec("CREATE TABLE sales(id INTEGER PRIMARY KEY)"));
    std::string error;
    // Called directly because the Migrate helper treats a failure as an error of the test.
    EXPECT_FALSE(MigrateStore(m_db, &error));
    // The message has to name the column that stopped the migration, so the cause can be told from
    // the text alone.
    EXPECT_NE(error.find("opt_on"), std::string::npos) << error;
    EXPECT_FALSE(m_db.Failed()) << "the connection stays usable";
    // The one table left is the foreign sales table; any table created before the failure would
    // raise the count.
    EXPECT_EQ(Count("SELECT count(*) FROM sqlite_master WHERE type='table'"), 1) << "rolled back";
}

// A refusal without a text would leave the caller with nothing to show, so the error string is
// checked as well as the result.
TEST_F(SchemaStore, ClosedDatabaseIsRefusedWithAReason)
{
    m_db.Close();
    std::string error;
    EXPECT_FALSE(MigrateStore(m_db, &error));
    EXPECT_FALSE(error.empty());
}

// The statements run in order on one store, and later ones build on earlier ones: the partners and
// accounts are deleted before id 1 is used again, and the system item is renumbered after the
// other items have gone. Statements that leave out columns work because of the defaults checked in
// the layout test.
TEST_F(SchemaStore, ConversionStatementsRunOnTheSeededStore)
{
    Migrate();
    // What the old-data conversion sends: whole-table deletes in any order, then
    // INSERTs with old ids that name only some columns.
    const char* statements[] = {
        "delete from users",
        "delete from companies",
        "delete from accts",
        "DELETE from punits",
        "delete from projects where is_sys<>1",
        "update projects set id=5 where name='进货支出'",
        "insert into billcodes(bt,pre,yyyymm,seq) values('XSD','XSD','201405',12)",
        "update kvs set v='4',remark='单价小数位' where k='cfg.PriceDecimalDot'",
        "insert into kvs(k,v,remark) values('OnlineUser','a|b|老板|1','保存云平台账号')",
        "insert into kvs(k,v,remark) values('OnlineUser','c|d|老板|1','保存云平台账号')",
        "insert into punits(id,name,pinyin,sync_g) values(7,'箱','x','d1')",
        "insert into ptypes(id,pid,name,pinyin,create_at,revise_at,sync_g,pid_sync_g) values(9,1,'饮料','yl',"
        "'2014-05-06 00:00:01','2014-05-06 00:00:01','d2','d0')",
        "insert into products(id,name,code,pinyin,unit,remark,sync_g,ptype_id,pur_prc,sale_prc,trade_prc,cur_stock,"
        "min_stock,max_stock,init_stock,init_prc,has_pic,create_at,revise_at,is_stop) values(11,'可乐','K01','kl','瓶',"
        "'','d3',9,1.50,3.00,2.50,10.00,0.00,0.00,10.00,1.50,0,'2014-05-06 00:00:01','2014-05-06 00:00:01',0)",
        "insert into grps(name,pinyin,create_at,revise_at,sync_g) values('朋友','py','2014-05-06 00:00:01',"
        "'2014-05-06 00:00:01','d4')",
        "insert into companies(id,name,pinyin,linkman,grp_id,tel,mobile,fax,qq,mail,addr,postcode,init_amt,remark,"
        "sync_g,tye,cur_amt,create_at,revise_at,is_sys) values(1,'零售客户','lskh','',1,'','','','','','','',0,'',"
        "'d5',1,0,'2014-05-06 00:00:01','2014-05-06 00:00:01',1)",
        "insert into accts(id,name,pinyin,bank_name,bank_code,init_amt,cur_amt,remark,is_stop,create_at,revise_at,"
        "sync_g,is_sys) values(1,'现金','xj','','',0,100,'',0,'2014-05-06 00:00:01','2014-05-06 00:00:01','d6',1)",
        "insert into sales(id,opt_on,code,tye,bill_amt,disc_amt,disc,pay_amt,owe_amt,remark,company_id,acct_id,"
        "user_id,sorder_id,create_at,revise_at,sync_g,is_calc) values(3,'2014-05-06','XSD201405060001',1,30,30,"
        "1.0000,30,0,'',1,1,1,0,'2014-05-06 00:00:01','2014-05-06 00:00:01','d7',1)",
        "insert into saleitems(id,sale_id,product_id,utye,oprc,disc,prc,qty,amt,mprc,mqty,remark,sync_g) values(4,3,"
        "11,1,3.00,1.0000,3.00,10,30.00,3.00,10,'','d8')",
        "insert into stocks(id,seq,opt_on,tye,code,product_id,company_id,sync_g,in_qty,in_prc,in_amt,out_qty,out_prc,"
        "out_amt,cost_prc,cost_amt,last_qty,last_prc,last_amt,is_calc,bill_id,item_id) values(5,1,'1970-01-01',1,'',"
        "11,0,'d9',10,1.5,15,0,0,0,0,0,10,1.5,15,1,0,0)",
        "insert into funds(id,md,opt_on,code,company_id,acct_id,project_id,tye,in_amt,out_amt,remark,create_at,"
        "revise_at,sync_g) values(6,'m1','2014-05-06','SKD201405060001',1,1,3,2,30,0,'','2014-05-06 00:00:01',"
        "'2014-05-06 00:00:01','da')",
        "insert into users(id,usr,pwd,is_mgr,contact,mail,is_stop,create_at,revise_at,sync_g) values(1,'老板','',1,"
        "'','',0,'2014-05-06 00:00:01','2014-05-06 00:00:01','db')",
        "UPDATE users SET auth='1800,2200' WHERE id=1",
        "insert into x_activenotes(ActiveNoteID,ActiveNoteTime,ActiveContent,ActiveNoteType,IsActive,IsLost,"
        "IsCancel,WeekDay,Aheadtime,Frequency,IsRead,UserName,CreateDate,row_id) values(2,'2014-05-06 09:00',"
        "'进货',0,1,0,0,3,5,0,0,'老板','2014-05-06 08:00','')",
    };
    for (const char* sql : statements) {
        EXPECT_TRUE(m_db.Exec(sql)) << sql << ": " << m_db.Error();
        // Clears what a failed statement left behind, so the next one starts clean and the message
        // printed for it is its own.
        m_db.ClearError();
    }
    // Looks at what the statements left behind, not just at whether they ran. The group was
    // inserted without an id while the seeded groups still hold 1 and 2, so its id must be above
    // 2. OnlineUser was inserted twice, and one row with the second value proves the replacement.
    // The memo was inserted as x_activenotes, which SQLite treats as the same table name.
    struct Case {
        const char* what;
        const char* sql;
        std::int64_t count;
    } cases[] = {
        {"product defaults", "SELECT count(*) FROM products WHERE id=11 AND unit2='' AND ratio=0 AND is_del=0 "
                             "AND init_amt=0", 1},
        {"sale defaults", "SELECT count(*) FROM sales WHERE id=3 AND trade_type=0 AND trade_src=0 AND is_del=0", 1},
        {"line defaults", "SELECT count(*) FROM saleitems WHERE id=4 AND ratio=0 AND is_del=0", 1},
        {"group gets an id", "SELECT count(*) FROM grps WHERE name='朋友' AND id>2", 1},
        {"system items survive and renumber", "SELECT count(*) FROM projects WHERE id=5 AND name='进货支出'", 1},
        {"inserting a key again replaces it", "SELECT count(*) FROM kvs WHERE k='OnlineUser' AND v='c|d|老板|1'", 1},
        {"memo keeps its id", "SELECT count(*) FROM x_ActiveNotes WHERE ActiveNoteID=2 AND IsSystem=0", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.sql), c.count) << c.what;
    // The update could have matched no row without raising an error. Reading 4 back proves that it
    // reached the seeded option, whose value was 2.
    EXPECT_EQ(m_db.QueryText("SELECT v FROM kvs WHERE k='cfg.PriceDecimalDot'").value_or(""), "4");
}

// The opening stock is held twice, in the product and in the stock ledger, and the two must agree.
// The test therefore compares rows across the tables and does not fix how many products the demo
// has.
TEST_F(SchemaStore, DemoDataHasOpeningStockInTheLedger)
{
    Migrate();
    // The transaction around SeedDemoData belongs to the caller. IMMEDIATE takes the write lock at
    // once instead of at the first write.
    ASSERT_TRUE(m_db.Exec("BEGIN IMMEDIATE"));
    ASSERT_TRUE(SeedDemoData(m_db)) << m_db.Error();
    ASSERT_TRUE(m_db.Exec("COMMIT"));
    EXPECT_GT(Count("SELECT count(*) FROM products"), 0);
    EXPECT_GT(Count("SELECT count(*) FROM companies WHERE tye=1 AND is_sys=0"), 0);
    EXPECT_GT(Count("SELECT count(*) FROM companies WHERE tye=2 AND is_sys=0"), 0);
    EXPECT_EQ(Count("SELECT count(*) FROM accts"), 3);  // 现金, 银行存款 and the payment service 微信收款
    // The outer join keeps products whose category id matches nothing, with a null t.id; counting
    // those must give 0.
    EXPECT_EQ(Count("SELECT count(*) FROM products p LEFT JOIN ptypes t ON t.id=p.ptype_id WHERE t.id IS NULL"), 0)
        << "every product has its category";
    // One opening row per product with stock, matching the product's opening values.
    EXPECT_EQ(Count("SELECT count(*) FROM products WHERE cur_stock<>0"), Count("SELECT count(*) FROM stocks"));
    // The join counts the ledger rows that agree with their product, and that must be all of them.
    // Amounts are compared within 1e-9 because they are floating-point products: 3 * 0.1 differs
    // from 0.3 in the last digits.
    EXPECT_EQ(Count("SELECT count(*) FROM products p JOIN stocks s ON s.product_id=p.id WHERE s.tye=1 "
                    "AND s.in_qty=p.init_stock AND s.last_qty=p.cur_stock AND abs(s.in_amt-p.init_amt)<1e-9"),
              Count("SELECT count(*) FROM stocks"));
    // Two products under their minimum: the home page's stock warning has something to show.
    EXPECT_EQ(Count("SELECT count(*) FROM products WHERE min_stock > 0 AND cur_stock < min_stock"), 2);
    // Both fields are empty in a fresh store, so the demo must have filled them in.
    EXPECT_EQ(Count("SELECT count(*) FROM sysinfo WHERE id=1 AND name<>'' AND industry<>''"), 1);
    // A customer's own prices, one in the product's second unit (张记便利店's 可乐 330ml per 箱).
    EXPECT_EQ(Count("SELECT count(*) FROM comprcs WHERE is_del=0"), 2);
    // The three-way join ties the price to its customer and product by name and unit, so the ids
    // the demo happens to give do not matter.
    EXPECT_EQ(Count("SELECT count(*) FROM comprcs r JOIN companies c ON c.id=r.company_id JOIN products p ON "
                    "p.id=r.product_id WHERE r.utye=2 AND c.name='张记便利店' AND p.unit2='箱' AND r.prc=62"),
              1);
}

TEST_F(SchemaStore, DemoDataKeepsAShopNameAlreadyGiven)
{
    Migrate();
    // One field is given and the other is blank. This start tells three behaviours apart:
    // overwriting the record would lose the name, skipping it would leave the industry empty, and
    // filling just the blank field gives what is expected below.
    ASSERT_TRUE(m_db.Exec("UPDATE sysinfo SET name='老街杂货', industry='' WHERE id=1"));
    ASSERT_TRUE(m_db.Exec("BEGIN IMMEDIATE"));
    ASSERT_TRUE(SeedDemoData(m_db)) << m_db.Error();
    ASSERT_TRUE(m_db.Exec("COMMIT"));
    EXPECT_EQ(Count("SELECT count(*) FROM sysinfo WHERE id=1 AND name='老街杂货' AND industry='日用百货'"), 1);
}

}  // namespace
}  // namespace msbd

// Named values (table kvs), the SQL the program's screens write themselves, and the
// read of one record of a named table.
#include "commands/Families.h"
#include "server/ServiceState.h"
#include "store/Authorizer.h"
#include "store/StorePool.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace msbd {
namespace {

Outcome KeyValueRead(CommandContext& ctx)
{
    const std::string key = ctx.req.Text("key");
    if (key.empty())
        return Outcome::Fail("键名不能为空");
    // A missing key is not an error: the program then writes its default.
    ctx.reply["val"] = ctx.db.QueryText("SELECT v FROM kvs WHERE k=?", key).value_or("");
    return Outcome::Ok();
}

Outcome KeyValueWrite(CommandContext& ctx)
{
    const std::string key = ctx.req.Text("key");
    if (key.empty())
        return Outcome::Fail("键名不能为空");
    const std::string val = ctx.req.Text("val");
    const std::string remark = ctx.req.Text("remark");
    // Some writers send no remark; the label written before stays.
    ctx.db.Run("UPDATE kvs SET v=?, remark=CASE WHEN ?='' THEN remark ELSE ? END WHERE k=?", val, remark, remark, key);
    if (!ctx.db.Failed() && ctx.db.Changes() == 0)
        ctx.db.Run("INSERT INTO kvs(k, v, remark) VALUES(?, ?, ?)", key, val, remark);
    return Outcome::Ok();
}

Outcome SqlFailure(Database& db)
{
    std::string message = db.Error();
    db.ClearError();
    return Outcome::Fail("SQL执行失败：" + message);
}

// Runs each statement of the text in turn (blank pieces and a trailing ";" are fine).
// With a reply, the rows of the last statement that gives columns go into it.
// False with the error recorded in the database.
bool RunStatements(Database& db, std::string_view text, Json::Value* reply)
{
    const char* next = text.data();
    const char* const end = text.data() + text.size();
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db.Handle(), next, static_cast<int>(end - next), &raw, &tail);
        if (rc != SQLITE_OK) {
            db.FailFromSqlite(rc);
            sqlite3_finalize(raw);
            return false;
        }
        if (!tail || tail <= next)
            break;
        next = tail;
        if (!raw)
            continue; // only blanks or comments
        Statement st(&db, raw);
        if (reply && st.ColumnCount() > 0)
            WriteResultSet(st, *reply);
        else
            st.Run();
        if (db.Failed())
            return false;
    }
    return true;
}

// Caller SQL may write operators in clear (the operator import); hash them before
// the command commits. Runs after the guard, which hides the password column.
Outcome Finish(CommandContext& ctx)
{
    StorePool::HashClearPasswordsIn(ctx.db, ctx.service.Config().pbkdf2Iterations);
    return Outcome::Ok();
}

Outcome SelectSql(CommandContext& ctx)
{
    const std::string sql = ctx.req.Text("sql");
    if (Trim(sql).empty())
        return Outcome::Fail("SQL语句不能为空");
    ctx.reply["flds"] = Json::Value(Json::arrayValue);
    ctx.reply["rows"] = Json::Value(Json::arrayValue);
    {
        PassThroughGuard guard(ctx.db);
        if (!RunStatements(ctx.db, sql, &ctx.reply))
            return SqlFailure(ctx.db);
    }
    return Finish(ctx);
}

Outcome ExecSql(CommandContext& ctx)
{
    const std::string sql = ctx.req.Text("sql");
    if (Trim(sql).empty())
        return Outcome::Fail("SQL语句不能为空");
    {
        PassThroughGuard guard(ctx.db);
        if (!RunStatements(ctx.db, sql, nullptr))
            return SqlFailure(ctx.db);
    }
    return Finish(ctx);
}

Outcome ExecSqls(CommandContext& ctx)
{
    const Json::Value& sqls = ctx.req.Member("sqls");
    if (sqls.isNull())
        return Outcome::Ok();
    if (!sqls.isArray())
        return Outcome::Fail("sqls 应为语句的数组");
    for (const Json::Value& sql : sqls)
        if (!sql.isString())
            return Outcome::Fail("sqls 应为语句的数组");
    {
        PassThroughGuard guard(ctx.db);
        // One transaction for the whole list: a failing statement undoes the ones before it.
        for (const Json::Value& sql : sqls)
            if (!RunStatements(ctx.db, sql.asString(), nullptr))
                return SqlFailure(ctx.db);
    }
    return Finish(ctx);
}

// Tables callers read single records of.
constexpr std::string_view kRecordTables[] = {"products", "ptypes",  "companies", "accts",   "projects",
                                              "funds",    "sorders", "grps",      "members", "levels"};

// The columns of a table as the store has them, as a view callers' "flds" map onto.
class TableColumns {
  public:
    TableColumns(Database& db, std::string_view table)
    {
        Statement st = db.Prepare("SELECT name FROM pragma_table_info(?)");
        st.BindAll(table);
        while (st.Step())
            m_names.push_back(st.Text(0));
        for (const std::string& name : m_names) {
            std::string quoted = "\"";
            for (char c : name)
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            m_exprs.push_back(quoted + "\"");
        }
        std::vector<ViewColumn> columns;
        for (size_t i = 0; i < m_names.size(); ++i)
            columns.push_back({m_names[i], m_exprs[i]});
        m_view = std::make_unique<QueryView>(std::move(columns));
    }

    bool Has(std::string_view name) const { return m_view->Find(name) != nullptr; }
    const QueryView& View() const { return *m_view; }
    std::string AllNames() const
    {
        std::string all;
        for (const std::string& name : m_names)
            all += (all.empty() ? "" : ",") + name;
        return all;
    }

  private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_exprs;
    std::unique_ptr<QueryView> m_view;
};

Outcome RecordRead(CommandContext& ctx)
{
    const std::string table = Trim(ctx.req.Text("tbl"));
    const auto known = std::find(std::begin(kRecordTables), std::end(kRecordTables), table);
    if (known == std::end(kRecordTables))
        return Outcome::Fail("不支持读取该表：" + table);
    const TableColumns columns(ctx.db, *known);
    std::string select, error;
    if (!columns.View().SelectList(ctx.req.Text("flds"), columns.AllNames(), &select, &error))
        return Outcome::Fail(error);

    const std::int64_t id = ctx.req.Int("id");
    const std::string name = ctx.req.Text("name");
    std::string sql = "SELECT " + select + " FROM " + std::string(*known);
    Statement st;
    if (id > 0) {
        // By id also a deleted record: stored bills still name it.
        st = ctx.db.Prepare(sql + " WHERE id=?");
        st.BindAll(id);
    } else if (!name.empty()) {
        if (!columns.Has("name"))
            return Outcome::Fail("该表不能按名称查找");
        // A deleted record's name is free again for a new one.
        if (columns.Has("is_del"))
            sql += " WHERE name=? AND ifnull(is_del, 0)=0";
        else
            sql += " WHERE name=?";
        st = ctx.db.Prepare(sql + " ORDER BY id LIMIT 1");
        st.BindAll(name);
    } else {
        return Outcome::Ok(); // nothing to look for: no record
    }
    WriteRecord(st, ctx.reply); // no row: no members, which callers read as not found
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"kv.r", Access::Session, Mode::Read, KeyValueRead},   {"kv.w", Access::Session, Mode::Write, KeyValueWrite},
    {"sele_sql", Access::Session, Mode::Write, SelectSql}, {"exec_sql", Access::Session, Mode::Write, ExecSql},
    {"exec_sqls", Access::Session, Mode::Write, ExecSqls}, {"rec.r", Access::Session, Mode::Read, RecordRead},
};

} // namespace

std::span<const CommandSpec> OptionCommands()
{
    return kCommands;
}

} // namespace msbd

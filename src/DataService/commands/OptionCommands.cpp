// Named values (table kvs), the SQL the program's screens write themselves, and the
// read of one record of a named table.
#include "commands/CallerSql.h"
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

// Several named values in one read (the program's start reads its options and flags
// so): "keys" an array of names, "vals" their values in the same order, "" for a
// missing one.
constexpr Json::ArrayIndex kMaxKeysRead = 100;

Outcome KeyValuesRead(CommandContext& ctx)
{
    const Json::Value& keys = ctx.req.Member("keys");
    if (!keys.isArray() || keys.empty())
        return Outcome::Fail("键名不能为空");
    if (keys.size() > kMaxKeysRead)
        return Outcome::Fail("键名不能超过100个");
    Json::Value vals(Json::arrayValue);
    for (const Json::Value& key : keys) {
        if (!key.isString() || key.asString().empty())
            return Outcome::Fail("键名格式不正确");
        vals.append(ctx.db.QueryText("SELECT v FROM kvs WHERE k=?", key.asString()).value_or(""));
        if (ctx.db.Failed())
            return Outcome::Fail("读取设置失败");
    }
    ctx.reply["vals"] = vals;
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

// A pass-through reply holds at most this much: enough for any list a screen shows,
// and a runaway row-returning query stops here instead of growing the process.
constexpr std::size_t kMaxReplyRows = 200000;
constexpr std::size_t kMaxReplyBytes = 64u * 1024 * 1024;

enum class SqlRun { Done, Failed, TooLarge };

// Where a pass-through's rows go: into the reply's tree, or as text (store/ResultSet.h).
struct SqlReply {
    Json::Value* reply = nullptr;
    ReplyText* text = nullptr;
    bool Wanted() const { return reply != nullptr || text != nullptr; }
};

// Steps through a statement's rows into "flds"/"rows" while they stay within the bounds;
// cells count their text's bytes, numbers and nulls 20.
SqlRun WriteBoundedResultSet(Statement& st, Json::Value& reply)
{
    Json::Value flds(Json::arrayValue);
    Json::Value rows(Json::arrayValue);
    const int columns = st.ColumnCount();
    for (int c = 0; c < columns; ++c)
        flds.append(st.ColumnName(c));
    std::size_t bytes = 0;
    while (st.Step()) {
        Json::Value row(Json::arrayValue);
        for (int c = 0; c < columns; ++c) {
            Json::Value cell = CellValue(st, c);
            bytes += cell.isString() ? cell.asString().size() + 3 : 20;
            row.append(std::move(cell));
        }
        if (rows.size() >= kMaxReplyRows || bytes > kMaxReplyBytes)
            return SqlRun::TooLarge;
        rows.append(std::move(row));
    }
    reply["flds"] = std::move(flds);
    reply["rows"] = std::move(rows);
    return SqlRun::Done;
}

// The same bounds and cells, written as text.
SqlRun WriteBoundedResultSetText(Statement& st, ReplyText& out)
{
    const int columns = st.ColumnCount();
    std::string flds = "[";
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            flds += ',';
        AppendQuotedText(flds, st.ColumnName(c));
    }
    flds += ']';
    std::string rows = "[";
    std::size_t bytes = 0;
    std::size_t count = 0;
    while (st.Step()) {
        for (int c = 0; c < columns; ++c)
            bytes += st.ColumnType(c) == SQLITE_TEXT || st.ColumnType(c) == SQLITE_BLOB
                         ? static_cast<std::size_t>(sqlite3_column_bytes(st.Handle(), c)) + 3
                         : 20;
        if (count >= kMaxReplyRows || bytes > kMaxReplyBytes)
            return SqlRun::TooLarge;
        rows += count == 0 ? "[" : ",[";
        ++count;
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                rows += ',';
            AppendCellText(rows, st, c);
        }
        rows += ']';
    }
    rows += ']';
    out.Set("flds", std::move(flds));
    out.Set("rows", std::move(rows));
    return SqlRun::Done;
}

// Prepares each statement of the text in turn (blank pieces and a trailing ";" are fine)
// and hands it to fn, which answers whether to go on. False when a statement did not
// prepare (the error recorded in the database) or fn stopped.
template <class Fn> bool ForEachStatement(Database& db, std::string_view text, Fn&& fn)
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
        if (!tail || tail <= next) {
            sqlite3_finalize(raw);
            break;
        }
        next = tail;
        if (!raw)
            continue; // only blanks or comments
        Statement st(&db, raw);
        if (!fn(st))
            return false;
    }
    return true;
}

// Runs each statement of the text; with a reply, the rows of the last statement that
// gives columns go into it.
SqlRun RunStatements(Database& db, std::string_view text, const SqlReply& reply)
{
    SqlRun result = SqlRun::Done;
    ForEachStatement(db, text, [&](Statement& st) {
        if (reply.Wanted() && st.ColumnCount() > 0)
            result = reply.text ? WriteBoundedResultSetText(st, *reply.text) : WriteBoundedResultSet(st, *reply.reply);
        else
            st.Run();
        if (result == SqlRun::Done && db.Failed())
            result = SqlRun::Failed;
        return result == SqlRun::Done;
    });
    return result == SqlRun::Done && db.Failed() ? SqlRun::Failed : result;
}

// Whether caller SQL writes, as SQLite judges each prepared statement: texts of plain
// reads run on a read connection beside other reads. A text that does not prepare here
// (writes do not, outside the writer's transaction) is sent where writes run, and is
// judged there in full.
bool SqlWrites(const Request& req, Database& db)
{
    bool readOnly = true;
    {
        PassThroughGuard guard(db);
        const bool prepared = ForEachStatement(db, req.Text("sql"), [&](Statement& st) {
            readOnly = sqlite3_stmt_readonly(st.Handle()) != 0;
            return readOnly;
        });
        readOnly = readOnly && prepared;
    }
    db.ClearError();
    return !readOnly;
}

// After caller SQL wrote the operators (the operator import, an administrator's fix):
// passwords written in clear are hashed, and the shop keeps its owner and an
// administrator who can sign in; else the whole command is undone.
Outcome SettleOperators(CommandContext& ctx)
{
    if (!ctx.db.QueryInt("SELECT 1 FROM users WHERE id=1 AND is_del=0"))
        return Outcome::Fail("不能删除店主账号（1号操作员）");
    if (!ctx.db.QueryInt("SELECT 1 FROM users WHERE is_mgr=1 AND is_stop=0 AND is_del=0 LIMIT 1"))
        return Outcome::Fail("必须保留至少一个未停用的管理员");
    StorePool::HashClearPasswordsIn(ctx.db, ctx.service.Config().pbkdf2Iterations);
    return Outcome::Ok();
}

// Runs the texts one after the other under the guard, in the command's transaction (a
// failing statement undoes the ones before it).
Outcome RunCallerSql(CommandContext& ctx, const std::vector<std::string_view>& texts, const SqlReply& reply,
                     SqlSource source = SqlSource::Screens)
{
    bool wroteOperators = false;
    {
        PassThroughRules rules;
        rules.writeRefusal = [&ctx, source](std::string_view table) {
            return RefusalOf(TableNeed(table, source), ctx.session);
        };
        PassThroughGuard guard(ctx.db, rules);
        for (std::string_view text : texts) {
            const SqlRun run = RunStatements(ctx.db, text, reply);
            if (run == SqlRun::TooLarge)
                return Outcome::Fail("查询结果过大（超过20万行或64MB），请缩小查询范围");
            if (run == SqlRun::Failed) {
                const std::string message = guard.Refusal().empty() ? ctx.db.Error() : guard.Refusal();
                ctx.db.ClearError();
                return Outcome::Fail("SQL执行失败：" + message);
            }
        }
        wroteOperators = guard.WroteOperators();
    }
    return wroteOperators ? SettleOperators(ctx) : Outcome::Ok();
}

Outcome SelectSql(CommandContext& ctx)
{
    const std::string sql = ctx.req.Text("sql");
    if (Trim(sql).empty())
        return Outcome::Fail("SQL语句不能为空");
    if (ctx.text != nullptr) {
        ctx.text->Set("flds", "[]");
        ctx.text->Set("rows", "[]");
        return RunCallerSql(ctx, {sql}, SqlReply{nullptr, ctx.text});
    }
    ctx.reply["flds"] = Json::Value(Json::arrayValue);
    ctx.reply["rows"] = Json::Value(Json::arrayValue);
    return RunCallerSql(ctx, {sql}, SqlReply{&ctx.reply, nullptr});
}

Outcome ExecSql(CommandContext& ctx)
{
    const std::string sql = ctx.req.Text("sql");
    if (Trim(sql).empty())
        return Outcome::Fail("SQL语句不能为空");
    return RunCallerSql(ctx, {sql}, SqlReply{});
}

} // namespace

Outcome RunCallerStatementList(CommandContext& ctx, const Json::Value& sqls, SqlSource source)
{
    if (sqls.isNull())
        return Outcome::Ok();
    if (!sqls.isArray())
        return Outcome::Fail("sqls 应为语句的数组");
    // Views into the request: a restored list may hold 64 MB of statements.
    std::vector<std::string_view> texts;
    texts.reserve(sqls.size());
    for (const Json::Value& sql : sqls) {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (!sql.isString() || !sql.getString(&begin, &end))
            return Outcome::Fail("sqls 应为语句的数组");
        texts.emplace_back(begin, static_cast<std::size_t>(end - begin));
    }
    return RunCallerSql(ctx, texts, SqlReply{}, source);
}

namespace {

Outcome ExecSqls(CommandContext& ctx)
{
    return RunCallerStatementList(ctx, ctx.req.Member("sqls"), SqlSource::Screens);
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
    // Table names are compared without letter case, as SQLite does ("Products" names products).
    const auto known = std::find_if(std::begin(kRecordTables), std::end(kRecordTables), [&table](std::string_view name) {
        return sqlite3_stricmp(std::string(name).c_str(), table.c_str()) == 0;
    });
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
    {"kv.r", Access::Session, Mode::Read, KeyValueRead},
    {"kv.rs", Access::Session, Mode::Read, KeyValuesRead},
    {"kv.w", Access::Session, Mode::Write, KeyValueWrite},
    {"sele_sql", Access::Session, Mode::ReadOrWrite, SelectSql, SqlWrites},
    {"exec_sql", Access::Session, Mode::ReadOrWrite, ExecSql, SqlWrites},
    {"exec_sqls", Access::Session, Mode::Write, ExecSqls},
    {"rec.r", Access::Session, Mode::Read, RecordRead},
};

} // namespace

std::span<const CommandSpec> OptionCommands()
{
    return kCommands;
}

} // namespace msbd

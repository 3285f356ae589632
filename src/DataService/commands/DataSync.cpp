#include "commands/DataSync.h"

#include "commands/SyncForwarding.h"
#include "commands/SyncLog.h"
#include "commands/Transaction.h"
#include "server/CloudSyncClient.h"
#include "server/ServiceState.h"
#include "server/TaskTable.h"
#include "store/Schema.h"
#include "store/SqlText.h"
#include "store/StorePool.h"

#include <json/writer.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace msbd {
namespace {

// The tables whose rows carry a sync guid, in the order the cloud takes them (master
// data before the bills that name it). The old-layout picture blobs stay out: pictures
// reach the cloud through the cloud disk.
const char* const kSyncedTables[] = {
    "users",  "billcodes", "punits", "ptypes", "projects", "products", "pics",     "grps",
    "linkmans", "companies", "accts", "comprcs", "levels", "members", "scores",  "sales",
    "saleitems", "purs",   "puritems", "sorders", "sorderitems", "stocks", "funds",
};

// Columns that never leave the shop: an operator's password hash.
bool Withheld(const std::string& table, const std::string& column)
{
    return table == "users" && column == "pwd";
}

constexpr int kPageRows = 500;
constexpr std::size_t kBatchRows = 500;
constexpr std::size_t kBatchBytes = 512 * 1024;
constexpr int kDeletedBatch = 2000;

constexpr char kBusy[] = "云同步正在进行，请等待本次同步结束";

std::string Compact(const Json::Value& value)
{
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["emitUTF8"] = true;
        return b;
    }();
    return Json::writeString(builder, value);
}

// FNV-1a over the row's compact text: the same row always gives the same digest.
std::int64_t RowDigest(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return static_cast<std::int64_t>(hash);
}

struct Row {
    std::int64_t rowid = 0;
    std::string key;   // the sync guid; "#" and the rowid when it has none
    Json::Value value; // column name to value
};

Json::Value CellValue(const Statement& st, int column)
{
    switch (st.ColumnType(column)) {
    case SQLITE_INTEGER:
        return Json::Int64(st.Int(column));
    case SQLITE_FLOAT:
        return st.Real(column);
    case SQLITE_TEXT:
        return st.Text(column);
    default:
        return Json::Value(); // NULL; the layout keeps no blobs in these tables
    }
}

// The next page of a table's rows after a rowid, each read in a short transaction of its
// own so that no snapshot of the store is held while the cloud is asked.
Outcome ReadPage(StorePool& store, const std::string& table, std::int64_t after, std::vector<Row>* rows)
{
    rows->clear();
    return RunInTransaction(store, false, [&](Database& db) {
        Statement st = db.Prepare("SELECT rowid, * FROM " + table + " WHERE rowid > ? ORDER BY rowid LIMIT ?");
        if (!st.Valid())
            return Outcome::Ok(); // answered as a database failure
        st.BindAll(after, kPageRows);
        const int columns = st.ColumnCount();
        int guidColumn = -1;
        for (int c = 1; c < columns; ++c)
            if (st.ColumnName(c) == "sync_g")
                guidColumn = c;
        while (st.Step()) {
            Row row;
            row.rowid = st.Int(0);
            row.value = Json::Value(Json::objectValue);
            for (int c = 1; c < columns; ++c) {
                const std::string name = st.ColumnName(c);
                if (!Withheld(table, name))
                    row.value[name] = CellValue(st, c);
            }
            row.key = guidColumn > 0 ? st.Text(guidColumn) : std::string();
            if (row.key.empty())
                row.key = "#" + std::to_string(row.rowid);
            rows->push_back(std::move(row));
        }
        return Outcome::Ok();
    });
}

// What the synchronisation begins with: the tables the store holds, their rows, and the
// shop's own details, which name the cloud shop a first synchronisation makes.
struct Counted {
    std::vector<std::string> tables;
    std::int64_t rows = 0;
    Json::Value shop{Json::objectValue};
};

Outcome CountRows(StorePool& store, Counted* counted)
{
    return RunInTransaction(store, false, [&](Database& db) {
        for (const char* table : kSyncedTables) {
            if (!HasTable(db, table))
                continue;
            counted->tables.push_back(table);
            counted->rows += db.QueryInt(std::string("SELECT count(*) FROM ") + table).value_or(0);
        }
        Statement st = db.Prepare("SELECT name, addr, contact, tel, mode, industry, mail, qq FROM sysinfo WHERE id=1");
        if (st.Valid() && st.Step())
            for (int c = 0; c < st.ColumnCount(); ++c)
                counted->shop[st.ColumnName(c)] = st.IsNull(c) ? std::string() : st.Text(c);
        return Outcome::Ok();
    });
}

// The markers the program reads: a store that has been synchronised once holds them.
Outcome CreateMarkers(StorePool& store)
{
    return RunInTransaction(store, true, [](Database& db) {
        db.Exec("CREATE TABLE IF NOT EXISTS y_stocks (id INTEGER PRIMARY KEY, create_at TEXT DEFAULT '',"
                " revise_at TEXT DEFAULT '', sync_g TEXT DEFAULT '');"
                "CREATE TABLE IF NOT EXISTS y_users (id INTEGER PRIMARY KEY, create_at TEXT DEFAULT '',"
                " revise_at TEXT DEFAULT '', sync_g TEXT DEFAULT '');");
        return Outcome::Ok();
    });
}

// The log keeps each account's and shop's synchronisation apart: a shop bound to a cloud
// shop takes its guid, and the cloud shop has been sent nothing of this store yet.
std::string ScopeOf(const StoreIdentity& identity)
{
    return identity.netid + "\n" + identity.guid;
}

struct SyncJob {
    bool all = false; // every row, not only the changed ones
    StoreIdentity identity;
    CloudSyncClient cloud;
    std::string logFile;
    std::string syncId;

    std::string Scope() const { return ScopeOf(identity); }
};

// One synchronisation as a task: begin, the tables' batches, done; the log and the
// markers change only once the service has taken it all.
class SyncRun {
  public:
    SyncRun(const SyncJob& job, TaskHandle& task, StorePool& store, std::atomic<bool>& running)
        : m_job(job), m_task(task), m_store(store), m_running(running)
    {
    }

    // The next synchronisation may start once this one's end can be read.
    void Run()
    {
        const std::string failure = Steps();
        if (!failure.empty())
            m_log.Rollback();
        m_running = false;
        if (failure.empty())
            m_task.Report(100, "上传" + std::to_string(m_sent) + "条，删除" + std::to_string(m_deleted) + "条");
        else if (failure != kStopped)
            m_task.Fail(failure);
    }

  private:
    static constexpr const char* kStopped = "stopped";

    std::string Steps()
    {
        std::string error;
        if (!m_log.Open(m_job.logFile, &error) || !m_log.Begin())
            return "云同步记录无法打开：" + (error.empty() ? m_log.Error() : error);
        if (m_job.all && !m_log.ClearScope(m_job.Scope()))
            return "云同步记录无法写入：" + m_log.Error();
        Counted counted;
        if (Outcome outcome = CountRows(m_store, &counted); !outcome.ok())
            return outcome.msg;
        m_total = std::max<std::int64_t>(counted.rows, 1);
        Json::Value begin = Request("data.begin");
        begin["rows"] = Json::Int64(counted.rows);
        begin["shopinfo"] = counted.shop;
        if (std::string failure = Send(begin); !failure.empty())
            return failure;
        for (const std::string& table : counted.tables) {
            if (std::string failure = SendTable(table); !failure.empty())
                return failure;
            if (!m_job.all)
                if (std::string failure = SendDeletions(table); !failure.empty())
                    return failure;
        }
        Json::Value done = Request("data.done");
        done["batches"] = m_batches;
        done["rows"] = Json::Int64(m_sent);
        done["deleted"] = Json::Int64(m_deleted);
        if (std::string failure = Send(done); !failure.empty())
            return failure;
        if (Outcome outcome = CreateMarkers(m_store); !outcome.ok())
            return outcome.msg;
        if (!m_log.SetSyncAt(m_job.Scope(), NowStamp()) || !m_log.Commit())
            return "云同步记录无法写入：" + m_log.Error();
        return {};
    }

    Json::Value Request(const char* op) const
    {
        Json::Value request = CloudOperation(op, m_job.identity);
        request["mode"] = m_job.all ? "all" : "changed";
        request["sync"] = m_job.syncId;
        return request;
    }

    // The service's answer as the user reads it: a refusal in the service's own words.
    std::string Send(const Json::Value& request)
    {
        if (m_task.StopRequested())
            return kStopped;
        const CloudAnswer answer = m_job.cloud.Exchange(request);
        if (answer.done())
            return {};
        if (answer.kind == CloudAnswer::Kind::Refused)
            return answer.reason.empty() ? std::string("云同步服务拒绝了此操作") : answer.reason;
        return answer.message;
    }

    std::string SendTable(const std::string& table)
    {
        std::vector<Row> page;
        std::vector<std::pair<Row, std::int64_t>> batch; // changed rows and their digests
        std::size_t batchBytes = 0;
        std::int64_t after = 0;
        do {
            if (Outcome outcome = ReadPage(m_store, table, after, &page); !outcome.ok())
                return outcome.msg;
            for (Row& row : page) {
                after = row.rowid;
                // A second row under a guid already met is told apart by its rowid.
                if (!m_log.MarkSeen(table, row.key)) {
                    row.key = "#" + std::to_string(row.rowid);
                    m_log.MarkSeen(table, row.key);
                }
                const std::string text = Compact(row.value);
                const std::int64_t digest = RowDigest(text);
                ++m_checked;
                if (!m_job.all && m_log.Digest(m_job.Scope(), table, row.key) == digest)
                    continue;
                batchBytes += text.size();
                batch.emplace_back(std::move(row), digest);
                if (batch.size() >= kBatchRows || batchBytes >= kBatchBytes) {
                    if (std::string failure = SendRows(table, &batch); !failure.empty())
                        return failure;
                    batchBytes = 0;
                }
            }
            Progress();
        } while (page.size() == static_cast<std::size_t>(kPageRows));
        if (m_log.Failed())
            return "云同步记录无法写入：" + m_log.Error();
        return batch.empty() ? std::string() : SendRows(table, &batch);
    }

    std::string SendRows(const std::string& table, std::vector<std::pair<Row, std::int64_t>>* batch)
    {
        Json::Value request = Request("data.push");
        request["tbl"] = table;
        request["seq"] = ++m_batches;
        Json::Value& rows = request["rows"] = Json::Value(Json::arrayValue);
        for (auto& [row, digest] : *batch) {
            Json::Value item;
            item["key"] = row.key;
            item["row"] = std::move(row.value);
            rows.append(std::move(item));
        }
        request["deleted"] = Json::Value(Json::arrayValue);
        if (std::string failure = Send(request); !failure.empty())
            return failure;
        for (const auto& [row, digest] : *batch)
            if (!m_log.Put(m_job.Scope(), table, row.key, digest))
                return "云同步记录无法写入：" + m_log.Error();
        m_sent += static_cast<std::int64_t>(batch->size());
        batch->clear();
        return {};
    }

    // Rows the cloud was sent once and the store no longer holds.
    std::string SendDeletions(const std::string& table)
    {
        for (;;) {
            const std::vector<std::string> keys = m_log.Unseen(m_job.Scope(), table, kDeletedBatch);
            if (m_log.Failed())
                return "云同步记录无法读取：" + m_log.Error();
            if (keys.empty())
                return {};
            Json::Value request = Request("data.push");
            request["tbl"] = table;
            request["seq"] = ++m_batches;
            request["rows"] = Json::Value(Json::arrayValue);
            Json::Value& deleted = request["deleted"] = Json::Value(Json::arrayValue);
            for (const std::string& key : keys)
                deleted.append(key);
            if (std::string failure = Send(request); !failure.empty())
                return failure;
            for (const std::string& key : keys)
                if (!m_log.Remove(m_job.Scope(), table, key))
                    return "云同步记录无法写入：" + m_log.Error();
            m_deleted += static_cast<std::int64_t>(keys.size());
        }
    }

    void Progress()
    {
        const int prog = static_cast<int>(std::min<std::int64_t>(99, m_checked * 100 / m_total));
        m_task.Report(prog, "已检查" + std::to_string(m_checked) + "条，上传" + std::to_string(m_sent) + "条");
    }

    const SyncJob& m_job;
    TaskHandle& m_task;
    StorePool& m_store;
    std::atomic<bool>& m_running;
    SyncLog m_log;
    std::int64_t m_total = 1;
    std::int64_t m_checked = 0;
    std::int64_t m_sent = 0;
    std::int64_t m_deleted = 0;
    int m_batches = 0;
};

Outcome StartSync(CommandContext& ctx, bool all)
{
    SyncJob job{all, {}, CloudSyncClient(ctx.service.Config()), ctx.service.Config().SyncLogFile(), NewGuid()};
    if (Outcome start = StartForwarding(ctx.service, job.cloud, true, &job.identity); !start.ok())
        return start;
    if (job.identity.guid.empty())
        return Outcome::Fail("本店没有店铺编号，不能同步");
    StorePool& store = ctx.service.Store();
    if (store.Damaged())
        return Outcome::Fail(kDamagedStoreMessage);
    std::atomic<bool>& running = ctx.service.DataSyncRunning();
    bool idle = false;
    if (!running.compare_exchange_strong(idle, true))
        return Outcome::Fail(kBusy);
    ctx.reply["task_id"] = ctx.service.Tasks().Start([job, &store, &running](TaskHandle& task) {
        // Also when the run ends by an exception.
        struct Clear {
            std::atomic<bool>& flag;
            ~Clear() { flag = false; }
        } clear{running};
        SyncRun(job, task, store, running).Run();
    });
    ctx.reply["remark"] = all ? "正在上传本店全部数据" : "正在上传本店变动的数据";
    return Outcome::Ok();
}

} // namespace

Outcome SyncDataIncremental(CommandContext& ctx)
{
    return StartSync(ctx, false);
}

Outcome SyncDataDiff(CommandContext& ctx)
{
    return StartSync(ctx, true);
}

Outcome ReadLastSyncTime(CommandContext& ctx)
{
    const CloudSyncClient cloud(ctx.service.Config());
    StoreIdentity identity;
    if (Outcome start = StartForwarding(ctx.service, cloud, false, &identity); !start.ok())
        return start;
    ctx.reply["sync_at"] =
        identity.netid.empty() ? std::string() : SyncLog::LastSyncAt(ctx.service.Config().SyncLogFile(), ScopeOf(identity));
    return Outcome::Ok();
}

Outcome ReadSyncState(CommandContext& ctx)
{
    if (Outcome read = ReadLastSyncTime(ctx); !read.ok())
        return read;
    ctx.reply["state"] = ctx.service.DataSyncRunning().load() ? 1 : 0;
    return Outcome::Ok();
}

} // namespace msbd

// Data maintenance: the backup the program copies away, the restore of a store file,
// the layout upgrade after it, clearing, carrying forward, and a packed list of
// statements run like the program's own SQL.
#include "commands/CallerSql.h"
#include "commands/DataClearing.h"
#include "commands/Families.h"
#include "commands/PackedText.h"
#include "commands/StoreFiles.h"
#include "commands/Transaction.h"
#include "server/ServiceState.h"
#include "store/Schema.h"
#include "store/SqlText.h"
#include "store/StorePool.h"

#include <json/reader.h>

#include <sys/stat.h>

#include <cstdio>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace msbd {
namespace {

// A packed statement list carries what the conversion of an older store's data runs:
// one statement of some 100 to 400 bytes per converted row. A large old ledger (some
// 50000 bills with their lines, ledger and money rows) gives about 16 MB; the bounds
// allow four times that.
constexpr std::size_t kUnpackedLimit = 64u * 1024 * 1024;
constexpr std::size_t kMaxStatements = 500000;

// The copy cleared as the full clear does, in one transaction on the copy; the copy
// is written under a working name and takes its own name only once cleared.
bool ClearCopy(const std::string& working, const std::string& target, std::string* error)
{
    {
        Database db;
        if (!db.Open(working, error))
            return false;
        if (!db.Exec("BEGIN IMMEDIATE")) {
            *error = db.Error();
            return false;
        }
        ClearStore(db, true);
        if (db.Failed()) {
            *error = db.Error();
            db.ClearError();
            db.Exec("ROLLBACK");
            return false;
        }
        if (!db.Exec("COMMIT") || !db.Exec("PRAGMA journal_mode=DELETE")) {
            *error = db.Error();
            return false;
        }
    }
    if (std::rename(working.c_str(), target.c_str()) != 0) {
        *error = "无法写入数据副本";
        return false;
    }
    return true;
}

// The read transaction of the command gives the copy one moment of the store. With
// clear_all 1 the copy is the store as the full clear would leave it; the store
// itself is not touched.
Outcome Backup(CommandContext& ctx)
{
    const bool cleared = ctx.req.Int("clear_all") == 1;
    const std::string target =
        InBackupFolder(ctx.service.Config(), cleared ? kClearedCopyFileName : kBackupFileName);
    const std::string written = cleared ? target + ".clearing" : target;
    std::string error;
    if (!WriteDatabaseCopy(ctx.db.Handle(), written, &error))
        return Outcome::Fail("数据备份失败：" + error);
    if (cleared && !ClearCopy(written, target, &error)) {
        RemoveDatabaseFiles(written);
        return Outcome::Fail("数据备份失败：" + error);
    }
    ctx.reply["bakf"] = target;
    return Outcome::Ok();
}

// Migration and the hashing of clear passwords, on a store file no one else has open.
bool BringUp(const std::string& path, int iterations, std::string* error)
{
    Database db;
    return db.Open(path, error) && MigrateStore(db, error) && StorePool::HashClearPasswords(db, iterations, error);
}

// The offered file is copied beside the store and checked and upgraded there, so the
// store stays as it is until a whole, current copy can take its place.
Outcome RestoreCopy(CommandContext& ctx)
{
    const std::string source = ctx.req.Text("strbak");
    if (source.empty())
        return Outcome::Fail("请选择要恢复的备份文件");
    const ServiceConfig& config = ctx.service.Config();
    const std::string storePath = ctx.service.Store().Path();
    const std::string copy = storePath + kRestoreCopyInfix + NewGuid();
    // Whatever this restore comes to, what an earlier one left unfinished goes.
    struct Tidy {
        std::string store, backups;
        ~Tidy() { RemoveRestoreLeftovers(store, backups); }
    } tidy{storePath, config.BackupFolder()};
    std::string error;
    if (!CopyRegularFile(source, copy, &error))
        return Outcome::Fail("备份文件无效：" + error);
    if (!IsStoreFile(copy, &error)) {
        RemoveDatabaseFiles(copy);
        return Outcome::Fail("备份文件无效：" + error);
    }
    if (!BringUp(copy, config.pbkdf2Iterations, &error)) {
        RemoveDatabaseFiles(copy);
        return Outcome::Fail("备份文件无法升级到当前版本：" + error);
    }
    const std::string keep = InBackupFolder(config, kBeforeRestoreFileName);
    const bool replaced = ctx.service.Store().Exclusively(
        [&](const std::string& path) { return ReplaceStoreFile(path, copy, keep, &error); });
    if (!replaced) {
        RemoveDatabaseFiles(copy);
        return Outcome::Fail("数据恢复失败：" + error);
    }
    return Outcome::Ok();
}

Outcome RestoreUpdate(CommandContext& ctx)
{
    const int iterations = ctx.service.Config().pbkdf2Iterations;
    std::string error;
    const bool ok = ctx.service.Store().Exclusively(
        [&](const std::string& path) { return BringUp(path, iterations, &error); });
    if (!ok)
        return Outcome::Fail("数据升级失败：" + error);
    return Outcome::Ok();
}

Outcome Clear(CommandContext& ctx)
{
    ClearStore(ctx.db, ctx.req.Int("clear_all") == 1);
    return Outcome::Ok();
}

Outcome Reclear(CommandContext& ctx)
{
    CarryForward(ctx.db);
    return Outcome::Ok();
}

// No format is defined for this text.
Outcome Restore(CommandContext&)
{
    return Outcome::Fail("不支持此操作");
}

// An upper bound of the values a JSON text holds, found without building them: every
// value but the first of its container follows a comma outside strings.
std::size_t ValueBound(std::string_view json)
{
    std::size_t bound = 1;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',' || c == '[' || c == '{') {
            ++bound;
        }
    }
    return bound;
}

// Unpacks, parses and checks the list (nothing of the store is touched yet); a refusal
// for anything malformed or past the bounds. The list goes into fields as "sqls"; an
// empty list leaves fields null.
std::optional<Outcome> ReadStatementList(const std::string& data, Json::Value* fields)
{
    std::string text, error;
    switch (UnpackText(data, kUnpackedLimit, &text, &error)) {
    case Unpacked::Ok:
        break;
    case Unpacked::TooLarge:
        return Outcome::Fail("语句列表过大：解压后超过64MB");
    case Unpacked::Malformed:
        return Outcome::Fail("数据格式错误：" + error);
    }
    if (ValueBound(text) > kMaxStatements + 8)
        return Outcome::Fail("语句列表过大：超过50万条语句");
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    builder["stackLimit"] = 16;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value packed;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &packed, nullptr);
    } catch (const std::exception&) {
        parsed = false; // nested past the stack limit
    }
    if (!parsed)
        return Outcome::Fail("数据格式错误：不是有效的JSON文本");
    if (packed.isNull())
        return std::nullopt;
    if (!packed.isObject() || !packed["sqls"].isArray())
        return Outcome::Fail("数据格式错误：缺少语句列表");
    for (const Json::Value& sql : packed["sqls"])
        if (!sql.isString())
            return Outcome::Fail("数据格式错误：语句应为文本");
    *fields = Json::Value(Json::objectValue);
    (*fields)["sqls"] = std::move(packed["sqls"]);
    return std::nullopt;
}

// The list runs as "exec_sqls" runs its own: one guarded statement after another, in
// one write transaction; its writes are the restore's, held to the restore right.
Outcome RunStatementList(CommandContext& ctx, const Json::Value& fields)
{
    return RunInTransaction(ctx.service.Store(), true, [&](Database& db) {
        CommandContext inner{ctx.req, ctx.reply, db, ctx.session, ctx.service};
        return RunCallerStatementList(inner, fields["sqls"], SqlSource::RestoreList);
    });
}

// Runs without the dispatcher's transaction: unpacking and checking a list of up to
// 64 MB must not hold the writer lock, so the list takes it only to run.
Outcome RestoreStatements(CommandContext& ctx)
{
    Json::Value fields;
    if (auto refusal = ReadStatementList(ctx.req.Text("data"), &fields))
        return *refusal;
    if (fields.isNull())
        return Outcome::Ok(); // an empty list
    return RunStatementList(ctx, fields);
}

const CommandSpec kCommands[] = {
    {"data.backup", Access::Session, Mode::Read, Backup},
    {"data.restore.copy", Access::Session, Mode::Exclusive, RestoreCopy},
    {"data.restore.update", Access::Session, Mode::Exclusive, RestoreUpdate},
    {"data.clear", Access::Session, Mode::Write, Clear},
    {"data.reclear", Access::Session, Mode::Write, Reclear},
    {"data.restore", Access::Session, Mode::Stateless, Restore},
    {"data.restore0", Access::Session, Mode::Stateless, RestoreStatements},
};

}  // namespace

std::span<const CommandSpec> MaintenanceCommands()
{
    return kCommands;
}

}  // namespace msbd

// Data maintenance: the backup the program copies away, the restore of a store file,
// the layout upgrade after it, clearing, carrying forward, and a packed list of
// statements run like the program's own SQL.
#include "commands/DataClearing.h"
#include "commands/Families.h"
#include "commands/PackedText.h"
#include "commands/StoreFiles.h"
#include "server/ServiceState.h"
#include "store/Schema.h"
#include "store/SqlText.h"
#include "store/StorePool.h"

#include <json/reader.h>

#include <sys/stat.h>

#include <memory>
#include <string>

namespace msbd {
namespace {

// A packed statement list may unpack to at most what one request body may carry.
constexpr std::size_t kUnpackedLimit = 256u * 1024 * 1024;

std::string InBackupFolder(const ServiceConfig& config, const char* name)
{
    ::mkdir(config.BackupFolder().c_str(), 0700);
    return config.BackupFolder() + "/" + name;
}

// The read transaction of the command gives the copy one moment of the store.
Outcome Backup(CommandContext& ctx)
{
    const std::string target = InBackupFolder(ctx.service.Config(), kBackupFileName);
    std::string error;
    if (!WriteDatabaseCopy(ctx.db.Handle(), target, &error))
        return Outcome::Fail("数据备份失败：" + error);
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
    const std::string copy = storePath + ".restore." + NewGuid();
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
    const bool everything = ctx.req.Int("clear_all") == 1;
    // Only the clear-data page sends the plain clear, and only administrators see it;
    // the restore and import paths clear everything first.
    if (!everything && !ctx.session.isMgr)
        return Outcome::Fail(kNoRightMessage);
    ClearStore(ctx.db, everything);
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

// The list runs as "exec_sqls" runs its own: one guarded statement after another,
// in this command's transaction.
Outcome RunStatementList(CommandContext& ctx, const Json::Value& sqls)
{
    for (const CommandSpec& spec : OptionCommands()) {
        if (spec.cmd != "exec_sqls")
            continue;
        Json::Value fields(Json::objectValue);
        fields["sqls"] = sqls;
        const Request request(fields);
        CommandContext inner{request, ctx.reply, ctx.db, ctx.session, ctx.service};
        return spec.run(inner);
    }
    return Outcome::Fail("不支持此操作");
}

Outcome RestoreStatements(CommandContext& ctx)
{
    std::string text, error;
    if (!UnpackText(ctx.req.Text("data"), kUnpackedLimit, &text, &error))
        return Outcome::Fail("数据格式错误：" + error);
    Json::CharReaderBuilder builder;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value packed;
    if (!reader->parse(text.data(), text.data() + text.size(), &packed, nullptr))
        return Outcome::Fail("数据格式错误：不是有效的JSON文本");
    if (packed.isNull())
        return Outcome::Ok();  // an empty list
    if (!packed.isObject() || !packed["sqls"].isArray())
        return Outcome::Fail("数据格式错误：缺少语句列表");
    return RunStatementList(ctx, packed["sqls"]);
}

// The wholesale commands need an administrator or the right of the backup and
// restore page, which sends them; carrying forward is the clear-data page's, which
// only administrators see.
constexpr std::string_view kBackupRight = "2800";

const CommandSpec kCommands[] = {
    {"data.backup", Access::Session, Mode::Read, Backup},
    {"data.restore.copy", Access::AdminOrRight, Mode::Exclusive, RestoreCopy, kBackupRight},
    {"data.restore.update", Access::AdminOrRight, Mode::Exclusive, RestoreUpdate, kBackupRight},
    {"data.clear", Access::AdminOrRight, Mode::Write, Clear, kBackupRight},
    {"data.reclear", Access::AdminOrRight, Mode::Write, Reclear},
    {"data.restore", Access::Session, Mode::Stateless, Restore},
    {"data.restore0", Access::AdminOrRight, Mode::Write, RestoreStatements, kBackupRight},
};

}  // namespace

std::span<const CommandSpec> MaintenanceCommands()
{
    return kCommands;
}

}  // namespace msbd

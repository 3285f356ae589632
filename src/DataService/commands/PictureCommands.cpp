// Product pictures (pic.*) and the older picture store (product.picture.*). A product
// has one live picture row; removed rows stay with is_del 1 and keep their cloud
// file id until the clean-up pass has deleted the cloud copy and cleared it.
#include "commands/Families.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <optional>
#include <string>

namespace msbd {
namespace {

const QueryView& PictureView()
{
    static const QueryView view({
        {"id", "id"},
        {"product_id", "product_id"},
        {"folder_id", "folder_id"},
        {"file_id", "file_id"},
        {"local_path", "local_path"},
        {"file_path", "file_path"},
        {"is_del", "is_del"},
        {"create_at", "create_at"},
        {"revise_at", "revise_at"},
    });
    return view;
}

constexpr const char* kDefaultColumns = "id,product_id,folder_id,file_id,local_path,file_path";

bool ProductIsLive(Database& db, std::int64_t productId)
{
    return productId > 0 && db.QueryInt("SELECT 1 FROM products WHERE id = ? AND is_del = 0", productId).has_value();
}

struct LiveRow {
    std::int64_t id = 0;
    std::string fileId;
};

std::optional<LiveRow> FirstLiveRow(Database& db, std::int64_t productId)
{
    Statement st = db.Prepare("SELECT id, file_id FROM pics WHERE product_id = ? AND is_del = 0 ORDER BY id LIMIT 1");
    st.BindAll(productId);
    if (!st.Step())
        return std::nullopt;
    return LiveRow{st.Int(0), st.Text(1)};
}

void SetHasPicture(Database& db, std::int64_t productId, int hasPic, const std::string& now)
{
    db.Run("UPDATE products SET has_pic = ?, revise_at = ? WHERE id = ?", hasPic, now, productId);
}

Outcome PictureQuery(CommandContext& ctx)
{
    std::string select, error;
    if (!PictureView().SelectList(ctx.req.Text("flds"), kDefaultColumns, &select, &error))
        return Outcome::Fail(error);
    Statement st = ctx.db.Prepare("SELECT " + select + " FROM pics WHERE product_id = ? AND is_del = 0 ORDER BY id");
    st.BindAll(ctx.req.Int("product_id"));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

// A new picture replaces the product's live row as a whole (fields not sent become
// empty). When the old row holds another cloud file, it is kept as a removed row so
// that the clean-up pass still deletes that file.
Outcome PictureInsert(CommandContext& ctx)
{
    const Request& req = ctx.req;
    const std::int64_t productId = req.Int("product_id");
    if (!ProductIsLive(ctx.db, productId))
        return Outcome::Fail("该货品不存在");
    const std::string folderId = req.Text("folder_id");
    const std::string fileId = req.Text("file_id");
    const std::string filePath = req.Text("file_path");
    const std::string localPath = req.Text("local_path");
    const std::string now = NowStamp();
    const std::optional<LiveRow> live = FirstLiveRow(ctx.db, productId);
    if (live && (live->fileId.empty() || live->fileId == fileId)) {
        ctx.db.Run("UPDATE pics SET folder_id = ?, file_id = ?, file_path = ?, local_path = ?, revise_at = ?"
                   " WHERE id = ?",
                   folderId, fileId, filePath, localPath, now, live->id);
    } else {
        if (live)
            ctx.db.Run("UPDATE pics SET is_del = 1, revise_at = ? WHERE id = ?", now, live->id);
        ctx.db.Run("INSERT INTO pics(product_id, folder_id, file_id, file_path, local_path, is_del, create_at,"
                   " revise_at, sync_g) VALUES(?, ?, ?, ?, ?, 0, ?, ?, ?)",
                   productId, folderId, fileId, filePath, localPath, now, now, NewGuid());
    }
    SetHasPicture(ctx.db, productId, 1, now);
    return Outcome::Ok();
}

// Changes the cloud ids and the local path of the live row; file_path stays.
Outcome PictureUpdate(CommandContext& ctx)
{
    const Request& req = ctx.req;
    const std::optional<LiveRow> live = FirstLiveRow(ctx.db, req.Int("product_id"));
    if (!live)
        return Outcome::Fail("该货品没有图片记录");
    const auto keep = [&](const char* key) { return req.Has(key) ? 0 : 1; };
    ctx.db.Run("UPDATE pics SET folder_id = CASE WHEN ? THEN folder_id ELSE ? END,"
               " file_id = CASE WHEN ? THEN file_id ELSE ? END,"
               " local_path = CASE WHEN ? THEN local_path ELSE ? END, revise_at = ? WHERE id = ?",
               keep("folder_id"), req.Text("folder_id"), keep("file_id"), req.Text("file_id"), keep("local_path"),
               req.Text("local_path"), NowStamp(), live->id);
    return Outcome::Ok();
}

// tye 1 (the only kind the program sends, and the default) is the cloud copy's public address.
Outcome PicturePath(CommandContext& ctx)
{
    if (ctx.req.Int("tye", 1) != 1)
        return Outcome::Fail("不支持的图片地址类型");
    const std::optional<LiveRow> live = FirstLiveRow(ctx.db, ctx.req.Int("product_id"));
    if (!live)
        return Outcome::Fail("该货品没有图片记录");
    ctx.db.Run("UPDATE pics SET file_path = ?, revise_at = ? WHERE id = ?", ctx.req.Text("file_path"), NowStamp(),
               live->id);
    return Outcome::Ok();
}

// Removing a picture that is already gone leaves nothing to do.
Outcome PictureDelete(CommandContext& ctx)
{
    const std::int64_t productId = ctx.req.Int("product_id");
    const std::string now = NowStamp();
    ctx.db.Run("UPDATE pics SET is_del = 1, revise_at = ? WHERE product_id = ? AND is_del = 0", now, productId);
    SetHasPicture(ctx.db, productId, 0, now);
    return Outcome::Ok();
}

// tye 1 is the large picture, any other the small one; no stored picture reads as empty.
Outcome LegacyPictureRead(CommandContext& ctx)
{
    const char* sql = ctx.req.Int("tye") == 1 ? "SELECT max_pic FROM pictures WHERE product_id = ? LIMIT 1"
                                               : "SELECT min_pic FROM pictures WHERE product_id = ? LIMIT 1";
    ctx.reply["pic"] = ctx.db.QueryText(sql, ctx.req.Int("product_id")).value_or(std::string());
    return Outcome::Ok();
}

Outcome LegacyPictureWrite(CommandContext& ctx)
{
    const Request& req = ctx.req;
    const std::int64_t productId = req.Int("product_id");
    if (!ProductIsLive(ctx.db, productId))
        return Outcome::Fail("该货品不存在");
    if (ctx.db.QueryInt("SELECT 1 FROM pictures WHERE product_id = ? LIMIT 1", productId)) {
        ctx.db.Run("UPDATE pictures SET max_pic = ?, min_pic = ? WHERE product_id = ?", req.Text("max_pic"),
                   req.Text("min_pic"), productId);
    } else {
        ctx.db.Run("INSERT INTO pictures(product_id, max_pic, min_pic, sync_g) VALUES(?, ?, ?, ?)", productId,
                   req.Text("max_pic"), req.Text("min_pic"), NewGuid());
    }
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"pic.q", Access::Session, Mode::Read, PictureQuery},
    {"pic.i", Access::Session, Mode::Write, PictureInsert},
    {"pic.u", Access::Session, Mode::Write, PictureUpdate},
    {"pic.u.path", Access::Session, Mode::Write, PicturePath},
    {"pic.d", Access::Session, Mode::Write, PictureDelete},
    {"product.picture.r", Access::Session, Mode::Read, LegacyPictureRead},
    {"product.picture.w", Access::Session, Mode::Write, LegacyPictureWrite},
};

}  // namespace

std::span<const CommandSpec> PictureCommands()
{
    return kCommands;
}

}  // namespace msbd

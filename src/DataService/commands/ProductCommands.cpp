// Products (product.*): the list with its category, search and paging, the product
// card, the opening stock and its ledger row, stopping, soft deletion, the three
// prices and the reference question. Rules that callers leave to the service:
// - a category lists the products of its whole sub-tree; 0 and the root list all;
// - the search text matches name, code and pinyin anywhere, % and _ literally;
// - lists hold the live products, stopped ones included (the list shows them);
// - the opening stock may change only while the product has no business records.
#include "commands/Families.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace msbd {
namespace {

constexpr std::int64_t kDefaultCategory = 2;
// Opening rows are dated before any bill, as the conversion and the demo store date
// them, so that a bill dated earlier than the product's creation still follows them.
constexpr const char* kOpeningDate = "1970-01-01";
constexpr double kZeroStock = 1e-9;
constexpr const char* kStockByBillsText = "该货品已有业务单据，库存只能通过单据改变";

// Lines of bills and orders that name the product; a product with any of them, or
// with stock movements besides its opening row, has business records.
const std::string& BillLinesExist()
{
    static const std::string sql =
        "(EXISTS (SELECT 1 FROM saleitems WHERE saleitems.product_id = products.id AND saleitems.is_del = 0)"
        " OR EXISTS (SELECT 1 FROM puritems WHERE puritems.product_id = products.id AND puritems.is_del = 0)"
        " OR EXISTS (SELECT 1 FROM sorderitems WHERE sorderitems.product_id = products.id))";
    return sql;
}

const std::string& ReferencedSql()
{
    static const std::string sql =
        "(" + BillLinesExist() +
        " OR EXISTS (SELECT 1 FROM comprcs WHERE comprcs.product_id = products.id AND comprcs.is_del = 0))";
    return sql;
}

const std::string& BusinessRecordsSql()
{
    static const std::string sql =
        "(" + BillLinesExist() +
        " OR EXISTS (SELECT 1 FROM stocks WHERE stocks.product_id = products.id AND stocks.tye <> 1))";
    return sql;
}

const QueryView& ProductView()
{
    static const QueryView view({
        {"id", "products.id"},
        {"name", "products.name"},
        {"code", "products.code"},
        {"pinyin", "products.pinyin"},
        {"unit", "products.unit"},
        {"unit2", "products.unit2"},
        {"ratio", "products.ratio"},
        {"ptype_id", "products.ptype_id"},
        {"pur_prc", "products.pur_prc"},
        {"sale_prc", "products.sale_prc"},
        {"trade_prc", "products.trade_prc"},
        {"cur_stock", "products.cur_stock"},
        {"min_stock", "products.min_stock"},
        {"max_stock", "products.max_stock"},
        {"init_stock", "products.init_stock"},
        {"init_prc", "products.init_prc"},
        {"init_amt", "products.init_amt"},
        {"has_pic", "products.has_pic"},
        {"remark", "products.remark"},
        {"is_stop", "products.is_stop"},
        {"is_del", "products.is_del"},
        {"sync_g", "products.sync_g"},
        {"create_at", "products.create_at"},
        {"revise_at", "products.revise_at"},
        {"ptype_name", "ifnull(ptypes.name, '')"},
        {"local_path", "ifnull(pics.local_path, '')"},
        {"folder_id", "ifnull(pics.folder_id, '')"},
        {"file_id", "ifnull(pics.file_id, '')"},
        {"file_path", "ifnull(pics.file_path, '')"},
        {"is_ref", ReferencedSql()},
        // 1 when bills move the product's stock, so that the screens need not offer to type it.
        {"has_bills", BusinessRecordsSql()},
        // The online-shop refund page asks by the older layout's name of the id.
        {"productid", "products.id"},
    });
    return view;
}

constexpr const char* kDefaultColumns =
    "id,name,code,pinyin,unit,unit2,ratio,ptype_id,pur_prc,sale_prc,trade_prc,cur_stock,min_stock,max_stock,"
    "init_stock,init_prc,init_amt,has_pic,remark,is_stop,is_del,sync_g,create_at,revise_at,ptype_name";

// The product's live picture row is the first one, as the picture routines take it.
constexpr const char* kFrom =
    " FROM products LEFT JOIN ptypes ON ptypes.id = products.ptype_id"
    " LEFT JOIN pics ON pics.id = (SELECT MIN(p.id) FROM pics AS p WHERE p.product_id = products.id AND p.is_del = 0)";

// ?1 category (0, or the root category 1: every product), ?2 search text, ?3 its LIKE pattern.
constexpr const char* kListWhere =
    " WHERE products.is_del = 0"
    " AND (?1 = 0 OR ?1 = 1 OR products.ptype_id IN (WITH RECURSIVE sub(id) AS (SELECT ?1"
    " UNION SELECT t.id FROM ptypes AS t JOIN sub ON t.pid = sub.id) SELECT id FROM sub))"
    " AND (?2 = '' OR products.name LIKE ?3 ESCAPE '\\' OR products.code LIKE ?3 ESCAPE '\\'"
    " OR products.pinyin LIKE ?3 ESCAPE '\\')";

constexpr const char* kListOrder = " ORDER BY products.pinyin, products.id";

struct ProductFilter {
    std::int64_t ptypeId = 0;
    std::string text;
    std::string pattern;
};

ProductFilter ReadFilter(const Request& req)
{
    ProductFilter f;
    f.ptypeId = req.Int("ptype_id");
    f.text = Trim(req.Text("strcmp"));
    f.pattern = LikeContains(f.text);
    return f;
}

Outcome WriteList(CommandContext& ctx, bool paged)
{
    std::string select, error;
    if (!ProductView().SelectList(ctx.req.Text("flds"), kDefaultColumns, &select, &error))
        return Outcome::Fail(error);
    const ProductFilter f = ReadFilter(ctx.req);
    std::string sql = "SELECT " + select + kFrom + kListWhere + kListOrder;
    if (paged)
        sql += " LIMIT ?4 OFFSET ?5";
    Statement st = ctx.db.Prepare(sql);
    st.BindAll(f.ptypeId, f.text, f.pattern);
    if (paged) {
        st.Bind(4, std::max<std::int64_t>(0, ctx.req.Int("lmt_num")));
        st.Bind(5, std::max<std::int64_t>(0, ctx.req.Int("ofs_num")));
    }
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome ProductQuery(CommandContext& ctx)
{
    return WriteList(ctx, false);
}

Outcome ProductQueryPaged(CommandContext& ctx)
{
    return WriteList(ctx, true);
}

Outcome ProductCount(CommandContext& ctx)
{
    const ProductFilter f = ReadFilter(ctx.req);
    const auto count =
        ctx.db.QueryInt(std::string("SELECT count(*) FROM products") + kListWhere, f.ptypeId, f.text, f.pattern);
    ctx.reply["cnt"] = Json::Int64(count.value_or(0));
    return Outcome::Ok();
}

// By id (also a deleted product, which old bills still name); otherwise the live
// product whose code or name matches, one matching both first, then a code match.
Outcome ProductRead(CommandContext& ctx)
{
    std::string select, error;
    if (!ProductView().SelectList(ctx.req.Text("flds"), kDefaultColumns, &select, &error))
        return Outcome::Fail(error);
    const std::int64_t id = ctx.req.Int("id");
    const std::string code = Trim(ctx.req.Text("code"));
    const std::string name = Trim(ctx.req.Text("name"));
    Statement st;
    if (id > 0) {
        st = ctx.db.Prepare("SELECT " + select + kFrom + " WHERE products.id = ?1");
        st.BindAll(id);
    } else if (!code.empty() || !name.empty()) {
        st = ctx.db.Prepare("SELECT " + select + kFrom +
                            " WHERE products.is_del = 0"
                            " AND ((?1 <> '' AND products.code = ?1) OR (?2 <> '' AND products.name = ?2))"
                            " ORDER BY (products.code = ?1 AND products.name = ?2) DESC,"
                            " (?1 <> '' AND products.code = ?1) DESC, products.id LIMIT 1");
        st.BindAll(code, name);
    } else {
        return Outcome::Ok();
    }
    WriteRecord(st, ctx.reply);
    return Outcome::Ok();
}

// The product card as product.i and product.u carry it.
struct ProductInput {
    std::string name, code, pinyin, unit, unit2, remark;
    double ratio = 0, purPrc = 0, salePrc = 0, tradePrc = 0, curStock = 0, minStock = 0, maxStock = 0;
    std::int64_t ptypeId = 0, hasPic = 0;
    std::optional<double> initPrc;  // absent: none given
};

// Fields the request carries replace those of the input; the others stay.
void Overlay(const Request& req, ProductInput* p)
{
    auto text = [&](const char* key, std::string* out) {
        if (req.Has(key))
            *out = req.Text(key);
    };
    auto real = [&](const char* key, double* out) {
        if (req.Has(key))
            *out = req.Real(key);
    };
    text("name", &p->name);
    text("code", &p->code);
    text("pinyin", &p->pinyin);
    text("unit", &p->unit);
    text("unit2", &p->unit2);
    text("remark", &p->remark);
    real("ratio", &p->ratio);
    real("pur_prc", &p->purPrc);
    real("sale_prc", &p->salePrc);
    real("trade_prc", &p->tradePrc);
    real("cur_stock", &p->curStock);
    real("min_stock", &p->minStock);
    real("max_stock", &p->maxStock);
    if (req.Has("ptype_id"))
        p->ptypeId = req.Int("ptype_id");
    if (req.Has("has_pic"))
        p->hasPic = req.Int("has_pic");
    if (req.Has("init_prc"))
        p->initPrc = req.Real("init_prc");
    p->name = Trim(p->name);
    p->code = Trim(p->code);
}

// Screens send ratio 0 for a product without a second unit and category 0 when the
// category name was not found; both get the values a product needs.
void Normalise(Database& db, ProductInput* p)
{
    if (!(p->ratio > 0))
        p->ratio = 1;
    if (p->ptypeId <= 0 || !db.QueryInt("SELECT 1 FROM ptypes WHERE id = ?", p->ptypeId))
        p->ptypeId = kDefaultCategory;
    p->hasPic = p->hasPic != 0 ? 1 : 0;
}

Outcome CheckUnique(Database& db, const ProductInput& p, std::int64_t selfId)
{
    if (p.name.empty())
        return Outcome::Fail("货品名称不能为空");
    if (db.QueryInt("SELECT 1 FROM products WHERE is_del = 0 AND name = ? AND id <> ? LIMIT 1", p.name, selfId))
        return Outcome::Fail("该货品名称已存在");
    if (!p.code.empty() &&
        db.QueryInt("SELECT 1 FROM products WHERE is_del = 0 AND code = ? AND id <> ? LIMIT 1", p.code, selfId))
        return Outcome::Fail("该货品代码已存在");
    return Outcome::Ok();
}

std::optional<ProductInput> ReadStored(Database& db, std::int64_t id)
{
    Statement st = db.Prepare(
        "SELECT name, code, pinyin, unit, unit2, remark, ratio, pur_prc, sale_prc, trade_prc, cur_stock, min_stock,"
        " max_stock, ptype_id, has_pic, init_prc FROM products WHERE id = ? AND is_del = 0");
    st.BindAll(id);
    if (!st.Step())
        return std::nullopt;
    ProductInput p;
    p.name = st.Text(0);
    p.code = st.Text(1);
    p.pinyin = st.Text(2);
    p.unit = st.Text(3);
    p.unit2 = st.Text(4);
    p.remark = st.Text(5);
    p.ratio = st.Real(6);
    p.purPrc = st.Real(7);
    p.salePrc = st.Real(8);
    p.tradePrc = st.Real(9);
    p.curStock = st.Real(10);
    p.minStock = st.Real(11);
    p.maxStock = st.Real(12);
    p.ptypeId = st.Int(13);
    p.hasPic = st.Int(14);
    p.initPrc = st.Real(15);
    return p;
}

bool HasBusinessRecords(Database& db, std::int64_t id)
{
    return db.QueryInt("SELECT " + BusinessRecordsSql() + " FROM products WHERE id = ?", id).value_or(0) != 0;
}

bool IsLive(Database& db, std::int64_t id)
{
    return id > 0 && db.QueryInt("SELECT 1 FROM products WHERE id = ? AND is_del = 0", id).has_value();
}

// The opening stock, its cost and its ledger row, which exists only for a stock other
// than 0; an existing row is changed in place so that it keeps its identity.
void WriteOpening(Database& db, std::int64_t id, double qty, double prc, const std::string& now)
{
    const double amt = qty * prc;
    db.Run("UPDATE products SET cur_stock = ?, init_stock = ?, init_prc = ?, init_amt = ? WHERE id = ?", qty, qty,
           prc, amt, id);
    const std::int64_t row =
        db.QueryInt("SELECT id FROM stocks WHERE product_id = ? AND tye = 1 ORDER BY id LIMIT 1", id).value_or(0);
    if (std::fabs(qty) < kZeroStock) {
        db.Run("DELETE FROM stocks WHERE product_id = ? AND tye = 1", id);
        return;
    }
    if (row == 0) {
        db.Run("INSERT INTO stocks(seq, opt_on, tye, product_id, in_qty, in_prc, in_amt, cost_prc, cost_amt,"
               " last_qty, last_prc, last_amt, is_calc, create_at, revise_at, sync_g)"
               " VALUES(0, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
               kOpeningDate, id, qty, prc, amt, prc, amt, qty, prc, amt, now, now, NewGuid());
        return;
    }
    db.Run("UPDATE stocks SET in_qty = ?, in_prc = ?, in_amt = ?, cost_prc = ?, cost_amt = ?, last_qty = ?,"
           " last_prc = ?, last_amt = ?, revise_at = ? WHERE id = ?",
           qty, prc, amt, prc, amt, qty, prc, amt, now, row);
    db.Run("DELETE FROM stocks WHERE product_id = ? AND tye = 1 AND id <> ?", id, row);
}

void WriteCard(Database& db, std::int64_t id, const ProductInput& p, const std::string& now)
{
    db.Run("UPDATE products SET name = ?, code = ?, pinyin = ?, unit = ?, unit2 = ?, ratio = ?, ptype_id = ?,"
           " pur_prc = ?, sale_prc = ?, trade_prc = ?, min_stock = ?, max_stock = ?, has_pic = ?, remark = ?,"
           " revise_at = ? WHERE id = ?",
           p.name, p.code, p.pinyin, p.unit, p.unit2, p.ratio, p.ptypeId, p.purPrc, p.salePrc, p.tradePrc,
           p.minStock, p.maxStock, p.hasPic, p.remark, now, id);
}

Outcome ProductInsert(CommandContext& ctx)
{
    ProductInput p;
    Overlay(ctx.req, &p);
    Outcome check = CheckUnique(ctx.db, p, 0);
    if (!check.ok())
        return check;
    Normalise(ctx.db, &p);
    const std::string now = NowStamp();
    ctx.db.Run("INSERT INTO products(is_stop, is_del, create_at, sync_g) VALUES(0, 0, ?, ?)", now, NewGuid());
    const std::int64_t id = ctx.db.LastInsertId();
    WriteCard(ctx.db, id, p, now);
    WriteOpening(ctx.db, id, p.curStock, p.initPrc.value_or(p.purPrc), now);
    ctx.reply["id"] = Json::Int64(id);
    return Outcome::Ok();
}

// A stock sent back as the screens show it (rounded to the quantity decimals) is the
// stock unchanged; anything else is a new stock.
bool SameStock(Database& db, double sent, double stored)
{
    const int decimals = static_cast<int>(
        std::clamp<std::int64_t>(db.QueryInt("SELECT CAST(v AS INTEGER) FROM kvs WHERE k = 'cfg.CountDecimalDot'")
                                     .value_or(2),
                                 0, 8));
    return std::fabs(sent - stored) < 0.5 * std::pow(10.0, -decimals) + kZeroStock;
}

// Once bills name the product its stock moves only by bills: a changed stock is refused
// (the card is not written either), the stock sent back unchanged passes. Before that
// the stock sent replaces the opening stock.
Outcome ProductUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    std::optional<ProductInput> stored = id > 0 ? ReadStored(ctx.db, id) : std::nullopt;
    if (!stored)
        return Outcome::Fail("该货品不存在");
    ProductInput p = *stored;
    Overlay(ctx.req, &p);
    Outcome check = CheckUnique(ctx.db, p, id);
    if (!check.ok())
        return check;
    Normalise(ctx.db, &p);
    const bool byBills = HasBusinessRecords(ctx.db, id);
    if (byBills && ctx.req.Has("cur_stock") && !SameStock(ctx.db, p.curStock, stored->curStock))
        return Outcome::Fail(kStockByBillsText);
    const std::string now = NowStamp();
    WriteCard(ctx.db, id, p, now);
    if (!byBills)
        WriteOpening(ctx.db, id, p.curStock, p.initPrc.value_or(p.purPrc), now);
    return Outcome::Ok();
}

Outcome ProductDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!IsLive(ctx.db, id))
        return Outcome::Fail("该货品不存在");
    const double stock = ctx.db.QueryReal("SELECT cur_stock FROM products WHERE id = ?", id).value_or(0);
    if (std::fabs(stock) >= kZeroStock && HasBusinessRecords(ctx.db, id))
        return Outcome::Fail("该货品存在业务记录且库存不为零，不能删除");
    ctx.db.Run("UPDATE products SET is_del = 1, revise_at = ? WHERE id = ?", NowStamp(), id);
    return Outcome::Ok();
}

Outcome ProductStop(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!IsLive(ctx.db, id))
        return Outcome::Fail("该货品不存在");
    const int stop = ctx.req.Int("is_stop") != 0 ? 1 : 0;
    ctx.db.Run("UPDATE products SET is_stop = ?, revise_at = ? WHERE id = ?", stop, NowStamp(), id);
    return Outcome::Ok();
}

// column is one of the three fixed price columns, never caller text.
Outcome UpdatePrice(CommandContext& ctx, const char* column)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!IsLive(ctx.db, id))
        return Outcome::Fail("该货品不存在");
    ctx.db.Run(std::string("UPDATE products SET ") + column + " = ?, revise_at = ? WHERE id = ?",
               ctx.req.Real(column), NowStamp(), id);
    return Outcome::Ok();
}

Outcome ProductReferenced(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const auto ref = ctx.db.QueryInt("SELECT " + ReferencedSql() + " FROM products WHERE id = ?", id);
    ctx.reply["is_ref"] = Json::Int64(ref.value_or(0) != 0 ? 1 : 0);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"product.q", Access::Session, Mode::Read, ProductQuery},
    {"product.lmt.q", Access::Session, Mode::Read, ProductQueryPaged},
    {"product.cnt.q", Access::Session, Mode::Read, ProductCount},
    {"product.r", Access::Session, Mode::Read, ProductRead},
    {"product.i", Access::Session, Mode::Write, ProductInsert},
    {"product.u", Access::Session, Mode::Write, ProductUpdate},
    {"product.d", Access::Session, Mode::Write, ProductDelete},
    {"product.p", Access::Session, Mode::Write, ProductStop},
    {"product.u.trade_prc", Access::Session, Mode::Write,
     [](CommandContext& ctx) { return UpdatePrice(ctx, "trade_prc"); }},
    {"product.u.sale_prc", Access::Session, Mode::Write,
     [](CommandContext& ctx) { return UpdatePrice(ctx, "sale_prc"); }},
    {"product.u.pur_prc", Access::Session, Mode::Write,
     [](CommandContext& ctx) { return UpdatePrice(ctx, "pur_prc"); }},
    {"product.isref", Access::Session, Mode::Read, ProductReferenced},
};

}  // namespace

std::span<const CommandSpec> ProductCommands()
{
    return kCommands;
}

}  // namespace msbd

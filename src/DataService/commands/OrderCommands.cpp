// Sale orders (sorders, sorderitems): the order list, saving with the deposit, reading,
// deleting, closing and reopening, and the sales bills made from an order.
#include "books/BillNumbers.h"
#include "books/Books.h"
#include "books/Cents.h"
#include "books/MoneyBook.h"
#include "books/OrderDelivery.h"
#include "commands/Families.h"
#include "commands/OrderBook.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace msbd {
namespace {

constexpr const char* kBillKind = "XSDD";

struct OrderItem {
    std::int64_t productId = 0;
    int utye = 1;
    double ratio = 0.0;
    double prc = 0.0;
    double qty = 0.0;
    double amt = 0.0;
    std::string remark;
    double mqty = 0.0;
};

struct OrderInput {
    std::string optOn;
    double billAmt = 0.0;
    double payAmt = 0.0;
    std::string remark;
    std::int64_t companyId = 0;
    std::int64_t acctId = 0;
    std::vector<OrderItem> items;
};

struct StoredOrder {
    std::string code;
    std::int64_t companyId = 0;
    double payAmt = 0.0;
    int state = kOrderOpen;
};

double MainQuantity(int utye, double ratio, double qty)
{
    return qty * MainUnitRatio(utye, ratio);
}

OrderInput ReadInput(const Request& req)
{
    const Request bill(req.Member("bill"));
    OrderInput in;
    in.optOn = Trim(bill.Text("opt_on"));
    if (in.optOn.empty())
        in.optOn = Today();
    in.billAmt = RoundMoney(bill.Real("bill_amt"));
    in.payAmt = RoundMoney(bill.Real("pay_amt"));
    in.remark = bill.Text("remark");
    in.companyId = bill.Int("company_id");
    in.acctId = bill.Int("acct_id");
    const Json::Value& items = req.Member("items");
    if (items.isArray()) {
        for (const Json::Value& element : items) {
            const Request line(element);
            OrderItem item;
            item.productId = line.Int("product_id");
            item.utye = line.Int("utye") == 2 ? 2 : 1;
            item.ratio = line.Real("ratio");
            item.prc = line.Real("prc");
            item.qty = line.Real("qty");
            item.amt = RoundMoney(line.Real("amt"));
            item.remark = line.Text("remark");
            item.mqty = MainQuantity(item.utye, item.ratio, item.qty);
            in.items.push_back(std::move(item));
        }
    }
    return in;
}

// The first reason to refuse the order, empty when it may be saved.
std::string CheckInput(Database& db, const OrderInput& in, const Request& req)
{
    if (!req.Member("bill").isObject())
        return "订单内容不完整";
    if (in.companyId <= 0 || !db.QueryInt("SELECT 1 FROM companies WHERE id = ? AND is_del = 0", in.companyId))
        return "请输入客户！";
    if (std::fabs(in.payAmt) > std::fabs(in.billAmt) + kMoneyEpsilon)
        return "定金不能超过单据金额！";
    if (std::fabs(in.payAmt) >= kMoneyEpsilon &&
        !db.QueryInt("SELECT 1 FROM accts WHERE id = ? AND is_del = 0", in.acctId))
        return "请输入结算账户";
    if (in.items.empty())
        return "请输入单据货品明细";
    for (std::size_t i = 0; i < in.items.size(); ++i) {
        const std::int64_t productId = in.items[i].productId;
        if (productId <= 0 || !db.QueryInt("SELECT 1 FROM products WHERE id = ? AND is_del = 0", productId))
            return "第" + std::to_string(i + 1) + "行货品不存在";
        // A line of nothing would leave the order finished the moment it is saved.
        if (std::fabs(in.items[i].qty) < kQtyEpsilon)
            return "第" + std::to_string(i + 1) + "行货品数量不能为0";
    }
    return {};
}

std::optional<StoredOrder> LoadOrder(Database& db, std::int64_t id)
{
    Statement st = db.Prepare("SELECT code, company_id, pay_amt, state FROM sorders WHERE id = ? AND is_del = 0");
    if (!st.Valid() || !st.BindAll(id).Step())
        return std::nullopt;
    return StoredOrder{st.Text(0), st.Int(1), st.Real(2), static_cast<int>(st.Int(3))};
}

void BookDeposit(Database& db, std::int64_t id, const std::string& code, const OrderInput& in)
{
    Movement m;
    m.md = OrderKey(id);
    m.optOn = in.optOn;
    m.code = code;
    m.remark = in.remark;
    m.companyId = in.companyId;
    m.acctId = in.acctId;
    m.projectId = kProjectReceipts;
    m.tye = kFundOrderDeposit;
    m.amount = in.payAmt;
    AddMovement(db, m);
    // A deposit lowers what a customer owes; a supplier's balance runs the other way.
    MovePartnerBalance(db, in.companyId, -in.payAmt, kSupplierTye);
}

void UndoDeposit(Database& db, std::int64_t id, const StoredOrder& old)
{
    RemoveMovements(db, OrderKey(id));
    MovePartnerBalance(db, old.companyId, old.payAmt, kSupplierTye);
}

void InsertLines(Database& db, std::int64_t id, const std::vector<OrderItem>& items)
{
    for (const OrderItem& item : items)
        db.Run("INSERT INTO sorderitems(sorder_id, product_id, utye, ratio, prc, qty, amt, remark, mqty, pay_mqty,"
               " sync_g) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
               id, item.productId, item.utye, item.ratio, item.prc, item.qty, item.amt, item.remark, item.mqty,
               NewGuid());
}

// What the order has delivered of each product, kept across a change of its lines: the
// larger of what its lines had counted and what the live sales bills made from it
// deliver (deliveries brought over from older data carry no bill link). A return takes
// back its size whatever sign it was stored with, as the bills' own delivery counts it.
std::map<std::int64_t, double> DeliveredByProduct(Database& db, std::int64_t id)
{
    std::map<std::int64_t, double> counted, billed;
    Statement lines =
        db.Prepare("SELECT product_id, sum(pay_mqty) FROM sorderitems WHERE sorder_id = ? GROUP BY product_id");
    if (lines.Valid()) {
        lines.BindAll(id);
        while (lines.Step())
            counted[lines.Int(0)] = lines.Real(1);
    }
    Statement bills = db.Prepare(
        "SELECT i.product_id, sum(CASE WHEN s.tye = ?2 THEN -abs(i.mqty) ELSE i.mqty END) FROM saleitems i"
        " JOIN sales s ON s.id = i.sale_id WHERE s.sorder_id = ?1 AND s.is_del = 0 AND i.is_del = 0"
        " GROUP BY i.product_id");
    if (bills.Valid()) {
        bills.BindAll(id, kBillReturn);
        while (bills.Step())
            billed[bills.Int(0)] = bills.Real(1);
    }
    for (const auto& [product, qty] : billed)
        counted[product] = std::max(counted[product], qty);
    return counted;
}

bool UsedBySales(Database& db, std::int64_t id)
{
    return db.QueryInt("SELECT 1 FROM sales WHERE sorder_id = ? AND is_del = 0 LIMIT 1", id).has_value();
}

// The list's query names only the filters it has, so that a period is an index range and
// the index's order is the list's (newest first, then the higher id): no sort, and no
// per-row test of filters left empty. Every value is bound; a value only picks a fragment.
Outcome OrderQuery(CommandContext& ctx)
{
    const std::string text = Trim(ctx.req.Text("strcmp"));
    const std::string from = Trim(ctx.req.Text("from_on"));
    const std::string to = Trim(ctx.req.Text("to_on"));
    std::int64_t state = ctx.req.Has("state") ? ctx.req.Int("state", -1) : -1;
    if (state < kOrderOpen || state > kOrderClosed)
        state = -1;  // 3 and anything else: every state
    std::string sql =
        "SELECT o.id AS id, o.opt_on AS opt_on, o.code AS code, o.state AS state,"
        " ifnull(c.name, '') AS company_name, o.bill_amt AS bill_amt, o.pay_amt AS pay_amt, o.remark AS remark,"
        " o.company_id AS company_id, o.acct_id AS acct_id, ifnull(a.name, '') AS acct_name"
        " FROM sorders o LEFT JOIN companies c ON c.id = o.company_id LEFT JOIN accts a ON a.id = o.acct_id"
        " WHERE o.is_del = 0";
    if (!from.empty())
        sql += " AND o.opt_on >= ?1";
    if (!to.empty())
        sql += " AND o.opt_on <= ?2";
    if (state >= 0)
        sql += " AND o.state = ?3";
    if (!text.empty())
        sql += " AND (o.code LIKE ?4 ESCAPE '\\' OR c.name LIKE ?4 ESCAPE '\\' OR c.pinyin LIKE ?4 ESCAPE '\\'"
               " OR o.remark LIKE ?4 ESCAPE '\\' OR EXISTS (SELECT 1 FROM sorderitems i"
               " LEFT JOIN products p ON p.id = i.product_id WHERE i.sorder_id = o.id AND (p.name LIKE ?4 ESCAPE '\\'"
               " OR p.code LIKE ?4 ESCAPE '\\' OR p.pinyin LIKE ?4 ESCAPE '\\' OR i.remark LIKE ?4 ESCAPE '\\')))";
    sql += " ORDER BY o.opt_on DESC, o.id DESC";
    Statement st = ctx.db.Prepare(sql);
    if (st.Valid()) {
        // Only the numbers the text holds are bound: one past the highest would be refused.
        if (!from.empty())
            st.Bind(1, from);
        if (!to.empty())
            st.Bind(2, to);
        if (state >= 0)
            st.Bind(3, state);
        if (!text.empty())
            st.Bind(4, LikeContains(text));
    }
    // The whole list may be 100,000 orders: written as text where the caller takes it.
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome OrderInsert(CommandContext& ctx)
{
    std::int64_t id = 0;
    std::string code;
    const Outcome outcome = InsertOrder(ctx.db, ctx.req, &id, &code);
    if (outcome.ok() && id > 0) {
        ctx.reply["id"] = Json::Int64(id);
        ctx.reply["code"] = code;
    }
    return outcome;
}

Outcome OrderUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::optional<StoredOrder> old = LoadOrder(ctx.db, id);
    if (!old)
        return Outcome::Fail("该订单不存在或已被删除");
    // The order screens open finished and closed orders for viewing only.
    if (old->state == kOrderDone)
        return Outcome::Fail("订单已完成，不能修改");
    if (old->state == kOrderClosed)
        return Outcome::Fail("订单已关闭，不能修改");
    const OrderInput in = ReadInput(ctx.req);
    if (std::string error = CheckInput(ctx.db, in, ctx.req); !error.empty())
        return Outcome::Fail(error);

    // Delivered quantities are the service's: the pay_qty the screen sends is not taken.
    const std::map<std::int64_t, double> delivered = DeliveredByProduct(ctx.db, id);
    UndoDeposit(ctx.db, id, *old);
    ctx.db.Run("UPDATE sorders SET opt_on = ?, company_id = ?, bill_amt = ?, pay_amt = ?, acct_id = ?, remark = ?,"
               " revise_at = ? WHERE id = ?",
               in.optOn, in.companyId, in.billAmt, in.payAmt, in.acctId, in.remark, NowStamp(), id);
    ctx.db.Run("DELETE FROM sorderitems WHERE sorder_id = ?", id);
    InsertLines(ctx.db, id, in.items);
    for (const auto& [product, qty] : delivered)
        if (qty > kQtyEpsilon)
            SpreadDelivery(ctx.db, id, product, qty);
    UpdateOrderState(ctx.db, id);
    BookDeposit(ctx.db, id, old->code, in);
    ctx.reply["id"] = Json::Int64(id);
    ctx.reply["code"] = old->code;
    return Outcome::Ok();
}

Outcome OrderDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::optional<StoredOrder> old = LoadOrder(ctx.db, id);
    if (!old)
        return Outcome::Fail("该订单不存在或已被删除");
    if (UsedBySales(ctx.db, id))
        return Outcome::Fail("该单据已经关联生成销售单，不能删除！");
    UndoDeposit(ctx.db, id, *old);
    ctx.db.Run("UPDATE sorders SET is_del = 1, revise_at = ? WHERE id = ?", NowStamp(), id);
    return Outcome::Ok();
}

Outcome OrderRead(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    // Also a deleted order: a stored sales bill may still name it.
    Statement bill = ctx.db.Prepare(
        "SELECT o.id AS id, o.opt_on AS opt_on, o.code AS code, o.bill_amt AS bill_amt, o.state AS state,"
        " o.remark AS remark, o.pay_amt AS pay_amt, ifnull(c.name, '') AS company_name,"
        " ifnull(a.name, '') AS acct_name, o.acct_id AS acct_id, o.company_id AS company_id"
        " FROM sorders o LEFT JOIN companies c ON c.id = o.company_id LEFT JOIN accts a ON a.id = o.acct_id"
        " WHERE o.id = ?");
    if (!bill.Valid())
        return Outcome::Ok();
    bill.BindAll(id);
    Json::Value header(Json::objectValue);
    if (!WriteRecord(bill, header))
        return ctx.db.Failed() ? Outcome::Ok() : Outcome::Fail("该订单不存在");

    // pay_qty is the delivered quantity in the line's own unit, as the order screen compares it.
    Statement lines = ctx.db.Prepare(
        "SELECT i.id AS id, i.product_id AS product_id, ifnull(p.name, '') AS product_name,"
        " ifnull(p.code, '') AS product_code, i.utye AS utye, i.ratio AS ratio, ifnull(p.unit, '') AS unit,"
        " ifnull(p.unit2, '') AS unit2, i.mqty AS mqty, i.qty AS qty, i.prc AS prc, i.amt AS amt,"
        " i.remark AS remark, i.pay_mqty AS pay_mqty,"
        " CASE WHEN i.utye = 2 AND i.ratio > 0 THEN i.pay_mqty / i.ratio ELSE i.pay_mqty END AS pay_qty"
        " FROM sorderitems i LEFT JOIN products p ON p.id = i.product_id WHERE i.sorder_id = ? ORDER BY i.id");
    if (!lines.Valid())
        return Outcome::Ok();
    lines.BindAll(id);
    ctx.reply["bill"] = std::move(header);
    ctx.reply["items"] = RowObjects(lines);
    return Outcome::Ok();
}

Outcome OrderSetState(CommandContext& ctx)
{
    return SetOrderState(ctx.db, ctx.req.Int("id"), ctx.req.Int("state", -1));
}

Outcome OrderSales(CommandContext& ctx)
{
    Statement st = ctx.db.Prepare(
        "SELECT id, opt_on, code, disc_amt, pay_amt, remark, tye, bill_amt FROM sales"
        " WHERE sorder_id = ?1 AND ?1 > 0 AND is_del = 0 ORDER BY opt_on DESC, code DESC, id DESC");
    st.BindAll(ctx.req.Int("id"));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"sorder.q", Access::Session, Mode::Read, OrderQuery},
    {"sorder.i", Access::Session, Mode::Write, OrderInsert},
    {"sorder.u", Access::Session, Mode::Write, OrderUpdate},
    {"sorder.d", Access::Session, Mode::Write, OrderDelete},
    {"sorder.r", Access::Session, Mode::Read, OrderRead},
    {"sorder.p", Access::Session, Mode::Write, OrderSetState},
    {"sorder.ex", Access::Session, Mode::Read, OrderSales},
};

}  // namespace

Outcome InsertOrder(Database& db, const Request& req, std::int64_t* id, std::string* code)
{
    *id = 0;
    const OrderInput in = ReadInput(req);
    if (std::string error = CheckInput(db, in, req); !error.empty())
        return Outcome::Fail(error);
    *code = AssignBillCode(db, kBillKind, in.optOn, "");
    if (code->empty())
        return Outcome::Ok();  // the dispatcher answers the recorded failure

    const std::string now = NowStamp();
    if (!db.Run("INSERT INTO sorders(opt_on, code, state, company_id, bill_amt, pay_amt, acct_id, remark, is_del,"
                " create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
                in.optOn, *code, kOrderOpen, in.companyId, in.billAmt, in.payAmt, in.acctId, in.remark, now, now,
                NewGuid()))
        return Outcome::Ok();
    *id = db.LastInsertId();
    InsertLines(db, *id, in.items);
    UpdateOrderState(db, *id);
    BookDeposit(db, *id, *code, in);
    return Outcome::Ok();
}

Outcome SetOrderState(Database& db, std::int64_t id, std::int64_t wanted)
{
    const std::optional<StoredOrder> old = LoadOrder(db, id);
    if (!old)
        return Outcome::Fail("该订单不存在或已被删除");
    if (wanted == kOrderClosed) {
        if (old->state == kOrderDone)
            return Outcome::Fail("订单已完成，不能关闭！");
        if (old->state != kOrderClosed)
            db.Run("UPDATE sorders SET state = ?, revise_at = ? WHERE id = ?", kOrderClosed, NowStamp(), id);
        return Outcome::Ok();
    }
    if (wanted == kOrderOpen) {
        // Reopened, the order is in progress or done by what its lines have delivered.
        if (old->state == kOrderClosed)
            db.Run("UPDATE sorders SET state = ?, revise_at = ? WHERE id = ?", kOrderOpen, NowStamp(), id);
        UpdateOrderState(db, id);
        return Outcome::Ok();
    }
    return Outcome::Fail("订单状态不正确");
}

std::span<const CommandSpec> OrderCommands()
{
    return kCommands;
}

}  // namespace msbd

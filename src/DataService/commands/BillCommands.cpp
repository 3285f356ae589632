// Sales and purchase bills: lists, reads, saving, changing and deleting (BillWriter does
// the books), bill numbers of every kind, and a customer's member discount.
#include "books/BillNumbers.h"
#include "commands/BillWriter.h"
#include "commands/Families.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <string>
#include <vector>

namespace msbd {
namespace {

// The list columns; purchases carry no operator or order, answered empty so one list reads both.
std::string BillListSql(const BillFamily& f)
{
    // The text stops before WHERE so that the caller adds its own conditions. Those may use the
    // aliases b, c and a, while u and o exist for sales only.
    std::string sql =
        "SELECT b.id, b.opt_on, b.code, ifnull(c.name, '') AS company_name, b.company_id, b.disc_amt, b.bill_amt,"
        " b.pay_amt, a.name AS acct_name, b.remark, ";
    // Both branches must yield the same column names in the same order, as the rest of the
    // statement is shared.
    sql += f.isSales ? "u.usr AS user_name, b.user_id, b.sorder_id, ifnull(o.code, '') AS sorder_code, "
                     : "NULL AS user_name, 0 AS user_id, 0 AS sorder_id, '' AS sorder_code, ";
    sql += "b.tye, b.owe_amt FROM " + std::string(f.table) +
           " AS b LEFT JOIN companies AS c ON c.id = b.company_id LEFT JOIN accts AS a ON a.id = b.acct_id";
    if (f.isSales)
        sql += " LEFT JOIN users AS u ON u.id = b.user_id LEFT JOIN sorders AS o ON o.id = b.sorder_id";
    return sql;
}

// Bill lines with their product's names and units (a deleted product still names old lines).
std::string LineSql(const BillFamily& f)
{
    // The text ends right after the bill column, so the caller completes the condition: " = ?" for
    // one bill, " IN (...)" for a list.
    return std::string("SELECT i.") + f.billColumn + " AS " + f.billColumn +
           ", i.product_id, ifnull(p.name, '') AS product_name, ifnull(p.code, '') AS product_code, i.utye,"
           " ifnull(p.unit, '') AS unit, ifnull(p.unit2, '') AS unit2, i.ratio, i.oprc, i.disc, i.prc, i.qty, i.amt,"
           " i.remark, i.id, i.mqty, i.mprc FROM " +
           f.itemTable + " AS i LEFT JOIN products AS p ON p.id = i.product_id WHERE i.is_del = 0 AND i." +
           f.billColumn;
}

Outcome QueryBills(CommandContext& ctx, const BillFamily& f)
{
    const std::string text = Trim(ctx.req.Text("strcmp"));
    // A sales bill is also found by the operator who recorded it (the list's cue names 营业员,
    // and the salesperson report opens the list with a name).
    const char* byOperator = f.isSales ? " OR u.usr LIKE ?4 ESCAPE '\\'" : "";
    // An empty bound leaves that side of the period open, and both bounds are inclusive because
    // opt_on is compared as text. The operator test has to land inside the parentheses: outside
    // them its OR would let deleted bills and other dates through.
    Statement st = ctx.db.Prepare(
        BillListSql(f) +
        " WHERE b.is_del = 0 AND (?1 = '' OR b.opt_on >= ?1) AND (?2 = '' OR b.opt_on <= ?2)"
        " AND (?3 = '' OR b.code LIKE ?4 ESCAPE '\\' OR c.name LIKE ?4 ESCAPE '\\' OR c.pinyin LIKE ?4 ESCAPE '\\'"
        " OR b.remark LIKE ?4 ESCAPE '\\'" +
        byOperator + ") ORDER BY b.opt_on, b.id");
    st.BindAll(Trim(ctx.req.Text("from_on")), Trim(ctx.req.Text("to_on")), text, LikeContains(text));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

// "12,15,20": decimal ids only; the empty text is the empty list.
bool ParseIdList(const std::string& text, std::string* jsonArray)
{
    // Turns the list into a JSON array that can be bound as one value. For "12, 15" the first
    // round takes "12" and moves start to 3, the second takes "15" and finds no further comma,
    // giving "[12,15]". The output is written on success only.
    std::string out = "[";
    const std::string all = Trim(text);
    std::size_t start = 0;
    // Empty text skips the loop and gives "[]". Otherwise the loop ends at the last id or at the
    // first bad one.
    while (!all.empty()) {
        const std::size_t comma = all.find(',', start);
        const std::string id = Trim(all.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        // Eighteen digits always fit a signed 64-bit integer, nineteen may not. An empty piece, as
        // after the comma in "12,", refuses the whole list.
        if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out += (out.size() > 1 ? "," : "") + id;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    *jsonArray = out + "]";
    return true;
}

Outcome ReadLines(CommandContext& ctx, const BillFamily& f)
{
    std::string ids;
    if (!ParseIdList(ctx.req.Text("bill_ids"), &ids))
        return Outcome::Fail("单据编号列表格式错误");
    // json_each turns the one bound array into rows, so the statement does not depend on the
    // number of ids. Ids without lines add nothing, and the order keeps each bill's lines
    // together.
    Statement st = ctx.db.Prepare(LineSql(f) + " IN (SELECT value FROM json_each(?)) ORDER BY i." + f.billColumn +
                                  ", i.id");
    st.BindAll(ids);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome ReadBill(CommandContext& ctx, const BillFamily& f)
{
    const std::int64_t id = ctx.req.Int("id");
    // Unlike the list, this read leaves the sales-only columns out for a purchase instead of
    // filling them with constants. The LEFT JOINs keep a bill readable when its partner, account
    // or operator row is missing.
    std::string sql = "SELECT b.id, b.opt_on, b.tye, b.code, b.bill_amt, b.disc_amt, b.disc, b.pay_amt, b.owe_amt,"
                      " b.remark, b.company_id, ifnull(c.name, '') AS company_name, b.acct_id, a.name AS acct_name, ";
    if (f.isSales)
        sql += "b.sorder_id, ifnull(o.code, '') AS sorder_code, b.user_id, ifnull(u.usr, '') AS user_name, ";
    sql += "b.trade_type, b.trade_src FROM " + std::string(f.table) +
           " AS b LEFT JOIN companies AS c ON c.id = b.company_id LEFT JOIN accts AS a ON a.id = b.acct_id";
    if (f.isSales)
        sql += " LEFT JOIN users AS u ON u.id = b.user_id LEFT JOIN sorders AS o ON o.id = b.sorder_id";
    Statement bill = ctx.db.Prepare(sql + " WHERE b.id = ? AND b.is_del = 0");
    bill.BindAll(id);
    Json::Value header(Json::objectValue);
    // No record can mean a missing bill or a failed statement. Only the first is reported as
    // missing here; after a failure the error stays with the database object.
    if (!WriteRecord(bill, header))
        return ctx.db.Failed() ? Outcome::Ok() : Outcome::Fail("单据不存在");

    // The lines are read after the header was found, so a deleted bill does not answer its lines.
    Statement lines = ctx.db.Prepare(LineSql(f) + " = ? ORDER BY i.id");
    lines.BindAll(id);
    ctx.reply["bill"] = std::move(header);
    ctx.reply["items"] = RowObjects(lines);
    return Outcome::Ok();
}

// An id of 0 stores a new bill, any other id changes that bill.
Outcome WriteBill(CommandContext& ctx, const BillFamily& f, std::int64_t id)
{
    BillInput input;
    // Malformed input is turned away before the database is touched.
    if (Outcome read = ReadBillInput(ctx.req.Member("bill"), ctx.req.Member("items"), &input); !read.ok())
        return read;
    std::int64_t saved = 0;
    Outcome outcome = SaveBill(ctx.db, f, id, input, &saved);
    // The id is set on success only. SaleInsertMarked reads it back from the reply.
    if (outcome.ok())
        ctx.reply["id"] = Json::Int64(saved);
    return outcome;
}

// A sale made from a refund of the online shop carries the refund's mirror row as its
// mark: the bill is stored only with the row marked converted, in its own transaction,
// and a row marked before refuses a second bill.
constexpr const char* kMarkTable = "net_tbrefund";

Outcome CheckMark(Database& db, const Json::Value& mark, std::string* key)
{
    // The table name sent is compared and then dropped; the statements below name the table
    // themselves.
    if (!mark.isObject() || Request::TextOf(mark["tbl"]) != kMarkTable)
        return Outcome::Fail("单据标记格式错误");
    *key = Trim(Request::TextOf(mark["key"]));
    if (key->empty())
        return Outcome::Fail("单据标记格式错误");
    // The aggregate answers one row even when nothing matches. Empty text therefore means no such
    // refund, "1" that at least one of its rows is converted, and "0" that none is. Two rows with
    // '0' and '1' give "1", and a NULL status counts as not converted.
    const std::optional<std::string> status =
        db.QueryText("SELECT ifnull(max(CASE WHEN local_status = '1' THEN '1' ELSE '0' END), '') FROM net_tbrefund"
                     " WHERE refund_id = ?",
                     *key);
    if (!status || status->empty())
        return Outcome::Fail(db.Failed() ? db.Error() : "退款单不存在");
    if (*status == "1")
        return Outcome::Fail("该退款单已生成退货单");
    return Outcome::Ok();
}

Outcome SaleInsertMarked(CommandContext& ctx)
{
    const Json::Value& mark = ctx.req.Member("mark");
    // Without a mark this is an ordinary new sale.
    if (mark.isNull())
        return WriteBill(ctx, SalesFamily(), 0);
    std::string key;
    // The mark is checked before the bill is written, so a refund already converted costs no
    // booking.
    if (Outcome checked = CheckMark(ctx.db, mark, &key); !checked.ok())
        return checked;
    Outcome outcome = WriteBill(ctx, SalesFamily(), 0);
    if (!outcome.ok())
        return outcome;
    const std::int64_t id = ctx.reply["id"].asInt64();
    // The number is read from the stored bill because saving may have assigned one that the
    // request did not carry.
    const std::optional<std::string> code = ctx.db.QueryText("SELECT code FROM sales WHERE id = ?", id);
    // A Fail at this point comes after the bill was written, so keeping bill and mark together
    // rests on the caller's transaction being rolled back.
    if (!code || !ctx.db.Run("UPDATE net_tbrefund SET local_status = '1', local_billcode = ?, local_date = ?"
                             " WHERE refund_id = ?",
                             *code, NowStamp(), key))
        return Outcome::Fail(ctx.db.Failed() ? ctx.db.Error() : "单据标记失败");
    ctx.reply["code"] = *code;
    return outcome;
}

Outcome ChangeBill(CommandContext& ctx, const BillFamily& f)
{
    const std::int64_t id = ctx.req.Int("id");
    // The test matters because WriteBill takes 0 as "new": a change request without an id would
    // otherwise store a second bill.
    return id > 0 ? WriteBill(ctx, f, id) : Outcome::Fail("单据不存在");
}

// A command handler takes the context alone, so these wrappers fix the family. There is no plain
// sale insert among them: sale.i goes through SaleInsertMarked, which also handles sales without a
// mark.
Outcome SaleQuery(CommandContext& ctx) { return QueryBills(ctx, SalesFamily()); }
Outcome PurQuery(CommandContext& ctx) { return QueryBills(ctx, PurchaseFamily()); }
Outcome SaleItemRead(CommandContext& ctx) { return ReadLines(ctx, SalesFamily()); }
Outcome PurItemRead(CommandContext& ctx) { return ReadLines(ctx, PurchaseFamily()); }
Outcome SaleRead(CommandContext& ctx) { return ReadBill(ctx, SalesFamily()); }
Outcome PurRead(CommandContext& ctx) { return ReadBill(ctx, PurchaseFamily()); }
Outcome PurInsert(CommandContext& ctx) { return WriteBill(ctx, PurchaseFamily(), 0); }
Outcome SaleUpdate(CommandContext& ctx) { return ChangeBill(ctx, SalesFamily()); }
Outcome PurUpdate(CommandContext& ctx) { return ChangeBill(ctx, PurchaseFamily()); }
Outcome SaleDelete(CommandContext& ctx) { return DeleteBill(ctx.db, SalesFamily(), ctx.req.Int("id")); }
Outcome PurDelete(CommandContext& ctx) { return DeleteBill(ctx.db, PurchaseFamily(), ctx.req.Int("id")); }

Outcome PrepareCode(CommandContext& ctx)
{
    const std::string bt = Trim(ctx.req.Text("bt"));
    // The kind is checked first so that an unknown one gets its own message and not the general
    // failure below.
    if (!IsBillKind(bt))
        return Outcome::Fail("未知的单据类型");
    // This is a proposal. SaveBill settles the final number through AssignBillCode, so the stored
    // bill may carry another one.
    const std::string code = ProposeBillCode(ctx.db, bt, Trim(ctx.req.Text("opt_on")));
    if (code.empty())
        return Outcome::Fail(ctx.db.Failed() ? ctx.db.Error() : "生成单据编号失败");
    ctx.reply["code"] = code;
    return Outcome::Ok();
}

// The member level's discount of a live customer; no discount (1) and no level name otherwise.
Outcome CustomerDiscount(CommandContext& ctx)
{
    // Inner joins make one missing link enough for "no discount": no live member row, a deleted
    // company or no level. With several member rows the lowest id decides, so the answer is
    // stable.
    Statement st = ctx.db.Prepare(
        "SELECT l.disc, l.name FROM members AS m JOIN companies AS c ON c.id = m.company_id AND c.is_del = 0"
        " JOIN levels AS l ON l.id = m.level_id WHERE m.company_id = ? AND m.is_del = 0 ORDER BY m.id LIMIT 1");
    st.BindAll(ctx.req.Int("company_id"));
    const bool member = st.Step();
    // The columns may be read only when Step found a row.
    ctx.reply["disc"] = member ? st.Real(0) : 1.0;
    ctx.reply["name"] = member ? st.Text(1) : std::string();
    return Outcome::Ok();
}

// Each family command comes as a sales and purchase pair, except bill.prep.code, which serves
// every bill kind, and the customer discount.
const CommandSpec kCommands[] = {
    {"sale.q", Access::Session, Mode::Read, SaleQuery},
    {"pur.q", Access::Session, Mode::Read, PurQuery},
    {"saleitem.r", Access::Session, Mode::Read, SaleItemRead},
    {"puritem.r", Access::Session, Mode::Read, PurItemRead},
    {"sale.r", Access::Session, Mode::Read, SaleRead},
    {"pur.r", Access::Session, Mode::Read, PurRead},
    {"sale.i", Access::Session, Mode::Write, SaleInsertMarked},
    {"pur.i", Access::Session, Mode::Write, PurInsert},
    {"sale.u", Access::Session, Mode::Write, SaleUpdate},
    {"pur.u", Access::Session, Mode::Write, PurUpdate},
    {"sale.d", Access::Session, Mode::Write, SaleDelete},
    {"pur.d", Access::Session, Mode::Write, PurDelete},
    {"bill.prep.code", Access::Session, Mode::Read, PrepareCode},
    {"sale.company.disc.r", Access::Session, Mode::Read, CustomerDiscount},
};

}  // namespace

std::span<const CommandSpec> BillCommands()
{
    return kCommands;
}

}  // namespace msbd

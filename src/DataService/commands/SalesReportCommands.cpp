// Sales and purchase statistics, sales by salesperson, and the table of the report
// family (the profit reports are in ProfitReports.cpp). Rules the screens leave to
// the service:
// - live bills of kind 1 and 2 and their live lines; a return (kind 2) counts negative;
// - dates inclusive, an empty date no bound;
// - company_id above 0 names the partner, otherwise strcmp matches partners as the
//   partner list does;
// - quantities of the summary in the product's main unit, of the detail in the line's unit;
// - the detail of a set of products in one request (the batch form: "batch" 1 or a
//   "product_ids" list), each line with its product id, products in the summary's order.
#include "commands/BillWriter.h"
#include "commands/Families.h"
#include "commands/ProfitReports.h"
#include "commands/ReportFilters.h"
#include "commands/StatDetailBatch.h"
#include "store/ResultSet.h"

#include <string>

namespace msbd {
namespace {

using BillTables = DetailTables;

constexpr BillTables kSales{"sales", "saleitems", "sale_id"};
constexpr BillTables kPurchases{"purs", "puritems", "pur_id"};

// +1 for a bill, -1 for a return.
// A bill's figure as the books count it (a return negative whatever sign it was sent with).
std::string Booked(std::string_view value)
{
    return BookedFigureSql("b.tye", value);
}

std::string LiveLines(const BillTables& t)
{
    return std::string(" FROM ") + t.items + " AS i JOIN " + t.bills + " AS b ON b.id = i." + t.billId +
           " AND b.is_del = 0 AND b.tye IN (1, 2) LEFT JOIN products AS p ON p.id = i.product_id"
           " LEFT JOIN companies AS c ON c.id = b.company_id WHERE i.is_del = 0";
}

bool BillFilter(CommandContext& ctx, ReportFilter* filter, std::string* error)
{
    if (!filter->AddPeriod(ctx.req, "b.opt_on", error))
        return false;
    filter->AddPartner(ctx.db, ctx.req, "b.company_id");
    return true;
}

Outcome BillStat(CommandContext& ctx, const BillTables& t)
{
    ReportFilter filter;
    std::string error;
    if (!BillFilter(ctx, &filter, &error))
        return Outcome::Fail(error);

    // The whole-bill discounts of the period: the summary shows them as one line and
    // takes them off the products' total.
    Statement disc = ctx.db.Prepare(std::string("SELECT total(") + Booked("(b.bill_amt - b.disc_amt)") + ") FROM " +
                                    t.bills + " AS b WHERE b.is_del = 0 AND b.tye IN (1, 2)" + filter.Sql());
    filter.Bind(disc);
    ctx.reply["sum_disc_amt"] = disc.Step() ? disc.Real(0) : 0.0;

    // The lines summed per product first, the products looked up for the sums alone: a
    // look-up per line costs a third of the report. The lines are summed in the same order.
    Statement st = ctx.db.Prepare(
        std::string("SELECT g.product_id AS product_id, ifnull(p.code, '') AS product_code,"
                    " ifnull(p.name, '') AS product_name, ifnull(p.unit, '') AS unit, g.sum_amt AS sum_amt,"
                    " g.sum_mqty AS sum_mqty FROM (SELECT i.product_id AS product_id, total(") +
        Booked("i.amt") + ") AS sum_amt, total(" + Booked("i.mqty") + ") AS sum_mqty FROM " + t.items + " AS i JOIN " +
        t.bills + " AS b ON b.id = i." + t.billId + " AND b.is_del = 0 AND b.tye IN (1, 2) WHERE i.is_del = 0" +
        filter.Sql() +
        " GROUP BY i.product_id) AS g LEFT JOIN products AS p ON p.id = g.product_id"
        " ORDER BY p.pinyin, p.name, g.product_id");
    filter.Bind(st);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

// The columns of a detail line; bill_disc is the share of the bill's amount left after
// the whole-bill discount (1 = none), the rate the ledger books the lines at.
const std::vector<DetailColumn>& LineColumns()
{
    static const std::vector<DetailColumn> columns = {
        {DetailColumn::Bill, "opt_on", "b.opt_on"},
        {DetailColumn::Bill, "code", "b.code"},
        {DetailColumn::Bill, "company_name", "ifnull(c.name, '')"},
        {DetailColumn::Product, "product_code", "ifnull(p.code, '')"},
        {DetailColumn::Product, "product_name", "ifnull(p.name, '')"},
        {DetailColumn::Line, "utye", "i.utye"},
        {DetailColumn::Product, "unit", "ifnull(p.unit, '')"},
        {DetailColumn::Product, "unit2", "ifnull(p.unit2, '')"},
        {DetailColumn::Line, "qty", Booked("i.qty")},
        {DetailColumn::Line, "prc", "i.prc"},
        {DetailColumn::Line, "amt", Booked("i.amt")},
        {DetailColumn::Bill, "bill_disc", "(CASE WHEN abs(b.bill_amt) >= 0.005 THEN b.disc_amt / b.bill_amt ELSE 1.0 END)"},
    };
    return columns;
}

// The batch's: each line led by its product id.
const std::vector<DetailColumn>& BatchColumns()
{
    static const std::vector<DetailColumn> columns = [] {
        std::vector<DetailColumn> batch{{DetailColumn::Line, "product_id", "i.product_id"}};
        batch.insert(batch.end(), LineColumns().begin(), LineColumns().end());
        return batch;
    }();
    return columns;
}

std::string SelectList(const std::vector<DetailColumn>& columns)
{
    std::string sql;
    for (const DetailColumn& column : columns)
        sql += (sql.empty() ? "" : ", ") + column.sql + " AS " + column.name;
    return sql;
}

// Products in the summary's order, then each product's lines by date, bill and line.
constexpr const char* kDetailOrder = " ORDER BY p.pinyin, p.name, i.product_id, b.opt_on, b.code, i.id";

bool IsBatchDetail(const Request& req)
{
    return req.Int("batch") == 1 || (req.Has("product_ids") && !req.Value()["product_ids"].isNull());
}

// The lines of every product of the filter (lines without a product are none's), or of
// those listed: one pass over the period's bills and their lines (saleitems_lines /
// puritems_lines cover what a line gives), each line led by its product id.
Outcome BillStatDetailBatch(CommandContext& ctx, const BillTables& t, const ReportFilter& billFilter)
{
    ReportFilter filter = billFilter;
    filter.Add("i.product_id > 0");
    if (ctx.req.Has("product_ids") && !ctx.req.Value()["product_ids"].isNull()) {
        std::string ids;
        if (!ReadIdList(ctx.req.Value()["product_ids"], &ids))
            return Outcome::Fail("货品列表格式不正确");
        filter.Add("i.product_id IN (SELECT value FROM json_each(?))", ids);
    }
    if (ctx.text && WriteDetailBatchText(ctx.db, t, BatchColumns(), billFilter, filter, *ctx.text))
        return Outcome::Ok();
    Statement st = ctx.db.Prepare("SELECT " + SelectList(BatchColumns()) + LiveLines(t) + filter.Sql() + kDetailOrder);
    filter.Bind(st);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome BillStatDetail(CommandContext& ctx, const BillTables& t)
{
    ReportFilter filter;
    std::string error;
    if (!BillFilter(ctx, &filter, &error))
        return Outcome::Fail(error);
    if (IsBatchDetail(ctx.req))
        return BillStatDetailBatch(ctx, t, filter);
    if (ctx.req.Int("product_id") > 0)
        filter.Add("i.product_id = ?", ctx.req.Int("product_id"));

    Statement st = ctx.db.Prepare("SELECT " + SelectList(LineColumns()) + LiveLines(t) + filter.Sql() + kDetailOrder);
    filter.Bind(st);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome SaleStat(CommandContext& ctx)
{
    return BillStat(ctx, kSales);
}
Outcome PurchaseStat(CommandContext& ctx)
{
    return BillStat(ctx, kPurchases);
}
Outcome SaleStatDetail(CommandContext& ctx)
{
    return BillStatDetail(ctx, kSales);
}
Outcome PurchaseStatDetail(CommandContext& ctx)
{
    return BillStatDetail(ctx, kPurchases);
}

// Per operator recorded on the sales bills: the amounts before and after the
// whole-bill discount, returns negative.
Outcome SalesmanStat(CommandContext& ctx)
{
    ReportFilter filter;
    std::string error;
    if (!filter.AddPeriod(ctx.req, "b.opt_on", &error))
        return Outcome::Fail(error);
    if (ctx.req.Int("user_id") > 0)
        filter.Add("b.user_id = ?", ctx.req.Int("user_id"));
    Statement st = ctx.db.Prepare(std::string("SELECT ifnull(u.usr, '') AS user_name, total(") + Booked("b.bill_amt") +
                                  ") AS sum_bill_amt, total(" + Booked("b.disc_amt") +
                                  ") AS sum_disc_amt FROM sales AS b"
                                  " LEFT JOIN users AS u ON u.id = b.user_id"
                                  " WHERE b.is_del = 0 AND b.tye IN (1, 2)" +
                                  filter.Sql() + " GROUP BY b.user_id ORDER BY u.usr, b.user_id");
    filter.Bind(st);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"rpt.sale.stat", Access::Session, Mode::Read, SaleStat},
    {"rpt.pur.stat", Access::Session, Mode::Read, PurchaseStat},
    {"rpt.sale.stat.detail", Access::Session, Mode::Read, SaleStatDetail},
    {"rpt.pur.stat.detail", Access::Session, Mode::Read, PurchaseStatDetail},
    {"rpt.salesman.stat", Access::Session, Mode::Read, SalesmanStat},
    {"rpt.profit.company.stat", Access::Session, Mode::Read, ProfitByCompany},
    {"rpt.profit.company.stat.detail", Access::Session, Mode::Read, ProfitByCompanyDetail},
    {"rpt.profit.product.stat", Access::Session, Mode::Read, ProfitByProduct},
    {"rpt.profit.product.stat.detail", Access::Session, Mode::Read, ProfitByProductDetail},
};

} // namespace

std::span<const CommandSpec> SalesReportCommands()
{
    return kCommands;
}

} // namespace msbd

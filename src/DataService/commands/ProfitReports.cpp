// Profit by partner and by product. Rules the screens leave to the service:
// - revenue and cost are the stock ledger's out rows of live sales bills (returns
//   negative), each row's cost rounded to 2 places before any sum;
// - quantities, units and prices are in the product's main unit, as the ledger keeps them;
// - detail rows come grouped (partner or product, then date, bill number, row), because
//   the screen opens a group for each run of equal keys.
#include "commands/ProfitReports.h"

#include "books/Books.h"
#include "commands/ReportFilters.h"
#include "store/ResultSet.h"

namespace msbd {

namespace {

// The out rows of live sales, their bill, partner and product (aliases st, b, c, p). Read
// from the bills, so that a period or a partner is sought through the bills' indexes; one
// product's rows through the ledger's index by product, not among every out row.
std::string LedgerSales(bool byProduct)
{
    const std::string kind = std::string(byProduct ? "+st.tye" : "st.tye") + " = " + std::to_string(kStockOut);
    return std::string(byProduct ? " FROM stocks AS st JOIN sales AS b" : " FROM sales AS b CROSS JOIN stocks AS st") +
           " ON b.id = st.bill_id AND b.is_del = 0"
           " LEFT JOIN companies AS c ON c.id = b.company_id"
           " LEFT JOIN products AS p ON p.id = st.product_id"
           " WHERE " + kind +
           " AND NOT EXISTS (SELECT 1 FROM saleitems AS i WHERE i.id = st.item_id AND i.is_del <> 0)";
}

constexpr const char* kRowCost = "round(st.cost_amt, 2)";

const std::string kDetailColumns =
    "SELECT b.opt_on AS opt_on, ifnull(c.name, '') AS company_name, b.company_id AS company_id,"
    " ifnull(p.code, '') AS product_code, ifnull(p.name, '') AS product_name, ifnull(p.unit, '') AS product_unit,"
    " st.product_id AS product_id, st.out_qty AS out_qty, st.out_prc AS out_prc, st.out_amt AS out_amt, " +
    std::string(kRowCost) + " AS cost_amt";

Outcome Answer(CommandContext& ctx, const std::string& select, const ReportFilter& filter, const std::string& tail)
{
    const bool byProduct = ctx.req.Int("product_id") > 0;
    Statement st = ctx.db.Prepare(select + LedgerSales(byProduct) + filter.Sql() + tail);
    filter.Bind(st);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

} // namespace

Outcome ProfitByCompany(CommandContext& ctx)
{
    ReportFilter filter;
    std::string error;
    if (!filter.AddPeriod(ctx.req, "b.opt_on", &error))
        return Outcome::Fail(error);
    if (ctx.req.Int("company_id") > 0)
        filter.Add("b.company_id = ?", ctx.req.Int("company_id"));
    return Answer(ctx,
                  "SELECT b.company_id AS company_id, ifnull(c.name, '') AS company_name,"
                  " total(st.out_amt) AS sum_out_amt, total(" +
                      std::string(kRowCost) + ") AS sum_cost_amt",
                  filter, " GROUP BY b.company_id ORDER BY c.pinyin, c.name, b.company_id");
}

Outcome ProfitByCompanyDetail(CommandContext& ctx)
{
    ReportFilter filter;
    std::string error;
    if (!filter.AddPeriod(ctx.req, "b.opt_on", &error))
        return Outcome::Fail(error);
    if (ctx.req.Int("company_id") > 0)
        filter.Add("b.company_id = ?", ctx.req.Int("company_id"));
    return Answer(ctx, kDetailColumns, filter, " ORDER BY c.pinyin, c.name, b.company_id, b.opt_on, b.code, st.id");
}

Outcome ProfitByProduct(CommandContext& ctx)
{
    ReportFilter filter;
    std::string error;
    if (!filter.AddPeriod(ctx.req, "b.opt_on", &error))
        return Outcome::Fail(error);
    if (ctx.req.Int("product_id") > 0)
        filter.Add("st.product_id = ?", ctx.req.Int("product_id"));
    filter.AddCategory(ctx.req.Int("ptype_id"), "st.product_id");
    return Answer(ctx,
                  "SELECT ifnull(p.code, '') AS product_code, ifnull(p.name, '') AS product_name,"
                  " ifnull(p.unit, '') AS product_unit, st.product_id AS product_id,"
                  " total(st.out_qty) AS sum_out_qty, total(st.out_amt) AS sum_out_amt, total(" +
                      std::string(kRowCost) + ") AS sum_cost_amt",
                  filter, " GROUP BY st.product_id ORDER BY p.pinyin, p.name, st.product_id");
}

Outcome ProfitByProductDetail(CommandContext& ctx)
{
    ReportFilter filter;
    std::string error;
    if (!filter.AddPeriod(ctx.req, "b.opt_on", &error))
        return Outcome::Fail(error);
    if (ctx.req.Int("product_id") > 0)
        filter.Add("st.product_id = ?", ctx.req.Int("product_id"));
    return Answer(ctx, kDetailColumns, filter, " ORDER BY p.pinyin, p.name, st.product_id, b.opt_on, b.code, st.id");
}

std::string SalesLedgerRows()
{
    return LedgerSales(false);
}

bool SalesProfitTotals(Database& db, const Request& req, double* outAmt, double* costAmt, std::string* error)
{
    ReportFilter filter;
    if (!filter.AddPeriod(req, "b.opt_on", error))
        return false;
    Statement st =
        db.Prepare("SELECT total(st.out_amt), total(" + std::string(kRowCost) + ")" + SalesLedgerRows() + filter.Sql());
    filter.Bind(st);
    *outAmt = 0.0;
    *costAmt = 0.0;
    if (!st.Step()) {
        *error = "统计销售成本失败";
        return false;
    }
    *outAmt = st.Real(0);
    *costAmt = st.Real(1);
    return true;
}

} // namespace msbd

// Money reports: income and expense statistics, the business performance summary, and
// the table of the family (receivables and payables are in PartnerReports.cpp). Rules
// the screens leave to the service:
// - the income and expense statistics count every money movement (funds row) of the
//   period under its item: bill money, deposits, receipts, payments, entries and
//   transfers; "tye" 1 or 2 keeps the items of that kind, "project_id" above 0 one item;
// - the performance summary takes the sales revenue and its cost from the stock ledger,
//   as the profit reports do, and beside them the income and expense entries of the
//   items that count in the profit statistics (is_profit 1); bill money, receipts and
//   payments are not profit and stay out;
// - the performance detail lists those entries (amt positive for what the item is:
//   income for an income item, expense for an expense item), narrowed to one item by
//   project_id; for the item "销售收入" it also lists the period's sales bills with their
//   revenue, so the detail adds up to the summary's line.
#include "commands/Families.h"
#include "commands/PartnerReports.h"
#include "commands/ProfitReports.h"
#include "commands/ReportFilters.h"

#include "books/Books.h"
#include "store/ResultSet.h"

#include <cmath>
#include <string>

namespace msbd {
namespace {

double Rounded(double value)
{
    return std::round(value * 1e8) / 1e8;
}

Outcome Answer(CommandContext& ctx, const std::string& sql, const ReportFilter& filter)
{
    Statement st = ctx.db.Prepare(sql);
    if (st.Valid())
        filter.Bind(st);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

// ---- income and expense statistics -------------------------------------------------

constexpr const char* kMoneyRows =
    " FROM funds AS f LEFT JOIN projects AS p ON p.id = f.project_id"
    " LEFT JOIN companies AS c ON c.id = f.company_id WHERE f.is_del = 0";

bool InOutFilter(const Request& req, ReportFilter* filter, std::string* error)
{
    if (!filter->AddPeriod(req, "f.opt_on", error))
        return false;
    const std::int64_t tye = req.Int("tye", -1);
    if (tye == 1 || tye == 2)
        filter->Add("p.tye = ?", tye);
    if (req.Int("project_id", -1) > 0)
        filter->Add("f.project_id = ?", req.Int("project_id"));
    return true;
}

Outcome InOutStat(CommandContext& ctx)
{
    ReportFilter filter;
    std::string error;
    if (!InOutFilter(ctx.req, &filter, &error))
        return Outcome::Fail(error);
    return Answer(ctx,
                  "SELECT ifnull(p.name, '') AS project_name, f.project_id AS project_id,"
                  " round(total(f.in_amt), 8) AS sum_in_amt, round(total(f.out_amt), 8) AS sum_out_amt" +
                      std::string(kMoneyRows) + filter.Sql() +
                      " GROUP BY f.project_id ORDER BY ifnull(p.tye, 9), f.project_id",
                  filter);
}

Outcome InOutStatDetail(CommandContext& ctx)
{
    ReportFilter filter;
    std::string error;
    if (!InOutFilter(ctx.req, &filter, &error))
        return Outcome::Fail(error);
    return Answer(ctx,
                  "SELECT f.opt_on AS opt_on, f.code AS code, f.remark AS remark, ifnull(c.name, '') AS company_name,"
                  " ifnull(p.name, '') AS project_name, f.in_amt AS in_amt, f.out_amt AS out_amt" +
                      std::string(kMoneyRows) + filter.Sql() + " ORDER BY f.opt_on, f.id",
                  filter);
}

// ---- business performance ----------------------------------------------------------

const std::string kProfitEntries =
    " FROM funds AS f JOIN projects AS p ON p.id = f.project_id LEFT JOIN companies AS c ON c.id = f.company_id"
    " WHERE f.is_del = 0 AND p.is_profit = 1 AND f.tye = " + std::to_string(kFundIncomeExpense);

Outcome FundStat(CommandContext& ctx)
{
    double revenue = 0.0;
    double cost = 0.0;
    std::string error;
    if (!SalesProfitTotals(ctx.db, ctx.req, &revenue, &cost, &error))
        return Outcome::Fail(error);
    ReportFilter filter;
    if (!filter.AddPeriod(ctx.req, "f.opt_on", &error))
        return Outcome::Fail(error);
    ctx.reply["sum_out_amt"] = Rounded(revenue);
    ctx.reply["sum_cost_amt"] = Rounded(cost);
    return Answer(ctx,
                  "SELECT p.tye AS project_tye, p.name AS project_name, round(total(f.in_amt), 8) AS sum_in_amt,"
                  " round(total(f.out_amt), 8) AS sum_out_amt" +
                      kProfitEntries + filter.Sql() + " GROUP BY f.project_id ORDER BY p.tye, p.id",
                  filter);
}

Outcome FundStatDetail(CommandContext& ctx)
{
    const std::int64_t projectId = ctx.req.Int("project_id");
    ReportFilter filter;
    std::string error;
    if (!filter.AddPeriod(ctx.req, "f.opt_on", &error))
        return Outcome::Fail(error);
    if (projectId > 0)
        filter.Add("f.project_id = ?", projectId);
    std::string sql =
        "SELECT f.opt_on AS opt_on, f.code AS code, f.remark AS remark, ifnull(c.name, '') AS company_name,"
        " round(CASE WHEN p.tye = 2 THEN f.out_amt - f.in_amt ELSE f.in_amt - f.out_amt END, 8) AS amt" +
        kProfitEntries + filter.Sql();
    if (projectId == kProjectSales) {
        // The same filter goes on with the sales part's period; its parameters follow the
        // entries' in the statement as they do in the filter.
        const std::size_t entriesEnd = filter.Sql().size();
        filter.AddPeriod(ctx.req, "b.opt_on", &error);
        sql += " UNION ALL SELECT b.opt_on, b.code, b.remark, ifnull(c.name, ''), round(total(st.out_amt), 8)" +
               SalesLedgerRows() + filter.Sql().substr(entriesEnd) + " GROUP BY b.id";
    }
    return Answer(ctx, sql + " ORDER BY opt_on, code", filter);
}

const CommandSpec kCommands[] = {
    {"rpt.inout.stat", Access::Session, Mode::Read, InOutStat},
    {"rpt.inout.stat.detail", Access::Session, Mode::Read, InOutStatDetail},
    {"rpt.fund.stat", Access::Session, Mode::Read, FundStat},
    {"rpt.fund.stat.detail", Access::Session, Mode::Read, FundStatDetail},
    {"rpt.rece.stat", Access::Session, Mode::Read, ReceivableStat},
    {"rpt.rece.stat.detail", Access::Session, Mode::Read, ReceivableStatDetail},
    {"rpt.paya.stat", Access::Session, Mode::Read, PayableStat},
    {"rpt.paya.stat.detail", Access::Session, Mode::Read, PayableStatDetail},
};

}  // namespace

std::span<const CommandSpec> FinanceReportCommands()
{
    return kCommands;
}

}  // namespace msbd

// Receivables (customers) and payables (suppliers). Rules the screens leave to the service:
// - every figure comes from the booked rows (books/PartnerBalances.h), so the closing
//   balance init_amt + incr_amt - settled is the balance at to_on, and through today the
//   partner's cur_amt;
// - incr_amt is what the period's bills added (amount after discount, returns negative),
//   the settled column what was paid on them plus deposits, receipts and payments;
// - the report lists live partners of its type that have an opening balance or a bill in
//   the period; strcmp keeps partners whose name holds the text exactly, as the page
//   filters its rows, so page and print agree;
// - with company_id only that partner, whatever its type, in its own sign; without it
//   the statement covers every live partner of the report's type;
// - the statement lists one row per bill, receipt or payment and order deposit in date
//   order; "id" is the sales or purchase bill's id (the order's for a deposit).
#include "commands/PartnerReports.h"

#include "books/Books.h"
#include "books/PartnerBalances.h"
#include "commands/ReportFilters.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace msbd {

namespace {

constexpr int kCustomers = 1;
constexpr int kSuppliers = 2;

struct PartnerReport {
    int tye;                  // the partners listed: 1 customers, 2 suppliers
    const char* settledName;  // rece_amt / paya_amt
};

constexpr PartnerReport kReceivables{kCustomers, "rece_amt"};
constexpr PartnerReport kPayables{kSuppliers, "paya_amt"};

struct PartnerQuery {
    std::string from;  // "" = from the beginning
    std::string end;   // the day after the period ("" = up to the end): stored dates below it are in
    std::int64_t companyId = 0;
    std::string strcmp;
};

bool ReadQuery(const Request& req, PartnerQuery* q, std::string* error)
{
    std::string to;
    if (!ReadReportPeriod(req, &q->from, &to, error))
        return false;
    q->end = to.empty() ? std::string() : DayAfter(to);
    q->companyId = std::max<std::int64_t>(req.Int("company_id"), 0);
    q->strcmp = Trim(req.Text("strcmp"));
    return true;
}

// Parameters: ?1 from, ?2 the day after the period, ?3 company id (0: all), ?4 partner type,
// ?5 name text. Stored dates are compared as they stand (a day, or a day and a time).
const std::string& Scope()
{
    static const std::string text = "(?3 > 0 AND c.id = ?3 OR ?3 <= 0 AND c.tye = ?4 AND c.is_del = 0)";
    return text;
}

const std::string& UpToEnd()
{
    static const std::string text = "(?2 = '' OR b.opt_on < ?2)";
    return text;
}

Outcome Stat(CommandContext& ctx, const PartnerReport& report)
{
    PartnerQuery q;
    std::string error;
    if (!ReadQuery(ctx.req, &q, &error))
        return Outcome::Fail(error);
    const std::string inPeriod = "opt_on >= ?1";
    const std::string sql =
        "SELECT c.id AS company_id, c.name AS company_name,"
        " round(c.init_amt + ifnull(m.before_amt, 0.0), 8) AS init_amt,"
        " round(ifnull(m.incr_amt, 0.0), 8) AS incr_amt,"
        " round(ifnull(m.settled_amt, 0.0), 8) AS " + std::string(report.settledName) +
        " FROM companies AS c LEFT JOIN (SELECT company_id,"
        " total(CASE WHEN NOT (" + inPeriod + ") THEN incr_amt - settled_amt END) AS before_amt,"
        " total(CASE WHEN " + inPeriod + " THEN incr_amt END) AS incr_amt,"
        " total(CASE WHEN " + inPeriod + " THEN settled_amt END) AS settled_amt,"
        " count(CASE WHEN " + inPeriod + " THEN 1 END) AS moves"
        " FROM " + PartnerMovesSql(Scope() + " AND " + UpToEnd()) + " GROUP BY company_id) AS m"
        " ON m.company_id = c.id"
        " WHERE " + Scope() + " AND (?5 = '' OR instr(c.name, ?5) > 0)"
        " AND (?3 > 0 OR m.moves > 0 OR abs(c.init_amt + ifnull(m.before_amt, 0.0)) >= " +
        std::to_string(kMoneyEpsilon) + ")"
        " ORDER BY c.pinyin, c.name, c.id";
    Statement st = ctx.db.Prepare(sql);
    if (st.Valid())
        st.BindAll(q.from, q.end, q.companyId, report.tye, q.strcmp);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome StatDetail(CommandContext& ctx, const PartnerReport& report)
{
    PartnerQuery q;
    std::string error;
    if (!ReadQuery(ctx.req, &q, &error))
        return Outcome::Fail(error);
    const double opening = q.companyId > 0 ? PartnerBalanceBefore(ctx.db, q.companyId, q.from)
                                           : PartnerTypeBalanceBefore(ctx.db, report.tye, q.from);
    ctx.reply["init_amt"] = std::round(opening * 1e8) / 1e8;
    const std::string sql =
        "SELECT m.id AS id, m.code AS code, m.remark AS remark, m.opt_on AS opt_on,"
        " round(m.incr_amt, 8) AS incr_amt, round(m.settled_amt, 8) AS " + std::string(report.settledName) +
        ", round(m.disc_amt, 8) AS disc_amt, round(m.bill_amt, 8) AS bill_amt FROM " +
        PartnerMovesSql(Scope() + " AND b.opt_on >= ?1 AND " + UpToEnd()) +
        " AS m ORDER BY m.opt_on, m.stamp, m.kind, m.id";
    Statement st = ctx.db.Prepare(sql);
    if (st.Valid())
        st.BindAll(q.from, q.end, q.companyId, report.tye);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

}  // namespace

Outcome ReceivableStat(CommandContext& ctx)
{
    return Stat(ctx, kReceivables);
}

Outcome PayableStat(CommandContext& ctx)
{
    return Stat(ctx, kPayables);
}

Outcome ReceivableStatDetail(CommandContext& ctx)
{
    return StatDetail(ctx, kReceivables);
}

Outcome PayableStatDetail(CommandContext& ctx)
{
    return StatDetail(ctx, kPayables);
}

}  // namespace msbd

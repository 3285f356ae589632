// Receipts from customers and payments to suppliers (one money row per account line,
// the rows of one bill sharing md and the number), and the money book of an account.
#include "books/BillNumbers.h"
#include "books/Books.h"
#include "books/Cents.h"
#include "books/MoneyBook.h"
#include "commands/Families.h"
#include "commands/MoneyEntryRules.h"
#include "commands/PaymentBook.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <string>
#include <vector>

namespace msbd {
namespace {

using namespace money;

// Also the answer when the md exists but its first live row is not a payment row, or when the read
// asks for the other kind.
constexpr const char* kNoBill = "该收付款单不存在或已被删除";

// What differs between the two kinds of bill. KindOf hands out the addresses of the two constants
// below, so kinds may be compared by pointer.
struct PaymentKind {
    std::int64_t project;
    const char* bt;
    double accountSign;        // money into the account per unit of the bill's amount
    std::int64_t reversedTye;  // partners of this type are booked the other way round
};

// For a bill of 100 the account moves by +100 on a receipt and by -100 on a payment.
constexpr PaymentKind kReceipt{kProjectReceipts, "SKD", +1.0, 2};
constexpr PaymentKind kPayment{kProjectPayments, "FKD", -1.0, 1};

// Null for any other project id; callers use that both to validate a request and to ignore a
// filter that names neither kind.
const PaymentKind* KindOf(std::int64_t project)
{
    return project == kReceipt.project ? &kReceipt : project == kPayment.project ? &kPayment : nullptr;
}

// A receipt lowers what the customer owes, a payment what the shop owes the supplier.
struct PaymentLine {
    std::int64_t acctId = 0;
    // Counted in the bill's own direction, so an ordinary payment is positive here too; the
    // account's sign is applied only in Book.
    double amt = 0.0;
};

// A bill as ReadBill checked it. kind is set and lines is not empty once ReadBill returned Ok;
// companyId 0 means a bill without a partner.
struct PaymentBill {
    const PaymentKind* kind = nullptr;
    std::string optOn, code, remark;
    std::int64_t companyId = 0;
    std::vector<PaymentLine> lines;
};

// Checks the whole request and writes nothing to the store, so callers can run it before their
// first change and simply return its failure. After a failure *bill may be partly filled and must
// not be booked.
Outcome ReadBill(Database& db, const Request& req, PaymentBill* bill)
{
    const Json::Value& head = req.Member("bill");
    if (!head.isObject())
        return Outcome::Fail("收付款单内容不完整");
    bill->kind = KindOf(Request::IntOf(head["project_id"]));
    if (!bill->kind)
        return Outcome::Fail("收付款单类型不正确");
    const std::optional<std::string> date = BusinessDate(Request::TextOf(head["opt_on"]));
    if (!date)
        return Outcome::Fail(kBadDate);
    bill->optOn = *date;
    // Trimmed so that a number of blanks counts as none given, which makes an update keep the
    // stored number.
    bill->code = Trim(Request::TextOf(head["code"]));
    bill->remark = Request::TextOf(head["remark"]);
    bill->companyId = Request::IntOf(head["company_id"]);
    // Only 0 skips the check; any other id, a negative one included, has to name a live partner.
    if (bill->companyId != 0) {
        if (!LivePartnerType(db, bill->companyId))
            return Outcome::Fail(kNoPartner);
    }
    const Json::Value& items = req.Member("items");
    // Items that are missing or not an array are not refused here: lines stays empty and the check
    // after the loop answers.
    if (items.isArray()) {
        for (const Json::Value& item : items) {
            if (!item.isObject())
                return Outcome::Fail("结算账户明细不正确");
            // Rounded before the zero test, so an amount that rounds away to nothing is refused
            // instead of being booked as an empty row.
            PaymentLine line{Request::IntOf(item["acct_id"]), RoundMoney(Request::RealOf(item["amt"]))};
            if (!LiveAccount(db, line.acctId))
                return Outcome::Fail(kNoAccount);
            if (IsZeroAmount(line.amt))
                return Outcome::Fail(kZeroAmount);
            // Lines are not merged: the same account given twice becomes two money rows.
            bill->lines.push_back(line);
        }
    }
    if (bill->lines.empty())
        return Outcome::Fail("请输入结算账户和金额");
    return Outcome::Ok();
}

// Writes one money row per line and moves the partner's balance line by line. Unbook has to stay
// its exact mirror: a payment line of 30 books -30 on the account and -30 on the partner, and
// Unbook turns the row's net of -30 back into +30 for the partner.
void Book(Database& db, const PaymentBill& bill, const std::string& md, const std::string& code)
{
    for (const PaymentLine& line : bill.lines) {
        Movement m;
        m.md = md;
        m.optOn = bill.optOn;
        m.code = code;
        m.remark = bill.remark;
        m.companyId = bill.companyId;
        m.acctId = line.acctId;
        m.projectId = bill.kind->project;
        m.tye = kFundPayment;
        m.amount = bill.kind->accountSign * line.amt;
        AddMovement(db, m);
        MovePartnerBalance(db, bill.companyId, -line.amt, bill.kind->reversedTye);
    }
}

// What an update needs of the old bill: its kind, which may not change, and its number, which is
// kept when none is sent.
struct StoredBill {
    const PaymentKind* kind = nullptr;
    std::string code;
};

// Finds a live bill by md. The first row can speak for the whole bill because Book writes the same
// project and number into each of its rows.
std::optional<StoredBill> LoadBill(Database& db, const std::string& md)
{
    // The tye condition keeps money rows that other kinds of bills booked out of reach of the
    // payment commands.
    Statement st = db.Prepare("SELECT project_id, code FROM funds WHERE md = ? AND tye = ? AND is_del = 0"
                              " ORDER BY id LIMIT 1");
    // An empty md never names a bill, and a statement that could not be prepared also reads as
    // "not found".
    if (md.empty() || !st.Valid() || !st.BindAll(md, kFundPayment).Step())
        return std::nullopt;
    const PaymentKind* kind = KindOf(st.Int(0));
    if (!kind)
        return std::nullopt;
    return StoredBill{kind, st.Text(1)};
}

// Gives the partners back what the bill's rows took, then removes the rows.
void Unbook(Database& db, const std::string& md)
{
    struct Row {
        std::int64_t companyId, project;
        double net;
    };
    // The rows are collected first, so that no balance is updated while the query is still being
    // read.
    std::vector<Row> rows;
    Statement st = db.Prepare("SELECT company_id, project_id, in_amt - out_amt FROM funds"
                              " WHERE md = ? AND tye = ? AND is_del = 0");
    if (!st.Valid())
        return;
    st.BindAll(md, kFundPayment);
    while (st.Step())
        rows.push_back({st.Int(0), st.Int(1), st.Real(2)});
    // The partner and kind come from the stored rows, not from the request, so an update that
    // changes the partner gives the amount back to the old one.
    for (const Row& row : rows) {
        const PaymentKind* kind = KindOf(row.project);
        // A row without a partner has no balance to give back.
        if (!kind || row.companyId <= 0)
            continue;
        MovePartnerBalance(db, row.companyId, kind->accountSign * row.net, kind->reversedTye);
    }
    // Comes last because the query above sees only rows that are not yet removed; removing first
    // would leave the partners' balances unrestored.
    RemoveMovements(db, md);
}

Outcome PaymentWrite(CommandContext& ctx)
{
    std::string md, code;
    const Outcome outcome = InsertPayment(ctx.db, ctx.req, &md, &code);
    // Ok with an empty md means that a statement failed, so the reply gets neither key nor number.
    if (outcome.ok() && !md.empty()) {
        ctx.reply["md"] = md;
        ctx.reply["code"] = code;
    }
    return outcome;
}

// Replaces the bill's rows as a whole under the same md. Every refusal comes before Unbook, so a
// refused update leaves rows and balances as they were.
Outcome PaymentUpdate(CommandContext& ctx)
{
    const std::string md = ctx.req.Text("md");
    const std::optional<StoredBill> stored = LoadBill(ctx.db, md);
    if (!stored)
        return Outcome::Fail(kNoBill);
    if (PosTied(ctx.db, md))
        return Outcome::Fail(kPosTied);
    PaymentBill bill;
    if (Outcome o = ReadBill(ctx.db, ctx.req, &bill); !o.ok())
        return o;
    if (bill.kind != stored->kind)
        return Outcome::Fail("收款单和付款单不能互相修改");
    // The old amounts go back before the new ones are booked: a receipt changed from 100 to 80
    // moves the partner's balance by +100 and then by -80, so +20 in the end.
    Unbook(ctx.db, md);
    const std::string code = AssignBillCode(ctx.db, bill.kind->bt, bill.optOn,
                                            bill.code.empty() ? stored->code : bill.code, BillRef{0, md});
    // No number means a failed statement, as in InsertPayment. The old rows are already unbooked
    // here, so this path depends on the dispatcher acting on the recorded failure.
    if (code.empty())
        return Outcome::Ok();
    Book(ctx.db, bill, md, code);
    ctx.reply["md"] = md;
    ctx.reply["code"] = code;
    return Outcome::Ok();
}

// Serves both kinds: the signs come from each stored row, so the request needs only the md.
Outcome PaymentDelete(CommandContext& ctx)
{
    const std::string md = ctx.req.Text("md");
    if (!LoadBill(ctx.db, md))
        return Outcome::Fail(kNoBill);
    if (PosTied(ctx.db, md))
        return Outcome::Fail(kPosTied);
    Unbook(ctx.db, md);
    return Outcome::Ok();
}

// The bill's amount of a row: what was received, or what was paid.
constexpr const char* kLineAmount = "(CASE WHEN f.project_id = ?1 THEN f.out_amt - f.in_amt ELSE f.in_amt - f.out_amt END)";

// Lists one row per bill: the lines are summed by md, so lines of 60 and 40 show as 100 with both
// account names joined by a comma.
Outcome PaymentQuery(CommandContext& ctx)
{
    const std::optional<std::string> from = PeriodBound(ctx.req.Text("from_on"));
    const std::optional<std::string> to = PeriodBound(ctx.req.Text("to_on"));
    if (!from || !to)
        return Outcome::Fail(kBadDate);
    // A project id that is neither kind becomes 0, which the query takes as both kinds.
    const std::int64_t project = KindOf(ctx.req.Int("project_id")) ? ctx.req.Int("project_id") : 0;
    const std::string text = Trim(ctx.req.Text("strcmp"));
    Statement st = ctx.db.Prepare(
        std::string("SELECT f.md AS md, f.opt_on AS opt_on, f.code AS code, f.project_id AS project_id,"
                    " f.company_id AS company_id, ifnull(c.name, '') AS company_name, sum(") +
        kLineAmount +
        ") AS amt, f.remark AS remark, ifnull(group_concat(a.name, ','), '') AS acct_name,"
        " ifnull(group_concat(nullif(a.bank_code, ''), ','), '') AS bank_code"
        " FROM funds f LEFT JOIN companies c ON c.id = f.company_id LEFT JOIN accts a ON a.id = f.acct_id"
        " WHERE f.is_del = 0 AND f.tye = ?2 AND (?3 = 0 OR f.project_id = ?3)"
        " AND (?4 = '' OR f.opt_on >= ?4) AND (?5 = '' OR f.opt_on <= ?5)"
        " AND (?6 = '' OR f.code LIKE ?7 ESCAPE '\\' OR c.name LIKE ?7 ESCAPE '\\'"
        " OR c.pinyin LIKE ?7 ESCAPE '\\' OR f.remark LIKE ?7 ESCAPE '\\')"
        " GROUP BY f.md ORDER BY f.opt_on, min(f.id)");
    // The order follows ?1 to ?7. ?1 stands inside kLineAmount and has to be the payments project,
    // or the amounts of both kinds change sign. The plain text serves only the test for an empty
    // search.
    st.BindAll(kProjectPayments, kFundPayment, project, *from, *to, text, LikeContains(text));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome PaymentRead(CommandContext& ctx)
{
    const std::string md = ctx.req.Text("md");
    const std::optional<StoredBill> stored = LoadBill(ctx.db, md);
    const std::int64_t project = ctx.req.Int("project_id");
    // The kind is compared only when the request names a valid one; then a receipt's md asked for
    // as a payment is not found.
    if (!stored || (KindOf(project) && stored->kind->project != project))
        return Outcome::Fail(kNoBill);
    // Not grouped, unlike the list: each account line comes back as its own row, in id order. Here
    // ?2 is the md and ?3 the tye.
    Statement st = ctx.db.Prepare(
        std::string("SELECT f.id AS id, f.md AS md, f.opt_on AS opt_on, f.code AS code, f.project_id AS project_id,"
                    " f.company_id AS company_id, ifnull(c.name, '') AS company_name, ") +
        kLineAmount +
        " AS amt, f.remark AS remark, f.acct_id AS acct_id, ifnull(a.name, '') AS acct_name,"
        " ifnull(a.bank_name, '') AS bank_name, ifnull(a.bank_code, '') AS bank_code,"
        " f.trade_type AS trade_type, f.trade_src AS trade_src"
        " FROM funds f LEFT JOIN companies c ON c.id = f.company_id LEFT JOIN accts a ON a.id = f.acct_id"
        " WHERE f.md = ?2 AND f.tye = ?3 AND f.is_del = 0 ORDER BY f.id");
    st.BindAll(kProjectPayments, md, kFundPayment);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

// ---- the money book ----------------------------------------------------------------

// Later than every business date: the balance "before" it counts every row.
constexpr const char* kAfterEveryDate = "9999-99-99";

// The balance of one account or, for acctId 0, the sum over all accounts that are not deleted.
double BalanceBefore(Database& db, std::int64_t acctId, const std::string& date)
{
    if (acctId > 0)
        return AccountBalanceBefore(db, acctId, date);
    std::vector<std::int64_t> ids;
    Statement st = db.Prepare("SELECT id FROM accts WHERE is_del = 0 ORDER BY id");
    while (st.Valid() && st.Step())
        ids.push_back(st.Int(0));
    double sum = 0.0;
    for (std::int64_t id : ids)
        sum += AccountBalanceBefore(db, id, date);
    return sum;
}

// The bill id behind a row of a bill or order ("sale:12" gives 12): the book deletes and
// opens those by the bill's id; every other row is addressed by its own id.
std::string BillIdColumn()
{
    // Builds one WHEN branch per key kind from the key functions themselves, so the SQL follows if
    // a prefix changes.
    std::string sql = "CASE";
    for (const std::string& key : {SaleKey(0), PurchaseKey(0), OrderKey(0)}) {
        // A key made for id 0 ends in that single digit; cutting it off leaves the prefix.
        // "sale:0" gives "sale:", 5 characters, so the id is read from position 6.
        const std::string prefix = key.substr(0, key.size() - 1);
        sql += " WHEN substr(f.md, 1, " + std::to_string(prefix.size()) + ") = '" + prefix + "' THEN CAST(substr(f.md, " +
               std::to_string(prefix.size() + 1) + ") AS INTEGER)";
    }
    return sql + " ELSE f.id END";
}

Outcome FundQuery(CommandContext& ctx)
{
    const std::optional<std::string> from = PeriodBound(ctx.req.Text("from_on"));
    const std::optional<std::string> to = PeriodBound(ctx.req.Text("to_on"));
    if (!from || !to)
        return Outcome::Fail(kBadDate);
    const std::int64_t acctId = ctx.req.Int("acct_id");
    // 0 means every account; a negative id or one that is not live is refused.
    if (acctId < 0 || (acctId > 0 && !LiveAccount(ctx.db, acctId)))
        return Outcome::Fail(kNoAccount);

    // Built once, as its text depends on no request. company_name stays null for a row without a
    // partner, while the project and account names become empty text.
    static const std::string sql =
        "SELECT f.code AS code, " + BillIdColumn() +
        " AS id, f.project_id AS project_id, f.opt_on AS opt_on, c.name AS company_name,"
        " ifnull(p.name, '') AS project_name, f.remark AS remark, f.in_amt AS in_amt, f.out_amt AS out_amt,"
        " f.acct_id AS acct_id, ifnull(a.name, '') AS acct_name, f.md AS md, f.tye AS tye, f.company_id AS company_id"
        " FROM funds f LEFT JOIN companies c ON c.id = f.company_id LEFT JOIN projects p ON p.id = f.project_id"
        " LEFT JOIN accts a ON a.id = f.acct_id"
        " WHERE f.is_del = 0 AND (?1 = 0 OR f.acct_id = ?1) AND (?2 = '' OR f.opt_on >= ?2)"
        " AND (?3 = '' OR f.opt_on <= ?3) ORDER BY f.opt_on, f.id";
    Statement st = ctx.db.Prepare(sql);
    st.BindAll(acctId, *from, *to);
    // Without a written result the balances are left out as well.
    if (!WriteResultSet(st, ctx.reply, ctx.text))
        return Outcome::Ok();
    ctx.reply["init_amt"] = BalanceBefore(ctx.db, acctId, *from);
    // The restore and the import set the cash account's balance from this: its opening
    // amount plus every row booked on it, whatever the period.
    ctx.reply["init_amt_import"] = BalanceBefore(ctx.db, acctId, kAfterEveryDate);
    return Outcome::Ok();
}

// The handlers are local to this unit, so a command can be reached only through its entry here.
const CommandSpec kCommands[] = {
    {"fund.payment.q", Access::Session, Mode::Read, PaymentQuery},
    {"fund.payment.w", Access::Session, Mode::Write, PaymentWrite},
    {"fund.payment.u", Access::Session, Mode::Write, PaymentUpdate},
    {"fund.payment.r", Access::Session, Mode::Read, PaymentRead},
    {"fund.payment.d", Access::Session, Mode::Write, PaymentDelete},
    {"fund.q", Access::Session, Mode::Read, FundQuery},
};

}  // namespace

Outcome InsertPayment(Database& db, const Request& req, std::string* md, std::string* code)
{
    // Cleared first and set only at the end, so a value left over from the caller cannot pass for
    // a booked bill.
    md->clear();
    PaymentBill bill;
    if (Outcome o = ReadBill(db, req, &bill); !o.ok())
        return o;
    // The key is made before the number because AssignBillCode is told which bill the number is
    // for.
    const std::string key = NewGuid();
    *code = AssignBillCode(db, bill.kind->bt, bill.optOn, bill.code, BillRef{0, key});
    if (code->empty())
        return Outcome::Ok();  // the dispatcher answers the recorded failure
    Book(db, bill, key, *code);
    *md = key;
    return Outcome::Ok();
}

// The span points at a static table and stays valid for the whole run.
std::span<const CommandSpec> PaymentCommands()
{
    return kCommands;
}

}  // namespace msbd

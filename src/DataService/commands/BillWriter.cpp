/*
 * Stores, changes and deletes sales and purchase bills and keeps the stock ledger, partner
 * balances, money movements, order deliveries and member points in step with them. One path serves
 * both kinds, with a BillFamily supplying tables, signs and keys. A save rounds the amounts,
 * checks the bill, takes back what a stored version booked, writes header and lines, and books the
 * new effects last. A deletion takes the effects back and marks the rows deleted. The order
 * matters, because the delivery step reads the bill's stored rows. Several steps report trouble
 * through the shared Database object instead of a result.
 */
#include "commands/BillWriter.h"

#include "books/BillNumbers.h"
#include "books/Books.h"
#include "books/Cents.h"
#include "books/MemberPoints.h"
#include "books/MoneyBook.h"
#include "books/OrderDelivery.h"
#include "books/StockLedger.h"
#include "store/SqlText.h"

#include <cmath>
#include <iterator>
#include <optional>

namespace msbd {

namespace {

// The table and column names are pasted into SQL text, so they must remain constants. The sign
// gives the direction of money: a payment on a sale counts as positive, one on a purchase as
// negative.
const BillFamily kSales{"XSD", "sales", "saleitems", "sale_id", "客户", kStockOut, kProjectSales, +1, 2, true,
                        SaleKey};
const BillFamily kPurchases{"JHD", "purs", "puritems", "pur_id", "供应商", kStockIn, kProjectPurchases, -1, 1,
                            false, PurchaseKey};


// What the books need of a stored bill to take its effects back.
struct StoredBill {
    // These are the figures as last booked. Undoing has to use them and not the newly sent ones,
    // or the balance would keep the difference.
    std::string code;
    int tye = 0;
    double discAmt = 0.0;
    double payAmt = 0.0;
    std::int64_t companyId = 0;
    bool posTied = false;
};

// The result is empty for a missing or deleted bill, and also when the statement could not be
// prepared.
std::optional<StoredBill> LoadStored(Database& db, const BillFamily& f, std::int64_t id)
{
    Statement st = db.Cached(std::string("SELECT code, tye, disc_amt, pay_amt, company_id, trade_type, trade_src") +
                              " FROM " + f.table + " WHERE id = ? AND is_del = 0");
    if (!st.Valid() || !st.BindAll(id).Step())
        return std::nullopt;
    // The values follow the column order of the SELECT. A bill is tied only when trade_type and
    // trade_src are both non-zero; bills inserted here get 0 in both.
    return StoredBill{st.Text(0), static_cast<int>(st.Int(1)), st.Real(2), st.Real(3), st.Int(4),
                      st.Int(5) != 0 && st.Int(6) != 0};
}

// "YYYY-MM-DD" with a plausible month and day: reports and the ledger order bills by this text.
bool IsDate(const std::string& text)
{
    // The text must equal its normalized form, so a date that NormalizeDay would rewrite is
    // refused and not silently corrected.
    const std::optional<std::string> day = NormalizeDay(text);
    return day && !day->empty() && *day == text;
}

double EffectiveRatio(const BillLine& line)
{
    return MainUnitRatio(line.utye, line.ratio);
}

std::string LineNo(std::size_t index)
{
    // Indexes start at 0 while the user counts from 1: index 0 reads "第1行".
    return "第" + std::to_string(index + 1) + "行";
}

Outcome CheckBill(Database& db, const BillFamily& f, const BillInput& in)
{
    // These checks run before anything is written, on amounts already rounded to cents. The first
    // problem found is the one reported.
    if (in.tye != kBillNormal && in.tye != kBillReturn)
        return Outcome::Fail("单据类型错误");
    if (!IsDate(in.optOn))
        return Outcome::Fail("单据日期格式错误");
    if (in.lines.empty())
        return Outcome::Fail("请输入单据货品明细");
    if (in.companyId <= 0)
        return Outcome::Fail(std::string("请选择") + f.partnerWord);
    if (!db.QueryInt("SELECT 1 FROM companies WHERE id = ? AND is_del = 0 AND tye IN (1, 2)", in.companyId))
        return Outcome::Fail(std::string(f.partnerWord) + "不存在");
    // An account is required only when money moves. The tolerance lets a payment that is zero
    // apart from floating-point noise pass without one.
    if (in.acctId <= 0 && std::fabs(in.payAmt) >= kMoneyEpsilon / 10)
        return Outcome::Fail("请输入结算账户");
    // An account that is given must exist even when nothing is paid.
    if (in.acctId > 0 && !db.QueryInt("SELECT 1 FROM accts WHERE id = ? AND is_del = 0", in.acctId))
        return Outcome::Fail("结算账户不存在");
    if (f.isSales && in.sorderId > 0 &&
        !db.QueryInt("SELECT 1 FROM sorders WHERE id = ? AND is_del = 0", in.sorderId))
        return Outcome::Fail("关联的销售订单不存在");
    for (std::size_t i = 0; i < in.lines.size(); ++i) {
        const BillLine& line = in.lines[i];
        if (line.productId <= 0)
            return Outcome::Fail(LineNo(i) + "没有选择货品");
        if (!db.QueryInt("SELECT 1 FROM products WHERE id = ? AND is_del = 0", line.productId))
            return Outcome::Fail(LineNo(i) + "的货品不存在");
        // ApplyEffects divides the line's amount by its quantity, so a zero must not get that far.
        if (std::fabs(line.qty) < kQtyEpsilon)
            return Outcome::Fail(LineNo(i) + "货品数量不能为0");
        // What a sale ships from an order is never negative: only a return gives back.
        if (f.isSales && in.sorderId > 0 && in.tye == kBillNormal && line.qty < 0)
            return Outcome::Fail(LineNo(i) + "的发货数量不能为负数，退货请开销售退货单");
    }
    return Outcome::Ok();
}

// What the bill leaves owing on its partner's balance (what the customer owes, what the
// shop owes the supplier).
double Owed(int tye, double discAmt, double payAmt)
{
    // A bill of 100 with 30 paid leaves 70. The same figures on a return give -100 + 30 = -70,
    // which lowers the balance.
    return BookedFigure(tye, discAmt) - BookedFigure(tye, payAmt);
}

void UndoEffects(Database& db, const BillFamily& f, std::int64_t id, const StoredBill& stored)
{
    if (f.isSales)
        ApplyDelivery(db, id, -1);  // reads the stored link and lines, so before they change
    RemoveBillStock(db, f.stockTye, id);
    RemoveMovements(db, f.moneyKey(id));
    // The same formula as in ApplyEffects with the sign turned, so undoing and booking unchanged
    // figures again cancel out.
    MovePartnerBalance(db, stored.companyId, -Owed(stored.tye, stored.discAmt, stored.payAmt), f.reversedPartnerTye);
}

void ApplyEffects(Database& db, const BillFamily& f, std::int64_t id, const std::string& code, const BillInput& in,
                  const std::vector<std::int64_t>& itemIds, const StockPlace& place)
{
    // The bill's discounted total is spread over its lines in whole cents, in proportion to
    // the lines: each line takes the rounded share of the running total less what the lines
    // before it took, so the lines add up to exactly the total the bill books.
    std::vector<std::int64_t> lineCents;
    // The lines' own total is the base of the shares. Signs are applied first, so for a return the
    // line amounts, this total and the discounted total are all negative or zero.
    std::int64_t linesCents = 0;
    for (const BillLine& line : in.lines) {
        lineCents.push_back(ToCents(BookedFigure(in.tye, line.amt)));
        linesCents += lineCents.back();
    }
    // Without a bill total or a line total there is no proportion to form, and the division below
    // would fail on a zero linesCents. The lines then keep their own amounts.
    const bool spread = ToCents(BookedFigure(in.tye, in.billAmt)) != 0 && linesCents != 0;
    const std::int64_t discCents = ToCents(BookedFigure(in.tye, in.discAmt));
    std::int64_t runningCents = 0, spreadCents = 0;
    std::vector<StockMove> moves;
    for (std::size_t i = 0; i < in.lines.size(); ++i) {
        const BillLine& line = in.lines[i];
        // The ledger counts main units: 2 units at an effective ratio of 12 are 24, or -24 on a
        // return.
        const double qty = BookedFigure(in.tye, line.qty * EffectiveRatio(line));
        runningCents += lineCents[i];
        // Three lines of 10.00 on a bill discounted to 20.00 reach 667, 1333 and 2000 cents, so
        // they take 6.67, 6.66 and 6.67. On the last line the running total equals the lines'
        // total, which makes the share exact. The cast comes before the multiplication so that the
        // product cannot overflow an integer.
        const std::int64_t reached =
            !spread ? runningCents
                    : static_cast<std::int64_t>(
                          std::llround(static_cast<long double>(runningCents) * discCents / linesCents));
        const double amt = FromCents(reached - spreadCents);
        spreadCents = reached;
        // The price is derived from the spread amount, so it includes the bill discount. On a
        // return of 2 for 6.00 both figures are negative and the price stays positive: -6.00 / -2
        // = 3.00.
        moves.push_back({line.productId, itemIds[i], qty, amt / qty, amt});
    }
    AddBillStock(db, f.stockTye, id, code, in.optOn, in.companyId, moves, &place);
    MovePartnerBalance(db, in.companyId, Owed(in.tye, in.discAmt, in.payAmt), f.reversedPartnerTye);

    Movement money;
    // The key must be the one UndoEffects hands to RemoveMovements, or a later change could not
    // find this movement.
    money.md = f.moneyKey(id);
    money.optOn = in.optOn;
    money.code = code;
    money.remark = in.remark;
    money.companyId = in.companyId;
    money.acctId = in.acctId;
    money.projectId = f.projectId;
    money.tye = kFundBill;
    // Two signs combine here: 50 paid on a sale is +50 and on a purchase -50; on returns it is -50
    // and +50.
    money.amount = f.moneySign * BookedFigure(in.tye, in.payAmt);
    AddMovement(db, money);

    if (f.isSales) {
        // The counterpart of the -1 in UndoEffects. It works from the stored bill, so header and
        // lines must be written by now.
        ApplyDelivery(db, id, +1);
        EarnSalePoints(db, id);  // replaces what an earlier state of the bill earned
    }
}

// Header columns both families share, in binding order, then the sales-only ones.
constexpr const char* kHeaderColumns[] = {"opt_on", "code",   "tye",        "bill_amt", "disc_amt", "disc",
                                          "pay_amt", "owe_amt", "remark", "company_id", "acct_id"};
// BindHeader binds the operator and then the order, so the order of these names must match it.
constexpr const char* kSalesColumns[] = {"user_id", "sorder_id"};

// Binds the header values from index 1 on; answers the next free index.
int BindHeader(Statement& st, const BillFamily& f, const BillInput& in, const std::string& code)
{
    // The values must follow kHeaderColumns one by one. What is owed is derived here and not taken
    // from the request: 100 discounted less 30 paid stores 70.
    st.BindAll(in.optOn, code, in.tye, in.billAmt, in.discAmt, in.disc, in.payAmt, RoundMoney(in.discAmt - in.payAmt),
               in.remark, in.companyId, in.acctId);
    // Eleven shared columns make 12 the next index. A sale uses 12 and 13 as well and returns 14,
    // a purchase returns 12.
    int next = static_cast<int>(std::size(kHeaderColumns)) + 1;
    if (f.isSales) {
        st.Bind(next++, in.userId);
        st.Bind(next++, in.sorderId > 0 ? in.sorderId : 0);
    }
    return next;
}

std::int64_t InsertHeader(Database& db, const BillFamily& f, const BillInput& in, const std::string& code)
{
    std::string columns, marks;
    // Names and placeholders grow together, so their counts cannot drift apart when a column is
    // added.
    auto add = [&](const char* c) {
        columns += columns.empty() ? "" : ", ";
        columns += c;
        marks += marks.empty() ? "?" : ", ?";
    };
    for (const char* c : kHeaderColumns)
        add(c);
    if (f.isSales)
        for (const char* c : kSalesColumns)
            add(c);
    Statement st = db.Cached(std::string("INSERT INTO ") + f.table + " (" + columns +
                              ", trade_type, trade_src, is_del, create_at, revise_at, sync_g) VALUES (" + marks +
                              ", 0, 0, 0, ?, ?, ?)");
    if (!st.Valid())
        return 0;
    const std::string now = NowStamp();
    // The trailing placeholders follow whatever BindHeader used: for a sale the two times take 14
    // and 15 and the new guid 16.
    const int next = BindHeader(st, f, in, code);
    st.Bind(next, now);
    st.Bind(next + 1, now);
    st.Bind(next + 2, NewGuid());
    // 0 signals failure, which SaveBill tests along with the database's error state.
    return st.Run() ? db.LastInsertId() : 0;
}

void UpdateHeader(Database& db, const BillFamily& f, std::int64_t id, const BillInput& in, const std::string& code)
{
    std::string sets;
    auto add = [&](const char* c) {
        sets += sets.empty() ? "" : ", ";
        sets += std::string(c) + " = ?";
    };
    // The columns run in the same order as in the insert, which is what lets BindHeader serve both
    // statements.
    for (const char* c : kHeaderColumns)
        add(c);
    if (f.isSales)
        for (const char* c : kSalesColumns)
            add(c);
    Statement st = db.Cached(std::string("UPDATE ") + f.table + " SET " + sets + ", revise_at = ? WHERE id = ?");
    if (!st.Valid())
        return;
    // The time and the id come last, after the header values. Nothing is returned, so the caller
    // has to look at db.Failed().
    const int next = BindHeader(st, f, in, code);
    st.Bind(next, NowStamp());
    st.Bind(next + 1, id);
    st.Run();
}

// Answers the new row ids in the order of the bill's lines, since ApplyEffects pairs them by
// index. A result shorter than the lines means an insert failed.
std::vector<std::int64_t> InsertLines(Database& db, const BillFamily& f, std::int64_t id, const BillInput& in)
{
    std::vector<std::int64_t> ids;
    Statement st = db.Cached(std::string("INSERT INTO ") + f.itemTable + " (" + f.billColumn +
                              ", product_id, utye, ratio, oprc, disc, prc, qty, amt, mprc, mqty, remark, is_del,"
                              " sync_g) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)");
    if (!st.Valid())
        return ids;
    for (const BillLine& line : in.lines) {
        const double ratio = EffectiveRatio(line);
        // One statement is reused for all lines, so it must be reset before it is bound again.
        st.Reset();
        // The ratio is stored as sent, while the main-unit figures use the effective one: price 24
        // and quantity 2 at 12 give mprc 2 and mqty 24, both worth 48.
        st.BindAll(id, line.productId, line.utye, line.ratio, line.oprc, line.disc, line.prc, line.qty, line.amt,
                   line.prc / ratio, line.qty * ratio, line.remark, NewGuid());
        if (!st.Run())
            return ids;
        ids.push_back(db.LastInsertId());
    }
    return ids;
}

// The bill as the books keep it: its amounts in whole cents, rounded once here, whoever
// formed them (a request, the demo store); quantities and prices as sent.
BillInput InCents(BillInput in)
{
    // The bill is taken by value, so the caller's copy keeps its unrounded amounts.
    in.billAmt = RoundMoney(in.billAmt);
    in.discAmt = RoundMoney(in.discAmt);
    in.payAmt = RoundMoney(in.payAmt);
    for (BillLine& line : in.lines)
        line.amt = RoundMoney(line.amt);
    return in;
}

void RetireLines(Database& db, const BillFamily& f, std::int64_t id)
{
    // Old lines are kept as deleted rows. This hits every live line of the bill, so on a change it
    // has to run before the new lines are inserted.
    db.Run(std::string("UPDATE ") + f.itemTable + " SET is_del = 1 WHERE " + f.billColumn + " = ? AND is_del = 0",
           id);
}

BillLine ReadLine(const Json::Value& item)
{
    BillLine line;
    line.productId = Request::IntOf(item["product_id"]);
    // Any unit other than 2, or none at all, is read as 1.
    line.utye = Request::IntOf(item["utye"], 1) == 2 ? 2 : 1;
    line.ratio = Request::RealOf(item["ratio"]);
    line.oprc = Request::RealOf(item["oprc"]);
    line.disc = Request::RealOf(item["disc"]);
    line.prc = Request::RealOf(item["prc"]);
    line.qty = Request::RealOf(item["qty"]);
    line.amt = Request::RealOf(item["amt"]);
    line.remark = Request::TextOf(item["remark"]);
    return line;
}

}  // namespace

const BillFamily& SalesFamily()
{
    return kSales;
}

const BillFamily& PurchaseFamily()
{
    return kPurchases;
}

double BookedFigure(int tye, double x)
{
    // A return is negative whichever sign was sent: 5 and -5 both give -5. Other bills keep their
    // sign, so a negative figure on a normal bill stays negative.
    return tye == kBillReturn ? -std::fabs(x) : x;
}

std::string BookedFigureSql(std::string_view tyeExpr, std::string_view valueExpr)
{
    const std::string v(valueExpr);
    // The SQL twin of BookedFigure; the literal 2 has to stay equal to kBillReturn. Both
    // expressions are pasted in as they are, so they must be SQL written in the program, not
    // values from a request.
    return "(CASE WHEN " + std::string(tyeExpr) + " = 2 THEN -abs(" + v + ") ELSE " + v + " END)";
}

Outcome ReadBillInput(const Json::Value& bill, const Json::Value& items, BillInput* out)
{
    if (!bill.isObject())
        return Outcome::Fail("单据内容不能为空");
    // Missing items pass here as an empty list, which CheckBill refuses later with its own
    // message.
    if (!items.isNull() && !items.isArray())
        return Outcome::Fail("单据明细格式错误");
    // Filled locally and moved out at the end, so a refusal leaves the caller's input untouched.
    BillInput in;
    in.code = Trim(Request::TextOf(bill["code"]));
    in.optOn = Trim(Request::TextOf(bill["opt_on"]));
    in.tye = static_cast<int>(Request::IntOf(bill["tye"]));
    in.billAmt = Request::RealOf(bill["bill_amt"]);
    in.discAmt = Request::RealOf(bill["disc_amt"]);
    in.disc = Request::RealOf(bill["disc"]);
    in.payAmt = Request::RealOf(bill["pay_amt"]);
    in.remark = Request::TextOf(bill["remark"]);
    in.companyId = Request::IntOf(bill["company_id"]);
    in.acctId = Request::IntOf(bill["acct_id"]);
    in.userId = Request::IntOf(bill["user_id"]);
    in.sorderId = Request::IntOf(bill["sorder_id"]);
    if (items.isArray()) {
        for (const Json::Value& item : items) {
            if (!item.isObject())
                return Outcome::Fail("单据明细格式错误");
            in.lines.push_back(ReadLine(item));
        }
    }
    *out = std::move(in);
    return Outcome::Ok();
}

Outcome SaveBill(Database& db, const BillFamily& f, std::int64_t id, const BillInput& sent, std::int64_t* savedId)
{
    const BillInput in = InCents(sent);
    std::optional<StoredBill> stored;
    // An id other than 0 must name a live bill, and one that is tied is refused before anything
    // changes.
    if (id != 0) {
        stored = LoadStored(db, f, id);
        if (!stored)
            return Outcome::Fail("单据不存在");
        if (stored->posTied)
            return Outcome::Fail(kPosTied);
    }
    if (Outcome checked = CheckBill(db, f, in); !checked.ok())
        return checked;
    // A changed bill keeps its place in the day's ledger: its rows' booking time and ids.
    const StockPlace place = stored ? BillStockPlace(db, f.stockTye, id) : StockPlace{};
    // From here on the old effects are gone, so any Fail below leaves work half done and the
    // caller has to roll it back.
    if (stored)
        UndoEffects(db, f, id, *stored);

    // A change sent without a number keeps the bill's own.
    const std::string& given = stored && in.code.empty() ? stored->code : in.code;
    // The bill's own id goes along with the number, 0 for a new bill.
    const std::string code = AssignBillCode(db, f.bt, in.optOn, given, BillRef{id, ""});
    if (code.empty())
        return Outcome::Fail(db.Failed() ? db.Error() : "生成单据编号失败");
    if (stored) {
        UpdateHeader(db, f, id, in, code);
        RetireLines(db, f, id);
    } else {
        // The header goes first because the lines need its id.
        id = InsertHeader(db, f, in, code);
    }
    if (db.Failed() || id <= 0)
        return Outcome::Fail("单据保存失败");
    const std::vector<std::int64_t> itemIds = InsertLines(db, f, id, in);
    // The count is compared too, as ApplyEffects reads an id for each line and would run past the
    // end of a shorter list.
    if (db.Failed() || itemIds.size() != in.lines.size())
        return Outcome::Fail("单据明细保存失败");
    ApplyEffects(db, f, id, code, in, itemIds, place);
    *savedId = id;
    return Outcome::Ok();
}

Outcome DeleteBill(Database& db, const BillFamily& f, std::int64_t id)
{
    const std::optional<StoredBill> stored = LoadStored(db, f, id);
    if (!stored)
        return Outcome::Fail("单据不存在");
    if (stored->posTied)
        return Outcome::Fail(kPosTied);
    // Runs while header and lines are still live, since the delivery step reads them.
    UndoEffects(db, f, id, *stored);
    // A change leaves the points to EarnSalePoints, which replaces them. A deletion has no such
    // later step and must take them back itself.
    if (f.isSales)
        TakeBackSalePoints(db, id);
    db.Run(std::string("UPDATE ") + f.table + " SET is_del = 1, revise_at = ? WHERE id = ?", NowStamp(), id);
    RetireLines(db, f, id);
    return Outcome::Ok();
}

}  // namespace msbd

// Members' points. Every movement is a scores row (tye 0 earned by a sales bill,
// 1 spent in an exchange, 2 adjusted by hand) and members.cur_score is the balance,
// which never goes below 0. A bill's points row carries the bill's id (sale_id), so
// each bill counts once; rows brought over from an old ledger name the bill by its
// code in sync_g.
#include "commands/MemberScores.h"

#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace msbd {

namespace {

constexpr const char* kRuleKey = "member.yuan";

enum ScoreKind : int { kEarned = 0, kSpent = 1, kAdjusted = 2 };

struct Member {
    std::int64_t id = 0;
    std::int64_t companyId = 0;
    std::int64_t score = 0;
    std::string registeredOn; // date part of create_at
    std::int64_t yuan = 1;    // the rule that applies to this member's level
};

std::optional<Member> FindLiveMember(Database& db, std::int64_t id)
{
    Statement st = db.Prepare(
        "SELECT m.id, m.company_id, CAST(ifnull(m.cur_score, 0) AS INTEGER), substr(ifnull(m.create_at, ''), 1, 10),"
        " CAST(ifnull(l.yuan, 0) AS INTEGER)"
        " FROM members m LEFT JOIN levels l ON l.id = m.level_id WHERE m.id = ? AND m.is_del = 0");
    st.BindAll(id);
    if (!st.Step())
        return std::nullopt;
    Member m{st.Int(0), st.Int(1), st.Int(2), st.Text(3), st.Int(4)};
    // Levels carry the rule (a sales bill's print reads it there); a level without one follows the shop's.
    if (m.yuan < 1)
        m.yuan = PointsRule(db);
    return m;
}

void Record(Database& db, std::int64_t memberId, double amt, std::int64_t score, ScoreKind kind,
            const std::string& remark, std::int64_t saleId = 0)
{
    const std::string now = NowStamp();
    db.Run("INSERT INTO scores (member_id, amt, score, tye, remark, sale_id, create_at, revise_at, sync_g)"
           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           memberId, amt, score, static_cast<int>(kind), remark, saleId, now, now, NewGuid());
}

// Stores the new balance, or refuses it when it would fall below 0.
Outcome Settle(Database& db, const Member& m, std::int64_t balance, const char* refusal)
{
    if (balance < 0)
        return Outcome::Fail(refusal);
    db.Run("UPDATE members SET cur_score = ?, revise_at = ? WHERE id = ?", balance, NowStamp(), m.id);
    return Outcome::Ok();
}

struct Bill {
    std::int64_t id = 0;
    std::string code;
    bool isReturn = false;
    double amount = 0.0; // amount after the whole-bill discount, as stored
};

// Sales bills of the member's customer dated on or after since that earned no points yet.
std::vector<Bill> UncountedBills(Database& db, const Member& m, const std::string& since)
{
    std::vector<Bill> bills;
    if (m.companyId <= 0)
        return bills;
    Statement st =
        db.Prepare("SELECT s.id, ifnull(s.code, ''), s.tye, CAST(ifnull(s.disc_amt, 0) AS REAL) FROM sales s"
                   " WHERE s.company_id = ?1 AND s.is_del = 0 AND s.tye IN (1, 2) AND ifnull(s.opt_on, '') >= ?2"
                   " AND NOT EXISTS (SELECT 1 FROM scores p WHERE p.member_id = ?3 AND p.tye = 0 AND (p.sale_id = s.id"
                   " OR (ifnull(p.sale_id, 0) = 0 AND ifnull(s.code, '') <> '' AND p.sync_g = s.code)))"
                   " ORDER BY s.opt_on, s.id");
    st.BindAll(m.companyId, since, m.id);
    while (st.Step())
        bills.push_back({st.Int(0), st.Text(1), st.Int(2) == 2, st.Real(3)});
    return bills;
}

// Whole points of a bill: every full N yuan earns one; a return, or a bill whose
// total is negative, takes them back.
std::int64_t BillPoints(const Bill& bill, std::int64_t yuan)
{
    const double magnitude = std::fmin(std::fabs(bill.amount), 1e15);
    const std::int64_t wholeYuan = std::llround(magnitude * 100.0) / 100;
    const std::int64_t points = wholeYuan / yuan;
    return (bill.isReturn || bill.amount < 0) ? -points : points;
}

// Records the points row of one bill (the balance is the caller's); answers its points.
std::int64_t RecordBill(Database& db, const Member& m, const Bill& bill)
{
    const bool back = bill.isReturn || bill.amount < 0;
    const std::int64_t points = BillPoints(bill, m.yuan);
    Record(db, m.id, back ? -std::fabs(bill.amount) : std::fabs(bill.amount), points, kEarned,
           (bill.isReturn ? "退货单 " : "销售单 ") + bill.code, bill.id);
    return points;
}

// Records the points of the uncounted bills; answers their sum.
std::int64_t EarnBills(Database& db, const Member& m, const std::string& since)
{
    std::int64_t total = 0;
    for (const Bill& bill : UncountedBills(db, m, since))
        total += RecordBill(db, m, bill);
    return total;
}

bool SavePointsRule(Database& db, std::int64_t yuan)
{
    const std::string text = std::to_string(yuan);
    if (!db.Run("UPDATE kvs SET v = ? WHERE k = ?", text, kRuleKey))
        return false;
    if (db.Changes() == 0 &&
        !db.Run("INSERT INTO kvs (k, v, remark) VALUES (?, ?, ?)", kRuleKey, text, "会员积分规则（每N元积1分）"))
        return false;
    return db.Run("UPDATE levels SET yuan = ?, revise_at = ?", yuan, NowStamp());
}

} // namespace

std::int64_t PointsRule(Database& db)
{
    if (auto text = db.QueryText("SELECT v FROM kvs WHERE k = ?", kRuleKey)) {
        char* end = nullptr;
        const long long yuan = std::strtoll(text->c_str(), &end, 10);
        if (end != text->c_str() && yuan >= 1)
            return yuan;
    }
    // A converted store keeps the rule on its levels only.
    if (auto yuan = db.QueryInt("SELECT CAST(yuan AS INTEGER) FROM levels WHERE id = 1"); yuan && *yuan >= 1)
        return *yuan;
    return 1;
}

std::int64_t RecordSalePoints(Database& db, std::int64_t memberId, std::int64_t saleId, const std::string& code,
                              bool isReturn, double amount)
{
    const auto m = FindLiveMember(db, memberId);
    return m ? RecordBill(db, *m, Bill{saleId, code, isReturn, amount}) : 0;
}

Outcome PointsRuleRead(CommandContext& ctx)
{
    ctx.reply["yuan"] = Json::Int64(PointsRule(ctx.db));
    return Outcome::Ok();
}

Outcome PointsRuleWrite(CommandContext& ctx)
{
    const std::int64_t yuan = ctx.req.Int("yuan", 0);
    if (yuan < 1)
        return Outcome::Fail("积分兑换额需大于0");
    SavePointsRule(ctx.db, yuan);
    return Outcome::Ok();
}

Outcome MemberScoreQuery(CommandContext& ctx)
{
    Statement st = ctx.db.Prepare(
        "SELECT CAST(ifnull(amt, 0) AS REAL) AS amt, CAST(ifnull(score, 0) AS INTEGER) AS score,"
        " CAST(ifnull(tye, 0) AS INTEGER) AS tye, ifnull(remark, '') AS remark, ifnull(create_at, '') AS create_at"
        " FROM scores WHERE member_id = ? ORDER BY create_at DESC, id DESC");
    st.BindAll(ctx.req.Int("id"));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome MemberScoreExchange(CommandContext& ctx)
{
    return ExchangeMemberPoints(ctx.db, ctx.req.Int("id"), ctx.req.Int("score"), ctx.req.Text("remark"));
}

Outcome MemberScoreAdjust(CommandContext& ctx)
{
    const auto m = FindLiveMember(ctx.db, ctx.req.Int("id"));
    if (!m)
        return Outcome::Fail("该会员不存在");
    const std::int64_t score = ctx.req.Int("score");
    if (score == 0) // the card sends 0 for an empty box
        return Outcome::Ok();
    std::int64_t balance = 0;
    if (__builtin_add_overflow(m->score, score, &balance))
        return Outcome::Fail("积分数值过大");
    Record(ctx.db, m->id, 0.0, score, kAdjusted, "积分调整");
    return Settle(ctx.db, *m, balance, "积分不足，扣除后积分不能小于0");
}

Outcome MemberScoreImport(CommandContext& ctx)
{
    const auto m = FindLiveMember(ctx.db, ctx.req.Int("id"));
    if (!m)
        return Outcome::Fail("该会员不存在");
    const std::int64_t earned = EarnBills(ctx.db, *m, "");
    return Settle(ctx.db, *m, m->score + earned, "导入后积分将小于0，请先调整积分");
}

// Purchase points again by the current rule, bills from the registration day on;
// exchanges, adjustments and rows from an old ledger stay.
Outcome MemberScoreRefresh(CommandContext& ctx)
{
    const auto m = FindLiveMember(ctx.db, ctx.req.Int("id"));
    if (!m)
        return Outcome::Fail("该会员不存在");
    const std::int64_t previous =
        ctx.db
            .QueryInt("SELECT CAST(ifnull(sum(CAST(score AS INTEGER)), 0) AS INTEGER) FROM scores"
                      " WHERE member_id = ? AND tye = 0 AND sale_id > 0",
                      m->id)
            .value_or(0);
    ctx.db.Run("DELETE FROM scores WHERE member_id = ? AND tye = 0 AND sale_id > 0", m->id);
    const std::int64_t earned = EarnBills(ctx.db, *m, m->registeredOn);
    return Settle(ctx.db, *m, m->score - previous + earned, "按当前规则更新后积分将小于0，请先调整积分");
}

Outcome ExchangeMemberPoints(Database& db, std::int64_t memberId, std::int64_t score, const std::string& remark)
{
    const auto m = FindLiveMember(db, memberId);
    if (!m)
        return Outcome::Fail("该会员不存在");
    if (score <= 0)
        return Outcome::Fail("兑换积分必须大于0");
    if (m->score < score)
        return Outcome::Fail("积分不足");
    Record(db, m->id, 0.0, -score, kSpent, remark);
    return Settle(db, *m, m->score - score, "积分不足");
}

} // namespace msbd

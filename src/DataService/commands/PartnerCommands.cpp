// Customers and suppliers (table companies) and settlement accounts (table accts).
#include "books/Cents.h"
#include "commands/Families.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <optional>

namespace msbd {
namespace {

constexpr std::int64_t kCustomer = 1;
constexpr std::int64_t kSupplier = 2;

// A rule that keeps a row from being deleted: a query giving a row while the id is in use.
struct Reference {
    // Takes the id as its single parameter. Only whether a row comes back counts, not the value in
    // it.
    const char* sql;
    // A sentence fragment, set between the partner or account word and the refusal in the message
    // shown.
    const char* reason;
};

// The reason of the first reference that holds the id, or nullptr.
const char* FirstReference(Database& db, std::span<const Reference> refs, std::int64_t id)
{
    // Table order decides which reason is reported when several references hold the id.
    for (const Reference& ref : refs)
        if (db.QueryInt(ref.sql, id))
            return ref.reason;
    return nullptr;
}

// Callers send the current balance. A changed balance is taken as a correction of the
// opening balance, so what bills have moved (cur_amt - init_amt) survives a recount.
// table is one of this file's own table names.
void SetCurrentBalance(Database& db, std::string_view table, std::int64_t id, double amount)
{
    // The right-hand sides see the row as it was before the update, so cur_amt there is still the
    // old balance. With init_amt 100, cur_amt 250 and a new balance of 300, init_amt becomes
    // (10000 + 30000 - 25000) / 100 = 150, and the moved 150 is unchanged. Comparing in whole
    // cents keeps floating-point noise from counting as a correction. The table name is joined
    // into the text because SQL cannot bind one as a parameter.
    const std::string sql = "UPDATE " + std::string(table) +
                            " SET init_amt = CASE WHEN round(cur_amt * 100) = round(?1 * 100) THEN init_amt"
                            " ELSE (round(init_amt * 100) + round(?1 * 100) - round(cur_amt * 100)) / 100.0 END,"
                            " cur_amt = ?1 WHERE id = ?2";
    db.Run(sql, RoundMoney(amount), id);
}

// ---- companies ------------------------------------------------------------------

const QueryView& CompanyView()
{
    // Built on the first call and shared afterwards. CompanyQuery passes the requested flds
    // through this view before any column text reaches its SQL.
    static const QueryView view({
        {"id", "id"},           {"tye", "tye"},         {"name", "name"},         {"pinyin", "pinyin"},
        {"linkman", "linkman"}, {"grp_id", "grp_id"},   {"tel", "tel"},           {"mobile", "mobile"},
        {"fax", "fax"},         {"qq", "qq"},           {"mail", "mail"},         {"addr", "addr"},
        {"postcode", "postcode"}, {"init_amt", "init_amt"}, {"cur_amt", "cur_amt"}, {"remark", "remark"},
        {"is_stop", "is_stop"}, {"is_del", "is_del"},   {"is_sys", "is_sys"},     {"sync_g", "sync_g"},
        {"create_at", "create_at"}, {"revise_at", "revise_at"},
    });
    return view;
}

// Names every column of CompanyView, unlike kAccountDefaults, which gives a shorter set than its
// view.
constexpr std::string_view kCompanyDefaults =
    "id,tye,name,pinyin,linkman,grp_id,tel,mobile,fax,qq,mail,addr,postcode,init_amt,cur_amt,remark,"
    "is_stop,is_del,is_sys,sync_g,create_at,revise_at";
// The leading space matters, as this is appended straight to a condition. The closing id gives
// partners with equal pinyin and name a fixed order.
constexpr std::string_view kCompanyOrder = " ORDER BY pinyin, name, id";

// Gives the noun for messages. Any type other than the two known ones falls back to a general
// word, so a stored row with an odd type still gets a readable answer.
std::string PartnerWord(std::int64_t tye)
{
    return tye == kCustomer ? "客户" : tye == kSupplier ? "供应商" : "往来单位";
}

// What insert and update both take from the request. The type is not among them: insert reads it
// separately and update leaves it alone, so an existing partner changes type only through the
// checks in CompanySetType.
struct CompanyFields {
    std::string name, pinyin, linkman, tel, mobile, fax, qq, mail, addr, postcode, remark;
    double curAmt = 0.0;
};

CompanyFields ReadCompanyFields(const Request& req)
{
    CompanyFields f;
    // Trimmed so that a name of blanks counts as empty and surrounding blanks cannot get past the
    // duplicate check. The other texts are kept as sent.
    f.name = Trim(req.Text("name"));
    f.pinyin = req.Text("pinyin");
    f.linkman = req.Text("linkman");
    f.tel = req.Text("tel");
    f.mobile = req.Text("mobile");
    f.fax = req.Text("fax");
    f.qq = req.Text("qq");
    f.mail = req.Text("mail");
    f.addr = req.Text("addr");
    f.postcode = req.Text("postcode");
    f.remark = req.Text("remark");
    f.curAmt = RoundMoney(req.Real("cur_amt"));
    return f;
}

// The parts of a stored row that the guards need before a change.
struct Company {
    std::int64_t tye = 0;
    std::string name;
    bool isSys = false;
};

std::optional<Company> LoadCompany(Database& db, std::int64_t id)
{
    // A deleted row counts as missing, so it cannot be edited, stopped or deleted again. A
    // statement that fails to prepare gives nullopt as well.
    Statement st = db.Prepare("SELECT tye, name, is_sys FROM companies WHERE id = ? AND is_del = 0");
    if (!st.Valid() || !st.BindAll(id).Step())
        return std::nullopt;
    return Company{st.Int(0), st.Text(1), st.Int(2) != 0};
}

// A live partner of the same type already carries the name (other than exceptId).
bool CompanyNameTaken(Database& db, std::int64_t tye, const std::string& name, std::int64_t exceptId)
{
    // Names are unique per type, so a customer and a supplier may share one. Insert passes 0 as
    // exceptId, which excludes no row as long as no partner has the id 0.
    return db
        .QueryInt("SELECT id FROM companies WHERE is_del = 0 AND tye = ? AND name = ? AND id <> ? LIMIT 1", tye,
                  name, exceptId)
        .has_value();
}

// Lists live partners of one type in one of three ways: all of them without a search text, the
// exact name if one exists, otherwise a match on part of several fields. Stopped partners are
// included, since only is_del is filtered.
Outcome CompanyQuery(CommandContext& ctx)
{
    std::string select, error;
    if (!CompanyView().SelectList(ctx.req.Text("flds"), kCompanyDefaults, &select, &error))
        return Outcome::Fail(error);
    const std::int64_t tye = ctx.req.Int("tye");
    const std::string text = Trim(ctx.req.Text("strcmp"));
    // Numbered parameters let the branches below add ?2 and use it more than once with a single
    // bound value.
    const std::string base = "SELECT " + select + " FROM companies WHERE is_del = 0 AND tye = ?1";

    Statement st;
    if (text.empty()) {
        st = ctx.db.Prepare(base + std::string(kCompanyOrder));
        st.BindAll(tye);
    } else if (ctx.db.QueryInt("SELECT 1 FROM companies WHERE is_del = 0 AND tye = ? AND name = ? LIMIT 1", tye,
                               text)) {
        // A partner's full name answers that partner alone: callers that look a partner up by
        // its name take the first or the last row, which must not be a longer name holding it.
        st = ctx.db.Prepare(base + " AND name = ?2" + std::string(kCompanyOrder));
        st.BindAll(tye, text);
    } else {
        // The parentheses are needed: AND binds tighter than OR, so without them a match on pinyin
        // or telephone would bring in deleted partners and those of the other type. The ESCAPE
        // character has to be the one LikeContains uses.
        st = ctx.db.Prepare(base +
                            " AND (name LIKE ?2 ESCAPE '\\' OR pinyin LIKE ?2 ESCAPE '\\' OR linkman LIKE ?2 ESCAPE"
                            " '\\' OR tel LIKE ?2 ESCAPE '\\' OR mobile LIKE ?2 ESCAPE '\\')" +
                            std::string(kCompanyOrder));
        st.BindAll(tye, LikeContains(text));
    }
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome CompanyInsert(CommandContext& ctx)
{
    const std::int64_t tye = ctx.req.Int("tye");
    if (tye != kCustomer && tye != kSupplier)
        return Outcome::Fail("往来单位类型不正确");
    const CompanyFields f = ReadCompanyFields(ctx.req);
    if (f.name.empty())
        return Outcome::Fail(PartnerWord(tye) + "名称不能为空");
    if (CompanyNameTaken(ctx.db, tye, f.name, 0))
        return Outcome::Fail("该名称已存在");

    // Taken once so that create_at and revise_at start out equal.
    const std::string now = NowStamp();
    // The balance sent is stored as both init_amt and cur_amt, because no bill has moved it yet:
    // 500 gives 500 in each, a moved amount of 0.
    if (!ctx.db.Run("INSERT INTO companies(tye, name, pinyin, linkman, tel, mobile, fax, qq, mail, addr, postcode,"
                    " init_amt, cur_amt, remark, is_stop, is_del, is_sys, create_at, revise_at, sync_g)"
                    " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?)",
                    tye, f.name, f.pinyin, f.linkman, f.tel, f.mobile, f.fax, f.qq, f.mail, f.addr, f.postcode,
                    f.curAmt, f.curAmt, f.remark, now, now, NewGuid()))
        return Outcome::Ok();  // the dispatcher answers the recorded failure
    // Has to be read before any other insert on this connection, which would replace the value.
    ctx.reply["id"] = Json::Int64(ctx.db.LastInsertId());
    return Outcome::Ok();
}

Outcome CompanyUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::optional<Company> company = LoadCompany(ctx.db, id);
    if (!company)
        return Outcome::Fail("该往来单位不存在或已被删除");
    const CompanyFields f = ReadCompanyFields(ctx.req);
    if (f.name.empty())
        return Outcome::Fail(PartnerWord(company->tye) + "名称不能为空");
    // Screens and bills find the built-in partners by their names.
    if (company->isSys && f.name != company->name)
        return Outcome::Fail("系统内置的" + PartnerWord(company->tye) + "不能改名");
    // Passing the partner's own id lets it be saved again under an unchanged name.
    if (CompanyNameTaken(ctx.db, company->tye, f.name, id))
        return Outcome::Fail("该名称已存在");

    // Leaves cur_amt out, since SetCurrentBalance needs the old value to work out the correction.
    // Written here, the new balance would look unchanged there and init_amt would stay as it was.
    ctx.db.Run("UPDATE companies SET name = ?, pinyin = ?, linkman = ?, tel = ?, mobile = ?, fax = ?, qq = ?,"
               " mail = ?, addr = ?, postcode = ?, remark = ?, revise_at = ? WHERE id = ?",
               f.name, f.pinyin, f.linkman, f.tel, f.mobile, f.fax, f.qq, f.mail, f.addr, f.postcode, f.remark,
               NowStamp(), id);
    SetCurrentBalance(ctx.db, "companies", id, f.curAmt);
    return Outcome::Ok();
}

// Guards both deletion and a change of type. Deleted bills and records do not count, so a partner
// whose bills are all deleted can be removed.
const Reference kCompanyReferences[] = {
    {"SELECT 1 FROM sales WHERE company_id = ? AND is_del = 0 LIMIT 1", "已有销售单据"},
    {"SELECT 1 FROM purs WHERE company_id = ? AND is_del = 0 LIMIT 1", "已有进货单据"},
    {"SELECT 1 FROM sorders WHERE company_id = ? AND is_del = 0 LIMIT 1", "已有销售订单"},
    {"SELECT 1 FROM funds WHERE company_id = ? AND is_del = 0 LIMIT 1", "已有收付款记录"},
    {"SELECT 1 FROM members WHERE company_id = ? AND is_del = 0 LIMIT 1", "已登记为会员"},
};

// Marks the row as deleted instead of removing it, once the built-in and reference checks pass.
// Its name is then free again, because CompanyNameTaken looks at live rows only.
Outcome CompanyDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::optional<Company> company = LoadCompany(ctx.db, id);
    if (!company)
        return Outcome::Fail("该往来单位不存在或已被删除");
    const std::string word = PartnerWord(company->tye);
    if (company->isSys)
        return Outcome::Fail("系统内置的" + word + "不能删除");
    if (const char* reason = FirstReference(ctx.db, kCompanyReferences, id))
        return Outcome::Fail("该" + word + reason + "，不能删除");
    ctx.db.Run("UPDATE companies SET is_del = 1, revise_at = ? WHERE id = ?", NowStamp(), id);
    return Outcome::Ok();
}

Outcome CompanyStop(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!LoadCompany(ctx.db, id))
        return Outcome::Fail("该往来单位不存在或已被删除");
    // Any non-zero value is stored as 1. The flag is set rather than toggled, so repeating a
    // request leaves the same state.
    const int stop = ctx.req.Int("is_stop") != 0 ? 1 : 0;
    ctx.db.Run("UPDATE companies SET is_stop = ?, revise_at = ? WHERE id = ?", stop, NowStamp(), id);
    return Outcome::Ok();
}

Outcome CompanySetType(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::int64_t tye = ctx.req.Int("tye");
    const std::optional<Company> company = LoadCompany(ctx.db, id);
    if (!company)
        return Outcome::Fail("该往来单位不存在或已被删除");
    if (tye != kCustomer && tye != kSupplier)
        return Outcome::Fail("往来单位类型不正确");
    // Answered before the guards below, so sending the present type succeeds even for a built-in
    // or used partner and leaves revise_at alone.
    if (tye == company->tye)
        return Outcome::Ok();
    if (company->isSys)
        return Outcome::Fail("系统内置的" + PartnerWord(company->tye) + "不能改变类型");
    // The name must be free under the new type: a customer cannot become a supplier while a live
    // supplier carries the same name.
    if (CompanyNameTaken(ctx.db, tye, company->name, id))
        return Outcome::Fail("该名称已存在");
    // The type decides which way bills and money count in the balance; records already
    // booked would then be undone and reported the other way.
    if (const char* reason = FirstReference(ctx.db, kCompanyReferences, id))
        return Outcome::Fail("该" + PartnerWord(company->tye) + reason + "，不能改变类型");
    ctx.db.Run("UPDATE companies SET tye = ?, revise_at = ? WHERE id = ?", tye, NowStamp(), id);
    return Outcome::Ok();
}

// ---- settlement accounts ---------------------------------------------------------

const QueryView& AccountView()
{
    static const QueryView view({
        {"id", "id"},
        {"name", "name"},
        {"pinyin", "pinyin"},
        {"bank_name", "bank_name"},
        {"bank_code", "bank_code"},
        {"init_amt", "init_amt"},
        {"cur_amt", "cur_amt"},
        {"remark", "remark"},
        {"is_stop", "is_stop"},
        {"is_del", "is_del"},
        {"is_sys", "is_sys"},
        {"sync_g", "sync_g"},
        {"create_at", "create_at"},
        {"revise_at", "revise_at"},
    });
    return view;
}

// Used by AccountQuery when settling the column list. Each name here also has to exist in
// AccountView.
constexpr std::string_view kAccountDefaults = "id,name,bank_name,bank_code,cur_amt,init_amt,is_sys";

struct AccountFields {
    std::string name, pinyin, bankName, bankCode;
    double curAmt = 0.0;
};

AccountFields ReadAccountFields(const Request& req)
{
    // Filled by position, so the order must follow the members of AccountFields. Four of them are
    // strings, and a swapped pair would still compile.
    return {Trim(req.Text("name")), req.Text("pinyin"), req.Text("bank_name"), req.Text("bank_code"),
            RoundMoney(req.Real("cur_amt"))};
}

struct Account {
    std::string name;
    bool isSys = false;
};

// Works like LoadCompany: deleted accounts and a failed prepare both give nullopt, which callers
// answer as not found.
std::optional<Account> LoadAccount(Database& db, std::int64_t id)
{
    Statement st = db.Prepare("SELECT name, is_sys FROM accts WHERE id = ? AND is_del = 0");
    if (!st.Valid() || !st.BindAll(id).Step())
        return std::nullopt;
    return Account{st.Text(0), st.Int(1) != 0};
}

// Accounts have no type, so a name is unique among all live ones.
bool AccountNameTaken(Database& db, const std::string& name, std::int64_t exceptId)
{
    return db.QueryInt("SELECT id FROM accts WHERE is_del = 0 AND name = ? AND id <> ? LIMIT 1", name, exceptId)
        .has_value();
}

Outcome AccountQuery(CommandContext& ctx)
{
    std::string select, error;
    if (!AccountView().SelectList(ctx.req.Text("flds"), kAccountDefaults, &select, &error))
        return Outcome::Fail(error);
    // Nothing to bind here: the column list comes from SelectList and the request adds no filter.
    // Stopped accounts are listed too.
    Statement st = ctx.db.Prepare("SELECT " + select + " FROM accts WHERE is_del = 0 ORDER BY id");
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome AccountInsert(CommandContext& ctx)
{
    const AccountFields f = ReadAccountFields(ctx.req);
    if (f.name.empty())
        return Outcome::Fail("账户名称不能为空");
    if (AccountNameTaken(ctx.db, f.name, 0))
        return Outcome::Fail("该结算账户已存在");
    const std::string now = NowStamp();
    // As with partners, the balance sent becomes both the opening and the current one, so the
    // account starts with nothing moved.
    if (!ctx.db.Run("INSERT INTO accts(name, pinyin, bank_name, bank_code, init_amt, cur_amt, is_stop, is_del,"
                    " is_sys, create_at, revise_at, sync_g) VALUES(?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?)",
                    f.name, f.pinyin, f.bankName, f.bankCode, f.curAmt, f.curAmt, now, now, NewGuid()))
        return Outcome::Ok();  // the dispatcher answers the recorded failure
    ctx.reply["id"] = Json::Int64(ctx.db.LastInsertId());
    return Outcome::Ok();
}

Outcome AccountUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::optional<Account> account = LoadAccount(ctx.db, id);
    if (!account)
        return Outcome::Fail("该结算账户不存在或已被删除");
    const AccountFields f = ReadAccountFields(ctx.req);
    if (f.name.empty())
        return Outcome::Fail("账户名称不能为空");
    // The restore and the bills find the default accounts by name.
    if (account->isSys && f.name != account->name)
        return Outcome::Fail("系统默认结算账户不能改名");
    if (AccountNameTaken(ctx.db, f.name, id))
        return Outcome::Fail("该结算账户已存在");
    // The balance is again left out, so that SetCurrentBalance below still finds the old cur_amt
    // and shifts init_amt by the difference.
    ctx.db.Run("UPDATE accts SET name = ?, pinyin = ?, bank_name = ?, bank_code = ?, revise_at = ? WHERE id = ?",
               f.name, f.pinyin, f.bankName, f.bankCode, NowStamp(), id);
    SetCurrentBalance(ctx.db, "accts", id, f.curAmt);
    return Outcome::Ok();
}

// Live rows in any of these tables block deletion of the account they name.
const Reference kAccountReferences[] = {
    {"SELECT 1 FROM funds WHERE acct_id = ? AND is_del = 0 LIMIT 1", "已有资金收支记录"},
    {"SELECT 1 FROM sales WHERE acct_id = ? AND is_del = 0 LIMIT 1", "已有销售单据"},
    {"SELECT 1 FROM purs WHERE acct_id = ? AND is_del = 0 LIMIT 1", "已有进货单据"},
    {"SELECT 1 FROM sorders WHERE acct_id = ? AND is_del = 0 LIMIT 1", "已有销售订单"},
};

Outcome AccountDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::optional<Account> account = LoadAccount(ctx.db, id);
    if (!account)
        return Outcome::Fail("该结算账户不存在或已被删除");
    if (account->isSys)
        return Outcome::Fail("系统默认结算账户不能删除");
    if (const char* reason = FirstReference(ctx.db, kAccountReferences, id))
        return Outcome::Fail(std::string("该结算账户") + reason + "，不能删除");
    // The row stays in the table, so deleted bills that still carry its id keep something to point
    // to.
    ctx.db.Run("UPDATE accts SET is_del = 1, revise_at = ? WHERE id = ?", NowStamp(), id);
    return Outcome::Ok();
}

// Binds each command name to its handler. The two queries are declared Read and every handler that
// changes rows Write; a new handler has to be entered here to be included in what PartnerCommands
// returns.
const CommandSpec kCommands[] = {
    {"company.q", Access::Session, Mode::Read, CompanyQuery},
    {"company.i", Access::Session, Mode::Write, CompanyInsert},
    {"company.u", Access::Session, Mode::Write, CompanyUpdate},
    {"company.d", Access::Session, Mode::Write, CompanyDelete},
    {"company.p", Access::Session, Mode::Write, CompanyStop},
    {"company.tye.u", Access::Session, Mode::Write, CompanySetType},
    {"acct.q", Access::Session, Mode::Read, AccountQuery},
    {"acct.i", Access::Session, Mode::Write, AccountInsert},
    {"acct.u", Access::Session, Mode::Write, AccountUpdate},
    {"acct.d", Access::Session, Mode::Write, AccountDelete},
};

}  // namespace

// The span refers to the static table above, so it stays valid for the whole run and copies
// nothing.
std::span<const CommandSpec> PartnerCommands()
{
    return kCommands;
}

}  // namespace msbd

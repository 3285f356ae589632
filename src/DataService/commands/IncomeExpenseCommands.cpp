// Income and expense entries (one money row against an item), transfers between
// accounts (two rows sharing md and the number), and the income and expense items.
#include "books/BillNumbers.h"
#include "books/Books.h"
#include "books/Cents.h"
#include "books/MoneyBook.h"
#include "commands/Families.h"
#include "commands/IncomeExpenseBook.h"
#include "commands/MoneyEntryRules.h"
#include "store/QueryView.h"
#include "store/ResultSet.h"
#include "store/SqlText.h"

#include <optional>
#include <string>

namespace msbd {
namespace {

using namespace money;

// These two values are projects.tye. BookEntry turns them into the sign of the money row, and
// CheckItem admits no other kind.
constexpr std::int64_t kIncome = 1;
constexpr std::int64_t kExpense = 2;
// projects.subtye of the items the shop adds: items of income and expense entries.
constexpr std::int64_t kEntryItemSubtye = 3;

// ---- income and expense entries ----------------------------------------------------

constexpr const char* kNoEntry = "该收支记录不存在或已被删除";

// Filled by ReadEntry and used by BookEntry. kind comes from the stored item, not from the
// request; companyId 0 means an entry without a partner.
struct EntryFields {
    std::int64_t projectId = 0, kind = 0, companyId = 0, acctId = 0;
    std::string optOn, remark;
    double amt = 0.0;
};

// Checks the whole request with reads alone, so a caller can run it before it touches a row. On a
// refusal *f may be half filled and must not be booked.
Outcome ReadEntry(Database& db, const Request& req, EntryFields* f)
{
    f->projectId = req.Int("project_id");
    const std::optional<std::int64_t> kind = LiveItemKind(db, f->projectId);
    if (!kind)
        return Outcome::Fail(kNoItem);
    if (*kind != kIncome && *kind != kExpense)
        return Outcome::Fail("收支项目类别不正确");
    // The items of deposits and debts (sub-kinds 2 and 4) and of transfers (7) are booked by
    // their own bills: as an entry they would move an account with no partner or transfer behind it.
    Statement item = db.Prepare("SELECT name FROM projects WHERE id = ? AND subtye IN (2, 4, 7)");
    if (item.Valid() && item.BindAll(f->projectId).Step())
        return Outcome::Fail("“" + item.Text(0) + "”是系统内置项目，不能用于收支记录");
    f->kind = *kind;
    const std::optional<std::string> date = BusinessDate(req.Text("opt_on"));
    if (!date)
        return Outcome::Fail(kBadDate);
    f->optOn = *date;
    f->companyId = req.Int("company_id");
    // A partner is optional: 0 skips the lookup, while another id must belong to a live partner.
    if (f->companyId != 0 && !LivePartnerType(db, f->companyId))
        return Outcome::Fail(kNoPartner);
    f->acctId = req.Int("acct_id");
    if (!LiveAccount(db, f->acctId))
        return Outcome::Fail(kNoAccount);
    // Rounding comes before the zero test, so an amount that rounds away to nothing is refused
    // too. A negative amount passes here, unlike in ReadTransfer, and reverses the direction of
    // the entry.
    f->amt = RoundMoney(req.Real("amt"));
    if (IsZeroAmount(f->amt))
        return Outcome::Fail(kZeroAmount);
    f->remark = req.Text("remark");
    return Outcome::Ok();
}

// Writes the single money row of an entry and returns the id AddMovement gives it. The caller
// supplies md and code, so an update can book again under the stored key.
std::int64_t BookEntry(Database& db, const EntryFields& f, const std::string& md, const std::string& code)
{
    Movement m;
    m.md = md;
    m.optOn = f.optOn;
    m.code = code;
    m.remark = f.remark;
    m.companyId = f.companyId;
    m.acctId = f.acctId;
    m.projectId = f.projectId;
    m.tye = kFundIncomeExpense;
    // The request's amount carries no direction of its own; the item's kind gives it. Rent of
    // 200.00 on an expense item is booked as -200.00, cartons sold for 15.00 on an income item as
    // +15.00.
    m.amount = f.kind == kIncome ? f.amt : -f.amt;
    return AddMovement(db, m);
}

// Copies of the key and number, so that they are still at hand after EntryUpdate has removed the
// row they came from.
struct StoredRow {
    std::string md, code;
};

// The test on tye keeps the row of a transfer or a bill from being changed or deleted as an entry:
// its id gives nullopt, just like a deleted or unknown one.
std::optional<StoredRow> LoadEntry(Database& db, std::int64_t id)
{
    Statement st = db.Prepare("SELECT md, code FROM funds WHERE id = ? AND tye = ? AND is_del = 0");
    if (!st.Valid() || !st.BindAll(id, kFundIncomeExpense).Step())
        return std::nullopt;
    return StoredRow{st.Text(0), st.Text(1)};
}

// A row counts as tied only when trade_type and trade_src are both non-zero. Entries are tested by
// row id, transfers by md through PosTied.
bool EntryPosTied(Database& db, std::int64_t id)
{
    return db.QueryInt("SELECT 1 FROM funds WHERE id = ? AND trade_type <> 0 AND trade_src <> 0", id).has_value();
}

// An ok outcome with id 0 means that a statement failed, so the reply gets its fields only when a
// row was really booked.
Outcome EntryInsert(CommandContext& ctx)
{
    std::int64_t id = 0;
    std::string md, code;
    const Outcome outcome = InsertIncomeExpense(ctx.db, ctx.req, &id, &md, &code);
    if (outcome.ok() && id > 0) {
        ctx.reply["id"] = Json::Int64(id);
        ctx.reply["md"] = md;
        ctx.reply["code"] = code;
    }
    return outcome;
}

// An entry is changed by removing its money row and booking a new one under the same md. The order
// matters: each refusal comes before RemoveMovement, so a rejected request leaves the old row as
// it was.
Outcome EntryUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::optional<StoredRow> stored = LoadEntry(ctx.db, id);
    if (!stored)
        return Outcome::Fail(kNoEntry);
    if (EntryPosTied(ctx.db, id))
        return Outcome::Fail(kPosTied);
    EntryFields f;
    if (Outcome o = ReadEntry(ctx.db, ctx.req, &f); !o.ok())
        return o;
    RemoveMovement(ctx.db, id);
    // The number is settled anew because the date may have changed; the stored number and md go in
    // with it. The reply must carry the code returned here, not the one the screen had.
    const std::string code = AssignBillCode(ctx.db, "SZD", f.optOn, stored->code, BillRef{0, stored->md});
    if (code.empty())
        return Outcome::Ok();
    const std::int64_t newId = BookEntry(ctx.db, f, stored->md, code);
    // The entry keeps its id: the book and other screens hold it.
    if (newId != id)
        ctx.db.Run("UPDATE funds SET id = ? WHERE id = ?", id, newId);
    ctx.reply["id"] = Json::Int64(id);
    ctx.reply["code"] = code;
    return Outcome::Ok();
}

// Passes the same two gates as EntryUpdate, existence and the tie, before the row is removed.
Outcome EntryDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    if (!LoadEntry(ctx.db, id))
        return Outcome::Fail(kNoEntry);
    if (EntryPosTied(ctx.db, id))
        return Outcome::Fail(kPosTied);
    RemoveMovement(ctx.db, id);
    return Outcome::Ok();
}

// ---- transfers ---------------------------------------------------------------------

constexpr const char* kNoTransfer = "该转账单不存在或已被删除";

// amt is held as a positive figure; BookTransfer gives each of the two rows its sign.
struct TransferFields {
    std::string optOn, remark;
    std::int64_t fromId = 0, toId = 0;
    double amt = 0.0;
};

// Like ReadEntry it only reads, so TransferUpdate can call it while the old rows still stand.
Outcome ReadTransfer(Database& db, const Request& req, TransferFields* f)
{
    const std::optional<std::string> date = BusinessDate(req.Text("opt_on"));
    if (!date)
        return Outcome::Fail(kBadDate);
    f->optOn = *date;
    f->fromId = req.Int("acct_id_from");
    f->toId = req.Int("acct_id_to");
    if (!LiveAccount(db, f->fromId) || !LiveAccount(db, f->toId))
        return Outcome::Fail(kNoAccount);
    if (f->fromId == f->toId)
        return Outcome::Fail("转出账户和转入账户不能相同！");
    f->amt = RoundMoney(req.Real("amt"));
    // Direction is told by the two accounts, so a negative amount has no meaning here and is
    // refused. Written as !(amt > 0), the test also catches a NaN, which amt <= 0 would let
    // through.
    if (!(f->amt > 0) || IsZeroAmount(f->amt))
        return Outcome::Fail("转账金额必须大于零");
    f->remark = req.Text("remark");
    return Outcome::Ok();
}

// One Movement serves both rows, so md, date, number and remark cannot differ between them; only
// account, item and amount are reset for the second. Moving 200.00 from cash to the bank books
// -200.00 and +200.00, which leaves the total of the accounts unchanged.
void BookTransfer(Database& db, const TransferFields& f, const std::string& md, const std::string& code)
{
    Movement m;
    m.md = md;
    m.optOn = f.optOn;
    m.code = code;
    m.remark = f.remark;
    m.tye = kFundTransfer;
    m.acctId = f.fromId;
    m.projectId = kProjectTransferOut;
    m.amount = -f.amt;
    AddMovement(db, m);
    m.acctId = f.toId;
    m.projectId = kProjectTransferIn;
    m.amount = f.amt;
    AddMovement(db, m);
}

// Serves as the existence check as well as the lookup of the number. Since RemoveMovements works
// by md, the test on tye matters: without it the key of another kind of bill could be passed in
// and its rows removed. Both rows share the number, so the first will do.
std::optional<std::string> TransferCode(Database& db, const std::string& md)
{
    if (md.empty())
        return std::nullopt;
    return db.QueryText("SELECT code FROM funds WHERE md = ? AND tye = ? AND is_del = 0 ORDER BY id LIMIT 1", md,
                        kFundTransfer);
}

Outcome TransferInsert(CommandContext& ctx)
{
    std::string md, code;
    const Outcome outcome = InsertTransfer(ctx.db, ctx.req, &md, &code);
    if (outcome.ok() && !md.empty()) {
        ctx.reply["md"] = md;
        ctx.reply["code"] = code;
    }
    return outcome;
}

// Both rows are replaced under the same md. Their ids are not restored as EntryUpdate does,
// because the transfer commands find a transfer by md.
Outcome TransferUpdate(CommandContext& ctx)
{
    const std::string md = ctx.req.Text("md");
    const std::optional<std::string> stored = TransferCode(ctx.db, md);
    if (!stored)
        return Outcome::Fail(kNoTransfer);
    if (PosTied(ctx.db, md))
        return Outcome::Fail(kPosTied);
    TransferFields f;
    if (Outcome o = ReadTransfer(ctx.db, ctx.req, &f); !o.ok())
        return o;
    RemoveMovements(ctx.db, md);
    const std::string code = AssignBillCode(ctx.db, "ZKD", f.optOn, *stored, BillRef{0, md});
    if (code.empty())
        return Outcome::Ok();
    BookTransfer(ctx.db, f, md, code);
    ctx.reply["md"] = md;
    ctx.reply["code"] = code;
    return Outcome::Ok();
}

Outcome TransferDelete(CommandContext& ctx)
{
    const std::string md = ctx.req.Text("md");
    if (!TransferCode(ctx.db, md))
        return Outcome::Fail(kNoTransfer);
    if (PosTied(ctx.db, md))
        return Outcome::Fail(kPosTied);
    RemoveMovements(ctx.db, md);
    return Outcome::Ok();
}

// Answers one row per account, with the direction in in_amt and out_amt. The left join keeps a row
// whose account is not found and gives it an empty name.
Outcome TransferRead(CommandContext& ctx)
{
    const std::string md = ctx.req.Text("md");
    if (!TransferCode(ctx.db, md))
        return Outcome::Fail(kNoTransfer);
    Statement st = ctx.db.Prepare(
        "SELECT f.id AS id, f.md AS md, f.opt_on AS opt_on, f.code AS code, f.project_id AS project_id,"
        " f.acct_id AS acct_id, ifnull(a.name, '') AS acct_name, f.in_amt AS in_amt, f.out_amt AS out_amt,"
        " f.remark AS remark FROM funds f LEFT JOIN accts a ON a.id = f.acct_id"
        " WHERE f.md = ? AND f.tye = ? AND f.is_del = 0 ORDER BY f.id");
    st.BindAll(md, kFundTransfer);
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

// ---- items -------------------------------------------------------------------------

const QueryView& ProjectView()
{
    static const QueryView view({
        {"id", "id"},         {"name", "name"},       {"pinyin", "pinyin"}, {"tye", "tye"},
        {"subtye", "subtye"}, {"is_profit", "is_profit"}, {"is_stop", "is_stop"}, {"is_del", "is_del"},
        {"is_sys", "is_sys"}, {"create_at", "create_at"}, {"revise_at", "revise_at"}, {"sync_g", "sync_g"},
    });
    return view;
}

constexpr std::string_view kProjectDefaults = "id,name,pinyin,tye,subtye,is_profit,is_stop,is_del,is_sys";

// The editable part of a projects row. subtye is not in it, so ProjectUpdate leaves the stored one
// alone.
struct Item {
    std::string name, pinyin;
    std::int64_t tye = 0, isProfit = 0;
    bool isSys = false;
};

std::optional<Item> LoadItem(Database& db, std::int64_t id)
{
    Statement st = db.Prepare("SELECT name, pinyin, tye, is_profit, is_sys FROM projects WHERE id = ? AND is_del = 0");
    if (!st.Valid() || !st.BindAll(id).Step())
        return std::nullopt;
    return Item{st.Text(0), st.Text(1), st.Int(2), st.Int(3), st.Int(4) != 0};
}

// Item names are unique over both kinds: screens look items up by name alone.
bool ItemNameTaken(Database& db, const std::string& name, std::int64_t exceptId)
{
    return db.QueryInt("SELECT 1 FROM projects WHERE is_del = 0 AND name = ? AND id <> ? LIMIT 1", name, exceptId)
        .has_value();
}

// Only live money rows count: once the last entry under an item is deleted, the item can change
// its kind or be deleted again.
bool ItemUsed(Database& db, std::int64_t id)
{
    return db.QueryInt("SELECT 1 FROM funds WHERE project_id = ? AND is_del = 0 LIMIT 1", id).has_value();
}

// Shared by insert and update. id is the item to leave out of the name search, so an item may keep
// its own name; a new item passes 0.
Outcome CheckItem(Database& db, const Item& item, std::int64_t id)
{
    if (item.name.empty())
        return Outcome::Fail("请输入项目名称！");
    if (item.tye != kIncome && item.tye != kExpense)
        return Outcome::Fail("收支项目类别不正确");
    if (ItemNameTaken(db, item.name, id))
        return Outcome::Fail("收支项目名称为“" + item.name + "”已经存在，请确认!");
    return Outcome::Ok();
}

Outcome ProjectQuery(CommandContext& ctx)
{
    std::string select, error;
    if (!ProjectView().SelectList(ctx.req.Text("flds"), kProjectDefaults, &select, &error))
        return Outcome::Fail(error);
    // The numbered parameter ?1 stands in two places but is bound once. A tye of 2 lists the
    // expense items; 0 or less lists both kinds.
    Statement st = ctx.db.Prepare("SELECT " + select +
                                  " FROM projects WHERE is_del = 0 AND (?1 <= 0 OR tye = ?1) ORDER BY id");
    st.BindAll(ctx.req.Int("tye"));
    WriteResultSet(st, ctx.reply, ctx.text);
    return Outcome::Ok();
}

Outcome ProjectInsert(CommandContext& ctx)
{
    std::int64_t id = 0;
    const Outcome outcome = InsertProject(ctx.db, ctx.req, &id);
    if (outcome.ok() && id > 0)
        ctx.reply["id"] = Json::Int64(id);
    return outcome;
}

// A partial update: fields absent from the request keep their stored values, and the merged item
// is checked as a whole. A built-in item may still change its pinyin and is_profit.
Outcome ProjectUpdate(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::optional<Item> stored = LoadItem(ctx.db, id);
    if (!stored)
        return Outcome::Fail(kNoItem);
    Item item = *stored;
    if (ctx.req.Has("name"))
        item.name = Trim(ctx.req.Text("name"));
    if (ctx.req.Has("pinyin"))
        item.pinyin = ctx.req.Text("pinyin");
    if (ctx.req.Has("tye"))
        item.tye = ctx.req.Int("tye");
    if (ctx.req.Has("is_profit"))
        item.isProfit = ctx.req.Int("is_profit") != 0 ? 1 : 0;
    // Bills, receipts and transfers find the built-in items by id and kind, screens by name.
    if (stored->isSys && (item.name != stored->name || item.tye != stored->tye))
        return Outcome::Fail("该项目为系统固有数据，不允许修改！");
    if (Outcome o = CheckItem(ctx.db, item, id); !o.ok())
        return o;
    // The rows booked under the item took their direction from its kind.
    if (item.tye != stored->tye && ItemUsed(ctx.db, id))
        return Outcome::Fail("该项目已经发生业务，无法修改项目类别！");
    ctx.db.Run("UPDATE projects SET name = ?, pinyin = ?, tye = ?, is_profit = ?, revise_at = ? WHERE id = ?",
               item.name, item.pinyin, item.tye, item.isProfit, NowStamp(), id);
    ctx.reply["id"] = Json::Int64(id);
    return Outcome::Ok();
}

Outcome ProjectDelete(CommandContext& ctx)
{
    const std::int64_t id = ctx.req.Int("id");
    const std::optional<Item> item = LoadItem(ctx.db, id);
    if (!item)
        return Outcome::Fail(kNoItem);
    if (item->isSys)
        return Outcome::Fail("该项目为系统固有数据，不允许被删除！");
    if (ItemUsed(ctx.db, id))
        return Outcome::Fail("该项目已经发生业务，不允许被删除！");
    // The row is only marked as deleted. LoadItem and ItemNameTaken skip marked rows, so the name
    // is free for a new item.
    ctx.db.Run("UPDATE projects SET is_del = 1, revise_at = ? WHERE id = ?", NowStamp(), id);
    return Outcome::Ok();
}

const CommandSpec kCommands[] = {
    {"fund.szd.i", Access::Session, Mode::Write, EntryInsert},
    {"fund.szd.u", Access::Session, Mode::Write, EntryUpdate},
    {"fund.szd.d", Access::Session, Mode::Write, EntryDelete},
    {"fund.zkd.i", Access::Session, Mode::Write, TransferInsert},
    {"fund.zkd.u", Access::Session, Mode::Write, TransferUpdate},
    {"fund.zkd.d", Access::Session, Mode::Write, TransferDelete},
    {"fund.zkd.r", Access::Session, Mode::Read, TransferRead},
    {"project.q", Access::Session, Mode::Read, ProjectQuery},
    {"project.i", Access::Session, Mode::Write, ProjectInsert},
    {"project.u", Access::Session, Mode::Write, ProjectUpdate},
    {"project.d", Access::Session, Mode::Write, ProjectDelete},
};

}  // namespace

// *id is the sign of success: it is cleared first and set last, whereas *md and *code may already
// be filled when booking the row fails.
Outcome InsertIncomeExpense(Database& db, const Request& req, std::int64_t* id, std::string* md, std::string* code)
{
    *id = 0;
    EntryFields f;
    if (Outcome o = ReadEntry(db, req, &f); !o.ok())
        return o;
    *md = NewGuid();
    *code = AssignBillCode(db, "SZD", f.optOn, "", BillRef{0, *md});
    if (code->empty())
        return Outcome::Ok();  // the dispatcher answers the recorded failure
    *id = BookEntry(db, f, *md, *code);
    return Outcome::Ok();
}

Outcome InsertTransfer(Database& db, const Request& req, std::string* md, std::string* code)
{
    md->clear();
    TransferFields f;
    if (Outcome o = ReadTransfer(db, req, &f); !o.ok())
        return o;
    // The key stays in a local until a number has been assigned, so the early return below leaves
    // *md empty, which callers take as failure.
    const std::string key = NewGuid();
    *code = AssignBillCode(db, "ZKD", f.optOn, "", BillRef{0, key});
    if (code->empty())
        return Outcome::Ok();
    BookTransfer(db, f, key, *code);
    *md = key;
    return Outcome::Ok();
}

Outcome InsertProject(Database& db, const Request& req, std::int64_t* id)
{
    *id = 0;
    // Any non-zero is_profit is stored as 1, because the performance reports select is_profit = 1;
    // a request with 5 would otherwise drop out of them.
    Item item{Trim(req.Text("name")), req.Text("pinyin"), req.Int("tye"), req.Int("is_profit") != 0 ? 1 : 0, false};
    if (Outcome o = CheckItem(db, item, 0); !o.ok())
        return o;
    const std::string now = NowStamp();
    // Sub-kind 3 is not among those ReadEntry refuses (2, 4, 7), so entries can use the new item,
    // and is_sys 0 keeps it open to renaming and deletion.
    if (!db.Run("INSERT INTO projects(name, pinyin, tye, subtye, is_profit, is_stop, is_del, is_sys, create_at,"
                " revise_at, sync_g) VALUES(?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?)",
                item.name, item.pinyin, item.tye, kEntryItemSubtye, item.isProfit, now, now, NewGuid()))
        return Outcome::Ok();
    *id = db.LastInsertId();
    return Outcome::Ok();
}

std::span<const CommandSpec> IncomeExpenseCommands()
{
    // The span points at the namespace-level array, so it stays valid after the return.
    return kCommands;
}

}  // namespace msbd

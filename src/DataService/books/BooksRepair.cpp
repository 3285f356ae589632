/*
 * Recomputes stored money in a fixed order: amounts are rounded to cents first, then partner and
 * account balances are derived from them, then the products in the stock ledger are recosted. The
 * balances rely on the rounded opening amounts and rows, so the rounding has to come first. Each
 * step reads what it needs into memory, closes its query and only then writes. The first failure
 * stops the remaining steps and is passed up as false.
 */
#include "books/BooksRepair.h"

#include "books/Cents.h"
#include "books/PartnerBalances.h"
#include "books/StockLedger.h"
#include "store/SqlText.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace msbd {
namespace {

// The names are joined into the SQL text, since identifiers can't be bound as parameters; they
// must stay fixed names like those in the table below.
struct MoneyColumn {
    const char* table;
    const char* column;
};

// Every amount the writers store (quantities, prices and rates keep their decimals; the
// current balances are derived below).
constexpr MoneyColumn kMoneyColumns[] = {
    {"sales", "bill_amt"},     {"sales", "disc_amt"},    {"sales", "pay_amt"},    {"sales", "owe_amt"},
    {"purs", "bill_amt"},      {"purs", "disc_amt"},     {"purs", "pay_amt"},     {"purs", "owe_amt"},
    {"saleitems", "amt"},      {"puritems", "amt"},      {"sorders", "bill_amt"}, {"sorders", "pay_amt"},
    {"sorderitems", "amt"},    {"funds", "in_amt"},      {"funds", "out_amt"},    {"companies", "init_amt"},
    {"accts", "init_amt"},
};

bool RoundColumn(Database& db, const MoneyColumn& c)
{
    const std::string table = c.table, column = c.column;
    // Changes are collected first and written after the query is closed, because SQLite doesn't
    // define whether a running SELECT sees rows updated under it.
    std::vector<std::pair<std::int64_t, double>> changed;
    {
        // The typeof test passes over NULL and text values, which would otherwise read as numbers
        // and be overwritten.
        Statement st = db.Prepare("SELECT rowid, " + column + " FROM " + table + " WHERE typeof(" + column +
                                  ") IN ('real', 'integer')");
        if (!st.Valid())
            return false;
        while (st.Step()) {
            const double stored = st.Real(1);
            const double rounded = RoundMoney(stored);
            // The exact comparison is intended: 12.345 becomes 12.35 and 0.30000000000000004
            // becomes 0.3, while a value already at its cent form is not written again.
            if (rounded != stored)
                changed.emplace_back(st.Int(0), rounded);
        }
    }
    for (const auto& [rowid, value] : changed)
        if (!db.Run("UPDATE " + table + " SET " + column + " = ? WHERE rowid = ?", value, rowid))
            return false;
    return !db.Failed();
}

// Sets a balance to its derived cent value; logs a move of more than a cent.
bool SetBalance(Database& db, const char* table, const char* what, std::int64_t id, const std::string& name,
                double stored, std::int64_t cents)
{
    const double value = FromCents(cents);
    // Compares the doubles, not the cents, so a stored 100.004 is still rewritten as 100.00,
    // without a log line.
    if (value == stored)
        return true;
    // Counted in whole cents: a move from 10.00 to 10.01 passes silently, one to 10.02 is logged.
    if (std::abs(ToCents(stored) - cents) > 1)
        std::fprintf(stderr, "msbd: store upgrade: the balance of %s %s (id %lld) was %.2f, its rows make it %.2f\n",
                     what, name.c_str(), static_cast<long long>(id), stored, value);
    return db.Run(std::string("UPDATE ") + table + " SET cur_amt = ? WHERE id = ?", value, id);
}

bool RederivePartners(Database& db)
{
    // Net movement in cents by partner id. Each amount is rounded to a whole cent before the sum,
    // so no fractions build up over many rows.
    std::map<std::int64_t, std::int64_t> moved;
    {
        Statement st =
            db.Prepare("SELECT m.company_id, sum(round(m.incr_amt * 100) - round(m.settled_amt * 100)) FROM " +
                       PartnerMovesSql("1") + " AS m GROUP BY m.company_id");
        if (!st.Valid())
            return false;
        while (st.Step())
            moved[st.Int(0)] = static_cast<std::int64_t>(st.Real(1));
    }
    struct Partner {
        std::int64_t id;
        std::string name;
        double init, cur;
    };
    std::vector<Partner> partners;
    {
        // There is no filter on deleted partners, so their balances are rederived as well.
        Statement st = db.Prepare("SELECT id, name, ifnull(init_amt, 0), ifnull(cur_amt, 0) FROM companies");
        if (!st.Valid())
            return false;
        while (st.Step())
            partners.push_back({st.Int(0), st.Text(1), st.Real(2), st.Real(3)});
    }
    // For a partner without movements moved[p.id] yields 0, and the balance becomes the opening
    // amount.
    for (const Partner& p : partners)
        if (!SetBalance(db, "companies", "partner", p.id, p.name, p.cur, ToCents(p.init) + moved[p.id]))
            return false;
    return true;
}

// Opening 100.00 with 50.00 in and 20.00 out gives 10000 + 3000 cents, stored as 130.00. Deleted
// money rows are left out, and an account without rows keeps its opening amount.
bool RederiveAccounts(Database& db)
{
    struct Account {
        std::int64_t id;
        std::string name;
        double init, cur;
        std::int64_t moved;
    };
    std::vector<Account> accounts;
    {
        Statement st = db.Prepare(
            "SELECT a.id, a.name, ifnull(a.init_amt, 0), ifnull(a.cur_amt, 0),"
            " ifnull((SELECT sum(round(f.in_amt * 100) - round(f.out_amt * 100)) FROM funds f"
            " WHERE f.acct_id = a.id AND f.is_del = 0), 0) FROM accts a");
        if (!st.Valid())
            return false;
        while (st.Step())
            accounts.push_back(
                {st.Int(0), st.Text(1), st.Real(2), st.Real(3), static_cast<std::int64_t>(st.Real(4))});
    }
    for (const Account& a : accounts)
        if (!SetBalance(db, "accts", "account", a.id, a.name, a.cur, ToCents(a.init) + a.moved))
            return false;
    return true;
}

bool Recost(Database& db)
{
    // The ids are read in full before any product is recalculated, so no query on stocks is open
    // during that work. Products without ledger rows don't appear.
    std::vector<std::int64_t> products;
    {
        Statement st = db.Prepare("SELECT DISTINCT product_id FROM stocks ORDER BY product_id");
        if (!st.Valid())
            return false;
        while (st.Step())
            products.push_back(st.Int(0));
    }
    for (const std::int64_t id : products) {
        RecalculateProduct(db, id);
        // The result of a recalculation is read from the database's error state, so it is checked
        // after each product.
        if (db.Failed())
            return false;
    }
    return true;
}

}  // namespace

// Steps done before a failure are not undone here; the caller has to roll back its transaction
// when this returns false.
bool RepairBooks(Database& db, std::string* error)
{
    bool ok = true;
    // Once ok is false, the short circuit skips the remaining columns and the steps after them, so
    // the first error is the one reported.
    for (const MoneyColumn& c : kMoneyColumns)
        ok = ok && RoundColumn(db, c);
    ok = ok && RederivePartners(db) && RederiveAccounts(db) && Recost(db) && !db.Failed();
    // error may be null; when the database holds no message, a general one is given.
    if (!ok && error)
        *error = db.Error().empty() ? std::string("账目整理失败") : db.Error();
    return ok;
}

}  // namespace msbd

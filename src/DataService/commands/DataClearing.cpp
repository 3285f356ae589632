#include "commands/DataClearing.h"

#include "books/Books.h"
#include "books/StockLedger.h"
#include "store/Schema.h"
#include "store/SqlText.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace msbd {
namespace {

// Bills, orders, money and the stock ledger: what both clearing and carrying forward remove.
constexpr const char* kLedgerTables[] = {"sales",  "saleitems", "purs",  "puritems", "sorders",
                                         "sorderitems", "funds", "stocks", "expresses"};

// Master data and what hangs on it, emptied by a clear. The online-shop tables that
// name local products or bills go too; the city and carrier lists and the shop's
// addresses there are reference data and stay.
constexpr const char* kMasterTables[] = {"products",      "pictures",       "comprcs",        "members",
                                         "scores",        "linkmans",       "punits",         "billcodes",
                                         "net_tbprod",    "net_tbprodtlx",  "net_tbbillmain", "net_tbbillitem",
                                         "net_tbrefund"};

// Written as the conversion writes openings, so every bill comes after it.
constexpr const char* kOpeningDate = "1970-01-01";

void Empty(Database& db, const char* table)
{
    db.Exec(std::string("DELETE FROM ") + table);
}

// The built-in rows stay: the program finds them by id or name, and the conversion
// renumbers the built-in items by name and maps the groups "客户"/"供应商" to 1 and 2.
void KeepOnlyBuiltIns(Database& db, const std::string& now)
{
    db.Exec("DELETE FROM ptypes WHERE id NOT IN (1, 2)");
    db.Run("UPDATE ptypes SET pid = 1, revise_at = ? WHERE id = 2 AND pid <> 1", now);
    db.Exec("DELETE FROM projects WHERE ifnull(is_sys, 0) <> 1");
    db.Exec("DELETE FROM grps WHERE id NOT IN (1, 2)");
    db.Exec("DELETE FROM levels WHERE id <> 1");
    db.Exec("DELETE FROM companies WHERE ifnull(is_sys, 0) <> 1");
    db.Run("UPDATE companies SET init_amt = 0, cur_amt = 0, revise_at = ?", now);
    db.Exec("DELETE FROM accts WHERE ifnull(is_sys, 0) <> 1");
    db.Run("UPDATE accts SET init_amt = 0, cur_amt = 0, revise_at = ?", now);
}

// Brings back built-in rows the store lacks (a converted or restored store may miss
// some), but never the owner: the seed's owner has no password, and a store whose
// operators came from elsewhere must not gain a passwordless administrator.
void Reseed(Database& db)
{
    const bool hadOwner = db.QueryInt("SELECT 1 FROM users WHERE id = 1").has_value();
    if (!SeedStore(db))
        return;
    if (!hadOwner)
        db.Exec("DELETE FROM users WHERE id = 1");
}

struct Opening {
    std::int64_t productId = 0;
    double qty = 0.0;
    double prc = 0.0;
    double amt = 0.0;
};

// Stock, cost and value at the end of the product's ledger; without ledger rows the
// stored stock at the opening cost (or the purchase price).
Opening OpeningOf(Database& db, std::int64_t productId, double curStock, double initPrc, double purPrc)
{
    Opening o{productId, curStock, initPrc != 0.0 ? initPrc : purPrc, 0.0};
    o.amt = o.qty * o.prc;
    if (!db.QueryInt("SELECT 1 FROM stocks WHERE product_id = ? LIMIT 1", productId))
        return o;
    RecalculateProduct(db, productId);
    // The ledger's own order: date, then kind (opening, in, out), then row id.
    Statement st = db.Prepare("SELECT last_qty, last_prc, last_amt FROM stocks WHERE product_id = ?"
                              " ORDER BY opt_on DESC, create_at DESC, id DESC LIMIT 1");
    st.BindAll(productId);
    if (st.Step())
        o = {productId, st.Real(0), st.Real(1), st.Real(2)};
    return o;
}

void WriteOpening(Database& db, const Opening& o, const std::string& now)
{
    db.Run("UPDATE products SET init_stock = ?, init_prc = ?, init_amt = ?, cur_stock = ?, revise_at = ? WHERE id = ?",
           o.qty, o.prc, o.amt, o.qty, now, o.productId);
    if (std::fabs(o.qty) < kQtyEpsilon)
        return;
    db.Run("INSERT INTO stocks(seq, opt_on, tye, product_id, in_qty, in_prc, in_amt, cost_prc, cost_amt,"
           " last_qty, last_prc, last_amt, is_calc, create_at, revise_at, sync_g)"
           " VALUES(1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
           kOpeningDate, kStockOpening, o.productId, o.qty, o.prc, o.amt, o.prc, o.amt, o.qty, o.prc, o.amt, now, now,
           NewGuid());
}

// A picture held on the cloud disk stays as a removed row, so the clean-up pass still
// deletes its file there.
void RemovePictures(Database& db, const std::string& now)
{
    db.Exec("DELETE FROM pics WHERE ifnull(file_id, '') = ''");
    db.Run("UPDATE pics SET is_del = 1, revise_at = ? WHERE ifnull(is_del, 0) = 0", now);
}

}  // namespace

void ClearStore(Database& db, bool everything)
{
    const std::string now = NowStamp();
    for (const char* table : kLedgerTables)
        Empty(db, table);
    for (const char* table : kMasterTables)
        Empty(db, table);
    if (everything)
        Empty(db, "x_ActiveNotes");
    RemovePictures(db, now);
    KeepOnlyBuiltIns(db, now);
    Reseed(db);
}

void CarryForward(Database& db)
{
    const std::string now = NowStamp();
    std::vector<Opening> openings;
    {
        std::vector<std::int64_t> ids;
        std::vector<double> stock, initPrc, purPrc;
        Statement st = db.Prepare("SELECT id, ifnull(cur_stock, 0), ifnull(init_prc, 0), ifnull(pur_prc, 0)"
                                  " FROM products ORDER BY id");
        while (st.Step()) {
            ids.push_back(st.Int(0));
            stock.push_back(st.Real(1));
            initPrc.push_back(st.Real(2));
            purPrc.push_back(st.Real(3));
        }
        for (std::size_t i = 0; i < ids.size() && !db.Failed(); ++i)
            openings.push_back(OpeningOf(db, ids[i], stock[i], initPrc[i], purPrc[i]));
    }
    if (db.Failed())
        return;
    for (const char* table : kLedgerTables)
        Empty(db, table);
    for (const Opening& o : openings)
        WriteOpening(db, o, now);
    // Balances include every bill and money row removed above.
    db.Run("UPDATE companies SET init_amt = ifnull(cur_amt, 0), revise_at = ?", now);
    db.Run("UPDATE accts SET init_amt = ifnull(cur_amt, 0), revise_at = ?", now);
    // Points stay earned; their rows no longer name a bill, so a recount keeps them.
    db.Exec("UPDATE scores SET sale_id = 0 WHERE ifnull(sale_id, 0) <> 0");
}

}  // namespace msbd

// Saving sales bills of 10 lines, one transaction per bill, three ways on the same kind
// of store (a demo store with its first bills) and with the same bill (dated today, so
// it follows every ledger row, as a bill of the day does):
// - OverHttp: sale.i through the service;
// - Writer: the service's bill writer called in-process (what the HTTP exchange costs);
// - Direct: the floor, a hand-written transaction with statements prepared once that
//   writes the same rows (number, header, lines, ledger, stock, money, account balance).
#include "BenchService.h"
#include "commands/BillWriter.h"
#include "commands/DemoBills.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "store/StorePool.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <json/writer.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using msbd::bench::Service;

// Used both as the LIMIT when products are read and as the number of lines written, so a bill
// totals 10 × 10.00 = 100.00.
constexpr int kLines = 10;
constexpr double kPrice = 10.0;

// Ids read from the store before the clock runs. The bills refer to them, so they have to exist in
// the same store the bills are saved to.
struct Parties {
    std::vector<std::int64_t> products;
    std::int64_t customer = 0;
    std::int64_t acct = 1;
};

// Takes up to kLines live products, lowest ids first. Customers with the lowest is_sys come first,
// then the lowest id; customer is 0 when there is none. acct keeps its default of 1 and is not
// looked up.
Parties ReadParties(msbd::Database& db)
{
    Parties p;
    msbd::Statement st = db.Prepare("SELECT id FROM products WHERE is_del = 0 ORDER BY id LIMIT ?");
    st.BindAll(kLines);
    while (st.Step())
        p.products.push_back(st.Int(0));
    p.customer = db.QueryInt("SELECT id FROM companies WHERE tye = 1 AND is_del = 0 ORDER BY is_sys, id LIMIT 1")
                     .value_or(0);
    return p;
}

std::int64_t LineProduct(const Parties& p, int line)
{
    return p.products[static_cast<std::size_t>(line) % p.products.size()];
}

// A paid sale of one unit of each product at 10.00 (products repeat when the store has fewer).
Json::Value BillRequest(const Parties& p)
{
    Json::Value bill;
    bill["code"] = "";
    bill["opt_on"] = msbd::Today();
    bill["tye"] = 1;
    bill["bill_amt"] = kPrice * kLines;
    bill["disc_amt"] = kPrice * kLines;
    bill["disc"] = 1.0;
    bill["pay_amt"] = kPrice * kLines;
    bill["remark"] = "";
    bill["company_id"] = Json::Int64(p.customer);
    bill["acct_id"] = Json::Int64(p.acct);
    bill["user_id"] = 1;
    bill["sorder_id"] = 0;
    Json::Value items(Json::arrayValue);
    // With no products the items stay an empty array, and LineProduct is not reached.
    for (int i = 0; i < kLines && !p.products.empty(); ++i) {
        Json::Value line;
        line["product_id"] = Json::Int64(LineProduct(p, i));
        line["utye"] = 1;
        line["ratio"] = 1.0;
        line["oprc"] = kPrice;
        line["disc"] = 1.0;
        line["prc"] = kPrice;
        line["qty"] = 1.0;
        line["amt"] = kPrice;
        line["remark"] = "";
        items.append(line);
    }
    Json::Value req;
    req["bill"] = bill;
    req["items"] = items;
    return req;
}

// A demo store of its own in a temporary folder, prepared as the service prepares one.
class BenchStore {
public:
    // The process id in the folder name keeps simultaneous runs apart, and a leftover folder of
    // the same name is cleared first. The db connection opens only if the preparation succeeded;
    // otherwise Ready() is false and Error() is there for the skip message.
    explicit BenchStore(const char* name)
        : m_dir(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        msbd::StorePool pool(File());
        m_ready = pool.Prepare(true, 1000, &m_error, msbd::BookDemoBills) && db.Open(File(), &m_error);
    }
    ~BenchStore()
    {
        // Closed before the folder goes, so that no open connection still holds the files being
        // removed.
        db.Close();
        std::filesystem::remove_all(m_dir);
    }
    bool Ready() const { return m_ready; }
    const std::string& Error() const { return m_error; }
    std::string File() const { return (m_dir / "data.db").string(); }

    msbd::Database db;

private:
    std::filesystem::path m_dir;
    std::string m_error;
    bool m_ready = false;
};

// Runs one bill's work in a transaction; false (with the error skipped into state) on failure.
template <class Fn>
bool InTransaction(benchmark::State& state, msbd::Database& db, Fn&& save)
{
    db.Exec("BEGIN IMMEDIATE");
    // COMMIT is tried only when save returned true and the connection reports no error. A COMMIT
    // that fails itself falls through to the rollback as well.
    if (save() && !db.Failed() && db.Exec("COMMIT"))
        return true;
    // Copied before ClearError and ROLLBACK, so the skip message still tells what stopped the
    // save.
    const std::string error = db.Error();
    db.ClearError();
    db.Exec("ROLLBACK");
    state.SkipWithError(("saving failed: " + error).c_str());
    return false;
}

void BM_SaveSalesBillsOverHttp(benchmark::State& state)
{
    // This connection only supplies the ids for the request; the bills themselves are written by
    // the service.
    msbd::Database store;
    if (!store.Open(Service().StoreFile())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    Json::Value req = BillRequest(ReadParties(store));
    req["cmd"] = "sale.i";
    req["ver"] = 1;
    req["sid"] = Service().Sid();
    // Serialised once outside the loop, so each iteration posts the same bytes and building the
    // JSON is not timed.
    const std::string body = Json::writeString(Json::StreamWriterBuilder(), req);

    httplib::Client client("127.0.0.1", Service().Port());
    // Keep-alive reuses one connection, and no-delay keeps small packets from waiting to be
    // merged. Without them the figure would include connection set-up or waits in the socket.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        auto res = client.Post("/tlxd", body, "application/x-www-form-urlencoded; charset=UTF-8");
        // A 200 status alone does not count as a saved bill; the reply must also hold "rst":1. The
        // match is on plain text, so it relies on the reply having no space after the colon.
        if (!res || res->status != 200 || res->body.find("\"rst\":1") == std::string::npos) {
            state.SkipWithError("sale.i failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall-clock time, because most of the wait is for the service's reply, which this thread's CPU
// time would leave out.
BENCHMARK(BM_SaveSalesBillsOverHttp)->UseRealTime();

void BM_SaveSalesBillsWriter(benchmark::State& state)
{
    // Made anew each time the library calls this function, which it may do several times while
    // settling the iteration count. The preparation stands before the loop and is not timed.
    BenchStore store("msbd-bill-writer");
    if (!store.Ready()) {
        state.SkipWithError(("cannot prepare the store: " + store.Error()).c_str());
        return;
    }
    msbd::Database& db = store.db;
    const Json::Value req = BillRequest(ReadParties(db));
    const msbd::BillFamily& sales = msbd::SalesFamily();
    for (auto _ : state) {
        // Turning the JSON values into a BillInput is repeated for each bill and timed with the
        // save, but parsing JSON text is not part of it.
        const bool saved = InTransaction(state, db, [&] {
            msbd::BillInput input;
            std::int64_t id = 0;
            return msbd::ReadBillInput(req["bill"], req["items"], &input).ok() &&
                   msbd::SaveBill(db, sales, 0, input, &id).ok();
        });
        if (!saved)
            break;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveSalesBillsWriter)->UseRealTime();

// The floor's statements, prepared once.
struct FloorStatements {
    // The fixed values of the bill (types, flags, zero debt) stand in the SQL as literals; only
    // what differs by bill, line or day is bound. The parameter order of each statement must match
    // its BindAll in SaveFloorBill.
    explicit FloorStatements(msbd::Database& db)
        : counter(db.Prepare("SELECT seq FROM billcodes WHERE bt = 'XSD' AND yyyymm = ?")),
          advance(db.Prepare("UPDATE billcodes SET seq = ? WHERE bt = 'XSD' AND yyyymm = ?")),
          startCounter(db.Prepare("INSERT INTO billcodes(bt, pre, yyyymm, seq) VALUES('XSD', 'XSD', ?, ?)")),
          header(db.Prepare("INSERT INTO sales(opt_on, code, tye, bill_amt, disc_amt, disc, pay_amt, owe_amt,"
                            " remark, company_id, acct_id, user_id, sorder_id, trade_type, trade_src, is_del,"
                            " create_at, revise_at, sync_g)"
                            " VALUES(?, ?, 1, ?, ?, 1, ?, 0, '', ?, ?, 1, 0, 0, 0, 0, ?, ?, ?)")),
          line(db.Prepare("INSERT INTO saleitems(sale_id, product_id, utye, ratio, oprc, disc, prc, qty, amt, mprc,"
                          " mqty, remark, is_del, sync_g) VALUES(?, ?, 1, 1, ?, 1, ?, ?, ?, ?, ?, '', 0, ?)")),
          last(db.Prepare("SELECT seq, last_qty, last_prc, last_amt FROM stocks WHERE product_id = ?"
                          " ORDER BY opt_on DESC, tye DESC, id DESC LIMIT 1")),
          ledger(db.Prepare("INSERT INTO stocks(seq, opt_on, tye, code, product_id, company_id, out_qty, out_prc,"
                            " out_amt, cost_prc, cost_amt, last_qty, last_prc, last_amt, is_calc, bill_id, item_id,"
                            " create_at, revise_at, sync_g)"
                            " VALUES(?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)")),
          stock(db.Prepare("UPDATE products SET cur_stock = ?, revise_at = ? WHERE id = ?")),
          money(db.Prepare("INSERT INTO funds(md, opt_on, code, company_id, acct_id, project_id, tye, in_amt,"
                           " out_amt, remark, trade_type, trade_src, is_del, create_at, revise_at, sync_g)"
                           " VALUES(?, ?, ?, ?, ?, 1, 1, ?, 0, '', 0, 0, 0, ?, ?, ?)")),
          account(db.Prepare("UPDATE accts SET cur_amt = cur_amt + ?, revise_at = ? WHERE id = ?"))
    {
    }
    bool Valid() const
    {
        // Checked once before timing, so that a table or column the SQL no longer fits shows up as
        // a skipped benchmark and not as a failed save.
        for (const msbd::Statement* st : {&counter, &advance, &startCounter, &header, &line, &last, &ledger, &stock,
                                          &money, &account})
            if (!st->Valid())
                return false;
        return true;
    }

    // Members are initialised in this order, which the constructor's list follows.
    msbd::Statement counter, advance, startCounter, header, line, last, ledger, stock, money, account;
};

// The rows of one paid sale of one unit per line, costed at each product's running price.
bool SaveFloorBill(msbd::Database& db, FloorStatements& s, const Parties& p, const std::string& day)
{
    // Year and month without the dash: "2025-03-05" gives "202503", the key of the month's
    // counter.
    const std::string ym = day.substr(0, 4) + day.substr(5, 2);
    s.counter.Reset();
    const bool counted = s.counter.BindAll(ym).Step();
    const std::int64_t seq = counted ? s.counter.Int(0) + 1 : 1;
    // The number is already copied into seq; resetting here ends the read before the same table is
    // written.
    s.counter.Reset();
    msbd::Statement& next = counted ? s.advance : s.startCounter;
    next.Reset();
    // The two statements take their parameters in opposite order. A stored 7 is advanced to 8; a
    // month without a row starts at 1.
    if (!(counted ? next.BindAll(seq, ym) : next.BindAll(ym, seq)).Run())
        return false;
    const std::string code = "XSD" + ym + std::to_string(seq);

    const std::string now = msbd::NowStamp();
    const double total = kPrice * kLines;
    s.header.Reset();
    if (!s.header.BindAll(day, code, total, total, total, p.customer, p.acct, now, now, msbd::NewGuid()).Run())
        return false;
    // Read before the lines go in, because each later insert replaces the last id.
    const std::int64_t billId = db.LastInsertId();

    for (int i = 0; i < kLines; ++i) {
        const std::int64_t product = LineProduct(p, i);
        s.line.Reset();
        if (!s.line.BindAll(billId, product, kPrice, kPrice, 1.0, kPrice, kPrice, 1.0, msbd::NewGuid()).Run())
            return false;
        const std::int64_t itemId = db.LastInsertId();

        // Looked up again for each line: when products repeat, a later line must start from the
        // ledger row an earlier line of this bill has just written.
        s.last.Reset();
        std::int64_t rowSeq = 1;
        double qty = 0.0, prc = 0.0, amt = 0.0;
        if (s.last.BindAll(product).Step()) {
            // The sequence moves on by 2 from the product's latest row, or starts at 1 with zero
            // stock and cost when it has none.
            rowSeq = s.last.Int(0) + 2;
            qty = s.last.Real(1);
            prc = s.last.Real(2);
            amt = s.last.Real(3);
        }
        s.last.Reset();
        qty -= 1.0;
        amt -= prc;
        // One unit leaves at the running price: 10 units worth 30.00 at 3.00 become 9 worth 27.00,
        // still 3.00 each. When the stock reaches zero or below, the old price is kept, as the
        // division would fail or mean nothing.
        const double lastPrc = qty >= 1e-6 ? amt / qty : prc;
        s.ledger.Reset();
        if (!s.ledger.BindAll(rowSeq, day, code, product, p.customer, 1.0, kPrice, kPrice, prc, prc, qty, lastPrc,
                              amt, billId, itemId, now, now, msbd::NewGuid())
                 .Run())
            return false;
        s.stock.Reset();
        // Set to the ledger's running quantity instead of being counted down, so the product and
        // its last ledger row agree.
        if (!s.stock.BindAll(qty, now, product).Run())
            return false;
    }

    s.money.Reset();
    if (!s.money.BindAll("sale:" + std::to_string(billId), day, code, p.customer, p.acct, total, now, now,
                         msbd::NewGuid())
             .Run())
        return false;
    s.account.Reset();
    // Adds the same total the funds row records as received, so the balance and the money rows
    // move together.
    return s.account.BindAll(total, now, p.acct).Run();
}

void BM_SaveSalesBillsDirect(benchmark::State& state)
{
    BenchStore store("msbd-bill-floor");
    if (!store.Ready()) {
        state.SkipWithError(("cannot prepare the store: " + store.Error()).c_str());
        return;
    }
    msbd::Database& db = store.db;
    const Parties parties = ReadParties(db);
    // Declared after store, so the statements are destroyed before the store closes their
    // connection.
    FloorStatements statements(db);
    // The empty list is refused here because SaveFloorBill calls LineProduct without a check of
    // its own.
    if (!statements.Valid() || parties.products.empty()) {
        state.SkipWithError(("cannot prepare the statements: " + db.Error()).c_str());
        return;
    }
    // Read once, so all bills of the run share one date and month counter even if midnight passes.
    const std::string day = msbd::Today();
    for (auto _ : state) {
        if (!InTransaction(state, db, [&] { return SaveFloorBill(db, statements, parties, day); }))
            break;
    }
    // One bill per iteration, so the items rate reads as bills per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveSalesBillsDirect)->UseRealTime();

}  // namespace

// Saving sales bills of 10 lines through the service against the same saving done
// directly on SQLite by the same bill writer, one transaction per bill: the two
// items_per_second lines give the ratio the HTTP exchange and dispatch cost.
#include "BenchService.h"
#include "commands/BillWriter.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <json/writer.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using msbd::bench::Service;

constexpr int kLines = 10;

struct Parties {
    std::vector<std::int64_t> products;
    std::int64_t customer = 0;
};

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

// A paid sale of one unit of each product at 10.00 (products repeat when the store has fewer).
Json::Value BillRequest(const Parties& p)
{
    Json::Value bill;
    bill["code"] = "";
    bill["opt_on"] = "2024-05-10";
    bill["tye"] = 1;
    bill["bill_amt"] = 10.0 * kLines;
    bill["disc_amt"] = 10.0 * kLines;
    bill["disc"] = 1.0;
    bill["pay_amt"] = 10.0 * kLines;
    bill["remark"] = "";
    bill["company_id"] = Json::Int64(p.customer);
    bill["acct_id"] = 1;
    bill["user_id"] = 1;
    bill["sorder_id"] = 0;
    Json::Value items(Json::arrayValue);
    for (int i = 0; i < kLines && !p.products.empty(); ++i) {
        Json::Value line;
        line["product_id"] = Json::Int64(p.products[i % p.products.size()]);
        line["utye"] = 1;
        line["ratio"] = 1.0;
        line["oprc"] = 10.0;
        line["disc"] = 1.0;
        line["prc"] = 10.0;
        line["qty"] = 1.0;
        line["amt"] = 10.0;
        line["remark"] = "";
        items.append(line);
    }
    Json::Value req;
    req["bill"] = bill;
    req["items"] = items;
    return req;
}

void BM_SaveSalesBillsOverHttp(benchmark::State& state)
{
    msbd::Database store;
    if (!store.Open(Service().StoreFile())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    Json::Value req = BillRequest(ReadParties(store));
    req["cmd"] = "sale.i";
    req["ver"] = 1;
    req["sid"] = Service().Sid();
    const std::string body = Json::writeString(Json::StreamWriterBuilder(), req);

    httplib::Client client("127.0.0.1", Service().Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        auto res = client.Post("/tlxd", body, "application/x-www-form-urlencoded; charset=UTF-8");
        if (!res || res->status != 200 || res->body.find("\"rst\":1") == std::string::npos) {
            state.SkipWithError("sale.i failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveSalesBillsOverHttp)->UseRealTime();

// A fresh store in a temporary folder, migrated and seeded like the demo service's.
void BM_SaveSalesBillsDirect(benchmark::State& state)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("msbd-bill-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        msbd::Database db;
        std::string error;
        if (!db.Open((dir / "data.db").string(), &error) || !msbd::MigrateStore(db, &error) ||
            !db.Exec("BEGIN IMMEDIATE") || !msbd::SeedDemoData(db) || !db.Exec("COMMIT")) {
            state.SkipWithError(("cannot prepare the store: " + error + db.Error()).c_str());
            std::filesystem::remove_all(dir);
            return;
        }
        const Json::Value req = BillRequest(ReadParties(db));
        const msbd::BillFamily& sales = msbd::SalesFamily();
        for (auto _ : state) {
            db.Exec("BEGIN IMMEDIATE");
            msbd::BillInput input;
            std::int64_t id = 0;
            const bool saved = msbd::ReadBillInput(req["bill"], req["items"], &input).ok() &&
                               msbd::SaveBill(db, sales, 0, input, &id).ok() && !db.Failed();
            if (!saved || !db.Exec("COMMIT")) {
                db.Exec("ROLLBACK");
                state.SkipWithError(("saving failed: " + db.Error()).c_str());
                break;
            }
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveSalesBillsDirect)->UseRealTime();

}  // namespace

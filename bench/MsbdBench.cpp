// Requests per second and latency of the data service against the same work done
// directly on SQLite: what the HTTP exchange costs a screen.
//   build/bench/msbd_bench [--benchmark_filter=...]
#include "BenchService.h"
#include "store/Database.h"
#include "store/ResultSet.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <json/writer.h>

#include <memory>

namespace msbd::bench {

using msbd::test::MsbdHarness;

// Started on first use, stopped by main() before static destruction begins.
std::unique_ptr<MsbdHarness> g_service;

MsbdHarness& Service()
{
    if (!g_service) {
        MsbdHarness::Options options;
        options.demo = true;
        g_service = std::make_unique<MsbdHarness>(options);
        g_service->Login();
    }
    return *g_service;
}

}  // namespace msbd::bench

namespace {

using msbd::bench::Service;
using msbd::test::MsbdHarness;

const char kProductFlds[] = "id,name,code,unit,pur_prc,sale_prc,cur_stock,ptype_name";

std::string ProductQueryBody()
{
    Json::Value req;
    req["cmd"] = "product.q";
    req["ver"] = 1;
    req["sid"] = Service().Sid();
    req["ptype_id"] = 0;
    req["strcmp"] = "";
    req["flds"] = kProductFlds;
    return Json::writeString(Json::StreamWriterBuilder(), req);
}

void Exchange(benchmark::State& state, const std::string& body)
{
    httplib::Client client("127.0.0.1", Service().Port());
    client.set_keep_alive(true);
    // As the program's HTTP client does; headers and body go in separate writes.
    client.set_tcp_nodelay(true);
    for (auto _ : state) {
        auto res = client.Post("/tlxd", body, "application/x-www-form-urlencoded; charset=UTF-8");
        if (!res || res->status != 200) {
            state.SkipWithError("exchange failed");
            break;
        }
        benchmark::DoNotOptimize(res->body.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PingOverHttp(benchmark::State& state)
{
    Exchange(state, R"({"cmd":"sys.ping","ver":1})");
}
BENCHMARK(BM_PingOverHttp)->UseRealTime();

void BM_ProductQueryOverHttp(benchmark::State& state)
{
    Exchange(state, ProductQueryBody());
}
BENCHMARK(BM_ProductQueryOverHttp)->UseRealTime();

void BM_ProductQueryParallelOverHttp(benchmark::State& state)
{
    Exchange(state, ProductQueryBody());
}
BENCHMARK(BM_ProductQueryParallelOverHttp)->Threads(4)->UseRealTime();

// The same rows read straight from the store, written into the same reply shape.
void BM_ProductQueryDirect(benchmark::State& state)
{
    msbd::Database db;
    if (!db.Open(Service().StoreFile())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (auto _ : state) {
        msbd::Statement st = db.Prepare(
            "SELECT p.id, p.name, p.code, p.unit, p.pur_prc, p.sale_prc, p.cur_stock, t.name AS ptype_name "
            "FROM products p LEFT JOIN ptypes t ON t.id = p.ptype_id WHERE p.is_del = 0 ORDER BY p.pinyin, p.id");
        Json::Value reply;
        msbd::WriteResultSet(st, reply);
        benchmark::DoNotOptimize(reply);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProductQueryDirect)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    msbd::bench::g_service.reset();
    return 0;
}

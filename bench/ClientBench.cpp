// The client's road to the service against a bare POST of the same request: what
// the worker thread per request, the process check, the GB18030 round trip and
// the reply parsing cost on top of the exchange.
#include "ClientHarness.h"

#include "client/MVGetJsonData.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

oxa::test::ClientHarness& Client()
{
    static std::unique_ptr<oxa::test::ClientHarness> harness;
    if (!harness) {
        harness = std::make_unique<oxa::test::ClientHarness>();
        CMVGetJsonData data;
        CString ignored;
        data.AccessKeyValue(1, u"bench.key", u"一个值", u"测试", ignored);
    }
    return *harness;
}

void BM_ReadKeyThroughTheClient(benchmark::State& state)
{
    Client();
    CMVGetJsonData data;
    for (auto _ : state) {
        CString value;
        if (!data.AccessKeyValue(0, u"bench.key", u"", u"", value))
            state.SkipWithError("kv.r failed");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ReadKeyThroughTheClient)->Unit(benchmark::kMicrosecond);

void BM_ReadKeyByBarePost(benchmark::State& state)
{
    oxa::test::ClientHarness& harness = Client();
    Json::Value request;
    request["cmd"] = "kv.r";
    request["key"] = "bench.key";
    for (auto _ : state) {
        Json::Value reply = harness.Raw(request);
        if (reply["rst"].asInt() != 1)
            state.SkipWithError("kv.r failed");
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_ReadKeyByBarePost)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

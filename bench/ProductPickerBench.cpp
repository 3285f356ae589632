// The product picker on a catalogue of 10,000 products: the filter of one
// keystroke against a plain substring scan of the same rows, and the load of
// the catalogue from the data service.
#include "ClientHarness.h"

#include "client/MVGetJsonData.h"
#include "framework/SelectDlgRows.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Both the in-memory rows and the store are made from this count. Store() writes whole batches of
// 500, so the count has to stay a multiple of 500 for the two to hold the same number of products.
constexpr int kProducts = 10000;

// Pads the number with zeros to five digits, so 42 with prefix "P" gives "P00042" and texts of one
// kind keep the same length throughout the catalogue.
CString Numbered(const char16_t* prefix, int n)
{
    CString text;
    text.Format(u"%s%05d", prefix, n);
    return text;
}

// Names, codes and pinyin of the shape a shop has; about one row in ten holds "A1".
const std::vector<ProductPickRow>& Rows()
{
    // Built once, on the first call, and then shared by both scans. Each benchmark calls Rows()
    // before its timed loop, so the building is not measured.
    static const std::vector<ProductPickRow> rows = [] {
        const char16_t* categories[] = {u"饮料", u"零食", u"日用", u"烟酒"};
        std::vector<ProductPickRow> made;
        made.reserve(kProducts);
        for (int i = 0; i < kProducts; ++i) {
            ProductPickRow& row = made.emplace_back();
            row.strCategory = categories[i % 4];
            row.strName = Numbered(u"货品规格名称", i);
            // Each tenth row, from i = 0, gets the "A1" prefix: row 20 has code "A100020", row 21
            // has "P00021". Names and pinyin never hold "A1", so 1,000 of the 10,000 rows match.
            row.strCode = Numbered(i % 10 ? u"P" : u"A1", i);
            row.strUnit = u"个";
            row.strPinyin = Numbered(u"hpggmc", i);
            row.strId.Format(u"%d", i + 1);
        }
        return made;
    }();
    return rows;
}

void BM_ProductPickerFilter(benchmark::State& state)
{
    const std::vector<ProductPickRow>& rows = Rows();
    const CString keyword = u"A1";
    std::size_t shown = 0;
    for (auto _ : state) {
        const std::vector<int> kept = FilterProductRows(rows, keyword, u"", true);
        shown = kept.size();
        benchmark::DoNotOptimize(kept.data());
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_ProductPickerFilter)->Unit(benchmark::kMillisecond);

// The floor: one substring search of the keyword in the same three texts.
void BM_ProductScanFloor(benchmark::State& state)
{
    const std::vector<ProductPickRow>& rows = Rows();
    const std::u16string_view keyword = u"A1";
    // Looks at the CString's own characters through a view, so that no copy of the text is added
    // to the floor's time.
    const auto has = [&](const CString& text) {
        return std::u16string_view(text.GetString(), static_cast<std::size_t>(text.GetLength())).find(keyword) !=
               std::u16string_view::npos;
    };
    std::size_t shown = 0;
    for (auto _ : state) {
        // Starts again for each pass, so the counter reports the matches of one scan and not their
        // sum over the iterations.
        shown = 0;
        for (const ProductPickRow& row : rows)
            shown += has(row.strName) || has(row.strCode) || has(row.strPinyin);
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_ProductScanFloor)->Unit(benchmark::kMillisecond);

// Starts the harness and fills its store on the first call; later calls return the same one, which
// lives until the program ends.
oxa::test::ClientHarness& Store()
{
    static std::unique_ptr<oxa::test::ClientHarness> harness;
    if (!harness) {
        harness = std::make_unique<oxa::test::ClientHarness>();
        Json::Value exec;
        exec["cmd"] = "exec_sql";
        exec["sql"] = "insert into ptypes(id,name) values(9001,'饮料'),(9002,'零食'),(9003,'日用'),(9004,'烟酒')";
        harness->Raw(exec);
        for (int start = 0; start < kProducts; start += 500) {
            std::string sql = "insert into products(name,code,pinyin,unit,ptype_id) values";
            for (int i = start; i < start + 500; ++i) {
                const std::string n = std::to_string(i);
                // The comma goes before each tuple but the batch's first. The remainder spreads
                // products over the four categories inserted above: product 6 gets 6 % 4 + 9001 =
                // 9003.
                sql += (i > start ? "," : "") + std::string("('货品规格名称") + n + "','P" + n + "','hpggmc" + n +
                       "','个'," + std::to_string(i % 4 + 9001) + ")";
            }
            exec["sql"] = sql;
            const Json::Value reply = harness->Raw(exec);
            if (reply["rst"].asInt() != 1)
                fprintf(stderr, "insert from %d failed: %s\n", start, reply.toStyledString().c_str());
        }
    }
    return *harness;
}

// What the picker's load does: the statement through the client, the rows read.
void BM_ProductCatalogueLoad(benchmark::State& state)
{
    // Called ahead of the loop so that starting the service and inserting the products stay out of
    // the measured time.
    Store();
    std::size_t loaded = 0;
    for (auto _ : state) {
        Json::Value reply;
        if (!CMVGetJsonData().SelectSql(ProductCatalogueSql(), reply))
            state.SkipWithError("sele_sql failed");
        const std::vector<ProductPickRow> rows = ReadProductCatalogue(reply);
        loaded = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(loaded);
}
BENCHMARK(BM_ProductCatalogueLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

#include <MVBLL/StocksBLL.h>

#include "../../../src/MVBLL/bills/StockCostRules.h"

#include <BothNumberColumns.h>
#include <Golden.h>
#include <LogCapture.h>
#include <OlderLayoutStore.h>
#include <PrintText.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using oxa::test::BothNumberColumns;
using oxa::test::GoldenPath;
using oxa::test::LoadGoldenText;
using oxa::test::LogCapture;
using oxa::test::MatchesGoldenText;
using oxa::test::NumberColumns;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;
using oxa::test::WriteKind;

// A cost case's golden file holds the ledger before the run, then a line "## after"
// and the rows the run leaves.
struct CostCase {
    std::string before;
    std::string after;
};

CostCase ReadCostCase(const std::string& name)
{
    std::ifstream in(GoldenPath("cost/" + name + ".golden"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const size_t cut = all.find("\n## after\n");
    if (cut == std::string::npos)
        return {all, ""};
    return {all.substr(0, cut + 1), all.substr(cut + 1)};
}

struct GoldenRun {
    const char* name;
    int plantedUpdate = 0; // the n-th update of Stocks fails; 0: none
    int result = 1;
    const char* logLine = nullptr;
};

// The third product's second row is the sixth update of the run: the two products
// before it write two rows each (their opening rows are left as they are).
const GoldenRun kGoldenRuns[] = {
    {"worked_example"}, {"blend"},   {"negative_end"}, {"zero_count"},      {"same_day"},
    {"before_opening"}, {"line11"},  {"no_opening"},   {"nothing_to_cost"},
    {"third_product_fails", 6, -1, "ProductID:3 CaculateCost() 异常!"},
};

class LegacyStockCost : public ::testing::TestWithParam<NumberColumns> {
protected:
    LegacyStockCost() : store(Presets::None, GetParam()) {}

    void LoadWorkedExample()
    {
        LoadGoldenText(store.db(), ReadCostCase("worked_example").before, "worked_example");
    }
    int Int(const char16_t* sql) { return store.Scalar(sql); }
    double Real(const char16_t* sql)
    {
        CppSQLite3Query q = store.db().execQuery(sql);
        return q.getFloatField(0);
    }

    OlderLayoutStore store;
    CStocksBLL stocks;
};

// Each case is run twice: a second run over what the first left must change nothing
// (a stretch ending negative is costed again, to the same values).
TEST_P(LegacyStockCost, GoldenLedgerAfterTheRun)
{
    for (const GoldenRun& run : kGoldenRuns) {
        SCOPED_TRACE(run.name);
        OlderLayoutStore file(Presets::None, GetParam());
        const CostCase golden = ReadCostCase(run.name);
        ASSERT_FALSE(golden.after.empty()) << run.name << " has no \"## after\" part";
        LoadGoldenText(file.db(), golden.before, run.name);
        if (run.plantedUpdate > 0)
            file.FailNthWrite(u"Stocks", run.plantedUpdate, WriteKind::Update);

        LogCapture log;
        EXPECT_EQ(stocks.CaculateCost(file.db()), run.result);
        EXPECT_TRUE(MatchesGoldenText(file.db(), golden.after, run.name));
        if (run.logLine)
            EXPECT_NE(log.All().find(run.logLine), std::string::npos) << log.All();
        else
            EXPECT_EQ(log.All(), "");
        EXPECT_EQ(file.Scalar(u"SELECT COUNT(*) FROM Stocks WHERE IsSystem = 2 OR IsVirtual <> 0"), 0);
        if (run.result != 1)
            continue;
        EXPECT_EQ(stocks.IsHaveNewData(file.db()), 0);
        EXPECT_EQ(stocks.CaculateCost(file.db()), 1);
        EXPECT_TRUE(MatchesGoldenText(file.db(), golden.after, std::string(run.name) + " (second run)"));
    }
}

// The run's steps one at a time on the worked example reach the state the run passes
// through: numbered rows, the purchase carried back behind the opening row.
TEST_P(LegacyStockCost, StepsOneAtATimeCarryThePurchaseBack)
{
    LoadWorkedExample();
    CStringArray ids;
    stocks.GetProductIDs(store.db(), ids);
    ASSERT_EQ(ids.GetSize(), 1);
    EXPECT_EQ(ids[0], CString(u"1"));
    EXPECT_FALSE(stocks.IsFinishCal(store.db(), 1));
    double count = -1, price = -1, amount = -1;
    stocks.GetInitStock(store.db(), count, price, amount, 1);
    EXPECT_EQ(count + price + amount, 0.0);
    stocks.GetInitStock(store.db(), count, price, amount, 99);
    EXPECT_EQ(count + price + amount, 0.0);

    EXPECT_EQ(stocks.UpdateFlagAfterFirst(store.db(), 1), 1);
    EXPECT_EQ(store.ScalarText(u"SELECT group_concat(SortID || ':' || IsCale, ' ') FROM "
                               u"(SELECT * FROM Stocks ORDER BY StockID)"),
              CString(u"1:1 3:0 5:0"));
    EXPECT_FALSE(stocks.IsExistVirtualData(store.db(), 1));

    // The pass costs the sale at no stock (previous price 0), then meets the purchase.
    EXPECT_EQ(stocks.UpdateCaleResult(store.db(), 2, 0, 0, 0, 2, 0, 0, -2, 0, 0), 1);
    EXPECT_EQ(stocks.UpdateCaleResult(store.db(), 99, 0, 0, 0, 2, 0, 0, -2, 0, 0), 0);
    stocks.AddVirtualData(store.db(), 5, 10, 50, 5, 1);
    EXPECT_TRUE(stocks.IsExistVirtualData(store.db(), 1));
    EXPECT_EQ(Int(u"SELECT SortID FROM Stocks WHERE IsSystem = 2"), 2);
    EXPECT_DOUBLE_EQ(Real(u"SELECT LastPrice FROM Stocks WHERE IsSystem = 2"), 10);
    EXPECT_EQ(Int(u"SELECT COUNT(*) FROM Stocks WHERE IsSystem = 2 AND BillType = '进货' AND "
                  u"BillDate = '1970-01-01' AND IsCale = 0 AND CAST(InAmount AS REAL) = 50"),
              1);
    EXPECT_EQ(Int(u"SELECT IsVirtual FROM Stocks WHERE StockID = 3"), 1);
    EXPECT_EQ(Int(u"SELECT IsCale FROM Stocks WHERE StockID = 2"), 0);
    EXPECT_DOUBLE_EQ(stocks.GetLastSalePrice(store.db(), 1, 3), 10);
    EXPECT_DOUBLE_EQ(stocks.GetLastSalePrice(store.db(), 1, 1), 0);

    // The product's own run goes on from there; it does not mark the rows seen.
    EXPECT_EQ(stocks.CaculateCost(store.db(), 1, false), 1);
    EXPECT_TRUE(stocks.IsFinishCal(store.db(), 1));
    EXPECT_TRUE(MatchesGoldenText(store.db(),
                                  "[Stocks]\n*StockID\tOutAmount\tLastCount\tLastAmount\tIsSystem\tIsVirtual\tIsCale2\n"
                                  "1\t0\t0\t0\t1\t0\t1\n2\t20\t-2\t-20\t0\t0\t0\n3\t0\t3\t30\t0\t0\t0\n"));
    EXPECT_EQ(stocks.IsHaveNewData(store.db()), 1);
}

TEST_P(LegacyStockCost, ResetCostsAProductAgainFromItsOpeningRow)
{
    LoadWorkedExample();
    ASSERT_EQ(stocks.CaculateCost(store.db()), 1);
    // An opening stock changed behind the run's back is taken in only with the reset.
    store.Exec(u"UPDATE Stocks SET LastCount = 1, LastPrice = 4, LastAmount = 4 WHERE StockID = 1");
    EXPECT_EQ(stocks.CaculateCost(store.db(), 1, false), 1);
    EXPECT_DOUBLE_EQ(Real(u"SELECT LastCount FROM Stocks WHERE StockID = 3"), 3);
    EXPECT_EQ(stocks.CaculateCost(store.db(), 1, true), 1);
    EXPECT_TRUE(MatchesGoldenText(store.db(), "[Stocks]\n*StockID\tOutPrice\tOutAmount\tLastCount\tLastAmount\tIsCale\n"
                                              "1\t0\t0\t1\t4\t1\n2\t9\t18\t-1\t-14\t1\n3\t0\t0\t4\t36\t1\n"));
}

// The single steps that write are units of their own: a failed write leaves the rows.
TEST_P(LegacyStockCost, AFailedStepLeavesTheLedgerAsItWas)
{
    LoadWorkedExample();
    const CString before = store.ScalarText(
        u"SELECT group_concat(IFNULL(SortID, '-') || ':' || IsCale || ':' || IsVirtual, ' ') FROM Stocks");
    LogCapture log;
    store.FailNthWrite(u"Stocks", 2, WriteKind::Update);
    EXPECT_EQ(stocks.UpdateFlagAfterFirst(store.db(), 1), -1);
    EXPECT_NE(log.All().find("UpdateFlagAfterFirst() 异常：planted failure"), std::string::npos) << log.All();

    store.FailNthWrite(u"Stocks", 2, WriteKind::Update);
    EXPECT_EQ(stocks.CaculateCost(store.db(), 1, false), -1);
    EXPECT_NE(log.All().find("ProductID:1 CaculateCost() 异常!"), std::string::npos) << log.All();

    store.FailNthWrite(u"Stocks", 1, WriteKind::Insert);
    EXPECT_THROW(stocks.AddVirtualData(store.db(), 5, 10, 50, 5, 1), CppSQLite3Exception);
    EXPECT_EQ(store.ScalarText(u"SELECT group_concat(IFNULL(SortID, '-') || ':' || IsCale || ':' || IsVirtual, ' ') "
                               u"FROM Stocks"),
              before);
    EXPECT_FALSE(stocks.IsExistVirtualData(store.db(), 1));
}

TEST_P(LegacyStockCost, ChangedRowsAreNewDataUntilAWholeRun)
{
    LoadWorkedExample();
    EXPECT_EQ(stocks.IsHaveNewData(store.db()), 1);
    EXPECT_EQ(stocks.CaculateCost(store.db()), 1);
    EXPECT_EQ(stocks.IsHaveNewData(store.db()), 0);
    CStringArray ids;
    stocks.GetProductIDs(store.db(), ids);
    EXPECT_EQ(ids.GetSize(), 0);

    LogCapture log;
    store.Exec(u"DROP TABLE Stocks");
    EXPECT_EQ(stocks.IsHaveNewData(store.db()), 0);
    EXPECT_NE(log.All().find("IsHaveNewData Err:"), std::string::npos) << log.All();
    // The listing is inside the run's guard: a file without a ledger fails the run, not its caller.
    EXPECT_EQ(stocks.CaculateCost(store.db()), -1);
    EXPECT_NE(log.All().find("ProductID:0 CaculateCost() 异常!"), std::string::npos) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyStockCost, BothNumberColumns(), oxa::test::NumberColumnsName);

// The rule table, line by line: which rule an uncosted row falls under.
TEST(LegacyStockCost, RuleOfEachRow)
{
    using namespace mvbll::cost;
    struct Case {
        double running;
        RowFacts row;
        Rule rule;
    } cases[] = {
        {-5, {RowKind::Purchase, 2, 0, 3}, Rule::KeepStored},   // virtual row
        {-5, {RowKind::Opening, 1, 0, 0}, Rule::KeepStored},    // opening row
        {2, {RowKind::Sale, 0, 0, 0}, Rule::RunningPrice},
        {2, {RowKind::Purchase, 0, 0, 3}, Rule::RunningPrice},
        {2, {RowKind::Purchase, 0, 0, -3}, Rule::StoredCost},   // a return
        {2, {RowKind::Other, 0, 0, 3}, Rule::StoredCost},
        {5e-7, {RowKind::Sale, 0, 0, 0}, Rule::RunningPrice},   // above 0 comes first
        {0, {RowKind::Sale, 0, 0, 0}, Rule::PreviousPrice},
        {-5e-7, {RowKind::Purchase, 0, 0, 3}, Rule::PreviousPrice},
        {-5e-7, {RowKind::Purchase, 0, 0, 0}, Rule::StoredCost},
        {-1e-6, {RowKind::Sale, 0, 0, 0}, Rule::PreviousPrice},
        {-1e-6, {RowKind::Purchase, 0, 0, 3}, Rule::CarryBack},
        {-2, {RowKind::Purchase, 0, 1, 3}, Rule::StoredCost},   // already carried back
        {-2, {RowKind::Purchase, 0, 0, -1}, Rule::StoredCost},
        {-2, {RowKind::Purchase, 0, 0, 0}, Rule::StoredCost},   // count 0: costed, so the run ends
        {-2, {RowKind::Other, 0, 0, 1}, Rule::StoredCost},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleFor(c.running, c.row), c.rule)
            << "running " << c.running << ", kind " << static_cast<int>(c.row.kind) << ", in " << c.row.inCount;
}

TEST(LegacyStockCost, StoredValuesHaveEightDecimals)
{
    using namespace mvbll::cost;
    EXPECT_DOUBLE_EQ(Stored(50.0 / 3), 16.66666667);
    EXPECT_DOUBLE_EQ(Stored(-0.000000004), 0);
    EXPECT_FALSE(std::signbit(Stored(-0.0)));
    EXPECT_DOUBLE_EQ(VirtualPrice(84, 6), 14);
    EXPECT_DOUBLE_EQ(VirtualPrice(84, 5e-8), 0);
    // A count summing to noise is stored as 0 and keeps the previous price.
    const RowValues row = Costed(Rule::PreviousPrice, {0.3, 10, 3}, {.outCount = 0.1 + 0.2}, 7);
    EXPECT_EQ(row.lastCount, 0);
    EXPECT_DOUBLE_EQ(row.lastPrice, 7);
    EXPECT_DOUBLE_EQ(row.outAmount, 2.1);
}

} // namespace

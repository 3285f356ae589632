// Reports and the stock recalculation against the real service, over one sale
// saved around the client.
#include "ClientHarness.h"
#include "ReportsOpsSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace oxa::test {
namespace {

using Run = std::function<BOOL(CMVGetJsonData&, Json::Value&)>;

// Product "测试货品": opening stock 20 at 6, three sold today at 10 to customer 1
// by operator 1, 12 paid into account 1. Product "缺货货品": no stock, lower limit 5.
class ReportOps : public ::testing::Test {
protected:
    // Runs before each test, and the sale needs the id of the product added first. A failed
    // assertion here keeps the test body from running on an incomplete store.
    void SetUp() override
    {
        m_sold = AddProductRaw(m_harness, "测试货品", 10, 6, 20);
        ASSERT_GT(m_sold, 0);
        ASSERT_GT(SaveSaleRaw(m_harness, m_sold, 3, 10, 12, Today()), 0);
        // Built as a request of its own because AddProductRaw has no argument for the lower stock
        // limit.
        Json::Value shortage;
        shortage["cmd"] = "product.i";
        shortage["name"] = "缺货货品";
        shortage["min_stock"] = 5.0;
        m_short = m_harness.Raw(shortage)["id"].asInt();
        ASSERT_GT(m_short, 0);
        // Starts each test with an empty list of boxes, so whatever is found later comes from the
        // test itself.
        ClientHarness::TakeBoxes();
    }

    // The report checks compare cells as text, so a product id has to be turned into text before
    // it can serve as a key.
    CString Id(int id) const
    {
        CString text;
        text.Format(u"%d", id);
        return text;
    }

    // gtest makes a new fixture object for each test, so each one gets its own harness and its own
    // sale.
    ClientHarness m_harness;
    int m_sold = 0;
    int m_short = 0;
};

// Describes one report call and what to look for in its answer. With a key and a value column the
// row found must hold the value; with no key column the first row is taken; with no value column
// the key must be absent, and value isn't used.
struct ReportCase {
    const char* name;
    Run run;
    CString keyColumn;  // empty: the first row
    CString key;
    CString valueColumn;  // empty: no row may carry the key
    double value = 0;
};

TEST_F(ReportOps, ReportsSeeTheSaleThroughTheirFilters)
{
    // Taken once, so that the cases which ask for today share one date.
    const CString day = Today();
    const CString product = Id(m_sold);
    // The expected figures follow from the one sale: 3 pieces at 10 make 30, their cost at 6 makes
    // 18, and 12 were paid. For the stock report a positive product id is sent instead of the
    // search text, id 0 sends the text, and a negative id sends neither, which is why the last of
    // these finds the product despite a text that matches nothing. The lambdas capture by
    // reference and run in the loop below, while day and product are still alive.
    const ReportCase cases[] = {
        {"sales of the day", [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStat(day, day, u"", u"", r); },
         u"product_id", product, u"sum_amt", 30},
        {"sales with both dates empty",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStat(u"", u"", u"", u"", r); }, u"product_id",
         product, u"sum_mqty", 3},
        {"sales of customer 1 given as text",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStat(day, day, u"1", u"", r); }, u"product_id",
         product, u"sum_amt", 30},
        {"sales of another customer",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStat(day, day, u"2", u"", r); }, u"product_id",
         product, u"", 0},
        {"sales of the customer named in the search",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStat(day, day, u"", u"零售客户", r); },
         u"product_id", product, u"sum_amt", 30},
        {"sales searched by a text no customer holds",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStat(day, day, u"", u"无此客户", r); },
         u"product_id", product, u"", 0},
        {"sales of an earlier period",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStat(u"2000-01-01", u"2000-12-31", u"", u"", r); },
         u"product_id", product, u"", 0},
        {"sales detail of the product",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStatDetail(m_sold, day, day, u"", u"", r); },
         u"product_name", u"测试货品", u"qty", 3},
        {"sales detail of every product, each line with its product",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStatDetailAll(day, day, u"", u"", r); },
         u"product_id", product, u"qty", 3},
        {"sales detail of every product of another customer",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSaleStatDetailAll(day, day, u"2", u"", r); },
         u"product_id", product, u"", 0},
        {"purchase detail of every product (none were made)",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportPurchaseStatDetailAll(day, day, u"", u"", r); },
         u"product_id", product, u"", 0},
        {"purchases (none were made)",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportPurchaseStat(day, day, u"", u"", r); },
         u"product_id", product, u"", 0},
        {"receivables of customer 1",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportReceivableStat(1, day, day, u"", r); },
         u"company_id", u"1", u"incr_amt", 30},
        {"receivables of every partner (id -1)",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportReceivableStat(-1, day, day, u"", r); },
         u"company_name", u"零售客户", u"incr_amt", 30},
        {"receivable detail of customer 1",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportReceivableStatDetail(1, day, day, r); }, u"", u"",
         u"incr_amt", 30},
        {"sales by operator 1",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportSalesmanStat(1, day, day, r); }, u"user_name",
         u"老板", u"sum_bill_amt", 30},
        {"income of every item (id -1)",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportInOutStat(1, -1, day, day, r); }, u"project_id",
         u"1", u"sum_in_amt", 12},
        {"profit of customer 1",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportCustomerProfit(1, day, day, r); }, u"company_id",
         u"1", u"sum_cost_amt", 18},
        {"profit of every customer (id 0)",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportCustomerProfit(0, day, day, r); }, u"company_id",
         u"1", u"sum_out_amt", 30},
        {"profit of the product",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportProductProfit(0, m_sold, day, day, r); },
         u"product_id", product, u"sum_cost_amt", 18},
        {"profit detail of the product",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportProductProfitDetail(m_sold, day, day, r); },
         u"product_id", product, u"out_amt", 30},
        {"stock of the chosen product, the search text not sent",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportStockStat(0, m_sold, day, day, u"无此货品", r); },
         u"product_id", product, u"sum_out_qty", 3},
        {"stock searched by a text no product holds",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportStockStat(0, 0, day, day, u"无此货品", r); },
         u"product_id", product, u"", 0},
        {"stock with a negative product id: neither id nor text sent",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportStockStat(0, -1, day, day, u"无此货品", r); },
         u"product_id", product, u"sum_out_qty", 3},
        {"stock detail of the product",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportStockStatDetail(m_sold, day, day, r); }, u"tye",
         u"3", u"out_qty", 3},
        {"stock warnings of every kind (kind 0)",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportStockAlarm(0, r); }, u"name", u"缺货货品",
         u"min_stock", 5},
        {"warnings of stock over the limit only",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.ReportStockAlarm(1, r); }, u"name", u"缺货货品", u"", 0},
        {"prices searched by name",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.QueryProductPrices(u"测试", r); }, u"name", u"测试货品",
         u"sale_prc", 10},
        {"prices searched by a text no product holds",
         [&](CMVGetJsonData& d, Json::Value& r) { return d.QueryProductPrices(u"无此货品", r); }, u"name",
         u"测试货品", u"", 0},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMVGetJsonData data;
        Json::Value reply;
        // An assertion, because without an answer the checks that follow would mean nothing. It
        // also ends the test, so later cases don't run.
        ASSERT_TRUE(c.run(data, reply));
        EXPECT_EQ(JsonInt(JsonMember(reply, "rst")), 1);
        // Row 0 when no key column is given and there is a row at all, otherwise the row found by
        // the key; -1 stands for no row in both ways.
        const int row = c.keyColumn.IsEmpty() ? (RowCount(reply) > 0 ? 0 : -1) : FindRow(reply, c.keyColumn, c.key);
        // For these cases the missing row is the expected result. The call and its rst have been
        // checked before, so a failed report can't pass as an empty one.
        if (c.valueColumn.IsEmpty()) {
            EXPECT_EQ(row, -1);
            continue;
        }
        ASSERT_GE(row, 0);
        // The amounts are floating-point results of multiplying and adding, so a small tolerance
        // takes the place of an exact comparison.
        EXPECT_NEAR(JsonReal(Cell(reply, row, c.valueColumn)), c.value, 1e-6);
    }
    EXPECT_EQ(ShownTexts(), "");
}

// Covers three outcomes: an answer without a matching row succeeds silently, a quiet report fails
// without a box, and an ordinary report fails with one.
TEST_F(ReportOps, ReportsWithoutMatchingRowsAndRefusedFiltersAreTold)
{
    CMVGetJsonData data;
    Json::Value reply;
    // Nothing was paid out or booked as an entry: an answer without rows is still an answer.
    EXPECT_TRUE(data.ReportPayableStat(0, Today(), Today(), u"", reply));
    EXPECT_TRUE(data.ReportPayableStatDetail(3, Today(), Today(), reply));
    EXPECT_TRUE(data.ReportPurchaseStatDetail(0, u"", u"", u"", u"", reply));
    EXPECT_TRUE(data.ReportInOutStatDetail(2, -1, Today(), Today(), reply));
    EXPECT_TRUE(data.ReportFundStat(Today(), Today(), reply));
    EXPECT_TRUE(data.ReportFundStatDetail(0, Today(), Today(), reply));
    EXPECT_TRUE(data.ReportCustomerProfitDetail(0, Today(), Today(), reply));
    // ShownTexts also empties the list, so the check after the quiet calls covers just those
    // calls.
    EXPECT_EQ(ShownTexts(), "");

    // The detail of every product is asked quietly: its caller asks product by product
    // when the service refuses it.
    EXPECT_FALSE(data.ReportSaleStatDetailAll(u"kein Datum", Today(), u"", u"", reply));
    // The text is no date, so the service refuses the request. The caller learns of it from the
    // result alone, as no box is shown.
    EXPECT_FALSE(data.ReportPurchaseStatDetailAll(u"kein Datum", Today(), u"", u"", reply));
    EXPECT_EQ(ShownTexts(), "");

    // The reports report their own failures: the service's text is shown.
    EXPECT_FALSE(data.ReportSaleStat(u"kein Datum", Today(), u"", u"", reply));
    const auto boxes = ClientHarness::TakeBoxes();
    // The same wrong date as before now shows exactly one box. That is the difference between this
    // report and the two quiet ones.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(u"日期格式不正确"), -1) << Utf8(boxes[0].text);
}

// The ledger row of the sale with its cost spoilt, as an interrupted costing leaves it.
void SpoilCost(const ClientHarness& harness)
{
    Json::Value request;
    request["cmd"] = "exec_sql";
    // The fixture saves a single sale and no other bill, so the rows with tye 3 are those of that
    // sale.
    request["sql"] = "UPDATE stocks SET cost_amt = 0, cost_prc = 0 WHERE tye = 3";
    // A fatal assertion leaves just this helper. The failure is recorded, but the calling test
    // goes on.
    ASSERT_EQ(harness.Raw(request)["rst"].asInt(), 1);
}

double SoldCost(const ClientHarness& harness)
{
    // SQLite's total() gives 0.0 when no row matches, where sum() would give null, so the result
    // can be read as a number in either case.
    return RawScalar(harness, "SELECT total(cost_amt) FROM stocks WHERE tye = 3").asDouble();
}

// Follows the task as the setting centre does: until "remark" counts up to qty
// or a poll fails (a task that ended without finishing answers a failure).
bool FollowTask(const CString& taskId, int qty, Json::Value& last)
{
    CMVGetJsonData data;
    // At most 3000 polls with 20 ms between them, so a task that never finishes is given up after
    // about a minute plus the time of the requests.
    for (int poll = 0; poll < 3000; ++poll) {
        // Cleared before each poll, so that nothing from an earlier answer remains in last.
        last = Json::Value();
        if (!data.GetSyncTaskProgress(taskId, last))
            return false;
        // The count of finished products arrives in "remark". The task is done when it equals qty,
        // the number given at the start.
        if (JsonInt(JsonMember(last, "remark")) == qty)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST_F(ReportOps, RecalculationsRestoreTheCostOfTheSale)
{
    // Makes sure that the cost is right to begin with: 3 pieces at the purchase price 6 are 18.
    // Without this, a wrong fixture would look like a failed recalculation.
    ASSERT_NEAR(SoldCost(m_harness), 18, 1e-6);
    // Four ways to recalculate that must lead to the same cost, wrapped in one signature so that
    // the loop treats them alike.
    const struct {
        const char* name;
        std::function<BOOL(CMVGetJsonData&)> run;
    } cases[] = {
        {"the one product", [&](CMVGetJsonData& d) { return d.RecalcProductStock(m_sold); }},
        {"product id 0: every product", [](CMVGetJsonData& d) { return d.RecalcProductStock(0); }},
        {"reset of the calculation", [](CMVGetJsonData& d) { return d.ResetStockCalc(); }},
        {"every product as a long task",
         [](CMVGetJsonData& d) {
             Json::Value start;
             // The start gives back a task id and the number of products, which FollowTask needs.
             // Returning FALSE makes the loop's expectation fail for this case.
             if (!d.RecalcAllProducts(start))
                 return FALSE;
             const CString taskId = JsonText(JsonMember(start, "task_id"));
             const int qty = JsonInt(JsonMember(start, "qty"));
             EXPECT_FALSE(taskId.IsEmpty());
             // The two products are the ones that SetUp adds.
             EXPECT_EQ(qty, 2);
             Json::Value last;
             // These are expectations and not assertions because the lambda returns a value, which
             // gtest's fatal assertions don't allow.
             EXPECT_TRUE(FollowTask(taskId, qty, last));
             EXPECT_EQ(JsonInt(JsonMember(last, "prog")), 100);
             return TRUE;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Spoilt anew for each case. Otherwise the first recalculation would leave the cost at 18,
        // and a later one that did nothing would still pass.
        SpoilCost(m_harness);
        CMVGetJsonData data;
        EXPECT_TRUE(c.run(data));
        EXPECT_NEAR(SoldCost(m_harness), 18, 1e-6);
    }
    EXPECT_EQ(ShownTexts(), "");
}

TEST_F(ReportOps, RecalculatingAProductThatIsGoneFailsAndSaysSo)
{
    CMVGetJsonData data;
    // The fixture adds just two products, so this id names none. Unlike id 0, which stands for
    // every product, an unknown id is refused.
    EXPECT_FALSE(data.RecalcProductStock(99999));
    const auto boxes = ClientHarness::TakeBoxes();
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(u"货品不存在"), -1) << Utf8(boxes[0].text);
}

} // namespace
} // namespace oxa::test

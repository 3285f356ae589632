// The stock statistics read each product's opening row and its period's sums through
// indexes; they must keep agreeing with the ledger rows themselves when earlier bills are
// changed or deleted (which renumbers and recosts every later row).
#include "MsbdHarness.h"

#include "store/Database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace msbd::test {
namespace {

constexpr double kNear = 1e-6;

class StockReportLedgerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        svc.Login();
        cup = svc.Ok("product.i", Obj({{"name", "水杯"}, {"code", "C01"}, {"unit", "个"}, {"cur_stock", 10},
                                       {"pur_prc", 4}}))["id"].asInt64();
        supplier = svc.Ok("company.i", Obj({{"name", "一号供应商"}, {"tye", 2}}))["id"].asInt64();
        customer = svc.Ok("company.i", Obj({{"name", "一号客户"}, {"tye", 1}}))["id"].asInt64();
    }

    Json::Value Bill(bool sale, const std::string& day, double qty, double prc)
    {
        Json::Value head = Obj({{"code", ""}, {"opt_on", day}, {"tye", 1}, {"bill_amt", qty * prc},
                                {"disc_amt", qty * prc}, {"disc", 1.0}, {"pay_amt", 0.0}, {"remark", ""},
                                {"company_id", Json::Int64(sale ? customer : supplier)}, {"acct_id", 1}});
        if (sale) {
            head["user_id"] = 1;
            head["sorder_id"] = 0;
        }
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", Json::Int64(cup)}, {"utye", 1}, {"ratio", 1.0}, {"oprc", prc},
                          {"disc", 1.0}, {"prc", prc}, {"qty", qty}, {"amt", qty * prc}, {"remark", ""}}));
        return Obj({{"bill", head}, {"items", items}});
    }

    std::int64_t Save(bool sale, const std::string& day, double qty, double prc)
    {
        return svc.Ok(sale ? "sale.i" : "pur.i", Bill(sale, day, qty, prc))["id"].asInt64();
    }

    // Stock and value after the last ledger row the condition takes, in the ledger's own
    // order (date, kind, row id); 0 without such a row.
    std::pair<double, double> RunningAfter(const std::string& condition, const std::string& day)
    {
        Database db;
        EXPECT_TRUE(db.Open(svc.StoreFile()));
        Statement st = db.Prepare("SELECT last_qty, last_amt FROM stocks WHERE product_id = ? AND (" + condition +
                                  ") ORDER BY opt_on DESC, create_at DESC, id DESC LIMIT 1");
        st.BindAll(cup, day);
        return st.Step() ? std::pair{st.Real(0), st.Real(1)} : std::pair{0.0, 0.0};
    }

    // Every period of the table: the report's opening is the ledger's running values
    // before the period, and opening + in - out its running values at the period's end.
    void ExpectReportAgreesWithLedger()
    {
        struct Period {
            const char* from;
            const char* to;
        } periods[] = {
            {"", ""},
            {"2026-03-01", "2026-03-31"},
            {"2026-03-05", "2026-03-05"},
            {"2026-03-06", ""},
            {"", "2026-03-04"},
            {"2026-04-01", ""},
        };
        for (const Period& p : periods) {
            SCOPED_TRACE(std::string(p.from) + " .. " + p.to);
            const Json::Value r =
                svc.Ok("rpt.stock.stat", Obj({{"product_id", Json::Int64(cup)}, {"from_on", p.from}, {"to_on", p.to}}));
            ASSERT_EQ(r["rows"].size(), 1u);
            const auto [initQty, initAmt] = RunningAfter("opt_on < ?2 OR tye = 1", p.from);
            const auto [endQty, endAmt] =
                RunningAfter(*p.to ? "opt_on <= ?2" : "?2 = ''", p.to);
            EXPECT_NEAR(Cell(r, 0, "init_qty").asDouble(), initQty, kNear);
            EXPECT_NEAR(Cell(r, 0, "init_amt").asDouble(), initAmt, kNear);
            EXPECT_NEAR(Cell(r, 0, "init_qty").asDouble() + Cell(r, 0, "sum_in_qty").asDouble()
                            - Cell(r, 0, "sum_out_qty").asDouble(),
                        endQty, kNear);
            EXPECT_NEAR(Cell(r, 0, "init_amt").asDouble() + Cell(r, 0, "sum_in_amt").asDouble()
                            - Cell(r, 0, "sum_out_amt").asDouble(),
                        endAmt, kNear);
        }
    }

    MsbdHarness svc;
    std::int64_t cup = 0, supplier = 0, customer = 0;
};

TEST_F(StockReportLedgerTest, PeriodsAgreeWithTheLedgerAfterEarlierBillsChangeAndGo)
{
    Save(false, "2026-03-02", 20, 5);
    const std::int64_t early = Save(true, "2026-03-03", 8, 9);
    Save(true, "2026-03-05", 6, 9);
    const std::int64_t purchase = Save(false, "2026-03-05", 10, 7);
    Save(true, "2026-03-08", 30, 9);  // into shortage
    Save(false, "2026-03-20", 40, 6);  // brings it back, repricing the stretch
    {
        SCOPED_TRACE("as booked");
        ExpectReportAgreesWithLedger();
    }

    // Moved earlier and larger: every later row takes a new place and a new cost.
    svc.Ok("sale.u", [&] {
        Json::Value b = Bill(true, "2026-03-01", 12, 9);
        b["id"] = Json::Int64(early);
        return b;
    }());
    {
        SCOPED_TRACE("after changing an earlier sale");
        ExpectReportAgreesWithLedger();
    }

    svc.Ok("pur.d", Obj({{"id", Json::Int64(purchase)}}));
    {
        SCOPED_TRACE("after deleting an earlier purchase");
        ExpectReportAgreesWithLedger();
    }

    // A period after every row opens on the current stock.
    const Json::Value later =
        svc.Ok("rpt.stock.stat", Obj({{"product_id", Json::Int64(cup)}, {"from_on", "2026-04-01"}, {"to_on", ""}}));
    const double stock =
        svc.Ok("rec.r", Obj({{"tbl", "products"}, {"id", Json::Int64(cup)}, {"flds", "cur_stock"}}))["cur_stock"]
            .asDouble();
    EXPECT_NEAR(Cell(later, 0, "init_qty").asDouble(), stock, kNear);
}

}  // namespace
}  // namespace msbd::test

// A sale made from a refund of the online shop: "sale.i" with a "mark" stores the
// bill only together with the refund's mirror row marked converted, in one
// transaction, and refuses a refund converted before. "rec.r" names its table in
// any letter case.
#include "MsbdHarness.h"
#include "store/Database.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using msbd::test::MsbdHarness;
using msbd::test::Obj;

// GoogleTest builds a new fixture for each test, so stock and refund marks start afresh every
// time. store is declared after svc and is therefore destroyed first, closing its connection
// before the harness goes.
class SaleMark : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        // A second connection to the service's own file lets the tests check what was really
        // stored, not just what a reply claims.
        ASSERT_TRUE(store.Open(svc.StoreFile()));
        product = svc.Ok("product.i", Obj({{"name", "退货杯"}, {"code", "TB01"}, {"pinyin", "thb"}, {"unit", "个"},
                                           {"cur_stock", 10.0}, {"init_prc", 20.0}}))["id"]
                      .asInt64();
        customer = svc.Ok("company.i", Obj({{"tye", 1}, {"name", "淘宝网客户"}, {"pinyin", "tbwkh"}}))["id"].asInt64();
        // R100 has an empty local_status and can still be converted; R200 starts at '1', the state
        // that the "converted before" case needs.
        svc.StoreRun("INSERT INTO net_tbrefund (refund_id, title, num, price, local_status) VALUES "
                     "('R100', '退货杯', '2', '50', ''), ('R200', '退货杯', '1', '50', '1')");
    }

    // A return of two at 50.00, refunded 90.00.
    Json::Value Return(const Json::Value& mark) const
    {
        // The figures hang together: -2 pieces at 50.00 make the -100.00 of bill_amt, and 90.00 of
        // it is paid back.
        Json::Value bill = Obj({{"code", ""}, {"opt_on", "2024-05-10"}, {"tye", 2}, {"bill_amt", -100.0},
                                {"disc_amt", -90.0}, {"disc", 90.0}, {"pay_amt", -90.0}, {"remark", "淘宝网退货单"},
                                {"company_id", Json::Int64(customer)}, {"acct_id", 1}, {"user_id", 1},
                                {"sorder_id", 0}});
        Json::Value items(Json::arrayValue);
        items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", 1}, {"ratio", 1.0}, {"oprc", 50.0},
                          {"disc", 1.0}, {"prc", 50.0}, {"qty", -2.0}, {"amt", -100.0}, {"remark", "淘宝退货"}}));
        Json::Value fields = Obj({{"bill", bill}, {"items", items}});
        // A null mark leaves the member out of the request altogether, which is how the test of an
        // unmarked sale gets its fields.
        if (!mark.isNull())
            fields["mark"] = mark;
        return fields;
    }
    std::int64_t Sales() { return store.QueryInt("SELECT count(*) FROM sales WHERE is_del = 0").value_or(-1); }
    std::string Status(const char* refund)
    {
        // The fallback "?" differs from both "" and "1", so a refund that yields no value cannot
        // pass for an unmarked or a marked one.
        return store.QueryText("SELECT local_status FROM net_tbrefund WHERE refund_id = ?", refund).value_or("?");
    }
    double Stock() { return store.QueryReal("SELECT cur_stock FROM products WHERE id = ?", product).value_or(-1); }

    MsbdHarness svc;
    msbd::Database store;
    std::int64_t product = 0;
    std::int64_t customer = 0;
};

TEST_F(SaleMark, AMarkedReturnIsStoredWithItsRefundMarkedOnce)
{
    const Json::Value reply = svc.Ok("sale.i", Return(Obj({{"tbl", "net_tbrefund"}, {"key", "R100"}})));
    const std::int64_t id = reply["id"].asInt64();
    ASSERT_GT(id, 0);
    // The code was sent empty, so the one read here was given by the service; the reply and the
    // refund row must both carry it.
    const std::string code = store.QueryText("SELECT code FROM sales WHERE id = ?", id).value_or("");
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(reply["code"].asString(), code);
    EXPECT_EQ(Status("R100"), "1");
    EXPECT_EQ(store.QueryText("SELECT local_billcode FROM net_tbrefund WHERE refund_id = 'R100'").value_or(""), code);
    // The moment of storing is unknown to the test, so it checks the length: a date and time such
    // as "2024-05-10 08:30:00" has 19 characters.
    EXPECT_EQ(store.QueryText("SELECT length(local_date) FROM net_tbrefund WHERE refund_id = 'R100'").value_or(""),
              "19");
    // The opening stock of 10 plus the 2 returned.
    EXPECT_DOUBLE_EQ(Stock(), 12.0) << "the goods came back";

    // The same refund again: refused, and nothing more is stored.
    EXPECT_EQ(svc.Refusal("sale.i", Return(Obj({{"tbl", "net_tbrefund"}, {"key", "R100"}}))), "该退款单已生成退货单");
    EXPECT_EQ(Sales(), 1);
    EXPECT_DOUBLE_EQ(Stock(), 12.0);
}

TEST_F(SaleMark, ABadMarkOrABillRefusedStoresNothingAndMarksNothing)
{
    struct Case {
        const char* name;
        Json::Value mark;
        const char* refusal;
    };
    const Case cases[] = {
        {"converted before", Obj({{"tbl", "net_tbrefund"}, {"key", "R200"}}), "该退款单已生成退货单"},
        {"no such refund", Obj({{"tbl", "net_tbrefund"}, {"key", "R999"}}), "退款单不存在"},
        {"another table", Obj({{"tbl", "net_tbbillmain"}, {"key", "R100"}}), "单据标记格式错误"},
        {"an empty key", Obj({{"tbl", "net_tbrefund"}, {"key", " "}}), "单据标记格式错误"},
        {"no object", Json::Value("net_tbrefund"), "单据标记格式错误"},
    };
    // The bill is the same good one in each case, so the mark alone can cause the refusal.
    for (const Case& c : cases)
        EXPECT_EQ(svc.Refusal("sale.i", Return(c.mark)), c.refusal) << c.name;

    // A bill the books refuse (no lines) leaves its refund unmarked.
    Json::Value noLines = Return(Obj({{"tbl", "net_tbrefund"}, {"key", "R100"}}));
    // Here the mark is good and the bill is not, the reverse of the cases above.
    noLines["items"] = Json::Value(Json::arrayValue);
    EXPECT_EQ(svc.Refusal("sale.i", noLines), "请输入单据货品明细");
    // Checked after all six refused requests, so one stored bill or one stock movement from any of
    // them would show.
    EXPECT_EQ(Sales(), 0);
    EXPECT_EQ(Status("R100"), "");
    EXPECT_DOUBLE_EQ(Stock(), 10.0);
}

TEST_F(SaleMark, ASaleWithoutAMarkIsStoredAsBefore)
{
    EXPECT_GT(svc.Ok("sale.i", Return(Json::Value()))["id"].asInt64(), 0);
    EXPECT_EQ(Status("R100"), "");
}

TEST_F(SaleMark, ARecordReadNamesItsTableInAnyLetterCase)
{
    for (const char* table : {"products", "Products", "PRODUCTS"}) {
        const Json::Value reply =
            svc.Ok("rec.r", Obj({{"tbl", table}, {"id", Json::Int64(product)}, {"flds", "code, name"}}));
        EXPECT_EQ(reply["name"].asString(), "退货杯") << table;
        EXPECT_EQ(reply["code"].asString(), "TB01") << table;
    }
    // The refusal repeats the table name with the letter case of the request.
    EXPECT_EQ(svc.Refusal("rec.r", Obj({{"tbl", "Sales"}, {"id", 1}})), "不支持读取该表：Sales");
}

} // namespace

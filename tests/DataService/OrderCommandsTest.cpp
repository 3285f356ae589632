// Sale orders through a real msbd: saving with the deposit, reading back, delivery by
// sales bills, closing and reopening, changing and deleting, the list and its filters.
// Sales bills are saved and deleted through the bill commands, which count them on the order.
#include "MsbdHarness.h"
#include "store/Database.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using msbd::test::Cell;
using msbd::test::MsbdHarness;
using msbd::test::Obj;

// Drives sale orders, and the sales bills made from them, through a real service and checks both
// its replies and the stored rows. SetUp creates two products, a customer, a supplier and an
// account, whose ids the helpers then put into requests. OrderFields builds an order; Sell and
// Unsell move its delivery by saving and deleting bills; State and Delivered read the outcome
// through the service, while Balance reads the tables directly. Deposits go to the fixture's own
// account and sales payments to another, so that account's balance reflects deposits alone.
struct Line {
    std::int64_t productId;
    int utye;
    double qty;
    double payQty = 0.0;  // what a screen might send; the service keeps its own count
};

class SaleOrderStore : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        // Opened only after the service is up, as a second connection to the same file; WAL mode
        // lets it read while the service writes.
        ASSERT_TRUE(store.Open(svc.StoreFile()));
        // The product with a second unit: a box (箱) holds 12 pieces (个).
        boxed = Id(svc.Ok("product.i", Obj({{"name", "矿泉水"}, {"code", "W01"}, {"unit", "个"}, {"unit2", "箱"},
                                             {"ratio", 12.0}, {"ptype_id", 2}, {"sale_prc", 2.0}})));
        // A ratio of 0 stands for a product without a second unit, and OrderFields and Sell send
        // the same 0 on its lines.
        plain = Id(svc.Ok("product.i", Obj({{"name", "面包"}, {"code", "B01"}, {"unit", "个"}, {"ratio", 0.0},
                                             {"ptype_id", 2}, {"sale_prc", 5.0}})));
        // The tye given here, 1 for the customer and 2 for the supplier, decides which way a
        // deposit moves the partner's balance.
        customer = Id(svc.Ok("company.i", Obj({{"tye", 1}, {"name", "张三"}, {"cur_amt", 0.0}})));
        supplier = Id(svc.Ok("company.i", Obj({{"tye", 2}, {"name", "食品批发"}, {"cur_amt", 0.0}})));
        // Starting at 100 rather than 0 makes the deposit easy to see: a deposit of 30 must read
        // 130, and deleting the order must return exactly 100.
        bank = Id(svc.Ok("acct.i", Obj({{"name", "银行存款"}, {"cur_amt", 100.0}})));
    }

    // A reply without an "id" gives 0, because a missing member reads as null and null converts to
    // 0.
    static std::int64_t Id(const Json::Value& reply) { return reply["id"].asInt64(); }

    // Total and deposit are sent as given and not derived from the lines, so a test can state a
    // deposit above the total or a total unlike the sum of its lines.
    Json::Value OrderFields(std::int64_t company, double total, double deposit, const std::vector<Line>& lines,
                            const std::string& date = "2026-03-05", const std::string& remark = "")
    {
        Json::Value items(Json::arrayValue);
        // The ratio follows the product, 12 for the boxed one and 0 otherwise. The price is 1, so
        // each amount equals its quantity.
        for (const Line& l : lines)
            items.append(Obj({{"product_id", Json::Int64(l.productId)}, {"utye", l.utye},
                              {"ratio", l.productId == boxed ? 12.0 : 0.0}, {"prc", 1.0}, {"qty", l.qty},
                              {"amt", l.qty}, {"remark", ""}, {"pay_qty", l.payQty}}));
        Json::Value fields = Obj({{"bill", Obj({{"opt_on", date}, {"bill_amt", total}, {"pay_amt", deposit},
                                                {"remark", remark}, {"company_id", Json::Int64(company)},
                                                {"acct_id", Json::Int64(bank)}})}});
        // With no lines the "items" member is left out entirely, and that is the request the "no
        // lines" refusal is tested with.
        if (!lines.empty())
            fields["items"] = items;
        return fields;
    }

    // A sales bill made from the order, saved through the bill commands and paid in full (so
    // the customer's balance shows the deposit alone); lines in main units, or with utye 2
    // in the product's second unit.
    std::int64_t Sell(std::int64_t orderId, const std::vector<std::pair<std::int64_t, double>>& mainQty, int tye = 1,
                      int utye = 1)
    {
        Json::Value items(Json::arrayValue);
        // The ratio is sent even for lines in main units; it matters with utye 2, where a quantity
        // of 1.5 boxes means 1.5 x 12 = 18 pieces.
        for (const auto& [product, qty] : mainQty)
            items.append(Obj({{"product_id", Json::Int64(product)}, {"utye", utye},
                              {"ratio", product == boxed ? 12.0 : 0.0}, {"oprc", 1.0}, {"disc", 1.0}, {"prc", 1.0},
                              {"qty", qty}, {"amt", qty}, {"remark", ""}}));
        // The bill is always the customer's and is tied to the order by sorder_id. A tye of 1
        // ships goods and 2 returns them. The amounts are fixed at 10 and fully paid, whatever the
        // lines say, so the customer's balance does not move.
        const Json::Value r = svc.Ok(
            "sale.i", Obj({{"bill", Obj({{"code", ""}, {"opt_on", "2026-03-06"}, {"tye", tye}, {"bill_amt", 10.0},
                                         {"disc_amt", 10.0}, {"disc", 1.0}, {"pay_amt", 10.0}, {"remark", ""},
                                         {"company_id", Json::Int64(customer)}, {"acct_id", 1}, {"user_id", 0},
                                         {"sorder_id", Json::Int64(orderId)}})},
                           {"items", items}}));
        return Id(r);
    }

    // Nothing is sent about the order itself: deleting the bill is what must take its delivery
    // back off the order.
    void Unsell(std::int64_t saleId) { svc.Ok("sale.d", Obj({{"id", Json::Int64(saleId)}})); }

    double Balance(const char* table, std::int64_t id)
    {
        // A table name cannot be a bound parameter, so it is joined into the text; callers pass
        // only literals. A missing row gives -999, a balance no test expects.
        return store.QueryReal(std::string("SELECT cur_amt FROM ") + table + " WHERE id = ?", id).value_or(-999);
    }

    // Gives one entry per order line, in reply order and in main units, so a line of 2 boxes that
    // is half delivered reads 12 and not 1.
    std::vector<double> Delivered(std::int64_t orderId)
    {
        const Json::Value r = svc.Ok("sorder.r", Obj({{"id", Json::Int64(orderId)}}));
        std::vector<double> out;
        for (const Json::Value& item : r["items"])
            out.push_back(item["pay_mqty"].asDouble());
        return out;
    }

    // Read afresh from the service on each call. In these tests 0 is an order in progress, 1 one
    // completed by its deliveries and 2 one closed by hand.
    int State(std::int64_t orderId)
    {
        return svc.Ok("sorder.r", Obj({{"id", Json::Int64(orderId)}}))["bill"]["state"].asInt();
    }

    // Declared before the store connection because members are destroyed in reverse order: the
    // connection closes first, and only then does the harness go.
    MsbdHarness svc;
    msbd::Database store;
    std::int64_t boxed = 0, plain = 0, customer = 0, supplier = 0, bank = 0;
};

// One order through its life; each row acts, then the order must look as the row says.
TEST_F(SaleOrderStore, SaleOrderLifecycleTable)
{
    // Lines: 10 pieces of bread, 2 boxes of water (24 pieces), 5 more pieces of bread.
    const std::vector<Line> lines = {{plain, 1, 10}, {boxed, 2, 2}, {plain, 1, 5}};
    // The lines come to 10 + 2 x 12 + 5 = 39 pieces, and the order counts as complete only when
    // all 39 are delivered.
    const Json::Value saved = svc.Ok("sorder.i", OrderFields(customer, 39, 30, lines));
    const std::int64_t order = Id(saved);
    const std::string code = saved["code"].asString();
    ASSERT_GT(order, 0);
    // The number is made of a prefix, the year and month of the order's date and a four-digit
    // count, so 2026-03-05 gives 202603 followed by 0001.
    EXPECT_EQ(code, "XSDD2026030001");

    // Filled in by the steps, which capture them by reference, so a later step can delete a bill
    // that an earlier one saved.
    std::int64_t first = 0, second = 0, third = 0;
    // The rows build on each other and cannot be reordered or run alone. In the second row 12
    // pieces of bread fill the first line's 10 and put 2 on the third, while 12 of water go on the
    // second, giving {10, 12, 2}. The next bill adds 3 and 12, which fills every line and turns
    // the state to 1. Closing holds against further deliveries, and reopening asks for state 0 but
    // gets 1 because the lines are already full.
    struct Step {
        const char* name;
        std::function<void()> act;
        int state;
        std::vector<double> delivered;
        double account;  // the deposit's account
        double partner;  // the customer's balance
    } steps[] = {
        {"saved: deposit on the account and off the customer", [] {}, 0, {0, 0, 0}, 130, -30},
        {"partly delivered: each sales line counted once, filling lines in order",
         [&] { first = Sell(order, {{plain, 12}, {boxed, 12}}); }, 0, {10, 12, 2}, 130, -30},
        {"fully delivered", [&] { second = Sell(order, {{plain, 3}, {boxed, 12}}); }, 1, {10, 24, 5}, 130, -30},
        {"delivery taken back by deleting the sales bill", [&] { Unsell(second); }, 0, {10, 12, 2}, 130, -30},
        {"closed", [&] { svc.Ok("sorder.p", Obj({{"id", Json::Int64(order)}, {"state", 2}})); }, 2, {10, 12, 2},
         130, -30},
        {"a delivery leaves a closed order closed", [&] { third = Sell(order, {{plain, 3}, {boxed, 12}}); }, 2,
         {10, 24, 5}, 130, -30},
        {"reopened: done by its lines", [&] { svc.Ok("sorder.p", Obj({{"id", Json::Int64(order)}, {"state", 0}})); },
         1, {10, 24, 5}, 130, -30},
        {"taking back the last bill puts it in progress again", [&] { Unsell(third); }, 0, {10, 12, 2}, 130, -30},
        {"changed: delivered quantities kept, the screen's pay_qty ignored, deposit rebooked",
         [&] {
             // The fields are built by a lambda called on the spot, since OrderFields sets no id.
             // The first bill's 12 pieces of bread, once split as 10 and 2, now sit on a single
             // line of 20, so the order stays open. The deposit of 50 replaces the 30, which puts
             // the account at 150 and the customer at -50.
             const Json::Value r = svc.Ok("sorder.u", [&] {
                 Json::Value f = OrderFields(customer, 64, 50, {{plain, 1, 20, 99}, {boxed, 2, 2, 99}});
                 f["id"] = Json::Int64(order);
                 return f;
             }());
             EXPECT_EQ(r["id"].asInt64(), order);
             EXPECT_EQ(r["code"].asString(), code) << "a changed order keeps its number";
         },
         0, {12, 12}, 150, -50},
        {"delete refused while a live sales bill uses it",
         [&] {
             // The first bill is still live at this point, and the row's expected values also show
             // that the refusal changed neither deliveries nor balances.
             EXPECT_EQ(svc.Refusal("sorder.d", Obj({{"id", Json::Int64(order)}})),
                       "该单据已经关联生成销售单，不能删除！");
         },
         0, {12, 12}, 150, -50},
    };
    for (Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Acts first and reads afterwards; the first row's action is empty, so it checks the order
        // just as it was saved.
        step.act();
        EXPECT_EQ(State(order), step.state);
        EXPECT_EQ(Delivered(order), step.delivered);
        EXPECT_DOUBLE_EQ(Balance("accts", bank), step.account);
        EXPECT_DOUBLE_EQ(Balance("companies", customer), step.partner);
    }

    // Deleted once no live sales bill uses it: the deposit comes back out.
    Unsell(first);
    svc.Ok("sorder.d", Obj({{"id", Json::Int64(order)}}));
    EXPECT_DOUBLE_EQ(Balance("accts", bank), 100);
    EXPECT_DOUBLE_EQ(Balance("companies", customer), 0);
    // The deposit's money row is really removed, while the order's own row stays in its table and
    // is only marked deleted, as the next check shows.
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM funds WHERE md = ?", "sorder:" + std::to_string(order)), 0);
    EXPECT_EQ(store.QueryInt("SELECT is_del FROM sorders WHERE id = ?", order), 1);
    // Blank dates and text set no filter, so an empty list means the deleted order is hidden from
    // the query altogether.
    EXPECT_EQ(svc.Ok("sorder.q", Obj({{"from_on", ""}, {"to_on", ""}, {"strcmp", ""}}))["rows"].size(), 0u);
    EXPECT_EQ(svc.Refusal("sorder.d", Obj({{"id", Json::Int64(order)}})), "该订单不存在或已被删除");
}

TEST_F(SaleOrderStore, SaleOrderReadsBackWithItsLinesAndDeposit)
{
    const Json::Value saved =
        svc.Ok("sorder.i", OrderFields(customer, 29, 10, {{boxed, 2, 2}, {plain, 1, 5}}, "2026-03-05", "周五送"));
    const std::int64_t order = Id(saved);
    // The bill's line is in boxes, so 1.5 x 12 = 18 of the 24 pieces are delivered; the reply must
    // show that as pay_mqty 18 and as pay_qty 18 / 12 = 1.5.
    Sell(order, {{boxed, 1.5}}, 1, 2);  // one and a half boxes

    const Json::Value r = svc.Ok("sorder.r", Obj({{"id", Json::Int64(order)}}));
    const Json::Value& bill = r["bill"];
    EXPECT_EQ(bill["id"].asInt64(), order);
    EXPECT_EQ(bill["opt_on"].asString(), "2026-03-05");
    EXPECT_EQ(bill["code"].asString(), saved["code"].asString());
    EXPECT_EQ(bill["company_name"].asString(), "张三");
    EXPECT_EQ(bill["acct_name"].asString(), "银行存款");
    EXPECT_EQ(bill["acct_id"].asInt64(), bank);
    EXPECT_EQ(bill["remark"].asString(), "周五送");
    // Rules out numbers sent as text, which the value checks alone would not report as plainly.
    EXPECT_TRUE(bill["bill_amt"].isDouble() && bill["pay_amt"].isDouble() && bill["state"].isInt());
    EXPECT_DOUBLE_EQ(bill["pay_amt"].asDouble(), 10);

    // Fatal, because the lines are then read by position: they come back in the order saved, water
    // first.
    ASSERT_EQ(r["items"].size(), 2u);
    const Json::Value& box = r["items"][0];
    EXPECT_EQ(box["product_name"].asString(), "矿泉水");
    EXPECT_EQ(box["product_code"].asString(), "W01");
    EXPECT_EQ(box["unit"].asString(), "个");
    EXPECT_EQ(box["unit2"].asString(), "箱");
    EXPECT_EQ(box["utye"].asInt(), 2);
    EXPECT_DOUBLE_EQ(box["qty"].asDouble(), 2);
    EXPECT_DOUBLE_EQ(box["mqty"].asDouble(), 24) << "a second-unit line counts qty x ratio main units";
    EXPECT_DOUBLE_EQ(box["pay_mqty"].asDouble(), 18) << "delivered in main units";
    EXPECT_DOUBLE_EQ(box["pay_qty"].asDouble(), 1.5) << "and in the line's own unit";
    const Json::Value& bread = r["items"][1];
    EXPECT_DOUBLE_EQ(bread["mqty"].asDouble(), 5) << "a main-unit line ignores the product's ratio";

    // The deposit's money row, as the money book finds it.
    msbd::Statement fund = store.Prepare("SELECT code, tye, project_id, in_amt, acct_id, company_id FROM funds"
                                         " WHERE md = ?");
    // The text "sorder:" plus the order's id is what links a money row to its order; the lifecycle
    // test looks for the same key after a deletion.
    fund.BindAll("sorder:" + std::to_string(order));
    ASSERT_TRUE(fund.Step());
    EXPECT_EQ(fund.Text(0), saved["code"].asString());
    EXPECT_EQ(fund.Int(1), 5);
    EXPECT_EQ(fund.Int(2), 3);
    EXPECT_DOUBLE_EQ(fund.Real(3), 10);
    EXPECT_EQ(fund.Int(4), bank);
    EXPECT_EQ(fund.Int(5), customer);

    const Json::Value ex = svc.Ok("sorder.ex", Obj({{"id", Json::Int64(order)}}));
    // One bill was made from this order, so one row is expected, and its amounts are the bill's
    // 10, not the order's total of 29.
    ASSERT_EQ(ex["rows"].size(), 1u);
    EXPECT_DOUBLE_EQ(Cell(ex, 0, "disc_amt").asDouble(), 10);
    EXPECT_DOUBLE_EQ(Cell(ex, 0, "pay_amt").asDouble(), 10);
    // This is the sales bill's number, with the prefix XSD where the order has XSDD. Both end in
    // 0001, so bills and orders are counted separately.
    EXPECT_EQ(Cell(ex, 0, "code").asString(), "XSD2026030001");
}

TEST_F(SaleOrderStore, SaleOrderDepositOfASupplierRunsTheOtherWay)
{
    const std::int64_t order = Id(svc.Ok("sorder.i", OrderFields(supplier, 20, 20, {{plain, 1, 4}})));
    // A customer's deposit lowers the balance, but a supplier's raises it by the same 20. The
    // account gains 20 in both cases, and deleting the order undoes both sides.
    EXPECT_DOUBLE_EQ(Balance("companies", supplier), 20);
    EXPECT_DOUBLE_EQ(Balance("accts", bank), 120);
    svc.Ok("sorder.d", Obj({{"id", Json::Int64(order)}}));
    EXPECT_DOUBLE_EQ(Balance("companies", supplier), 0);
    EXPECT_DOUBLE_EQ(Balance("accts", bank), 100);
}

TEST_F(SaleOrderStore, SaleOrderReturnTakesDeliveryBack)
{
    const std::int64_t order = Id(svc.Ok("sorder.i", OrderFields(customer, 10, 0, {{plain, 1, 10}})));
    Sell(order, {{plain, 10}});
    EXPECT_EQ(State(order), 1);
    // The return is sent as a positive 4 and still counts against delivery: 10 - 4 = 6, which is
    // below the 10 ordered, so the completed order goes back to in progress.
    Sell(order, {{plain, 4}}, 2);
    EXPECT_EQ(Delivered(order), std::vector<double>{6});
    EXPECT_EQ(State(order), 0);
}

TEST_F(SaleOrderStore, SaleOrderRefusals)
{
    const std::int64_t order = Id(svc.Ok("sorder.i", OrderFields(customer, 10, 0, {{plain, 1, 10}})));
    // One piece ordered and one sold on the next line completes this order, which the refusals for
    // completed orders need; the other order stays open.
    const std::int64_t done = Id(svc.Ok("sorder.i", OrderFields(customer, 10, 0, {{plain, 1, 1}})));
    Sell(done, {{plain, 1}});
    // Takes the fields by value, so adding the id touches only this copy.
    auto change = [&](std::int64_t id, Json::Value fields) {
        fields["id"] = Json::Int64(id);
        return fields;
    };
    struct Case {
        const char* name;
        const char* cmd;
        Json::Value fields;
        const char* msg;
    } cases[] = {
        {"no customer", "sorder.i", OrderFields(0, 10, 0, {{plain, 1, 1}}), "请输入客户！"},
        {"deposit above the total", "sorder.i", OrderFields(customer, 10, 12, {{plain, 1, 1}}),
         "定金不能超过单据金额！"},
        {"no lines", "sorder.i", OrderFields(customer, 10, 0, {}), "请输入单据货品明细"},
        {"unknown product", "sorder.i", OrderFields(customer, 10, 0, {{plain, 1, 1}, {9999, 1, 1}}),
         "第2行货品不存在"},
        {"a line without product", "sorder.i", OrderFields(customer, 10, 0, {{0, 1, 1}}), "第1行货品不存在"},
        {"change of a missing order", "sorder.u", change(9999, OrderFields(customer, 10, 0, {{plain, 1, 1}})),
         "该订单不存在或已被删除"},
        {"change of a completed order", "sorder.u", change(done, OrderFields(customer, 10, 0, {{plain, 1, 1}})),
         "订单已完成，不能修改"},
        {"closing a completed order", "sorder.p", Obj({{"id", Json::Int64(done)}, {"state", 2}}),
         "订单已完成，不能关闭！"},
        {"a state the list never sends", "sorder.p", Obj({{"id", Json::Int64(order)}, {"state", 1}}),
         "订单状态不正确"},
        {"reading a missing order", "sorder.r", Obj({{"id", 9999}}), "该订单不存在"},
    };
    for (Case& c : cases)
        EXPECT_EQ(svc.Refusal(c.cmd, c.fields), c.msg) << c.name;

    // An account is demanded here because there is a deposit of 5 to book. OrderFields always
    // fills in the account, so it is set to 0 afterwards to mean none.
    Json::Value noAccount = OrderFields(customer, 10, 5, {{plain, 1, 1}});
    noAccount["bill"]["acct_id"] = 0;
    EXPECT_EQ(svc.Refusal("sorder.i", noAccount), "请输入结算账户");

    // Closed only now, because the table above still uses this order while it is in progress.
    svc.Ok("sorder.p", Obj({{"id", Json::Int64(order)}, {"state", 2}}));
    EXPECT_EQ(svc.Refusal("sorder.u", change(order, OrderFields(customer, 10, 0, {{plain, 1, 1}}))),
              "订单已关闭，不能修改");
    // Both accepted orders carry a deposit of 0, so any movement on the account could only have
    // come from one of the refused requests.
    EXPECT_DOUBLE_EQ(Balance("accts", bank), 100) << "refused orders book nothing";
}

TEST_F(SaleOrderStore, SaleOrderQueryFilters)
{
    // The two orders differ in month, partner, product, remark and state, so each filter can pick
    // out one and the result shows which condition was applied.
    const std::int64_t march = Id(svc.Ok("sorder.i", OrderFields(customer, 10, 5, {{plain, 1, 10}}, "2026-03-05", "50%定金")));
    const std::int64_t april = Id(svc.Ok("sorder.i", OrderFields(supplier, 10, 0, {{boxed, 2, 1}}, "2026-04-01")));
    svc.Ok("sorder.p", Obj({{"id", Json::Int64(april)}, {"state", 2}}));

    // The ids keep the order of the reply, so comparing the lists checks the sorting as well as
    // the selection.
    auto ids = [&](Json::Value fields) {
        std::vector<std::int64_t> out;
        const Json::Value r = svc.Ok("sorder.q", std::move(fields));
        for (Json::Value::ArrayIndex i = 0; i < r["rows"].size(); ++i)
            out.push_back(Cell(r, i, "id").asInt64());
        return out;
    };
    auto query = [](const char* from, const char* to, const char* text) {
        return Obj({{"from_on", from}, {"to_on", to}, {"strcmp", text}});
    };
    // An empty date leaves that end of the period open. March's own day is used both as a first
    // and as a last day, which proves that both ends are included. A lone "%" must find only the
    // remark that contains one; as a wildcard it would return both orders.
    struct Case {
        const char* name;
        Json::Value fields;
        std::vector<std::int64_t> expected;
    } cases[] = {
        {"everything, newest first", query("", "", ""), {april, march}},
        {"dates inclusive", query("2026-03-05", "2026-03-31", ""), {march}},
        {"by customer name", query("", "", "张"), {march}},
        {"by product name of a line", query("", "", "矿泉"), {april}},
        {"by order number", query("", "", "XSDD202604"), {april}},
        {"by remark, % taken literally", query("", "", "50%"), {march}},
        {"% matches no other text", query("", "", "%"), {march}},
        {"from a day on", query("2026-03-06", "", ""), {april}},
        {"up to a day", query("", "2026-03-05", ""), {march}},
        {"a period and a text", query("2026-03-01", "2026-04-30", "矿泉"), {april}},
    };
    for (Case& c : cases)
        EXPECT_EQ(ids(c.fields), c.expected) << c.name;

    // The cases above send no "state" and get orders in any state; adding the member narrows the
    // list to that state.
    Json::Value closed = query("", "", "");
    closed["state"] = 2;
    EXPECT_EQ(ids(closed), std::vector<std::int64_t>{april});
    closed["state"] = 0;
    EXPECT_EQ(ids(closed), std::vector<std::int64_t>{march});
    // A state with a text and no period; a state with only an end.
    Json::Value closedTea = query("", "", "矿泉");
    closedTea["state"] = 2;
    EXPECT_EQ(ids(closedTea), std::vector<std::int64_t>{april});
    // The only order with this product is the closed one, so asking for state 0 must give nothing:
    // text and state have to hold together.
    closedTea["state"] = 0;
    EXPECT_EQ(ids(closedTea), std::vector<std::int64_t>{});
    Json::Value openToMarch = query("", "2026-03-31", "");
    openToMarch["state"] = 0;
    EXPECT_EQ(ids(openToMarch), std::vector<std::int64_t>{march});

    // Only the March order falls in this period, so row 0 is known to be that order.
    const Json::Value r = svc.Ok("sorder.q", query("2026-03-01", "2026-03-31", ""));
    EXPECT_EQ(Cell(r, 0, "company_name").asString(), "张三");
    EXPECT_EQ(Cell(r, 0, "company_id").asInt64(), customer);
    EXPECT_EQ(Cell(r, 0, "state").asInt(), 0);
    EXPECT_DOUBLE_EQ(Cell(r, 0, "pay_amt").asDouble(), 5);
    EXPECT_EQ(Cell(r, 0, "remark").asString(), "50%定金");

    // Orders of one day: the later first.
    const std::int64_t second =
        Id(svc.Ok("sorder.i", OrderFields(customer, 10, 0, {{plain, 1, 1}}, "2026-03-05")));
    // The outer parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the list at its comma.
    EXPECT_EQ(ids(query("2026-03-05", "2026-03-05", "")), (std::vector<std::int64_t>{second, march}));
}

}  // namespace

namespace {

// A sales return made from an order gives back its size on every road, whatever sign it was
// stored with: counted by the bill, kept through a change of the order, taken back by its
// deletion. A change of the remark alone never finishes the order.
TEST_F(SaleOrderStore, ReturnsFromAnOrderCountBackOnEveryRoad)
{
    const std::int64_t order = Id(svc.Ok("sorder.i", OrderFields(customer, 10, 0, {{plain, 1, 10}})));
    Sell(order, {{plain, 8}});
    // Delivery falls from 8 to 8 - 4 = 4. The sign of the stored quantity must not matter, only
    // that the bill is a return.
    const std::int64_t back = Sell(order, {{plain, -4}}, 2);  // stored negative, as the bill screen sends it
    EXPECT_EQ(Delivered(order), std::vector<double>{4});
    // Resends the same single line with a new remark, so nothing about quantities should change
    // when the order is saved again.
    auto change = [&](const std::string& remark) {
        Json::Value fields = OrderFields(customer, 10, 0, {{plain, 1, 10}}, "2026-03-05", remark);
        fields["id"] = Json::Int64(order);
        return fields;
    };
    svc.Ok("sorder.u", change("只改备注"));
    // Counting the return with the wrong sign would give 8 + 4 = 12, more than the 10 ordered, and
    // would finish the order.
    EXPECT_EQ(Delivered(order), std::vector<double>{4});
    EXPECT_EQ(State(order), 0);
    // A completed order refuses changes, so this second save succeeding is itself proof that the
    // first one left the order open.
    svc.Ok("sorder.u", change("再改一次"));  // still open for changes
    EXPECT_EQ(Delivered(order), std::vector<double>{4});

    // A return stored positive counts the same.
    Unsell(back);
    // Deleting the return gives its 4 pieces back to the delivery: 4 + 4 = 8.
    EXPECT_EQ(Delivered(order), std::vector<double>{8});
    Sell(order, {{plain, 4}}, 2);
    EXPECT_EQ(Delivered(order), std::vector<double>{4});
    svc.Ok("sorder.u", change("正数退货"));
    EXPECT_EQ(Delivered(order), std::vector<double>{4});
    EXPECT_EQ(State(order), 0);
}

// What a sale ships from an order is never negative, and an order line of nothing is refused
// on its save and its change.
TEST_F(SaleOrderStore, ShipmentsAreNeverNegativeAndLinesNeverZero)
{
    // Only the difference from this starting stock is compared later, so the test does not depend
    // on what a new product starts with.
    const double stockBefore =
        store.QueryReal("SELECT cur_stock FROM products WHERE id = ?", plain).value_or(-1);
    const std::int64_t order = Id(svc.Ok("sorder.i", OrderFields(customer, 4, 0, {{plain, 1, 4}})));
    Sell(order, {{plain, 2}});
    // Built by hand because Sell goes through Ok, which expects success, while this bill must be
    // refused.
    Json::Value items(Json::arrayValue);
    items.append(Obj({{"product_id", Json::Int64(plain)}, {"utye", 1}, {"ratio", 0.0}, {"oprc", 1.0}, {"disc", 1.0},
                      {"prc", 1.0}, {"qty", -2.0}, {"amt", -2.0}, {"remark", ""}}));
    // The same kind of negative quantity is accepted on a return (tye 2) in the test above; it is
    // the sale (tye 1) that may not carry it.
    EXPECT_EQ(svc.Refusal("sale.i", Obj({{"bill", Obj({{"code", ""}, {"opt_on", "2026-03-06"}, {"tye", 1},
                                                       {"bill_amt", -2.0}, {"disc_amt", -2.0}, {"disc", 1.0},
                                                       {"pay_amt", -2.0}, {"remark", ""},
                                                       {"company_id", Json::Int64(customer)}, {"acct_id", 1},
                                                       {"user_id", 0}, {"sorder_id", Json::Int64(order)}})},
                                        {"items", items}})),
              "第1行的发货数量不能为负数，退货请开销售退货单");
    EXPECT_EQ(Delivered(order), std::vector<double>{2});
    EXPECT_EQ(State(order), 0);
    // Exactly the 2 pieces of the accepted sale are gone; had the negative line been booked, it
    // would have put them back.
    EXPECT_EQ(store.QueryReal("SELECT cur_stock FROM products WHERE id = ?", plain).value_or(-1), stockBefore - 2);

    EXPECT_EQ(svc.Refusal("sorder.i", OrderFields(customer, 0, 0, {{plain, 1, 0}})), "第1行货品数量不能为0");
    // The first line is valid, which shows that every line is checked and that the message names
    // the one at fault.
    EXPECT_EQ(svc.Refusal("sorder.i", OrderFields(customer, 5, 0, {{plain, 1, 5}, {boxed, 2, 0}})),
              "第2行货品数量不能为0");
    // The same rule is tried through a change of the existing order, since sorder.u is a separate
    // command from sorder.i.
    Json::Value zero = OrderFields(customer, 0, 0, {{plain, 1, 0}});
    zero["id"] = Json::Int64(order);
    EXPECT_EQ(svc.Refusal("sorder.u", zero), "第1行货品数量不能为0");
    // Only the one accepted order is in the table, so the refused saves left no rows behind.
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM sorders WHERE is_del = 0").value_or(-1), 1);
}

}  // namespace

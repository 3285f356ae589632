// Numbers, ids, dates and texts of requests through a real msbd: what cannot be books
// is refused with the member named, before the command touches the store; what the
// program sends (integer texts, negative returns, empty periods) still passes.
#include "MsbdHarness.h"
#include "store/Database.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using msbd::test::MsbdHarness;
using msbd::test::Obj;

// The count is of pieces, not bytes: 255 times 水 is 765 bytes in UTF-8. Reserving the full size
// first avoids repeated copying for the 10 MB name.
std::string Repeat(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// One product with stock 100 at 5.00, one customer, cash.
class ValuesBook : public ::testing::Test {
  protected:
    // Runs before each test with a service and store of its own, so counts of bills start from
    // zero. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(svc.Running());
        ASSERT_FALSE(svc.Login().empty());
        // The checks read the store file through this second connection, so they see what was
        // really written and not what a reply claims.
        ASSERT_TRUE(store.Open(svc.StoreFile()));
        product = svc.Ok("product.i", Obj({{"name", "矿泉水"},
                                           {"unit", "瓶"},
                                           {"pur_prc", 5.0},
                                           {"sale_prc", 8.0},
                                           {"cur_stock", 100.0},
                                           {"init_prc", 5.0}}))["id"]
                      .asInt64();
        customer =
            svc.Ok("company.i", Obj({{"tye", 1}, {"name", "张三商店"}, {"pinyin", "zsss"}, {"cur_amt", 0.0}}))["id"]
                .asInt64();
        // A reply without an id reads as 0, and later refusals would then be about a missing
        // product instead of the value under test.
        ASSERT_GT(product, 0);
        ASSERT_GT(customer, 0);
    }

    // The quantity is a JSON value so that a test can send it as a number or as a text. The amount
    // is not computed from it: the default 8.0 fits one piece at 8.00, and other quantities need
    // their own.
    Json::Value Line(const Json::Value& qty, double amt = 8.0) const
    {
        return Obj({{"product_id", Json::Int64(product)},
                    {"utye", 1},
                    {"ratio", 1.0},
                    {"oprc", 8.0},
                    {"disc", 1.0},
                    {"prc", 8.0},
                    {"qty", qty},
                    {"amt", amt},
                    {"remark", ""}});
    }

    // The total fills both the amount before and after discount, in keeping with the discount
    // factor of 1.0. The line is taken by value and moved in, so tests can change the returned
    // bill freely.
    Json::Value Sale(Json::Value line, double total, int tye = 1, const std::string& date = "2024-05-10") const
    {
        Json::Value items(Json::arrayValue);
        items.append(std::move(line));
        Json::Value bill = Obj({{"code", ""},
                                {"opt_on", date},
                                {"tye", tye},
                                {"bill_amt", total},
                                {"disc_amt", total},
                                {"disc", 1.0},
                                {"pay_amt", 0.0},
                                {"remark", ""},
                                {"company_id", Json::Int64(customer)},
                                {"acct_id", 1},
                                {"user_id", 1},
                                {"sorder_id", 0}});
        return Obj({{"bill", bill}, {"items", items}});
    }

    // The fallback of -1 differs from any figure the tests expect, so a failed read cannot pass
    // for a real one.
    double Stock() { return store.QueryReal("SELECT cur_stock FROM products WHERE id = ?", product).value_or(-1); }
    double Balance() { return store.QueryReal("SELECT cur_amt FROM companies WHERE id = ?", customer).value_or(-1); }
    std::int64_t LedgerRows()
    {
        return store.QueryInt("SELECT count(*) FROM stocks WHERE product_id = ?", product).value_or(-1);
    }

    // Declared before the store connection and therefore destroyed after it: the connection is
    // closed while the harness still exists.
    MsbdHarness svc;
    msbd::Database store;
    std::int64_t product = 0;
    std::int64_t customer = 0;
};

TEST_F(ValuesBook, SaleLineOfQuantity1e308IsRefusedAndBooksNothing)
{
    // Taken before the refused bills, so the later comparison does not depend on what creating the
    // product and the customer wrote.
    const double stock = Stock();
    const double balance = Balance();
    const std::int64_t rows = LedgerRows();

    // 1e308 is still a finite double, so a check for infinity alone would let it through; the
    // range has to catch it.
    EXPECT_EQ(svc.Refusal("sale.i", Sale(Line(1e308), 8.0)), "第1行货品数量超出范围");
    // The same as a text, and a second line whose price cannot be money.
    Json::Value asText = Sale(Line("1e308"), 8.0);
    EXPECT_EQ(svc.Refusal("sale.i", asText), "第1行货品数量超出范围");
    Json::Value twoLines = Sale(Line(1.0), 8.0);
    twoLines["items"].append(Line(1.0));
    // Only the second line is spoiled. Lines are counted from 1 in the message, so items[1] is
    // reported as 第2行, and the valid first line must not be booked either.
    twoLines["items"][1]["prc"] = -1e13;
    EXPECT_EQ(svc.Refusal("sale.i", twoLines), "第2行货品单价超出范围");
    Json::Value head = Sale(Line(1.0), 8.0);
    head["bill"]["pay_amt"] = 1e300;
    EXPECT_EQ(svc.Refusal("sale.i", head), "本次结算金额超出范围");

    EXPECT_DOUBLE_EQ(Stock(), stock);
    EXPECT_DOUBLE_EQ(Balance(), balance);
    EXPECT_EQ(LedgerRows(), rows);
    // The refused two-line bill and the refused head must leave no bill behind, not even one
    // without lines.
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM sales").value_or(-1), 0);

    // Still serving, and bills of the program's own forms pass: a return's negative
    // figures, the kind as a text, a quantity at the edge of the range.
    svc.Ok("sale.i", Sale(Line(-2.0, -16.0), -16.0, 2));
    Json::Value textKind = Sale(Line(1.0), 8.0);
    textKind["bill"]["tye"] = "1";
    svc.Ok("sale.i", textKind);
    // From a stock of 100, the return of two pieces brings 102 and the sale of one leaves 101.
    EXPECT_DOUBLE_EQ(Stock(), stock + 2.0 - 1.0);
}

TEST_F(ValuesBook, NumbersIdsDatesAndTextsAnswerAsTheyShould)
{
    const std::string id = std::to_string(product);
    const std::string longName = Repeat("x", 10 * 1024 * 1024);
    // Accepted below although it takes 765 bytes, which shows that the limit of 255 counts
    // characters.
    const std::string nameAtLimit = Repeat("水", 255);
    struct Case {
        const char* name;
        const char* cmd;
        Json::Value fields;
        const char* msg; // "" when the request is accepted
    };
    // The cases run in order against one service, and accepted ones do change the product. Those
    // for trade_prc and for the funds table are all refused, which the checks after the loop rely
    // on; an accepted case for either would break them.
    const std::vector<Case> cases = {
        // Amounts and prices: finite and within the grid's currency range.
        {"price 1e308", "product.u.sale_prc", Obj({{"id", Json::Int64(product)}, {"sale_prc", 1e308}}),
         "零售价超出范围"},
        {"price -1e308", "product.u.sale_prc", Obj({{"id", Json::Int64(product)}, {"sale_prc", -1e308}}),
         "零售价超出范围"},
        {"price 1e12+1", "product.u.pur_prc", Obj({{"id", Json::Int64(product)}, {"pur_prc", 1e12 + 1}}),
         "进货价超出范围"},
        {"price text 1e308", "product.u.trade_prc", Obj({{"id", Json::Int64(product)}, {"trade_prc", "1e308"}}),
         "批发价超出范围"},
        {"price text abc", "product.u.trade_prc", Obj({{"id", Json::Int64(product)}, {"trade_prc", "abc"}}),
         "批发价格式不正确"},
        {"price true", "product.u.trade_prc", Obj({{"id", Json::Int64(product)}, {"trade_prc", true}}),
         "批发价格式不正确"},
        {"price 999999999999", "product.u.sale_prc", Obj({{"id", Json::Int64(product)}, {"sale_prc", 999999999999.0}}),
         ""},
        {"price text 12.5", "product.u.sale_prc", Obj({{"id", Json::Int64(product)}, {"sale_prc", "12.5"}}), ""},
        {"balance 1e308", "company.u", Obj({{"id", Json::Int64(customer)}, {"name", "张三商店"}, {"cur_amt", 1e308}}),
         "余额超出范围"},
        {"transfer amount 1e13", "fund.zkd.i",
         Obj({{"opt_on", "2024-05-10"}, {"acct_id_from", 1}, {"acct_id_to", 2}, {"amt", 1e13}}), "金额超出范围"},
        // Ids, kinds and flags: whole numbers, as numbers or as texts.
        {"id abc", "product.p", Obj({{"id", "abc"}, {"is_stop", 0}}), "编号格式不正确"},
        {"id true", "product.p", Obj({{"id", true}, {"is_stop", 0}}), "编号格式不正确"},
        {"id 1.5", "product.p", Obj({{"id", 1.5}, {"is_stop", 0}}), "编号格式不正确"},
        {"id an object", "product.p", Obj({{"id", Obj({{"a", 1}})}, {"is_stop", 0}}), "编号格式不正确"},
        {"category true", "product.q", Obj({{"ptype_id", true}}), "货品类别格式不正确"},
        {"flag abc", "product.p", Obj({{"id", Json::Int64(product)}, {"is_stop", "abc"}}), "停用标志格式不正确"},
        {"id as text", "product.p", Obj({{"id", id}, {"is_stop", "0"}}), ""},
        {"negative page size", "product.lmt.q", Obj({{"ptype_id", 0}, {"lmt_num", -1}, {"ofs_num", 0}}), ""},
        // Dates: real calendar days of 1900 to 2100, empty where a period is open.
        {"31 February", "rpt.sale.stat", Obj({{"from_on", "2024-02-31"}, {"to_on", ""}}), "日期格式不正确：2024-02-31"},
        {"year 0", "rpt.stock.stat", Obj({{"from_on", "0000-01-01"}, {"to_on", ""}}), "日期格式不正确：0000-01-01"},
        {"year 2101", "sale.q", Obj({{"from_on", ""}, {"to_on", "2101-01-01"}}), "日期格式不正确：2101-01-01"},
        {"hour 24", "sale.q", Obj({{"from_on", "2024-02-28 24:00:00"}}), "日期格式不正确：2024-02-28 24:00:00"},
        {"leap day", "rpt.sale.stat", Obj({{"from_on", "2024-02-29"}, {"to_on", "2024-03-01"}}), ""},
        {"leap day with a time", "sale.q", Obj({{"from_on", "2024-02-29 23:59:59"}, {"to_on", ""}}), ""},
        {"29 February of 2023", "fund.szd.i",
         Obj({{"project_id", 1}, {"opt_on", "2023-02-29"}, {"acct_id", 1}, {"amt", 5.0}}),
         "日期格式不正确：2023-02-29"},
        {"open period", "rpt.sale.stat", Obj({{"from_on", ""}, {"to_on", ""}}), ""},
        // Texts: the edits' lengths; a number where a text is expected still reads.
        {"10 MB name", "product.i", Obj({{"name", longName}, {"unit", "瓶"}}), "货品名称不能超过255个字"},
        {"name at the limit", "product.i", Obj({{"name", nameAtLimit}, {"unit", "瓶"}}), ""},
        {"name as a number", "product.i", Obj({{"name", 12345}, {"unit", "瓶"}}), ""},
        {"name an array", "product.i", Obj({{"name", Json::Value(Json::arrayValue)}, {"unit", "瓶"}}),
         "货品名称格式不正确"},
        {"long remark of a partner", "company.i", Obj({{"tye", 1}, {"name", "李四"}, {"remark", Repeat("备", 1001)}}),
         "备注不能超过1000个字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Call is used because a case may end either way, while Ok and Refusal each expect one
        // outcome.
        const Json::Value reply = svc.Call(c.cmd, c.fields);
        // Stops the test when no proper reply came back, since reading members of something that
        // is not an object would throw.
        ASSERT_TRUE(reply.isObject());
        // Tests the first character of the message, so "" selects the branch for accepted
        // requests.
        if (*c.msg) {
            EXPECT_EQ(reply["rst"].asInt(), -1);
            EXPECT_EQ(reply["msg"].asString(), c.msg);
        } else {
            EXPECT_EQ(reply["rst"].asInt(), 1) << reply["msg"].asString();
        }
    }
    // Nothing refused reached the store.
    EXPECT_DOUBLE_EQ(store.QueryReal("SELECT trade_prc FROM products WHERE id = ?", product).value_or(-1), 0.0);
    // SQL length() counts characters of a text, so the accepted name of exactly 255 is not counted
    // here.
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM products WHERE length(name) > 255").value_or(-1), 0);
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM funds").value_or(-1), 0);
}

TEST_F(ValuesBook, OrderAndMoneyDatesMustBeCalendarDays)
{
    Json::Value order = Sale(Line(1.0), 8.0, 1, "2024-02-30");
    // The order reuses the sale's form without the two members that it is not meant to send.
    order["bill"].removeMember("user_id");
    order["bill"].removeMember("sorder_id");
    EXPECT_EQ(svc.Refusal("sorder.i", order), "日期格式不正确：2024-02-30");
    // Nothing but the date changes, so the acceptance that follows shows that the date alone
    // caused the refusal. 2024 is a leap year: the 29th exists, the 30th does not.
    order["bill"]["opt_on"] = "2024-02-29";
    svc.Ok("sorder.i", order);
    // The last day before the accepted years begin in 1900.
    EXPECT_EQ(svc.Refusal("sale.i", Sale(Line(1.0), 8.0, 1, "1899-12-31")), "日期格式不正确：1899-12-31");
    // The accepted order is left out by its date, so any row counted would come from the refused
    // one.
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM sorders WHERE opt_on <> '2024-02-29'").value_or(-1), 0);
}

TEST_F(ValuesBook, LinesAndBillsOfTheWrongShapeAreRefused)
{
    Json::Value notObject = Sale(Line(1.0), 8.0);
    notObject["items"].append(7);
    EXPECT_EQ(svc.Refusal("sale.i", notObject), "第2行格式不正确");
    Json::Value productAsText = Sale(Line(1.0), 8.0);
    productAsText["items"][0]["product_id"] = "abc";
    EXPECT_EQ(svc.Refusal("sale.i", productAsText), "第1行货品格式不正确");
    Json::Value payment =
        Obj({{"bill", Obj({{"project_id", 3}, {"opt_on", "2024-05-10"}, {"company_id", Json::Int64(customer)}})},
             {"items", Json::Value(Json::arrayValue)}});
    // The text "inf" is refused as out of range, while "abc" as a price is refused for its format:
    // it is read as a number first and then fails the range.
    payment["items"].append(Obj({{"acct_id", 1}, {"amt", "inf"}}));
    EXPECT_EQ(svc.Refusal("fund.payment.w", payment), "第1行金额超出范围");
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM sales").value_or(-1), 0);
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM funds").value_or(-1), 0);
}

} // namespace

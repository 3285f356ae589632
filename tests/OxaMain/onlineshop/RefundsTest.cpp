// The refunds page: a refund's defaults, the paged read by the total, the return
// bill's figures, and refunds turned into return bills against a real store.
#include "ShopRig.h"

#include "onlineshop/RefundRules.h"
#include "onlineshop/TBRefundDlg.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using R = CTBRefundDlg;
using namespace tbrefund;

// The parser's success is not checked, so the literals handed to this helper have to be
// well-formed JSON.
Json::Value Parse(const std::string& text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// Two pieces at 50.00 with 90.00 paid back are the figures the later checks rest on, and the trade
// number is T followed by the refund's id. The extra text comes after the last field and so has to
// begin with a comma, the reverse of what a helper inserting before a field would need.
std::string Refund(const std::string& id, bool returned = true, const std::string& extra = std::string())
{
    return R"({"refund_id":")" + id + R"(","has_good_return":)" + (returned ? "true" : "false") +
           R"(,"title":"保温杯","num":2,"price":"50.00","refund_fee":"90.00","num_iid":"810001","tid":"T)" + id +
           R"(","buyer_nick":"小雨点","modified":"2024-05-10 10:00:00","reason":"不想要了")" + extra + "}";
}

// The total is independent of how many refunds are listed, which lets a test announce more than
// one reply carries and so steer the paging.
std::string RefundsReply(int total, const std::vector<std::string>& refunds)
{
    std::string list;
    for (const std::string& r : refunds)
        list += (list.empty() ? "" : ",") + r;
    return R"({"refunds_receive_get_response":{"total_results":)" + std::to_string(total) + R"(,"refunds":[)" + list +
           "]}}";
}

TEST(TBRefunds, ARefundsMissingKeysTakeTheirDefaults)
{
    // Only the id and a title are given, so the other fields read here are defaults. They differ
    // by field: "0" for the description, "false" for the nick and the company, empty for the code
    // and the reason. The quote in the title becomes an asterisk.
    const RefundRecord r = ReadRefund(Parse(R"({"refund_id":"R1","title":"a'b"})"));
    EXPECT_EQ(r[RefundRecord::DESC], CString(u"0"));
    EXPECT_EQ(r[RefundRecord::BUYER_NICK], CString(u"false"));
    EXPECT_EQ(r[RefundRecord::COMPANY_NAME], CString(u"false"));
    EXPECT_TRUE(r[RefundRecord::OUTER_ID].IsEmpty());
    EXPECT_TRUE(r[RefundRecord::REASON].IsEmpty());
    EXPECT_EQ(r[RefundRecord::TITLE], CString(u"a*b"));
    EXPECT_EQ(DescText(r), CString(u"退款说明：0 "));
    EXPECT_TRUE(GoodsReturned(Parse(R"({"has_good_return":true})")));
    EXPECT_TRUE(GoodsReturned(Parse(R"({"has_good_return":"true"})")));
    // The text form is compared with its case, so only the boolean and the lowercase "true" count
    // as returned goods; a missing key counts as not returned.
    EXPECT_FALSE(GoodsReturned(Parse(R"({"has_good_return":"TRUE"})")));
    EXPECT_FALSE(GoodsReturned(Parse(R"({})")));
}

TEST(TBRefunds, AReturnsFiguresAreNegativeAndItsDiscountTheRefundsShare)
{
    // Price 50 times quantity 2 is 100, and the refund of 90 is 90 percent of it, hence the
    // discount of 90.00. Quantity, amount and refund turn negative for a return bill, while price
    // and discount stay positive.
    const ReturnFigures f = ReturnFiguresOf(50, 2, 90, 2, 2);
    EXPECT_EQ(f.price, CString(u"50.00"));
    EXPECT_EQ(f.quantity, CString(u"-2.00"));
    EXPECT_EQ(f.amount, CString(u"-100.00"));
    EXPECT_EQ(f.refund, CString(u"-90.00"));
    EXPECT_EQ(f.disc, CString(u"90.00"));
    EXPECT_EQ(ReturnFiguresOf(50, 2, 100, 2, 2).disc, CString(u"100.00"));
    // A price of 0 makes the amount 0, which cannot be divided by; the discount is then 100.
    EXPECT_EQ(ReturnFiguresOf(0, 2, 0, 2, 2).disc, CString(u"100.00"));
    EXPECT_EQ(BatchResultText(3, 3), CString(u"恭喜，淘宝退款单数据同步成功！"));
    EXPECT_EQ(BatchResultText(3, 2), CString(u"淘宝退款单数据同步成功2条，失败1！"));
    // Nothing done out of nothing is not reported as full success, although no refund failed.
    EXPECT_EQ(BatchResultText(0, 0), CString(u"淘宝退款单数据同步成功0条，失败0！"));
}

TEST(TBRefunds, TheReadAsksForPagesWhileTheTotalLastKeptNeedsThem)
{
    struct Case {
        int total;
        std::size_t pages;
    };
    // A total of 3 takes a second request and a total of 2 does not, which fits two refunds to a
    // page. Each case has a rig of its own, so the requests counted are its own.
    for (const Case c : {Case{3, 2}, Case{2, 1}}) {
        ShopRig rig;
        CTBMenuWnd& window = rig.OpenSignedIn();
        window.ShowPage(CTBMenuWnd::PAGE_REFUNDS);
        R& page = *window.RefundsPage();
        rig.gateway.AnswerPathInTurn("/taobao/taobao/refunds/get",
                                     {RefundsReply(c.total, {Refund("A1"), Refund("A2", false)}),
                                      RefundsReply(c.total, {Refund("A3")})});
        page.SendMessage(WM_COMMAND, MAKEWPARAM(R::IDC_READ, BN_CLICKED), 0);
        ASSERT_TRUE(WaitFor([&] { return !page.Reading(); }, 20000)) << c.total;
        EXPECT_EQ(rig.gateway.RequestsOf("/taobao/taobao/refunds/get").size(), c.pages) << c.total;
        // A2 is read but not listed because its goods were not returned. Two pages leave A1 and
        // A3, one page leaves A1 alone.
        EXPECT_EQ(page.RefundsListed(), c.pages == 2 ? 2 : 1) << "only refunds whose goods came back";
        // The first refund's data row is grid row 4 and the next refund's is row 8, as the bill
        // test below uses them.
        EXPECT_EQ(page.CellText(R::COL_REFUND_ID, 4), CString(u"A1"));
        EXPECT_EQ(page.CellText(R::COL_AMOUNT, 4), CString(u"100.00"));
        ClientHarness::TakeBoxes();
    }
}

TEST(TBRefunds, ARefundBecomesOneReturnBillAndAConvertedOneIsNotListedAgain)
{
    ShopRig rig;
    CTBMenuWnd& window = rig.OpenSignedIn();
    window.ShowPage(CTBMenuWnd::PAGE_REFUNDS);
    R& page = *window.RefundsPage();
    // The stock starts at 10 so that the return can be seen in it, and the code is the one that
    // refund B1 carries.
    rig.Call("product.i", Parse(R"({"name":"保温杯 500ml","code":"BWB","pinyin":"bwb","cur_stock":10})"));
    rig.gateway.AnswerPath("/taobao/taobao/refunds/get",
                           RefundsReply(2, {Refund("B1", true, R"(,"outer_id":"BWB")"), Refund("B2")}));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(R::IDC_READ, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return !page.Reading(); }, 20000));
    ASSERT_EQ(page.RefundsListed(), 2);

    // The single return of the first block, its quantity lowered to 1.
    SSSetFloat(page.Grid(), R::COL_QUANTITY, 4, 1);
    CString failure;
    ASSERT_TRUE(page.CreateRefundBill(4, failure)) << Utf8(failure);
    const Json::Value sale = rig.Rows("SELECT bill_amt, disc_amt, pay_amt, disc, tye, remark, opt_on FROM sales");
    ASSERT_EQ(sale.size(), 1u);
    // The quantity comes from the grid and not from the gateway: one piece at 50 gives -50. The
    // refunded sum is not scaled down with it and stays at -90.
    EXPECT_DOUBLE_EQ(sale[0][0].asDouble(), -50.0);
    EXPECT_DOUBLE_EQ(sale[0][1].asDouble(), -90.0);
    EXPECT_EQ(sale[0][4].asInt(), 2);
    EXPECT_EQ(sale[0][5].asString(), "淘宝网退货单，买家ID：小雨点,淘宝单号：TB1");
    // The bill's date is the day of the refund's "modified" time, not the day of the test.
    EXPECT_EQ(sale[0][6].asString(), "2024-05-10");
    // The returned piece goes back into stock, 10 plus 1; the refund's own quantity of 2 would
    // have given 12.
    EXPECT_DOUBLE_EQ(rig.Rows("SELECT cur_stock FROM products WHERE code = 'BWB'")[0][0].asDouble(), 11.0);
    EXPECT_EQ(rig.Rows("SELECT local_status, local_billcode <> '' FROM net_tbrefund WHERE refund_id = 'B1'")[0][0].asString(),
              "1");
    // Converted: true without a second bill.
    EXPECT_TRUE(page.CreateRefundBill(4, failure));
    EXPECT_EQ(rig.Count("SELECT count(*) FROM sales"), 1);

    // The second refund has neither a code nor a link: its product is made and linked.
    ASSERT_TRUE(page.CreateRefundBill(8, failure)) << Utf8(failure);
    // The new product's name is put together from the title, the text "false" and the item number,
    // which keeps it apart from the 500ml product made above.
    EXPECT_EQ(rig.Count("SELECT count(*) FROM products WHERE name = '保温杯 false 810001' AND ptype_id = 2"), 1);
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbprodtlx WHERE num_iid = '810001'"), 1);
    // Two bills exist by now and there is still one company of this name, so the second bill did
    // not make it again.
    EXPECT_EQ(rig.Count("SELECT count(*) FROM companies WHERE name = '淘宝网客户'"), 1);

    // A new read lists neither again; a row without a mirror is "退货单不存在".
    page.SendMessage(WM_COMMAND, MAKEWPARAM(R::IDC_READ, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return !page.Reading(); }, 20000));
    EXPECT_EQ(page.RefundsListed(), 0);
    // The read left nothing listed, so the row is filled by hand. The id is unknown to the mirror,
    // and the bill is refused with a reason in place of being made from the grid's cells.
    SSSetData(page.Grid(), R::COL_REFUND_ID, 4, u"NOPE");
    SSSetFloat(page.Grid(), R::COL_QUANTITY, 4, 1);
    EXPECT_FALSE(page.CreateRefundBill(4, failure));
    EXPECT_EQ(failure, CString(u"退货单不存在"));
    ClientHarness::TakeBoxes();
}

} // namespace
} // namespace oxa::test

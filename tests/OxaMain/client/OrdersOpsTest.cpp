// Sale orders through the client against the real service: saved, partly
// delivered by a sales bill made from them, read back, closed and reopened.
#include "MoneyFixture.h"

namespace oxa::test {
namespace {

// The first three are states an order can hold; kAllStates is only a filter value for the list.
constexpr int kOpen = 0;
constexpr int kDone = 1;
constexpr int kClosed = 2;
constexpr int kAllStates = 3;

class OrdersOpsTest : public MoneyTest {
protected:
    void SetUp() override
    {
        // Runs before each test, so the orders of a test always refer to a product and a customer
        // of its own.
        product = NewProduct("订单货品");
        customer = NewPartner(1, "订单客户");
    }

    // An order of 10 main units at 10 and 2 boxes (12 units each) at 100; its id.
    int SaveOrder(double deposit = 0)
    {
        // The amounts are 10 x 10 + 2 x 100 = 300, the total passed below. In main units the order
        // is 10 + 2 x 12 = 34, the quantity that completes it.
        const TextRowTable lines{OrderLine(product, 1, 1, 10, u"10", u"首行备注"),
                                 OrderLine(product, 2, 12, 100, u"2")};
        // _wtoi turns this text into 0, so a save that never sets the id yields 0 instead of a
        // plausible order number.
        CString newId = u"untouched";
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleOrder(kBillDate, 300, deposit, u"订单备注", customer, kCashAccount, lines, 2,
                                        newId, reply))
            << Utf8(ShownText());
        // Find must return 0, not merely succeed: the order's number has to begin with this
        // prefix.
        EXPECT_TRUE(JsonText(JsonMember(reply, "code")).Find(u"XSDD") == 0);
        return _wtoi(newId.GetString());
    }

    // A sales bill of main units made from the order; its id.
    int DeliverFromOrder(int orderId, double qty)
    {
        // One line in main units at price 10, so the bill's amounts are 10 x qty. Passing orderId
        // to AddSaleBill is what ties the delivery to the order.
        const TextRowTable lines{Line(product, 1, 1, 10, 1, qty)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleBill(kBillDate, u"", 1, 10 * qty, 10 * qty, 1, 0, u"", customer, kCashAccount, 1,
                                       orderId, lines, 1, newId, reply))
            << Utf8(ShownText());
        return _wtoi(newId.GetString());
    }

    // Reads the state from the stored order, so it shows changes the service made by itself, such
    // as completion after a delivery.
    int OrderState(int orderId)
    {
        Json::Value reply;
        EXPECT_TRUE(client.ReadSaleOrder(orderId, reply));
        return JsonInt(JsonMember(JsonMember(reply, "bill"), "state"));
    }

    // The three text filters are left empty, so only the state decides whether the order appears.
    bool Listed(int orderId, int stateFilter)
    {
        Json::Value reply;
        EXPECT_TRUE(client.QuerySaleOrders(u"", u"", u"", stateFilter, reply));
        return RowWithId(reply, orderId) >= 0;
    }

    int product = 0;
    int customer = 0;
};

// Follows one order through deposit, partial delivery, reading back, listing and a refused
// deletion; later steps rely on the sales bill made in the middle.
TEST_F(OrdersOpsTest, SavedOrderIsPartlyDeliveredByASalesBillAndReadsBackWithItsDeliveries)
{
    const int orderId = SaveOrder(30);
    ASSERT_GT(orderId, 0);
    // The deposit settles part of what the customer owes.
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), -30);
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), 30);

    // 16 units fill the first line (10) and six units of the boxes' line.
    const int saleId = DeliverFromOrder(orderId, 16);
    ASSERT_GT(saleId, 0);

    Json::Value reply;
    ASSERT_TRUE(client.ReadSaleOrder(orderId, reply));
    const Json::Value& bill = JsonMember(reply, "bill");
    EXPECT_EQ(JsonInt(JsonMember(bill, "id")), orderId);
    EXPECT_EQ(JsonText(JsonMember(bill, "remark")), CString(u"订单备注"));
    EXPECT_EQ(JsonText(JsonMember(bill, "company_name")), CString(u"订单客户"));
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(bill, "pay_amt")), 30);
    EXPECT_EQ(JsonInt(JsonMember(bill, "state")), kOpen);

    // qty counts in the line's own unit, while mqty and pay_mqty count main units. The second line
    // therefore has 2 boxes, 2 x 12 = 24 main units, of which 16 - 10 = 6 are delivered.
    const Json::Value& items = JsonMember(reply, "items");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(JsonText(JsonMember(items[0u], "remark")), CString(u"首行备注"));
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(items[0u], "qty")), 10);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(items[0u], "pay_mqty")), 10);
    EXPECT_EQ(JsonInt(JsonMember(items[1u], "utye")), 2);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(items[1u], "ratio")), 12);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(items[1u], "mqty")), 24);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(items[1u], "pay_mqty")), 6);

    // Lists the sales bills made from the order: here the single delivery, worth 16 x 10 = 160.
    Json::Value bills;
    ASSERT_TRUE(client.ReadSaleOrderToExecute(orderId, bills));
    ASSERT_EQ(RowCount(bills), 1);
    EXPECT_EQ(JsonInt(Cell(bills, 0, "id")), saleId);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(bills, 0, "disc_amt")), 160);

    // The list filters by state; 3 sends no state and lists every order.
    EXPECT_TRUE(Listed(orderId, kOpen));
    EXPECT_FALSE(Listed(orderId, kDone));
    EXPECT_TRUE(Listed(orderId, kAllStates));

    // An order a sales bill was made from stays.
    EXPECT_FALSE(client.DeleteSaleOrder(orderId));
    EXPECT_GE(ShownText().Find(u"该单据已经关联生成销售单，不能删除！"), 0);
    EXPECT_TRUE(Listed(orderId, kAllStates));
}

TEST_F(OrdersOpsTest, FullDeliveryCompletesTheOrderWhichThenCannotBeClosed)
{
    const int orderId = SaveOrder();
    // 34 is the whole order in main units, 10 + 2 x 12. The delivery alone moves the state to
    // done; no call sets it.
    DeliverFromOrder(orderId, 34);
    EXPECT_EQ(OrderState(orderId), kDone);
    EXPECT_TRUE(Listed(orderId, kDone));
    EXPECT_FALSE(client.SetSaleOrderState(orderId, kClosed));
    EXPECT_GE(ShownText().Find(u"订单已完成，不能关闭！"), 0);
}

TEST_F(OrdersOpsTest, ClosedOrderReopensAndAnUnusedOrderIsDeleted)
{
    const int orderId = SaveOrder(50);
    ASSERT_TRUE(client.SetSaleOrderState(orderId, kClosed));
    EXPECT_EQ(OrderState(orderId), kClosed);
    // The closed order has to move between the filters: found under closed and no longer under
    // open.
    EXPECT_TRUE(Listed(orderId, kClosed));
    EXPECT_FALSE(Listed(orderId, kOpen));

    ASSERT_TRUE(client.SetSaleOrderState(orderId, kOpen));
    EXPECT_EQ(OrderState(orderId), kOpen);

    ASSERT_TRUE(client.DeleteSaleOrder(orderId));
    EXPECT_FALSE(Listed(orderId, kAllStates));
    // The deposit went back with the order.
    EXPECT_DOUBLE_EQ(PartnerBalance(1, customer), 0);
    EXPECT_DOUBLE_EQ(AccountBalance(kCashAccount), 0);
    // ShownText gathers the boxes since they were last taken, so this covers closing, reopening
    // and deleting together.
    EXPECT_TRUE(ShownText().IsEmpty());
}

TEST_F(OrdersOpsTest, ChangedOrderKeepsItsIdNumberAndDeliveries)
{
    const int orderId = SaveOrder();
    DeliverFromOrder(orderId, 4);
    Json::Value before;
    // Kept to compare the order's number after the change.
    ASSERT_TRUE(client.ReadSaleOrder(orderId, before));

    // Typed cells go out by their numeric prefix; the delivered count sent is the screen's, not the store's.
    const TextRowTable lines{OrderLine(product, 1, 1, 10, u"12.5件", u"改后", u"99")};
    // The quantity "12.5件" counts as 12.5, and at price 10 that makes the 125 passed as the
    // amount.
    CString newId;
    Json::Value reply;
    ASSERT_TRUE(client.UpdateSaleOrder(orderId, kBillDate, 125, 0, u"改过", customer, kCashAccount, lines, 1, newId,
                                       reply))
        << Utf8(ShownText());
    EXPECT_EQ(_wtoi(newId.GetString()), orderId);

    Json::Value after;
    ASSERT_TRUE(client.ReadSaleOrder(orderId, after));
    EXPECT_EQ(JsonText(JsonMember(JsonMember(after, "bill"), "code")),
              JsonText(JsonMember(JsonMember(before, "bill"), "code")));
    EXPECT_EQ(JsonText(JsonMember(JsonMember(after, "bill"), "remark")), CString(u"改过"));
    const Json::Value& items = JsonMember(after, "items");
    // The update replaces the lines as a whole: the order had two and now has the one that was
    // sent.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(items[0u], "qty")), 12.5);
    EXPECT_EQ(JsonText(JsonMember(items[0u], "remark")), CString(u"改后"));
    // The delivery of 4 made before the change is kept, and the 99 sent in the line is ignored.
    EXPECT_DOUBLE_EQ(JsonReal(JsonMember(items[0u], "pay_mqty")), 4);
}

TEST_F(OrdersOpsTest, RefusedOrderIsNotReportedAsSaved)
{
    struct Case {
        const char* name;
        int lineCount;
        double deposit;
        const char16_t* shown;
    };
    // The line count decides what is sent: with 0 the order has no items, although the table
    // passed holds a row. In the second case the deposit of 500 exceeds the amount of 30.
    const Case cases[] = {
        {"no lines: no items sent", 0, 0, u"请输入单据货品明细"},
        {"deposit above the amount", 1, 500, u"定金不能超过单据金额！"},
    };
    const TextRowTable lines{OrderLine(product, 1, 1, 10, u"3")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString newId = u"untouched";
        Json::Value reply;
        EXPECT_FALSE(
            client.AddSaleOrder(kBillDate, 30, c.deposit, u"", customer, kCashAccount, lines, c.lineCount, newId, reply))
            << reply.toStyledString();
        // A refused save must leave the id alone, or a caller could take the order for saved.
        EXPECT_EQ(newId, CString(u"untouched"));
        // Taking the text empties the box list, so it is kept in a variable for both the check and
        // the failure message, and the next case starts with no boxes.
        const CString shown = ShownText();
        EXPECT_GE(shown.Find(c.shown), 0) << Utf8(shown) << reply.toStyledString();
    }
    // Asks for all states, so an order stored despite the refusal would show up whatever its
    // state.
    Json::Value list;
    ASSERT_TRUE(client.QuerySaleOrders(u"", u"", u"", kAllStates, list)) << Utf8(ShownText());
    EXPECT_EQ(RowCount(list), 0) << list.toStyledString();
}

} // namespace
} // namespace oxa::test

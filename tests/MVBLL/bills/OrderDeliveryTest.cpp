#include <MVBLL/OrderSaleBLL.h>

#include "BillsFixture.h"
#include "../../../src/MVBLL/bills/DeliveryRules.h"

#include <PrintText.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oxa::test::AddBill;
using oxa::test::AddProduct;
using oxa::test::BillsSuite;
using oxa::test::NewBillLine;
using oxa::test::WriteKind;

class LegacyOrderDelivery : public BillsSuite {
protected:
    LegacyOrderDelivery()
    {
        pairs = AddProduct(db(), {.name = u"袜子", .code = u"P01"});
        other = AddProduct(db(), {.name = u"手套", .code = u"P02"});
    }

    long long AddOrder(const CString& code, int state = 0)
    {
        mvbll::BoundDML(db(),
                        u"INSERT INTO SaleOrderBills(BillCode, BillType, BillDate, CompanyID, BillState) "
                        u"VALUES (?, 1, '2024-01-10', 1, ?)",
                        code, state);
        return db().lastRowId();
    }
    // coefficient: the text the order save stored.
    long long AddOrderLine(long long order, long long product, double ordered, const CString& coefficient)
    {
        mvbll::BoundDML(db(),
                        u"INSERT INTO SaleOrderBillItems(SaleOrderID, BillCode, ProductID, ShowItemCount, "
                        u"Coefficient) SELECT ?, BillCode, ?, ?, ? FROM SaleOrderBills WHERE SaleOrderID = ?",
                        order, product, ordered, coefficient, order);
        return db().lastRowId();
    }
    // A sales bill of base-unit quantities, already sent.
    long long Sale(std::vector<NewBillLine> lines, const CString& date = u"2024-01-15")
    {
        const long long id = AddBill(db(), {.date = date, .lines = std::move(lines), .ledgerRows = false});
        mvbll::BoundDML(db(), u"UPDATE SaleBills SET IsSend = 1 WHERE SaleID = ?", id);
        return id;
    }
    // Links the sales bill and adds its quantities (direction 0) or takes them back (1).
    int Send(long long order, long long sale, int direction = 0)
    {
        return orders.UpdateOrderSendCount(db(), static_cast<int>(order), static_cast<int>(sale), direction);
    }
    double Delivered(long long line)
    {
        CppSQLite3Query q = mvbll::BoundQuery(
            db(), u"SELECT CAST(FnshItemCount AS REAL) FROM SaleOrderBillItems WHERE SaleOrderItemID = ?", line);
        return q.getFloatField(0, -999);
    }
    int State(long long order)
    {
        return static_cast<int>(
            mvbll::BoundScalar(db(), -1, u"SELECT BillState FROM SaleOrderBills WHERE SaleOrderID = ?", order));
    }
    // SaleOrderID, SaleOrderCode (\N for none) and IsSend of a sales bill.
    std::string Link(long long sale)
    {
        CppSQLite3Query q = mvbll::BoundQuery(
            db(), u"SELECT SaleOrderID, IFNULL(SaleOrderCode, '\\N'), IsSend FROM SaleBills WHERE SaleID = ?", sale);
        return Utf8(CString(q.getStringField(0)) + u"|" + q.getStringField(1) + u"|" + q.getStringField(2));
    }

    COrderSaleBLL orders;
    long long pairs = 0;
    long long other = 0;
};

// 6 pieces on a line of pairs (coefficient 2) ordered 3 complete it, and the order;
// deleting the bill takes the 3 back and the order is in progress again.
TEST_P(LegacyOrderDelivery, SixPiecesCompleteThreePairsAndDeletingTakesThemBack)
{
    const long long order = AddOrder(u"DD202401100001", 2); // closed: the next link recomputes
    const long long line = AddOrderLine(order, pairs, 3, u"2");
    const long long sale = Sale({{.productId = pairs, .count = 6, .price = 2}});

    EXPECT_EQ(Send(order, sale), 1);
    EXPECT_DOUBLE_EQ(Delivered(line), 3);
    EXPECT_EQ(State(order), 1);
    EXPECT_EQ(Link(sale), std::to_string(order) + "|DD202401100001|0");

    EXPECT_EQ(Send(order, sale, 1), 1);
    EXPECT_DOUBLE_EQ(Delivered(line), 0);
    EXPECT_EQ(State(order), 0);
    EXPECT_EQ(Link(sale), std::to_string(order) + "|DD202401100001|0"); // the link runs both ways
}

// Two lines of one product: the first is filled first, the rest goes on the second,
// more than it ordered on the last; taking back runs from the last line, none below 0.
TEST_P(LegacyOrderDelivery, TwoLinesOfOneProductAreFilledInOrder)
{
    const long long order = AddOrder(u"DD1");
    const long long first = AddOrderLine(order, pairs, 2, u"1");
    const long long second = AddOrderLine(order, pairs, 3, u"2");
    const long long small = Sale({{.productId = pairs, .count = 5}});
    const long long big = Sale({{.productId = pairs, .count = 4}, {.productId = pairs, .count = 6}});

    ASSERT_EQ(Send(order, small), 1);
    EXPECT_DOUBLE_EQ(Delivered(first), 2);
    EXPECT_DOUBLE_EQ(Delivered(second), 1.5);
    EXPECT_EQ(State(order), 0);

    ASSERT_EQ(Send(order, big), 1);
    EXPECT_DOUBLE_EQ(Delivered(first), 2);
    EXPECT_DOUBLE_EQ(Delivered(second), 6.5); // 3 ordered, 7 pieces more than that
    EXPECT_EQ(State(order), 1);

    ASSERT_EQ(Send(order, small, 1), 1);
    EXPECT_DOUBLE_EQ(Delivered(first), 2);
    EXPECT_DOUBLE_EQ(Delivered(second), 4);
    EXPECT_EQ(State(order), 1);

    // Taken back twice: the counts stop at 0.
    ASSERT_EQ(Send(order, big, 1), 1);
    ASSERT_EQ(Send(order, big, 1), 1);
    EXPECT_DOUBLE_EQ(Delivered(first), 0);
    EXPECT_DOUBLE_EQ(Delivered(second), 0);
    EXPECT_EQ(State(order), 0);
}

// A line whose coefficient the order stored as 0 or empty counts in base units.
TEST_P(LegacyOrderDelivery, ACoefficientOfZeroOrNoneCountsAsOne)
{
    const long long order = AddOrder(u"DD1");
    const long long zero = AddOrderLine(order, pairs, 2, u"0");
    const long long none = AddOrderLine(order, other, 2, u"");
    const long long sale = Sale({{.productId = pairs, .count = 2}, {.productId = other, .count = 2}});

    EXPECT_EQ(Send(order, sale), 1);
    EXPECT_DOUBLE_EQ(Delivered(zero), 2);
    EXPECT_DOUBLE_EQ(Delivered(none), 2);
    EXPECT_EQ(State(order), 1);
}

// A product that is not on the order changes no line; the bill is linked all the same.
TEST_P(LegacyOrderDelivery, AProductNotOnTheOrderChangesNoLine)
{
    const long long order = AddOrder(u"DD1");
    const long long line = AddOrderLine(order, pairs, 3, u"1");
    const long long sale = Sale({{.productId = other, .count = 5}});

    EXPECT_EQ(Send(order, sale), 1);
    EXPECT_DOUBLE_EQ(Delivered(line), 0);
    EXPECT_EQ(State(order), 0);
    EXPECT_EQ(Link(sale), std::to_string(order) + "|DD1|0");
}

// Order id 0 unlinks the bill and counts on no order, also not on lines that carry 0.
TEST_P(LegacyOrderDelivery, OrderIdZeroUnlinksAndCountsNothing)
{
    const long long order = AddOrder(u"DD1", 2);
    const long long line = AddOrderLine(order, pairs, 3, u"1");
    mvbll::BoundDML(db(),
                    u"INSERT INTO SaleOrderBillItems(SaleOrderID, ProductID, ShowItemCount, Coefficient) "
                    u"VALUES (0, ?, 1, 1)",
                    pairs);
    const long long stray = db().lastRowId();
    const long long sale = Sale({{.productId = pairs, .count = 2}});
    mvbll::BoundDML(db(), u"UPDATE SaleBills SET SaleOrderID = ?, SaleOrderCode = 'DD1' WHERE SaleID = ?", order,
                    sale);

    EXPECT_EQ(Send(0, sale), 1);
    EXPECT_EQ(Link(sale), "0|\\N|0");
    EXPECT_DOUBLE_EQ(Delivered(line), 0);
    EXPECT_DOUBLE_EQ(Delivered(stray), 0);
    EXPECT_EQ(State(order), 2);
}

// A failure anywhere leaves the link, the counts and the state as they were: 0.
TEST_P(LegacyOrderDelivery, AFailedCountWritesNothing)
{
    const long long order = AddOrder(u"DD1");
    const long long first = AddOrderLine(order, pairs, 1, u"1");
    const long long second = AddOrderLine(order, other, 1, u"1");
    const long long sale = Sale({{.productId = pairs, .count = 1}, {.productId = other, .count = 1}});

    struct Case {
        const char16_t* table;
        int n;
        const char* logged; // in the log line
    } cases[] = {
        {u"SaleOrderBillItems", 2, "UPDATE SaleOrderBillItems SET FnshItemCount"}, // the second line
        {u"SaleOrderBills", 1, "planted failure"},                                // the state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table));
        store.FailNthWrite(c.table, c.n, WriteKind::Update);
        log.Forget();
        EXPECT_EQ(Send(order, sale), 0);
        store.ClearPlantedFailures();
        EXPECT_DOUBLE_EQ(Delivered(first), 0);
        EXPECT_DOUBLE_EQ(Delivered(second), 0);
        EXPECT_EQ(State(order), 0);
        EXPECT_EQ(Link(sale), "0|\\N|1");
        EXPECT_NE(log.All().find(c.logged), std::string::npos) << log.All();
    }
}

// The state by order or by a bill made from it (exactly one id), the bills made from
// an order and how many there are.
TEST_P(LegacyOrderDelivery, TheStatusReads)
{
    const long long order = AddOrder(u"DD1");
    const long long empty = AddOrder(u"DD2");
    store.Exec(u"UPDATE SaleOrderBills SET BillState = NULL WHERE BillCode = 'DD2'");
    const long long early = Sale({}, u"2024-01-12");
    const long long late = Sale({}, u"2024-01-20");
    const long long opening = Sale({}, u"2024-01-25");
    const long long loose = Sale({});
    mvbll::BoundDML(db(), u"UPDATE SaleBills SET IsSystem = 1 WHERE SaleID = ?", opening);
    for (const long long sale : {early, late, opening})
        ASSERT_EQ(Send(order, sale), 1);
    const int id = static_cast<int>(order);

    EXPECT_EQ(orders.UpdateOrderBillStatus(db(), 7, id, msg), 1); // whatever integer it is
    struct Case {
        int order, sale, state;
    } cases[] = {
        {id, 0, 7},
        {0, static_cast<int>(late), 7},
        {0, 0, 0},
        {id, static_cast<int>(late), 0},
        {static_cast<int>(empty), 0, 0},
        {0, static_cast<int>(loose), 0}, // made from no order
        {999, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orders.GetOrderBillStatus(db(), c.order, c.sale), c.state) << c.order << ", " << c.sale;

    EXPECT_EQ(Joined(orders.GetOrderSend(db(), id, msg), u"SaleID"),
              std::to_string(late) + "|" + std::to_string(early));
    EXPECT_EQ(Joined(orders.GetOrderSend(db(), 0, msg), u"SaleID"), "");
    EXPECT_EQ(orders.SaleOrderIsPush(db(), id, msg), 3); // the system bill counts here
    EXPECT_EQ(orders.SaleOrderIsPush(db(), 0, msg), 0);
    EXPECT_EQ(orders.SaleOrderIsPush(db(), static_cast<int>(empty), msg), 0);

    store.FailNthWrite(u"SaleOrderBills", 1, WriteKind::Update);
    EXPECT_EQ(orders.UpdateOrderBillStatus(db(), 2, id, msg), -1);
    EXPECT_NE(Utf8(msg).find("planted failure"), std::string::npos) << Utf8(msg);
    EXPECT_EQ(State(order), 7);
}

// A line's selection mark, and the reset flag that clears every mark of every order.
TEST_P(LegacyOrderDelivery, TheResetFlagClearsEveryMark)
{
    const long long order = AddOrder(u"DD1");
    const long long another = AddOrder(u"DD2");
    const long long line = AddOrderLine(order, pairs, 1, u"1");
    const long long beside = AddOrderLine(order, other, 1, u"1");
    AddOrderLine(another, pairs, 1, u"1");
    const CString marks = u"SELECT GROUP_CONCAT(ItemState, '') FROM (SELECT ItemState FROM SaleOrderBillItems "
                          u"ORDER BY SaleOrderItemID)";

    EXPECT_EQ(orders.UpdateOrderBillItemStatus(db(), 1, static_cast<int>(line), static_cast<int>(order), 0), 1);
    EXPECT_EQ(orders.UpdateOrderBillItemStatus(db(), 1, static_cast<int>(beside), static_cast<int>(another), 0), 1);
    EXPECT_EQ(Text(marks), "100"); // the line is not on that order
    store.Exec(u"UPDATE SaleOrderBillItems SET ItemState = 1");

    EXPECT_EQ(orders.UpdateOrderBillItemStatus(db(), 1, static_cast<int>(line), static_cast<int>(order), 1), 1);
    EXPECT_EQ(Text(marks), "000");
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyOrderDelivery, oxa::test::BothNumberColumns(), oxa::test::NumberColumnsName);

// The spread of one sales line (base units) over an order's lines of its product.
TEST(LegacyOrderDelivery, SpreadOverTheLinesOfAProduct)
{
    using mvbll::delivery::OrderLine;
    struct Case {
        const char* what;
        std::vector<OrderLine> lines; // ordered, delivered, coefficient
        double quantity;
        std::vector<double> delivered;
    } cases[] = {
        {"one line, in pairs", {{3, 0, 2}}, 6, {3}},
        {"first line first", {{2, 0, 1}, {3, 0, 1}}, 4, {2, 2}},
        {"a full line is passed", {{2, 2, 1}, {3, 0, 1}}, 1, {2, 1}},
        {"the rest on the last", {{2, 0, 1}, {3, 0, 2}}, 12, {2, 5}},
        {"each line its own coefficient", {{1, 0, 12}, {5, 0, 1}}, 15, {1, 3}},
        {"part of a shown unit", {{3, 0, 2}}, 1, {0.5}},
        {"an overfull line takes nothing", {{1, 4, 1}, {1, 0, 1}}, 1, {4, 1}},
        {"coefficient 0 counts as 1", {{2, 0, 0}, {2, 0, 1}}, 3, {2, 1}},
        {"a negative one too", {{2, 0, -3}}, 2, {2}},
        {"taking back from the last", {{2, 2, 1}, {3, 3, 1}}, -4, {1, 0}},
        {"taking back in shown units", {{3, 3, 2}}, -2, {2}},
        {"taking back stops at 0", {{2, 1, 1}, {3, 1, 1}}, -5, {0, 0}},
        {"a negative count is not raised", {{2, -1, 1}, {2, 1, 1}}, -3, {-1, 0}},
        {"nothing", {{2, 1, 1}}, 0, {1}},
        {"thirds add up to the whole", {{1, 2.0 / 3, 3}}, 1, {1}},
    };
    for (Case& c : cases) {
        mvbll::delivery::Spread(c.lines, c.quantity);
        ASSERT_EQ(c.lines.size(), c.delivered.size()) << c.what;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_NEAR(c.lines[i].delivered, c.delivered[i], 1e-9) << c.what << ", line " << i + 1;
    }
    std::vector<OrderLine> none;
    mvbll::delivery::Spread(none, 5);
    EXPECT_TRUE(none.empty());
}

} // namespace

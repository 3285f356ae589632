/*
 * Tests what deleting or changing a sale order does to the sales bills made from it, to the
 * deposit and to the upload queue. MakeOrderWithDelivery builds the starting point: an order, a
 * bill linked to it and an unlinked one. The tests then call COrderSaleBLL, directly or through
 * ChangeOrder, and read the tables back, or compare snapshots of the whole file where nothing may
 * be written. They belong to the LegacyBillDelete suite, which SaleBillDeleteTest.cpp instantiates
 * for both kinds of number columns.
 */
#include "BillsFixture.h"
#include "SaleOrderRig.h"

#include <PrintText.h>

#include <string>

namespace oxa::test {
namespace {

// An order of 6 colas to 张三 with a deposit of 30 in 银行卡 (balance 50 before),
// and a sales bill made from it that delivered 2; another sales bill was made
// from no order.
struct OrderWithDelivery {
    long long cola = 0;
    int orderId = 0;
    long long delivered = 0;
    long long unrelated = 0;
};

// The order has to be saved first, because the delivery is linked by its id and number. The caller
// must check that orderId is at least 1 before using the rest; a failed save is reported only
// through it and msg.
OrderWithDelivery MakeOrderWithDelivery(OlderLayoutStore& store, CString& msg)
{
    CppSQLite3DB& db = store.db();
    OrderWithDelivery made;
    made.cola = AddProduct(db, {.name = u"可乐", .code = u"P01", .openingCount = 10});
    AddSettleAcct(db, {.name = u"银行卡", .initAmount = 50});
    made.orderId = SaveOrder(db,
                             {.account = u"银行卡",
                              .lines = {{.name = u"可乐", .count = u"6", .amount = u"15", .showCount = u"6"}}},
                             msg);
    const CString number = store.ScalarText(u"SELECT BillCode FROM SaleOrderBills");
    made.delivered = AddBill(db, {.companyId = 3, .lines = {{.productId = made.cola, .count = 2, .price = 2.5}}});
    made.unrelated = AddBill(db, {.lines = {{.productId = made.cola, .count = 1, .price = 2.5}}});
    // The link is written straight into the table. IsSend is set to 1 so that a later reset to 0
    // can be seen.
    store.Exec(u"UPDATE SaleBills SET SaleOrderID = " + IdText(made.orderId) + u", SaleOrderCode = '" + number +
               u"', IsSend = 1 WHERE SaleID = " + IdText(made.delivered));
    // An empty order number and no order id: the row that a careless match on the number would
    // wrongly pick up.
    store.Exec(u"UPDATE SaleBills SET SaleOrderCode = '', IsSend = 1 WHERE SaleID = " + IdText(made.unrelated));
    // Stands for the 2 colas delivered out of 6. The order has one line, so no WHERE is needed.
    store.Exec(u"UPDATE SaleOrderBillItems SET FnshItemCount = 2");
    return made;
}

TEST_P(LegacyBillDelete, AnOrderDeletionTakesItsDepositBackAndUnlinksItsSalesBills)
{
    const OrderWithDelivery made = MakeOrderWithDelivery(store, msg);
    ASSERT_GE(made.orderId, 1) << Utf8(msg);
    // Read before the deletion, since the line is gone afterwards and the queue is expected to
    // name it.
    const int lineId = Count(u"SELECT SaleOrderItemID FROM SaleOrderBillItems");

    EXPECT_EQ(COrderSaleBLL().DeleteBillByID(db(), made.orderId, msg), 1) << Utf8(msg);
    EXPECT_TRUE(msg.IsEmpty());
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM SaleOrderBills") + Count(u"SELECT COUNT(*) FROM SaleOrderBillItems"), 0);
    // The queue must hold the order's line first and its header second, and nothing else.
    EXPECT_EQ(Joined(db().execQuery(u"SELECT TableID || ',' || RecID || ',' || TableName AS r FROM UpLoadList "
                                    u"ORDER BY ID"),
                     u"r"),
              "12," + std::to_string(lineId) + ",SaleOrderBillItems|13," + std::to_string(made.orderId) +
                  ",SaleOrderBills");
    // The bill made from it points nowhere now, and goes up again; the other keeps its flag.
    EXPECT_EQ(Joined(db().execQuery(u"SELECT SaleID || ',' || SaleOrderID || ',' || IFNULL(SaleOrderCode, 'NULL') || "
                                    u"',' || IsSend AS r FROM SaleBills WHERE IsSystem = 0 ORDER BY SaleID"),
                     u"r"),
              std::to_string(made.delivered) + ",0,,0|" + std::to_string(made.unrelated) + ",0,,1");
    // The account went from 50 to 80 with the deposit of 30 and must be back at 50; the customer
    // went from 0 to -30 and must be back at 0.
    EXPECT_EQ(Text(u"SELECT CAST(CurAmount AS REAL) FROM SettleAcct WHERE SettleAcctName = '银行卡'"), "50.0");
    EXPECT_EQ(Text(u"SELECT CAST(CurAmount AS REAL) FROM Companies WHERE CompanyName = '张三'"), "0.0");
    // A sum, so what counts is that the deposit and its reversal cancel out, not how many journal
    // rows carry them.
    EXPECT_EQ(Text(u"SELECT SUM(CAST(InAmount AS REAL)) FROM Account WHERE ProjectName = '收订金/欠款'"), "0.0");
    // An order moves no stock, so its deletion moves none either.
    EXPECT_EQ(Text(u"SELECT CAST(CurStock AS REAL) FROM Products WHERE ProductName = '可乐'"), "10.0");
}

// The one default line gives the store a real order, so a deletion that ignored the id would show
// in the snapshot.
TEST_P(LegacyBillDelete, DeletingAnIdThatNamesNoOrderWritesNothing)
{
    ASSERT_GE(SaveOrder(db(), {.lines = {{}}}, msg), 1) << Utf8(msg);
    const FileTables before = WholeFile(db());
    EXPECT_EQ(COrderSaleBLL().DeleteBillByID(db(), 99, msg), -1);
    EXPECT_EQ(Utf8(msg), "读取单据数据失败");
    EXPECT_TRUE(SameFile(before, db()));
}

TEST_P(LegacyBillDelete, AnOrderChangeRelinksTheSalesBillsByTheOldNumber)
{
    struct Case {
        const char16_t* numberArgument;
        const char* newNumber;
    };
    // The stored number finds the bills whatever the argument says; an empty one draws a new number.
    for (const Case c : {Case{u"2024010001", "2024010001"}, Case{u"", "2024010002"}, Case{u"DD-9", "DD-9"}}) {
        SCOPED_TRACE(Utf8(c.numberArgument));
        OlderLayoutStore fresh(Presets::Built, GetParam());
        CString message;
        const OrderWithDelivery made = MakeOrderWithDelivery(fresh, message);
        ASSERT_GE(made.orderId, 1) << Utf8(message);

        const int newId = ChangeOrder(fresh.db(), made.orderId,
                                      {.billCode = c.numberArgument,
                                       .account = u"银行卡",
                                       .deposit = u"50",
                                       .lines = {{.name = u"可乐", .count = u"8", .amount = u"20", .showCount = u"8"}}},
                                      message);
        // The changed order is a new row, so its id is above the old one. That is why the sales
        // bill has to be linked again.
        ASSERT_GT(newId, made.orderId) << Utf8(message);
        EXPECT_TRUE(message.IsEmpty());
        EXPECT_EQ(Utf8(fresh.ScalarText(u"SELECT BillCode FROM SaleOrderBills")), c.newNumber);
        EXPECT_EQ(Utf8(fresh.ScalarText(u"SELECT SaleOrderID || ',' || SaleOrderCode FROM SaleBills WHERE SaleID = " +
                                        IdText(made.delivered))),
                  std::to_string(newId) + "," + c.newNumber);
        // The bill made from no order stays so, although its order number is empty.
        EXPECT_EQ(fresh.Scalar(u"SELECT SaleOrderID FROM SaleBills WHERE SaleID = " + IdText(made.unrelated)), 0);
        // The new lines count what the linked bill delivered.
        EXPECT_EQ(Utf8(fresh.ScalarText(u"SELECT CAST(FnshItemCount AS REAL) FROM SaleOrderBillItems")), "2.0");
        // The old order went (queued), the deposit moved from 30 to 50.
        EXPECT_EQ(fresh.Scalar(u"SELECT COUNT(*) FROM UpLoadList WHERE TableID = 13 AND RecID = " +
                               IdText(made.orderId)),
                  1);
        // 50 at the start, plus 30, less the 30 taken back, plus the new 50 makes 100. The
        // customer's balance follows the same path from -30 to -50; a forgotten reversal would
        // show as 130 and -80.
        EXPECT_EQ(Utf8(fresh.ScalarText(u"SELECT CAST(CurAmount AS REAL) FROM SettleAcct WHERE SettleAcctName = "
                                        u"'银行卡'")),
                  "100.0");
        EXPECT_EQ(Utf8(fresh.ScalarText(u"SELECT CAST(CurAmount AS REAL) FROM Companies WHERE CompanyName = '张三'")),
                  "-50.0");
    }
}

// The change deletes the old order before it saves the new one, so a failure in the save must
// bring the deletion back as well: the old order, its deposit and the link of its sales bill.
TEST_P(LegacyBillDelete, AnOrderChangeWhoseNewSaveFailsLeavesTheOldOrderAsItWas)
{
    const OrderWithDelivery made = MakeOrderWithDelivery(store, msg);
    ASSERT_GE(made.orderId, 1) << Utf8(msg);
    struct Case {
        const char* what;
        OrderArgs args;
        const char16_t* failingTable; // the write planted to fail, or none
        int n;
        WriteKind kind;
        int result;
    };
    // The rows without a table fail by their input: 100 due with 30 paid and no customer, a
    // product with a code but no name (the one that answers -2), and a price of letters. The
    // others fail by a planted write, where n counts the writes of that kind to the table from the
    // moment of planting.
    const Case cases[] = {
                {"arrears without a customer",
         {.customer = u"", .due = u"100", .deposit = u"30", .lines = {{}}},
         nullptr, 0, WriteKind::Any, -1},
        {"a line that fails", {.lines = {{}, {.name = u"雪碧"}}}, u"SaleOrderBillItems", 2, WriteKind::Insert, -1},
        {"a product that cannot be made", {.lines = {{.code = u"P9", .name = u""}}}, nullptr, 0, WriteKind::Any, -2},
        {"a price that is no number", {.lines = {{.price = u"abc"}}}, nullptr, 0, WriteKind::Any, -1},
        // The deletion's reversal is the day entry's first update, the new deposit its second.
        {"the journal", {.lines = {{}}}, u"Account", 2, WriteKind::Update, -1},
        {"the arrears", {.lines = {{}}}, u"Companies", 3, WriteKind::Update, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msg.Empty();
        // The passes share one store and the same old order. That works because a failed change
        // leaves the file as it was, and this snapshot proves it pass by pass.
        const FileTables before = WholeFile(db());
        if (c.failingTable)
            store.FailNthWrite(c.failingTable, c.n, c.kind);
        EXPECT_EQ(ChangeOrder(db(), made.orderId, c.args, msg), c.result);
        store.ClearPlantedFailures();
        EXPECT_FALSE(msg.IsEmpty());
        EXPECT_TRUE(SameFile(before, db()));
    }
}

// No order was saved here at all, so the id is looked up in an empty table.
TEST_P(LegacyBillDelete, ChangingAnIdThatNamesNoOrderWritesNothing)
{
    const FileTables before = WholeFile(db());
    EXPECT_EQ(ChangeOrder(db(), 5, {.lines = {{}}}, msg), -1);
    EXPECT_EQ(Utf8(msg), "读取单据数据失败");
    EXPECT_TRUE(SameFile(before, db()));
}

} // namespace
} // namespace oxa::test

/*
 * Saves sales and purchase bills through the client and reads them back, checking bill fields,
 * lines, numbers, query results and stock. The fixture opens each test with one customer and one
 * product holding 100 pieces, so each stock figure below is 100 plus purchases, minus sales, with
 * returns turned round. Stock is compared after several saves in a row, so the expected figures
 * depend on the order of the calls. Refused operations are judged by their result, by the message
 * boxes the harness collected and by output values that must stay as they were.
 */
#include "TradeFixture.h"

namespace oxa::test {
namespace {

// Keeps the customer and the product that the tests trade with, and wraps the two calls used
// repeatedly: asking for a bill number and saving a simple purchase.
class BillsOps : public TradeTest {
protected:
    void SetUp() override
    {
        // The partner and the product are created before each test body, so their ids can go
        // straight into bill lines. The second argument of NewProduct is the opening stock that
        // the later sums start from.
        customer = NewPartner(1, "开单客户");
        product = NewProduct("开单货品", 100);
    }

    // Asks for the number proposed for a kind of bill on the test date. EXPECT is used because a
    // function returning a value cannot use ASSERT; a refusal marks the test failed and hands back
    // the empty text.
    CString Prepared(const char16_t* kind)
    {
        CString code;
        EXPECT_TRUE(client.PrepareBillCode(kind, kBillDate, code));
        return code;
    }

    // A purchase of one main-unit line at price 5 through the client; its id.
    int SavePurchase(double qty, int kind = 1)
    {
        // The amounts passed below are 5 * qty, so a return with quantity -4 is sent as a bill of
        // -20 and quantity and amounts keep the same sign.
        const TextRowTable lines{Line(product, 1, 1, 5, 1, qty)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddPurchaseBill(kBillDate, kind, 5 * qty, 5 * qty, 1, 0, u"进货", kSupplier, kCashAccount,
                                           u"", lines, 1, newId, reply));
        // A refused save leaves newId empty, which converts to 0; callers that need the bill check
        // for an id above 0.
        return _wtoi(newId.GetString());
    }

    // GoogleTest builds a new fixture object for each test, so both ids start at 0 and are filled
    // by SetUp.
    int customer = 0;
    int product = 0;
};

// Saves a sale of two unlike lines and compares the reply with the same texts that were sent, then
// looks the bill up through the item query and the list query.
TEST_F(BillsOps, SalesBillReadsBackLineForLine)
{
    // The number is the kind, then 202603, then a four-digit sequence. ASSERT stops here because
    // the code is used for the save below.
    const CString code = Prepared(u"XSD");
    ASSERT_EQ(code, CString(u"XSD2026030001"));

    // The second line is counted in boxes, with a quantity typed as "2件".
    const TextRowTable lines{
        Line(product, 1, 1, 10, 0.9, 3, u"第一行"),
        {CString(Num(product)), u"2", u"12", u"100", u"1", u"100", u"2件", u"200", u"整箱"},
    };
    // The old text shows that a successful save replaces the output instead of appending to it or
    // leaving it.
    CString newId = u"旧";
    Json::Value reply;
    // The total 227 is 27 for three pieces at 10 with factor 0.9, plus 200 for two boxes at 100.
    // The final 2 is the number of lines to take from the table.
    ASSERT_TRUE(client.AddSaleBill(kBillDate, code, 1, 227, 220, 0.97, 100, u"春季促销", customer, kCashAccount, 1, 0,
                                   lines, 2, newId, reply));
    const int id = _wtoi(newId.GetString());
    ASSERT_GT(id, 0);
    // Converting to a number would accept trailing characters, so the text itself is compared with
    // the plain number as well.
    EXPECT_EQ(newId, Num(id));

    Json::Value read;
    ASSERT_TRUE(client.ReadSaleBill(id, read));
    const Json::Value& bill = read["bill"];
    EXPECT_EQ(JsonText(bill["code"]), code);
    EXPECT_EQ(JsonText(bill["opt_on"]), CString(kBillDate));
    EXPECT_EQ(JsonInt(bill["tye"]), 1);
    EXPECT_DOUBLE_EQ(JsonReal(bill["bill_amt"]), 227);
    EXPECT_DOUBLE_EQ(JsonReal(bill["disc_amt"]), 220);
    EXPECT_DOUBLE_EQ(JsonReal(bill["disc"]), 0.97);
    EXPECT_DOUBLE_EQ(JsonReal(bill["pay_amt"]), 100);
    EXPECT_EQ(JsonText(bill["remark"]), CString(u"春季促销"));
    EXPECT_EQ(JsonInt(bill["company_id"]), customer);
    EXPECT_EQ(JsonText(bill["company_name"]), CString(u"开单客户"));
    EXPECT_EQ(JsonInt(bill["acct_id"]), kCashAccount);
    EXPECT_EQ(JsonText(bill["acct_name"]), CString(u"现金"));
    EXPECT_EQ(JsonText(bill["user_name"]), CString(u"老板"));
    EXPECT_EQ(JsonInt(bill["sorder_id"]), 0);

    // Every line as its row of texts said, the typed quantity by its numeric prefix.
    const Json::Value& items = read["items"];
    // The loop indexes both rows, so a wrong count must end the test first.
    ASSERT_EQ(items.size(), 2u);
    // Pairs a key of the reply with the column of the line table it was sent in, so one loop can
    // compare many fields.
    struct Column {
        const char* key;
        int col;
    };
    for (Json::ArrayIndex i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Identifiers and the unit type are compared as integers, the amounts in the next loop as
        // reals.
        for (const Column& c : {Column{"product_id", 0}, Column{"utye", 1}})
            EXPECT_EQ(JsonInt(items[i][c.key]), lines.GetIntCell(static_cast<int>(i), c.col)) << c.key;
        for (const Column& c : {Column{"ratio", 2}, Column{"oprc", 3}, Column{"disc", 4}, Column{"prc", 5},
                                Column{"qty", 6}, Column{"amt", 7}})
            EXPECT_DOUBLE_EQ(JsonReal(items[i][c.key]), lines.GetRealCell(static_cast<int>(i), c.col)) << c.key;
        EXPECT_EQ(JsonText(items[i]["remark"]), lines.GetCell(static_cast<int>(i), 8));
    }
    // The loop reads its expected value through GetRealCell; this literal 2 also fixes what \"2件\"
    // has to mean, independently of that conversion.
    EXPECT_DOUBLE_EQ(JsonReal(items[1]["qty"]), 2);
    EXPECT_EQ(JsonText(items[1]["unit2"]), CString(u"箱"));

    Json::Value itemRows;
    // The ids are passed as text because this query takes a comma-separated list; a single id is a
    // list of one.
    ASSERT_TRUE(client.ReadSaleItems(Num(id), itemRows));
    ASSERT_EQ(RowCount(itemRows), 2);
    EXPECT_EQ(JsonText(Cell(itemRows, 0, "product_name")), CString(u"开单货品"));

    Json::Value list;
    // Both ends of the date range are the bill's own day, so the range includes its limits. The
    // search text is the beginning of the remark.
    ASSERT_TRUE(client.QuerySaleBills(kBillDate, kBillDate, u"春季", list));
    ASSERT_EQ(RowCount(list), 1);
    EXPECT_EQ(JsonInt(Cell(list, 0, "id")), id);
    // An empty end date leaves the range open. The bill is dated before this start, so the query
    // succeeds with no rows.
    ASSERT_TRUE(client.QuerySaleBills(u"2026-03-06", u"", u"", list));
    EXPECT_EQ(RowCount(list), 0);

    // 3 pieces and 2 boxes of 12 went out.
    EXPECT_DOUBLE_EQ(Stock(product), 100 - 3 - 24);
}

// Follows the stock through a purchase, a purchase return and a sales return, then checks that the
// purchase queries find the two purchase bills.
TEST_F(BillsOps, PurchaseBillsAndReturnsMoveTheStock)
{
    const int purchase = SavePurchase(10);
    ASSERT_GT(purchase, 0);
    EXPECT_DOUBLE_EQ(Stock(product), 110);

    Json::Value read;
    ASSERT_TRUE(client.ReadPurchaseBill(purchase, read));
    EXPECT_EQ(JsonInt(read["bill"]["company_id"]), kSupplier);
    // SavePurchase passes no number, so this one was given to the bill while it was saved.
    EXPECT_EQ(JsonText(read["bill"]["code"]), CString(u"JHD2026030001"));
    EXPECT_EQ(JsonText(read["bill"]["remark"]), CString(u"进货"));
    ASSERT_EQ(read["items"].size(), 1u);
    EXPECT_DOUBLE_EQ(JsonReal(read["items"][0]["qty"]), 10);

    // The bill screen sends a return's quantities negative.
    struct Case {
        const char* name;
        bool sale;
        double qty;
        double stockAfter;
    };
    // The cases build on each other and must keep this order: 110 - 4 = 106 after the purchase
    // return, then 106 + 2 = 108 after the sales return.
    for (const Case& c : {Case{"purchase return", false, -4, 106}, Case{"sales return", true, -2, 108}}) {
        SCOPED_TRACE(c.name);
        // Kind 2 marks a return in both directions; the sign of the quantity comes from the case.
        const int id = c.sale ? SaveSale(customer, product, c.qty, 2) : SavePurchase(c.qty, 2);
        ASSERT_GT(id, 0);
        ASSERT_TRUE(c.sale ? client.ReadSaleBill(id, read) : client.ReadPurchaseBill(id, read));
        EXPECT_EQ(JsonInt(read["bill"]["tye"]), 2);
        EXPECT_DOUBLE_EQ(Stock(product), c.stockAfter);
    }

    Json::Value lines;
    CString ids;
    // The purchase return was the first bill saved after the purchase, so its id is expected to be
    // the next number. Each bill has one line, which makes two rows.
    ids.Format(u"%d,%d", purchase, purchase + 1);
    ASSERT_TRUE(client.ReadPurchaseItems(ids, lines));
    EXPECT_EQ(RowCount(lines), 2);
    Json::Value list;
    // With all filters empty both purchase bills are listed, and the sales return is not among
    // them.
    ASSERT_TRUE(client.QueryPurchaseBills(u"", u"", u"", list));
    EXPECT_EQ(RowCount(list), 2);
}

// Changing a bill has to undo the stock effect of the old lines before the new ones count, and
// must keep the id and the number.
TEST_F(BillsOps, ChangedBillsKeepTheirIdAndTakeTheNewLines)
{
    const int sale = SaveSale(customer, product, 3);
    ASSERT_GT(sale, 0);
    Json::Value read;
    ASSERT_TRUE(client.ReadSaleBill(sale, read));
    const CString code = JsonText(read["bill"]["code"]);

    const TextRowTable lines{Line(product, 1, 1, 10, 1, 5, u"改后")};
    CString newId;
    Json::Value reply;
    // The number comes before the date here, while AddSaleBill takes the date first; both are
    // texts, so take care when copying arguments between the two calls.
    ASSERT_TRUE(client.UpdateSaleBill(sale, code, kBillDate, 1, 50, 50, 1, 0, u"改单", customer, kCashAccount, 1, 0,
                                      lines, 1, newId, reply));
    EXPECT_EQ(newId, Num(sale));
    ASSERT_TRUE(client.ReadSaleBill(sale, read));
    EXPECT_EQ(JsonText(read["bill"]["code"]), code);
    EXPECT_EQ(JsonText(read["bill"]["remark"]), CString(u"改单"));
    ASSERT_EQ(read["items"].size(), 1u);
    EXPECT_DOUBLE_EQ(JsonReal(read["items"][0]["qty"]), 5);
    EXPECT_EQ(JsonText(read["items"][0]["remark"]), CString(u"改后"));
    // The old 3 pieces came back and the new 5 went out: 100 - 5 = 95. Without the return of the
    // old line it would be 92.
    EXPECT_DOUBLE_EQ(Stock(product), 95);

    const int purchase = SavePurchase(10);
    const TextRowTable fewer{Line(product, 1, 1, 5, 1, 4)};
    ASSERT_TRUE(client.UpdatePurchaseBill(purchase, kBillDate, 1, 20, 20, 1, 0, u"", kSupplier, kCashAccount, u"",
                                          fewer, 1, newId, reply));
    EXPECT_EQ(newId, Num(purchase));
    // The purchase first raised the stock to 105; cut from 10 to 4 pieces it leaves 95 + 4 = 99.
    EXPECT_DOUBLE_EQ(Stock(product), 99);
}

TEST_F(BillsOps, DeletedBillsAreGoneAndTheirStockBack)
{
    const int sale = SaveSale(customer, product, 3);
    const int purchase = SavePurchase(10);
    // 100 - 3 + 10, so both bills have moved the stock before they are deleted.
    EXPECT_DOUBLE_EQ(Stock(product), 107);

    ASSERT_TRUE(client.DeleteSaleBill(sale));
    ASSERT_TRUE(client.DeletePurchaseBill(purchase));
    EXPECT_DOUBLE_EQ(Stock(product), 100);
    // Taking the boxes also empties the collection, so the counts below belong to the calls made
    // after this point.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    Json::Value read;
    EXPECT_FALSE(client.ReadSaleBill(sale, read));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"单据不存在"));
    Json::Value list;
    ASSERT_TRUE(client.QuerySaleBills(u"", u"", u"", list));
    EXPECT_EQ(RowCount(list), 0);

    // The second delete finds no bill; it is refused and shown in one box.
    EXPECT_FALSE(client.DeletePurchaseBill(purchase));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
}

// Asks for proposals of six kinds before anything is saved, then shows which events move the
// sequence on and what an unknown kind does.
TEST_F(BillsOps, BillNumberProposal)
{
    struct Case {
        const char16_t* kind;
        const char16_t* code;
    };
    for (const Case& c : {Case{u"XSD", u"XSD2026030001"}, Case{u"JHD", u"JHD2026030001"},
                          Case{u"XSDD", u"XSDD2026030001"}, Case{u"SKD", u"SKD2026030001"},
                          Case{u"FKD", u"FKD2026030001"}, Case{u"ZKD", u"ZKD2026030001"}}) {
        SCOPED_TRACE(platform::WideToUtf8(c.kind));
        EXPECT_EQ(Prepared(c.kind), CString(c.code));
    }

    // A proposal reserves nothing; a saved bill moves the number on.
    EXPECT_EQ(Prepared(u"XSD"), CString(u"XSD2026030001"));
    ASSERT_GT(SaveSale(customer, product, 1), 0);
    EXPECT_EQ(Prepared(u"XSD"), CString(u"XSD2026030002"));

    // A refused proposal must leave the caller's text alone, so a screen keeps the number it
    // already had.
    CString code = u"旧号";
    EXPECT_FALSE(client.PrepareBillCode(u"ABC", kBillDate, code));
    EXPECT_EQ(code, CString(u"旧号"));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"未知的单据类型"));
}

// Runs three refused saves through the same checks: the result is false, the id output is
// untouched, one box is shown and the stock does not move.
TEST_F(BillsOps, RefusedSavesHandBackNoId)
{
    const TextRowTable lines{Line(product, 1, 1, 10, 1, 1)};
    const TextRowTable unknownProduct{Line(product + 100, 1, 1, 10, 1, 1)};
    // The line tables are held by reference, so they must be declared before the cases and outlive
    // the loop. A null message means that the number of boxes is checked but not their text.
    struct Case {
        const char* name;
        const TextRowTable& lines;
        int count;
        int billId;  // 0: a new bill
        const char16_t* message;
    };
    for (const Case& c : {
             // The table passed here does hold a line; the count of 0 is what makes the bill
             // empty.
             Case{"no lines", lines, 0, 0, u"请输入单据货品明细"},
             Case{"unknown product", unknownProduct, 1, 0, nullptr},
             Case{"change of no bill", lines, 1, 999, nullptr},
         }) {
        SCOPED_TRACE(c.name);
        CString newId = u"旧";
        Json::Value reply;
        const BOOL saved =
            c.billId == 0
                ? client.AddSaleBill(kBillDate, u"", 1, 10, 10, 1, 0, u"", customer, kCashAccount, 1, 0, c.lines,
                                     c.count, newId, reply)
                : client.UpdateSaleBill(c.billId, u"", kBillDate, 1, 10, 10, 1, 0, u"", customer, kCashAccount, 1, 0,
                                        c.lines, c.count, newId, reply);
        EXPECT_FALSE(saved);
        EXPECT_EQ(newId, CString(u"旧"));
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        if (c.message) {
            EXPECT_EQ(boxes[0].text, CString(c.message));
        }
    }
    // Checked once after the loop: a refused save that had booked its line would leave the stock
    // off by one piece.
    EXPECT_DOUBLE_EQ(Stock(product), 100);
}

} // namespace
} // namespace oxa::test

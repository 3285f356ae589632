/*
 * Writes special prices for a customer and a product through the client and finds them again by
 * ids, by part of a name and after deletion. The prices are kept apart by customer, product and
 * unit, and writing the same three again replaces the price. The fixture supplies one customer and
 * one product, and each test writes the prices it needs. Refusals are checked through the message
 * boxes the harness collected.
 */
#include "TradeFixture.h"

namespace oxa::test {
namespace {

// Holds the ids that the price calls take; SetUp fills them before each test.
class CustomerPricesOps : public TradeTest {
protected:
    void SetUp() override
    {
        // The names matter as well as the ids, because the search tests look for parts of them.
        customer = NewPartner(1, "大客户甲");
        product = NewProduct("批发货品");
    }
    int customer = 0;
    int product = 0;
};

TEST_F(CustomerPricesOps, WrittenPricesReadBackPerUnit)
{
    // The third argument is the unit type, 1 for the main unit and 2 for the second one, so these
    // two calls make separate prices.
    ASSERT_TRUE(client.WriteCustomerPrice(customer, product, 1, 8.5, 0));
    ASSERT_TRUE(client.WriteCustomerPrice(customer, product, 2, 96, 0));
    // A second write of the same customer, product and unit replaces the price.
    ASSERT_TRUE(client.WriteCustomerPrice(customer, product, 1, 8.25, 0));

    Json::Value exact;
    ASSERT_TRUE(client.QueryCustomerPriceExact(customer, product, 1, exact));
    // One row shows that the second write replaced 8.5; an added row would make two here.
    ASSERT_EQ(RowCount(exact), 1);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(exact, 0, "prc")), 8.25);

    // Every column of the customer's live prices for the product, main unit first.
    Json::Value both;
    ASSERT_TRUE(client.SelectCustomerPrices(customer, product, both));
    ASSERT_EQ(RowCount(both), 2);
    EXPECT_EQ(JsonInt(Cell(both, 0, "utye")), 1);
    EXPECT_EQ(JsonInt(Cell(both, 1, "utye")), 2);
    EXPECT_DOUBLE_EQ(JsonReal(Cell(both, 1, "prc")), 96);
    EXPECT_EQ(JsonInt(Cell(both, 0, "company_id")), customer);

    // Other customers' prices stay out of the selection.
    const int other = NewPartner(1, "大客户乙");
    // Same product and unit as above, so the customer alone keeps this price out of the next
    // selection.
    ASSERT_TRUE(client.WriteCustomerPrice(other, product, 1, 7, 0));
    ASSERT_TRUE(client.SelectCustomerPrices(customer, product, both));
    EXPECT_EQ(RowCount(both), 2);
}

TEST_F(CustomerPricesOps, TextSearchAndExistence)
{
    ASSERT_TRUE(client.WriteCustomerPrice(customer, product, 1, 9, 0));

    Json::Value all;
    // Empty texts set no filter, and the reply carries names and unit as well as ids.
    ASSERT_TRUE(client.QueryCustomerPricesFuzzy(u"", u"", all));
    ASSERT_EQ(RowCount(all), 1);
    EXPECT_EQ(JsonText(Cell(all, 0, "company_name")), CString(u"大客户甲"));
    EXPECT_EQ(JsonText(Cell(all, 0, "product_name")), CString(u"批发货品"));
    EXPECT_EQ(JsonText(Cell(all, 0, "unit")), CString(u"个"));

    struct Case {
        const char* name;
        const char16_t* company;
        const char16_t* product;
        int expected;
    };
    // One price exists, so a percent sign taken as a wildcard would give 1. The 0 shows that it is
    // searched for as a character, and a quote must not disturb the query either.
    for (const Case& c : {
             Case{"both empty", u"", u"", 1},
             Case{"customer part", u"客户甲", u"", 1},
             Case{"product part", u"", u"批发", 1},
             Case{"unknown customer", u"无此客户", u"", 0},
             Case{"percent is literal", u"%", u"", 0},
             Case{"quote is literal", u"'", u"", 0},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(client.CustomerPriceExists(c.company, c.product), c.expected);
    }
    // Finding nothing is an answer, not an error, so no box may appear.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(CustomerPricesOps, DeletedPriceIsGone)
{
    ASSERT_TRUE(client.WriteCustomerPrice(customer, product, 1, 9, 0));
    Json::Value exact;
    ASSERT_TRUE(client.QueryCustomerPriceExact(customer, product, 1, exact));
    ASSERT_EQ(RowCount(exact), 1);
    // Deletion goes by the price's own id, which the write does not hand back here, so it is read
    // from the query.
    const int id = JsonInt(Cell(exact, 0, "id"));

    ASSERT_TRUE(client.DeleteCustomerPrice(id));
    // The query still succeeds; a missing price shows as zero rows.
    ASSERT_TRUE(client.QueryCustomerPriceExact(customer, product, 1, exact));
    EXPECT_EQ(RowCount(exact), 0);
    EXPECT_EQ(client.CustomerPriceExists(u"大客户甲", u""), 0);

    // Deleting it again is refused and shown.
    EXPECT_FALSE(client.DeleteCustomerPrice(id));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
}

// The last argument decides who reports a refusal: with 1 the call just returns false, with 0 it
// also shows the reason.
TEST_F(CustomerPricesOps, RefusedWriteIsShownUnlessTheCallerReports)
{
    const int missingProduct = product + 100;
    EXPECT_FALSE(client.WriteCustomerPrice(customer, missingProduct, 1, 5, 1));
    // Taken before the second call, so the one box counted below must come from that call.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    EXPECT_FALSE(client.WriteCustomerPrice(customer, missingProduct, 1, 5, 0));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"该货品不存在"));
}

} // namespace
} // namespace oxa::test

/*
 * Drives a client's delivery record operations (save, read by bill, tie to a bill, refuse) and
 * judges each by what the client reads back, not by the return value alone. A record hangs on a
 * bill through its sale_id; 0 stands for no bill yet, and the read by bill accepts that 0 too. The
 * tests need a saved bill before they can tie anything to it, and the boxes collected by
 * ClientHarness tell whether the user was shown a message.
 */
#include "TradeFixture.h"

namespace oxa::test {
namespace {

class DeliveriesOps : public TradeTest {};

TEST_F(DeliveriesOps, SavedDeliveryReadsBackWithTheBill)
{
    const int saleId = SaveSale(kWalkInCustomer, NewProduct("快递货品"), 2);
    ASSERT_GT(saleId, 0);

    // Starts at a value no saved record gets, so the check for a positive id proves that the call
    // wrote it.
    int newId = -5;
    Json::Value reply;
    ASSERT_TRUE(client.AddExpress(saleId, u"SF1001", u"顺丰速运", u"零售客户", u"王五", u"13800000000", u"易碎",
                                  u"http://127.0.0.1/track?SF1001", 0, &newId, 0, reply));
    EXPECT_GT(newId, 0);

    Json::Value read;
    ASSERT_TRUE(client.ReadExpress(saleId, u"id,sale_id,express_num,express_cmp", read));
    ASSERT_EQ(RowCount(read), 1);
    EXPECT_EQ(JsonInt(Cell(read, 0, "id")), newId);
    EXPECT_EQ(JsonInt(Cell(read, 0, "sale_id")), saleId);
    EXPECT_EQ(JsonText(Cell(read, 0, "express_num")), CString(u"SF1001"));
    EXPECT_EQ(JsonText(Cell(read, 0, "express_cmp")), CString(u"顺丰速运"));

    // Without a field list the service's own columns come back, every text as sent.
    Json::Value all;
    ASSERT_TRUE(client.ReadExpress(saleId, u"", all));
    ASSERT_EQ(RowCount(all), 1);
    EXPECT_EQ(JsonText(Cell(all, 0, "contact")), CString(u"王五"));
    EXPECT_EQ(JsonText(Cell(all, 0, "remark")), CString(u"易碎"));
    EXPECT_EQ(JsonText(Cell(all, 0, "track_url")), CString(u"http://127.0.0.1/track?SF1001"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(DeliveriesOps, UntiedDeliveryIsTiedToItsBillLater)
{
    const int saleId = SaveSale(kWalkInCustomer, NewProduct("后补快递货品"), 1);
    int newId = 0;
    Json::Value reply;
    ASSERT_TRUE(client.AddExpress(0, u"YT77", u"圆通", u"", u"", u"", u"", u"", 0, &newId, 0, reply));

    // Bill 0 is asked for like any other: the untied record lists there first.
    Json::Value untied;
    ASSERT_TRUE(client.ReadExpress(0, u"id", untied));
    ASSERT_EQ(RowCount(untied), 1);

    ASSERT_TRUE(client.UpdateExpress(newId, saleId, reply));
    Json::Value tied;
    ASSERT_TRUE(client.ReadExpress(saleId, u"id,express_num", tied));
    ASSERT_EQ(RowCount(tied), 1);
    EXPECT_EQ(JsonInt(Cell(tied, 0, "id")), newId);
    // The same query that gave one row now gives none: the update moved the record to the bill
    // instead of copying it.
    ASSERT_TRUE(client.ReadExpress(0, u"id", untied));
    EXPECT_EQ(RowCount(untied), 0);
}

TEST_F(DeliveriesOps, RefusedDeliveryKeepsTheCallersIdAndReportsByFlag)
{
    struct Case {
        const char* name;
        int flag;
        bool boxShown;
    };
    // The flag only decides who tells the user. With 1 the refusal is left in the reply and no box
    // appears; with 0 a box appears as well, and the reply carries the error text either way.
    for (const Case& c : {Case{"caller reports", 1, false}, Case{"main window reports", 0, true}}) {
        SCOPED_TRACE(c.name);
        int newId = 42;
        Json::Value reply;
        // A blank tracking number is refused by the service.
        EXPECT_FALSE(client.AddExpress(0, u"  ", u"顺丰", u"", u"", u"", u"", u"", 0, &newId, c.flag, reply));
        EXPECT_EQ(newId, 42);
        EXPECT_EQ(JsonText(JsonMember(reply, "errmsg")), CString(u"快递单号不能为空"));
        EXPECT_EQ(ClientHarness::TakeBoxes().size(), c.boxShown ? 1u : 0u);
    }
}

} // namespace
} // namespace oxa::test

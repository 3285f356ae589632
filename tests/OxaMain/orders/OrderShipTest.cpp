// Turning an order into a sales bill: the items handed over, ship-all, the
// refusals, and the 销售单 page reached with the shipment, its bill then counted
// against the order on the list's next reload.
#include "MainWithTabs.h"
#include "OrderListRig.h"

#include "billentry/BillEditDlg.h"
#include "billlists/BillMainDlg.h"
#include "billlists/SaleOrderHandover.h"
#include "orders/OrderListRules.h"
#include "shell/MVMainDlg.h"

#include <json/writer.h>

namespace oxa::test {
namespace {

namespace dc = orderlinecol;
using reportrig::Utf8;

// Used in failure messages; the empty indentation setting makes the writer put the whole value on
// one line.
std::string Json1(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

// The main window with its tab strip, so 销售单 opens as a page.
class OrderShip : public OrderListRig {
  protected:
    void SetUp() override
    {
        OrderListRig::SetUp();
        ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    }
    // The base rig is torn down first, while the main window still exists; the window that SetUp
    // showed is closed last.
    void TearDown() override
    {
        OrderListRig::TearDown();
        CloseMainWindow(h.Main());
    }
};


// ---- the items ----

TEST_F(OrderShip, PushItemsCarryOnlyWhatShips)
{
    orderlist::PushLine line;
    line.strProductId = u"7";
    line.strProductCode = u"KS01";
    line.strProductName = u"矿泉水 550ml";
    line.strUnit = u"箱";
    // Each row gives the inputs and the item expected from them. "0.333333" at two decimals ships
    // 0.33 and "$12.345" becomes 12.35; "￥1,012.50" loses both its sign and its thousands comma.
    // "CHF" is passed as the symbol, while the other three signs come off with an empty one.
    const struct {
        const char16_t* shipNow;
        const char16_t* price;
        const char16_t* symbol;
        int countDecimals;
        double sendcount;
        double price_; // < 0: no product members
    } cases[] = {
        {u"", u"3.00", u"", 2, 0, -1},
        {u"0", u"3.00", u"", 2, 0, -1},
        {u"0.001", u"3.00", u"", 2, 0, -1}, // rounds to nothing
        {u"5", u"￥1,012.50", u"", 2, 5, 1012.5},
        {u"0.333333", u"$12.345", u"", 2, 0.33, 12.35},
        {u"1", u"€2,000", u"", 0, 1, 2000},
        {u"1", u"CHF 8.5", u"CHF", 2, 1, 8.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.shipNow) + " " + Utf8(c.price));
        line.strShipNow = c.shipNow;
        line.strPrice = c.price;
        const Json::Value item = orderlist::PushItem(line, 9, c.countDecimals, 2, c.symbol);
        EXPECT_EQ(item["order_id"].asInt(), 9);
        EXPECT_DOUBLE_EQ(item["sendcount"].asDouble(), c.sendcount);
        // A line that ships nothing still yields an item, holding just order_id and sendcount 0,
        // so the product checks below do not apply to it.
        if (c.price_ < 0) {
            EXPECT_EQ(item.size(), 2u) << Json1(item);
            continue;
        }
        ASSERT_EQ(item.size(), 7u) << Json1(item);
        EXPECT_DOUBLE_EQ(item["price"].asDouble(), c.price_);
        EXPECT_EQ(item["product_id"].asString(), "7");
        EXPECT_EQ(item["product_code"].asString(), "KS01");
        EXPECT_EQ(JsonText(item["product_name"]), CString(u"矿泉水 550ml"));
        EXPECT_EQ(JsonText(item["unit"]), CString(u"箱"));
    }
    // The test is on the number and not on the text: "0.00" is filled in but ships nothing.
    EXPECT_FALSE(orderlist::AnyShipping({u"", u"0", u"0.00"}));
    EXPECT_TRUE(orderlist::AnyShipping({u"", u"0.5"}));
}

// ---- on the list ----

TEST_F(OrderShip, ShipAllFillsWhatIsLeftAndUntickingClears)
{
    // The lines order 4 and 6. Delivering 5 uses up the 4 and takes 1 of the 6, so ship-all has
    // nothing to fill on row 1 and 5 on row 2. Row 3 lies past the order's lines and must stay
    // blank.
    const int id = SaveOrder(0, u"", {OrderLine(product, 1, 1, 10, u"4"), OrderLine(product, 1, 1, 10, u"6")});
    Deliver(id, 5); // the first line full, one of the second
    OpenList();
    SelectOrder(id);
    list->ShipAll();
    EXPECT_EQ(list->m_chkShipAll.GetCheck(), 1);
    EXPECT_TRUE(LineCell(dc::kShipNow, 1).IsEmpty());
    EXPECT_EQ(Utf8(LineCell(dc::kShipNow, 2)), "5.00");
    EXPECT_TRUE(LineCell(dc::kShipNow, 3).IsEmpty());
    // The items keep one entry for each order line, including the line that is already full, so an
    // item's index still matches its line.
    const Json::Value items = list->ShipmentItems(id);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_DOUBLE_EQ(items[0u]["sendcount"].asDouble(), 0);
    EXPECT_FALSE(items[0u].isMember("product_id"));
    EXPECT_DOUBLE_EQ(items[1u]["sendcount"].asDouble(), 5);
    EXPECT_EQ(items[1u]["product_id"].asString(), Utf8(Num(product)));

    // The same call works as a toggle: the second one unticks the box and clears the quantities.
    list->ShipAll();
    EXPECT_EQ(list->m_chkShipAll.GetCheck(), 0);
    EXPECT_TRUE(LineCell(dc::kShipNow, 2).IsEmpty());

    // A reload of the lines unticks the box.
    list->ShipAll();
    list->LoadOrderLines(0);
    EXPECT_EQ(list->m_chkShipAll.GetCheck(), 0);
}

TEST_F(OrderShip, NothingTypedOrNoRightOpensNothing)
{
    const int id = SaveOrder();
    OpenList();
    SelectOrder(id);
    // A marker is put in the handover beforehand, so any write by a refused MakeSalesBill shows up
    // as a changed value.
    SaleOrderHandover() = Json::Value("untouched");
    list->MakeSalesBill();
    EXPECT_EQ(Utf8(list->m_tooltip.GetShownText()).find("请输入发货数量！"), 0u);
    EXPECT_EQ(SaleOrderHandover(), Json::Value("untouched"));

    // Both the admin flag and the list of rights are cleared, and a quantity is typed, so the
    // missing right is the one reason left to refuse. This refusal comes as a message box, the
    // earlier one as a tooltip.
    h.Main().m_bIsAdmin = 0;
    h.Main().m_arrRights.RemoveAll();
    SSSetData(list->DetailGrid(), dc::kShipNow, 1, u"2");
    list->MakeSalesBill();
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "对不起，您没有生成销售单权限！");
    EXPECT_EQ(SaleOrderHandover(), Json::Value("untouched"));
}

// A negative 本次发货 would book a negative sale against the order: refused with a tip on its
// line, and nothing goes to the sales bill page.
TEST_F(OrderShip, ANegativeShipmentIsRefusedOnItsLine)
{
    const int id = SaveOrder(0, u"", {OrderLine(product, 1, 1, 10, u"4"), OrderLine(product, 1, 1, 10, u"6")});
    Deliver(id, 2);
    OpenList();
    SelectOrder(id);
    SaleOrderHandover() = Json::Value("untouched");
    // Row 1 holds a valid quantity, which shows that one negative line stops the whole shipment
    // and not just itself.
    SSSetData(list->DetailGrid(), dc::kShipNow, 1, u"1");
    SSSetData(list->DetailGrid(), dc::kShipNow, 2, u"-2");
    list->MakeSalesBill();
    EXPECT_EQ(Utf8(list->m_tooltip.GetShownText()).find("本次发货不能为负数"), 0u);
    EXPECT_EQ(SaleOrderHandover(), Json::Value("untouched"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // The result is a zero-based index, 2 for the third entry, and -1 when no entry is negative;
    // grid rows count from 1.
    EXPECT_EQ(orderlist::FirstNegativeShipping({u"", u"2", u"-0.5"}), 2);
    EXPECT_EQ(orderlist::FirstNegativeShipping({u"", u"0", u"3"}), -1);
}

TEST_F(OrderShip, TypedQuantitiesBecomeASalesBillOfTheOrder)
{
    const int tea = NewProduct("绿茶 500ml");
    // The shipped line stands between two lines of another product, so a mix-up of rows would show
    // in the name, unit or price.
    const int id = SaveOrder(0, u"", {OrderLine(product, 1, 1, 10, u"4"), OrderLine(tea, 2, 12, 1012.5, u"2"),
                                      OrderLine(product, 1, 1, 3, u"6")});
    OpenList();
    SelectOrder(id);
    const CString code = ListCell(orderlistcol::kCode, RowOf(id));
    SSSetData(list->DetailGrid(), dc::kShipNow, 2, u"1");
    list->MakeSalesBill();

    const Json::Value& handover = SaleOrderHandover();
    ASSERT_EQ(handover["items"].size(), 3u);
    EXPECT_EQ(handover["items"][0u]["order_id"].asInt(), id);
    EXPECT_EQ(handover["items"][0u].size(), 2u);
    EXPECT_DOUBLE_EQ(handover["items"][1u]["price"].asDouble(), 1012.5);
    EXPECT_EQ(JsonText(handover["items"][1u]["unit"]), CString(u"箱"));

    auto* page = dynamic_cast<CBillMainDlg*>(h.Main().m_tabCtrl.FindPage(u"销售单"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Utf8(h.Main().m_tabCtrl.GetActiveTitle()), "销售单");
    CBillEditDlg* entry = page->EntryPage();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsWindowVisible());
    EXPECT_EQ(entry->m_strOrderId, Num(id));
    EXPECT_EQ(entry->m_strOrderCode, code);
    const HWND grid = entry->ItemGrid();
    // The handover has three items but the entry grid gets one row: the tea, second in the order,
    // moves up to row 1 because the lines with sendcount 0 are left out.
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, CBillEditDlg::kColName, 1)), "绿茶 500ml");
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, CBillEditDlg::kColQty, 1)), "1.00");
    EXPECT_EQ(Utf8(CUtils::GetCellNumberText(grid, CBillEditDlg::kColPrice, 1)), "1012.50");
    EXPECT_TRUE(CUtils::GetCellText(grid, CBillEditDlg::kColName, 2).IsEmpty());

    // The bill saved from it counts against the order at the next activation.
    const TextRowTable lines{Line(tea, 2, 12, 1012.5, 1, 1)};
    CString saleId;
    Json::Value reply;
    // The bill is saved through the client and not from the entry page; passing the order's id is
    // what ties it to the order.
    ASSERT_TRUE(client.AddSaleBill(reportrig::Today(), u"", 1, 1012.5, 1012.5, 1, 0, u"", customer, kCashAccount, 1,
                                   id, lines, 1, saleId, reply));
    // SendMessage returns after the list has handled the activation, so the cells can be read at
    // once. Of the 2 ordered, 1 is now shipped and 1 is left.
    list->SendMessage(COrderBillListDlg::WM_TAB_ACTIVATED, 0, 0);
    EXPECT_EQ(Utf8(LineCell(dc::kShipped, 2)), "1.00");
    EXPECT_EQ(Utf8(LineCell(dc::kUnshipped, 2)), "1.00");
    EXPECT_TRUE(LineCell(dc::kShipNow, 2).IsEmpty()) << "the shipment cleared what was typed";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

} // namespace
} // namespace oxa::test

// Loading a bill into the screen: a new one, stored sales and purchase bills
// saved through the service's commands, and a new sales bill from an order.
#include "BillScreenRig.h"

#include "billentry/BillPartnerRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Each test stores what it needs through the service client, opens the sales or purchase screen,
// triggers the load and compares grid cells, header items and dialog members with worked-out
// values. BillLoad supplies one product, a customer and a supplier, and its Save and Load helpers
// carry a bill from the client into the dialog. BillHandOver builds on that with a stored sales
// order and feeds the dialog JSON elements that point to it. Many tests first put old values into
// the screen, because an empty field proves nothing unless it was filled before the load.
class BillLoad : public BillScreen {
  protected:
    void SetUp() override
    {
        BillScreen::SetUp();
        cola = MakeProduct("可乐", "KL01", 2.00, 1.50, 1.20, NewCategory("饮料"));
        customer = NewPartner(1, "张三");
        supplier = NewPartner(2, "供货商");
    }

    // A stored bill of the lines; its id. Sales bills go through sale.i, purchases through pur.i.
    int Save(bool sale, int kind, int partner, const TextRowTable& lines, double disc = 1, int orderId = 0)
    {
        // The bill's total is summed from column 7 of the lines, so the header always agrees with
        // them. The amount due is that total times disc: 180 at 0.9 gives 162.
        double amount = 0;
        for (int row = 0; row < lines.GetRowCount(); ++row)
            amount += lines.GetRealCell(row, 7);
        CString newId;
        Json::Value reply;
        // The fixed 3 is the paid amount, which shows up as 3.00 after a load. Only the sales
        // branch uses orderId; a purchase bill ignores it.
        const BOOL ok =
            sale ? client.AddSaleBill(kBillDate, u"", kind, amount, amount * disc, disc, 3, u"单据备注", partner,
                                      kCashAccount, 1, orderId, lines, lines.GetRowCount(), newId, reply)
                 : client.AddPurchaseBill(kBillDate, kind, amount, amount * disc, disc, 3, u"进货备注", partner,
                                          kCashAccount, u"", lines, lines.GetRowCount(), newId, reply);
        // A fatal ASSERT can't be used here, since it returns without a value and this method
        // returns an int. After a failed save the test goes on, and an id text left empty becomes
        // 0, which LoadBill treats as a new bill.
        EXPECT_TRUE(ok) << Utf8(ShownText());
        return _wtoi(newId.GetString());
    }
    // Loads a stored bill the way the screen does: LoadBill takes no argument and goes by
    // m_strBillId, so the id has to be set first. Call Open before this.
    void Load(int billId)
    {
        dlg.m_strBillId = billcells::IdText(billId);
        dlg.LoadBill();
    }
    // Reads the code back through the client, so the expected value doesn't come from the dialog
    // under test. Works for sales bills only, as it asks with ReadSaleBill.
    CString StoredCode(int billId)
    {
        Json::Value reply;
        EXPECT_TRUE(client.ReadSaleBill(billId, reply));
        return JsonText(reply["bill"]["code"]);
    }

    // Ids of the records stored in SetUp, renewed for each test because gtest builds a new fixture
    // object every time.
    int cola = 0;
    int customer = 0;
    int supplier = 0;
};

TEST_F(BillLoad, EmptyOrZeroIdStartsANewBill)
{
    Open(u"销售");
    // Both spellings of "no bill" must act alike. The dialog is shared by the two passes, so every
    // field is filled with old data again at the start of each.
    for (const char16_t* id : {u"", u"0"}) {
        SCOPED_TRACE(platform::WideToUtf8(std::u16string(id)));
        // Four rows too many, to show that a new bill also shrinks a grid that an earlier bill had
        // grown.
        SSSetMaxRows(grid, kRows + 4);
        SetCell(CBillEditDlg::kColName, 2, u"旧的");
        SSSetData(dlg.TotalGrid(), CBillEditDlg::kColAmount, 1, u"9.00");
        SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
        SetItem(CBillEditDlg::IDC_REMARK, u"旧备注");
        // Starts from the return kind, so that the kind of "1" and the ticked out button below can
        // only come from the reset.
        dlg.m_strKind = u"2";
        dlg.m_strOrderId = u"4";
        dlg.m_strOrderCode = u"XSDD001";
        dlg.m_strPartnerId = u"8";
        dlg.m_strBillId = id;
        dlg.LoadBill();
        EXPECT_EQ(SSGetMaxRows(grid), kRows);
        EXPECT_TRUE(Cell(CBillEditDlg::kColName, 2).IsEmpty());
        EXPECT_TRUE(CUtils::GetCellText(dlg.TotalGrid(), CBillEditDlg::kColAmount, 1).IsEmpty());
        EXPECT_TRUE(Item(CBillEditDlg::IDC_PARTNER).IsEmpty());
        EXPECT_TRUE(Item(CBillEditDlg::IDC_REMARK).IsEmpty());
        EXPECT_EQ(Item(CBillEditDlg::IDC_CLEAR), CString(u"清空(&C)"));
        EXPECT_EQ(dlg.m_strKind, CString(u"1"));
        EXPECT_TRUE(dlg.m_strOrderId.IsEmpty());
        EXPECT_TRUE(dlg.m_strOrderCode.IsEmpty());
        EXPECT_TRUE(dlg.m_strPartnerId.IsEmpty());
        EXPECT_TRUE(Checked(CBillEditDlg::IDC_KIND_OUT));
        EXPECT_FALSE(Checked(CBillEditDlg::IDC_KIND_RETURN));
        EXPECT_FALSE(Visible(CBillEditDlg::IDC_ORDER_CODE));
        EXPECT_EQ(dlg.m_strLoadedBillDate, CSysBLL().GetTimeNowShort());
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(BillLoad, MoreLinesThanRowsGrowTheGridByOneEmptyRow)
{
    TextRowTable lines;
    // Quantities run from 1 to 12, so these lines add up to 78 pieces and, at 2.00 each, to
    // 156.00. The differing quantities also show whether the rows keep their order: row 12 must
    // hold 12.00.
    for (int i = 1; i <= 12; ++i)
        lines.AddRow(Line(cola, 1, 1, 2, 1, i));
    // One line in another unit, with ratio 12, list price 24, rate 0.5 and quantity 2. That gives
    // a price of 12.00, a base price of 12 / 12 = 1.00, a base quantity of 2 x 12 = 24 and an
    // amount of 2 x 12.00 = 24.00, all checked below in row 13.
    lines.AddRow(Line(cola, 2, 12, 24, 0.5, 2, u"整箱"));
    SetBalance(customer, 0);
    const int billId = Save(true, 1, customer, lines, 0.9);
    Open(u"销售");
    Load(billId);

    // 12 + 1 lines plus the one empty row.
    EXPECT_EQ(SSGetMaxRows(grid), 14);
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 12), CString(u"可乐"));
    EXPECT_EQ(Cell(CBillEditDlg::kColQty, 12), CString(u"12.00"));
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 14).IsEmpty());
    // The box line: its own unit, ratio, base quantity and base price.
    EXPECT_EQ(Cell(CBillEditDlg::kColCode, 13), CString(u"KL01"));
    EXPECT_EQ(Cell(CBillEditDlg::kColUnit, 13), CString(u"箱"));
    EXPECT_EQ(Cell(CBillEditDlg::kColBaseUnit, 13), CString(u"箱"));
    EXPECT_EQ(Cell(CBillEditDlg::kColRatio, 13), CString(u"12.000000"));
    EXPECT_EQ(Cell(CBillEditDlg::kColQty, 13), CString(u"2.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColBaseQty, 13), CString(u"24.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColListPrice, 13), CString(u"24.00"));
    // The rate is stored as a fraction and shown as a percentage with four decimals, so 0.5
    // becomes 50.0000.
    EXPECT_EQ(Cell(CBillEditDlg::kColRate, 13), CString(u"50.0000"));
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 13), CString(u"12.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColBasePrice, 13), CString(u"1.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColAmount, 13), CString(u"24.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColRemark, 13), CString(u"整箱"));
    EXPECT_EQ(Cell(CBillEditDlg::kColCategory, 13), CString(u"饮料"));
    EXPECT_EQ(Cell(CBillEditDlg::kColProductId, 13), billcells::IdText(cola));
    EXPECT_EQ(Cell(CBillEditDlg::kColCustom1, 13), billcells::IdText(cola));

    // Totals and header.
    EXPECT_EQ(CUtils::GetCellText(dlg.TotalGrid(), CBillEditDlg::kColQty, 1), CString(u"80.00"));
    // 78 single pieces plus 24 from the box line. The plain quantity total is 78 + 2 = 80, since
    // it adds the units as they stand.
    EXPECT_EQ(CUtils::GetCellText(dlg.TotalGrid(), CBillEditDlg::kColBaseQty, 1), CString(u"102.00"));
    // 156.00 + 24.00, before the bill's own discount; the due amount of 162.00 is this times 0.9.
    EXPECT_EQ(CUtils::GetCellText(dlg.TotalGrid(), CBillEditDlg::kColAmount, 1), CString(u"180.00"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_PARTNER), CString(u"张三"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_DUE), CString(u"162.00"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_PAID), CString(u"3.00"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_RATE), CString(u"90.0000"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_REMARK), CString(u"单据备注"));
    EXPECT_FALSE(Item(CBillEditDlg::IDC_ACCOUNT).IsEmpty());
    EXPECT_EQ(Item(CBillEditDlg::IDC_CLEAR), CString(u"取消(&C)"));
    EXPECT_EQ(dlg.m_strBillCode, StoredCode(billId));
    EXPECT_EQ(dlg.m_strLoadedBillCode, dlg.m_strBillCode);
    EXPECT_EQ(Item(CBillEditDlg::IDC_CODE), dlg.m_strBillCode);
    EXPECT_EQ(dlg.m_strBillDate, CString(kBillDate));
    EXPECT_EQ(dlg.m_strLoadedBillDate, CString(kBillDate));
    EXPECT_EQ(dlg.m_strPartnerId, billcells::IdText(customer));
    EXPECT_EQ(dlg.m_strAccountId, billcells::IdText(kCashAccount));
    // The balance is read after the save and put through the same caption rule, so the check holds
    // whatever the save itself did to the balance.
    EXPECT_EQ(Item(CBillEditDlg::IDC_STATEMENT), billrules::ArrearsCaption(true, false, PartnerBalance(1, customer)));
    EXPECT_TRUE(Visible(CBillEditDlg::IDC_SCROLL_UP));
    // No order: no label.
    EXPECT_EQ(dlg.m_strOrderId, CString(u"0"));
    EXPECT_FALSE(Visible(CBillEditDlg::IDC_ORDER_CODE));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(BillLoad, KindThreeOpensAsAnOutBillAndReturnsAsReturns)
{
    // The stored kind, which of the two kind buttons must be ticked, and the kind the dialog must
    // hold afterwards.
    struct Case {
        int kind;
        bool out;
        const char16_t* shownKind;
    };
    Open(u"销售");
    // All three bills go through one dialog. The return comes last, so the buttons have to switch
    // over from the out state left by the bill before.
    for (const Case& c : {Case{3, true, u"1"}, Case{1, true, u"1"}, Case{2, false, u"2"}}) {
        SCOPED_TRACE(c.kind);
        // Kind 3 is first saved as 1 and then changed in the table. The return is saved with a
        // quantity of -1.
        const int billId = Save(true, c.kind == 2 ? 2 : 1, customer, {Line(cola, 1, 1, 2, 1, c.out ? 1 : -1)});
        if (c.kind == 3) {
            // Kind 3 comes from earlier stores; the service saves no new one.
            CString sql;
            sql.Format(u"update sales set tye = 3 where id = %d", billId);
            Json::Value reply;
            ASSERT_TRUE(client.ExecSql(sql, reply)) << Utf8(ShownText());
        }
        Load(billId);
        EXPECT_EQ(Checked(CBillEditDlg::IDC_KIND_OUT), c.out);
        EXPECT_EQ(Checked(CBillEditDlg::IDC_KIND_RETURN), !c.out);
        EXPECT_EQ(dlg.m_strKind, CString(c.shownKind));
    }
}

TEST_F(BillLoad, PurchaseBillLeavesSalesFieldsAlone)
{
    const int billId = Save(false, 1, supplier, {Line(cola, 1, 1, 1.2, 1, 10)});
    // Set after the save, so the caption shows exactly this figure even if saving moved the
    // balance.
    SetBalance(supplier, 120.5);
    Open(u"进货");
    // A marker text: a purchase load that wrote to the salesman field would replace it.
    SetItem(CBillEditDlg::IDC_SALESMAN, u"原样");
    Load(billId);
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 1), CString(u"可乐"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_SALESMAN), CString(u"原样"));
    EXPECT_TRUE(dlg.m_strOrderId.IsEmpty());
    EXPECT_FALSE(Visible(CBillEditDlg::IDC_ORDER_CODE));
    EXPECT_EQ(Item(CBillEditDlg::IDC_STATEMENT), CString(u"欠款：120.50"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_REMARK), CString(u"进货备注"));
}

TEST_F(BillLoad, SupplierOnASalesBillShowsTheNegatedBalance)
{
    Open(u"销售");
    // One balance of each sign, because negating must turn 120.50 into -120.50 and also -30 into
    // 30.00, not merely put a minus in front.
    for (double balance : {120.5, -30.0}) {
        const int billId = Save(true, 1, supplier, {Line(cola, 1, 1, 2, 1, 1)});
        // Must follow Save and precede Load, so that the load reads this balance and not one
        // changed by the save.
        SetBalance(supplier, balance);
        Load(billId);
        EXPECT_EQ(Item(CBillEditDlg::IDC_STATEMENT), CString(balance > 0 ? u"欠款：-120.50" : u"欠款：30.00"));
    }
}

TEST_F(BillLoad, MemberCustomerShowsItsLevel)
{
    MakeMember(customer, "银卡", 0.9);
    // Saved with the default disc of 1 although the member level grants 0.9; the two differ so
    // that the rate check at the end can tell which one is shown.
    const int billId = Save(true, 1, customer, {Line(cola, 1, 1, 2, 1, 1)});
    Open(u"销售");
    Load(billId);
    EXPECT_EQ(Item(CBillEditDlg::IDC_PARTNER_HINT), CString(u"[银卡]"));
    EXPECT_EQ(dlg.m_nPartnerPriceTerms, 1);
    EXPECT_DOUBLE_EQ(dlg.m_dPartnerDiscount, 0.9);
    // The bill's own rate shows, not the level's.
    EXPECT_EQ(Item(CBillEditDlg::IDC_RATE), CString(u"100.0000"));
}

TEST_F(BillLoad, WalkInCustomerShowsNoBalanceNorLevel)
{
    const int billId = Save(true, 1, kWalkInCustomer, {Line(cola, 1, 1, 2, 1, 1)});
    Open(u"销售");
    // Texts as an earlier partner would leave them. The load has to clear both, not just skip
    // writing them.
    SetItem(CBillEditDlg::IDC_STATEMENT, u"欠款：1.00");
    SetItem(CBillEditDlg::IDC_PARTNER_HINT, u"[金卡]");
    Load(billId);
    EXPECT_EQ(Item(CBillEditDlg::IDC_PARTNER), CString(u"零售客户"));
    EXPECT_TRUE(Item(CBillEditDlg::IDC_STATEMENT).IsEmpty());
    EXPECT_TRUE(Item(CBillEditDlg::IDC_PARTNER_HINT).IsEmpty());
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg.m_hWnd, CBillEditDlg::IDC_STATEMENT)));
}

TEST_F(BillLoad, LinkedOrderShowsItsCodeAfterTheOrderIsDone)
{
    // An order for 5 pieces, matched by the quantity of 5 on the bill below.
    const TextRowTable orderLines{OrderLine(cola, 1, 1, 2, u"5")};
    CString orderId;
    Json::Value reply;
    ASSERT_TRUE(client.AddSaleOrder(kBillDate, 10, 0, u"", customer, kCashAccount, orderLines, 1, orderId, reply));
    const CString orderCode = JsonText(JsonMember(reply, "code"));
    // The bill delivers the whole order, which completes it.
    const int billId = Save(true, 1, customer, {Line(cola, 1, 1, 2, 1, 5)}, 1, _wtoi(orderId.GetString()));
    Open(u"销售");
    Load(billId);
    EXPECT_EQ(dlg.m_strOrderId, orderId);
    EXPECT_EQ(dlg.m_strOrderCode, orderCode);
    EXPECT_TRUE(Visible(CBillEditDlg::IDC_ORDER_CODE));
    // On a loaded bill the label and the code stand on one line; the order hand-over puts a line
    // break between them.
    EXPECT_EQ(Item(CBillEditDlg::IDC_ORDER_CODE), u"订单编号：" + orderCode);
}

TEST_F(BillLoad, FailedReadStopsWithEmptiedGrids)
{
    Open(u"销售");
    SetCell(CBillEditDlg::kColName, 1, u"旧的");
    // A completed load of a stored bill changes this caption to the cancel text, so finding it
    // unchanged shows that the load stopped early.
    SetItem(CBillEditDlg::IDC_CLEAR, u"清空(&C)");
    dlg.m_strOrderCode = u"XSDD9";
    // An id that no bill of this test has, so the read fails after the grids and the order code
    // were already emptied.
    Load(9999);
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 1).IsEmpty());
    EXPECT_TRUE(dlg.m_strOrderCode.IsEmpty());
    // Neither the end of the load nor the common end ran.
    EXPECT_EQ(Item(CBillEditDlg::IDC_CLEAR), CString(u"清空(&C)"));
    EXPECT_FALSE(ShownText().IsEmpty()); // the request layer showed the service's error
}

// Adds a stored, undelivered order of 5 pieces for the customer, to which the hand-over elements
// refer by id.
class BillHandOver : public BillLoad {
  protected:
    void SetUp() override
    {
        // Has to come first: the order needs the product and customer ids made there.
        BillLoad::SetUp();
        const TextRowTable orderLines{OrderLine(cola, 1, 1, 2, u"5")};
        Json::Value reply;
        // If the order can't be stored, the fatal failure in SetUp makes gtest skip the test body,
        // so no test runs with an order id of 0.
        ASSERT_TRUE(
            client.AddSaleOrder(kBillDate, 10, 0, u"", customer, kCashAccount, orderLines, 1, orderIdText, reply));
        orderId = _wtoi(orderIdText.GetString());
        orderCode = JsonText(JsonMember(reply, "code"));
    }
    // Builds one hand-over element for the order. With a sendCount of 0 it carries only the order
    // id and the count, so a row made from it by mistake would have no product data.
    Json::Value Element(double sendCount, double price = 0)
    {
        Json::Value element;
        element["order_id"] = orderId;
        element["sendcount"] = sendCount;
        if (sendCount != 0) {
            element["product_id"] = CMVGetJsonData::ToJsonString(billcells::IdText(cola));
            element["product_code"] = "KL01";
            element["product_name"] = CMVGetJsonData::ToJsonString(u"可乐");
            element["unit"] = CMVGetJsonData::ToJsonString(u"个");
            element["price"] = price;
        }
        return element;
    }
    CString orderIdText;
    int orderId = 0;
    CString orderCode;
};

TEST_F(BillHandOver, ShippedLinesFillRowsInOrder)
{
    Open(u"销售");
    // An old bill id, which the hand-over must drop because the filled screen is a new bill.
    dlg.m_strBillId = u"15";
    SetItem(CBillEditDlg::IDC_REMARK, u"旧备注");
    Json::Value handOver;
    // The elements to skip stand before and between the shipped ones. The two real lines must
    // still land in rows 1 and 2 without gaps.
    handOver["items"].append(Element(0));
    handOver["items"].append(Element(2, -5));
    handOver["items"].append(Json::Value());
    handOver["items"].append(Element(1, 2.5));
    dlg.FillFromOrder(handOver);

    EXPECT_TRUE(dlg.m_strBillId.IsEmpty());
    EXPECT_EQ(dlg.m_strOrderId, orderIdText);
    EXPECT_EQ(dlg.m_strOrderCode, orderCode);
    EXPECT_EQ(Item(CBillEditDlg::IDC_PARTNER), CString(u"张三"));
    EXPECT_EQ(dlg.m_strPartnerId, CString()); // re-evaluated from the edit, without an id
    EXPECT_TRUE(Item(CBillEditDlg::IDC_REMARK).IsEmpty());
    EXPECT_EQ(Item(CBillEditDlg::IDC_ORDER_CODE), u"订单编号：\r\n" + orderCode);
    EXPECT_TRUE(Visible(CBillEditDlg::IDC_ORDER_CODE));

    // The element of sendcount 0 and the null one give no row.
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 1), CString(u"可乐"));
    EXPECT_EQ(Cell(CBillEditDlg::kColProductId, 1), billcells::IdText(cola));
    EXPECT_EQ(Cell(CBillEditDlg::kColQty, 1), CString(u"2.00"));
    // The element's price of -5 arrives without its sign, and the list price takes the same value,
    // which is why the rate is 100.
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 1), CString(u"5.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColListPrice, 1), CString(u"5.00"));
    // The order's amount of -5 x 2 is recalculated from the price on the line.
    EXPECT_EQ(Cell(CBillEditDlg::kColAmount, 1), CString(u"10.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColRate, 1), CString(u"100.0000"));
    EXPECT_EQ(Cell(CBillEditDlg::kColName, 2), CString(u"可乐"));
    EXPECT_EQ(Cell(CBillEditDlg::kColQty, 2), CString(u"1.00"));
    EXPECT_EQ(Cell(CBillEditDlg::kColPrice, 2), CString(u"2.50"));
    // Four elements, two rows: nothing may follow the second one.
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 3).IsEmpty());
    // Lines filled from an order count as changed, although nobody typed them.
    EXPECT_EQ(dlg.m_bLinesChanged, 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(BillHandOver, NothingToShipGivesAnEmptyBillForThePartner)
{
    Open(u"销售");
    Json::Value handOver;
    // Elements without a shipped count still name the order. They hold no partner, so the partner
    // and order code expected below have to be found through order_id.
    handOver["items"].append(Element(0));
    handOver["items"].append(Element(0));
    dlg.FillFromOrder(handOver);
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 1).IsEmpty());
    EXPECT_EQ(Item(CBillEditDlg::IDC_PARTNER), CString(u"张三"));
    EXPECT_EQ(Item(CBillEditDlg::IDC_ORDER_CODE), u"订单编号：\r\n" + orderCode);
}

TEST_F(BillHandOver, WrongTypedHandOverStopsWithAMessage)
{
    Open(u"销售");
    Json::Value handOver;
    Json::Value element = Element(2, 3);
    // Text where a number is expected; the rest of the element is valid, so this field alone
    // causes the failure.
    element["sendcount"] = "两个";
    handOver["items"].append(element);
    dlg.FillFromOrder(handOver);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    // Fatal, because the next lines read boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(u"销售/进货单"));
    // Find returning 0 means the message begins with this text; whatever detail follows is left
    // open.
    EXPECT_EQ(boxes[0].text.Find(u"Load bill pushdata时，读取Json数据失败!"), 0);
    EXPECT_EQ(boxes[0].iconKind, 48);
    // The failing element must not leave a half-filled row behind.
    EXPECT_TRUE(Cell(CBillEditDlg::kColName, 1).IsEmpty());
}

} // namespace
} // namespace oxa::test

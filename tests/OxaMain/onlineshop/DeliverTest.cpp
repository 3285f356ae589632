// The delivery dialog: its checks in order; a delivery confirmed against the
// gateway on loopback and a real store (the address update, the shipping command,
// the mirror, the sales bill of 淘宝网客户); a second 确定 after a failed bill
// that only books the bill; and the bill's lines and arithmetic.
#include "ModalRun.h"
#include "ShopRig.h"

#include "onlineshop/DeliverRules.h"
#include "onlineshop/TBDeliverDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using D = CTBDeliverDlg;
using namespace tbdeliver;

// Gives a set of fields that CheckFields accepts as it stands, so a test can spoil one field and
// know that the refusal comes from that field alone. A new mandatory field has to be filled here
// too, or the tests built on this set would fail for the wrong reason.
DeliveryFields Complete()
{
    DeliveryFields f;
    f.senderName = u"店主";
    f.senderMobile = u"13800000000";
    f.senderZip = u"510000";
    f.senderProvince = u"广东省";
    f.senderCity = u"广州市";
    f.senderDistrict = u"天河区";
    f.senderAddress = u"天河路 1 号";
    f.receiverName = u"李明";
    f.receiverMobile = u"13600000001";
    f.receiverZip = u"518000";
    f.receiverProvince = u"广东省";
    f.receiverCity = u"深圳市";
    f.receiverDistrict = u"南山区";
    f.receiverAddress = u"科技园 8 号";
    // This type makes company and tracking number mandatory; the last two refusals in the table of
    // checks depend on it.
    f.deliveryType = kDeliveryNeeded;
    f.companyName = u"顺丰速运";
    f.trackingNumber = u"SF100";
    return f;
}

// Each case blanks one field of a complete set and expects the refusal to name that field's
// control and text; a set with nothing filled in then shows which check comes first.
TEST(TBDeliver, TheChecksComeInTheirOrderAndAFieldOfBlanksIsEmpty)
{
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // with a capture would not convert.
        void (*blank)(DeliveryFields&);
        int control;
        const char16_t* text;
    };
    // The first and last entries use blanks instead of an empty string, which shows that the
    // checks ignore surrounding spaces. The receiver's district has no entry because an empty one
    // is filled in or accepted, not refused.
    const Case cases[] = {
        {[](DeliveryFields& f) { f.senderName = u"  "; }, 2373, u"请填写发货人名称！"},
        {[](DeliveryFields& f) { f.senderMobile.Empty(); }, 2297, u"请填写发货人手机号码！"},
        {[](DeliveryFields& f) { f.senderZip.Empty(); }, 2370, u"请填写发货人邮政编码！"},
        {[](DeliveryFields& f) { f.senderProvince.Empty(); }, 2355, u"请选择您所在的省！"},
        {[](DeliveryFields& f) { f.senderCity.Empty(); }, 2356, u"请选择您所在的市！"},
        {[](DeliveryFields& f) { f.senderAddress.Empty(); }, 2339, u"请填写您的详细地址！"},
        {[](DeliveryFields& f) { f.receiverName.Empty(); }, 2374, u"请填写收货人名称！"},
        {[](DeliveryFields& f) { f.receiverMobile.Empty(); }, 2298, u"请填写收货人手机号码！"},
        {[](DeliveryFields& f) { f.receiverZip.Empty(); }, 2377, u"请填写收货人邮政编码！"},
        {[](DeliveryFields& f) { f.receiverProvince.Empty(); }, 2358, u"请选择买家所在的省！"},
        {[](DeliveryFields& f) { f.receiverCity.Empty(); }, 2359, u"请选择买家所在的市！"},
        {[](DeliveryFields& f) { f.receiverAddress.Empty(); }, 2348, u"请填写买家的详细地址！"},
        {[](DeliveryFields& f) { f.companyName.Empty(); }, 1491, u"请选择物流公司名称！"},
        {[](DeliveryFields& f) { f.trackingNumber = u" "; }, 2351, u"请填写物流单号！"},
    };
    for (const Case& c : cases) {
        // A fresh set for each case is needed: the blanked field would otherwise carry over, and
        // CheckFields may itself change the fields it is given.
        DeliveryFields f = Complete();
        c.blank(f);
        // Every later field empty as well: the first check that fails is the one shown.
        const auto refusal = CheckFields(f);
        ASSERT_TRUE(refusal.has_value()) << Utf8(c.text);
        EXPECT_EQ(refusal->controlId, c.control);
        EXPECT_EQ(refusal->text, CString(c.text));
        // Only the refusal for the tracking number asks for the focus; the others just name their
        // control.
        EXPECT_EQ(refusal->focus, c.control == 2351);
    }
    DeliveryFields all;
    EXPECT_EQ(CheckFields(all)->controlId, 2373);
}

TEST(TBDeliver, DongguanNeedsNoAddressOrDistrictElsewhereTheDistrictIsAStar)
{
    // Here only the sender is in Dongguan, so the missing sender address passes, while the
    // receiver in 深圳市 still gets the star for the empty district.
    DeliveryFields f = Complete();
    f.senderCity = kDongguan;
    f.senderAddress.Empty();
    f.receiverDistrict.Empty();
    EXPECT_FALSE(CheckFields(f).has_value());
    EXPECT_EQ(f.receiverDistrict, CString(u"*"));

    // With the receiver in Dongguan the empty district is accepted and stays empty, so the star
    // depends on the receiver's city and not on the sender's.
    DeliveryFields g = Complete();
    g.receiverCity = kDongguan;
    g.receiverDistrict.Empty();
    EXPECT_FALSE(CheckFields(g).has_value());
    EXPECT_TRUE(g.receiverDistrict.IsEmpty());

    // Virtual goods: no company or number needed, and neither is sent.
    DeliveryFields v = Complete();
    // The tracking number from Complete() and the company code set below are there to be cleared:
    // CheckFields empties both for this type, so leftovers of an earlier choice do not travel with
    // virtual goods.
    v.deliveryType = DeliveryTypeOf(kVirtualMode);
    v.companyName.Empty();
    v.companyCode = u"SF";
    EXPECT_FALSE(CheckFields(v).has_value());
    EXPECT_TRUE(v.trackingNumber.IsEmpty());
    EXPECT_TRUE(v.companyCode.IsEmpty());
    EXPECT_EQ(ShippingBody(MODE_VIRTUAL, u"K", u"123", u"", u""),
              CString(u"{ \"cmd\":\"logistics.dummy.send\",\"sid\":\"K\", \"ver\": 1,\"tid\":123 }"));
    // The order number stands as a number: anything but digits sends nothing.
    EXPECT_TRUE(ShippingBody(MODE_OFFLINE, u"K", u"1,\"x\":2", u"A", u"B").IsEmpty());
    // A mode that has no command gives an empty body too, so a caller can take empty as nothing to
    // send.
    EXPECT_TRUE(ShippingBody(5, u"K", u"1", u"A", u"B").IsEmpty());
    // Two encodings meet in one body. The quote in the account is escaped as JSON, while the
    // tracking number is form-encoded first: the space becomes + and the slash %2F.
    EXPECT_EQ(ShippingBody(MODE_OFFLINE, u"K\"", u"12", u"SF 1/2", u"SF"),
              CString(u"{ \"cmd\":\"logistics.offline.send\", \"sid\":\"K\\\"\",\"ver\": 1,\"tid\":12,"
                      u"\"out_sid\":\"SF+1%2F2\",\"company_code\":\"SF\" }"));
}

TEST(TBDeliver, TheGatewaysRepliesReadAsTheirOutcomes)
{
    // An empty reply counts as a failure just like -1. Only -99 reads as Lapsed, which keeps it
    // apart from an ordinary failure.
    EXPECT_EQ(EvaluateAddressReply(u"").outcome, AddressOutcome::Failed);
    EXPECT_EQ(EvaluateAddressReply(u"{\"rst\":-1}").outcome, AddressOutcome::Failed);
    EXPECT_EQ(EvaluateAddressReply(u"{\"rst\":-99}").outcome, AddressOutcome::Lapsed);
    EXPECT_EQ(EvaluateAddressReply(u"{\"rst\":1}").outcome, AddressOutcome::Accepted);
    // The more specific subMsg is present but empty, so the text falls back to message.
    const AddressReply refused =
        EvaluateAddressReply(u"{\"error-message\":{\"subMsg\":\"\",\"message\":\"地址不对\"}}");
    EXPECT_EQ(refused.outcome, AddressOutcome::Refused);
    EXPECT_EQ(refused.errorText, CString(u"地址不对"));
    // One variable serves all the shipping replies on purpose, since each call has to replace what
    // the previous one left in it.
    CString error;
    EXPECT_EQ(EvaluateShippingReply(u"{\"rst\":1,\"msg\":\"x\"}", error), 1);
    // With both texts present, sub_msg wins over the outer msg; the next reply has no
    // error_response and therefore yields msg.
    EXPECT_EQ(EvaluateShippingReply(u"{\"rst\":0,\"error_response\":{\"sub_msg\":\"单号重复\"},\"msg\":\"m\"}", error), 0);
    EXPECT_EQ(error, CString(u"单号重复"));
    EXPECT_EQ(EvaluateShippingReply(u"{\"rst\":0,\"msg\":\"m\"}", error), 0);
    EXPECT_EQ(error, CString(u"m"));
    // Text that is not JSON gives 0, the same as a refusal. The error still held "m" from the call
    // before, so finding it empty proves that it was reset.
    EXPECT_EQ(EvaluateShippingReply(u"nothing", error), 0);
    EXPECT_TRUE(error.IsEmpty());
    // A reply without the expected response object gives no list at all, which a caller can tell
    // apart from an empty list.
    EXPECT_FALSE(ReadCompanies(u"{\"error\":1}").has_value());
    // The entry "bad" is a string, not an object. It keeps its place with empty fields instead of
    // spoiling the list, hence two entries; the numeric id 1 is read as text.
    const auto companies = ReadCompanies(
        u"{\"logistics_companies_get_response\":{\"logistics_companies\":{\"logistics_company\":[{\"code\":\"SF\","
        u"\"id\":1,\"name\":\"顺丰速运\"},\"bad\"]}}}");
    ASSERT_TRUE(companies.has_value());
    ASSERT_EQ(companies->size(), 2u);
    EXPECT_EQ((*companies)[0].id, CString(u"1"));
    EXPECT_TRUE((*companies)[1].id.IsEmpty());
}

// A store with the regions of the two addresses and one waiting order.
class DeliverySetup {
  public:
    // Fills the store and prepares the gateway's answers. It has to run before a dialog is opened
    // on order 777, because the dialog loads its order and the companies from here.
    explicit DeliverySetup(ShopRig& rig) : m_rig(rig)
    {
        // 福田区, the district of the order below, is left out of this list on purpose, so the dialog
        // meets a district it does not know.
        rig.Sql("INSERT INTO net_tbcity(id, name, parent_id, type) VALUES (440000, '广东省', 1, 1), (440100, '广州市',"
                " 440000, 2), (440106, '天河区', 440100, 3), (440300, '深圳市', 440000, 2), (440305, '南山区', 440300, 3),"
                " (110000, '北京', 1, 1), (110100, '北京市', 110000, 2)");
        rig.Sql("INSERT INTO net_tbbillmain(tid, buyer_nick, receiver_name, receiver_mobile, receiver_zip,"
                " receiver_state, receiver_city, receiver_district, receiver_address, receiver_phone, status,"
                " buyer_message) VALUES ('777', '开心果', '陈静', '13600000002', '518000', '广东省', '深圳市', '福田区',"
                " '科技园 8 号', '0755-1', 'WAIT_SELLER_SEND_GOODS', '请尽快发货')");
        // Two units at 48.00 make 96.00, of which 90.00 was paid; discount and unit price in the
        // sales bill follow from these numbers. The outer_id equals the code that Product() gives
        // its product, which is how the two are matched.
        rig.Sql("INSERT INTO net_tbbillitem(oid, tid, num_iid, title, price, num, total_fee, payment, sku_id,"
                " sku_properties_name, outer_id, status) VALUES ('7771', '777', '520001', '矿泉水整箱', '48.00', '2',"
                " '96.00', '90.00', '', '', '6901001', 'WAIT_SELLER_SEND_GOODS')");
        rig.gateway.AnswerPath("/taobao/taobao/logisticscompany/get",
                               R"({"logistics_companies_get_response":{"logistics_companies":{"logistics_company":[)"
                               R"({"code":"SF","id":1,"name":"顺丰速运"},{"code":"YTO","id":2,"name":"圆通速递"}]}}})");
        rig.gateway.AnswerPath("/taobao/taobao/trade/develiveraddress/update", R"({"rst":1})");
        rig.gateway.AnswerPath("/top", R"({"rst":1})");
    }
    // The product 矿泉水 of code 6901001.
    long long Product()
    {
        // The lambda is called on the spot, just to build the argument in one expression. The
        // stock of 50 is the starting point for the check of what the sale takes away.
        const Json::Value reply = m_rig.Call("product.i", [] {
            Json::Value p;
            p["name"] = "矿泉水 550ml";
            p["code"] = "6901001";
            p["pinyin"] = "kqs";
            p["cur_stock"] = 50.0;
            return p;
        }());
        return reply["id"].asInt64();
    }

  private:
    // Only a reference is kept, so the rig has to outlive this object; the tests declare it first.
    ShopRig& m_rig;
};

void Type(CDialog& dlg, int nId, const char16_t* text)
{
    ::SetWindowTextW(::GetDlgItem(dlg.m_hWnd, nId), text);
}

// SendMessage returns only after the handler has run, so a tooltip set by a failed check can be
// read on the very next line. The message goes to the dialog and not to the button, so no mouse or
// focus is involved.
void Press(CDialog& dlg, int nId)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg.m_hWnd, nId)));
}

// Goes the whole way in one dialog: two confirms stopped by the checks, then one that goes
// through. Afterwards the gateway's requests, the mirrored order, the stored sender, the sales
// bill and the stock are compared with the order's numbers.
TEST(TBDeliver, AConfirmedDeliveryShipsSavesAndBooksTheSaleOnce)
{
    ShopRig rig;
    rig.Main().StoreShopAccount(u"KEY-D");
    DeliverySetup setup(rig);
    const long long product = setup.Product();
    D dlg(u"777", u"店主旺号");
    ModalScript script = ScriptFor(dlg);
    // Two conditions are needed before the script acts: the dialog is no longer busy and both
    // companies are in the list. Choosing a company earlier would select from an empty box.
    WaitUp(script, dlg)
        .WaitFor("the companies", [&] { return !dlg.Busy() && ::SendDlgItemMessageW(dlg.m_hWnd, D::IDC_COMPANY, CB_GETCOUNT, 0, 0) == 2; })
        .Do([&] {
            // The order's district is not in the list: it is added and chosen, not another one.
            CString district;
            ::GetWindowTextW(::GetDlgItem(dlg.m_hWnd, D::IDC_RECEIVER_DISTRICT), district.GetBuffer(64), 64);
            // The API writes straight into the buffer, so ReleaseBuffer has to set the string's
            // length before the comparison; until then the CString does not know how much text it
            // holds.
            district.ReleaseBuffer();
            EXPECT_EQ(district, CString(u"福田区"));
            // An empty sender: the seller's nick as its name, and the checks stop at the mobile.
            CString name;
            ::GetWindowTextW(::GetDlgItem(dlg.m_hWnd, D::IDC_SENDER_NAME), name.GetBuffer(64), 64);
            name.ReleaseBuffer();
            EXPECT_EQ(name, CString(u"店主旺号"));
            // No sender is stored, so mobile, zip and address are all empty. The tooltip names
            // only the mobile, the first of the three in the order of the checks.
            Press(dlg, D::IDC_CONFIRM);
            EXPECT_EQ(dlg.Tooltip().GetShownText(), CString(u"请填写发货人手机号码！"));
            Type(dlg, D::IDC_SENDER_MOBILE, u"13800000000");
            Type(dlg, D::IDC_SENDER_ZIP, u"510000");
            Type(dlg, D::IDC_SENDER_ADDRESS, u"天河路 1 号");
            ::SendDlgItemMessageW(dlg.m_hWnd, D::IDC_COMPANY, CB_SETCURSEL, 0, 0);
            // With the sender complete and the first company chosen, the tracking number is the
            // only thing left to refuse.
            Press(dlg, D::IDC_CONFIRM);
            EXPECT_EQ(dlg.Tooltip().GetShownText(), CString(u"请填写物流单号！"));
            Type(dlg, D::IDC_TRACKING, u"SF 100");
            Press(dlg, D::IDC_CONFIRM);
        })
        .WaitFor("the dialog's end", [] { return false; });
    EXPECT_EQ(RunScripted(dlg, script), IDOK) << script.Failure();

    const auto updates = rig.gateway.RequestsOf("/taobao/taobao/trade/develiveraddress/update");
    // The count is asserted, not just expected, because the lines below index the first request
    // and must not run on an empty list.
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].params.find("receiver_district")->second, "福田区");
    // The script never types this phone number; it comes from the order and has to survive the
    // address update.
    EXPECT_EQ(updates[0].params.find("receiver_phone")->second, "0755-1");
    EXPECT_EQ(updates[0].cookie, "nbaccount=KEY-D");
    const auto ships = rig.gateway.RequestsOf("/top");
    ASSERT_EQ(ships.size(), 1u);
    // The space typed in the tracking number goes out as +. The mirror below keeps the number as
    // typed, so the encoding belongs to the request alone.
    EXPECT_EQ(ships[0].body, R"({ "cmd":"logistics.offline.send", "sid":"KEY-D","ver": 1,"tid":777,"out_sid":"SF+100","company_code":"SF" })");
    // The mirror keeps the delivery and the sender.
    const Json::Value order = rig.Rows("SELECT companycode, companyname, outerid, receiver_district FROM net_tbbillmain");
    EXPECT_EQ(order[0][0].asString(), "SF");
    EXPECT_EQ(order[0][1].asString(), "顺丰速运");
    EXPECT_EQ(order[0][2].asString(), "SF 100");
    // The nick shown in the empty name field was confirmed along with the rest, so it is now
    // stored as the sender's name.
    EXPECT_EQ(rig.Rows("SELECT sender_name, sender_mobile FROM net_tbaddress")[0][0].asString(), "店主旺号");
    // The sale: 淘宝网客户, the product found by its code (no link written), paid in full.
    const Json::Value sale = rig.Rows("SELECT s.bill_amt, s.disc_amt, s.pay_amt, s.disc, c.name, s.remark, s.tye FROM"
                                      " sales AS s JOIN companies AS c ON c.id = s.company_id");
    ASSERT_EQ(sale.size(), 1u);
    // bill_amt is the list total, 48 × 2 = 96, while disc_amt and pay_amt both hold the 90 that
    // was paid.
    EXPECT_DOUBLE_EQ(sale[0][0].asDouble(), 96.0);
    EXPECT_DOUBLE_EQ(sale[0][1].asDouble(), 90.0);
    EXPECT_DOUBLE_EQ(sale[0][2].asDouble(), 90.0);
    // 90 / 96 is 0.9375, which the bill keeps rounded to two places as 0.94.
    EXPECT_NEAR(sale[0][3].asDouble(), 0.94, 1e-9);
    EXPECT_EQ(sale[0][4].asString(), "淘宝网客户");
    EXPECT_EQ(sale[0][5].asString(), "淘宝订单号：777 买家昵称：开心果   买家留言:请尽快发货");
    EXPECT_EQ(sale[0][6].asInt(), 1);
    // The line keeps the list price of 48 in oprc and the price really paid per unit in prc: 90 /
    // 2 = 45.
    const Json::Value line = rig.Rows("SELECT product_id, oprc, prc, qty, amt, disc FROM saleitems");
    EXPECT_EQ(line[0][0].asInt64(), product);
    EXPECT_DOUBLE_EQ(line[0][1].asDouble(), 48.0);
    EXPECT_DOUBLE_EQ(line[0][2].asDouble(), 45.0);
    EXPECT_DOUBLE_EQ(line[0][3].asDouble(), 2.0);
    EXPECT_DOUBLE_EQ(line[0][4].asDouble(), 90.0);
    EXPECT_EQ(rig.Count("SELECT count(*) FROM net_tbprodtlx"), 0);
    // Booking the sale takes the two units out of stock: 50 - 2 = 48.
    EXPECT_DOUBLE_EQ(rig.Rows("SELECT cur_stock FROM products WHERE id = " + std::to_string(product))[0][0].asDouble(), 48.0);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, CString(u"订单生成销售单成功！"));
}

// The shipment succeeds but the bill is refused, so the dialog stays open in a state where only
// the bill is missing. The request counts at the end show that the second confirm did not go to
// the gateway again.
TEST(TBDeliver, ASecondConfirmAfterAFailedBillOnlyBooksTheBill)
{
    ShopRig rig;
    rig.Main().StoreShopAccount(u"KEY-D");
    DeliverySetup setup(rig);
    setup.Product();
    // A quantity of 0 does not hinder the shipment but makes the bill refuse its line, which is
    // how the half-done state is reached.
    rig.Sql("UPDATE net_tbbillitem SET num = '0'");
    rig.Sql("INSERT INTO net_tbaddress(sender_name, sender_mobile, sender_zip, sender_state, sender_city,"
            " sender_district, sender_address) VALUES ('老店', '13800000000', '510000', '广东省', '广州市', '天河区', "
            "'天河路 1 号')");
    D dlg(u"777", u"店主旺号");
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg)
        .WaitFor("the companies", [&] { return !dlg.Busy() && ::SendDlgItemMessageW(dlg.m_hWnd, D::IDC_COMPANY, CB_GETCOUNT, 0, 0) == 2; })
        .Do([&] {
            ::SendDlgItemMessageW(dlg.m_hWnd, D::IDC_COMPANY, CB_SETCURSEL, 1, 0);
            Type(dlg, D::IDC_TRACKING, u"YT9");
            Press(dlg, D::IDC_CONFIRM);
        })
        .WaitFor("the shipment", [&] { return dlg.Shipped() && !dlg.Busy(); })
        .Do([&] {
            // Taking the boxes here, while the dialog is still open, ties the refusal to the first
            // confirm.
            const auto boxes = ClientHarness::TakeBoxes();
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.back().text, CString(u"订单明细“矿泉水整箱”的数量不正确，未生成销售单！"));
            EXPECT_EQ(rig.Count("SELECT count(*) FROM sales"), 0);
            // The row is repaired behind the open dialog, so the second confirm can only succeed
            // if it reads the order's items from the store again.
            rig.Sql("UPDATE net_tbbillitem SET num = '2'");
            Press(dlg, D::IDC_CONFIRM);
        })
        .WaitFor("the dialog's end", [] { return false; });
    EXPECT_EQ(RunScripted(dlg, script), IDOK) << script.Failure();
    EXPECT_EQ(rig.gateway.RequestsOf("/top").size(), 1u) << "shipped once";
    EXPECT_EQ(rig.gateway.RequestsOf("/taobao/taobao/trade/develiveraddress/update").size(), 1u);
    EXPECT_EQ(rig.Count("SELECT count(*) FROM sales"), 1);
    // A stored sender keeps its own name; the seller's nick passed to the dialog stands in only
    // where there is none.
    EXPECT_EQ(rig.Rows("SELECT sender_name FROM net_tbaddress")[0][0].asString(), "老店");
    ClientHarness::TakeBoxes();
}

// ---- the sales bill ----

TEST(TBSalesBill, TheBillsArithmeticLineByLine)
{
    struct Case {
        const char* name;
        const char16_t* price;
        const char16_t* num;
        const char16_t* payment;
        const char16_t* lineDisc;
        const char16_t* linePrice;
    };
    // The discount is payment / (price × num) and the line's price is payment / num, both to two
    // places: 18 / 20 = 0.90 and 18 / 2 = 9.00, or 10 / 30 = 0.33 and 10 / 3 = 3.33. A free item
    // would divide by zero, so its discount is set to 1.00.
    const Case cases[] = {
        {"paid at the list price", u"10", u"2", u"20", u"1.00", u"10.00"},
        {"two units at 9 paid", u"10", u"2", u"18", u"0.90", u"9.00"},
        {"a free item", u"0", u"1", u"0", u"1.00", u"0.00"},
        {"a third of a unit's price", u"10", u"3", u"10", u"0.33", u"3.33"},
    };
    for (const Case& c : cases) {
        const SalesBillPlan plan = PlanSalesBill({{u"5", u"t", c.price, c.num, u"x", c.payment}}, 2);
        ASSERT_TRUE(plan.refusal.IsEmpty()) << c.name;
        EXPECT_EQ(plan.lines.GetCell(0, 4), CString(c.lineDisc)) << c.name;
        EXPECT_EQ(plan.lines.GetCell(0, 5), CString(c.linePrice)) << c.name;
        // The amount is the payment's text as it was given, so the rounded price times the
        // quantity need not match it: 3.33 × 3 is 9.99 against 10 paid.
        EXPECT_EQ(plan.lines.GetCell(0, 7), CString(c.payment)) << c.name;
        EXPECT_EQ(plan.lines.GetCell(0, 8), CString(u"淘宝发货")) << c.name;
    }
    // The bill's own discount comes from the totals and not from the lines' discounts: (18 + 5) /
    // (20 + 5) = 23 / 25 = 0.92.
    const SalesBillPlan two = PlanSalesBill({{u"5", u"a", u"10", u"2", u"", u"18"}, {u"6", u"b", u"5", u"1", u"", u"5"}}, 2);
    EXPECT_DOUBLE_EQ(two.listTotal, 25.0);
    EXPECT_DOUBLE_EQ(two.paidTotal, 23.0);
    EXPECT_EQ(two.disc, CString(u"0.92"));
    EXPECT_EQ(PlanSalesBill({{u"5", u"a", u"0", u"1", u"", u"0"}}, 2).disc, CString(u"1.00")) << "a list total of 0";
    // A product id of 0 means that no product was found. The whole bill is refused, and the item's
    // title tells the user which line to look at.
    EXPECT_EQ(PlanSalesBill({{u"0", u"无货品", u"1", u"1", u"", u"1"}}, 2).refusal,
              CString(u"订单明细“无货品”没有对应的货品，未生成销售单！"));
    // A negative quantity is refused as well, not booked as a return.
    EXPECT_FALSE(PlanSalesBill({{u"5", u"负数", u"1", u"-1", u"", u"1"}}, 2).refusal.IsEmpty());
    // Messages and memos of one character add nothing to the remark.
    EXPECT_EQ(SalesBillRemark(u"1", u"n", u"x", u"  ", u"卖家的话"), CString(u"淘宝订单号：1 买家昵称：n   卖家备注:卖家的话"));
}

// Product() is not called, so the first round has nothing to match and must create the product and
// its link. The second round opens a new dialog on the same order and has to arrive at that
// product through the link.
TEST(TBSalesBill, AnUnknownItemBecomesAProductOnceAndItsLinkFindsItAfterwards)
{
    ShopRig rig;
    DeliverySetup setup(rig);
    // Emptying outer_id rules out a match by code. The sku values then reappear in the new
    // product's name and in the link.
    rig.Sql("UPDATE net_tbbillitem SET outer_id = '', sku_id = 'S9', sku_properties_name = '颜色:红'");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        D dlg(u"777", u"店主");
        ModalScript script = ScriptFor(dlg);
        // MakeSalesBill is called directly, so neither the field checks nor a shipment take part,
        // and the same order can be billed in both rounds.
        WaitUp(script, dlg).WaitFor("idle", [&] { return !dlg.Busy(); }).Do([&] { dlg.MakeSalesBill(); });
        EXPECT_EQ(RunScripted(dlg, script), IDOK) << script.Failure();
        ClientHarness::TakeBoxes();
    }
    // The new product's name is put together from title, sku properties and num_iid. Finding
    // exactly one row after two rounds shows that the second did not create it again.
    const Json::Value products = rig.Rows("SELECT id, ptype_id FROM products WHERE name = '矿泉水整箱 颜色:红 520001'");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0][1].asInt(), 2);
    const Json::Value links = rig.Rows("SELECT num_iid, product_id, sku_id FROM net_tbprodtlx");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0][1].asInt64(), products[0][0].asInt64());
    EXPECT_EQ(links[0][2].asString(), "S9");
    // Each round books its own sale, while the customer 淘宝网客户 is created once and then reused.
    EXPECT_EQ(rig.Count("SELECT count(*) FROM sales"), 2);
    EXPECT_EQ(rig.Count("SELECT count(*) FROM companies WHERE name = '淘宝网客户'"), 1);
}

} // namespace
} // namespace oxa::test

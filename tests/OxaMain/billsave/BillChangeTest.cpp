// A bill opened from the list and saved again: stored bills made through the
// client on a real store, then snapshots that match them or differ.
#include "../client/MoneyFixture.h"

#include "billentry/BillChangeRules.h"
#include "billentry/BillSaveRules.h"
#include "billentry/BillEditDlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Each test runs one path: Snap builds the screen's texts, Store sends them and writes the id back
// into the snapshot, a test edits a field, and dlg.SaveChangedBill compares the snapshot with the
// stored bill. Its result is 2 for no difference, 1 for stored again and 0 for refused. LineIds is
// the witness beside that result, because a bill sent again gets new line ids even when its
// contents look the same.
class BillChange : public MoneyTest {
  protected:
    void SetUp() override
    {
        cola = NewProduct("可乐");
        customer = NewPartner(1, "张三");
        // Boxes left over from the setup are discarded here, so the ones a test takes later come
        // from its own calls.
        ClientHarness::TakeBoxes();
    }

    // One line of 10 at 10, in the texts the save keeps.
    static BillLineRecord Record(int productId, const char16_t* qty = u"10.00", const char16_t* amt = u"100.00")
    {
        BillLineRecord r;
        r[BillLineRecord::kProductId] = Num(productId);
        r[BillLineRecord::kUnitKind] = u"1";
        r[BillLineRecord::kRatio] = u"1";
        // The texts agree by hand: list price 10.000000 times discount 1.000000 is the price, and
        // 10.00 of those make 100.00. Nothing here recomputes them, so a test that changes the
        // quantity must also set the amount.
        r[BillLineRecord::kListPrice] = u"10.000000";
        r[BillLineRecord::kDiscount] = u"1.000000";
        r[BillLineRecord::kPrice] = u"10.000000";
        r[BillLineRecord::kQty] = qty;
        r[BillLineRecord::kAmount] = amt;
        r[BillLineRecord::kRemark] = u"整箱";
        return r;
    }

    // The bill's total equals the amount of its single line, while the paid sum differs from it,
    // so a mix-up of the two would show in a comparison. The id stays empty until Store fills it.
    BillSaveSnapshot Snap(bool sale)
    {
        BillSaveSnapshot snap;
        snap.bSale = sale;
        snap.strDate = kBillDate;
        snap.strKind = u"1";
        snap.strTotal = u"100.00";
        snap.strDue = u"100.00";
        snap.strRatio = u"1.000000";
        snap.strPaid = u"60.00";
        snap.strRemark = u"单据备注";
        snap.strPartnerId = Num(sale ? customer : kSupplier);
        snap.strAccountId = Num(kCashAccount);
        // A purchase keeps this text empty, and its built state carries no user_id at all.
        if (sale)
            snap.strSalesmanId = u"1";
        snap.records = {Record(cola)};
        return snap;
    }

    // Stores the snapshot's bill as a new one through the client; the snapshot
    // then names it as the list would, with the number the store gave.
    void Store(BillSaveSnapshot& snap)
    {
        // Amounts and ids go out as the numbers converted here, while date and remark are passed
        // as the snapshot's own texts.
        const billsave::BillRequestArgs v = billsave::RequestArgs(snap);
        CString newId;
        Json::Value reply;
        const int n = v.lines.GetRowCount();
        const BOOL ok = snap.bSale ? client.AddSaleBill(snap.strDate, u"", v.nKind, v.dBillAmt, v.dDiscAmt, v.dDisc,
                                                        v.dPayAmt, snap.strRemark, v.nCompanyId, v.nAcctId, v.nUserId,
                                                        v.nSorderId, v.lines, n, newId, reply)
                                   : client.AddPurchaseBill(snap.strDate, v.nKind, v.dBillAmt, v.dDiscAmt, v.dDisc,
                                                            v.dPayAmt, snap.strRemark, v.nCompanyId, v.nAcctId, u"",
                                                            v.lines, n, newId, reply);
        // A fatal assertion in a helper ends the helper alone; the calling test runs on with an
        // empty bill id.
        ASSERT_TRUE(ok) << Utf8(ShownText());
        // The id has to be set before the next statement, because Stored finds the bill through
        // it.
        snap.strBillId = newId;
        snap.strBillCode = JsonText(Stored(snap)["bill"]["code"]);
        // Without this check a bill stored with no lines would make later comparisons of line ids
        // pass on two empty lists.
        ASSERT_EQ(LineIds(snap).size(), snap.records.size());
    }

    // The snapshot's kind picks the read call, so the same id is looked up among sales or
    // purchases. A failed read marks the test as failed but still returns the reply, which callers
    // then index.
    Json::Value Stored(const BillSaveSnapshot& snap)
    {
        Json::Value reply;
        const int id = _wtoi(snap.strBillId.GetString());
        EXPECT_TRUE(snap.bSale ? client.ReadSaleBill(id, reply) : client.ReadPurchaseBill(id, reply));
        return reply;
    }

    // The stored lines' own ids: a bill sent again gets new lines.
    std::vector<int> LineIds(const BillSaveSnapshot& snap)
    {
        std::vector<int> ids;
        // The reply is held in a local because the loop walks a reference into it; looping over
        // Stored(snap)["items"] directly would leave that reference pointing into a destroyed
        // temporary.
        const Json::Value stored = Stored(snap);
        for (const Json::Value& item : stored["items"])
            ids.push_back(JsonInt(item["id"]));
        return ids;
    }

    // The record is tied to the bill id, so Store must have run. The snapshot is left alone: a
    // test that wants an untouched bill has to put the same number into strTracking itself.
    void AddDelivery(const BillSaveSnapshot& snap, const CString& number)
    {
        Json::Value reply;
        ASSERT_TRUE(client.AddExpress(_wtoi(snap.strBillId.GetString()), number, u"顺丰速运", u"张三", u"", u"", u"",
                                      u"", 0, nullptr, 0, reply))
            << Utf8(ShownText());
    }
    // All rows are returned, so comparing with a list of one number catches a lost record as well
    // as a doubled one.
    std::vector<CString> DeliveryNumbers(const BillSaveSnapshot& snap)
    {
        Json::Value reply;
        EXPECT_TRUE(client.ReadExpress(_wtoi(snap.strBillId.GetString()), u"id,express_num", reply));
        std::vector<CString> numbers;
        for (int row = 0; row < RowCount(reply); ++row)
            numbers.push_back(JsonText(Cell(reply, static_cast<Json::ArrayIndex>(row), "express_num")));
        return numbers;
    }

    // An operator with exactly these rights.
    void OperatorWith(std::vector<CString> rights)
    {
        // The administrator flag stays off after this call. Loops that store another bill switch
        // it back on first.
        h.Main().m_bIsAdmin = 0;
        // Clearing first keeps rights from piling up when one test calls this twice, as with 0301
        // and then 0306.
        h.Main().m_arrRights.RemoveAll();
        for (const CString& right : rights)
            h.Main().m_arrRights.Add(right);
    }

    // Exactly one box must have come up, so a refusal followed by a second message fails too.
    static bool RefusedRight(const std::vector<ShownBox>& boxes)
    {
        return boxes.size() == 1 && boxes[0].text == CString(u"您没有相应的权限！");
    }

    // The dialog object serves for its save and state routines; no code in this fixture opens its
    // window.
    CBillEditDlg dlg;
    int cola = 0;
    int customer = 0;
};

TEST_F(BillChange, UntouchedBillSendsNothingAndNeedsNoChangeRight)
{
    // Both kinds run through the same steps, since each has its own read and write calls.
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale" : "purchase");
        BillSaveSnapshot snap = Snap(sale);
        Store(snap);
        // The snapshot's tracking text has to match the stored delivery, or the difference alone
        // would count as a change.
        if (sale) {
            AddDelivery(snap, u"SF100");
            snap.strTracking = u"SF100";
        }
        // Taken after the delivery was added, so the comparison below covers the save and nothing
        // else.
        const std::vector<int> lines = LineIds(snap);
        const CString id = snap.strBillId;
        // Printing an untouched bill asks no right: this operator may not change bills.
        OperatorWith({u"0301", u"0401"});

        EXPECT_EQ(dlg.SaveChangedBill(snap), 2);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        EXPECT_EQ(LineIds(snap), lines);
        EXPECT_EQ(snap.strBillId, id);
        // OperatorWith switched this off; the next round stores its bill as administrator again.
        h.Main().m_bIsAdmin = 1;
    }
}

TEST_F(BillChange, NewBillNumberIsNoChange)
{
    BillSaveSnapshot snap = Snap(true);
    Store(snap);
    const std::vector<int> lines = LineIds(snap);
    // With no rights at all, a result of 2 shows that the comparison settles the matter before any
    // right is asked for.
    OperatorWith({});
    snap.strBillCode = u"XSD-20260305-999";

    EXPECT_EQ(dlg.SaveChangedBill(snap), 2);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(LineIds(snap), lines);
}

TEST_F(BillChange, NewTrackingNumberIsAChange)
{
    BillSaveSnapshot snap = Snap(true);
    Store(snap);
    // These ids serve twice: they must survive the refused save and must be gone after the
    // permitted one.
    const std::vector<int> lines = LineIds(snap);
    // No delivery is stored for this bill, so a number on the screen is the sole difference.
    snap.strTracking = u"SF123";

    // Without the change right nothing is stored.
    OperatorWith({u"0301"});
    EXPECT_EQ(dlg.SaveChangedBill(snap), 0);
    EXPECT_TRUE(RefusedRight(ClientHarness::TakeBoxes()));
    EXPECT_EQ(LineIds(snap), lines);

    // With it the bill is sent again (its lines are new) and stays equal to what the screen showed.
    OperatorWith({u"0306"});
    const CString id = snap.strBillId;
    // The outcome is judged by the stored bill below: the same id, new lines and equal contents.
    dlg.SaveChangedBill(snap);
    EXPECT_EQ(snap.strBillId, id);
    EXPECT_NE(LineIds(snap), lines);
    // The state is built from the snapshot after the save, and 1 means equal. The bill's fields
    // and lines therefore went through the second sending unaltered.
    EXPECT_EQ(billchange::CompareBillStates(Stored(snap), billchange::BillStateOf(snap, true), true, {}), 1);
}

TEST_F(BillChange, ClearedTrackingNumberIsAChangeThatKeepsTheStoredRecord)
{
    BillSaveSnapshot snap = Snap(true);
    Store(snap);
    AddDelivery(snap, u"SF100");
    const std::vector<int> lines = LineIds(snap);
    OperatorWith({u"0306"});

    // The snapshot's tracking text was never filled, so it is empty against the stored SF100. That
    // is enough to send the bill again, yet an empty number does not remove the delivery record.
    EXPECT_EQ(dlg.SaveChangedBill(snap), 1);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_NE(LineIds(snap), lines);
    EXPECT_EQ(DeliveryNumbers(snap), std::vector<CString>{u"SF100"});
}

TEST_F(BillChange, ChangedLineIsStoredWithTheChangeRightAndTheDeliveryFollows)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale" : "purchase");
        // The previous round ended with a limited operator, so the next bill is stored as
        // administrator.
        h.Main().m_bIsAdmin = 1;
        BillSaveSnapshot snap = Snap(sale);
        Store(snap);
        if (sale) {
            AddDelivery(snap, u"SF100");
            snap.strTracking = u"SF100";
        }
        // Quantity, amount and both totals move together: 12.00 at 10.000000 gives 120.00. The
        // snapshot is sent as it stands, so a forgotten total would be stored.
        snap.records[0][BillLineRecord::kQty] = u"12.00";
        snap.records[0][BillLineRecord::kAmount] = u"120.00";
        snap.strTotal = snap.strDue = u"120.00";

        // These are the same rights that sufficed for the untouched bill; a real difference now
        // needs 0306 or 0406.
        OperatorWith({sale ? u"0301" : u"0401"});
        EXPECT_EQ(dlg.SaveChangedBill(snap), 0);
        EXPECT_TRUE(RefusedRight(ClientHarness::TakeBoxes()));
        // The stored total is read again because the return value alone would not show a write
        // that happened before the refusal.
        EXPECT_EQ(JsonReal(Stored(snap)["bill"]["bill_amt"]), 100.0);

        OperatorWith({sale ? u"0306" : u"0406"});
        EXPECT_EQ(dlg.SaveChangedBill(snap), 1);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        const Json::Value stored = Stored(snap);
        EXPECT_EQ(JsonReal(stored["bill"]["bill_amt"]), 120.0);
        EXPECT_EQ(JsonReal(stored["items"][0]["qty"]), 12.0);
        // Sending the bill again replaces its lines, but the delivery must still hang on the bill,
        // once and with the same number.
        if (sale) {
            EXPECT_EQ(DeliveryNumbers(snap), std::vector<CString>{u"SF100"});
        }
        // Saved again untouched, it is unchanged now.
        EXPECT_EQ(dlg.SaveChangedBill(snap), 2);
    }
}

// Stored values carrying more decimals than the request writes (a quantity of 10.0002
// shown and re-sent as 10.000; money the service keeps in cents) are no change; a
// difference at the written decimals is.
TEST_F(BillChange, NumbersCompareAtTheDecimalsTheRequestWrites)
{
    BillSaveSnapshot snap = Snap(true);
    // The copy is taken before the noise is added, so snap keeps the rounded texts that a screen
    // would show for the same bill.
    BillSaveSnapshot noisy = snap;
    // The values round back to snap's texts: 100.004 to 100.00, 59.996 to 60.00, 0.9999999 to
    // 1.000000 and 10.0000004 to 10.000000.
    noisy.strTotal = noisy.strDue = u"100.004";
    noisy.strPaid = u"59.996";
    noisy.strRatio = u"0.9999999";
    noisy.records[0][BillLineRecord::kAmount] = u"100.0041";
    noisy.records[0][BillLineRecord::kQty] = u"10.0002";
    noisy.records[0][BillLineRecord::kPrice] = u"10.0000004";
    Store(noisy);
    // Just the id is carried over. The bill code stays empty in snap, which is harmless because
    // the comparison ignores it.
    snap.strBillId = noisy.strBillId;
    // The assertions on this reply prove the premise: the quantity really is stored with its extra
    // decimals. If the store rounded it, the test would pass without testing anything.
    const Json::Value stored = Stored(snap);
    // The store keeps quantities and prices as sent, money in whole cents.
    ASSERT_DOUBLE_EQ(JsonReal(stored["items"][0]["qty"]), 10.0002);
    ASSERT_EQ(JsonReal(stored["bill"]["bill_amt"]), 100.0);
    ASSERT_EQ(JsonReal(stored["items"][0]["amt"]), 100.0);
    const std::vector<int> lines = LineIds(snap);
    // With no rights, a difference shows as a refusal and the bill stays as stored, so both
    // outcomes can be tried on one bill.
    OperatorWith({});

    EXPECT_EQ(dlg.SaveChangedBill(snap), 2);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(LineIds(snap), lines);

    // The stored total is 100.00, so one cent is the smallest step that still differs at two
    // decimals.
    snap.strTotal = u"100.01";
    EXPECT_EQ(dlg.SaveChangedBill(snap), 0);
    EXPECT_TRUE(RefusedRight(ClientHarness::TakeBoxes()));
}

// The comparison field by field, over plain values: every compared field, the
// number, the sales-only fields for a purchase, and empty values.
TEST_F(BillChange, ComparisonFieldByField)
{
    const billlines::Decimals dec{3, 4, 2}; // count, price, money
    // One state serves as both sides of the comparison. It is built as a sale, so it also holds
    // user_id and sorder_id, which the purchase runs must skip.
    const Json::Value base = billchange::BillStateOf(Snap(true), true);
    // The two numbers are the expected results of comparing as a sale and as a purchase: 1 for
    // equal, 0 for different.
    struct Case {
        const char* name;
        std::function<void(Json::Value&)> change;
        int sale;
        int purchase;
    };
    // The inner function captures by copy because it runs long after this call has returned, when
    // key and v no longer exist.
    auto bill = [](const char* key, Json::Value v) { return [=](Json::Value& s) { s["bill"][key] = v; }; };
    auto item = [](const char* key, Json::Value v) { return [=](Json::Value& s) { s["items"][0][key] = v; }; };
    // Neighbouring cases sit on both sides of a rounding step. With 3 count decimals a ratio of
    // 1.0004 becomes 1.000 and is equal, while 1.001 differs. A line's amt is held to the 4 price
    // decimals, not the 2 money ones: 100.00004 is equal, 100.0001 is not. The discounts and line
    // prices use a fixed 6.
    const std::vector<Case> cases = {
        {"untouched", [](Json::Value&) {}, 1, 1},
        {"code", bill("code", "XSD-2"), 1, 1},
        {"opt_on", bill("opt_on", "2026-03-06"), 0, 0},
        {"tye", bill("tye", 2), 0, 0},
        {"bill_amt below a cent", bill("bill_amt", 100.004), 1, 1},
        {"bill_amt a cent", bill("bill_amt", 100.01), 0, 0},
        {"disc_amt", bill("disc_amt", 99.99), 0, 0},
        {"disc at 7 decimals", bill("disc", 1.0000004), 1, 1},
        {"disc at 6 decimals", bill("disc", 0.999999), 0, 0},
        {"pay_amt", bill("pay_amt", 60.01), 0, 0},
        {"remark", bill("remark", "别的"), 0, 0},
        {"company_id", bill("company_id", 99), 0, 0},
        {"acct_id", bill("acct_id", 99), 0, 0},
        {"user_id", bill("user_id", 99), 0, 1},
        {"sorder_id", bill("sorder_id", 7), 0, 1},
        {"stored lacks user_id", [](Json::Value& s) { s["bill"].removeMember("user_id"); }, 0, 1},
        {"one line more", [](Json::Value& s) { s["items"].append(s["items"][0]); }, 0, 0},
        {"product_id", item("product_id", 99), 0, 0},
        {"utye", item("utye", 2), 0, 0},
        {"ratio at count decimals", item("ratio", 1.001), 0, 0},
        {"ratio below them", item("ratio", 1.0004), 1, 1},
        {"oprc", item("oprc", 10.000001), 0, 0},
        {"line disc", item("disc", 0.95), 0, 0},
        {"prc below 6 decimals", item("prc", 10.0000004), 1, 1},
        {"prc", item("prc", 10.000001), 0, 0},
        {"qty at count decimals", item("qty", 10.001), 0, 0},
        {"qty below them", item("qty", 10.0004), 1, 1},
        {"amt at price decimals", item("amt", 100.0001), 0, 0},
        {"amt below them", item("amt", 100.00004), 1, 1},
        {"line remark", item("remark", "散装"), 0, 0},
        {"stored as texts",
         [](Json::Value& s) {
             // Numbers may arrive as texts with other digits, so "10" has to equal 10.00 by value.
             s["bill"]["bill_amt"] = "100.00";
             s["items"][0]["qty"] = "10";
         },
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps one change from leaking into the next.
        Json::Value stored = base;
        c.change(stored);
        EXPECT_EQ(billchange::CompareBillStates(stored, base, true, dec), c.sale);
        // The same sale state is compared here, so a 1 beside a 0 comes from the flag alone:
        // user_id and sorder_id are not looked at for a purchase.
        EXPECT_EQ(billchange::CompareBillStates(stored, base, false, dec), c.purchase);
    }
    // A state without content gives -1 on either side, which keeps "cannot be compared" apart from
    // "different".
    EXPECT_EQ(billchange::CompareBillStates(Json::Value(), base, true, dec), -1);
    EXPECT_EQ(billchange::CompareBillStates(base, Json::Value(Json::objectValue), false, dec), -1);
}

TEST_F(BillChange, StateHasTheRequestShape)
{
    BillSaveSnapshot snap = Snap(true);
    // The snapshot holds ids as texts; the state must carry them as numbers.
    snap.strBillId = u"42";
    snap.strOrderId = u"7";
    const Json::Value sale = dlg.BuildSaleState(snap);
    EXPECT_EQ(sale["id"].asInt(), 42);
    EXPECT_EQ(sale["bill"]["sorder_id"].asInt(), 7);
    EXPECT_EQ(sale["bill"]["user_id"].asInt(), 1);
    EXPECT_EQ(sale["bill"]["bill_amt"].asDouble(), 100.0);
    EXPECT_EQ(sale["bill"]["disc"].asDouble(), 1.0);
    EXPECT_EQ(JsonText(sale["bill"]["remark"]), CString(u"单据备注"));
    ASSERT_EQ(sale["items"].size(), 1u);
    EXPECT_EQ(sale["items"][0]["product_id"].asInt(), cola);
    EXPECT_EQ(sale["items"][0]["amt"].asDouble(), 100.0);
    EXPECT_EQ(JsonText(sale["items"][0]["remark"]), CString(u"整箱"));

    // Built from the same sale snapshot, whose salesman and order are filled, so their absence
    // comes from the purchase builder and not from empty input.
    const Json::Value purchase = dlg.BuildPurchaseState(snap);
    EXPECT_FALSE(purchase["bill"].isMember("user_id"));
    EXPECT_FALSE(purchase["bill"].isMember("sorder_id"));
    // The id is set to 42 in the snapshot, yet the bare state leaves it out; the dialog's
    // BuildSaleState adds it.
    EXPECT_FALSE(billchange::BillStateOf(snap, false).isMember("id"));
}

} // namespace
} // namespace oxa::test
